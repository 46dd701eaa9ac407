// The campaign select screen through a real X display (Xvfb), clicked with xdotool on the sample
// installation: from the main screen the screen opens with its three tabs, the first built-in
// campaign chosen and the theater picture showing the two sides' ground; ImageMagick's screenshot
// is checked region by region.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Campaign button (the fifth, 240 x 36, 45 apart from y 176).
constexpr int kCampaignX = 72 + 120, kCampaignY = 176 + 4 * 45 + 18;
// The campaign list window at (16, 60): its tabs at y 40 (90 wide at x 16, 114, 212; the online
// tab only for a network client), the first campaign button at (16, 80), 288 wide; the theater
// picture at the top left of its window (352, 250), 63 x 63.
constexpr int kListX = 16, kListY = 60;
constexpr int kPictureX = 352, kPictureY = 250, kPictureSide = 63;

}  // namespace

TEST(CampaignSelectDisplay, TheCampaignButtonOpensTheScreenWithItsTabsAndTheTheaterPicture) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 180);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  program.Click(kCampaignX, kCampaignY);

  testsupport::ScreenShot shot;
  const auto tabs = [&] {
    shot = program.Shoot("campaign.png");
    if (!shot.Whole()) return false;
    // The "New" tab lit, "Saved" in the ordinary fill, "Online" not shown offline.
    return shot.Share(kListX + 20, kListY + 44, kListX + 80, kListY + 60, Near(150, 110, 40)) > 0.5 &&
           shot.Share(kListX + 120, kListY + 44, kListX + 180, kListY + 60, Near(60, 70, 90)) > 0.5 &&
           shot.Share(kListX + 218, kListY + 44, kListX + 278, kListY + 60, Near(30, 34, 40)) > 0.9;
  };
  ASSERT_TRUE(WaitFor(tabs, 60s)) << program.Log();
  EXPECT_GT(shot.Share(kListX + 20, kListY + 84, kListX + 280, kListY + 100, Near(150, 110, 40)), 0.5)
      << "the first campaign chosen";
  EXPECT_GT(shot.Share(kListX + 20, kListY + 116, kListX + 280, kListY + 132, Near(60, 70, 90)), 0.5)
      << "the second campaign not";
  // The theater picture: country 1's green in the west, country 2's blue in the east (the
  // squadrons' icon stands in the west).
  const int half = kPictureSide / 2;
  EXPECT_GT(shot.Share(kPictureX + 2, kPictureY + 2, kPictureX + half - 4, kPictureY + kPictureSide - 2, Near(0, 128, 0)), 0.6);
  EXPECT_GT(shot.Share(kPictureX + half + 4, kPictureY + 2, kPictureX + kPictureSide - 2, kPictureY + kPictureSide - 2,
                       Near(0, 160, 255)),
            0.6);

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}
