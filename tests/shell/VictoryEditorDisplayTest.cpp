// The engagement editor's victory tab through a real X display (Xvfb), clicked with xdotool on the
// sample installation: the tab shows window 40025 with the sample's conditions in the tree and the
// teams' rows of the score table; Add gives the tree one more row; the points required typed into the
// box and the engagement saved write both into the saved file's te entry. A new row's target button
// arms the map pick, and the editor map's pop-up menu offers the map's layers.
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

// Window 40025 at (16, 100): the tree at (540, 64), 444 x 280; Add at (540, 350), 90 x 24; the
// points required box at (700, 384), 80 x 18; the score table's rows at (540, 414 + 22 i), the flag
// picture 22 to the right of the colour box.
constexpr int kWindowX = 16, kWindowY = 100;
constexpr int kTreeX0 = kWindowX + 540, kTreeY0 = kWindowY + 64, kTreeX1 = kTreeX0 + 444, kTreeY1 = kTreeY0 + 280;
constexpr int kAddX = kWindowX + 540 + 45, kAddY = kWindowY + 350 + 12;
constexpr int kRequiredX = kWindowX + 700 + 40, kRequiredY = kWindowY + 384 + 9;
constexpr int kScoreBoxX = kWindowX + 540, kScoreBoxY = kWindowY + 414;
constexpr int kFileX = (1024 - 520) / 2, kFileY = (768 - 460) / 2;

// The tree's rows (18 pixels apart from its top) that hold drawn pixels.
constexpr int kTreeRowH = 18;
int RowBands(const testsupport::ScreenShot& shot) {
  int rows = 0;
  for (int y = kTreeY0; y + kTreeRowH <= kTreeY1; y += kTreeRowH) {
    rows += shot.Share(kTreeX0, y, kTreeX1, y + kTreeRowH, Near(30, 34, 40)) < 0.995 ? 1 : 0;
  }
  return rows;
}

// The victory map in client area 0 of window 40025, (8, 36) 520 x 520.
constexpr int kVictoryMapX0 = kWindowX + 8, kVictoryMapY0 = kWindowY + 36, kVictoryMapX1 = kVictoryMapX0 + 520,
              kVictoryMapY1 = kVictoryMapY0 + 520;
// The window's help line at (8, 592).
constexpr int kHelpX0 = kWindowX + 8, kHelpY0 = kWindowY + 592, kHelpX1 = kHelpX0 + 400, kHelpY1 = kHelpY0 + 20;
// The editor's Map tab and a point of its map; the pop-up menu opens there (x - 20, y - 5) with
// items 15 pixels apart, the airbases layer (86019) its ninth.
constexpr int kEditorMapX = 346, kEditorMapY = 400;
constexpr int kLayerX0 = kEditorMapX - 20 + 18, kLayerX1 = kLayerX0 + 100;
constexpr int kAirbasesY0 = 416, kAirbasesY1 = kAirbasesY0 + 14;
// A row's target button: column 3 at 222 from the tree's left, 120 wide.
constexpr int kTargetColumnX = kTreeX0 + 222;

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

// The program started on the sample, in the editor of the sample engagement, on its victory tab:
// the rows the tree shows.
int OpenVictoryTab(testsupport::ProgramOnDisplay& program, const testsupport::XServer& server, testsupport::ScreenShot& shot) {
  EXPECT_TRUE(OpenEditor(program, server, std::string(kMenusLog) + " -log gui=notice"));
  program.Click(kVictoryTabX, kTabY);
  int rows = 0;
  EXPECT_TRUE(WaitFor([&] {
    shot = program.Shoot("victory.png");
    rows = RowBands(shot);
    return rows > 0;
  }, 30s)) << "the sample's conditions in the tree\n" << program.Log();
  return rows;
}

}  // namespace

TEST(VictoryEditorDisplay, TheVictoryTabAddsAConditionAndTheRequirementIsSaved) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(OpenEditor(program, server, std::string(kMenusLog) + " -log gui=notice"));
  testsupport::ScreenShot shot;

  program.Click(kVictoryTabX, kTabY);
  int before = 0;
  ASSERT_TRUE(WaitFor([&] {
    shot = program.Shoot("victory.png");
    before = RowBands(shot);
    return before > 0;
  }, 30s)) << "the sample's conditions in the tree\n" << program.Log();
  // The teams' rows of the score table: their flag pictures are drawn, the row after the last
  // team is not.
  const auto flag = [&](int row) {
    return shot.Share(kScoreBoxX + 24, kScoreBoxY + 22 * row + 2, kScoreBoxX + 46, kScoreBoxY + 22 * row + 14, Near(30, 34, 40));
  };
  for (int row = 0; row < 2; ++row) EXPECT_LT(flag(row), 0.5) << "team row " << row;
  EXPECT_GT(flag(7), 0.95) << "no eighth team";

  program.Click(kAddX, kAddY);
  int after = 0;
  EXPECT_TRUE(WaitFor([&] {
    after = RowBands(shot = program.Shoot("added.png"));
    return after == before + 1;
  }, 30s)) << before << " rows, then " << after << "\n" << program.Log();

  program.Click(kRequiredX, kRequiredY);
  program.Key("End");
  program.Key("--repeat 8 --delay 30 BackSpace");
  program.TypeLine("100");
  std::this_thread::sleep_for(1s);

  program.Click(kSaveX, kSaveY);
  std::this_thread::sleep_for(1s);
  program.Click(kFileX + 20 + 40, kFileY + 44 + 16);
  program.Key("End");
  program.Key("--repeat 24 --delay 30 BackSpace");
  program.Type("won");
  program.Click(kFileX + 20 + 120, kFileY + 412 + 18);
  const std::string saved = program.PathOf("Campaign/Save/won.tac");
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(saved); }, 60s)) << program.Log();
  std::this_thread::sleep_for(2s);
  // The te entry is text inside the archive: its requirement section and one more victory line.
  const std::string archive = ReadFile(saved);
  EXPECT_NE(archive.find(":Required\n100"), std::string::npos) << "the points required in the te entry";
  EXPECT_FALSE(program.LogHas("BuildVictoryItemLists: not built yet")) << program.Log();
  EXPECT_FALSE(program.LogHas("RebuildVictoryTree: not built yet")) << program.Log();
  ASSERT_TRUE(program.Stop());
}

// A new condition's target pick begins on the victory map: the row's target button arms the
// editor's pick tool, and the row and the window's help line say to click the target on the map.
// The Map tab's pop-up menu offers the map's layers and checks the airbases layer.
TEST(VictoryEditorDisplay, ANewConditionsTargetButtonArmsTheMapPick) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  testsupport::ScreenShot shot;
  const int before = OpenVictoryTab(program, server, shot);
  ASSERT_GT(before, 0) << Keep(root, {"editor.png", "victory.png"});
  EXPECT_LT(shot.Share(kVictoryMapX0, kVictoryMapY0, kVictoryMapX1, kVictoryMapY1, Near(30, 34, 40)), 0.5) << "the theater's map" << Keep(root, {"victory.png"});

  program.Click(kAddX, kAddY);
  ASSERT_TRUE(WaitFor([&] { return RowBands(shot = program.Shoot("added.png")) == before + 1; }, 30s)) << program.Log();
  const testsupport::ScreenShot added = shot;
  const int rowY = kTreeY0 + kTreeRowH * before;
  program.Click(kTargetColumnX + 40, rowY + kTreeRowH / 2);
  EXPECT_TRUE(WaitFor([&] {
    shot = program.Shoot("armed.png");
    return shot.Whole() && shot.SameShare(added, kTargetColumnX, rowY, kTargetColumnX + 120, rowY + kTreeRowH) < 0.9 &&
           shot.SameShare(added, kHelpX0, kHelpY0, kHelpX1, kHelpY1) < 0.95;
  }, 30s)) << "the row and the help line ask for the target\n" << program.Log() << Keep(root, {"added.png", "armed.png"});

  // The Map tab's map: its pop-up menu lists the layers; the airbases item is checked when chosen.
  program.Click(kMapTabX, kSaveY);
  std::this_thread::sleep_for(3s);
  program.RunKeys("mousemove " + std::to_string(kEditorMapX) + " " + std::to_string(kEditorMapY) + " click 3");
  ASSERT_TRUE(WaitFor([&] {
    shot = program.Shoot("menu.png");
    return shot.Whole() && shot.Share(kLayerX0, kAirbasesY0, kLayerX1, kAirbasesY1, Near(220, 226, 232, 40)) > 0.02;
  }, 30s)) << "menu 86000 with its layers\n" << program.Log() << Keep(root, {"menu.png"});
  const testsupport::ScreenShot menu = shot;
  program.Click(kLayerX0 + 40, (kAirbasesY0 + kAirbasesY1) / 2);
  EXPECT_TRUE(WaitFor([&] {
    shot = program.Shoot("airbases.png");
    return shot.Whole() && shot.SameShare(menu, kLayerX0 - 16, kAirbasesY0, kLayerX0, kAirbasesY1) < 0.9;
  }, 30s)) << "the airbases item checked\n" << program.Log() << Keep(root, {"menu.png", "airbases.png"});
  ASSERT_TRUE(program.Stop());
}
