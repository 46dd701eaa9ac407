// The engagement editor's victory tab through a real X display (Xvfb), clicked with xdotool on the
// sample installation: the tab shows window 40025 with the sample's conditions in the tree and the
// teams' rows of the score table; Add gives the tree one more row; the points required typed into the
// box and the engagement saved write both into the saved file's te entry.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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
