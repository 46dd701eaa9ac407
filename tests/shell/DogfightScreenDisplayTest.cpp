// The dogfight set-up screen on a real X display (Xvfb) with the mouse of xdotool, on the sample
// installation: from the main screen, Dogfight; the set-up screen's windows show with an empty
// roster; a slider moves its box; Create starts an offline game with that setting, the commit
// window offers Fly and the roster lists the player's flight with his row. Screenshots from
// ImageMagick are checked region by region.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Pixel;
using testsupport::ScreenShot;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Dogfight button (the second, 240 x 36); the dogfight screen's Create
// button (16, 18, 120 x 24 in the commit window at 20, 690); the rules
// window (20, 50, 480 x 440); the roster's tree of all flights (its area 0, 60, 160 x 200 in the
// roster window at 860, 50).
constexpr int kDogfightX = 72 + 120, kDogfightY = 176 + 45 + 18;
constexpr int kCreateX = 20 + 16 + 60, kCreateY = 690 + 18 + 12;
constexpr int kRulesX = 20, kRulesY = 50, kRulesW = 480, kRulesH = 440;
constexpr int kTreeX = 860, kTreeY = 50 + 60, kTreeW = 160, kTreeH = 60;
// A flight's row (33 high: its callsign, then its count and plane, from 34 in) and the pilot row
// below it.
constexpr int kRowTextX = kTreeX + 30, kFlightRowY = kTreeY, kPilotRowY = kTreeY + 33, kRowH = 17;
// The rules window's start-distance slider (170, 130, 210 x 16, its knob at the left for the
// least distance) and its box (400, 130).
constexpr int kSliderX = 20 + 170 + 5, kSliderY = 50 + 130 + 8, kSliderToX = 20 + 170 + 110;
constexpr int kBoxX = 20 + 400, kBoxY = 50 + 130, kBoxW = 60, kBoxH = 16;
// The commit window's Fly button (720, 18, 120 x 24), shown once a game is under way.
constexpr int kFlyX = 20 + 720 + 60, kFlyY = 690 + 18 + 12;

// The row texts' white (a flight's callsign and plane), the sample buttons' fill (60, 70, 90) and
// the boxes' numbers (255, 232, 160, softened at their edges).
bool White(const Pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
const testsupport::PixelTest kButtonFill = testsupport::Near(60, 70, 90);
const testsupport::PixelTest kBoxNumber = testsupport::Near(255, 232, 160, 40);
constexpr int kNumberPixels = 8;

// The pixels of the start distance's box, to see its number change and stay.
std::string Box(const ScreenShot& shot) {
  std::string pixels;
  for (int y = kBoxY; y < kBoxY + kBoxH; ++y) {
    pixels += shot.rgb.substr((static_cast<size_t>(y) * kScreenWidth + kBoxX) * 3, static_cast<size_t>(kBoxW) * 3);
  }
  return pixels;
}

bool BoxHasNumber(const ScreenShot& shot) {
  return shot.Matching(kBoxX, kBoxY, kBoxX + kBoxW, kBoxY + kBoxH, kBoxNumber) > kNumberPixels;
}

// The pixels the test holds true in the 120 x 24 button centred at the point.
int AtButton(const ScreenShot& shot, int x, int y, const testsupport::PixelTest& test) {
  return shot.Matching(x - 60, y - 12, x + 60, y + 12, test);
}

}  // namespace

TEST(DogfightScreenDisplay, CreatingAnOfflineGameListsThePlayersFlightInTheRoster) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, std::string(kMenusLog) + " -log airtasking=trace");
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  ScreenShot shot;
  const auto take = [&] {
    shot = program.Shoot("dogfight.png");
    return shot.Whole();
  };

  // The box as it stands: its number drawn, and the same pixels as in the shot before (which
  // `last` keeps between calls).
  const auto boxSettled = [&](std::string* last) {
    if (!take()) return false;
    const std::string now = Box(shot);
    const bool settled = BoxHasNumber(shot) && now == *last;
    *last = now;
    return settled;
  };

  program.Click(kDogfightX, kDogfightY);
  // The set-up screen: the rules window's buttons and boxes, and an empty roster. Its windows
  // and their parts come up in frames of their own, so each check waits for what it looks at.
  const auto rulesShown = [&] {
    return take() && shot.Matching(kRulesX, kRulesY, kRulesX + kRulesW, kRulesY + kRulesH, kButtonFill) > 500;
  };
  ASSERT_TRUE(WaitFor(rulesShown, 60s)) << "the dogfight screen's rules window";
  const auto createShown = [&] { return take() && AtButton(shot, kCreateX, kCreateY, kButtonFill) > 100; };
  ASSERT_TRUE(WaitFor(createShown, 60s)) << "Create";
  EXPECT_LT(AtButton(shot, kFlyX, kFlyY, kButtonFill), 20) << "no Fly before a game";
  EXPECT_LT(shot.Matching(kTreeX, kTreeY, kTreeX + kTreeW, kTreeY + kTreeH, White), 20) << "no flight yet";

  // A longer start distance: the slider's box follows. The number the box shows before, and the
  // one it settles on after, each stand still for two shots.
  std::string before;
  ASSERT_TRUE(WaitFor([&] { return boxSettled(&before); }, 30s)) << "the start distance's box";
  program.Drag(kSliderX, kSliderY, kSliderToX, kSliderY);
  std::string chosen;
  EXPECT_TRUE(WaitFor([&] { return boxSettled(&chosen) && chosen != before; }, 30s))
      << "the start distance's box after the slider moved";

  // Create: the offline game starts and the commit window offers Fly; the rest stays.
  program.Click(kCreateX, kCreateY);
  const auto started = [&] { return take() && AtButton(shot, kFlyX, kFlyY, kButtonFill) > 100; };
  EXPECT_TRUE(WaitFor(started, 60s)) << "Fly once the game is created\n" << program.Log();
  EXPECT_TRUE(WaitFor(rulesShown, 30s)) << "the rules window once the game is created";
  // The game seats the player on team 1 of its own accord: his flight's row (its callsign, and the
  // count and plane below) and his pilot row beneath, in the tree's area.
  const auto flightRow = [&] {
    return take() && shot.Matching(kRowTextX, kFlightRowY, kTreeX + kTreeW, kFlightRowY + kRowH, White) > 30;
  };
  EXPECT_TRUE(WaitFor(flightRow, 60s)) << "the player's flight row in the roster\n" << program.Log();
  const auto pilotRow = [&] {
    return take() && shot.Matching(kTreeX, kPilotRowY, kTreeX + kTreeW, kPilotRowY + kRowH, White) > 30;
  };
  EXPECT_TRUE(WaitFor(pilotRow, 30s)) << "the player's pilot row in the roster\n" << program.Log();
  EXPECT_TRUE(program.LogHas("Request Slot Join")) << program.Log();
  // The game took the chosen distance: the settings shown again from it keep the box's number.
  std::string shown;
  EXPECT_TRUE(WaitFor([&] { return boxSettled(&shown); }, 30s)) << "the start distance's box in the game";
  EXPECT_EQ(shown, chosen) << "the start distance after the game's settings were applied";

  EXPECT_TRUE(program.Stop());
}
