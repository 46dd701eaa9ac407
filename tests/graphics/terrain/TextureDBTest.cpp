// The terrain texture database: ids, the three resolutions and their file names, set palettes,
// ground-type areas and paths, relighting, refused and unreadable lists, the override texture,
// and requests against selects from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "TerrainFixture.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/terrain/TextureDB.h"
#include "platform/video/VideoPalette.h"

using namespace platform::video;

namespace {

// Tile sides by resolution: L, M, H. They differ so that the width of a texture tells which image
// it was made from.
constexpr int kSides[3] = {8, 16, 32};

class TextureDBTest : public TerrainFixture {
 protected:
  // The database must go first: it has a callback registered with the time manager, which the base
  // class shuts down. This runs after every test, so Cleanup has to cope with a database that was
  // never set up or is already cleaned up.
  void TearDown() override {
    db_.Cleanup();
    TerrainFixture::TearDown();
  }
  // Set s has tiles named "Hs<s>t<t>.gif"; set 21 (when there are enough sets) four of them,
  // every other set two. Each image is written in its L, M and H forms; tile t of set s draws
  // with GreyPalette(s * 16 + t).
  TextureBinFile List(int sets) {
    TextureBinFile file;
    file.kept = 77;
    for (int s = 0; s < sets; ++s) {
      TerrainSetRecord set;
      // The low byte is the set number, and the 0x100 above it is the part GetDefaultType leaves
      // out.
      set.defaultType = 0x100 + s;
      for (int t = 0; t < (s == 21 ? 4 : 2); ++t) {
        TerrainTileRecord tile;
        tile.name = "Hs" + std::to_string(s) + "t" + std::to_string(t) + ".gif";
        set.tiles.push_back(tile);
      }
      file.sets.push_back(set);
    }
    return file;
  }
  void WriteImages(const TextureBinFile& file) {
    for (size_t s = 0; s < file.sets.size(); ++s) {
      for (size_t t = 0; t < file.sets[s].tiles.size(); ++t) {
        for (int r = 0; r < 3; ++r) {
          std::string name = file.sets[s].tiles[t].name;
          name[0] = "LMH"[r];
          // The resolution is also the seed, so texel (0, 0) holds index 0 in the L image, 1 in
          // the M and 2 in the H. A texture's texels therefore show which form was read, and its
          // colours which tile.
          WriteTile(name, kSides[r], GreyPalette(static_cast<uint32_t>(s * 16 + t)), r);
        }
      }
    }
  }
  // The files are written before Register, and Setup comes last. The folder is passed without a
  // closing backslash here, while other tests pass Folder() with one, so both forms are used.
  void SetupDb(const TextureBinFile& file) {
    testsupport::WriteBytes(File("Texture.BIN"), EncodeTextureBin(file));
    WriteImages(file);
    Register();
    ASSERT_EQ(db_.Setup(device_.Context(), folder_.Path().c_str()), 1);
  }
  // Packs an id: the tile in the low four bits, the set in the next eight, the resolution from bit
  // 12 up. Id(2, 21, 3) is 0x2000 | 0x150 | 3 = 0x2153. A tile above 15 would run into the set
  // number.
  static int Id(int resolution, int set, int tile) { return resolution << 12 | set << 4 | tile; }

  TextureDB db_;
};

TEST_F(TextureDBTest, RequestingTheHighestResolutionHoldsAllThree) {
  // 22 sets is the shortest list that has set 21, the one with a tile 3.
  SetupDb(List(22));
  EXPECT_EQ(db_.SetCount(), 22);
  EXPECT_EQ(db_.KeptValue(), 77);
  EXPECT_TRUE(TheTimeManager.IsRegistered(&TextureDB::TimeUpdateCallback, &db_));
  db_.Request(0x2153);  // resolution 2, set 21, tile 3
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(db_.ReferenceCount(Id(r, 21, 3)), 1) << r;
    EXPECT_TRUE(db_.HasImage(Id(r, 21, 3))) << r;
  }
  EXPECT_EQ(db_.LoadedTextureCount(), 3);
  EXPECT_EQ(db_.LoadedSetCount(), 1);
  // A request counts for its own resolution and those below it. After this one the counts for
  // resolutions 0, 1 and 2 are 2, 2 and 1.
  db_.Request(0x1153);
  EXPECT_EQ(db_.ReferenceCount(0x1153), 2);
  EXPECT_EQ(db_.ReferenceCount(0x2153), 1);
  EXPECT_EQ(db_.LoadedTextureCount(), 3) << "held images are not read again";
  // The release takes one from all three, leaving 1, 1 and 0, so only the H image is dropped.
  db_.Release(0x2153);
  EXPECT_FALSE(db_.HasImage(0x2153));
  EXPECT_TRUE(db_.HasImage(0x1153));
  db_.Release(0x1153);
  EXPECT_EQ(db_.LoadedTextureCount(), 0);
  EXPECT_EQ(db_.LoadedSetCount(), 0);
}

TEST_F(TextureDBTest, TheDisplayWidthChoosesTheImageOfEachResolution) {
  TextureBinFile file;
  file.sets.push_back(TerrainSetRecord{0, {TerrainTileRecord{"Habc.pcx", {}, {}}}});
  testsupport::WriteBytes(File("Texture.BIN"), EncodeTextureBin(file));
  Register();
  // The effective width is the smaller of the width and 4/3 of the height: 1080 lines give 1440,
  // below 1920, while 1024 lines give 1365, above 1280. The low resolution changes from L to M
  // between 1279 and 1280, and the middle one from M to H somewhere between 1440 and 1600.
  const struct {
    uint16_t width, height;
    int effective;
    const char *low, *middle, *high;
  } cases[] = {{1024, 768, 1024, "Labc.pcx", "Mabc.pcx", "Habc.pcx"},
               {1920, 1080, 1440, "Mabc.pcx", "Mabc.pcx", "Habc.pcx"},
               {1280, 1024, 1280, "Mabc.pcx", "Mabc.pcx", "Habc.pcx"},
               {1600, 1200, 1600, "Mabc.pcx", "Habc.pcx", "Habc.pcx"},
               {1279, 2000, 1279, "Labc.pcx", "Mabc.pcx", "Habc.pcx"}};
  for (const auto& c : cases) {
    gDisplayOptions.DispWidth = c.width;
    gDisplayOptions.DispHeight = c.height;
    // Setup is repeated without a Cleanup between, so each call has to take up the new display
    // size. No image is written: ImagePath only forms names.
    db_.Setup(device_.Context(), Folder().c_str());
    EXPECT_EQ(db_.EffectiveWidth(), c.effective);
    EXPECT_EQ(db_.ImagePath(0, 0, 0), Folder() + c.low) << c.width;
    EXPECT_EQ(db_.ImagePath(0, 0, 1), Folder() + c.middle) << c.width;
    EXPECT_EQ(db_.ImagePath(0, 0, 2), Folder() + c.high) << c.width;
  }
}

TEST_F(TextureDBTest, TheFirstImageOfASetGivesItsPalette) {
  SetupDb(List(2));
  // The order of these two requests decides the result: tile 1 comes first, so its palette serves
  // the whole set.
  db_.Request(Id(0, 1, 1));  // palette 17
  db_.Request(Id(0, 1, 0));  // palette 16, dropped
  ASSERT_TRUE(db_.Select(nullptr, Id(0, 1, 0)));
  PaletteHandle* palette = db_.SetPalette(1);
  ASSERT_NE(palette, nullptr);
  const std::vector<uint32_t> first = GreyPalette(17);
  // Lit by white: the colours, with the fourth byte 0.
  EXPECT_EQ(palette->DevicePalette()->Entries()[40], first[40] & 0xFFFFFF);
  EXPECT_EQ(db_.HandleOf(Id(0, 1, 0))->palette, palette);
  EXPECT_EQ(db_.ActiveTextureCount(), 1);
  // The palette belongs to the set and not to the tile that supplied it, so it outlives that
  // tile's image and goes with the set's last one.
  db_.Release(Id(0, 1, 1));
  EXPECT_NE(db_.SetPalette(1), nullptr) << "the set still has an image";
  db_.Release(Id(0, 1, 0));
  EXPECT_EQ(db_.SetPalette(1), nullptr);
  EXPECT_EQ(db_.ActiveTextureCount(), 0);
}

TEST_F(TextureDBTest, SelectMakesTheTextureOfTheHeldImage) {
  SetupTextures({kFormatX888}, 1, "textures");
  SetupDb(List(1));
  EXPECT_FALSE(db_.Select(nullptr, Id(2, 0, 1))) << "not requested";
  db_.Request(Id(2, 0, 1));
  ASSERT_TRUE(db_.Select(nullptr, Id(2, 0, 1)));
  TextureHandle* handle = db_.HandleOf(Id(2, 0, 1));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->imageWidth, 32);
  EXPECT_NE(handle->texels, nullptr);
  EXPECT_FALSE(handle->OwnsTexels()) << "it converts the tile's own image";
  // Texel (1, 0) of the H image is index 3; entry 3 of palette 1 lit by white.
  const uint32_t entry = GreyPalette(1)[3];
  EXPECT_EQ(SurfacePixels(*handle->surface)[1], ((entry & 0xFF) << 16 | (entry & 0xFF00) | ((entry >> 16) & 0xFF)));
  ASSERT_TRUE(db_.Select(nullptr, Id(2, 0, 1)));
  EXPECT_EQ(db_.HandleOf(Id(2, 0, 1)), handle) << "made once";
  db_.Release(Id(2, 0, 1));
}

TEST_F(TextureDBTest, PathsAndAreasByTypeAndNumber) {
  TextureBinFile file = List(1);
  file.sets[0].defaultType = 0x1207;
  TerrainTileRecord& tile = file.sets[0].tiles[1];
  // The two paths of type 10 stand side by side, between paths of other types, so that counting
  // within a type and counting over the whole list give different answers.
  tile.paths = {{6, 10, 0, 0, 1, 1}, {10, 150, 1, 2, 3, 4}, {10, 75, 5, 6, 7, 8}, {2, 300, 9, 9, 9, 9}};
  tile.areas = {{1, 100, 5, 5}, {8, 50, 6, 6}};
  SetupDb(file);
  const int id = Id(2, 0, 1);
  // Type 0 matches any type and n then counts through the whole list; otherwise n counts from the
  // first path of that type. Type 10 with n = 1 is the third path, width 75, and n = 2 would reach
  // the path of type 2, so nothing is returned.
  const struct {
    int type, n;
    float width;  // 0: none
  } paths[] = {{0, 0, 10}, {0, 3, 300}, {0, 4, 0}, {10, 0, 150}, {10, 1, 75}, {10, 2, 0}, {2, 0, 300}, {7, 0, 0}};
  for (const auto& p : paths) {
    const TerrainPath* path = db_.GetPath(id, p.type, p.n);
    if (p.width == 0) {
      EXPECT_EQ(path, nullptr) << p.type << " " << p.n;
    } else {
      ASSERT_NE(path, nullptr) << p.type << " " << p.n;
      EXPECT_EQ(path->width, p.width);
      if (p.type != 0) {
        EXPECT_EQ(path->type, p.type);
      }
    }
  }
  EXPECT_EQ(db_.GetPath(Id(2, 0, 0), 0, 0), nullptr) << "a tile without paths";
  EXPECT_EQ(db_.GetPath(Id(2, 5, 1), 0, 0), nullptr) << "a set outside the list";
  EXPECT_EQ(db_.GetArea(id, 8, 0)->radius, 50.0f);
  EXPECT_EQ(db_.GetArea(id, 0, 2), nullptr);
  EXPECT_EQ(db_.GetArea(id, 1, 1), nullptr) << "the next area is another type";
  EXPECT_EQ(db_.GetDefaultType(id), 0x07) << "the low byte";
  EXPECT_EQ(db_.GetDefaultType(Id(0, 9, 0)), 0);
}

TEST_F(TextureDBTest, AnUnreadableSetCountLeavesAnEmptyDatabase) {
  // Three bytes are too few for the four-byte set count. This is reported in a message box and the
  // program goes on, unlike a missing list, which ends it.
  testsupport::WriteBytes(File("Texture.BIN"), {1, 0, 0});
  Register();
  db_.Setup(device_.Context(), Folder().c_str());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Proceeding with Empty List: " + Folder() + "Texture.BIN:  Couldn't read texture list.");
  EXPECT_EQ(db_.SetCount(), 0);
  EXPECT_EQ(db_.GetDefaultType(0), 0);
  // With no sets even id 0 is outside the database, so both calls must return without touching a
  // tile.
  db_.Request(0);
  EXPECT_FALSE(db_.Select(nullptr, 0));
}

TEST_F(TextureDBTest, ListsTheFileCannotHoldAreRefusedByRecord) {
  // Overwrites one count in a well-formed 60-byte file, so that the count is the only thing wrong.
  // The tile count 1 << 30 is chosen with care: times 28 bytes it is a multiple of 2^32, so a size
  // worked out in 32 bits would come to 0 and seem to fit.
  const auto withCount = [](int at, int32_t value) {
    std::vector<uint8_t> bytes = EncodeTextureBin([] {
      TextureBinFile file;
      file.sets.push_back(TerrainSetRecord{7, {TerrainTileRecord{"Hgood.gif", {{1, 2, 3, 4}}, {}}}});
      return file;
    }());
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  // Patches the encoded bytes because the encoder itself turns down a name without a terminator.
  // The length is passed separately so that the closing zero can be copied or left out: 13 covers
  // the 12 characters and their zero, 20 leaves no zero in the field.
  const auto withName = [](const char* name, size_t length) {
    TextureBinFile file;
    file.sets.push_back(TerrainSetRecord{7, {TerrainTileRecord{"Hgood.gif", {}, {}}}});
    std::vector<uint8_t> bytes = EncodeTextureBin(file);
    std::memcpy(bytes.data() + 16, name, length);
    return bytes;
  };
  // Offsets: set count 0, set 0's tile count 8, tile 0's name 16, area count 36, path count 40.
  const struct {
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {withCount(0, 100000000), "set count 100000000 exceeds the file"},
      {withCount(0, -1), "set count -1 exceeds the file"},
      {withCount(8, 1 << 30), "set 0: tile count 1073741824 exceeds the file"},
      {withCount(36, 2), "set 0, tile 0: area count 2 exceeds the file"},
      {withCount(40, 1), "set 0, tile 0: path count 1 exceeds the file"},
      {withName("HaaaaaaaaaaaaaaaaaaaZ", 20), "set 0, tile 0: the name has no terminator within its 20 bytes"},
      {withName("H..\\..\\x.gif", 13), "set 0, tile 0: the name \"H..\\..\\x.gif\" is refused"},
      {withName("Hsub/x.gif", 11), "set 0, tile 0: the name \"Hsub/x.gif\" is refused"},
      {withName("\0", 1), "set 0, tile 0: the name \"\" is refused"},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    testsupport::WriteBytes(File("Texture.BIN"), c.bytes);
    Register();
    db_.Setup(device_.Context(), Folder().c_str());
    EXPECT_EQ(db_.SetCount(), 0) << c.message;
    ASSERT_EQ(boxes_.size(), 1u) << c.message;
    EXPECT_EQ(boxes_[0], "Proceeding with Empty List: " + Folder() + "Texture.BIN:  " + c.message);
  }
}

TEST_F(TextureDBTest, AMissingListOrImageEndsTheProgram) {
  Register();
  // EXPECT_EXIT runs its statement in a child process, so the exit does not end the test and this
  // process's db_ stays as it was. That is why Setup is called again below, once the list exists.
  EXPECT_EXIT(db_.Setup(device_.Context(), Folder().c_str()), testing::ExitedWithCode(255), "Can't open Texture.BIN");
  TextureBinFile file = List(1);
  testsupport::WriteBytes(File("Texture.BIN"), EncodeTextureBin(file));
  Register();
  db_.Setup(device_.Context(), Folder().c_str());
  EXPECT_EXIT(db_.Request(Id(0, 0, 0)), testing::ExitedWithCode(255), "Failed to open .*Ls0t0.gif");
  // Three bytes are enough for the image to be found and opened but not decoded, which leads to
  // the second message.
  testsupport::WriteBytes(File("Ls0t0.gif"), {'G', 'I', 'F'});
  Register();
  EXPECT_EXIT(db_.Request(Id(0, 0, 0)), testing::ExitedWithCode(255), "Failed to read terrain .*Ls0t0.gif");
}

TEST_F(TextureDBTest, AFolderOf259CharactersEndsTheProgram) {
  // 258 characters and the added one make 259. No list exists here either, yet the message is
  // about the path, so the length is checked before the list is opened.
  const std::string longest(258, 'f');
  EXPECT_EXIT(db_.Setup(device_.Context(), (longest + "g").c_str()), testing::ExitedWithCode(255),
              "Texture path name overflow!");
}

TEST_F(TextureDBTest, IdsOutsideTheDatabaseAreIgnoredAndLoggedOnce) {
  SetupDb(List(2));
  GraphicsLog log;
  // Four bad calls follow, through three methods, and only the first is logged: set 2, tile 0 at
  // resolution 0 is id 0x20.
  db_.Request(Id(0, 2, 0));  // no set 2
  db_.Release(Id(0, 0, 2));  // no tile 2
  EXPECT_FALSE(db_.Select(nullptr, Id(3, 0, 0)));  // no resolution 3
  EXPECT_FALSE(db_.Select(nullptr, -1));
  EXPECT_EQ(log.Count("TextureDB::Request - texture id 0x20 is not in the database"), 1);
  EXPECT_EQ(log.Count("is not in the database"), 1);
  EXPECT_EQ(db_.LoadedTextureCount(), 0);
}

TEST_F(TextureDBTest, RelightingChangesOnlyWhenTheLightDoes) {
  SetupTextures({kFormatX888}, 1, "textures");
  // The log has to exist before SetupDb, because Setup relights once itself.
  GraphicsLog log;
  SetupDb(List(1));
  EXPECT_EQ(log.Count("Relight near 0 sets textures 1 1 1 != 0 0 0"), 1) << "at set-up, before the list is read";
  db_.Request(Id(0, 0, 0));
  ASSERT_TRUE(db_.Select(nullptr, Id(0, 0, 0)));
  TextureHandle* handle = db_.HandleOf(Id(0, 0, 0));
  // A wiped surface shows whether Relight converts again: with the light unchanged it must stay 0.
  handle->Clear();
  db_.Relight();
  EXPECT_EQ(log.Count("Relight near"), 1);
  EXPECT_EQ(SurfacePixels(*handle->surface)[0], 0u);
  // Index 1 is the colour (1, 1, 1). Half of its green is cut to 0, so the expected pixel is
  // 0x010001.
  Light().green = 0.5f;
  db_.Relight();
  EXPECT_EQ(log.Count("Relight near 1 sets textures 1 0.5 1 != 1 1 1"), 1);
  // Texel 1 of the L image is index 1 of palette 0: (1, 1, 1).
  EXPECT_EQ(SurfacePixels(*handle->surface)[1], (1u << 16) | (static_cast<uint32_t>(1 * 0.5f) << 8) | 1u);

  // The switch is a global that other tests share, so its value is kept and put back below.
  const bool night = g_bTerrainNightLighting;
  g_bTerrainNightLighting = true;
  Light().ambient = 0.2f;
  Light().diffuse = 0.2f;
  Light().red = 0.3f;
  db_.Relight();
  EXPECT_EQ(db_.SetPalette(0)->DevicePalette()->Entries()[254], 0xFF8BB3ABu);
  Light().nightVision = true;
  db_.Relight();
  EXPECT_FLOAT_EQ(db_.LightLevel(), 0.703125f);
  EXPECT_EQ(db_.SetPalette(0)->DevicePalette()->Entries()[254] >> 24, 0u) << "night vision is never night here";
  g_bTerrainNightLighting = night;
  db_.Release(Id(0, 0, 0));
}

TEST_F(TextureDBTest, TheOverrideTextureStandsInForRequestedTiles) {
  SetupDb(List(1));
  // The handle lives on the test's stack, so the tile that points to it is released before the
  // test ends; TearDown would clean up the database only after the handle is gone.
  TextureHandle wire;
  db_.SetOverrideTexture(&wire);
  db_.Request(Id(2, 0, 0));
  EXPECT_EQ(db_.LoadedTextureCount(), 0) << "no image read";
  ASSERT_TRUE(db_.Select(nullptr, Id(2, 0, 0)));
  EXPECT_EQ(db_.HandleOf(Id(1, 0, 0)), &wire);
  // Turning the override off affects later requests only: tile 1 now reads its image, while tile 0
  // keeps the override until it is released.
  db_.SetOverrideTexture(nullptr);
  db_.Request(Id(0, 0, 1));
  EXPECT_EQ(db_.LoadedTextureCount(), 1);
  db_.Release(Id(2, 0, 0));
  EXPECT_EQ(db_.HandleOf(Id(2, 0, 0)), nullptr);
  EXPECT_EQ(db_.ActiveTextureCount(), 0) << "the override is not the database's to free";
  db_.Release(Id(0, 0, 1));
}

TEST_F(TextureDBTest, RestoreAllBringsBackLostTextures) {
  SetupTextures({kFormatX888}, 1, "textures");
  SetupDb(List(1));
  db_.Request(Id(1, 0, 0));
  ASSERT_TRUE(db_.Select(nullptr, Id(1, 0, 0)));
  TextureHandle* handle = db_.HandleOf(Id(1, 0, 0));
  const std::vector<uint32_t> drawn = SurfacePixels(*handle->surface);
  // The surface is both wiped and marked lost, so RestoreAll has to bring back the memory and also
  // draw the held image into it again.
  handle->Clear();
  handle->surface->MarkLost();
  db_.RestoreAll();
  EXPECT_EQ(handle->surface->IsLost(), Result::ok);
  EXPECT_EQ(SurfacePixels(*handle->surface), drawn);
  db_.Release(Id(1, 0, 0));
}

TEST_F(TextureDBTest, RequestsAndReleasesAgainstSelectsOnOtherThreads) {
  SetupDb(List(4));
  std::atomic<bool> stop{false};
  // Each loader releases exactly what it requested, so the counts must end at zero however the
  // threads interleave. The fixed seeds repeat each thread's choices, though not their timing.
  const auto loader = [&](uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<int> held;
    while (!stop) {
      // At 12 held ids the loader can only release. The same id may be held several times, by one
      // loader or both, which takes reference counts above 1.
      if (held.size() < 12 && random() % 2 == 0) {
        held.push_back(Id(static_cast<int>(random() % 3), static_cast<int>(random() % 4), static_cast<int>(random() % 2)));
        db_.Request(held.back());
      } else if (!held.empty()) {
        db_.Release(held.back());
        held.pop_back();
      }
    }
    for (const int id : held) db_.Release(id);
  };
  std::thread first(loader, 1), second(loader, 2);
  std::mt19937 random(3);
  int drawn = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    // Select fails whenever no loader holds the id at that moment, so only the successes are
    // counted and at least one is expected.
    if (db_.Select(nullptr, Id(static_cast<int>(random() % 3), static_cast<int>(random() % 4), static_cast<int>(random() % 2)))) ++drawn;
    if (random() % 64 == 0) db_.RestoreAll();
  }
  // The loaders leave their loops and release what they still hold. The counts below are settled
  // only after both joins.
  stop = true;
  first.join();
  second.join();
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(db_.ActiveTextureCount(), 0);
  EXPECT_EQ(db_.LoadedTextureCount(), 0);
  EXPECT_EQ(db_.LoadedSetCount(), 0);
  GraphicsLog log;
  db_.Cleanup();
  EXPECT_EQ(log.Count("TextureDB::Cleanup"), 0) << "nothing left to report";
}

TEST_F(TextureDBTest, CleanUpFreesWhatIsStillHeld) {
  SetupDb(List(1));
  db_.Request(Id(2, 0, 0));
  // Leaves three images, one texture and the set's palette for Cleanup to free, with no Release
  // before it.
  db_.Select(nullptr, Id(2, 0, 0));
  GraphicsLog log;
  db_.Cleanup();
  EXPECT_EQ(log.Count("TextureDB::Cleanup"), 0) << "everything held was freed: nothing to report";
  EXPECT_EQ(db_.ActiveTextureCount(), 0);
  EXPECT_EQ(db_.LoadedTextureCount(), 0);
  EXPECT_EQ(db_.LoadedSetCount(), 0);
  EXPECT_FALSE(TheTimeManager.IsRegistered(&TextureDB::TimeUpdateCallback, &db_));
  EXPECT_EQ(db_.SetCount(), 0);
}

}  // namespace
