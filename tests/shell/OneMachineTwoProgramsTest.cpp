// More than one program on one machine, each on its own X display with its own installation, on
// loopback addresses of this test: a second program on the address a host already receives on
// cannot have the game's port and says so, naming the port and the ways out; a program that dials
// a machine where nobody answers shows its progress with a cancel that ends the attempt, and left
// alone it gives up with a message of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The status window's button (window 19600 at (262, 284), its button at (344, 160), 140 x 36).
constexpr int kStatusButtonX = 262 + 344 + 70, kStatusButtonY = 284 + 160 + 18;
constexpr const char* kLog = "-log general=notice -log mp=notice -log options=flush";
constexpr const char* kNobody = "127.0.82.9";

}  // namespace

TEST(OneMachineTwoPrograms, ASecondProgramOnTheHostsAddressSaysThePortIsTakenAndAnUnansweredJoinCancelsOrTimesOut) {
  const TempFolder root;
  const testsupport::XServer hostScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer secondScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer cancelScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer waitScreen(kScreenWidth, kScreenHeight);
  for (const testsupport::XServer* screen : {&hostScreen, &secondScreen, &cancelScreen, &waitScreen}) {
    if (!screen->Running()) GTEST_SKIP() << "Xvfb cannot start here";
  }
  testsupport::ProgramOnDisplay host(root.Path(), "host");
  testsupport::ProgramOnDisplay second(root.Path(), "second");
  testsupport::ProgramOnDisplay cancelling(root.Path(), "cancelling");
  testsupport::ProgramOnDisplay waiting(root.Path(), "waiting");

  host.Start(hostScreen, std::string("-ip 127.0.82.1 -h ") + kLog, 200);
  ASSERT_TRUE(WaitFor([&] { return host.LogHas("Your game is open."); }, 120s)) << host.Log();

  // The second program on the same address: the port is the host's, and the status says so
  // instead of connecting for ever.
  second.Start(secondScreen, std::string("-ip 127.0.82.1 -j ") + kNobody + " -u Maverick " + kLog, 200);
  ASSERT_TRUE(WaitFor([&] { return second.LogHas("Connection status -2"); }, 120s)) << second.Log();
  EXPECT_TRUE(second.LogLineHas("Connection status -2", "Port 2934 is in use by another program on this machine"))
      << second.Log();
  EXPECT_FALSE(second.LogHas("Connection status 2 (75%)")) << "no progress after the failure";

  // Two programs of addresses of their own dial a machine where nobody answers.
  cancelling.Start(cancelScreen, std::string("-ip 127.0.82.3 -j ") + kNobody + " -u Goose " + kLog, 200);
  waiting.Start(waitScreen, std::string("-ip 127.0.82.4 -j ") + kNobody + " -u Iceman " + kLog, 200);
  ASSERT_TRUE(WaitFor([&] { return cancelling.LogHas("At ZkCONN_SENT_INITIAL_CONNECTION and resending"); }, 120s))
      << cancelling.Log();
  // The progress offers a cancel, which ends the attempt at once.
  cancelling.Click(kStatusButtonX, kStatusButtonY);
  EXPECT_TRUE(WaitFor([&] { return cancelling.LogHas("At ZkCONN_DISCONNECT_CLIENT"); }, 10s)) << cancelling.Log();
  EXPECT_FALSE(cancelling.LogHas("TIMEOUT!")) << cancelling.Log();

  // Left alone, the attempt ends with a message once the host has been silent for 30 s.
  ASSERT_TRUE(WaitFor([&] { return waiting.LogHas("TIMEOUT!"); }, 90s)) << waiting.Log();
  EXPECT_TRUE(WaitFor([&] { return waiting.LogHas("Connection status 25"); }, 10s)) << waiting.Log();

  for (const testsupport::ProgramOnDisplay* program : {&waiting, &cancelling, &second, &host}) program->Stop();
}
