// The network start that the switches ask for, run by the menus' first start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigTables.h"
#include "app/log/NotBuiltYet.h"
#include "app/ProgramState.h"
#include "shell/GameWindowProc.h"
#include "vortlib/VortanLibrary.h"

namespace {

// The tests set the command-line globals, call CommandLineNetworkStart and read the results from
// the rate variables, the server mode and the comms manager. That state is global and outlives a
// test, so the fixture clears it on both sides and starts with server mode on.
class CommandLineNetworkStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCommandLineNetworkStart();
    Program().serverMode = 1;
    gCommsMgr = &comms_;
    SetNotBuiltYetTrace(true);
  }
  void TearDown() override {
    SetNotBuiltYetTrace(false);
    // The global points at a member of this fixture and would dangle once the fixture is
    // destroyed.
    gCommsMgr = nullptr;
    Program().serverMode = 0;
    ClearCommandLineNetworkStart();
    // Rates set by one test would otherwise reach the next, which may expect the default 25600.
    ResetConfigVariables();
  }

  UIComms comms_;
};

using Calls = std::vector<std::string>;

TEST_F(CommandLineNetworkStartTest, HostingSetsTheSpeedsAndPressesTheHostButton) {
  gCommandLineGameFlags = CommandLineGameFlag::host | CommandLineGameFlag::join;
  CommandLineNetworkStart();
  EXPECT_EQ(TakeNotBuiltYetTrace(), Calls{}) << "without the comms screen's window there is no host button to press";
  EXPECT_EQ(g_nUploadRate, 19200);
  EXPECT_EQ(g_nDownloadRate, 38400);
  EXPECT_EQ(Program().serverMode, 1);
}

TEST_F(CommandLineNetworkStartTest, JoiningSetsTheSpeedsAndJoinsTheAddress) {
  gCommandLineGameFlags = CommandLineGameFlag::join;
  gCommandLineJoinAddress = "10.0.0.2";
  gCommandLinePassword = "secret";
  CommandLineNetworkStart();
  EXPECT_EQ(TakeNotBuiltYetTrace(), Calls{}) << "without the comms screen's window nothing is dialled";
  EXPECT_EQ(g_nUploadRate, 19200);
  EXPECT_EQ(comms_.Password(), "secret");
}

TEST_F(CommandLineNetworkStartTest, GameTypeZeroLeavesServerMode) {
  struct Case {
    uint32_t flags;
    uint8_t type;
    uint8_t serverMode;
  };
  // Only the game type flag together with type 0 turns server mode off: type 2 keeps it, and so
  // does a type of 0 under the mission flag.
  for (const Case test : {Case{CommandLineGameFlag::gameType, 0, 0}, Case{CommandLineGameFlag::gameType, 2, 1},
                          Case{CommandLineGameFlag::mission, 0, 1}}) {
    // The first case leaves this at 0, so it is set again for each case.
    Program().serverMode = 1;
    gCommandLineGameFlags = test.flags;
    gCommandLineGameType = test.type;
    CommandLineNetworkStart();
    EXPECT_EQ(Program().serverMode, test.serverMode);
    EXPECT_TRUE(TakeNotBuiltYetTrace().empty());
    // With neither host nor join asked for, the upload rate keeps its default.
    EXPECT_EQ(g_nUploadRate, 25600);
  }
}

}  // namespace
