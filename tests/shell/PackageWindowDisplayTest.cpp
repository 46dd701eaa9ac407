// The package editing through a real X display (Xvfb), clicked with xdotool on the sample
// installation: in the engagement editor the package tool and a click on the map open the package
// window; its add button opens the flight window, whose aircraft list offers the sample's fighter;
// OK plans the flight and adds a row to the package's tree; accept closes the window, and the map
// shows the new package's icon where there was none. ImageMagick's screenshots are compared region
// by region.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

#include "EngagementEditorOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;

using namespace engagementeditor;

// The editor's map window at (16, 100): the package tool (second of the tool buttons at (90 + 58 i,
// 4), 54 x 24) and a point of the map area.
constexpr int kPackageToolX = 16 + 90 + 58 + 27, kPackageToolY = 100 + 4 + 12;
constexpr int kMapClickX = 16 + 330, kMapClickY = 100 + 300;
// The package window at (690, 100), 330 x 470: its tree at (8, 60), 314 x 200; add at (8, 266),
// 150 x 24; accept at (166, 434), 156 x 24.
constexpr int kPackageX = 690, kPackageY = 100;
constexpr int kAddX = kPackageX + 8 + 75, kAddY = kPackageY + 266 + 12;
constexpr int kAcceptX = kPackageX + 166 + 78, kAcceptY = kPackageY + 434 + 12;
// The flight window at (300, 120), 380 x 330: the aircraft list at (110, 36), 260 x 20, whose
// drop-down opens below it with rows 14 pixels apart in class order: two types of the plane
// table the sample has classes for, then the sample's "F-16C squadron", the one its squadrons
// fly; OK at (240, 294), 130 x 24.
constexpr int kFlightX = 300, kFlightY = 120;
constexpr int kAircraftX = kFlightX + 110 + 100, kAircraftY = kFlightY + 36 + 10;
constexpr int kFighterItemY = kFlightY + 36 + 21 + 2 + 24 + 14;
constexpr int kOkX = kFlightX + 240 + 65, kOkY = kFlightY + 294 + 12;

// The windows' fill, 34 38 46 in the script, as the 16-bit screen shows it (five bits of each
// component).
const testsupport::PixelTest kWindowGround = Near(33, 32, 41, 5);

// With CALIX_KEEP_SHOTS naming a folder, the screenshots are copied there (to see a failure).
std::string Keep(const TempFolder& root, std::initializer_list<const char*> names) {
  const char* keep = std::getenv("CALIX_KEEP_SHOTS");
  if (keep == nullptr) return "";
  for (const char* name : names) {
    std::error_code ignored;
    std::filesystem::copy_file(root.Path() + "/" + name, std::string(keep) + "/" + name,
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
  return "";
}

double TreeGround(const testsupport::ScreenShot& shot) {
  return shot.Share(kPackageX + 10, kPackageY + 62, kPackageX + 320, kPackageY + 100, kWindowGround);
}

}  // namespace

TEST(PackageWindowDisplay, APackageFromTheMapTakesAFlightAndShowsOnTheMap) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(OpenEditor(program, server, std::string(kMenusLog) + " -log gui=notice"));
  testsupport::ScreenShot shot;
  // The Teams tab and back to the Map tab: the editor's map window with the theater map.
  program.Click(kTeamsTabX, kTabY);
  std::this_thread::sleep_for(3s);
  program.Shoot("teamstab.png");
  program.Click(kMapTabX, kTabY);
  program.MoveTo(600, 900);
  ASSERT_TRUE(WaitFor([&] {
    shot = program.Shoot("map.png");
    return shot.Whole() && shot.Share(kMapX0, kMapY0, kMapX1, kMapY1, Near(0, 0, 0, 4)) < 0.5 &&
           shot.Share(kMapX0, kMapY0, kMapX1, kMapY1, Near(30, 34, 40)) < 0.5;
  }, 60s)) << "the editor's map\n" << program.Log() << Keep(root, {"map.png", "teamstab.png"});
  std::this_thread::sleep_for(1s);

  program.Click(kPackageToolX, kPackageToolY);
  program.Click(kMapClickX, kMapClickY);
  ASSERT_TRUE(WaitFor([&] {
    shot = program.Shoot("package.png");
    return shot.Whole() && shot.Share(kPackageX + 4, kPackageY + 4, kPackageX + 326, kPackageY + 466, kWindowGround) > 0.4;
  }, 30s)) << "window 40075\n" << program.Log() << Keep(root, {"map.png", "package.png"});
  const testsupport::ScreenShot before = shot;
  const double emptyTree = TreeGround(before);
  EXPECT_GT(emptyTree, 0.97) << "no flight yet";

  program.Click(kAddX, kAddY);
  ASSERT_TRUE(WaitFor([&] {
    shot = program.Shoot("flight.png");
    return shot.Whole() && shot.Share(kFlightX + 4, kFlightY + 4, kFlightX + 376, kFlightY + 326, kWindowGround) > 0.4;
  }, 30s)) << "window 40035\n" << program.Log() << Keep(root, {"flight.png"});
  program.Click(kAircraftX, kAircraftY);
  std::this_thread::sleep_for(1s);
  program.Shoot("aircraft-list.png");
  program.Click(kAircraftX, kFighterItemY);
  std::this_thread::sleep_for(1s);
  program.Shoot("aircraft-chosen.png");
  program.Click(kOkX, kOkY);
  EXPECT_TRUE(WaitFor([&] {
    shot = program.Shoot("planned.png");
    return shot.Whole() && TreeGround(shot) < emptyTree - 0.02;
  }, 30s)) << "a row in tree 1234001: ground " << TreeGround(shot) << "\n"
           << program.Log() << Keep(root, {"aircraft-list.png", "aircraft-chosen.png", "planned.png"});

  program.Click(kAcceptX, kAcceptY);
  EXPECT_TRUE(WaitFor([&] {
    shot = program.Shoot("accepted.png");
    return shot.Whole() && shot.Share(kPackageX + 4, kPackageY + 4, kPackageX + 326, kPackageY + 466, kWindowGround) < 0.2;
  }, 30s)) << "the package window closes\n" << program.Log();
  std::this_thread::sleep_for(2s);
  shot = program.Shoot("route.png");
  EXPECT_LT(shot.SameShare(before, kMapX0, kMapY0, kMapX1, kMapY1), 1.0)
      << "the package's icon on the map\n" << program.Log() << Keep(root, {"package.png", "route.png"});
  EXPECT_FALSE(program.LogHas("not built yet: OpenFlightWindow")) << program.Log();
  ASSERT_TRUE(program.Stop());
}

namespace {

// A map tool and the window its click on the map opens (position and size, fill as the screen
// shows it) with the button that closes it.
struct ToolWindow {
  const char* tool;
  int toolX;
  int x, y, w, h;
  testsupport::Pixel fill;
  int closeX, closeY;
};
// The tool buttons at (90 + 58 i, 4) of the map window; the flight window 40035 (its Cancel at
// (110, 294), 120 x 24); the ground and naval unit windows 31006 and 31041 at (320, 140), 340 x 330
// (Close at (232, 296), 100 x 24).
constexpr ToolWindow kToolWindows[] = {
    {"Flight", 16 + 90 + 27, kFlightX, kFlightY, 380, 330, {33, 32, 41}, kFlightX + 110 + 60, kFlightY + 294 + 12},
    {"Ground", 16 + 90 + 2 * 58 + 27, 320, 140, 340, 330, {24, 32, 41}, 320 + 232 + 50, 140 + 296 + 12},
    {"Naval", 16 + 90 + 3 * 58 + 27, 320, 140, 340, 330, {24, 32, 41}, 320 + 232 + 50, 140 + 296 + 12},
};

}  // namespace

// The flight, ground unit and naval unit tools: a click on the map opens the tool's window, its
// close button closes it again.
TEST(PackageWindowDisplay, EachToolsClickOnTheMapOpensItsWindow) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(OpenEditor(program, server, std::string(kMenusLog) + " -log gui=notice"));
  for (const ToolWindow& row : kToolWindows) {
    const auto filled = [&](const testsupport::ScreenShot& shot) {
      return shot.Share(row.x + 4, row.y + 4, row.x + row.w - 4, row.y + row.h - 4,
                        Near(row.fill[0], row.fill[1], row.fill[2], 5));
    };
    testsupport::ScreenShot shot = program.Shoot("before.png");
    EXPECT_LT(filled(shot), 0.2) << row.tool << ": no window yet";
    program.Click(row.toolX, kPackageToolY);
    program.Click(kMapClickX, kMapClickY);
    EXPECT_TRUE(WaitFor([&] {
      shot = program.Shoot("opened.png");
      return shot.Whole() && filled(shot) > 0.4;
    }, 30s)) << row.tool << "'s window\n" << program.Log() << Keep(root, {"before.png", "opened.png"});
    program.Click(row.closeX, row.closeY);
    EXPECT_TRUE(WaitFor([&] {
      shot = program.Shoot("closed.png");
      return shot.Whole() && filled(shot) < 0.2;
    }, 30s)) << row.tool << "'s window closes\n" << program.Log() << Keep(root, {"closed.png"});
    program.Click(row.toolX, kPackageToolY);  // the tool put away
  }
  EXPECT_FALSE(program.LogHas("not built yet: Open")) << program.Log();
  ASSERT_TRUE(program.Stop());
}
