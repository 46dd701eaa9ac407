// The sample theater's terrain textures, as calix-mkdata writes them, read by both databases
// with Texture.zip mounted at the texture folder.
#include <gtest/gtest.h>

#include <string>

#include "TerrainFixture.h"
#include "graphics/terrain/FarTexDB.h"
#include "graphics/terrain/TextureDB.h"

namespace {

const std::string kTextureFolder = std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/texture";

// Fixture that opens the near and the far database on the sample's texture folder. The archive is
// attached to that folder before a test calls Setup, so the databases can find the files inside it
// under the folder's own path.
class SampleTextures : public TerrainFixture {
 protected:
  void SetUp() override {
    TerrainFixture::SetUp();
    // The order matters: the resource system is started, the folder is made known to it, and then
    // the archive is attached there.
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(kTextureFolder.c_str(), false), 1);
    ASSERT_GE(ResAttach(kTextureFolder.c_str(), (kTextureFolder + "/Texture.zip").c_str(), false), 0);
  }
  void TearDown() override {
    near_.Cleanup();
    far_.Cleanup();
    TerrainFixture::TearDown();
  }
  TextureDB near_;
  FarTexDB far_;
};

TEST_F(SampleTextures, EveryTileHasItsThreeResolutions) {
  ASSERT_EQ(near_.Setup(device_.Context(), kTextureFolder.c_str()), 1);
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(near_.SetCount(), 7) << "water, beach, grass, forest, rock, river, airbase";
  for (int set = 0; set < near_.SetCount(); ++set) {
    ASSERT_GT(near_.TileCount(set), 0) << set;
    for (int tile = 0; tile < near_.TileCount(set); ++tile) {
      // The resolution sits from bit 12 up, the set from bit 4 and the tile in the low four bits:
      // set 5, tile 1 at resolution 2 is 0x2051.
      const int top = 2 << 12 | set << 4 | tile;
      // One request for the top resolution must make all three selectable, with widths 64, 128 and
      // 256, and the single release below must unload them all.
      near_.Request(top);
      for (int r = 0; r < 3; ++r) {
        const int id = r << 12 | set << 4 | tile;
        ASSERT_TRUE(near_.Select(nullptr, id)) << near_.ImagePath(set, tile, r);
        EXPECT_EQ(near_.HandleOf(id)->imageWidth, 64 << r) << near_.ImagePath(set, tile, r);
      }
      near_.Release(top);
    }
  }
  EXPECT_EQ(near_.LoadedTextureCount(), 0);
}

TEST_F(SampleTextures, GroundTypesOfWaterRoughAndHardGround) {
  ASSERT_EQ(near_.Setup(device_.Context(), kTextureFolder.c_str()), 1);
  // The resolution bits stay 0, as ground types are asked for by set and tile.
  const auto id = [](int set, int tile) { return set << 4 | tile; };
  EXPECT_EQ(near_.GetDefaultType(id(0, 0)), 1) << "water";
  for (int set = 1; set < 7; ++set) {
    EXPECT_GE(near_.GetDefaultType(id(set, 0)), 6) << set;
    EXPECT_LE(near_.GetDefaultType(id(set, 0)), 9) << set;
  }
  ASSERT_NE(near_.GetPath(id(5, 0), 2, 0), nullptr) << "the river is water";
  // Type 10 is also what the sample terrain test expects under the runway and the apron.
  for (int tile = 0; tile < 2; ++tile) EXPECT_NE(near_.GetPath(id(6, tile), 10, 0), nullptr) << "runway, taxiway";
  const TerrainArea* apron = near_.GetArea(id(6, 2), 10, 0);
  ASSERT_NE(apron, nullptr);
  EXPECT_GT(apron->radius, 0.0f);
  EXPECT_NE(near_.GetArea(id(1, 1), 2, 0), nullptr) << "a pool on the beach";
}

TEST_F(SampleTextures, OneFarTilePerSet) {
  // The far database is given the folder with a trailing slash, the near one without.
  ASSERT_EQ(far_.Setup(device_.Context(), (kTextureFolder + "/").c_str()), 1);
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(far_.TileCount(), 7);
  for (int tile = 0; tile < 7; ++tile) {
    // A far tile has a single image, so its id is the plain tile number without set or resolution
    // bits.
    far_.Request(tile);
    EXPECT_TRUE(far_.Select(nullptr, tile));
    far_.Release(tile);
  }
}

}  // namespace
