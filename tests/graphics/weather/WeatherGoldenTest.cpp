// Fixed frames of the weather over the sample valley, compared with reviewed golden images by
// ImageMagick: the valley seen from above through an overcast's fringe, a cloud's shadow on
// the valley from above, and the sun's glare with the lens flare. Drawn headless (EGL) and again
// through a real window on a private X server (Xvfb).
// CALIX_WEATHER_GOLDEN_OUT=1 writes new goldens (review them before committing).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "XServer.h"
#include "graphics/otw/WeatherScene.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/EffectShapes.h"
#include "graphics/weather/DrawableOvercast.h"
#include "graphics/weather/FogTiles.h"
#include "graphics/weather/SunGlare.h"

namespace {

using namespace weather_scene;

class WeatherGolden : public WeatherScene {
 protected:
  void SetUp() override {
    WeatherScene::SetUp();
    SetupFogTiles();
    BuildEffectTables(&TheEffectTables());
    Relight2DTextures();
  }
  void TearDown() override {
    CleanupFogTiles();
    WeatherScene::TearDown();
  }
  // The rotation of a camera yawed from north and pitched (up positive): columns forward, right,
  // down.
  static void Look(float yawDegrees, float pitchDegrees, float m[3][3]) {
    const float y = yawDegrees * kDegree, p = pitchDegrees * kDegree;
    const float forward[3] = {std::cos(p) * std::cos(y), std::cos(p) * std::sin(y), -std::sin(p)};
    const float right[3] = {-std::sin(y), std::cos(y), 0.0f};
    const float down[3] = {std::sin(p) * std::cos(y), std::sin(p) * std::sin(y), std::cos(p)};
    for (int i = 0; i < 3; ++i) {
      m[i][0] = forward[i];
      m[i][1] = right[i];
      m[i][2] = down[i];
    }
  }
  float Ground() const { return view_.GetGroundLevelApprox(static_cast<float>(kX), static_cast<float>(kY)); }
  // The whole out-the-window scene from a point, a second after the last frame.
  std::vector<uint32_t> Scene(double x, double y, double z, const float rotation[3][3]) {
    weather_.now += 1000.0f;
    view_.Update(x, y, z);
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    renderer_.DrawScene(nullptr, rotation);
    renderer_.FinishFrame();
    return Pixels(*buffer_);
  }
  void Compare(const std::vector<uint32_t>& frame, const std::string& name) {
    const TempFolder folder;
    const std::string ours = folder / (name + ".ppm");
    testsupport::WriteBytes(ours, Ppm(frame, kWidth, kHeight));
    const std::string golden = std::string(WEATHER_GOLDEN_FOLDER) + "/golden_" + name + ".png";
    if (const char* out = std::getenv("CALIX_WEATHER_GOLDEN_OUT"); out != nullptr && *out != '\0') {
      testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
      return;
    }
    const std::string result =
        testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 3% '" + ours + "' '" + golden + "' null: 2>&1; true");
    char* end = nullptr;
    const double differing = std::strtod(result.c_str(), &end);
    ASSERT_NE(end, result.c_str()) << "compare said: " << result;
    EXPECT_LE(differing, 0.005 * kWidth * kHeight) << name << ": pixels differing by more than 3%";
  }
};

TEST_F(WeatherGolden, TheValleyThroughTheOvercastsFringe) {
  Sun(50.0f);
  const int a = static_cast<int>(std::floor(kX / weather_.cellSize));
  const int b = static_cast<int>(std::floor(kY / weather_.cellSize));
  // Full overcast in the cell west of the fringe, whose cover fades from its west side; seen from
  // above, from just east of the fringe's cell, looking west and down through it.
  DrawableOvercast full(DrawableOvercast::kFullOvercast, a, b - 1);
  full.SetCell(a, b - 1);
  DrawableOvercast fringe(17, a, b);
  fringe.SetCell(a, b);
  view_.WeatherList()->InsertObject(&full);
  view_.WeatherList()->InsertObject(&fringe);
  renderer_.texturedLevels = 2;
  float west[3][3];
  Look(-90.0f, -8.0f, west);
  const double y = fringe.YMax() + 0.05 * (fringe.YMax() - fringe.YMin());
  const std::vector<uint32_t> frame = Scene(fringe.X(), y, Ground() - 9000.0, west);
  view_.WeatherList()->RemoveObject(&fringe);
  view_.WeatherList()->RemoveObject(&full);
  Compare(frame, "overcast_fringe");
}

TEST_F(WeatherGolden, ACloudsShadowOnTheValley) {
  Sun(70.0f);
  const float ground = Ground();
  const float down[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};  // forward straight down, right east
  const std::vector<uint32_t> sunny = Scene(kX, kY, ground - 9000.0, down);
  TestCloud cloud(static_cast<float>(kX), static_cast<float>(kY), ground - 6000.0f, 3000.0f, DrawableObject::kCloud);
  view_.WeatherList()->InsertObject(&cloud);
  const std::vector<uint32_t> frame = Scene(kX, kY, ground - 9000.0, down);
  view_.WeatherList()->RemoveObject(&cloud);
  int darker = 0;
  for (size_t i = 0; i < frame.size(); ++i) darker += (frame[i] & 0xFF00) + 0x1000 < (sunny[i] & 0xFF00) ? 1 : 0;
  EXPECT_GT(darker, kWidth * kHeight / 10) << "the shadow darkens a good part of the frame";
  Compare(frame, "valley_shadow");
}

TEST_F(WeatherGolden, TheSunsGlareWithTheFlare) {
  Sun(30.0f);
  float towards[3][3];
  Look(8.0f, 24.0f, towards);
  const double at[3] = {kX, kY, -2000.0};
  renderer_.SetCamera(at, towards);
  ASSERT_GT(SunGlareStrength(&renderer_), 0.5f);
  renderer_.StartFrame();
  renderer_.SetBackground(0xFF000000u);
  renderer_.ClearFrame(1 | 2);
  DrawSunGlare(&renderer_, true);
  renderer_.FinishFrame();
  Compare(Pixels(*buffer_), "sun_glare");
}

// The same frames through a window on a private X server: this program again, on that display.
TEST(WeatherGoldenOnX, TheSameFramesThroughARealWindow) {
  std::string why;
  const std::optional<std::string> output = testsupport::RunAgainOnXServer("WeatherGolden.*", &why);
  if (!output) GTEST_SKIP() << why;
  EXPECT_NE(output->find("[  PASSED  ] 3 tests."), std::string::npos) << *output;
}

}  // namespace
