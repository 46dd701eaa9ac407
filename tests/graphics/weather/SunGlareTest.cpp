// The sun's glare and lens flare over the sample theater: the glare's strength by the sun's
// height, the view's direction and the cloud shade at the camera, and frames of the disc alone
// (the cockpit's view) and with the flare.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/otw/WeatherScene.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/EffectShapes.h"
#include "graphics/weather/DrawableOvercast.h"
#include "graphics/weather/SunGlare.h"

namespace {

using namespace weather_scene;

class SunGlareTest : public WeatherScene {
 protected:
  void SetUp() override {
    WeatherScene::SetUp();
    BuildEffectTables(&TheEffectTables());
    Relight2DTextures();
  }
  // The camera at the fixture's place, yawed and pitched (up positive), the sun due north.
  void Look(float yawDegrees, float pitchDegrees) {
    const float y = yawDegrees * kDegree, p = pitchDegrees * kDegree;
    const float forward[3] = {std::cos(p) * std::cos(y), std::cos(p) * std::sin(y), -std::sin(p)};
    const float right[3] = {-std::sin(y), std::cos(y), 0.0f};
    const float down[3] = {std::sin(p) * std::cos(y), std::sin(p) * std::sin(y), std::cos(p)};
    float m[3][3];
    for (int i = 0; i < 3; ++i) {
      m[i][0] = forward[i];
      m[i][1] = right[i];
      m[i][2] = down[i];
    }
    const double at[3] = {kX, kY, -2000.0};
    renderer_.SetCamera(at, m);
  }
  std::vector<uint32_t> GlareFrame(bool flare) {
    renderer_.StartFrame();
    renderer_.SetBackground(0xFF000000u);
    renderer_.ClearFrame(1 | 2);
    DrawSunGlare(&renderer_, flare);
    renderer_.FinishFrame();
    return Pixels(*buffer_);
  }
  static int Grey(uint32_t p) { return static_cast<int>(p & 0xFF); }
};

TEST_F(SunGlareTest, TheGlareGrowsWithTheSunsHeightAndTheViewTowardsIt) {
  struct Case {
    float sun, yaw, pitch, strength;
  };
  const float at19 = (std::sin(19.0f * kDegree) - 0.309017f) / 0.033003f;
  const Case cases[] = {
      {19.0f, 0.0f, 19.0f, at19},                                    // about 0.5
      {17.0f, 0.0f, 17.0f, 0.0f},                                    // too low
      {30.0f, 0.0f, -16.0f, 0.0f},                                   // 46 degrees off: k under 0.7
      {30.0f, 0.0f, -14.0f, (std::cos(44.0f * kDegree) - 0.7f) / 0.3f},  // 44 degrees off
      {30.0f, 60.0f, 30.0f, 0.0f},                                   // aside: k = 0.625
      {30.0f, 0.0f, 30.0f, 1.0f},
      {60.0f, 0.0f, 20.0f, (std::cos(40.0f * kDegree) - 0.7f) / 0.3f},
  };
  for (const Case& c : cases) {
    Sun(c.sun);
    Look(c.yaw, c.pitch);
    EXPECT_NEAR(SunGlareStrength(&renderer_), c.strength, 2e-3f) << c.sun << " " << c.yaw << " " << c.pitch;
  }
  EXPECT_NEAR(at19, 0.5f, 0.01f);
}

TEST_F(SunGlareTest, AFullOvercastHidesTheGlareUnlessCloudsAreOff) {
  Sun(30.0f);
  Look(0.0f, 30.0f);
  const int a = static_cast<int>(std::floor(kX / weather_.cellSize)), b = static_cast<int>(std::floor(kY / weather_.cellSize));
  DrawableOvercast tile(DrawableOvercast::kFullOvercast, a, b);
  tile.SetCell(a, b);
  view_.WeatherList()->InsertObject(&tile);
  RebuildShadows();
  const float camera[3] = {static_cast<float>(kX), static_cast<float>(kY), -2000.0f};
  float ground[3];
  renderer_.GetShadowPoint(camera, ground);
  ASSERT_EQ(renderer_.CloudShadowFactor(ground[0], ground[1], camera[2]), 0.0f);
  EXPECT_EQ(SunGlareStrength(&renderer_), 0.0f);
  gPlayerOptions.SimDisplayOptionC = 1;  // clouds off
  EXPECT_NEAR(SunGlareStrength(&renderer_), 1.0f, 1e-4f);
  gPlayerOptions.SimDisplayOptionC = 0;
  gPlayerOptions.SimFlags = 0x800;  // the shadow bit
  EXPECT_NEAR(SunGlareStrength(&renderer_), 1.0f, 1e-4f);
  gPlayerOptions.SimFlags = 0;
  view_.WeatherList()->RemoveObject(&tile);
}

TEST_F(SunGlareTest, TheCockpitSeesTheDiscAndTheOutsideViewTheFlareToo) {
  Sun(19.0f);
  Look(0.0f, 19.0f);
  const std::vector<uint32_t> disc = GlareFrame(false);
  const int centre = Grey(disc[static_cast<size_t>((kHeight / 2) * kWidth + kWidth / 2)]);
  EXPECT_NEAR(centre, 89, 6) << "alpha 0.7 s, s about 0.5";
  EXPECT_EQ(Grey(disc[0]), 0) << "the disc stays around the sun";
  const std::vector<uint32_t> flare = GlareFrame(true);
  int changed = 0;
  for (size_t i = 0; i < disc.size(); ++i) changed += disc[i] != flare[i] ? 1 : 0;
  EXPECT_GT(changed, 100);
  // A faint glare draws only the elements bright enough: 0.004 x 0.37 x 0.8 and 0.004 x 0.35 x 0.8.
  EXPECT_EQ(DrawLensFlare(&renderer_, 0.004f), 2);
  EXPECT_EQ(DrawLensFlare(&renderer_, 0.0001f), 0);
  EXPECT_EQ(DrawLensFlare(&renderer_, 0.5f), 10);
}

}  // namespace
