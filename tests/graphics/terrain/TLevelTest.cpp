// Terrain levels: tagged slots, block requests and releases, arriving posts and their textures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "LogCapture.h"
#include "TheaterFixture.h"
#include "TexturedTheater.h"
#include "graphics/loader/Loader.h"

namespace {

using TLevelTest = TheaterTest;

// A slot holds either a file offset, doubled and with the low bit set, or the address of a block
// header. Header addresses are even, so the low bit tells them apart. Block (3, 3) of the 4 x 4
// level is number 15.
TEST_F(TLevelTest, SlotsHoldTheOffsetTaggedOrTheHeader) {
  Load();
  TLevel& level = Level(0);
  EXPECT_EQ(level.SlotValue(0, 0), 1u) << "offset 0";
  EXPECT_EQ(level.SlotValue(0, 1), 1792u * 2 + 1);
  EXPECT_EQ(level.SlotValue(3, 3), 15u * 1792 * 2 + 1);
  EXPECT_EQ(level.GetBlock(0, 1), nullptr);
  TBlock* block = level.RequestBlock(0, 1, false);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(level.SlotValue(0, 1), reinterpret_cast<uintptr_t>(block));
  // The header keeps the slot's former value, because releasing the block has to write it back.
  EXPECT_EQ(block->taggedOffset, 1792u * 2 + 1);
  EXPECT_EQ(level.GetBlock(0, 1), block);
  level.ReleaseBlock(block);
  EXPECT_EQ(level.SlotValue(0, 1), 1792u * 2 + 1);
  EXPECT_EQ(level.GetBlock(0, 1), nullptr);
}

TEST_F(TLevelTest, ABlockStaysWhileReferenced) {
  Load();
  TLevel& level = Level(0);
  TBlock* first = level.RequestBlock(2, 1, false);
  TBlock* second = level.RequestBlock(2, 1, false);
  ASSERT_EQ(first, second);
  EXPECT_EQ(first->refCount, 2);
  level.ReleaseBlock(first);
  // The read may arrive after one of the two references is gone; the remaining one is enough for
  // the posts to be delivered.
  TheLoader.WaitForIdle();
  EXPECT_EQ(level.GetBlock(2, 1), first);
  EXPECT_NE(first->Posts(), nullptr);
  level.ReleaseBlock(second);
  EXPECT_EQ(level.SlotValue(2, 1), (2u * 4 + 1) * 1792 * 2 + 1) << "back to its offset";
}

TEST_F(TLevelTest, BlocksOutsideTheLevelAreBlockZero) {
  Load();
  TLevel& level = Level(0);
  TBlock* zero = level.RequestBlock(0, 0, false);
  // Both sides are tried: -1 below the level, and 4, the first index past its four blocks.
  for (const auto& [bx, by] : {std::pair{-1, 5}, std::pair{4, 0}, std::pair{0, 4}, std::pair{-1, -1}}) {
    TBlock* block = level.RequestBlock(bx, by, false);
    EXPECT_EQ(block, zero) << bx << ", " << by;
    EXPECT_EQ(level.GetBlock(bx, by), zero) << bx << ", " << by;
    level.ReleaseBlock(block);
  }
  EXPECT_EQ(zero->x, 0);
  EXPECT_EQ(zero->y, 0);
  // The detours above each took and returned a reference on block zero, leaving the one from the
  // first request.
  EXPECT_EQ(zero->refCount, 1);
  level.ReleaseBlock(zero);
}

TEST_F(TLevelTest, ArrivingPostsTakeHeightColourTexturesAndNormals) {
  theater_.levelCount = 3;
  theater_.nearLevel = 2;
  theater_.height = [](int level, int px, int py) { return 1000 * level + 10 * px + py; };
  // The id carries the level from bit 12 and the post's place in its block below that, so a post
  // read from the wrong place is noticed.
  theater_.texture = [](int level, int px, int py) { return static_cast<uint32_t>(level << 12 | (px & 15) << 4 | (py & 15)); };
  Load();
  TheLoader.WaitForIdle();
  struct Case {
    int level, index;
    float u, v, span;
  };
  // Index 17 is post (1, 1), since index = px * 16 + py. With near level 2 a tile covers four
  // posts at level 0, two at level 1 and one at level 2, so spans are a quarter, a half and one,
  // less a small inset. u grows with py and starts again at index 4; v falls as px grows.
  const Case cases[] = {
      {0, 0, 0.00001f, 0.99999f, 0.249995f},   {0, 17, 0.250005f, 0.749995f, 0.249995f},
      {0, 3, 0.749995f, 0.99999f, 0.249995f},   {0, 4, 0.00001f, 0.99999f, 0.249995f},
      {1, 17, 0.50000f, 0.50000f, 0.49999f},    {1, 1, 0.50000f, 0.99999f, 0.49999f},
      {2, 17, 0.00001f, 0.99999f, 0.99999f},
  };
  for (const Case& c : cases) {
    TBlock* block = Level(c.level).RequestBlock(0, 0, false);
    TheLoader.WaitForIdle();
    ASSERT_NE(block->Posts(), nullptr);
    const TPost& post = block->Posts()[c.index];
    EXPECT_NEAR(post.u, c.u, 1e-6) << c.level << " " << c.index;
    EXPECT_NEAR(post.v, c.v, 1e-6) << c.level << " " << c.index;
    EXPECT_NEAR(post.span, c.span, 1e-6) << c.level << " " << c.index;
    const int px = c.index / 16, py = c.index % 16;
    EXPECT_EQ(post.z, -static_cast<float>(1000 * c.level + 10 * px + py));
    EXPECT_EQ(post.textureId, c.level << 12 | px << 4 | py);
    EXPECT_EQ(post.textureHeld, 0);
    EXPECT_NEAR(post.normalZ, -1.0f, 1e-4) << "elevation 255 points up";
    // The highest post of the block is (15, 15): 10 * 15 + 15 = 165 above the level's base.
    EXPECT_EQ(block->lowestZ, -static_cast<float>(1000 * c.level + 165)) << "the highest ground";
    EXPECT_EQ(block->highestZ, -static_cast<float>(1000 * c.level)) << "the lowest ground";
    EXPECT_EQ(Level(c.level).GetPost(px, py), &post);
    Level(c.level).ReleaseBlock(block);
  }
}

TEST_F(TLevelTest, NormalBytesGiveTheNormal) {
  // The files are written without loading, so that those of level 1 can be replaced before the map
  // opens them.
  theater_.Write(folder_);
  TerrainFileBlock block;
  block[0].heading = 64;  // a quarter turn: towards y
  block[0].elevation = 128;
  block[1].heading = 0;
  block[1].elevation = 0;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeTerrainBlock(block, false, bytes));
  testsupport::WriteBytes(folder_ / "Theater.l1", std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // All four offsets are 0, so whichever block of level 1 is requested reads the one block written
  // here.
  testsupport::WriteBytes(folder_ / "Theater.o1", EncodeBlockOffsets({0, 0, 0, 0}));
  ASSERT_EQ(TheMap.Setup(folder_.Path().c_str()), 2);
  TBlock* header = Level(1).RequestBlock(1, 1, false);
  TheLoader.WaitForIdle();
  ASSERT_NE(header->Posts(), nullptr);
  // Dividing by 255.99 keeps the byte 255 just short of a full turn for the heading and of
  // straight up for the elevation. z points down, hence the minus sign on the sine below.
  const float h = 64 * 6.28318530718f / 255.99f, e = 128 * 1.57079632679f / 255.99f;
  const TPost& tilted = header->Posts()[0];
  EXPECT_NEAR(tilted.normalX, std::cos(h) * std::cos(e), 1e-6);
  EXPECT_NEAR(tilted.normalY, std::sin(h) * std::cos(e), 1e-6);
  EXPECT_NEAR(tilted.normalZ, -std::sin(e), 1e-6);
  const TPost& flat = header->Posts()[1];
  EXPECT_NEAR(flat.normalX, 1.0f, 1e-6) << "heading 0, elevation 0 lies along x";
  EXPECT_NEAR(flat.normalZ, 0.0f, 1e-6);
  Level(1).ReleaseBlock(header);
}

TEST_F(TLevelTest, NineBytePostsWhenTheMapSaysSo) {
  // The writer has to produce the longer posts and the map's flag has to announce them; with just
  // one of the two, reader and file would disagree on the post size.
  theater_.extended = true;
  theater_.tail.flags = 1;
  // Ids start at 0x10000, so they need more than 16 bits and would be cut in a 16-bit field.
  theater_.texture = [](int, int px, int py) { return static_cast<uint32_t>(0x10000 + px * 64 + py); };
  Load();
  TBlock* block = Level(0).RequestBlock(1, 2, false);
  TheLoader.WaitForIdle();
  ASSERT_NE(block->Posts(), nullptr);
  // Index 17 is post (1, 1) within block (1, 2), so on the level it is (16 + 1, 32 + 1) = (17,
  // 33).
  EXPECT_EQ(block->Posts()[17].textureId, 0x10000 + 17 * 64 + 33) << "a 17-bit id of post (17, 33)";
  Level(0).ReleaseBlock(block);
}

TEST_F(TLevelTest, AMissingOffsetFileLeavesTheLevelEmpty) {
  theater_.Write(folder_);
  std::filesystem::remove(folder_ / "Theater.o1");
  // The log is opened before Setup, as the missing file is reported while the map loads.
  const LogCapture log("graphics");
  ASSERT_EQ(TheMap.Setup(folder_.Path().c_str()), 2);
  EXPECT_EQ(log.Count("Theater.o1 cannot be opened: level 1 has no blocks"), 1) << log.Text();
  TLevel& level = Level(1);
  EXPECT_TRUE(level.IsEmpty());
  EXPECT_FALSE(Level(0).IsEmpty());
  TBlock* block = level.RequestBlock(1, 0, false);
  ASSERT_NE(block, nullptr) << "the lists still get a header";
  TheLoader.WaitForIdle();
  EXPECT_EQ(block->Posts(), nullptr) << "that never gets posts";
  EXPECT_EQ(level.GetPost(16, 0), nullptr);
  // No read may stay counted for a block that has nothing to read.
  EXPECT_EQ(level.ReadsInFlight(), 0);
  level.ReleaseBlock(block);
  EXPECT_EQ(level.GetBlock(1, 0), nullptr);
}

TEST_F(TLevelTest, PostsOffTheLevelAreItsEdgePosts) {
  // A level has 64 posts along y, so px * 100 + py differs for each post and the height tells
  // which one was returned.
  theater_.height = [](int, int px, int py) { return px * 100 + py; };
  Load();
  TLevel& level = Level(0);
  // All 16 blocks are held and have arrived, so a null post cannot be blamed on a block that is
  // not loaded.
  std::vector<TBlock*> held;
  for (int bx = 0; bx < 4; ++bx) {
    for (int by = 0; by < 4; ++by) held.push_back(level.RequestBlock(bx, by, false));
  }
  TheLoader.WaitForIdle();
  struct Case {
    int px, py, x, y;
  };
  // Each coordinate is limited to 0 to 63 by itself: (70, 3) gives (63, 3), and (-100, 100) gives
  // the corner (0, 63).
  const Case cases[] = {{-5, 10, 0, 10}, {70, 3, 63, 3}, {20, -1, 20, 0}, {64, 64, 63, 63}, {-100, 100, 0, 63}};
  for (const Case& c : cases) {
    const TPost* post = level.GetPost(c.px, c.py);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->z, -static_cast<float>(c.x * 100 + c.y)) << c.px << ", " << c.py;
  }
  for (TBlock* block : held) level.ReleaseBlock(block);
}

// A block released before the loader served its read never gets posts and holds no textures.
// (Meaningful with a loader thread, which keeps the read queued while paused; a loader that
// serves at once has delivered the block before the release.)
TEST_F(TLevelTest, ABlockReleasedBeforeItsReadIsServedGoesBack) {
  Load();
  TLevel& level = Level(0);
  // Pausing keeps the read in the queue, so that the release comes before it is served.
  TheLoader.SetPaused(true);
  TBlock* block = level.RequestBlock(3, 2, false);
  level.ReleaseBlock(block);
  TheLoader.SetPaused(false);
  TheLoader.WaitForIdle();
  EXPECT_EQ(level.SlotValue(3, 2), (3u * 4 + 2) * 1792 * 2 + 1);
  // The read counter must come back to zero although its block was given up.
  EXPECT_EQ(level.ReadsInFlight(), 0);
}

using TLevelTextures = TexturedTheater;

TEST_F(TLevelTextures, PostsHoldTheirTexturesWhileTheBlockStays) {
  LoadTheater();
  const int nearId = SampleNearId(0, 0), farId = SampleFarId(0, 0);
  // The last argument asks for the posts' textures along with the block.
  TBlock* near = Level(0).RequestBlock(0, 0, true);
  TBlock* far = Level(1).RequestBlock(0, 0, true);
  TheLoader.WaitForIdle();
  ASSERT_NE(near->Posts(), nullptr);
  EXPECT_EQ(near->Posts()[0].textureHeld, 1);
  EXPECT_GT(gTerrainTextures.ReferenceCount(nearId), 0);
  EXPECT_GT(gFarTextures.ReferenceCount(farId), 0) << "the level above the near textured level takes far tiles";
  // This gives up the textures but not the block: its posts and its reference stay.
  Level(0).ReleaseBlockTextures(near);
  EXPECT_EQ(near->Posts()[0].textureHeld, 0);
  EXPECT_EQ(gTerrainTextures.ReferenceCount(nearId), 0);
  // A block asked for again with textures takes them again.
  TBlock* again = Level(0).RequestBlock(0, 0, true);
  EXPECT_EQ(again, near);
  // Post 255 is the last of the block, so the textures were taken again to the end and not just
  // for the first post.
  EXPECT_EQ(near->Posts()[255].textureHeld, 1);
  EXPECT_GT(gTerrainTextures.ReferenceCount(nearId), 0);
  // near and again are the same block, requested twice, so it takes two releases to free it and
  // its textures.
  Level(0).ReleaseBlock(near);
  Level(0).ReleaseBlock(again);
  Level(1).ReleaseBlock(far);
  EXPECT_EQ(gTerrainTextures.LoadedTextureCount(), 0);
  EXPECT_EQ(gFarTextures.LoadedTextureCount(), 0);
}

}  // namespace
