// The set-up screen through a real X display (Xvfb) on the sample installation: xdotool presses
// the main screen's set-up button and each page button, ImageMagick's screenshots of the five
// pages differ, choosing the fourth realism preset changes the rating box, and OK writes the
// pilot's options file, which an independent Python reader checks. On the key page a view
// command's key is found by pressing it, given F6 and kept in the key file by OK. The graphics
// page's preview shows a scene that follows the view-distance slider.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramOnDisplay.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Setup button (the eighth, 240 x 36, 45 apart from y 176).
constexpr int kSetupX = 72 + 120, kSetupY = 176 + 7 * 45 + 18;
// Window 70002 at (32, 54), 960 x 660: the page buttons at y 44, 170 wide, 184 apart from x 20;
// the rating box at (220, 420), the preset list at (220, 448), OK at (650, 608), 140 x 22.
constexpr int kWindowX = 32, kWindowY = 54, kWindowW = 960, kWindowH = 660;
int PageX(int page) { return kWindowX + 20 + 184 * page + 85; }
constexpr int kPageY = kWindowY + 44 + 11;
constexpr int kRatingX = kWindowX + 220, kRatingY = kWindowY + 420;
constexpr int kPresetX = kWindowX + 220 + 90, kPresetY = kWindowY + 448 + 9;
// The drop-down opens under the list (18 high); its fourth row's middle, for a font 14 to 16 high.
constexpr int kFourthPresetY = kWindowY + 448 + 18 + 1 + 2 + 51;
constexpr int kOkX = kWindowX + 650 + 70, kOkY = kWindowY + kWindowH - 52 + 11;

// The key list (client area 2 of window 70002, from (480, 90), 440 high) has rows 20 high; the
// key buttons are 220 wide at its left. A row found by its key scrolls to the list's middle when
// it lies outside the part shown. The capture panel's assign button is at (760, 528), 120 x 22.
constexpr int kKeyPageButton = 4;
constexpr int kKeyListTop = kWindowY + 90, kKeyListHeight = 440, kKeyRowHeight = 20;
constexpr int kKeyButtonX = kWindowX + 480 + 110;
constexpr int kAssignX = kWindowX + 760 + 60, kAssignY = kWindowY + 528 + 11;

// The graphics page: the preview toggle at (320, 222), 140 x 22; the preview in client area 2;
// the view-distance slider at (150, 358), 210 wide with a knob 10 wide.
constexpr int kGraphicsPageButton = 1;
constexpr int kPreviewX = kWindowX + 320 + 70, kPreviewY = kWindowY + 222 + 11;
constexpr int kSceneX0 = kWindowX + 480, kSceneY0 = kWindowY + 90, kSceneX1 = kSceneX0 + 460, kSceneY1 = kSceneY0 + 440;
constexpr int kDistanceLeft = kWindowX + 150, kDistanceY = kWindowY + 358 + 8;

// The place in the sample key file's list of the row with this command.
int KeyRowIndex(const std::string& file, const std::string& command) {
  std::ifstream in(file);
  int row = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::istringstream fields(line);
    std::string name, cockpit, mouse, key, modifiers, combo, comboModifiers;
    int flag = 0;
    if (!(fields >> name >> cockpit >> mouse >> key >> modifiers >> combo >> comboModifiers >> flag)) continue;
    if (key == "-2" || key == "-3" || flag == -2) continue;
    if (name == command) return row;
    ++row;
  }
  return -1;
}

std::string ReadText(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::map<std::string, std::string> ReadOptions(const std::string& file) {
  const ProgramRun run = RunProgram(SYSTEM_PYTHON, std::string(CALIX_SOURCE) + "/tests/ui/screens/setup/read_options.py '" + file + "'", "/");
  EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
  std::map<std::string, std::string> fields;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return fields;
}

}  // namespace

TEST(SetupScreenDisplay, ThePagesShowTheirControlsAndOkKeepsTheChosenPreset) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 180);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  program.Click(kSetupX, kSetupY);

  // The first page's button lit once the screen is up.
  testsupport::ScreenShot shot;
  const auto pageLit = [&](int page) {
    return [&, page] {
      shot = program.Shoot("setup" + std::to_string(page) + ".png");
      return shot.Whole() && shot.Share(PageX(page) - 60, kPageY - 6, PageX(page) + 60, kPageY + 6, Near(150, 110, 40)) > 0.3;
    };
  };
  ASSERT_TRUE(WaitFor(pageLit(0), 60s)) << program.Log();
  const testsupport::ScreenShot before = shot;

  std::vector<testsupport::ScreenShot> pages;
  for (int page = 0; page < 5; ++page) {
    program.Click(PageX(page), kPageY);
    program.MoveTo(5, kScreenHeight - 5);  // a button under the mouse is drawn darker
    ASSERT_TRUE(WaitFor(pageLit(page), 30s)) << "page " << page;
    pages.push_back(shot);
  }
  // Below the page buttons each page differs from every other.
  for (size_t a = 0; a < pages.size(); ++a) {
    for (size_t b = a + 1; b < pages.size(); ++b) {
      EXPECT_LT(pages[a].SameShare(pages[b], kWindowX, kWindowY + 80, kWindowX + kWindowW, kWindowY + kWindowH - 90), 0.995)
          << "pages " << a << " and " << b;
    }
  }

  program.Click(PageX(0), kPageY);
  program.MoveTo(5, kScreenHeight - 5);
  ASSERT_TRUE(WaitFor(pageLit(0), 30s));
  program.Click(kPresetX, kPresetY);
  std::this_thread::sleep_for(1s);
  // An item is hit over its text only.
  program.Click(kWindowX + 220 + 20, kFourthPresetY);
  const auto ratingChanged = [&] {
    shot = program.Shoot("preset.png");
    return shot.Whole() && shot.SameShare(before, kRatingX, kRatingY, kRatingX + 60, kRatingY + 18) < 0.98;
  };
  EXPECT_TRUE(WaitFor(ratingChanged, 30s)) << "the rating box stays as it was";

  program.Click(kOkX, kOkY);
  const std::string options = program.PathOf("config/Viper.pop2");
  const auto written = [&] { return ReadOptions(options)["flightmodel"] == "0"; };
  ASSERT_TRUE(WaitFor(written, 30s)) << program.Log();
  auto fields = ReadOptions(options);
  EXPECT_EQ(fields["avionics"], "0");
  EXPECT_EQ(fields["weapons"], "0");
  EXPECT_EQ(fields["simulation"], "0");
  EXPECT_EQ(fields["landing"], "3");
  EXPECT_EQ(fields["padlock"], "0");
  EXPECT_EQ(fields["simflags"], std::to_string(0x2 | 0x4 | 0x10 | 0x20 | 0x40));
  EXPECT_EQ(fields["realism"], "0.1000");

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}

TEST(SetupScreenDisplay, AViewCommandGetsF6OnTheKeyPageAndOkKeepsItInTheKeyFile) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  const std::string keys = program.PathOf("config/keystrokes.key");
  const int row = KeyRowIndex(keys, "OTWSelectTargetMode");
  ASSERT_GE(row, 0);
  program.Start(server, kMenusLog, 180);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  program.Click(kSetupX, kSetupY);
  testsupport::ScreenShot shot;
  const auto pageLit = [&](int page) {
    return [&, page] {
      shot = program.Shoot("keys" + std::to_string(page) + ".png");
      return shot.Whole() && shot.Share(PageX(page) - 60, kPageY - 6, PageX(page) + 60, kPageY + 6, Near(150, 110, 40)) > 0.3;
    };
  };
  ASSERT_TRUE(WaitFor(pageLit(0), 60s)) << program.Log();
  program.Click(PageX(kKeyPageButton), kPageY);
  program.MoveTo(5, kScreenHeight - 5);
  ASSERT_TRUE(WaitFor(pageLit(kKeyPageButton), 30s));

  // F8 (the target view) finds its row; a click on its key starts the capture.
  program.Key("F8");
  std::this_thread::sleep_for(1s);
  const bool shownAtOnce = row * kKeyRowHeight + kKeyRowHeight <= kKeyListHeight;
  const int rowY = shownAtOnce ? kKeyListTop + row * kKeyRowHeight : kKeyListTop + kKeyListHeight / 2 - 1;
  program.Click(kKeyButtonX, rowY + 9);
  std::this_thread::sleep_for(1s);
  program.Key("F6");
  std::this_thread::sleep_for(1s);
  program.Click(kAssignX, kAssignY);
  std::this_thread::sleep_for(1s);
  program.Click(kOkX, kOkY);
  const std::string line = "OTWSelectTargetMode -1 0 0X40 0 0 0 1 \"Target view\"";
  const auto written = [&] { return ReadText(keys).find(line) != std::string::npos; };
  EXPECT_TRUE(WaitFor(written, 30s)) << ReadText(keys) << program.Log();
  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}

// The key given on the key page acts in the next flight: F6, given to the chase view, leaves the
// 2D cockpit (its instrument panel's grey at the bottom left goes), while F4, the chase view's old
// key, no longer does.
TEST(SetupScreenDisplay, F6GivenToTheChaseViewSwitchesToItInFlight) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  const std::string keys = program.PathOf("config/keystrokes.key");
  const int row = KeyRowIndex(keys, "OTWSelectChaseMode");
  ASSERT_GE(row, 0);
  program.Start(server, kMenusLog, 300);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  program.Click(kSetupX, kSetupY);
  testsupport::ScreenShot shot;
  const auto keyPageLit = [&] {
    shot = program.Shoot("keys.png");
    return shot.Whole() && shot.Share(PageX(kKeyPageButton) - 60, kPageY - 6, PageX(kKeyPageButton) + 60, kPageY + 6,
                                      Near(150, 110, 40)) > 0.3;
  };
  std::this_thread::sleep_for(3s);
  program.Click(PageX(kKeyPageButton), kPageY);
  program.MoveTo(5, kScreenHeight - 5);
  ASSERT_TRUE(WaitFor(keyPageLit, 60s));
  program.Key("F4");
  std::this_thread::sleep_for(1s);
  const bool shownAtOnce = row * kKeyRowHeight + kKeyRowHeight <= kKeyListHeight;
  const int rowY = shownAtOnce ? kKeyListTop + row * kKeyRowHeight : kKeyListTop + kKeyListHeight / 2 - 1;
  program.Click(kKeyButtonX, rowY + 9);
  std::this_thread::sleep_for(1s);
  program.Key("F6");
  std::this_thread::sleep_for(1s);
  program.Click(kAssignX, kAssignY);
  std::this_thread::sleep_for(1s);
  program.Click(kOkX, kOkY);
  const auto written = [&] { return ReadText(keys).find("OTWSelectChaseMode -1 0 0X40 0 0 0 1") != std::string::npos; };
  ASSERT_TRUE(WaitFor(written, 30s)) << ReadText(keys);

  // Instant Action, then Fly (the settings window at 40, 110; Fly at 330, 292, 110 x 24).
  program.Click(72 + 120, 176 + 18);
  std::this_thread::sleep_for(2s);
  program.Click(40 + 330 + 55, 110 + 292 + 12);
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("Attaching player to aircraft"); }, 180s)) << program.Log();
  // The 2D cockpit's instrument panel in the bottom left of the 1024 x 768 view.
  constexpr int kViewW = 1024, kViewH = 768;
  const auto panel = [](const testsupport::Pixel& p) {
    return std::abs(p[0] - 72) < 12 && std::abs(p[1] - 78) < 12 && std::abs(p[2] - 84) < 12;
  };
  const auto cockpit = [&] {
    shot = program.Shoot("flight.png");
    return shot.Whole() && shot.Matching(0, kViewH * 91 / 100, kViewW / 8, kViewH, panel, 2) > (kViewW / 16) * 30;
  };
  ASSERT_TRUE(WaitFor(cockpit, 180s)) << "the 2D cockpit";
  program.Key("F4");
  std::this_thread::sleep_for(5s);
  EXPECT_TRUE(cockpit()) << "the chase view's old key leaves the cockpit as it is";
  program.Key("F6");
  EXPECT_TRUE(WaitFor([&] { return !cockpit(); }, 60s)) << "F6 leaves the cockpit for the chase view";
  ASSERT_TRUE(program.Stop());
}

// The graphics page's preview: turned on it shows the airbase scene over the terrain in client
// area 2, dragging the view-distance slider changes the picture, and a page switch ends it (the
// page's own background comes back).
TEST(SetupScreenDisplay, ThePreviewShowsTheSceneFollowsTheDistanceSliderAndEndsOnAPageSwitch) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 300);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  program.Click(kSetupX, kSetupY);
  testsupport::ScreenShot shot;
  const auto pageLit = [&](int page) {
    return [&, page] {
      shot = program.Shoot("graphics" + std::to_string(page) + ".png");
      return shot.Whole() && shot.Share(PageX(page) - 60, kPageY - 6, PageX(page) + 60, kPageY + 6, Near(150, 110, 40)) > 0.3;
    };
  };
  ASSERT_TRUE(WaitFor(pageLit(0), 60s)) << program.Log();
  program.Click(PageX(kGraphicsPageButton), kPageY);
  program.MoveTo(5, kScreenHeight - 5);
  ASSERT_TRUE(WaitFor(pageLit(kGraphicsPageButton), 30s));
  const auto background = [&] { return shot.Share(kSceneX0, kSceneY0, kSceneX1, kSceneY1, Near(30, 34, 40)); };
  EXPECT_GT(background(), 0.95) << "the preview's area is empty before";

  program.Click(kPreviewX, kPreviewY);
  program.MoveTo(5, kScreenHeight - 5);
  const auto scene = [&] {
    shot = program.Shoot("preview.png");
    if (!shot.Whole()) return false;
    const testsupport::Pixel corner = shot.At(kSceneX0 + 5, kSceneY0 + 5);
    return background() < 0.5 &&
           shot.Share(kSceneX0, kSceneY0, kSceneX1, kSceneY1, Near(corner[0], corner[1], corner[2], 4)) < 0.9;
  };
  ASSERT_TRUE(WaitFor(scene, 120s)) << "no scene in the preview" << program.Log();
  std::this_thread::sleep_for(3s);
  ASSERT_TRUE(scene());
  const testsupport::ScreenShot far = shot;

  // The sample's 80 km put the knob at the right end; dragged to the left end it is 40 km with
  // the coarsest terrain.
  program.Drag(kDistanceLeft + 200, kDistanceY, kDistanceLeft, kDistanceY);
  program.MoveTo(5, kScreenHeight - 5);
  const auto changed = [&] {
    return scene() && shot.SameShare(far, kSceneX0, kSceneY0, kSceneX1, kSceneY1) < 0.99;
  };
  EXPECT_TRUE(WaitFor(changed, 60s)) << "the picture stays as it was";

  program.Click(PageX(2), kPageY);
  program.MoveTo(5, kScreenHeight - 5);
  ASSERT_TRUE(WaitFor(pageLit(2), 30s));
  program.Click(PageX(kGraphicsPageButton), kPageY);
  program.MoveTo(5, kScreenHeight - 5);
  ASSERT_TRUE(WaitFor(pageLit(kGraphicsPageButton), 30s));
  EXPECT_TRUE(WaitFor([&] { shot = program.Shoot("after.png"); return shot.Whole() && background() > 0.95; }, 30s))
      << "the preview stays after the page switch";
  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}
