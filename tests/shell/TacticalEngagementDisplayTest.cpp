// The tactical engagement screens through a real X display (Xvfb), clicked with xdotool on the
// sample installation: the main screen's Tactical Engagement button opens the selection with the
// sample engagement listed; choosing it shows its team buttons; Edit opens the editor with the
// theater's map in its map window and the icons of the objectives and units on it; Save as
// "mine" writes mine.tac into the save folder; Exit (confirmed) returns to the selection, which
// now lists "mine" too. ImageMagick's screenshots are checked region by region.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "EngagementEditorOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's fourth button (240 x 36, 45 apart from y 176).
constexpr int kEngagementX = 72 + 120, kEngagementY = 176 + 3 * 45 + 18;
// The engagement list window at (16, 60): its first tab at (16, 12), the file tree at (16, 48),
// the Edit button at (114, 360), 90 x 24.
constexpr int kListX = 16, kListY = 60;
constexpr int kRowX = kListX + 16, kFirstRowY = kListY + 48, kRowH = 16;
constexpr int kEditX = kListX + 114 + 45, kEditY = kListY + 360 + 12;
// The team choice window at (352, 330): the first team's button at (16, 36), 240 x 24.
constexpr int kTeamX = 352 + 16, kTeamY = 330 + 36;
// The editor's tab bar at (16, 16): Save at (270, 10), Exit at (910, 10), 70 x 24.
// The editor's map window at (16, 100), 660 x 560: its map area below the heading and the tool
// row (client area 0 at (8, 32), 644 x 494).
constexpr int kMapX0 = 16 + 20, kMapY0 = 100 + 40, kMapX1 = 16 + 640, kMapY1 = 100 + 520;
constexpr int kSaveX = 16 + 270 + 35, kSaveY = 16 + 10 + 12, kExitX = 16 + 910 + 35, kExitY = kSaveY;
// The file window (520 x 460, centred on 1024 x 768): its name box at (20, 44), its save action at
// (20, 412); the message window (520 x 220) with its OK at (20, 168).
constexpr int kFileX = (1024 - 520) / 2, kFileY = (768 - 460) / 2;
constexpr int kOkX = (1024 - 520) / 2 + 20 + 120, kOkY = (768 - 220) / 2 + 168 + 18;

// Rows of the tree that hold drawn text: the share of pixels not of the window's ground.
double Written(const testsupport::ScreenShot& shot, int row) {
  return 1.0 - shot.Share(kRowX, kFirstRowY + row * kRowH, kRowX + 200, kFirstRowY + (row + 1) * kRowH, Near(30, 34, 40));
}

// The log's warning lines.
std::string Warnings(const std::string& log) {
  std::istringstream lines(log);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("/warn>") != std::string::npos) found += line + "\n";
  }
  return found;
}

}  // namespace

TEST(TacticalEngagementDisplay, ChooseEditSaveAndLeaveTheSampleEngagement) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 240);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  program.Click(kEngagementX, kEngagementY);

  testsupport::ScreenShot shot;
  const auto listed = [&] {
    shot = program.Shoot("list.png");
    // The Engagements tab lit, one written row (sample; te_new is never listed), the next empty.
    return shot.Whole() && shot.Share(kListX + 20, kListY + 16, kListX + 150, kListY + 32, Near(150, 110, 40)) > 0.5 &&
           Written(shot, 0) > 0.02 && Written(shot, 1) < 0.005;
  };
  ASSERT_TRUE(WaitFor(listed, 60s)) << "tab " << shot.Share(kListX + 20, kListY + 16, kListX + 150, kListY + 32, Near(150, 110, 40))
                                    << " rows " << Written(shot, 0) << " " << Written(shot, 1) << "\n"
                                    << program.Log();

  program.Click(kRowX + 20, kFirstRowY + kRowH / 2);
  // Each team's button shows its flag (28 x 18) where the window's ground was; the third row stays
  // empty.
  const auto flag = [&](int row) {
    return 1.0 - shot.Share(kTeamX + 2, kTeamY + 30 * row + 2, kTeamX + 26, kTeamY + 30 * row + 16, Near(30, 34, 40));
  };
  const auto teams = [&] {
    shot = program.Shoot("teams.png");
    return shot.Whole() && flag(0) > 0.6 && flag(1) > 0.6 && flag(2) < 0.05;
  };
  ASSERT_TRUE(WaitFor(teams, 60s)) << "the sample's two team flags " << flag(0) << " " << flag(1) << " " << flag(2) << "\n"
                                   << program.Log();

  program.Click(kEditX, kEditY);
  const auto editor = [&] {
    shot = program.Shoot("editor.png");
    return shot.Whole() && shot.Share(kSaveX - 30, kSaveY - 8, kSaveX + 30, kSaveY + 8, Near(60, 70, 90)) > 0.4;
  };
  ASSERT_TRUE(WaitFor(editor, 60s)) << "the editor's tab bar\n" << program.Log();
  // The campaign screen's windows are set up for the engagement: the theater's map fills the
  // editor's map area, its land green with the sea along the west coast, nothing left black.
  const auto share = [&](const testsupport::PixelTest& colour) { return shot.Share(kMapX0, kMapY0, kMapX1, kMapY1, colour); };
  const auto map = [&] {
    shot = program.Shoot("editor-map.png");
    return shot.Whole() && share(Near(99, 162, 66)) > 0.4 && share(Near(33, 81, 181)) > 0.01 && share(Near(0, 0, 0)) < 0.01;
  };
  EXPECT_TRUE(WaitFor(map, 30s)) << "land " << share(Near(99, 162, 66)) << " sea " << share(Near(33, 81, 181)) << " black "
                                 << share(Near(0, 0, 0)) << "\n"
                                 << program.Log();
  // On it stand the icons of the sample's objectives and units: small shapes in each team's own
  // colour (red and blue for the sample's teams), none of the map's own colours.
  // A loaded machine may draw the map before all its icons: they are waited for as the map is.
  double red = 0.0, blue = 0.0, white = 0.0;
  const auto icons = [&] {
    shot = program.Shoot("editor-map.png");
    red = share(Near(255, 0, 0, 8)), blue = share(Near(0, 97, 255, 8)), white = share(Near(255, 252, 255, 8));
    return shot.Whole() && red > 0.001 && blue > 0.001;
  };
  EXPECT_TRUE(WaitFor(icons, 30s)) << "red " << red << " blue " << blue << " white " << white << "\n" << program.Log();
  EXPECT_FALSE(program.LogHas("SetupTacticalMissionScreen: not built yet")) << program.Log();
  // The sample installation has every picture and file the selection and the editor ask for.
  EXPECT_EQ(Warnings(program.Log()), "");
  program.Click(kSaveX, kSaveY);
  std::this_thread::sleep_for(1s);
  program.Click(kFileX + 20 + 40, kFileY + 44 + 16);
  program.Key("End");
  program.Key("--repeat 24 --delay 30 BackSpace");
  program.Type("mine");
  program.Click(kFileX + 20 + 120, kFileY + 412 + 18);
  const std::string saved = program.PathOf("Campaign/Save/mine.tac");
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(saved); }, 60s)) << program.Log();

  program.Click(kExitX, kExitY);
  std::this_thread::sleep_for(1s);
  program.Click(kOkX, kOkY);
  const auto back = [&] {
    shot = program.Shoot("back.png");
    return shot.Whole() && Written(shot, 0) > 0.02 && Written(shot, 1) > 0.02 && Written(shot, 2) < 0.005;
  };
  EXPECT_TRUE(WaitFor(back, 60s)) << "mine and sample listed after leaving\n" << program.Log();

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}

namespace {

// The editor's tab bar: the Teams tab at (92, 10), 80 x 24; the team window at (16, 100): its rows'
// flag buttons at (16, 40 + 28 i), 28 x 18; Add at (16, 270), 120 x 24; the ownership picture in
// client area 1 at (330, 48), at most 320 x 320.
constexpr int kTeamsTabX = 16 + 92 + 40, kTeamsTabY = 16 + 10 + 12, kMapTabX = 16 + 8 + 40;
constexpr int kTeamWindowX = 16, kTeamWindowY = 100;
constexpr int kAddX = kTeamWindowX + 16 + 60, kAddY = kTeamWindowY + 270 + 12;
constexpr int kPictureX = kTeamWindowX + 330, kPictureY = kTeamWindowY + 48;

// Team rows whose flag button is drawn (not the window's ground).
int TeamRows(const testsupport::ScreenShot& shot) {
  int rows = 0;
  for (int row = 0; row < 8; ++row) {
    const int x = kTeamWindowX + 16, y = kTeamWindowY + 40 + 28 * row;
    rows += shot.Share(x + 2, y + 2, x + 26, y + 16, Near(30, 34, 40)) < 0.5 ? 1 : 0;
  }
  return rows;
}

}  // namespace

// In the editor's team tab the add button gives the engagement another team (its flag appears in
// a new row); a drag across the ownership picture paints the land in the new team's colour.
TEST(TacticalEngagementDisplay, TheEditorAddsATeamAndPaintsItsLand) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(engagementeditor::OpenEditor(program, server, std::string(kMenusLog) + " -log gui=notice"));
  testsupport::ScreenShot shot;

  program.Click(kTeamsTabX, kTeamsTabY);
  int before = 0;
  ASSERT_TRUE(WaitFor([&] {
    before = TeamRows(shot = program.Shoot("teams.png"));
    return before > 0;
  }, 30s)) << program.Log();
  program.Click(kAddX, kAddY);
  int after = 0;
  EXPECT_TRUE(WaitFor([&] {
    after = TeamRows(shot = program.Shoot("added.png"));
    return after == before + 1;
  }, 30s)) << before << " rows, then " << after << "\n" << program.Log();

  // One stroke along the picture's middle row, the new team painting.
  std::string stroke = "DISPLAY=" + server.Name() + " xdotool mousemove " + std::to_string(kPictureX + 20) + " " +
                       std::to_string(kPictureY + 150) + " sleep 0.3 mousedown 1";
  for (int x = 30; x <= 300; x += 10) {
    stroke += " sleep 0.05 mousemove " + std::to_string(kPictureX + x) + " " + std::to_string(kPictureY + 150);
  }
  testsupport::RunTool(stroke + " sleep 0.3 mouseup 1");
  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot painted = program.Shoot("painted.png");
  EXPECT_LT(painted.SameShare(shot, kPictureX + 20, kPictureY + 140, kPictureX + 300, kPictureY + 160), 0.9)
      << "the stroke changed the picture\n" << program.Log();
  // The pixel takes the colour of the new team's row (its colour box's outline): the picture
  // shows it shaded, so the shares of red, green and blue are compared.
  const testsupport::Pixel box = painted.At(kTeamWindowX + 52, kTeamWindowY + 41 + 28 * (after - 1));
  const testsupport::Pixel pixel = painted.At(kPictureX + 150, kPictureY + 150);
  const auto share = [](const testsupport::Pixel& p, int i) { return static_cast<double>(p[i]) / (p[0] + p[1] + p[2] + 1); };
  EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 120);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(share(pixel, i), share(box, i), 0.06) << "component " << i << ": box " << box[0] << "," << box[1] << ","
                                                       << box[2] << ", pixel " << pixel[0] << "," << pixel[1] << ","
                                                       << pixel[2];
  }
  EXPECT_TRUE(program.LogHas("Choosing big map at *")) << program.Log();

  // The tab switch applies the map; the editor goes on.
  program.Click(kMapTabX, kTeamsTabY);
  std::this_thread::sleep_for(2s);
  ASSERT_TRUE(program.Stop());
}
