// The effect textures of the sample installation on the headless display, their alpha shaping
// and relight, and what the special drawings decide on a real renderer: daylight and the
// alpha-effects switch on flashes, the puff count of clusters by distance, atlas puffs at the
// viewport's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "SpriteScene.h"
#include "graphics/device/Palette.h"
#include "graphics/device/Texture.h"

namespace {

class Drawable2DScene : public SpriteScene {
 protected:
  // Sprites whose draw steps the test can see.
  class Sprite : public Drawable2D {
   public:
    using Drawable2D::Drawable2D;
    using Drawable2D::puffStage;
  };
};

TEST_F(Drawable2DScene, EveryEffectTextureOfTheSampleComesUpAndNoLoadFailsAndTheyGoAgain) {
  const LogCapture log("graphics");
  TheLogFile.Configure("graphics notice");
  Cleanup2DTextures();
  Setup2DTextures();
  for (int n = 0; n < 7; ++n) {
    EXPECT_NE(AtlasTexture(n), nullptr) << "atlas " << n;
    EXPECT_NE(AtlasTexture(n + kGreenAtlasOffset), nullptr) << "green atlas " << n;
  }
  for (int n = 0; n < kEffectTextureCount; ++n) {
    EXPECT_NE(EffectTexture(n, false), nullptr) << "effect " << n;
    EXPECT_NE(EffectTexture(n, true), nullptr) << "green effect " << n;
  }
  EXPECT_EQ(log.Count("Couldn't load and create"), 0) << log.Text();
  EXPECT_EQ(log.Count("Relight 2d textures"), 1);
  Relight2DTextures();
  EXPECT_EQ(log.Count("Relight 2d textures"), 1) << "the same light again relights nothing";
  const Drawable2D fresh(1, 1.0f, Tpoint{});
  Relight2DTextures();
  EXPECT_EQ(log.Count("Relight 2d textures"), 2) << "a new sprite asks for a relight in full";
  Cleanup2DTextures();
  EXPECT_EQ(AtlasTexture(0), nullptr);
  EXPECT_EQ(EffectTexture(0, false), nullptr);
}

TEST_F(Drawable2DScene, AtlasAndEffectPalettesAreShapedForBlending) {
  const uint32_t* atlas = AtlasTexture(0)->palette->Entries();
  const uint32_t* green = AtlasTexture(kGreenAtlasOffset)->palette->Entries();
  EXPECT_EQ(atlas[0] >> 24, 0u);
  EXPECT_EQ(green[0] >> 24, 0u);
  for (int i = 1; i < 256; ++i) {
    const uint32_t e = atlas[i];
    const uint32_t mean = ((e & 0xff) + ((e >> 8) & 0xff) + ((e >> 16) & 0xff)) / 3;
    ASSERT_EQ(e >> 24, std::max(120u, mean)) << "atlas entry " << i;
    ASSERT_EQ(green[i] & 0x00ff00ffu, 0u) << "green atlas entry " << i << " keeps red or blue";
    ASSERT_EQ(green[i] >> 24, std::max(120u, (green[i] >> 8) & 0xff)) << "green atlas entry " << i;
  }
  for (const int n : {11, 12}) {
    const uint32_t* e = EffectTexture(n, false)->palette->Entries();
    for (int i = 1; i < 256; ++i) ASSERT_EQ(e[i] >> 24, 72u) << "effect " << n << " entry " << i;
  }
  const uint32_t* puff = EffectTexture(0, false)->palette->Entries();
  const uint32_t* greenPuff = EffectTexture(0, true)->palette->Entries();
  for (int i = 1; i < 256; ++i) {
    ASSERT_LE(puff[i] >> 24, static_cast<uint32_t>(i)) << "the sample's alpha is the index, at most kept";
    ASSERT_EQ(greenPuff[i] >> 24, puff[i] >> 24) << "the green set takes the alpha of the same entry";
    ASSERT_EQ(greenPuff[i] & 0x00ff00ffu, 0u);
  }
}

}  // namespace

namespace {

class Drawable2DDrawing : public SpriteScene {
 protected:
  // How many pixels of the frame are not black.
  int LitPixels(ImageBuffer& buffer) {
    int lit = 0;
    for (const uint32_t p : Pixels(buffer)) lit += (p & 0x00ffffffu) != 0 ? 1 : 0;
    return lit;
  }
};

TEST_F(Drawable2DDrawing, FlashesWithoutBNeedTheAlphaEffectsAndAreHalvedInFullDaylight) {
  Place();
  struct Case {
    int kind;
    bool alphaEffects;
    bool drawn;
    float alpha;  // after the draw
  };
  const Case cases[] = {
      {17, false, false, 1.0f},  // no B: nothing with the switch off
      {17, true, true, 0.5f},    // light level 1: half the start alpha
      {16, false, true, 0.6f},   // B: drawn anyway, never dimmed
      {14, true, true, 1.0f},
  };
  ASSERT_FLOAT_EQ(EffectLightLevel(), 1.0f);
  for (const Case& c : cases) {
    Drawable2D flash(c.kind, 40.0f, Ahead(800.0f, 0.0f));
    DrawSprites({&flash}, 10000, 0, c.alphaEffects);
    EXPECT_EQ(LitPixels(*buffer_) > 0, c.drawn) << "kind " << c.kind;
    EXPECT_NEAR(flash.Alpha(), c.alpha, 1e-5f) << "kind " << c.kind;
  }
}

TEST_F(Drawable2DDrawing, AnAtlasPuffAtTheViewportsEdgeIsSkippedAndAnEffectPuffClipped) {
  Place();
  const float edge = -15000.0f * std::tan(30.0f * 3.14159265f / 180.0f);
  struct Case {
    int kind;
    float right;
    bool drawn;
  };
  const Case cases[] = {{4, 0.0f, true}, {4, edge, false}, {41, 0.0f, true}, {41, edge, true}};
  for (const Case& c : cases) {
    Drawable2D cluster(c.kind, 1500.0f, Ahead(15000.0f, c.right));
    DrawSprites({&cluster}, 10000, 200);
    EXPECT_EQ(LitPixels(*buffer_) > 0, c.drawn) << "kind " << c.kind << " at " << c.right << " ft right";
  }
}

TEST_F(Drawable2DDrawing, AFinalStageKind44ClusterDrawsOnePuffWithTexture6Or10) {
  Place();
  Drawable2D cluster(44, 60.0f, Ahead(600.0f, 0.0f));
  DrawSprites({&cluster}, 20000, 2500);
  EXPECT_TRUE(cluster.PuffStage() == 6 || cluster.PuffStage() == 10) << cluster.PuffStage();
  EXPECT_TRUE(cluster.Fading());
  EXPECT_GT(LitPixels(*buffer_), 0);
}

// The atlas a sprite draws from: the green set 15 places on in green mode; and a sprite of a kind
// outside the table leaves the frame black.
TEST_F(Drawable2DDrawing, GreenModeDrawsFromTheGreenAtlasAndAStrangeKindDrawsNothing) {
  Place();
  struct Case {
    int kind;
    bool green;
    int atlas;  // -1: no texture, nothing drawn
  };
  const Case cases[] = {{1, false, 0}, {1, true, 15}, {22, true, 20}, {66, false, -1}, {-1, true, -1}};
  for (const Case& c : cases) {
    SetEffectGreenMode(c.green);
    Drawable2D sprite(c.kind, 40.0f, Ahead(800.0f, 0.0f));
    DrawSprites({&sprite}, 10000, 100);
    if (c.atlas < 0) {
      EXPECT_EQ(sprite.CurrentTexture(), nullptr) << "kind " << c.kind;
      EXPECT_EQ(LitPixels(*buffer_), 0) << "kind " << c.kind;
    } else {
      EXPECT_EQ(sprite.CurrentTexture(), AtlasTexture(c.atlas)) << "kind " << c.kind << " green " << c.green;
      EXPECT_GT(LitPixels(*buffer_), 0) << "kind " << c.kind << " green " << c.green;
    }
  }
  SetEffectGreenMode(false);
}

}  // namespace

namespace {

// Every kind in the table, a few of each near and far across the view and off its edges, drawn
// in one frame at several moments of their lives.
TEST_F(Drawable2DDrawing, EveryKindDrawsAtEveryMomentWithoutFault) {
  Place();
  const float corners[4][3] = {{0, -1, -1}, {0, -1, 1}, {0, 1, 1}, {0, 1, -1}};
  const float cornerTextures[4][3] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  const float axis[3][3] = {{0, 0.8f, -0.6f}, {0, 0.6f, 0.8f}, {1, 0, 0}};
  std::vector<std::unique_ptr<Drawable2D>> sprites;
  for (int kind = 0; kind < kDrawable2DKindCount; ++kind) {
    for (int i = 0; i < 6; ++i) {
      const Tpoint at = Ahead(40.0f + 900.0f * static_cast<float>(i), 180.0f * static_cast<float>(i % 3 - 1) * i,
                              40.0f * static_cast<float>(i % 2));
      if (Drawable2DKindRecord(kind)->Has(sprite_flags::C) || Drawable2DKindRecord(kind)->Has(sprite_flags::U)) {
        sprites.push_back(std::make_unique<Drawable2D>(kind, 20.0f, at, 4, corners, cornerTextures));
      } else {
        sprites.push_back(std::make_unique<Drawable2D>(kind, 20.0f, at, axis));
      }
    }
  }
  std::vector<Drawable2D*> all;
  for (const auto& s : sprites) all.push_back(s.get());
  for (const uint32_t age : {0u, 40u, 700u, 2500u, 9000u}) {
    for (const bool effects : {true, false}) {
      DrawSprites(all, 100000, age, effects);
      SetEffectGreenMode(!effects);
    }
  }
}

}  // namespace

namespace {

class Drawable2DCentre : public SpriteScene {
 protected:
  // The green of the pixel at the middle of the view.
  int CentreGreen() { return static_cast<int>((Pixels(*buffer_)[kHeight / 2 * kWidth + kWidth / 2] >> 8) & 0xff); }
};

TEST_F(Drawable2DCentre, Kind15FadesAsTheViewerComesNearerThanItsSize) {
  Place();
  // The same size on the screen at both distances.
  Drawable2D near(15, 20.0f, Ahead(500.0f, 0.0f));
  DrawSprites({&near}, 10000, 0);
  const int half = CentreGreen();
  Drawable2D far(15, 80.0f, Ahead(2000.0f, 0.0f));
  DrawSprites({&far}, 10000, 0);
  const int full = CentreGreen();
  ASSERT_GT(full, 20);
  EXPECT_NEAR(static_cast<double>(half) / full, 0.5, 0.08) << half << " against " << full;
}

}  // namespace

namespace {

// A texture folder holding only some of the effect art, the rest missing or cut short.
TEST_F(Drawable2DScene, MissingAndDamagedEffectArtIsNamedAndSkippedAndGoesCleanly) {
  const TempFolder folder;
  const std::string objects = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects/";
  for (const char* name : {"bom0001.gif", "bom0016.gif", "sfx01.APL", "sfxg02.GIF"}) {
    std::filesystem::copy_file(objects + name, folder / name);
  }
  const std::vector<uint8_t> whole = testsupport::ReadBytes(objects + "bom0003.gif");
  testsupport::WriteBytes(folder / "bom0003.gif",
                          std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
  const LogCapture log("graphics");
  Cleanup2DTextures();
  ASSERT_EQ(ResAddPath(folder.Path().c_str(), false), 1);
  SetupTextures(kAllFormats, 2, folder.Path().c_str());
  Setup2DTextures();
  EXPECT_NE(AtlasTexture(0), nullptr);
  EXPECT_NE(AtlasTexture(15), nullptr);
  for (const int n : {1, 2, 3, 6, 16, 21}) EXPECT_EQ(AtlasTexture(n), nullptr) << "atlas " << n;
  EXPECT_NE(EffectTexture(0, false), nullptr);
  EXPECT_EQ(EffectTexture(1, false), nullptr);
  EXPECT_NE(EffectTexture(1, true), nullptr) << "a green texture without its effect texture keeps its own alpha";
  EXPECT_EQ(log.Count("Couldn't load and create sfx graphics nr. "), 12);
  EXPECT_EQ(log.Count("Couldn't load and create green sfx graphics nr. "), 12);
  EXPECT_GE(log.Count("bom0003.gif"), 1) << "the cut atlas is named\n" << log.Text();
  Cleanup2DTextures();
}

}  // namespace
