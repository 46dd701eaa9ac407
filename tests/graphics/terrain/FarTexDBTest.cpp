// The far texture database: tile counts from FarTiles.PAL, reference counts, the handle pool,
// relighting, refused files and ids, and requests against selects from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "LogCapture.h"
#include "TerrainFixture.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/terrain/FarTexDB.h"
#include "platform/video/VideoPalette.h"

using namespace platform::video;

namespace {

// Fixture for a database opened on files that the test writes itself. SetupDb writes a matching
// palette and tile file into the fixture's folder, then opens db_ on them, so a test chooses the
// counts in the palette file and the real number of tiles separately and can make them disagree.
class FarTexDBTest : public TerrainFixture {
 protected:
  // The database goes first because it was set up with the fixture's device context. Tests that
  // already called Cleanup reach it a second time here, so a repeated Cleanup must stay harmless.
  void TearDown() override {
    db_.Cleanup();
    TerrainFixture::TearDown();
  }
  // FarTiles.PAL with the counts and FarTiles.RAW with `tiles` tiles, tile i filled with i % 200.
  void WriteFiles(const std::vector<int32_t>& counts, int tiles) {
    std::array<uint32_t, 256> palette{};
    // Entry i holds 0xFF, i, 255 - i and i from the top byte down, so entry 10 is 0xFF0AF50A. No
    // two entries are alike, so a pixel converted through the wrong index shows up.
    for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | i << 16 | (255 - i) << 8 | i;
    testsupport::WriteBytes(File("FarTiles.PAL"), EncodeFarTilesPalette(palette, counts));
    std::vector<uint8_t> raw;
    // The remainder keeps the fill byte below 200, clear of entries 252 to 255, which the night
    // test expects to be lights. Tiles 200 apart share a fill: tile 200 looks like tile 0.
    for (int i = 0; i < tiles; ++i) raw.insert(raw.end(), kFarTileBytes, static_cast<uint8_t>(i % 200));
    testsupport::WriteBytes(File("FarTiles.RAW"), raw);
    Register();
  }
  void SetupDb(const std::vector<int32_t>& counts, int tiles) {
    WriteFiles(counts, tiles);
    // Setup is expected to return 1 even when the counts are refused; the refusal shows in
    // TileCount and in the message box. A failed assertion here leaves this helper but not the
    // calling test.
    ASSERT_EQ(db_.Setup(device_.Context(), Folder().c_str()), 1);
  }

  FarTexDB db_;
};

TEST_F(FarTexDBTest, TheTileCountIsTheSumOfTheCounts) {
  // The two counts add up to exactly the 312 tiles in the file, the largest sum it can hold. One
  // tile fewer is refused in a later test.
  SetupDb({300, 12}, 312);
  EXPECT_EQ(db_.TileCount(), 312);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(TheTimeManager.IsRegistered(&FarTexDB::TimeUpdateCallback, &db_));
  // The pool already holds 16 free handles after Setup, before any tile is drawn.
  EXPECT_EQ(db_.Pool().FreeCount(), 16u);
  db_.Cleanup();
  EXPECT_FALSE(TheTimeManager.IsRegistered(&FarTexDB::TimeUpdateCallback, &db_));
}

TEST_F(FarTexDBTest, TheSecondReleaseUnloadsAndGivesTheHandleBack) {
  SetupDb({4}, 4);
  EXPECT_FALSE(db_.Select(nullptr, 2)) << "not requested: not drawn";
  // Two requests stand for two users of the same tile, so the count must reach 2 and one release
  // must not unload it.
  db_.Request(2);
  db_.Request(2);
  EXPECT_EQ(db_.ReferenceCount(2), 2);
  ASSERT_TRUE(db_.Select(nullptr, 2));
  TextureHandle* handle = db_.HandleOf(2);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(db_.ActiveTextureCount(), 1);
  EXPECT_EQ(db_.Pool().InUseCount(), 1u);
  // Tile 2 is filled with the byte 2, so its pixels all come from palette entry 2. A surface with
  // format code 7 keeps the index itself; otherwise the pixel is the converted colour.
  const uint32_t two = db_.Palette()->ConvertedEntries()[2];
  EXPECT_EQ(SurfacePixels(*handle->surface), std::vector<uint32_t>(kFarTileBytes, handle->formatCode == 7 ? 2 : two));
  // The count falls from 2 to 1: the image stays and the tile keeps the very same handle.
  db_.Release(2);
  EXPECT_TRUE(db_.HasImage(2));
  EXPECT_EQ(db_.HandleOf(2), handle);
  db_.Release(2);
  EXPECT_FALSE(db_.HasImage(2));
  EXPECT_EQ(db_.HandleOf(2), nullptr);
  // The handle is back in the pool but the pointer can still be read; its link to the texels must
  // be gone, or the next tile to get it would start with a stale image.
  EXPECT_EQ(handle->texels, nullptr);
  EXPECT_EQ(db_.Pool().InUseCount(), 0u);
  EXPECT_EQ(db_.Pool().FreeCount(), 16u);
  EXPECT_EQ(db_.LoadedTextureCount(), 0);
  EXPECT_EQ(db_.ActiveTextureCount(), 0);
}

TEST_F(FarTexDBTest, TheSeventeenthActiveTileGrowsThePoolBy32) {
  SetupDb({20}, 20);
  for (int id = 0; id < 16; ++id) {
    db_.Request(id);
    ASSERT_TRUE(db_.Select(nullptr, id));
  }
  EXPECT_EQ(db_.Pool().FreeCount(), 0u);
  // The 16 handles are used up, so this tile makes the pool grow: 16 + 32 = 48 handles, of which
  // 17 are in use and 31 free.
  db_.Request(16);
  ASSERT_TRUE(db_.Select(nullptr, 16));
  EXPECT_EQ(db_.Pool().InUseCount(), 17u);
  EXPECT_EQ(db_.Pool().FreeCount(), 31u);
  for (int id = 0; id < 17; ++id) db_.Release(id);
  // Growth is kept: all 48 handles come back to the free list, not just the first 16.
  EXPECT_EQ(db_.Pool().FreeCount(), 48u);
}

TEST_F(FarTexDBTest, MappedAndReadTilesGiveTheSameImage) {
  // The flag is global, so its value is saved here and put back at the end for the tests that
  // follow.
  const bool mapped = g_bUseMappedFiles;
  for (const bool on : {false, true}) {
    g_bUseMappedFiles = on;
    SetupDb({3}, 3);
    db_.Request(1);
    ASSERT_TRUE(db_.Select(nullptr, 1));
    EXPECT_EQ(SurfacePixels(*db_.HandleOf(1)->surface)[5], 1u) << "mapped " << on;
    db_.Release(1);
    db_.Cleanup();
  }
  g_bUseMappedFiles = mapped;
}

TEST_F(FarTexDBTest, AnUnchangedLightNeitherLogsNorReloads) {
  // The pixel checks below compare colours rather than palette indices, so the texture format is
  // chosen before the database is set up.
  SetupTextures({kFormatX888}, 1, "textures");
  // The log is opened before Setup because Setup itself relights once, from the initial 0 0 0 to 1
  // 1 1, and that line is counted.
  GraphicsLog log;
  SetupDb({2}, 2);
  EXPECT_EQ(log.Count("Relight far textures  1 1 1 != 0 0 0"), 1);
  db_.Request(0);
  ASSERT_TRUE(db_.Select(nullptr, 0));
  TextureHandle* handle = db_.HandleOf(0);
  // Wiping the surface makes a reload visible: with the light unchanged the pixel must stay 0, and
  // after the change below it must hold a colour again.
  handle->Clear();
  db_.Relight();
  EXPECT_EQ(log.Count("Relight far textures"), 1);
  EXPECT_EQ(SurfacePixels(*handle->surface)[0], 0u) << "nothing reloaded";

  Light().red = 0.5f;
  db_.Relight();
  EXPECT_EQ(log.Count("Relight far textures  0.5 1 1 != 1 1 1"), 1);
  // Entry 0 is (0, 255, 0): times (0.5, 1, 1), the fourth byte 0.
  EXPECT_EQ(SurfacePixels(*handle->surface)[0], 0x0000FF00u);
  db_.Release(0);
}

TEST_F(FarTexDBTest, AtNightTheLastFourEntriesAreLights) {
  SetupDb({1}, 1);
  Light().ambient = 0.1f;
  Light().diffuse = 0.2f;
  Light().green = 0.9f;
  db_.Relight();
  // The pointer is taken once and read again after the second Relight, so relighting has to
  // rewrite these entries in place.
  const uint32_t* device = db_.Palette()->DevicePalette()->Entries();
  EXPECT_EQ(device[252], 0xFF9BAB73u);
  EXPECT_EQ(device[255], 0xFFABABABu);
  // Entry 251 lies just below the lights: its fourth byte is 0, while theirs is 0xFF.
  EXPECT_EQ(device[251] >> 24, 0u);
  Light().nightVision = true;
  db_.Relight();
  EXPECT_EQ(device[253], 0xFF00FF00u) << "green in night vision";
  // Entry 10 has green 245, and 245 * 0.703125 = 172.27 is cut to 172, giving 0x0000AC00. Red and
  // blue are gone in night vision.
  EXPECT_EQ(device[10], static_cast<uint32_t>(static_cast<float>(255 - 10) * 0.703125f) << 8);
}

TEST_F(FarTexDBTest, IdsOutsideTheTilesAreIgnoredAndLoggedOnce) {
  SetupDb({3}, 3);
  GraphicsLog log;
  db_.Request(-1);
  db_.Release(-1);
  EXPECT_FALSE(db_.Select(nullptr, -1));
  EXPECT_EQ(log.Count("FarTexDB::"), 0) << "-1 is no tile";
  // Id 3 is the first one past tiles 0 to 2. The two calls after it are out of range as well but
  // add no line, so the single report is shared by Request, Release and Select.
  db_.Request(3);
  db_.Release(70000);
  EXPECT_FALSE(db_.Select(nullptr, -5));
  EXPECT_EQ(log.Count("FarTexDB::Request - texture id 3 is not one of the 3 tiles"), 1);
  EXPECT_EQ(log.Count("is not one of"), 1);
  EXPECT_EQ(db_.LoadedTextureCount(), 0);
}

TEST_F(FarTexDBTest, ReleasingAnUnreferencedTileLogsAndKeepsTheCount) {
  SetupDb({3}, 3);
  GraphicsLog log;
  // A release at count zero is refused rather than taken to -1, so a later request still starts
  // from zero.
  db_.Release(1);
  EXPECT_EQ(log.Count("FarTexDB::Release - not releasing texID 1"), 1);
  EXPECT_EQ(db_.ReferenceCount(1), 0);
}

TEST_F(FarTexDBTest, CountsFarTilesRawCannotHoldLeaveTheDatabaseEmpty) {
  // The first case is one tile short, the second has a negative count, and in the third the sum
  // 0x7FFFFFFF + 1 no longer fits a signed 32-bit integer. The messages number the counts from 0,
  // so "count 1" is the second.
  const struct {
    std::vector<int32_t> counts;
    int tiles;
    const char* message;
  } cases[] = {{{300, 12}, 311, "its 312 tiles are more than the 311 of "},
               {{5, -1}, 5, "count 1 (-1) is refused"},
               {{0x7FFFFFFF, 1}, 1, "count 1 (1) is refused"}};
  for (const auto& c : cases) {
    // Message boxes pile up across the cases, and each case expects exactly one.
    boxes_.clear();
    SetupDb(c.counts, c.tiles);
    EXPECT_EQ(db_.TileCount(), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("Proceeding with Empty List: " + Folder() + "FarTiles.PAL:  "), std::string::npos)
        << boxes_[0];
    EXPECT_NE(boxes_[0].find(c.message), std::string::npos) << boxes_[0];
    // With no tiles even id 0 is out of range: the request is ignored and nothing can be selected.
    db_.Request(0);
    EXPECT_FALSE(db_.Select(nullptr, 0));
    db_.Cleanup();
  }
}

TEST_F(FarTexDBTest, AnUnreadablePaletteEndsTheProgram) {
  testsupport::WriteBytes(File("FarTiles.PAL"), std::vector<uint8_t>(1000, 0));
  Register();
  // The death test runs Setup in a child process, so in this process db_ was never set up when
  // TearDown cleans it.
  EXPECT_EXIT(db_.Setup(device_.Context(), Folder().c_str()), testing::ExitedWithCode(255),
              "FarTiles.PAL:  Couldn't read far texture palette. .the file holds 1000 bytes; the palette needs 1024");
}

// Blocks arrive and leave on two loader-like threads while the drawing thread selects: a tile is
// drawn only with its image, and nothing is left when all references are gone.
TEST_F(FarTexDBTest, RequestsAndReleasesAgainstSelectsOnOtherThreads) {
  SetupDb({64}, 64);
  std::atomic<bool> stop{false};
  const auto loader = [&](uint32_t seed) {
    // Fixed seeds repeat the same choices, though not the same interleaving of the threads.
    std::mt19937 random(seed);
    // Each thread remembers what it requested and releases just that, so its releases always match
    // its requests. An id may be held twice, or by both threads, which takes counts above 1.
    std::vector<int> held;
    while (!stop) {
      if (held.size() < 40 && random() % 2 == 0) {
        held.push_back(static_cast<int>(random() % 64));
        db_.Request(held.back());
      } else if (!held.empty()) {
        db_.Release(held.back());
        held.pop_back();
      }
    }
    // References still held at the stop are returned, so the counts can reach zero.
    for (const int id : held) db_.Release(id);
  };
  std::thread first(loader, 1), second(loader, 2);
  std::mt19937 random(3);
  int drawn = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    const int id = static_cast<int>(random() % 64);
    // A false result is normal here, since the tile may have no reference at that moment; the test
    // just needs some selects to succeed.
    if (db_.Select(nullptr, id)) ++drawn;
  }
  stop = true;
  // Both threads must have returned their references before the counts below mean anything.
  first.join();
  second.join();
  EXPECT_GT(drawn, 0);
  GraphicsLog log;
  EXPECT_EQ(db_.LoadedTextureCount(), 0);
  EXPECT_EQ(db_.ActiveTextureCount(), 0);
  db_.Cleanup();
  EXPECT_EQ(log.Count("FarTexDB::Cleanup"), 0) << "nothing left to report";
}

TEST_F(FarTexDBTest, CleanUpUnloadsWhatIsStillHeld) {
  SetupDb({2}, 2);
  db_.Request(0);
  // Neither the reference nor the active image is given back by the test; Cleanup has to undo
  // both.
  db_.Select(nullptr, 0);
  GraphicsLog log;
  db_.Cleanup();
  EXPECT_EQ(log.Count("FarTexDB::Cleanup"), 0) << "everything held was unloaded: nothing to report";
  EXPECT_EQ(db_.LoadedTextureCount(), 0);
  EXPECT_EQ(db_.ActiveTextureCount(), 0);
  // After Cleanup the pool holds no handles at all, unlike after releases, which move them to the
  // free list.
  EXPECT_EQ(db_.Pool().InUseCount() + db_.Pool().FreeCount(), 0u);
}

}  // namespace
