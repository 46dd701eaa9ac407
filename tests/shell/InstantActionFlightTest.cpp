// The way a player takes into the sim, on a real X display (Xvfb) with the mouse of xdotool, on
// the sample installation: from the main screen, Instant Action, then Fly; the campaign loads the
// instant-action scenario, the player's flight becomes a sim aircraft and the player is attached to
// it; a screenshot shows sky above the sample terrain and the head-up display's green symbols.
// Escape shows the exit menu, E ends the flight and the menus come back; the player flies again,
// and closing the program in flight ends the flight, then the program, cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

using namespace instantaction;

namespace {

using namespace std::chrono_literals;
using testsupport::Pixel;

// Instant action's settings window, and a gap between its windows over the main screen's Exit
// button (at 72, 671, 240 x 36).
constexpr int kSettingsX0 = 40, kSettingsY0 = 110, kSettingsX1 = 500, kSettingsY1 = 440;
constexpr int kGapX0 = 80, kGapY0 = 675, kGapX1 = 300, kGapY1 = 700;
// The new high score's window (360 x 200 at 332, 284) with its OK button (at 236, 160, 100 x 24),
// and the results window's Close button (window at 212, 134; button at 480, 470, 100 x 24).
constexpr int kScoreX0 = 332, kScoreY0 = 284, kScoreX1 = 332 + 360, kScoreY1 = 284 + 200;
constexpr int kScoreOkX = 332 + 236 + 50, kScoreOkY = 284 + 160 + 12;
constexpr int kResultsCloseX = 212 + 480 + 50, kResultsCloseY = 134 + 470 + 12;


}  // namespace

TEST(InstantActionFlight, FlyTakesThePlayerIntoTheSimOverTheSampleTerrainWithTheHud) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  // The graphics lines too: the sim display's set-up of the effect textures and model lighting.
  program.Start(server, std::string(kMenusLog) + " -log graphics=notice -log graphics=debug");
  ASSERT_TRUE(program.WaitForMenus()) << program.Log();
  program.Click(kInstantX, kInstantY);
  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot instantAction = program.Shoot("instant.png");
  program.Click(kFlyX, kFlyY);
  ASSERT_TRUE(WaitFor([&] { return program.LogHas(kAttached); }, 120s)) << program.Log();
  EXPECT_FALSE(program.LogHas("Failed to fly"));
  // The sample's effect art all loads, the sprites and the models are lit, and the feature hooks
  // reach the model drawables.
  EXPECT_TRUE(program.LogHas("Relight 2d textures")) << program.Log();
  EXPECT_TRUE(program.LogHas("Relight LOD textures")) << program.Log();
  for (const char* absent : {"Couldn't load and create", "SfxClass::SetupTexturesOnDevice", "SfxClass::ReleaseTexturesOnDevice",
                             "DrawableFeature::SetupTexturesOnDevice", "DrawableBSP bounding box", "DrawableBSP dynamic parts",
                             "ObjectInstance::SetTextureSet"}) {
    EXPECT_FALSE(program.LogHas(absent)) << absent;
  }

  const auto ground = [](const Pixel& p) { return p[1] > p[2] || (p[2] > 80 && p[2] > p[0] + 40); };
  const auto hud = [](const Pixel& p) { return p[1] > 120 && p[1] > p[0] + 60 && p[1] > p[2] + 60; };
  testsupport::ScreenShot shot;
  ASSERT_TRUE(WaitForSky(program, shot)) << "sky above the horizon";
  // The 2D cockpit's forward panel: the terrain between the horizon and the glare shield (its top
  // at row 420 of the 768), the instrument panel's grey below it.
  const int band = (kViewW / 2) * 12;
  EXPECT_GT(shot.Matching(0, kViewH * 51 / 100, kViewW, kViewH * 54 / 100, ground, 2), band / 2) << "the terrain below";
  const auto panel = [](const Pixel& p) {
    return std::abs(p[0] - 72) < 12 && std::abs(p[1] - 78) < 12 && std::abs(p[2] - 84) < 12;
  };
  EXPECT_GT(shot.Matching(0, kViewH * 91 / 100, kViewW / 8, kViewH, panel, 2), (kViewW / 16) * 30)
      << "the cockpit's instrument panel";
  EXPECT_GT(shot.Matching(kViewW / 4, kViewH / 4, kViewW * 3 / 4, kViewH * 3 / 4, hud, 2), 40) << "the HUD's symbols";

  // Escape brings up the exit menu over the view (its boxed white labels in the narrow column);
  // E ends the flight and the menus come back.
  const auto white = [](const Pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const int menuX = kViewW * 359 / 1000, menuY0 = kViewH * 41 / 100, menuY1 = kViewH * 54 / 100;
  const int whiteBefore = shot.Matching(menuX, menuY0, menuX + 100, menuY1, white, 2);
  program.Key("Escape");
  const auto menu = [&] {
    shot = program.Shoot("flight.png");
    return shot.Whole() && shot.Matching(menuX, menuY0, menuX + 100, menuY1, white, 2) > whiteBefore + 20;
  };
  EXPECT_TRUE(WaitFor(menu, 60s)) << "the exit menu";
  program.Key("e");
  EXPECT_TRUE(WaitFor([&] { return program.LogCount(kMenusUp) == 2; }, 120s))
      << "the flight ended and the menus came back";
  // The flight ended at once scores the base points at the player's realism (it scored 0 while
  // nothing gave the logbook the player's options).
  std::smatch results;
  const std::regex scored(R"(Instant action results: base ([0-9]+) at realism ([0-9.]+) scores (-?[0-9]+))");
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("Instant action results: "); }, 30s)) << program.Log();
  const std::string log = program.Log();
  ASSERT_TRUE(std::regex_search(log, results, scored)) << log;
  const double realism = std::stod(results[2].str());
  EXPECT_GT(realism, 0.0);
  const int base = std::stoi(results[1].str());
  EXPECT_NEAR(std::stoi(results[3].str()), base * realism, base * 0.005 + 1) << "the realism is shown rounded";
  // Back on instant action, the new high score's name entry lies over its windows: OK enters the
  // score, and the results that follow close.
  const auto asked = [&] {
    shot = program.Shoot("back.png");
    return shot.Whole() && shot.SameShare(instantAction, kScoreX0, kScoreY0, kScoreX1, kScoreY1) < 0.5;
  };
  EXPECT_TRUE(WaitFor(asked, 60s)) << "the new high score's window on top";
  program.Click(kScoreOkX, kScoreOkY);
  std::this_thread::sleep_for(1500ms);
  program.Click(kResultsCloseX, kResultsCloseY);
  // Then instant action as the player left it, with no main screen behind its windows.
  const auto settingsBack = [&] {
    shot = program.Shoot("back.png");
    return shot.Whole() && shot.SameShare(instantAction, kSettingsX0, kSettingsY0, kSettingsX1, kSettingsY1) > 0.9;
  };
  EXPECT_TRUE(WaitFor(settingsBack, 60s)) << "instant action's settings window";
  EXPECT_GT(shot.SameShare(instantAction, kGapX0, kGapY0, kGapX1, kGapY1), 0.95)
      << "the gap between instant action's windows shows what it showed before the flight";

  // And the player flies again.
  std::this_thread::sleep_for(1500ms);
  program.Click(kFlyX, kFlyY);
  EXPECT_TRUE(WaitFor([&] { return program.LogCount(kAttached) == 2; }, 120s)) << "a second flight";
  std::this_thread::sleep_for(3s);

  // Closed in flight, as the window's close button would close it: the flight ends as its exit
  // menu would end it, then the program, without a wait running out.
  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
  EXPECT_TRUE(program.LogHas("LeaveSimBeforeExit: ending the flight before the program closes")) << program.Log();
  for (const char* late : {"stopping it anyway", "did not release the display", "did not end within"}) {
    EXPECT_FALSE(program.LogHas(late)) << late;
  }
}

namespace {

// The HUD's green (pure green: the terrain's greens carry red and blue).
bool HudGreen(const Pixel& p) { return p[0] < 25 && p[2] < 25 && p[1] > 80; }

// The longest run of HUD green in a row of the view's middle band, and its row.
struct LongestLine {
  int row = -1, length = 0;
};
LongestLine FindLongestLine(const testsupport::ScreenShot& shot) {
  LongestLine best;
  for (int y = kViewH / 5; y < kViewH * 4 / 5; ++y) {
    int run = 0;
    for (int x = kViewW / 4; x < kViewW * 3 / 4; ++x) {
      run = HudGreen(shot.At(x, y)) ? run + 1 : 0;
      if (run > best.length) best = {y, run};
    }
  }
  return best;
}

// The HUD's airspeed box beside the airspeed scale (the HUD in the 2D cockpit's glass: the box
// about (389, 263) to (407, 269)).
std::string AirspeedBox(const testsupport::ScreenShot& shot) {
  std::string bits;
  for (int y = kViewH * 335 / 1000; y < kViewH * 355 / 1000; ++y) {
    for (int x = kViewW * 375 / 1000; x < kViewW * 405 / 1000; ++x) bits += HudGreen(shot.At(x, y)) ? '1' : '0';
  }
  return bits;
}

}  // namespace

// In flight: the throttle key held for 5 s changes the HUD's airspeed readout; the pitch ladder's
// horizon shows through the flight path marker in level flight, and the ladder moves when the
// stick pulls the nose up.
TEST(InstantActionFlight, TheThrottleKeyMovesTheAirspeedAndThePitchLadderMovesWithThePitch) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  // The fight stays away from what this flight measures: on a loaded machine the sample's first
  // wave, coming at the player head-on, reaches him before the ladder has been looked at. Here
  // the first wave is a friendly pair off his wing; marked, it holds the enemy's waves back.
  WriteFile(program.PathOf("Campaign/Save/f0.ia"), "2 mig29\nallied\nkillthis\n30 km\n90 deg\n20000 feet\n");
  ASSERT_TRUE(StartFlight(program, server, std::string(kMenusLog) + " -log graphics=notice -logfps"));
  testsupport::ScreenShot level;
  const auto horizon = [&] {
    level = program.Shoot("level.png");
    // (The HUD stands in the 2D cockpit's glass, its horizon line some 90 pixels long there.)
    return level.Whole() && FindLongestLine(level).length > 70;
  };
  ASSERT_TRUE(WaitFor(horizon, 120s)) << "the horizon line of the pitch ladder";
  const LongestLine levelLine = FindLongestLine(level);
  // The loading screen showed its five steps before the first frame.
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_TRUE(program.LogHas("SplashScreenUpdate(" + std::to_string(frame) + ")")) << frame;
  }

  program.RunKeys("keydown equal sleep 5 keyup equal");
  const std::string before = AirspeedBox(program.Shoot("throttle1.png"));
  std::this_thread::sleep_for(10s);
  const std::string after = AirspeedBox(program.Shoot("throttle2.png"));
  EXPECT_NE(before.find('1'), std::string::npos) << "the airspeed box";
  EXPECT_NE(before, after) << "the airspeed readout moved";

  // The stick is pulled in short pushes, the ladder looked at after each, until it has moved:
  // held throughout, a loaded machine's few frames let the nose pass the vertical between two
  // looks (the ladder then shows only the short dashed rungs of a dive).
  LongestLine pulledLine;
  const auto moved = [&] {
    program.RunKeys("keydown Down sleep 0.4 keyup Down");
    pulledLine = FindLongestLine(program.Shoot("pulled.png"));
    return pulledLine.length > 40 && std::abs(pulledLine.row - levelLine.row) > 10;
  };
  // Two minutes: a machine loaded by other programs draws only a few frames a second.
  const bool ladderMoved = WaitFor(moved, 120s);
  EXPECT_GT(pulledLine.length, 40) << "the ladder's rungs";
  EXPECT_TRUE(ladderMoved) << "the ladder moved with the pitch: " << pulledLine.row << " against " << levelLine.row;
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(program.PathOf("framerate.csv")); }, 10s));
}

// In flight the sample key file's W opens a radio menu: the translucent box stands where the menu
// file's 1024 x 768 record puts it (left 12, top 80, right 384, bottom 420; the border black, its
// bottom line on the row one past the record's bottom, where the box's own bottom lies), the
// number key 1 picks its first item and closes it, and no bound radio command is a stub.
TEST(InstantActionFlight, TheRadioMenuKeyShowsTheMenuBoxAndANumberKeyClosesIt) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server));
  constexpr int kLeft = 12, kTop = 80, kRight = 384, kBottom = 420;
  testsupport::ScreenShot before;
  ASSERT_TRUE(WaitForSky(program, before, "before-menu.png")) << "sky above the horizon";
  const auto black = testsupport::Near(0, 0, 0, 16);
  const auto borderRows = [&](const testsupport::ScreenShot& shot) {
    return shot.Matching(kLeft + 2, kTop, kRight - 2, kTop + 1, black) +
           shot.Matching(kLeft + 2, kBottom + 1, kRight - 2, kBottom + 2, black);
  };
  const int width = kRight - kLeft - 4;
  ASSERT_LT(borderRows(before), width) << "no border before the key";
  testsupport::ScreenShot open;
  program.RunKeys("key w");
  const bool shown = WaitFor([&] {
    open = program.Shoot("radio-menu.png");
    return open.Whole() && borderRows(open) > 2 * width * 9 / 10;
  }, 60s);
  EXPECT_TRUE(shown) << "the box's top and bottom border: " << borderRows(open) << " of " << 2 * width;
  // Inside the border the grey background: a row across the box's middle is not black.
  const int middle = (kTop + kBottom) / 2;
  EXPECT_LT(open.Matching(kLeft + 2, middle, kRight - 2, middle + 1, black), width / 2);
  program.RunKeys("key 1");
  testsupport::ScreenShot closed;
  EXPECT_TRUE(WaitFor([&] {
    closed = program.Shoot("radio-menu-closed.png");
    return closed.Whole() && borderRows(closed) < width;
  }, 60s)) << "the box closed";
  for (const char* stub : {"RadioWingCommand: not built yet", "RadioFlightCommand: not built yet",
                           "RadioMenuManager: not built yet", "RadioMenuManager::IsOpen: not built yet"}) {
    EXPECT_FALSE(program.LogHas(stub)) << stub;
  }
  EXPECT_FALSE(program.LogHas("menu.dat cannot be opened")) << program.Log();
}

namespace {

// The longest near-vertical run of HUD green in the view's middle half.
int LongestColumn(const testsupport::ScreenShot& shot) {
  // A run goes down a row at a time to any of the three pixels below, so a line leaning with a
  // slight bank of the aircraft still counts whole.
  const int x0 = kViewW / 4, x1 = kViewW * 3 / 4;
  std::vector<int> above(static_cast<size_t>(x1 - x0 + 2), 0), here(above.size(), 0);
  int best = 0;
  for (int y = kViewH / 10; y < kViewH * 9 / 10; ++y) {
    for (int x = x0; x < x1; ++x) {
      const size_t i = static_cast<size_t>(x - x0 + 1);
      here[i] = HudGreen(shot.At(x, y)) ? 1 + std::max({above[i - 1], above[i], above[i + 1]}) : 0;
      best = std::max(best, here[i]);
    }
    std::swap(above, here);
  }
  return best;
}

}  // namespace

// A ground-attack flight: the air-to-ground master mode key (the sample's O) turns the HUD to the
// bomb page, whose CCRP azimuth steering line runs the height of the HUD's glass, where the
// navigation page drew no line longer than a tick.
TEST(InstantActionFlight, TheAirToGroundModeKeyShowsTheBombSteeringLineWithTheMovingMudLoadout) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server, std::string(kMenusLog) + " -log input=trace", {kMudX, kMudY}));
  testsupport::ScreenShot nav;
  ASSERT_TRUE(WaitFor([&] {
    nav = program.Shoot("nav.png");
    return nav.Whole() && FindLongestLine(nav).length > 70;
  }, 120s)) << "the HUD's horizon line";
  EXPECT_LT(LongestColumn(nav), 40) << "no long vertical line in the navigation page";
  // A key pressed while a loaded machine is busy may be lost: it is pressed again until the
  // sim has taken it (the mode key of this loadout's avionics sets the mode, it does not toggle).
  ASSERT_TRUE(WaitFor([&] {
    program.Key("o");
    return WaitFor([&] { return program.LogHas("SimICPAG: master mode"); }, 10s);
  }, 60s)) << program.Log();
  testsupport::ScreenShot bombs;
  const bool steering = WaitFor([&] {
    bombs = program.Shoot("ccrp.png");
    return bombs.Whole() && LongestColumn(bombs) > 150;
  }, 60s);
  EXPECT_TRUE(steering) << "the CCRP steering line: " << LongestColumn(bombs) << " pixels";
  EXPECT_FALSE(program.LogHas("SimICPAG: not built yet")) << program.Log();
}

namespace {

// The 2D cockpit's two MFD screens (the sample cockpit's viewports 2 and 3), and the left one's
// radar picture above its acquisition cursor and below the option labels.
constexpr int kLeftMfdX0 = 140, kLeftMfdX1 = 410, kRightMfdX0 = 614, kRightMfdX1 = 884, kMfdY0 = 510, kMfdY1 = 750;
constexpr int kRadarX0 = 160, kRadarX1 = 400, kRadarY0 = 540, kRadarY1 = 618;

}  // namespace

// The pages the MFDs open on are their menus; the display step keys (the sample's Ctrl-1 and
// Ctrl-2) walk their page slots: the left MFD's second step is the fire-control radar, which
// finds the fighter sweep's enemy ahead (a white contact above the cursor), the right MFD's third
// the situation display with its range rings (white) and radar cone (cyan).
TEST(InstantActionFlight, TheDisplayStepKeysBringUpTheRadarWithTheEnemyAndTheSituationDisplay) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server));
  const auto white = testsupport::Near(255, 255, 255, 4);
  const auto cyan = testsupport::Near(0, 255, 255, 4);
  testsupport::ScreenShot menus;
  ASSERT_TRUE(WaitFor([&] {
    menus = program.Shoot("menus.png");
    return menus.Whole() && FindLongestLine(menus).length > 70;
  }, 120s)) << "the first frames";
  constexpr int rx0 = kRightMfdX0, rx1 = kRightMfdX1;
  EXPECT_LT(menus.Matching(rx0, kMfdY0, rx1, kMfdY1, white), 50) << "the right MFD's menu";
  EXPECT_LT(menus.Matching(kRadarX0, kRadarY0, kRadarX1, kRadarY1, white), 5) << "the left MFD's menu";

  for (const char* key : {"ctrl+1", "ctrl+1", "ctrl+2", "ctrl+2", "ctrl+2"}) {
    program.Key(key);
    std::this_thread::sleep_for(1500ms);
  }
  testsupport::ScreenShot pages;
  const bool hsd = WaitFor([&] {
    pages = program.Shoot("hsd.png");
    return pages.Whole() && pages.Matching(rx0, kMfdY0, rx1, kMfdY1, white) > 600 &&
           pages.Matching(rx0, kMfdY0, rx1, kMfdY1, cyan) > 150;
  }, 60s);
  EXPECT_TRUE(hsd) << "the situation display's rings and cone: " << pages.Matching(rx0, kMfdY0, rx1, kMfdY1, white)
                   << " white, " << pages.Matching(rx0, kMfdY0, rx1, kMfdY1, cyan) << " cyan";
  EXPECT_GT(pages.Matching(kLeftMfdX0, kMfdY0, kLeftMfdX1, kMfdY1, cyan), 100) << "the radar page's symbols";
  const bool contact = WaitFor([&] {
    pages = program.Shoot("fcr.png");
    return pages.Whole() && pages.Matching(kRadarX0, kRadarY0, kRadarX1, kRadarY1, white) >= 10;
  }, 90s);
  EXPECT_TRUE(contact) << "the enemy's contact on the radar";
}

// Instant action's Close (beside Loadout) takes the player back to the main screen, before a
// flight and after one, where the menus come back on instant action.
TEST(InstantActionFlight, CloseLeadsBackToTheMainScreenBeforeAndAfterAFlight) {
  constexpr int kCloseX = 40 + 16 + 55, kCloseY = 110 + 292 + 12;
  // The main screen's column of buttons, which instant action's windows do not show.
  constexpr int kButtonsX0 = 72, kButtonsY0 = 176, kButtonsX1 = 312, kButtonsY1 = 707;
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log();
  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot mainScreen = program.Shoot("main.png");
  testsupport::ScreenShot shot;
  const auto onMain = [&] {
    shot = program.Shoot("back.png");
    return shot.Whole() && shot.SameShare(mainScreen, kButtonsX0, kButtonsY0, kButtonsX1, kButtonsY1) > 0.95;
  };
  program.Click(kInstantX, kInstantY);
  ASSERT_TRUE(WaitFor([&] { return !onMain(); }, 30s)) << "instant action's windows";
  program.Click(kCloseX, kCloseY);
  EXPECT_TRUE(WaitFor(onMain, 30s)) << "the main screen again";

  program.Click(kInstantX, kInstantY);
  std::this_thread::sleep_for(2s);
  program.Click(kFlyX, kFlyY);
  ASSERT_TRUE(WaitFor([&] { return program.LogHas(kAttached); }, 120s)) << program.Log();
  ASSERT_TRUE(WaitForSky(program, shot)) << "the flight's first frames";
  program.Key("Escape");
  std::this_thread::sleep_for(3s);
  program.Key("e");
  ASSERT_TRUE(WaitFor([&] { return program.LogCount(kMenusUp) == 2; }, 120s)) << "the menus came back";
  // The new high score's OK, then the results' Close, then instant action's own Close.
  std::this_thread::sleep_for(5s);
  program.Click(kScoreOkX, kScoreOkY);
  std::this_thread::sleep_for(1500ms);
  program.Click(kResultsCloseX, kResultsCloseY);
  std::this_thread::sleep_for(1500ms);
  program.Click(kCloseX, kCloseY);
  EXPECT_TRUE(WaitFor(onMain, 30s)) << "the main screen after the flight";
}
