// The ownership, threat and primary-area grids: their layout, their rebuilds, and the cell
// look-ups at and beyond the theater's edges.
#include <gtest/gtest.h>

#include <vector>

#include "CampaignWorld.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/teams/Team.h"
#include "vortlib/entities/VortanLists.h"

namespace {

class MapGridsTest : public CampaignWorldTest {
 protected:
  void SetUp() override {
    CampaignWorldTest::SetUp();
    // Land everywhere but a sea strip along the bottom 12 rows.
    std::vector<uint8_t> cells(kTheaterSize * kTheaterSize, MakeCell(3, 0, false, false));
    for (int x = 0; x < kTheaterSize; ++x) {
      for (int y = 0; y < 12; ++y) cells[static_cast<size_t>(x * kTheaterSize + y)] = 0;
    }
    SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize, std::move(cells)});
  }
  void TearDown() override {
    FreeCellGrid();
    TheCampaign.FreeMapGrids();
    CampaignWorldTest::TearDown();
  }
};

TEST_F(MapGridsTest, OwnershipByNearestObjective) {
  Add(kTownObjective, 20, 20, 1);
  Add(kTownObjective, 50, 20, 2);
  TheCampaign.RebuildGridMap(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"OpenCampaignScreen map refresh"});
  ASSERT_EQ(TheCampaign.OwnershipGrid.size(), 50u);  // 10 x 10 blocks, two a byte
  EXPECT_EQ(TheCampaign.MapGridBytes, 50);
  EXPECT_EQ(GetMapGridNibble(TheCampaign.OwnershipGrid, 20, 20), 1);
  EXPECT_EQ(GetMapGridNibble(TheCampaign.OwnershipGrid, 53, 23), 2);
  EXPECT_EQ(GetMapGridNibble(TheCampaign.OwnershipGrid, 5, 5), 0) << "open sea";
  EXPECT_EQ(GetMapGridNibble(TheCampaign.OwnershipGrid, 59, 59), 2);
  EXPECT_TRUE(IsCellFriendly(20, 20, 3));
  EXPECT_FALSE(IsCellFriendly(53, 23, 1));
  for (const auto& [x, y] : std::vector<std::pair<GridIndex, GridIndex>>{{-1, 20}, {20, -1}, {64, 20}, {20, 64}, {60, 20}}) {
    EXPECT_EQ(GetMapGridNibble(TheCampaign.OwnershipGrid, x, y), 0) << x << "," << y;
  }
}

TEST_F(MapGridsTest, LandFarFromEveryObjectiveIsNobodys) {
  TheCampaign.RebuildGridMap(1);
  EXPECT_EQ(GetMapGridNibble(TheCampaign.OwnershipGrid, 30, 30), kNoOwner);
  EXPECT_EQ(GetMapGridNibble(TheCampaign.OwnershipGrid, 30, 3), 0);
}

TEST_F(MapGridsTest, TheWindowFillKeepsOtherBlocks) {
  Add(kTownObjective, 20, 20, 1);
  std::vector<uint8_t> grid;
  FillOwnershipWindow(1, grid, 40, 40);
  EXPECT_EQ(GetMapGridNibble(grid, 40, 40), 1);
  EXPECT_EQ(GetMapGridNibble(grid, 5, 40), 0) << "beyond 20 cells";
  EXPECT_EQ(GetMapGridNibble(grid, 40, 5), 0);
  std::vector<uint8_t> untouched;
  EXPECT_TRUE(FillOwnershipWindow(2, untouched, 40, 40).empty());
}

// A window filled again over the grid (ownership data from another machine) replaces the owners
// it held: a block captured by team 2 reads 2, not the old owner's bits with the new ones.
TEST_F(MapGridsTest, AWindowFilledAgainReplacesTheOwnersItHeld) {
  TestCampEntity* town = Add(kTownObjective, 40, 40, 1);
  std::vector<uint8_t> grid;
  FillOwnershipWindow(1, grid, 40, 40);
  ASSERT_EQ(GetMapGridNibble(grid, 40, 40), 1);
  ASSERT_EQ(GetMapGridNibble(grid, 47, 40), 1) << "the block's neighbour in the same byte";
  town->SetOwner(2);
  FillOwnershipWindow(1, grid, 40, 40);
  EXPECT_EQ(GetMapGridNibble(grid, 40, 40), 2);
  EXPECT_EQ(GetMapGridNibble(grid, 47, 40), 2);
}

TEST_F(MapGridsTest, AirDefenceLevelsSaturateAtThree) {
  std::vector<TestCampEntity*> sites;
  for (int i = 0; i < 5; ++i) {
    TestCampEntity* site = Add(kAirDefenseBattalion, 30, 30, 2);
    site->weaponRange[MoveLowAir] = 12;
    site->weaponRange[MoveAir] = 0;
    site->hitChance[MoveLowAir] = 50;
    AirDefenseList->LooseInsert(site);
    sites.push_back(site);
  }
  sites[4]->unitFlags = 0x400;  // not counted
  TheCampaign.RebuildGridMap(2);
  ASSERT_EQ(TheCampaign.ThreatGrid2.size(), 100u);
  const uint8_t centre = TheCampaign.ThreatGrid2[5 * 10 + 5];
  EXPECT_EQ(centre & 0x03, 3) << "lower band, side of teams that do not engage the local one";
  EXPECT_EQ(centre & 0x0C, 0) << "no upper-band range";
  EXPECT_EQ(TheCampaign.ThreatGrid2[0], 0) << "far away";
  // Four of them: each step adds one, and the fifth is inactive.
  sites[3]->hitChance[MoveLowAir] = 0;
  sites[2]->hitChance[MoveLowAir] = 0;
  TheCampaign.RebuildGridMap(2);
  EXPECT_EQ(TheCampaign.ThreatGrid2[5 * 10 + 5] & 0x03, 2);
}

TEST_F(MapGridsTest, RadarCoverageBySector) {
  TestCampEntity* radar = Add(kTownObjective, 30, 30, 2);
  radar->detectionRange[MoveLowAir] = 6;
  radar->detectionRange[MoveAir] = 24;
  EmitterList->LooseInsert(radar);
  TheCampaign.RebuildGridMap(3);
  ASSERT_EQ(TheCampaign.ThreatGrid3.size(), 100u);
  // Ranges of 1 (lower) and 4 (upper) blocks cover blocks up to 2 and 5 blocks away.
  EXPECT_EQ(TheCampaign.ThreatGrid3[5 * 10 + 5], 0x05);
  EXPECT_EQ(TheCampaign.ThreatGrid3[5 * 10 + 7], 0x05);
  EXPECT_EQ(TheCampaign.ThreatGrid3[5 * 10 + 8], 0x04);
  EXPECT_EQ(TheCampaign.ThreatGrid3[5 * 10 + 0], 0x04);
  EXPECT_EQ(TheCampaign.ThreatGrid3[0], 0x00);
  // A radar whose arcs reach further in one sector than its detection range is limited to it.
  radar->arcRatio[2] = 0.01f;
  TheCampaign.RebuildGridMap(3);
  EXPECT_EQ(TheCampaign.ThreatGrid3[5 * 10 + 8], 0x04);
}

TEST_F(MapGridsTest, WithoutATheaterOwnershipAndPrimaryAreasStayClear) {
  Add(kTownObjective, 20, 20, 1);
  FreeCellGrid();
  TheCampaign.RebuildGridMap(1);
  EXPECT_EQ(TheCampaign.OwnershipGrid, std::vector<uint8_t>(50, 0));
  std::vector<uint8_t> areas;
  BuildGridMap(GridMapKind::primaryComputed, areas);
  EXPECT_EQ(areas, std::vector<uint8_t>(256, 0));
}

TEST_F(MapGridsTest, PrimaryAreasNumberTheNearestPrimaryOfTheOwner) {
  TestCampEntity* first = Add(kTownObjective, 16, 40, 1);
  TestCampEntity* second = Add(kTownObjective, 48, 40, 2);
  POList->LooseInsert(first);
  POList->LooseInsert(second);
  TheCampaign.RebuildGridMap(1);
  std::vector<uint8_t> areas;
  BuildGridMap(GridMapKind::primaryComputed, areas);
  ASSERT_EQ(areas.size(), 256u);
  const auto at = [&](int bx, int by) { return areas[static_cast<size_t>((16 - by - 1) * 16 + bx)]; };
  EXPECT_EQ(at(4, 10), 1);
  EXPECT_EQ(at(12, 10), 2);
  EXPECT_EQ(at(4, 1), 0) << "sea";
  EXPECT_EQ(at(15, 10), 0) << "the last column is not filled";
}

}  // namespace
