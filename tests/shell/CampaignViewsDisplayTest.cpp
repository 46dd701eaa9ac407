// The campaign screen's views through a real X display (Xvfb) on the sample installation: the
// views bar's History button opens the history map over the flight panel and its Force levels
// button the force-level window with its chart list, as ImageMagick's screenshots show.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kCampaignX = 72 + 120, kCampaignY = 176 + 4 * 45 + 18;
constexpr int kCommitX = 352 + 500 + 70, kCommitY = 600 + 12 + 12;
constexpr int kFirstTabX = 16, kFirstTabY = 8;
// The views bar at (330, 466): History at (284, 6) and Force levels at (136, 6) in it.
constexpr int kHistoryX = 330 + 284 + 60, kHistoryY = 466 + 6 + 12;
constexpr int kForcesX = 330 + 136 + 70, kForcesY = 466 + 6 + 12;
// The history window at (330, 40): its map (client area 1 at (8, 32)), 256 pixels square.
constexpr int kMapLeft = 330 + 8, kMapTop = 40 + 32;

}  // namespace

TEST(CampaignViewsDisplay, TheViewsBarOpensTheHistoryMapAndTheForceLevels) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 240);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  program.Click(kCampaignX, kCampaignY);
  testsupport::ScreenShot shot;
  ASSERT_TRUE(WaitFor(
      [&] {
        shot = program.Shoot("select.png");
        return shot.Whole() && shot.Share(16 + 20, 60 + 44, 16 + 80, 60 + 60, Near(150, 110, 40)) > 0.5;
      },
      60s))
      << program.Log();
  program.Click(kCommitX, kCommitY);
  ASSERT_TRUE(WaitFor(
      [&] {
        shot = program.Shoot("campaign.png");
        return shot.Whole() &&
               shot.Share(kFirstTabX + 4, kFirstTabY + 4, kFirstTabX + 110, kFirstTabY + 20, Near(60, 70, 90)) +
                       shot.Share(kFirstTabX + 4, kFirstTabY + 4, kFirstTabX + 110, kFirstTabY + 20, Near(150, 110, 40)) >
                   0.4;
      },
      90s))
      << program.Log() << program.Output();
  const testsupport::ScreenShot before = program.Shoot("before.png");
  program.Click(kHistoryX, kHistoryY);
  ASSERT_TRUE(WaitFor(
      [&] {
        shot = program.Shoot("history.png");
        return shot.Whole() && shot.SameShare(before, kMapLeft, kMapTop, kMapLeft + 256, kMapTop + 256) < 0.5;
      },
      30s))
      << "the history map does not show\n" << program.Log();
  // The theater map's greens fill the history window's map area.
  EXPECT_GT(shot.Matching(kMapLeft, kMapTop, kMapLeft + 256, kMapTop + 256, Near(100, 150, 66, 50)), 10000);
  const testsupport::ScreenShot history = shot;
  program.Click(kForcesX, kForcesY);
  ASSERT_TRUE(WaitFor(
      [&] {
        shot = program.Shoot("forces.png");
        return shot.Whole() && shot.SameShare(history, 330 + 8, 40 + 8, 330 + 208, 40 + 28) < 0.8;
      },
      30s))
      << "the force-level window does not show\n" << program.Log();
  EXPECT_FALSE(program.LogHas("Already used")) << program.Log();
  ASSERT_TRUE(program.Stop());
}
