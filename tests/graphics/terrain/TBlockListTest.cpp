// Block lists: the square of blocks around a viewer, its moves and rebuilds, the extremes of the
// arrived blocks and the available range.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "TheaterFixture.h"
#include "graphics/loader/Loader.h"
#include "graphics/terrain/TBlockList.h"

namespace {

// 16 x 16 blocks of 16 posts of 100 feet: a block is 1600 feet.
class TBlockListTest : public TheaterTest {
 protected:
  // The theater is described here but written by Load, so a test can still change it before
  // loading.
  void SetUp() override {
    theater_.blocks = 16;
    // The two axes weigh differently, so swapping x and y changes the heights.
    theater_.height = [](int, int px, int py) { return px + 2 * py; };
  }
  void TearDown() override {
    // The list still refers to blocks of the map's levels, so it lets go of them before the base
    // fixture tears down.
    list_.Clear();
    TheaterTest::TearDown();
  }
  // The centre of block (bx, by) in feet.
  static double Centre(int block) { return block * 1600.0 + 800.0; }
  // The blocks held, by position: a block freed and another made may share an address.
  std::set<std::pair<int, int>> Blocks() const {
    // The set drops duplicates; comparing its size with the number of entries shows whether a
    // block is listed twice.
    std::set<std::pair<int, int>> blocks;
    for (const TBlockList::Entry& entry : list_.Entries()) blocks.insert({entry.block->x, entry.block->y});
    return blocks;
  }

  TBlockList list_;
};

TEST_F(TBlockListTest, SetupTakesTheRangesInPostsAndBlocks) {
  Load();
  // 3200 feet are 32 posts of 100 feet, or 2 blocks of 16. Blocks are kept up to one block
  // further, and nothing is available until the first Update.
  list_.Setup(&Level(0), 3200.0f, false);
  EXPECT_EQ(list_.RangeInPosts(), 32);
  EXPECT_EQ(list_.RangeInBlocks(), 2);
  EXPECT_EQ(list_.KeepRange(), 3);
  EXPECT_EQ(list_.AvailableRange(), -1);
  EXPECT_EQ(list_.CenterPostX(), -5000);
  // Posts of level 1 are 200 feet apart: 3201 / 200 = 16.005 becomes 17 posts, and 17 posts need 2
  // blocks.
  list_.Setup(&Level(1), 3201.0f, false);
  EXPECT_EQ(list_.RangeInPosts(), 17) << "rounded up";
  EXPECT_EQ(list_.RangeInBlocks(), 2);
}

TEST_F(TBlockListTest, TheFirstUpdateRequestsTheWholeSquare) {
  Load();
  for (const int range : {1, 2, 3}) {
    list_.Setup(&Level(0), static_cast<float>(range) * 1600.0f, false);
    list_.Update(Centre(8), Centre(7));
    TheLoader.WaitForIdle();
    // A range of R blocks gives a square of 2R + 1 on a side: 9, 25 and 49 entries.
    EXPECT_EQ(list_.Entries().size(), static_cast<size_t>((2 * range + 1) * (2 * range + 1))) << range;
    EXPECT_EQ(Blocks().size(), list_.Entries().size()) << "each block once";
    EXPECT_EQ(list_.CenterBlockX(), 8);
    EXPECT_EQ(list_.CenterBlockY(), 7);
    // The centre of block 8 lies 800 feet, or 8 posts, past its first post 128, which makes post
    // 136.
    EXPECT_EQ(list_.CenterPostX(), 8 * 16 + 8);
    list_.Update(Centre(8), Centre(7));  // the same block: nothing more
    EXPECT_EQ(list_.Entries().size(), static_cast<size_t>((2 * range + 1) * (2 * range + 1))) << range;
    EXPECT_EQ(list_.AvailableRange(), list_.RangeInPosts()) << "every block has arrived";
    list_.Clear();
    EXPECT_TRUE(list_.Entries().empty());
  }
  // Clearing the list puts the file offset back in the slot: block (8, 7) is number 8 * 16 + 7 =
  // 135 at 1792 bytes each, doubled, with the low bit set.
  EXPECT_EQ(Level(0).SlotValue(8, 7), (8u * 16 + 7) * 1792 * 2 + 1) << "released";
}

TEST_F(TBlockListTest, MovingOneBlockNorthEastAddsARowAndAColumn) {
  Load();
  list_.Setup(&Level(0), 3200.0f, false);  // R = 2
  list_.Update(Centre(8), Centre(8));
  const std::set<std::pair<int, int>> before = Blocks();
  list_.Update(Centre(9), Centre(9));
  TheLoader.WaitForIdle();
  const std::set<std::pair<int, int>> after = Blocks();
  std::set<std::pair<int, int>> added, dropped;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(added, added.end()));
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::inserter(dropped, dropped.end()));
  // Around block 9 with R = 2 the new edge is at 11: five blocks (11, 7) to (11, 11), and four
  // more (7, 11) to (10, 11), the corner counted once.
  EXPECT_EQ(added.size(), 5u + 4u) << "2R + 1 of the new row and 2R of the new column";
  EXPECT_EQ(after.size(), 25u);
  for (const auto& [x, y] : added) EXPECT_TRUE(x == 11 || y == 11) << x << ", " << y;
  // Blocks leave once they lie R + 1 = 3 blocks away: the row and the column at 6.
  EXPECT_EQ(list_.Entries().size(), 25u);
  EXPECT_EQ(Level(0).GetBlock(6, 8), nullptr);
  EXPECT_EQ(Level(0).GetBlock(8, 6), nullptr);
  EXPECT_EQ(list_.AvailableRange(), 32);
  // Each move back and forth keeps the square.
  list_.Update(Centre(9), Centre(8));
  list_.Update(Centre(8), Centre(8));
  // This step goes back along x and forward along y at once, so blocks leave on one side of each
  // axis while others join opposite.
  list_.Update(Centre(7), Centre(9));
  EXPECT_EQ(Blocks().size(), list_.Entries().size());
  for (const TBlockList::Entry& entry : list_.Entries()) {
    EXPECT_LE(std::abs(entry.x - 7), 2);
    EXPECT_LE(std::abs(entry.y - 9), 2);
  }
}

TEST_F(TBlockListTest, AJumpRebuildsAndKeepsTheBlocksOfBothSquares) {
  Load();
  list_.Setup(&Level(0), 3200.0f, false);
  list_.Update(Centre(5), Centre(5));
  TheLoader.WaitForIdle();
  // The squares cover blocks 3 to 7 and 5 to 9, so (6, 6) belongs to both. Its header and posts
  // are remembered to show that the jump does not free and reload it.
  const TBlock* kept = Level(0).GetBlock(6, 6);
  const TPost* posts = kept->Posts();
  ASSERT_NE(posts, nullptr);
  list_.Update(Centre(7), Centre(7));  // two blocks along both axes
  TheLoader.WaitForIdle();
  EXPECT_EQ(Level(0).GetBlock(6, 6), kept) << "in both squares";
  EXPECT_EQ(kept->Posts(), posts) << "not read again";
  // The rebuild leaves one reference; a second would keep the block alive after the list is
  // cleared.
  EXPECT_EQ(kept->refCount, 1);
  EXPECT_EQ(list_.Entries().size(), 25u);
  EXPECT_EQ(Level(0).GetBlock(3, 3), nullptr);
}

TEST_F(TBlockListTest, ExtremesAreThoseOfTheArrivedBlocksInRange) {
  Load();
  // Heights are stored negated as z, so the lowest z belongs to the highest ground and the other
  // way round.
  list_.Setup(&Level(0), 1600.0f, false);  // R = 1, 16 posts
  list_.Update(Centre(4), Centre(2));
  // Posts from (48, 16) to (95, 63): heights px + 2 py from 48 + 32 to 95 + 126.
  EXPECT_EQ(list_.LowestZ(), -(95.0f + 126.0f)) << "the highest ground";
  EXPECT_EQ(list_.HighestZ(), -(48.0f + 32.0f)) << "the lowest ground";
}

TEST_F(TBlockListTest, NearTheEdgeBlockZeroStandsForTheOutside) {
  Load();
  list_.Setup(&Level(0), 3200.0f, false);
  list_.Update(100.0, 100.0);
  EXPECT_EQ(list_.Entries().size(), 25u);
  const TBlock* zero = Level(0).GetBlock(0, 0);
  ASSERT_NE(zero, nullptr);
  // The square runs from -2 to 2 on both axes. Of its 25 places 9 lie on the map; the other 16 all
  // refer to block (0, 0), which with its own place makes 17 references.
  EXPECT_EQ(zero->refCount, 25 - 9 + 1) << "16 outside the map and itself";
  EXPECT_EQ(Blocks().size(), 9u);
}

TEST_F(TBlockListTest, NothingCanBeReadWhileTheCentreHasNotArrived) {
  theater_.Write(folder_);
  // Without its offset file the level is empty: the list still gets its 25 headers, but none of
  // them receives posts.
  std::filesystem::remove(folder_ / "Theater.o0");  // a level whose blocks never arrive
  ASSERT_EQ(TheMap.Setup(folder_.Path().c_str()), 2);
  list_.Setup(&Level(0), 3200.0f, false);
  list_.Update(Centre(8), Centre(8));
  EXPECT_EQ(list_.Entries().size(), 25u);
  EXPECT_EQ(list_.AvailableRange(), 0) << "not even the centre post";
  // With no arrived block the extremes keep their starting values, lowest above highest, so any
  // real height would replace them.
  EXPECT_EQ(list_.LowestZ(), 1000000.0f);
  EXPECT_EQ(list_.HighestZ(), -1000000.0f);
  list_.Clear();
  EXPECT_EQ(Level(0).GetBlock(8, 8), nullptr);
}

TEST_F(TBlockListTest, DistanceIsTheLargerOfTheTwoAxes) {
  Load();
  list_.Setup(&Level(0), 3200.0f, false);
  // x is 13600 + 300 = 13900 feet, post 139; y is 13600 - 900 = 12700 feet, post 127, the last
  // post of block 7.
  list_.Update(Centre(8) + 300.0, Centre(8) - 900.0);
  EXPECT_EQ(list_.CenterPostX(), 8 * 16 + 11);
  EXPECT_EQ(list_.CenterPostY(), 7 * 16 + 15) << "the cell below holds the point";
  EXPECT_EQ(list_.CenterBlockY(), 7);
  EXPECT_EQ(list_.GetDistance(139 + 32, 127), 32);
  // The post is 39 away along x and 13 along y, and the larger counts.
  EXPECT_EQ(list_.GetDistance(100, 140), 39);
  EXPECT_EQ(list_.GetDistance(139, 127), 0);
}

}  // namespace
