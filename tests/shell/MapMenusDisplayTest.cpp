// The map's pop-up menus through a real X display (Xvfb), clicked with xdotool on the sample
// installation: the right button on the west's airbase on the campaign screen's large map opens
// the airbase's menu with the squadrons based there; choosing one makes it the player's squadron,
// and the flights panel shows that squadron and its flights (ImageMagick's screenshots).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "CampaignOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// A pop-up menu stands 20 pixels left of and 5 above the point it was opened at: rows of 15
// pixels inside a 5-pixel margin, framed in its border colour.
constexpr int kMenuLeft = -20, kMenuTop = -5, kMenuRow = 15, kMenuMargin = 5;
// The airbase menu's rows: Reconnaissance, Information, the "Squadrons at this Airbase" header,
// then one row per squadron (the sample's west airbase has four: the 19th, 20th, 34th and 35th,
// in no fixed order), then the menu's six editor rows.
constexpr int kFirstSquadronRow = 3, kSampleSquadrons = 4, kRowsAfterSquadrons = 6;
// On the flights panel: the flight list's first two rows (time, mission and package columns)
// and the player's squadron (text 1600013 at (400, 256) in the panel at (330, 40)).
constexpr int kRowsLeft = 338, kRowsTop = 81, kRowsRight = 338 + 300, kRowsBottom = 81 + 26;
constexpr int kSquadronX = 330 + 400, kSquadronY = 40 + 256;

const auto kLightText = Near(220, 226, 232, 60);

}  // namespace

TEST(MapMenusDisplay, TheAirbasesMenuListsItsSquadronsAndTheChosenOneBecomesThePlayers) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, std::string(kMenusLog) + " -log airtasking=trace", 400);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  testsupport::ScreenShot shot;
  ASSERT_TRUE(campaignscreen::OpenWithAFlightListed(program, shot)) << program.Output();
  std::this_thread::sleep_for(1s);
  const testsupport::ScreenShot panel = program.Shoot("panel.png");
  ASSERT_GT(panel.Matching(kSquadronX, kSquadronY, kSquadronX + 200, kSquadronY + 14, kLightText), 10)
      << "the player's squadron is named";

  namespace map = campaignscreen::largemap;
  ASSERT_TRUE(map::Open(program, shot)) << "the large map" << program.Log();
  const int airbaseX = map::X(map::kAirbaseCellX + 0.5), airbaseY = map::Y(map::kAirbaseCellY + 0.5);
  program.RunKeys("mousemove " + std::to_string(airbaseX) + " " + std::to_string(airbaseY) + " sleep 0.3 click 3");
  std::this_thread::sleep_for(1500ms);
  const testsupport::ScreenShot menu = program.Shoot("menu.png");

  // The menu's frame down its left edge: as many rows as the menu shows.
  const int left = airbaseX + kMenuLeft, top = airbaseY + kMenuTop;
  const auto border = Near(150, 160, 170);
  int bottom = 0;
  for (int y = top; y < menu.height; ++y) {
    if (border(menu.At(left, y))) bottom = y;
  }
  const int rows = (bottom - top - 2 * kMenuMargin + kMenuRow / 2) / kMenuRow;
  EXPECT_EQ(rows, kFirstSquadronRow + kSampleSquadrons + kRowsAfterSquadrons)
      << "the four squadrons are listed and the four empty slots are not";
  const auto rowY = [&](int row) { return top + kMenuMargin + kMenuRow * row + kMenuRow / 2; };
  for (int row = kFirstSquadronRow; row < kFirstSquadronRow + kSampleSquadrons; ++row) {
    EXPECT_GT(menu.Matching(left + 10, rowY(row) - 5, left + 150, rowY(row) + 5, kLightText), 20) << "row " << row;
  }

  // Another squadron (none of the others has a flight planned yet): its name on the panel in place
  // of the 19th's, and the 19th's flight leaves the list. Then the 19th again: its flight is back.
  const auto rowText = [](const testsupport::ScreenShot& s) {
    return s.Matching(kRowsLeft, kRowsTop, kRowsRight, kRowsBottom, kLightText);
  };
  const auto sameName = [&](const testsupport::ScreenShot& s) {
    return s.SameShare(panel, kSquadronX, kSquadronY, kSquadronX + 200, kSquadronY + 14) > 0.99;
  };
  ASSERT_GT(rowText(panel), 20) << "the 19th's flight is listed";
  const auto openMenu = [&] {
    if (!map::Open(program, shot)) return false;
    program.RunKeys("mousemove " + std::to_string(airbaseX) + " " + std::to_string(airbaseY) + " sleep 0.3 click 3");
    std::this_thread::sleep_for(1500ms);
    return true;
  };
  const auto choose = [&](int row) {
    program.Click(left + 60, rowY(row));
    program.Click(map::kFlightsX, map::kFlightsY);
    const auto panelBack = [&] {
      shot = program.Shoot("panel2.png");
      return shot.Whole() &&
             shot.Share(map::kLeft, map::kTop, map::kRight, map::kBottom, Near(99, 162, 66, 10)) < 0.1;
    };
    EXPECT_TRUE(WaitFor(panelBack, 20s)) << "the flights panel again";
    std::this_thread::sleep_for(1s);
    return program.Shoot("panel2.png");
  };
  // The first row listed may be the 19th itself: then the next one.
  int other = kFirstSquadronRow;
  shot = choose(other);
  if (sameName(shot)) {
    ASSERT_TRUE(openMenu());
    shot = choose(++other);
  }
  EXPECT_FALSE(sameName(shot)) << "another squadron is named";
  EXPECT_GT(shot.Matching(kSquadronX, kSquadronY, kSquadronX + 200, kSquadronY + 14, kLightText), 10);
  EXPECT_LT(rowText(shot), 3) << "the 19th's flight is still listed";

  bool back = false;
  for (int row = kFirstSquadronRow; row < kFirstSquadronRow + kSampleSquadrons && !back; ++row) {
    if (row == other) continue;
    ASSERT_TRUE(openMenu());
    shot = choose(row);
    back = sameName(shot);
  }
  ASSERT_TRUE(back) << "no row of the menu makes the 19th the player's squadron again";
  EXPECT_GT(rowText(shot), 20) << "the 19th's flight is listed again";

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output() << program.SanitizerReport();
}
