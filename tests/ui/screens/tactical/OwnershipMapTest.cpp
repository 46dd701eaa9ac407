// The editor's ownership map on small theaters of its own: the flood fill checked against scipy's
// labelling, the brush, reset and restore, the owner of a cell from its neighbours, the pictures,
// and maps with an odd number of blocks a row or under one block.
#include "ui/screens/tactical/OwnershipMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/TheaterCells.h"
#include "ui/screens/tactical/TacticalScreens.h"

namespace {

using tactical::OwnershipBlocks;

// The blocks' land (one cell somewhere in each land block carries a ground cover) and values.
struct Theater {
  int w6 = 0, h6 = 0;
  std::vector<bool> land;  // y * w6 + x
  std::vector<int> values;
};

class OwnershipMapTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CleanupOwnershipMap();
    FreeCellGrid();
    TheCampaign.OwnershipGrid.clear();
    tactical::TacticalScreens() = tactical::TacticalState{};
  }

  // Cells and grid for the theater; the land cell of a block is chosen by `rng`.
  static void Install(const Theater& t, std::mt19937& rng) {
    TheaterCellFile file;
    file.width = static_cast<uint16_t>(t.w6 * kOwnerBlock);
    file.height = static_cast<uint16_t>(t.h6 * kOwnerBlock);
    file.cells.assign(static_cast<size_t>(file.width) * file.height, 0);
    std::uniform_int_distribution<int> cell(0, kOwnerBlock - 1), cover(1, 7);
    for (int y = 0; y < t.h6; ++y) {
      for (int x = 0; x < t.w6; ++x) {
        if (!t.land[static_cast<size_t>(y * t.w6 + x)]) continue;
        const int cx = x * kOwnerBlock + cell(rng), cy = y * kOwnerBlock + cell(rng);
        file.cells[static_cast<size_t>(cx) * file.height + static_cast<size_t>(cy)] = static_cast<uint8_t>(cover(rng));
      }
    }
    SetTheaterCells(std::move(file));
    TheCampaign.OwnershipGrid.assign(OwnershipBlocks::Bytes(t.w6, t.h6), 0);
    OwnershipBlocks blocks = OwnershipBlocks::Campaign();
    for (int y = 0; y < t.h6; ++y) {
      for (int x = 0; x < t.w6; ++x) blocks.Set(x, y, t.values[static_cast<size_t>(y * t.w6 + x)]);
    }
  }

  static Theater AllLand(int w6, int h6, int value) {
    return Theater{w6, h6, std::vector<bool>(static_cast<size_t>(w6 * h6), true),
                   std::vector<int>(static_cast<size_t>(w6 * h6), value)};
  }

  static std::vector<int> Values() {
    const OwnershipBlocks blocks = OwnershipBlocks::Campaign();
    std::vector<int> values;
    for (int y = 0; y < blocks.Height(); ++y) {
      for (int x = 0; x < blocks.Width(); ++x) values.push_back(blocks.Get(x, y));
    }
    return values;
  }
};

// Reads cases "w h sx sy paint", a land row and a values row before, the values row after; prints
// the first mismatch and exits 1, else 0.
constexpr const char* kCheck = R"(import sys
import numpy as np
from scipy import ndimage
lines = open(sys.argv[1]).read().split('\n')
cases = 0
for i in range(0, len(lines) - 3, 4):
    w, h, sx, sy, paint = map(int, lines[i].split())
    land = np.array(list(map(int, lines[i + 1].split())), dtype=bool).reshape(h, w)
    before = np.array(list(map(int, lines[i + 2].split()))).reshape(h, w)
    after = np.array(list(map(int, lines[i + 3].split()))).reshape(h, w)
    expected = before.copy()
    seed = before[sy, sx]
    if seed != paint and land[sy, sx]:
        labels, _ = ndimage.label(land & (before == seed))
        expected[labels == labels[sy, sx]] = paint
    if not np.array_equal(expected, after):
        print('case', i // 4, 'differs at', np.argwhere(expected != after)[:5].tolist())
        sys.exit(1)
    cases += 1
print(cases, 'cases')
)";

std::string Row(const std::vector<int>& values) {
  std::ostringstream out;
  for (const int v : values) out << v << ' ';
  return out.str();
}

TEST_F(OwnershipMapTest, FloodFillIsTheFourConnectedLandComponentOfTheSeedValue) {
  TempFolder folder;
  std::ofstream cases(folder / "cases.txt");
  std::mt19937 rng(162);
  for (int n = 0; n < 60; ++n) {
    // Odd and even widths; few values so that components are large and touch each other.
    const int w6 = std::uniform_int_distribution<int>(1, 17)(rng), h6 = std::uniform_int_distribution<int>(1, 13)(rng);
    Theater t{w6, h6, {}, {}};
    std::bernoulli_distribution water(n % 3 == 0 ? 0.05 : 0.3);
    std::uniform_int_distribution<int> value(0, 3);
    for (int i = 0; i < w6 * h6; ++i) {
      t.land.push_back(!water(rng));
      t.values.push_back(value(rng));
    }
    Install(t, rng);
    const int sx = std::uniform_int_distribution<int>(0, w6 - 1)(rng), sy = std::uniform_int_distribution<int>(0, h6 - 1)(rng);
    const int paint = value(rng);
    tactical::TacticalScreens().paintTeam = static_cast<uint8_t>(paint);
    std::vector<int> land;
    for (const bool l : t.land) land.push_back(l ? 1 : 0);
    FloodFillOwnership(sx, sy);
    cases << w6 << ' ' << h6 << ' ' << sx << ' ' << sy << ' ' << paint << '\n'
          << Row(land) << '\n' << Row(t.values) << '\n' << Row(Values()) << '\n';
  }
  cases.close();
  std::ofstream(folder / "check.py") << kCheck;
  const ProgramRun run = RunProgramOnce(SYSTEM_PYTHON, "check.py cases.txt", folder.Path());
  EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("60 cases"), std::string::npos) << run.output;
}

TEST_F(OwnershipMapTest, FillStopsAtWaterAndChangesNothingFromAPaintedSeed) {
  std::mt19937 rng(1);
  // One row: land, land, water, land; all held by team 2.
  Theater t{4, 1, {true, true, false, true}, {2, 2, 2, 2}};
  Install(t, rng);
  tactical::TacticalScreens().paintTeam = 5;
  FloodFillOwnership(0, 0);
  EXPECT_EQ(Values(), (std::vector<int>{5, 5, 2, 2})) << "the water block keeps its value and stops the fill";
  FloodFillOwnership(1, 0);
  EXPECT_EQ(Values(), (std::vector<int>{5, 5, 2, 2})) << "a seed holding the paint team changes nothing";
  FloodFillOwnership(9, 0);
  EXPECT_EQ(Values(), (std::vector<int>{5, 5, 2, 2})) << "a seed outside the map fills nothing";
}

TEST_F(OwnershipMapTest, OddWidthKeepsTheLastColumnInItsRowAndTheCampaignReadsIt) {
  std::mt19937 rng(2);
  Install(AllLand(5, 3, 1), rng);
  tactical::TacticalScreens().paintTeam = 4;
  FloodFillOwnership(0, 0);
  EXPECT_EQ(Values(), std::vector<int>(15, 4));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(GetMapGridNibble(TheCampaign.OwnershipGrid, static_cast<GridIndex>(x * 6 + 3), static_cast<GridIndex>(y * 6)), 4)
          << "block " << x << "," << y;
    }
  }
}

TEST_F(OwnershipMapTest, BrushPaintsLandInsideTheMapOnly) {
  std::mt19937 rng(3);
  // 7 x 7 blocks, water on the column x = 2.
  Theater t = AllLand(7, 7, 0);
  for (int y = 0; y < 7; ++y) t.land[static_cast<size_t>(y * 7 + 2)] = false;
  Install(t, rng);
  const std::vector<uint8_t> bytes = TheCampaign.OwnershipGrid;
  tactical::TacticalScreens().paintTeam = 3;
  // Picture cell (1, 0) at the top-left corner: blocks x = -2..3, y = 7 - 0 - 4 = 3..8.
  PaintOwnershipAt(1, 0);
  EXPECT_EQ(TheCampaign.OwnershipGrid.size(), bytes.size());
  const OwnershipBlocks blocks = OwnershipBlocks::Campaign();
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) {
      const bool painted = x <= 3 && y >= 3 && x != 2;
      EXPECT_EQ(blocks.Get(x, y), painted ? 3 : 0) << x << "," << y;
    }
  }
  EXPECT_TRUE(OwnershipDirty());
}

TEST_F(OwnershipMapTest, ResetThenRestoreGivesTheOldMapAndTwoResetsLeaveAnEmptyCopy) {
  std::mt19937 rng(4);
  Install(AllLand(6, 4, 2), rng);
  const std::vector<uint8_t> old = TheCampaign.OwnershipGrid;
  ResetOwnershipCB(tactical::kResetButton, tactical::kRelease, nullptr);
  EXPECT_EQ(Values(), std::vector<int>(24, 0));
  RestoreOwnershipCB(tactical::kRestoreButton, tactical::kRelease, nullptr);
  EXPECT_EQ(TheCampaign.OwnershipGrid, old);
  ResetOwnershipCB(tactical::kResetButton, tactical::kRelease, nullptr);
  ResetOwnershipCB(tactical::kResetButton, tactical::kRelease, nullptr);
  EXPECT_EQ(OwnershipUndo(), std::vector<uint8_t>(old.size(), 0));
  RestoreOwnershipCB(tactical::kRestoreButton, tactical::kRelease, nullptr);
  EXPECT_EQ(Values(), std::vector<int>(24, 0));
}

TEST_F(OwnershipMapTest, OwnerAtTakesTheFirstOwnerOfTheTwentyNeighboursInOrder) {
  struct Case {
    int east, north;  // a neighbour given an owner, in byte steps (two blocks) east and rows north
    int other = 0, otherNorth = 0, otherOwner = 0;
    int expected;
  };
  // The cell's block is (4, 4) of 9 x 9 blocks; each case sets one or two neighbours.
  const Case cases[] = {
      {1, 0, 0, 0, 0, 6},           // the first in order
      {-2, -1, 0, 0, 0, 6},         // the last of the (2, 1) group
      {-1, -2, 0, 0, 0, 6},         // the very last
      {0, 2, 1, 1, 3, 3},           // (1, 1) comes before (0, 2)
      {2, 0, -1, 0, 5, 5},          // (-1, 0) before (2, 0)
      {0, 0, 0, 0, 0, 6},           // the block's own owner
  };
  for (const Case& c : cases) {
    std::mt19937 rng(5);
    Install(AllLand(9, 9, 0), rng);
    OwnershipBlocks blocks = OwnershipBlocks::Campaign();
    blocks.Set(4 + 2 * c.east, 4 + c.north, 6);
    if (c.otherOwner != 0) blocks.Set(4 + 2 * c.other, 4 + c.otherNorth, c.otherOwner);
    EXPECT_EQ(OwnerAt(4 * 6 + 2, 4 * 6 + 5), c.expected) << c.east << "," << c.north;
    CleanupOwnershipMap();
  }
  std::mt19937 rng(6);
  Install(AllLand(9, 9, 0), rng);
  OwnershipBlocks blocks = OwnershipBlocks::Campaign();
  blocks.Set(4, 4, 15);
  EXPECT_EQ(OwnerAt(24, 24), 0) << "a value with bit 3 owns nothing";
}

TEST_F(OwnershipMapTest, OwnerAtSkipsNeighboursBeyondTheMapEdge) {
  std::mt19937 rng(7);
  // 10 x 3 blocks; the cell's block (9, 1) on the east edge. One byte east of it, read through the
  // array, is the next row's far west pair: block (1, 2), no neighbour at all.
  Install(AllLand(10, 3, 0), rng);
  OwnershipBlocks blocks = OwnershipBlocks::Campaign();
  blocks.Set(1, 2, 7);
  EXPECT_EQ(OwnerAt(9 * 6, 1 * 6), 0) << "the east edge takes no owner from the west";
  blocks.Set(5, 2, 2);
  EXPECT_EQ(OwnerAt(9 * 6, 1 * 6), 2) << "two bytes west and a row north";
}

TEST_F(OwnershipMapTest, PicturesNeedABlockAndTheSmallOneServesBelowOnePixelABlock) {
  std::mt19937 rng(8);
  Install(AllLand(4, 3, 0), rng);
  UpdateOwnershipImages();
  ASSERT_NE(SmallOwnershipImage(), nullptr);
  EXPECT_EQ(ChooseBigMap(nullptr, nullptr), SmallOwnershipImage()) << "no area: one pixel a block";
  CleanupOwnershipMap();
  // Under six cells a side there is no block and no picture.
  TheaterCellFile file;
  file.width = 5;
  file.height = 30;
  file.cells.assign(150, 1);
  SetTheaterCells(std::move(file));
  TheCampaign.OwnershipGrid.assign(4, 0);
  UpdateOwnershipImages();
  EXPECT_EQ(SmallOwnershipImage(), nullptr);
  EXPECT_EQ(ChooseBigMap(nullptr, nullptr), nullptr);
}

}  // namespace
