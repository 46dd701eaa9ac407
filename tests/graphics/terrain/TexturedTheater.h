#pragma once
// A small theater of a test's own over textures: the sample theater's texture folder (or a
// texture list of the test's own) with both terrain texture databases set up on the headless
// display, and the map set up on the theater.
#include <string>

#include "TerrainFixture.h"
#include "TheaterFixture.h"
#include "graphics/terrain/TerrainTextures.h"

class TexturedTheater : public TerrainFixture {
 protected:
  void TearDown() override {
    TheMap.Cleanup();
    gTerrainTextures.Cleanup();
    gFarTextures.Cleanup();
    SetTheaterOriginHooks(TheaterOriginHooks{});
    TerrainFixture::TearDown();
  }

  static std::string SampleTextureFolder() { return std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/texture"; }
  // Both databases on the sample theater's textures, with Texture.zip mounted.
  void UseSampleTextures() {
    const std::string folder = SampleTextureFolder();
    ResExit();
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(folder.c_str(), false), 1);
    ASSERT_GE(ResAttach(folder.c_str(), (folder + "/Texture.zip").c_str(), false), 0);
    ASSERT_EQ(gTerrainTextures.Setup(device_.Context(), folder.c_str()), 1);
    ASSERT_EQ(gFarTextures.Setup(device_.Context(), (folder + "/").c_str()), 1);
  }
  // The near database on a list of the test's own (no images: ground types only).
  void UseTextureList(const TextureBinFile& list) {
    testsupport::WriteBytes(File("Texture.BIN"), EncodeTextureBin(list));
    Register();
    ASSERT_EQ(gTerrainTextures.Setup(device_.Context(), Folder().c_str()), 1);
  }

  // The sample's grass tile 0 at the lowest resolution, and the grass far tile.
  static int SampleNearId(int, int) { return 0 << 12 | 2 << 4 | 0; }
  static int SampleFarId(int, int) { return 2; }

  // The small theater's level 0 carries near textures, level 1 far ones, of the sample's grass.
  void LoadTheater() {
    UseSampleTextures();
    theater_.nearLevel = 0;
    theater_.texture = [](int level, int px, int py) {
      return static_cast<uint32_t>(level == 0 ? SampleNearId(px, py) : SampleFarId(px, py));
    };
    theater_.Write(theaterFolder_);
    ASSERT_EQ(TheMap.Setup(theaterFolder_.Path().c_str()), theater_.levelCount);
  }
  TLevel& Level(int n) { return *TheMap.Level(n); }

  TempFolder theaterFolder_;
  SmallTheater theater_;
};
