// The theater's cell file and grid: the file against hand-written bytes, the refusals of a
// malformed file, and the cell accessors at and beyond the map's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "CampaignTestFolders.h"
#include "LogCapture.h"
#include "campaign/Campaign.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/map/TheaterCells.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Tests the theater's cell bytes in memory, through files in the campaign folders, and cell by
// cell through the accessors. kFixture feeds all of these, so its six cells must go on agreeing
// with the numbers written out in the tests. The grid and the map size are shared by the whole
// program: the fixture clears both after each of its tests, and within a test a load or an open
// replaces what was there before. The cloud type test at the end works on the class table instead
// and stands outside the fixture.
class TheaterCellsTest : public testing::Test {
 protected:
  void TearDown() override {
    FreeCellGrid();
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
  }
};

// A 3 x 2 theater, x-major: (0,0) (0,1) (1,0) (1,1) (2,0) (2,1).
const std::vector<uint8_t> kFixture = {0x03, 0x00, 0x02, 0x00, 0x00, 0x41, 0x13, 0xB7, 0x80, 0x3F};

TEST_F(TheaterCellsTest, FileMatchesTheFixture) {
  // A cell is one byte: cover in the low four bits, relief in the next two, road as 0x40 and rail
  // as 0x80. MakeCell(7, 3, false, true) is 0x07 + 0x30 + 0x80 = 0xB7. Width and height come
  // first, as 16-bit numbers with the low byte in front.
  const TheaterCellFile file{3, 2,
                             {0, MakeCell(1, 0, true, false), MakeCell(3, 1, false, false), MakeCell(7, 3, false, true),
                              MakeCell(0, 0, false, true), MakeCell(15, 3, false, false)}};
  EXPECT_EQ(EncodeTheaterCells(file), kFixture);
  TheaterCellFile read;
  std::string error;
  ASSERT_TRUE(DecodeTheaterCells(kFixture.data(), kFixture.size(), &read, &error)) << error;
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.cells, file.cells);
}

TEST_F(TheaterCellsTest, MalformedFilesAreRefused) {
  // The number of cell bytes must equal width times height, so one byte too many is refused just
  // like one too few. 32768 is one past the largest signed 16-bit index.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"header cut", {0x03, 0x00, 0x02}, "shorter than its 4-byte header"},
      {"cells short", {0x03, 0x00, 0x02, 0x00, 1, 2, 3, 4, 5}, "holds 5 cell bytes where its size 3 x 2 needs 6"},
      {"cells long", {0x01, 0x00, 0x01, 0x00, 1, 2}, "holds 2 cell bytes where its size 1 x 1 needs 1"},
      {"no width", {0x00, 0x00, 0x01, 0x00}, "map size 0 x 1 is not usable"},
      {"beyond an index", {0x00, 0x80, 0x01, 0x00}, "map size 32768 x 1 is not usable"},
  };
  for (const auto& c : cases) {
    TheaterCellFile read;
    std::string error;
    EXPECT_FALSE(DecodeTheaterCells(c.bytes.data(), c.bytes.size(), &read, &error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
  }
}

TEST_F(TheaterCellsTest, LoadingSetsTheMapAndAMissingFileLeavesNoGrid) {
  const CampaignFolders folders;
  {
    // The inner block closes both streams, so the bytes are on disk before the first load.
    std::ofstream out(folders / "save/sample.thr", std::ios::binary);
    out.write(reinterpret_cast<const char*>(kFixture.data()), static_cast<std::streamsize>(kFixture.size()));
    std::vector<uint8_t> cut(kFixture.begin(), kFixture.end() - 1);
    std::ofstream bad(folders / "save/cut.thr", std::ios::binary);
    bad.write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
  }
  ASSERT_EQ(LoadTheaterCells("sample"), 1);
  EXPECT_EQ(GridWidth(), 3);
  EXPECT_EQ(GridHeight(), 2);
  EXPECT_EQ(GetGroundCover(1, 1), 7);
  EXPECT_EQ(GetRelief(1, 1), 3);
  EXPECT_TRUE(GetRail(1, 1));
  EXPECT_TRUE(GetRoad(0, 1));
  EXPECT_EQ(GetCoverFromCell(GetCellPointer(2, 1)), 15);

  const LogCapture log("campaign");
  // The grid of "sample" is still in place here, with cover 1 at (0,1). A refused file must drop
  // it as well, which is why that cell reads 0 below.
  EXPECT_EQ(LoadTheaterCells("cut"), 0);
  EXPECT_EQ(log.Count("Theater cell file cut.thr is refused: holds 5 cell bytes where its size 3 x 2 needs 6"), 1);
  EXPECT_FALSE(HasCellGrid());
  EXPECT_EQ(LoadTheaterCells("missing"), 0);
  EXPECT_EQ(log.Count("Theater cell file missing.thr cannot be read"), 1);
  EXPECT_EQ(GetGroundCover(0, 1), 0);
  EXPECT_FALSE(GetRoad(0, 1));
}

TEST_F(TheaterCellsTest, EveryAccessorChecksItsCell) {
  TheaterCellFile file;
  std::string error;
  ASSERT_TRUE(DecodeTheaterCells(kFixture.data(), kFixture.size(), &file, &error));
  SetTheaterCells(std::move(file));
  // Cells lie at x * height + y, so each coordinate needs a check of its own: (0,2) would land on
  // index 2, which is the real cell (1,0) with cover 3.
  for (const auto& [x, y] : std::vector<std::pair<GridIndex, GridIndex>>{{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {2, 2}, {3, 1}}) {
    EXPECT_EQ(GetCellPointer(x, y), nullptr) << x << "," << y;
    EXPECT_EQ(GetGroundCover(x, y), 0);
    EXPECT_EQ(GetRelief(x, y), 0);
    EXPECT_FALSE(GetRoad(x, y));
    EXPECT_FALSE(GetRail(x, y));
  }
  TheCampaign.TheaterSizeX = 5;  // a map size that outgrew the grid still reads inside it only
  EXPECT_EQ(GetCellPointer(4, 1), nullptr);
  TheCampaign.TheaterSizeX = 4;
  TheCampaign.TheaterSizeY = 4;
  // The new grid takes its size from the campaign, so both sizes are set first. Its cells start at
  // 0.
  AllocateCellGrid();
  EXPECT_NE(GetCellPointer(3, 3), nullptr);
  EXPECT_EQ(GetGroundCover(3, 3), 0);
  FreeCellGrid();
  EXPECT_EQ(GetCellPointer(0, 0), nullptr);
}

TEST_F(TheaterCellsTest, OpeningATheaterWithoutCellsGivesAnEmptyDefaultOne) {
  const CampaignFolders folders;
  {
    std::ofstream out(folders / "save/Small.thr", std::ios::binary);
    out.write(reinterpret_cast<const char*>(kFixture.data()), static_cast<std::streamsize>(kFixture.size()));
  }
  EXPECT_EQ(OpenTheater("Small"), 1);
  EXPECT_EQ(TheCampaign.TheaterSizeX, 3);
  EXPECT_EQ(GetGroundCover(1, 1), 7);

  const LogCapture log("campaign");
  // A failed open still leaves a usable map: the return value is 0, but a zeroed grid of 500 x 500
  // cells is in place.
  EXPECT_EQ(OpenTheater("Elsewhere"), 0);
  EXPECT_EQ(log.Count("Failed to open theater: Elsewhere, using default theater."), 1);
  EXPECT_EQ(TheCampaign.TheaterSizeX, 500);
  EXPECT_EQ(TheCampaign.TheaterSizeY, 500);
  ASSERT_TRUE(HasCellGrid());
  EXPECT_EQ(GetGroundCover(499, 499), 0);
  EXPECT_EQ(GetCellPointer(500, 0), nullptr);
  FreeCellGrid();
}

TEST(CloudTypesTest, EachKindTakesItsEntriesUpToTheFirstGapAndAtMostTen) {
  gClassTables.Clear();
  // The fourth key byte is the cloud kind and the fifth its place within that kind, counted from
  // 1. Kinds 2, 3 and 4 come back as CloudTypes(0), (1) and (2).
  auto add = [](uint8_t kind, uint8_t j, uint16_t visual) {
    ClassTableEntry entry;
    const uint8_t key[8] = {2, 9, 1, kind, j, 0, 0, 0};
    std::copy(std::begin(key), std::end(key), entry.vuClassData.classInfo);
    entry.visType[0] = visual;
    gClassTables.entries.push_back(entry);
  };
  add(2, 1, 501);
  add(2, 2, 502);
  add(3, 1, 601);
  add(3, 3, 603);  // after the gap at 2: not taken
  // Twelve entries, 701 to 712, against a limit of ten: the last one taken is 710.
  for (uint8_t j = 1; j <= 12; ++j) add(4, j, static_cast<uint16_t>(700 + j));
  RegisterCloudTypes();
  EXPECT_EQ(CloudTypes(0), (std::vector<uint16_t>{501, 502}));
  EXPECT_EQ(CloudTypes(1), (std::vector<uint16_t>{601}));
  ASSERT_EQ(CloudTypes(2).size(), kMaxCloudTypes);
  EXPECT_EQ(CloudTypes(2).back(), 710);
  EXPECT_TRUE(CloudTypes(3).empty());
  gClassTables.Clear();
  // Registering again must replace the lists, so an empty class table empties them.
  RegisterCloudTypes();
  EXPECT_TRUE(CloudTypes(0).empty());
}

}  // namespace
