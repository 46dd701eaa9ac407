// The comms screens loaded from the sample installation's lists: their windows and the player
// pop-up menu there without a warning, the controls hooked up, the tabs switching clusters and
// the stored tab, the speed lists showing the options' speeds, and the status window's button.
#include "ui/screens/comms/CommsScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SampleScreens.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/comms/CommsRules.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/ServerList.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Loads the comms screens into the fixture's handler and checks what the loading left behind:
// windows, callbacks, list values, visibility and the log. The tests reach controls by window and
// control id and run their callbacks directly. This helper splits a captured log into lines and
// keeps those with a warning or fatal tag, so a failed comparison prints the offending lines. The
// load counters and the lists are global, so the fixture resets them around each test.
std::vector<std::string> WarningLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("/warn>") != std::string::npos || line.find("/fatal>") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

class CommsScreensTest : public SampleScreens {
 protected:
  void SetUp() override {
    SampleScreens::SetUp();
    // A counter left above zero by an earlier test would make the loader skip its work, and this
    // test's new handler would have no windows.
    for (int& counter : gScreenLoaded) counter = 0;
  }
  void TearDown() override {
    // The lists are reached through globals that outlive the test, so they are dropped before the
    // base class tears the screens down.
    ForgetServerLists();
    ForgetCommsLists();
    SampleScreens::TearDown();
    for (int& counter : gScreenLoaded) counter = 0;
  }

  // A control that does not exist counts as hidden. Expecting false therefore also proves that the
  // control is there, while expecting true does not.
  bool Hidden(int32_t window, int32_t id) {
    C_Base* c = Control(window, id);
    return c == nullptr || (c->GetFlags() & C_BIT_INVISIBLE) != 0;
  }
};

}  // namespace

TEST_F(CommsScreensTest, TheSampleScreensLoadOnceWithoutAWarningAndAreHookedUp) {
  const LogCapture log("gui");
  // The two speeds lie on either side of a step in the lists: 150000 selects item 19621 and 149999
  // selects 19620. They are set before the loading, which fills the lists from the options.
  gPlayerOptions.UploadSpeed = 150000;
  gPlayerOptions.DownloadSpeed = 149999;
  LoadCommsScreens();
  // The second call must change nothing, so the counter checked below stays at 1.
  LoadCommsScreens();
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  EXPECT_EQ(gScreenLoaded[kCommsLoaded], 1);
  for (const int32_t window : {60200, 60004, 60014, 60226, 19600, 19610, 60235, 5004}) {
    EXPECT_NE(handler_.FindWindow(window), nullptr) << window;
  }
  EXPECT_NE(popups_.FindMenu(kPlayerPopupMenu), nullptr);
  const struct {
    int32_t window, control;
    C_CallbackFunction callback;
  } hooks[] = {
      {60200, 60213, HostInternetGameCB}, {60200, 60212, ConnectInternetCB}, {60200, 60204, HostLANGameCB},
      {60200, 60203, JoinLANServerCB},    {60200, 60201, CommsTabCB},        {60200, 60202, CommsTabCB},
      {60200, 19607, UploadSpeedCB},      {60200, 19608, DownloadSpeedCB},   {60200, 19605, OpenAddHistoryCB},
      {60014, 60051, PlayerListFilterCB}, {60226, 60054, PlayerListFilterCB},
  };
  for (const auto& h : hooks) {
    C_Base* control = Control(h.window, h.control);
    // Stops the test here, since the next line would dereference a null control.
    ASSERT_NE(control, nullptr) << h.control;
    EXPECT_EQ(control->GetCallback(), h.callback) << h.control;
  }
  EXPECT_NE(gServerList, nullptr);
  EXPECT_NE(gHistoryList, nullptr);
  EXPECT_NE(LobbyPlayerList(), nullptr);
  EXPECT_NE(Control(60226, 60050)->GetFlags() & C_TreeList::kSharedTree, 0u);
  EXPECT_EQ(dynamic_cast<C_ListBox*>(Control(60200, 19607))->GetValue(), 19621);
  // The rules window opens from the sample: a host's rules, editable, with its options checked.
  OpenRulesWindow(nullptr, nullptr);
  EXPECT_TRUE(RulesEditable());
  EXPECT_NE(handler_.GetWindowFlags(5004) & C_BIT_ENABLED, 0u);
  // The capture still runs, so this covers the opening of the rules window as well as the loading.
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  EXPECT_EQ(dynamic_cast<C_ListBox*>(Control(60200, 19608))->GetValue(), 19620);
}

TEST_F(CommsScreensTest, TheInternetTabShowsItsClusterAndStoresTheChoice) {
  LoadCommsScreens();
  C_Base* internet = Control(60200, 60202);
  ASSERT_NE(internet, nullptr);
  // Runs whatever callback the loading installed on the tab, so the hookup is tested along with
  // the switch.
  internet->GetCallback()(60202, C_TYPE_LMOUSEUP, internet);
  EXPECT_EQ(gPlayerOptions.CommsTab, 2);
  EXPECT_FALSE(Hidden(60200, 60215)) << "the address box of the Internet cluster";
  EXPECT_TRUE(Hidden(60200, 60250)) << "the LAN server list";
  EXPECT_TRUE(Hidden(60200, 60233)) << "the delete button waits for a picked entry";
}

TEST_F(CommsScreensTest, AStatusWindowWithProgressBelowOneHidesItsButton) {
  LoadCommsScreens();
  C_Base* bar = Control(19600, 19604);
  ASSERT_NE(bar, nullptr);
  // Read before the first ShowStatusWindow call, because that call resizes the bar.
  const int32_t full = bar->GetW();
  ShowStatusWindow(139, 146, CloseParentWindowCB, nullptr, 0.5f);
  EXPECT_EQ(bar->GetW(), full / 2);
  EXPECT_TRUE(Hidden(19600, 80004));
  // Full progress must bring back the whole width after the half shown before; scaling the bar's
  // current width instead would leave it at half.
  ShowStatusWindow(139, 140, CloseParentWindowCB, nullptr, 1.0f);
  EXPECT_EQ(bar->GetW(), full);
  EXPECT_FALSE(Hidden(19600, 80004));
  EXPECT_EQ(Control(19600, 80004)->GetCallback(), CloseParentWindowCB);
}
