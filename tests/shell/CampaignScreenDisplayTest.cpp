// The campaign screen through a real X display (Xvfb), clicked with xdotool on the sample
// installation: main screen -> Campaign -> Commit starts the first built-in campaign and its
// screen takes the place of the campaign select screen, with its tab bar and the theater's
// ownership picture; ImageMagick's screenshot is checked region by region. And the player's road
// through it: a flight picked in the list, its briefing read, Commit, the runway start, the flight,
// and the debriefing on the screen once he ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "CampaignOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;
using namespace campaignscreen;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The campaign screen's main panel at (0, 40) with the theater picture at (8, 8) in it.
constexpr int kPictureX = 8, kPictureY = 48;
// The flight panel at (330, 40): its callsign text 6126 at (8, 256).
constexpr int kFlightTextX = 338, kFlightTextY = 296;
// The tab bar's Exit button (888, 8), 120 x 24, and the OK button of the question it asks (the
// message window centred, 520 x 220, its OK at (20, 168), 240 x 36).
constexpr int kExitX = 888 + 60, kExitY = 8 + 12;
constexpr int kOkX = (1024 - 520) / 2 + 20 + 120, kOkY = (768 - 220) / 2 + 168 + 18;
// The campaign select screen's commit window as it shows, 656 x 48.
constexpr int kCommitLeft = 352, kCommitTop = 600, kCommitRight = 352 + 656, kCommitBottom = 600 + 48;
// The main screen's Instant Action button, and the instant-action settings window's Fly button.
constexpr int kInstantX = 72 + 120, kInstantY = 176 + 18;
constexpr int kFlyX = 40 + 330 + 55, kFlyY = 110 + 292 + 12;

// The flight panel's Briefing button, the commit window's Commit button.
constexpr int kBriefingX = 402, kBriefingY = 442;
constexpr int kCommitFlightX = 939, kCommitFlightY = 627;
// The briefing and debriefing window's Close button, and the start window's Runway button.
constexpr int kCloseX = 947, kCloseY = 677, kRunwayX = 637, kRunwayY = 309;

// The flights panel's Map button; the large map over the panel, its Flights button and its map
// area (client area 0).
constexpr int kMapButtonX = 330 + 284 + 65, kMapButtonY = 40 + 390 + 12, kMapFlightsX = 330 + 8 + 65, kMapFlightsY = 40 + 8 + 12;
constexpr int kMapLeft = 338, kMapTop = 80, kMapRight = 338 + 678, kMapBottom = 80 + 372;
// The large map's Zoom In button.
constexpr int kZoomInX = 330 + 146 + 65, kZoomInY = 40 + 8 + 12;

// The sample's 128-cell theater is a 256-pixel picture, two pixels a cell, north up. At zoom 1 the
// map area shows its whole width, 678 / 256 screen pixels a picture pixel, and 140 of its rows;
// opened on the theater's middle those are rows 58 to 198.
constexpr double kMapScale = 678.0 / 256.0;
constexpr int kFirstRowShown = 128 - 140 / 2;
int ScreenX(double cellX) { return kMapLeft + static_cast<int>(2.0 * cellX * kMapScale); }
int ScreenY(double cellY) { return kMapTop + static_cast<int>(((128.0 - cellY) * 2.0 - kFirstRowShown) * kMapScale); }
// The west's airbase, the east-west road's row, the east's SAM battalion and its low-altitude
// reach (8 cells), the west's own SAM battalion.
constexpr int kAirbaseCellX = 20, kAirbaseCellY = 58, kRoadCellY = 64, kSamCellX = 70, kSamCellY = 56, kSamReach = 8;
constexpr int kOwnSamCellX = 38, kOwnSamCellY = 34;
// The front line's two points: midway between the bridge and the village, and the bridge and the
// radar site, across the river.
constexpr double kFrontCellX[] = {46.5, 53.5}, kFrontCellY[] = {64.5, 60.5};

// The map's pop-up menu (86000) opened with the right button at a point: its window stands 20
// pixels left of and 5 above the point, rows of 15 pixels inside a 5-pixel margin, a frame in
// its border colour. Its last rows: Labels, Bullseye, Front Line, Identify Aircraft, Ground Units
// As, Threats; the Threats sub-menu opens on the right, its rows level with Threats: No Threats,
// Enemy Low-Altitude Radar, ...
constexpr int kMenuX = 400, kMenuY = 90, kMenuRow = 15, kMenuMargin = 5;
constexpr int kThreatsFromBottom = 0, kFrontLineFromBottom = 3, kBullseyeFromBottom = 4, kEnemyLowRadarRow = 1,
              kFriendlyLowRadarRow = 5;

struct MenuFrame {
  int left = 0, right = 0, bottom = 0;
  int RowY(int fromBottom) const { return bottom - kMenuMargin - kMenuRow * fromBottom - kMenuRow / 2; }
};

// The open menu's frame as the screen shows it: its left edge's column down, its top row across.
MenuFrame FindMenu(const testsupport::ScreenShot& shot) {
  const auto border = Near(150, 160, 170);
  MenuFrame frame;
  frame.left = kMenuX - 20;
  const int top = kMenuY - 5;
  for (int y = top; y < shot.height; ++y) {
    if (border(shot.At(frame.left, y))) frame.bottom = y;
  }
  for (int x = frame.left; x < shot.width; ++x) {
    if (border(shot.At(x, top))) frame.right = x;
  }
  return frame;
}

}  // namespace

// The chosen flight's route on the large map: its markers and leg labels (white on the
// terrain), none before a flight is chosen; the teams' icons in their own colours.
TEST(CampaignScreenDisplay, TheLargeMapShowsTheChosenFlightsRouteAndTheTeamsIconsInTheirColours) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 400);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  testsupport::ScreenShot shot;
  ASSERT_TRUE(campaignscreen::OpenWithAFlightListed(program, shot)) << program.Output();

  const auto white = [](const testsupport::Pixel& p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
  const auto red = [](const testsupport::Pixel& p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
  const auto blue = [](const testsupport::Pixel& p) { return p[0] < 40 && p[1] > 70 && p[1] < 130 && p[2] > 220; };
  const auto mapShown = [&] {
    shot = program.Shoot("map.png");
    return shot.Whole() && shot.Share(kMapLeft, kMapTop, kMapRight, kMapBottom, Near(99, 162, 66, 10)) > 0.5;
  };
  program.Click(kMapButtonX, kMapButtonY);
  ASSERT_TRUE(WaitFor(mapShown, 20s)) << "the large map" << program.Log();
  const int whiteBefore = shot.Matching(kMapLeft, kMapTop, kMapRight, kMapBottom, white);
  EXPECT_GT(shot.Matching(kMapLeft, kMapTop, kMapRight, kMapBottom, red), 40) << "one team's icons";
  EXPECT_GT(shot.Matching(kMapLeft, kMapTop, kMapRight, kMapBottom, blue), 40) << "the other's";

  program.Click(kMapFlightsX, kMapFlightsY);
  ASSERT_TRUE(WaitFor([&] { return !mapShown(); }, 20s)) << "the flights panel again";
  program.Click(kFirstRowX, kFirstRowY);
  std::this_thread::sleep_for(2s);
  program.Click(kMapButtonX, kMapButtonY);
  ASSERT_TRUE(WaitFor(mapShown, 20s)) << "the large map" << program.Log();
  const auto routeShown = [&] {
    return mapShown() && shot.Matching(kMapLeft, kMapTop, kMapRight, kMapBottom, white) > whiteBefore + 40;
  };
  EXPECT_TRUE(WaitFor(routeShown, 20s)) << "the route's markers and labels: " << whiteBefore << " white pixels before, "
                                         << shot.Matching(kMapLeft, kMapTop, kMapRight, kMapBottom, white) << " after";

  // A wheel step zooms in about the pointer: the picture changes, the pixel under it stays.
  const int pointerX = (kMapLeft + kMapRight) / 2, pointerY = (kMapTop + kMapBottom) / 2;
  const testsupport::ScreenShot before = shot;
  program.Wheel(pointerX, pointerY, 4);
  const auto zoomed = [&] {
    shot = program.Shoot("zoomed.png");
    return shot.Whole() && shot.SameShare(before, kMapLeft, kMapTop, kMapRight, kMapBottom) < 0.98;
  };
  ASSERT_TRUE(WaitFor(zoomed, 20s)) << "the wheel step";
  EXPECT_EQ(shot.At(pointerX, pointerY), before.At(pointerX, pointerY));

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output() << program.SanitizerReport();
}

// The large map as the new campaign opens: the theater's middle at zoom 1, the west's airbase in
// its team's colour at its cell; from the map's menu, on the threat layer, the east's SAM
// battalion (which the west has spotted) tinting its reach in red (0x0000FF), then on the friendly
// side the west's own instead; the front line across the river; the bullseye's rings; the Zoom In
// button zooms.
TEST(CampaignScreenDisplay, TheLargeMapOpensOnTheTheatersMiddleAndItsMenuShowsTheBullseyeAndTheEnemyRadar) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 300);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  testsupport::ScreenShot shot;
  ASSERT_TRUE(campaignscreen::OpenTheScreen(program, shot)) << program.Output();
  const auto mapShown = [&] {
    shot = program.Shoot("map.png");
    return shot.Whole() && shot.Share(kMapLeft, kMapTop, kMapRight, kMapBottom, Near(99, 162, 66, 10)) > 0.5;
  };
  program.Click(kMapButtonX, kMapButtonY);
  ASSERT_TRUE(WaitFor(mapShown, 20s)) << "the large map" << program.Log();
  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot opened = program.Shoot("opened.png");

  // The road's two picture rows cross the area's middle from the coast to the east edge.
  const auto road = Near(165, 162, 148);
  EXPECT_GT(opened.Matching(kMapLeft, ScreenY(kRoadCellY + 1) - 1, kMapRight, ScreenY(kRoadCellY) + 1, road), 2000)
      << "the view is not on the theater's middle";
  const auto red = [](const testsupport::Pixel& p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
  const int airbaseX = ScreenX(kAirbaseCellX + 0.5), airbaseY = ScreenY(kAirbaseCellY + 0.5);
  EXPECT_GT(opened.Matching(airbaseX - 8, airbaseY - 8, airbaseX + 8, airbaseY + 8, red), 10) << "the airbase's icon";

  const auto openMenu = [&] {
    program.RunKeys("mousemove " + std::to_string(kMenuX) + " " + std::to_string(kMenuY) + " click 3");
    std::this_thread::sleep_for(1500ms);
    return FindMenu(program.Shoot("menu.png"));
  };
  const auto closeMenu = [&] {
    program.Click(900, 700);
    std::this_thread::sleep_for(1500ms);
  };

  const auto chooseThreat = [&](int row) {
    const MenuFrame frame = openMenu();
    if (frame.bottom <= kMenuY + 20 * kMenuRow) return false;
    const int threatsY = frame.RowY(kThreatsFromBottom);
    program.MoveTo(frame.left + 60, threatsY);
    program.MoveTo(frame.right + 40, threatsY);
    program.Click(frame.right + 40, threatsY + kMenuRow * row);
    closeMenu();
    return true;
  };
  // Inside a battalion's reach (centred on its cell corner) against the opened map: the share of
  // the map's pixels turned redder and less green; beyond it, the share changed.
  struct Reach {
    double tinted = 0, changed = 0;
  };
  const auto reachOf = [&](const testsupport::ScreenShot& after, int cellX, int cellY) {
    const int samX = ScreenX(cellX), samY = ScreenY(cellY);
    const int reach = static_cast<int>(2 * kSamReach * kMapScale);
    int inside = 0, tinted = 0, outside = 0, changed = 0;
    for (int y = std::max(samY - 2 * reach, kMapTop); y <= std::min(samY + 2 * reach, kMapBottom - 1); ++y) {
      for (int x = std::max(samX - 2 * reach, kMapLeft); x <= std::min(samX + 2 * reach, kMapRight - 1); ++x) {
        const double d = std::hypot(x - samX, y - samY);
        const testsupport::Pixel before = opened.At(x, y), now = after.At(x, y);
        if (d > 10 && d < reach - 8) {
          ++inside;
          tinted += now[0] > before[0] && now[1] < before[1] ? 1 : 0;
        } else if (d > reach + 8 && d < 2 * reach) {
          ++outside;
          changed += now != before ? 1 : 0;
        }
      }
    }
    return Reach{inside > 0 ? static_cast<double>(tinted) / inside : 0, outside > 0 ? static_cast<double>(changed) / outside : 0};
  };

  // Threats, Enemy Low-Altitude Radar: inside the east's battalion's reach the terrain turns
  // redder and less green; further out nothing changes.
  ASSERT_TRUE(chooseThreat(kEnemyLowRadarRow)) << "no map menu";
  const testsupport::ScreenShot threats = program.Shoot("threats.png");
  EXPECT_GT(reachOf(threats, kSamCellX, kSamCellY).tinted, 0.8) << "the radar's reach in red";
  EXPECT_LT(reachOf(threats, kSamCellX, kSamCellY).changed, 0.1) << "beyond the reach";
  EXPECT_LT(reachOf(threats, kOwnSamCellX, kOwnSamCellY).tinted, 0.1) << "the west's own battalion is no enemy";

  // Friendly Low-Altitude Radar: the west's own battalion's reach instead, known without a
  // sighting; the east's is gone at once.
  ASSERT_TRUE(chooseThreat(kFriendlyLowRadarRow)) << "no map menu";
  const testsupport::ScreenShot friendly = program.Shoot("friendly.png");
  EXPECT_GT(reachOf(friendly, kOwnSamCellX, kOwnSamCellY).tinted, 0.8) << "the west's radar reach";
  EXPECT_LT(reachOf(friendly, kSamCellX, kSamCellY).tinted, 0.1) << "the east's rings went with the side";

  // Front Line: a white line joins its two points across the river.
  const auto white = [](const testsupport::Pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const int frontLeft = ScreenX(kFrontCellX[0]) - 4, frontRight = ScreenX(kFrontCellX[1]) + 4;
  const int frontTop = ScreenY(kFrontCellY[0]) - 4, frontBottom = ScreenY(kFrontCellY[1]) + 4;
  const int whiteBefore = friendly.Matching(frontLeft, frontTop, frontRight, frontBottom, white);
  MenuFrame menu = openMenu();
  ASSERT_GT(menu.bottom, kMenuY + 20 * kMenuRow) << "no map menu";
  program.Click(menu.left + 60, menu.RowY(kFrontLineFromBottom));
  closeMenu();
  const testsupport::ScreenShot front = program.Shoot("front.png");
  EXPECT_GT(front.Matching(frontLeft, frontTop, frontRight, frontBottom, white), whiteBefore + 30) << "the front line";
  EXPECT_LT(front.Matching(kMapLeft, kMapTop, frontLeft - 40, kMapBottom, white),
            friendly.Matching(kMapLeft, kMapTop, frontLeft - 40, kMapBottom, white) + 5)
      << "nowhere else";

  // Bullseye: its rings and spokes in its green.
  const auto green = [](const testsupport::Pixel& p) { return p[0] < 60 && p[1] > 200 && p[2] < 60; };
  EXPECT_EQ(threats.Matching(kMapLeft, kMapTop, kMapRight, kMapBottom, green), 0);
  menu = openMenu();
  ASSERT_GT(menu.bottom, kMenuY + 20 * kMenuRow) << "no map menu";
  program.Click(menu.left + 60, menu.RowY(kBullseyeFromBottom));
  closeMenu();
  shot = program.Shoot("bullseye.png");
  EXPECT_GT(shot.Matching(kMapLeft, kMapTop, kMapRight, kMapBottom, green), 500) << "the bullseye";

  const testsupport::ScreenShot before = shot;
  program.Click(kZoomInX, kZoomInY);
  const auto zoomed = [&] {
    shot = program.Shoot("zoomed.png");
    return shot.Whole() && shot.SameShare(before, kMapLeft, kMapTop, kMapRight, kMapBottom) < 0.98;
  };
  EXPECT_TRUE(WaitFor(zoomed, 20s)) << "Zoom In";

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output() << program.SanitizerReport();
}

TEST(CampaignScreenDisplay, ThePlayerPicksAFlightIsBriefedFliesItAndReadsHisDebriefing) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, std::string(kMenusLog) + " -log airtasking=trace", 400);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  testsupport::ScreenShot shot;
  ASSERT_TRUE(campaignscreen::OpenWithAFlightListed(program, shot)) << program.Output();

  ASSERT_TRUE(campaignscreen::TakeTheFirstFlightsSeat(program));
  const auto closeShown = [&] {
    shot = program.Shoot("window.png");
    return shot.Whole() && shot.Share(kCloseX - 50, kCloseY - 8, kCloseX + 50, kCloseY + 8, Near(60, 70, 90)) > 0.4;
  };
  program.Click(kBriefingX, kBriefingY);
  ASSERT_TRUE(WaitFor(closeShown, 20s)) << "the briefing window" << program.Log();
  program.Click(kCloseX, kCloseY);

  // Commit asks how the flight starts; the runway start takes him into the sim.
  program.Click(kCommitFlightX, kCommitFlightY);
  const auto startWindowShown = [&] {
    shot = program.Shoot("start.png");
    return shot.Whole() && shot.Share(kRunwayX - 40, kRunwayY - 6, kRunwayX + 40, kRunwayY + 6, Near(150, 110, 40)) > 0.4;
  };
  ASSERT_TRUE(WaitFor(startWindowShown, 20s)) << "the start window" << program.Log();
  EXPECT_FALSE(program.LogHas("Aircraft Lost")) << program.Log();
  program.Click(kRunwayX, kRunwayY);
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("Attaching player to aircraft") || program.LogHas("Failed to fly"); },
                      200s))
      << program.Log() << program.Output();
  EXPECT_FALSE(program.LogHas("Failed to fly")) << program.Log();

  // Once the flight shows (the sky in the upper quarter of the 1024 x 768 view), Escape brings up
  // the exit menu (its white labels in the narrow column) and E ends the flight; the campaign
  // screen comes back with the debriefing on it.
  const auto sky = [](const testsupport::Pixel& p) { return p[2] > 150 && p[2] > p[0] + 30; };
  const auto flying = [&] {
    shot = program.Shoot("flight.png");
    return shot.Whole() && shot.Matching(0, 768 * 15 / 100, 1024, 768 / 4, sky, 2) > 512 * 19;
  };
  ASSERT_TRUE(WaitFor(flying, 120s)) << "the flight's picture" << program.Log();
  const auto white = [](const testsupport::Pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const int menuX = 1024 * 359 / 1000, menuY0 = 768 * 41 / 100, menuY1 = 768 * 54 / 100;
  const int whiteBefore = shot.Matching(menuX, menuY0, menuX + 100, menuY1, white, 2);
  program.Key("Escape");
  const auto exitMenu = [&] {
    shot = program.Shoot("flight.png");
    return shot.Whole() && shot.Matching(menuX, menuY0, menuX + 100, menuY1, white, 2) > whiteBefore + 20;
  };
  ASSERT_TRUE(WaitFor(exitMenu, 60s)) << "the exit menu";
  program.Key("e");
  ASSERT_TRUE(WaitFor(closeShown, 120s)) << "the debriefing window" << program.Log() << program.SanitizerReport();

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output() << program.SanitizerReport();
}

TEST(CampaignScreenDisplay, CommitOnTheCampaignSelectScreenOpensTheCampaignScreenWithItsTabsAndPicture) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 240);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  const testsupport::ScreenShot menus = program.Shoot("menus.png");
  program.Click(kCampaignX, kCampaignY);
  testsupport::ScreenShot shot;
  const auto selectShown = [&] {
    shot = program.Shoot("select.png");
    // The campaign list's "New" tab lit.
    return shot.Whole() && shot.Share(16 + 20, 60 + 44, 16 + 80, 60 + 60, Near(150, 110, 40)) > 0.5;
  };
  ASSERT_TRUE(WaitFor(selectShown, 60s)) << program.Log();
  // The tab bar's row is empty on the campaign select screen.
  EXPECT_LT(shot.Share(kFirstTabX + 4, kFirstTabY + 4, kFirstTabX + 110, kFirstTabY + 20, Near(60, 70, 90)), 0.2);

  program.Click(kCommitX, kCommitY);
  const auto campaignShown = [&] {
    shot = program.Shoot("campaign.png");
    return shot.Whole() &&
           shot.Share(kFirstTabX + 4, kFirstTabY + 4, kFirstTabX + 110, kFirstTabY + 20, Near(60, 70, 90)) +
                   shot.Share(kFirstTabX + 4, kFirstTabY + 4, kFirstTabX + 110, kFirstTabY + 20, Near(150, 110, 40)) >
               0.4;
  };
  ASSERT_TRUE(WaitFor(campaignShown, 90s)) << program.Log() << program.Output() << program.SanitizerReport();
  // The screen's images load once each, and every one it shows is there.
  EXPECT_FALSE(program.LogHas("Already used")) << program.Log();
  EXPECT_FALSE(program.LogHas("Not found")) << program.Log();
  // The theater picture: country 1's green in the west, country 2's blue further east.
  EXPECT_GT(shot.Share(kPictureX + 2, kPictureY + 2, kPictureX + 24, kPictureY + 60, Near(0, 128, 0)), 0.6);
  EXPECT_GT(shot.Matching(kPictureX, kPictureY, kPictureX + 312, kPictureY + 320, Near(0, 160, 255)), 200);
  // The first tab's label ("Flights") in light text over its face, and the flight panel's empty
  // state (text 189) under the flight list.
  EXPECT_GT(shot.Matching(kFirstTabX + 4, kFirstTabY + 2, kFirstTabX + 116, kFirstTabY + 22, Near(220, 226, 232, 60)), 10);
  EXPECT_GT(shot.Matching(kFlightTextX, kFlightTextY, kFlightTextX + 120, kFlightTextY + 16, Near(220, 226, 232, 60)), 10);

  // Exit, and OK to its question, lead back to the main screen with nothing of the campaign's
  // screens left on it: where the campaign select screen's commit window stood, the main screen
  // shows as it did before.
  program.Click(kExitX, kExitY);
  std::this_thread::sleep_for(2s);
  program.Click(kOkX, kOkY);
  const auto backOnTheMenus = [&] {
    shot = program.Shoot("back.png");
    return shot.Whole() && shot.SameShare(menus, kCampaignX - 100, kCampaignY - 12, kCampaignX + 100, kCampaignY + 12) > 0.9;
  };
  ASSERT_TRUE(WaitFor(backOnTheMenus, 60s)) << program.Log();
  std::this_thread::sleep_for(2s);
  shot = program.Shoot("back.png");
  EXPECT_GT(shot.SameShare(menus, kCommitLeft, kCommitTop, kCommitRight, kCommitBottom), 0.9)
      << "the campaign select screen's commit window is left on the main screen";

  // Nothing of the ended campaign holds back the next game: instant action flies.
  program.Click(kInstantX, kInstantY);
  std::this_thread::sleep_for(2s);
  program.Click(kFlyX, kFlyY);
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("Attaching player to aircraft") || program.LogHas("Failed to fly"); },
                      150s))
      << program.Log();
  EXPECT_FALSE(program.LogHas("Failed to fly")) << program.Log();

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}
