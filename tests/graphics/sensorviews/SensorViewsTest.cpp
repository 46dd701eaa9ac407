// The sensor, seeker, night-vision and recording-view renderers: which of the out-the-window
// renderer's steps each one keeps, replaces or drops (seen through an environment that counts
// what the steps ask of it), their terrain colour rules, and the colours they keep over a change
// of the time of day.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SensorScene.h"
#include "app/ConfigVars.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/otw/NightVisionTables.h"
#include "graphics/sensorviews/RenderNVG.h"
#include "graphics/sensorviews/RenderRecordingView.h"
#include "graphics/sensorviews/RenderSeekerView.h"
#include "graphics/sensorviews/RenderSensorView.h"
#include "graphics/sensorviews/SensorViewColours.h"
#include "graphics/terrain/TLevel.h"

namespace {

// A time of day whose colours a test sets, counting what the renderer asks of it.
class CountingSky : public OTWEnvironment {
 public:
  OTWColor Color(OTWColorName name) const override {
    ++asked[name == OTWColorName::kSky ? "sky" : "colour"];
    switch (name) {
      case OTWColorName::kSky: return sky;
      case OTWColorName::kHazeSky: return {sky.r / 2, sky.g / 2, sky.b / 2};
      case OTWColorName::kGround: return ground;
      case OTWColorName::kHazeGround: return ground;
      default: return OTWEnvironment::Color(name);
    }
  }
  float Ambient() const override { return ++asked["ambient"], 0.4f; }
  void LightDirection(float out[3]) const override {
    ++asked["light"];
    OTWEnvironment::LightDirection(out);
  }
  bool NightVision() const override { return nightVision; }
  int SunPitch() const override { return ++asked["sun pitch"], sunPitch; }
  void CelestialVector(int which, float out[3]) const override {
    ++asked[which == 0 ? "sun" : "moon"];
    OTWEnvironment::CelestialVector(which, out);
  }
  float MoonBrightness(float) const override { return ++asked["moon brightness"], 1.0f; }
  float StarIntensity() const override { return ++asked["stars"], 0.0f; }
  OTWShadowWindow ShadowWindow() override { return ++asked["shadows"], OTWShadowWindow{}; }

  int Count(const std::string& what) const { return asked.count(what) != 0 ? asked.at(what) : 0; }

  OTWColor sky{0.2f, 0.4f, 0.9f}, ground{0.5f, 0.4f, 0.3f};
  int sunPitch = 300;
  bool nightVision = false;
  mutable std::map<std::string, int> asked;
};

class SensorViews : public SensorScene {
 protected:
  void SetUp() override {
    SensorScene::SetUp();
    SetOTWEnvironment(&sky_);
    ColorBankClass::Allocate(4);
    Load(false);
  }
  void TearDown() override {
    ColorBankClass::Cleanup();
    SelectNightVisionTables(false);
    g_fSunMoonSize = 0.0f;
    SensorScene::TearDown();
  }
  // Runs one step of the renderer and tells what it asked of the environment.
  CountingSky& After(const std::function<void()>& step) {
    sky_.asked.clear();
    step();
    return sky_;
  }
  CountingSky sky_;
};

enum Kind { kSensor, kSeeker, kNightVision, kRecording };

// What each class does in each step: 'b' the out-the-window renderer's own step, 'o' one of its
// own, '-' nothing.
struct StepRow {
  Kind kind;
  const char* name;
  char setColour, drawSun, drawMoon, drawStars, glow, lighting, skyColour, shadows;
  int colourMode;  // after StartFrame
  bool greenTablesDuringFrame;
};

const StepRow kSteps[] = {
    {kSensor, "sensor", 'o', 'o', 'o', '-', 'o', '-', '-', '-', ColorBankClass::kUnlitGreen, true},
    {kSeeker, "seeker", 'o', 'o', 'o', 'b', 'o', 'b', 'b', '-', ColorBankClass::kLitGreen, true},
    {kNightVision, "night vision", 'b', 'b', 'o', 'b', 'o', 'o', 'b', '-', ColorBankClass::kUnlitGreen, true},
    {kRecording, "recording", 'b', '-', '-', '-', 'o', '-', '-', '-', ColorBankClass::kStored, false},
};

}  // namespace

// The renderers are made through this fixture so that each test's one is cleaned up.
class SensorViewSteps : public SensorViews {
 public:
  RenderOTW& Renderer(Kind kind) {
    switch (kind) {
      case kSensor: return Use<RenderSensorView>();
      case kSeeker: return Use<RenderSeekerView>();
      case kNightVision: return Use<RenderNVG>();
      case kRecording: return Use<RenderRecordingView>();
    }
    return Use<RenderOTW>();
  }
};

TEST_F(SensorViewSteps, EachRendererKeepsReplacesOrDropsTheStepsOfItsTable) {
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const StepRow& row : kSteps) {
    SCOPED_TRACE(row.name);
    RenderOTW& r = Renderer(row.kind);
    float m[3][3];
    Camera(m);
    r.SetCamera(std::array<double, 3>{kX, kY, kZ}.data(), m);

    // SetColor: alpha and green only, or the colour as given.
    r.SetColor(0x80336699u);
    EXPECT_EQ(r.GetColor(), row.setColour == 'o' ? 0x80006600u : 0x80336699u);

    // DrawSun: the out-the-window sun asks for the sun's height; the green one only for its way.
    const CountingSky& sun = After([&] { r.DrawSun(identity); });
    EXPECT_EQ(sun.Count("sun pitch") > 0, row.drawSun == 'b');
    EXPECT_EQ(sun.Count("sun") > 0, row.drawSun != '-');

    // DrawMoon: only the out-the-window moon is dimmed by the sky's glare.
    const CountingSky& moon = After([&] { r.DrawMoon(identity); });
    EXPECT_EQ(moon.Count("moon brightness") > 0, row.drawMoon == 'b');
    EXPECT_EQ(moon.Count("moon") > 0, row.drawMoon != '-');

    EXPECT_EQ(After([&] { r.DrawStars(identity); }).Count("stars") > 0, row.drawStars == 'b');

    // A low sun would glow on the horizon of the out-the-window sky; none of these show it.
    CelestialGlow glow;
    glow.flags = 3;
    r.ComputeCelestialGlow(&glow);
    EXPECT_EQ(glow.flags, 0);

    const CountingSky& lighting = After([&] { r.UpdateLighting(); });
    EXPECT_EQ(lighting.Count("ambient") > 0, row.lighting == 'b');
    EXPECT_EQ(lighting.Count("light") > 0, row.lighting != '-');

    EXPECT_EQ(After([&] { r.UpdateSkyColor(); }).Count("sky") > 0, row.skyColour == 'b');
    EXPECT_EQ(After([&] { r.UpdateCloudShadows(); }).Count("shadows"), 0);

    // The frame: the colour bank's table and the drawables' tables while it lasts and after.
    r.StartFrame();
    EXPECT_EQ(ColorBankClass::Current(), row.colourMode == ColorBankClass::kStored       ? ColorBankClass::Stored()
                                         : row.colourMode == ColorBankClass::kLitGreen   ? ColorBankClass::LitGreen()
                                                                                         : ColorBankClass::UnlitGreen());
    EXPECT_EQ(NightVisionTablesSelected(), row.greenTablesDuringFrame);
    r.FinishFrame();
    EXPECT_FALSE(NightVisionTablesSelected());
  }
}

TEST_F(SensorViewSteps, TheColoursOfTheSkyAndFogKeepOnlyGreen) {
  const struct {
    Kind kind;
    OTWColor expected;
  } rows[] = {
      {kSensor, {0.0f, 0.5f, 0.0f}},
      {kSeeker, {0.0f, 0.5f, 0.0f}},
      {kNightVision, {0.0f, 0.5f * 0.703125f, 0.0f}},
      {kRecording, {0.25f, 0.5f, 0.75f}},
  };
  for (const auto& row : rows) {
    RenderOTW& r = Renderer(row.kind);
    OTWColor c{0.25f, 0.5f, 0.75f};
    r.ProcessColor(&c);
    EXPECT_FLOAT_EQ(c.r, row.expected.r);
    EXPECT_FLOAT_EQ(c.g, row.expected.g);
    EXPECT_FLOAT_EQ(c.b, row.expected.b);
  }
}

TEST_F(SensorViewSteps, TheSensorViewKeepsABlackSkyHazeAndGroundWhenTheTimeOfDayChanges) {
  auto& r = static_cast<RenderSensorView&>(Renderer(kSensor));
  const auto black = [&] {
    for (const OTWColor* c : {&r.skyColor, &r.hazeSkyColor, &r.groundColor, &r.hazeGroundColor}) {
      EXPECT_EQ(c->r + c->g + c->b, 0.0f);
    }
    EXPECT_EQ(r.Ambient(), 1.0f);
    EXPECT_EQ(r.Diffuse(), 0.0f);
  };
  black();
  EXPECT_EQ(r.smoothShading, 1);
  EXPECT_EQ(r.hazing, 1);
  EXPECT_FALSE(r.ObjectTextures());
  EXPECT_FALSE(r.cloudLayers);
  // Dusk: the time manager's callbacks run as they do when the clock jumps, then a frame.
  sky_.sky = {0.9f, 0.3f, 0.1f};
  sky_.ground = {0.6f, 0.6f, 0.2f};
  TheTimeManager.CallAll();
  Frame();
  black();
  // The picture shows the terrain in green and nothing else.
  bool green = false;
  for (uint32_t p : Pixels(*buffer_)) {
    EXPECT_EQ(p & 0xFF00FFu, 0u) << std::hex << p;
    if ((p & 0xFF00u) != 0) green = true;
  }
  EXPECT_TRUE(green);
}

TEST_F(SensorViewSteps, TheSensorSunAndMoonTakeTheirSizeFromSunMoonSize) {
  const struct {
    float setting, sun, moon;
  } rows[] = {{0.0f, 30.0f, 40.0f}, {-1.0f, 30.0f, 40.0f}, {2.0f, 137.70363f / 2.0f, 221.175f / 2.0f}};
  for (const auto& row : rows) {
    g_fSunMoonSize = row.setting;
    EXPECT_FLOAT_EQ(sensorview::SensorSunSize(), row.sun);
    EXPECT_FLOAT_EQ(sensorview::SensorMoonSize(), row.moon);
  }
}

TEST_F(SensorViewSteps, TheTerrainColourRulesKeepRedAndBlueAtZero) {
  const TPost post{.z = 0.0f, .colour = 7};
  const TerrainColour& base = TheMap.ColorTable()[7];
  const TerrainColour& litGreen = TheMap.LitGreenTable()[7];
  for (Kind kind : {kSensor, kSeeker}) {
    RenderOTW& r = Renderer(kind);
    const float far = r.FarRange();
    for (float range : {0.5f * r.hazeStart, r.hazeStart + 0.5f * (far - r.hazeStart), 2.0f * far}) {
      TransformedPost v;
      v.a = 0.25f;
      r.ComputeVertexColor(&v, &post, range, 0.0f, 0.0f, 0.0f);
      const float f = range > r.hazeStart ? std::min((range - r.hazeStart) / (far - r.hazeStart), 1.0f) : 0.0f;
      const float expected = kind == kSensor ? base.red * (1.0f - f) : litGreen.green * (1.0f - f) + f * r.groundColor.g;
      EXPECT_FLOAT_EQ(v.g, expected) << range;
      EXPECT_FLOAT_EQ(v.g2, expected);
      EXPECT_EQ(v.r + v.b + v.r2 + v.b2, 0.0f);
      EXPECT_EQ(v.a, 0.25f);
      EXPECT_EQ(v.specular, 0x00808080u);
      EXPECT_EQ(v.renderState, r.farState);
    }
  }
}

TEST_F(SensorViewSteps, NightVisionTerrainNeverFallsBelowItsBrightnessFloor) {
  RenderOTW& r = Renderer(kNightVision);
  EXPECT_FLOAT_EQ(r.Ambient(), 0.703125f);
  EXPECT_EQ(r.Diffuse(), 0.0f);
  for (const OTWColor* c : {&r.skyColor, &r.hazeSkyColor, &r.groundColor, &r.hazeGroundColor}) {
    EXPECT_EQ(c->r + c->b, 0.0f);
    EXPECT_FLOAT_EQ(c->g, 0.390625f);
  }
  const float far = r.highHazeStart + r.highHazeDepth;
  float lowest = 1.0f;
  for (int hazing : {0, 1}) {
    r.hazing = hazing;
    for (int i = 0; i < 256; ++i) {
      const TPost post{.z = 0.0f, .colour = i};
      for (float range : {0.0f, 0.5f * r.hazeStart, r.hazeStart + 1.0f, 0.5f * far, far + 1.0f}) {
        TransformedPost v;
        r.ComputeVertexColor(&v, &post, range, 0.0f, 0.0f, 0.0f);
        lowest = std::min(lowest, v.g);
        EXPECT_EQ(v.r + v.b + v.r2 + v.b2, 0.0f);
      }
    }
  }
  EXPECT_GE(lowest, 0.28125f);
  // The floor itself: a colour without green near the viewer with hazing off.
  r.hazing = 0;
  const TPost post{.z = 0.0f, .colour = 0};
  TransformedPost v;
  r.ComputeVertexColor(&v, &post, 1.0f, 0.0f, 0.0f, 0.0f);
  const float m = TheMap.GreenTable()[0].green;
  EXPECT_FLOAT_EQ(v.g, (0.6f * m + 0.4f) * 0.703125f);
  EXPECT_FLOAT_EQ(v.g2, 0.6f * m * 0.703125f);
  EXPECT_EQ(v.a, 1.0f);
  EXPECT_EQ(v.specular, 0xFF000000u);
  EXPECT_EQ(v.renderState, r.nearState);
  // Clear air under hazing: the fog byte full, not wrapped round to full fog.
  r.hazing = 1;
  r.ComputeVertexColor(&v, &post, 1.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(v.specular, 0xFF000000u);
  EXPECT_EQ(v.renderState, r.midState);
}

TEST_F(SensorViewSteps, TheRecordingViewsTerrainIsFlatNearbyAndFadesBeyondTheTexturedRange) {
  RenderOTW& r = Renderer(kRecording);
  EXPECT_EQ(r.smoothShading, 0);
  EXPECT_TRUE(r.ObjectTextures());
  EXPECT_FLOAT_EQ(r.skyColor.b, 0.125f);
  EXPECT_FLOAT_EQ(r.hazeSkyColor.b, 0.25f);
  EXPECT_FLOAT_EQ(r.Ambient(), 0.8f);
  const TPost post{.z = 0.0f, .colour = 3};
  ASSERT_GT(r.textureFadeStart, 6000.0f);
  TransformedPost v;
  r.ComputeVertexColor(&v, &post, 3000.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(v.renderState, r.flatState);
  EXPECT_FLOAT_EQ(v.a, 0.95f);
  EXPECT_EQ(v.r + v.g + v.b + v.r2 + v.g2 + v.b2, 0.0f);
  EXPECT_EQ(v.specular, 0x00808080u);
  r.ComputeVertexColor(&v, &post, 0.5f * (6000.0f + r.textureFadeStart), 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(v.renderState, r.nearState);
  EXPECT_FLOAT_EQ(v.a, 0.95f);
  // Beyond the fade's start: 0.75 at first, falling to 0.05 at most.
  const float start = r.textureFadeStart, depth = r.textureFadeDepth;
  const struct {
    float range, alpha;
  } fade[] = {{start + 1.0f, 0.75f}, {start + 0.5f * depth, 0.5f}, {start + 0.95f * depth, 0.05f},
              {start + 3.0f * depth, 0.05f}};
  for (const auto& row : fade) {
    r.ComputeVertexColor(&v, &post, row.range, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(v.a, row.alpha, 1e-5f) << row.range;
    EXPECT_EQ(v.renderState, r.midState);
  }
}
