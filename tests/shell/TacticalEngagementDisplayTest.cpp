// The tactical engagement screens through a real X display (Xvfb), clicked with xdotool on the
// sample installation: the main screen's Tactical Engagement button opens the selection with the
// sample engagement listed; choosing it shows its team buttons; Edit opens the editor; Save as
// "mine" writes mine.tac into the save folder; Exit (confirmed) returns to the selection, which
// now lists "mine" too. ImageMagick's screenshots are checked region by region.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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
// The editor's map window at (16, 100), 660 x 560: its map area below the heading.
constexpr int kMapX0 = 16 + 20, kMapY0 = 100 + 40, kMapX1 = 16 + 640, kMapY1 = 100 + 540;
constexpr int kSaveX = 16 + 270 + 35, kSaveY = 16 + 10 + 12, kExitX = 16 + 910 + 35, kExitY = kSaveY;
// The file window (520 x 460, centred on 1024 x 768): its name box at (20, 44), its save action at
// (20, 412); the message window (520 x 220) with its OK at (20, 168).
constexpr int kFileX = (1024 - 520) / 2, kFileY = (768 - 460) / 2;
constexpr int kOkX = (1024 - 520) / 2 + 20 + 120, kOkY = (768 - 220) / 2 + 168 + 18;

// Rows of the tree that hold drawn text: the share of pixels not of the window's ground.
double Written(const testsupport::ScreenShot& shot, int row) {
  return 1.0 - shot.Share(kRowX, kFirstRowY + row * kRowH, kRowX + 200, kFirstRowY + (row + 1) * kRowH, Near(30, 34, 40));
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
  const auto teams = [&] {
    shot = program.Shoot("teams.png");
    const double face = shot.Share(kTeamX + 4, kTeamY + 4, kTeamX + 236, kTeamY + 20, Near(60, 70, 90)) +
                        shot.Share(kTeamX + 4, kTeamY + 4, kTeamX + 236, kTeamY + 20, Near(150, 110, 40));
    return shot.Whole() && face > 0.4 &&
           shot.Share(kTeamX + 4, kTeamY + 30 + 4, kTeamX + 236, kTeamY + 30 + 20, Near(60, 70, 90)) +
                   shot.Share(kTeamX + 4, kTeamY + 30 + 4, kTeamX + 236, kTeamY + 30 + 20, Near(150, 110, 40)) >
               0.4;
  };
  ASSERT_TRUE(WaitFor(teams, 60s)) << "the sample's two team buttons\n" << program.Log();

  program.Click(kEditX, kEditY);
  const auto editor = [&] {
    shot = program.Shoot("editor.png");
    return shot.Whole() && shot.Share(kSaveX - 30, kSaveY - 8, kSaveX + 30, kSaveY + 8, Near(60, 70, 90)) > 0.4;
  };
  ASSERT_TRUE(WaitFor(editor, 60s)) << "the editor's tab bar\n" << program.Log();
  // The campaign screen's windows are set up for the engagement: the theater map fills the
  // editor's map window, where only the window's ground showed before.
  const auto map = [&] {
    shot = program.Shoot("editor-map.png");
    return shot.Whole() && shot.Share(kMapX0, kMapY0, kMapX1, kMapY1, Near(30, 34, 40)) < 0.5;
  };
  EXPECT_TRUE(WaitFor(map, 30s)) << "ground share " << shot.Share(kMapX0, kMapY0, kMapX1, kMapY1, Near(30, 34, 40)) << "\n"
                                 << program.Log();
  EXPECT_FALSE(program.LogHas("SetupTacticalMissionScreen: not built yet")) << program.Log();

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
