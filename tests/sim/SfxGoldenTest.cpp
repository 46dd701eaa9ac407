// A seeded ground explosion over the sample airbase, run through the driver's effect passes with
// its sprites in the scene's display lists, drawn at 0.5 s and at 2 s and compared with reviewed
// golden images by ImageMagick. Drawn headless (EGL) and again through a real window on a private
// X server (Xvfb). CALIX_SFX_GOLDEN_OUT=1 writes new goldens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "XServer.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/sprites/SpriteScene.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sfx/SfxClass.h"
#include "vortlib/classtable/VisIdMap.h"

namespace {

class SfxGolden : public SpriteScene {
 protected:
  void SetUp() override {
    SpriteScene::SetUp();
    ResetSfxCounters();
    SetSfxLevel(5.0f);
    SetSfxClockForTest(10000);
    sfxWind[0] = sfxWind[1] = 0.0f;
    sfxWindRefreshMs = 0xFFFFFFFFu;
    OTWDriver.simRunning = 1;
  }
  void TearDown() override {
    OTWDriver.ClearSfxLists();
    OTWDriver.RunDeferredListChanges();
    OTWDriver.viewpoint = nullptr;
    OTWDriver.simRunning = 0;
    ClearSfxClockForTest();
    ResetSfxCounters();
    SpriteScene::TearDown();
  }

  // The explosion 600 ft north of the camera, the effect passes run every 50 ms up to `ms`.
  void Explode(unsigned untilMs) {
    Place();
    OTWDriver.viewpoint = &view_;  // the effects' drawables go into the scene's display lists
    platform::Srand(kSeed);
    const float at[3] = {static_cast<float>(kX) + 600.0f, static_cast<float>(kY), GroundAt(kX + 600.0, kY)};
    QueueSfx(new SfxClass(5, at, 20.0f, 100.0f));
    for (unsigned ms = 10000; ms <= untilMs; ms += 50) {
      SetSfxClockForTest(ms);
      TheTimeManager.currentTime = ms;
      gMajorFrameSec = 0.05f;
      OTWDriver.ExecSfx();
    }
    const double eye[3] = {kX, kY, GroundAt(kX, kY) - 150.0};
    const double target[3] = {kX + 600.0, kY, GroundAt(kX + 600.0, kY) - 150.0};
    Frame(eye, target);
  }

  void Compare(const std::string& name) {
    const TempFolder folder;
    const std::string ours = folder / (name + ".ppm");
    testsupport::WriteBytes(ours, Ppm(Pixels(*buffer_), kWidth, kHeight));
    const std::string golden = std::string(SFX_GOLDEN_FOLDER) + "/" + name + ".png";
    if (const char* out = std::getenv("CALIX_SFX_GOLDEN_OUT"); out != nullptr && *out != '\0') {
      testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
      return;
    }
    const std::string result =
        testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 4% '" + ours + "' '" + golden + "' null: 2>&1; true");
    char* end = nullptr;
    const double differing = std::strtod(result.c_str(), &end);
    ASSERT_NE(end, result.c_str()) << "compare said: " << result;
    EXPECT_LE(differing, 0.005 * kWidth * kHeight) << "pixels differing by more than 4%";
  }
};

TEST_F(SfxGolden, GroundExplosionAtHalfASecond) {
  Explode(10500);
  EXPECT_GT(SfxLive(), 1) << "the explosion has children";
  Compare("golden_sfx_explosion_0_5s");
}

TEST_F(SfxGolden, GroundExplosionAtTwoSeconds) {
  Explode(12000);
  Compare("golden_sfx_explosion_2s");
}

// The models of the effect types that show one stand in the sample library at the object their
// visual id names through the sample's visual-id map.
TEST_F(SfxGolden, EffectModelsStandInTheSampleLibrary) {
  VisIdMap map;
  const std::string file = std::string(CALIX_SAMPLE_DATA) + "/Campaign/Save/visid.map";
  FILE* text = std::fopen(file.c_str(), "r");
  ASSERT_NE(text, nullptr) << file;
  map.Read(text);
  std::fclose(text);
  const std::pair<int, int> visuals[] = {{11, 64}, {12, 65}, {107, 127}, {108, 128}, {109, 129}, {119, sfxMarkerVisId}};
  for (const auto& [type, visual] : visuals) {
    const ObjectParent* object = ObjectParent::Get(map.Map(visual));
    ASSERT_NE(object, nullptr) << "type " << type << " visual " << visual;
    EXPECT_GT(object->nLODs, 0) << "type " << type << " visual " << visual << " has nothing to draw";
  }
}

TEST(SfxGoldenOnX, TheSameFramesThroughARealWindow) {
  std::string why;
  const std::optional<std::string> output = testsupport::RunAgainOnXServer("SfxGolden.*", &why);
  if (!output) GTEST_SKIP() << why;
  EXPECT_NE(output->find("[  PASSED  ] 3 tests."), std::string::npos) << *output;
}

}  // namespace
