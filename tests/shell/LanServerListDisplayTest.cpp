// Three machines on one LAN (network namespaces on a bridge), each running the real program on its
// own X display with its own sample installation: two host a LAN game (10.214.0.1 and 10.214.0.2),
// the third (10.214.0.3) opens the comms screen's LAN tab and lists both from their announcements,
// their rows drawn in the list (ImageMagick's screenshot); once the first host stops, its row goes
// at the first expiry pass after 12 s of silence while the other, still announcing, stays.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "LanOfMachines.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Comms button; the comms window at (112, 96) with its LAN tab at
// (20, 44), 140 wide, and the server list at (20, 132), 760 x 260.
constexpr int kCommsX = 72 + 120, kCommsY = 176 + 18 + 6 * 45;
constexpr int kLanTabX = 112 + 20 + 70, kLanTabY = 96 + 44 + 10;
constexpr int kHostLanX = 112 + 20 + 65, kHostLanY = 96 + 410 + 18;
constexpr int kListLeft = 112 + 20, kListTop = 96 + 132, kListRight = kListLeft + 760, kListBottom = kListTop + 260;
constexpr const char* kLog = "-log general=notice -log mp=notice -log vu=notice -log gui=notice -log options=flush";

// The comms screen opened on the LAN tab, which asks the LAN for its servers.
void OpenLanTab(const testsupport::ProgramOnDisplay& program) {
  program.Click(kCommsX, kCommsY);
  std::this_thread::sleep_for(3s);
  program.Click(kLanTabX, kLanTabY);
}

// The list's pixels in the rows' text colour (0xD0D0D0, a row's colour while not selected).
int RowTextPixels(const testsupport::ScreenShot& shot) {
  return shot.Matching(kListLeft, kListTop, kListRight, kListBottom, testsupport::Near(0xD0, 0xD0, 0xD0, 24));
}

}  // namespace

TEST(LanServerListDisplay, AnnouncingHostsAreListedAndASilentOneGoesAfterTwelveSeconds) {
  testsupport::LanOfMachines lan(3);
  std::string failed;
  if (!lan.Make(&failed)) GTEST_SKIP() << "network namespaces cannot be made here (" << failed << ")";
  const TempFolder root;
  const testsupport::XServer firstScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer secondScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer viewerScreen(kScreenWidth, kScreenHeight, {"-wr"});
  if (!firstScreen.Running() || !secondScreen.Running() || !viewerScreen.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay first(root.Path(), "first");
  testsupport::ProgramOnDisplay second(root.Path(), "second");
  testsupport::ProgramOnDisplay viewer(root.Path(), "viewer");
  first.RunIn(lan.On(0));
  second.RunIn(lan.On(1));
  viewer.RunIn(lan.On(2));

  // Each host opens a LAN game from its comms screen's LAN tab.
  for (testsupport::ProgramOnDisplay* host : {&first, &second}) {
    host->Start(host == &first ? firstScreen : secondScreen, std::string(host == &first ? "" : "-u Maverick ") + kLog, 280);
  }
  for (testsupport::ProgramOnDisplay* host : {&first, &second}) {
    ASSERT_TRUE(host->WaitForMenus()) << host->Log();
    OpenLanTab(*host);
    host->Click(kHostLanX, kHostLanY);
  }
  for (testsupport::ProgramOnDisplay* host : {&first, &second}) {
    ASSERT_TRUE(WaitFor([&] { return host->LogHas("Your game is open."); }, 60s)) << host->Log();
  }
  viewer.Start(viewerScreen, kLog, 280);
  ASSERT_TRUE(viewer.WaitForMenus()) << viewer.Log();
  OpenLanTab(viewer);
  viewer.MoveTo(1200, 1000);
  const auto listed = [&](const char* address) {
    return viewer.LogLineHas("Received a UI Server msg", address);
  };
  ASSERT_TRUE(WaitFor([&] { return listed("0ad60001") && listed("0ad60002"); }, 60s)) << viewer.Log() << "\n-----FIRST\n" << first.Log();
  testsupport::ScreenShot rows;
  EXPECT_TRUE(WaitFor([&] {
    rows = viewer.Shoot("lan-rows.png");
    return rows.Whole() && RowTextPixels(rows) > 100;
  }, 20s)) << "the rows are not drawn";

  first.Stop();
  EXPECT_TRUE(WaitFor([&] { return viewer.LogLineHas("silent for 12 s: removed", "10.214.0.1"); }, 60s))
      << viewer.Log();
  EXPECT_FALSE(viewer.LogLineHas("silent for 12 s: removed", "10.214.0.2")) << "the second host still announces";
  viewer.Stop();
  second.Stop();
}
