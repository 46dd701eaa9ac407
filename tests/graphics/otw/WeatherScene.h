#pragma once
// A scene of the sample theater for the weather's tests: a world whose clock, sun, temperature,
// viewer's weather cell and cloud-shadow window the test sets, a renderer on a viewpoint 2,000 ft
// up, and clouds of the weather list with a cover or model extent of the test's choosing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/PlayerOptions.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/CloudFogDrawable.h"
#include "graphics/otw/CloudShadowCell.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TexturedTheater.h"
#include "platform/video/VideoFormat.h"
#include "resmgr/ResMgr.h"

namespace weather_scene {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr int kWidth = 160, kHeight = 120;

// The viewer's weather cell as the test sets it.
struct CellWeather {
  float base = 1.0f, precipitation = 0.0f, visibility = 1.0f;
  bool lightning = false;
};

class TestGrid : public OTWWeatherGrid {
 public:
  explicit TestGrid(const CellWeather* cell) : cell_(cell) {}
  void Update(float, float, float) override {}
  float LowestBase() const override { return -44999.9f; }
  float HighestTop() const override { return -45000.0f; }
  float CentreCloudBase() const override { return cell_->base; }
  float Precipitation() const override { return cell_->precipitation; }
  float Visibility() const override { return cell_->visibility; }
  float LineOfSight(const float*, const float*) const override { return 1.0f; }
  bool CentreLightning() const override { return cell_->lightning; }

 private:
  const CellWeather* cell_;
};

// The world the renderer sees: a settable clock, sun, temperature and shadow window.
class TestWeather : public OTWEnvironment {
 public:
  void LightDirection(float out[3]) const override {
    for (int i = 0; i < 3; ++i) out[i] = light[i];
  }
  void SetSun(float elevationDegrees) {
    light[0] = std::cos(elevationDegrees * kDegree);
    light[1] = 0.0f;
    light[2] = -std::sin(elevationDegrees * kDegree);
  }
  void CelestialVector(int which, float out[3]) const override {
    for (int i = 0; i < 3; ++i) out[i] = which == 0 ? light[i] : -light[i];
  }
  float Temperature(float, float, float) const override { return temperature; }
  float NowMs() const override { return now; }
  float FrameSeconds() const override { return frameSeconds; }
  OTWShadowWindow ShadowWindow() override {
    OTWShadowWindow window;
    window.cells = shadows.empty() ? nullptr : shadows.data();
    window.width = window.height = side;
    window.cellSize = cellSize;
    return window;
  }
  float CloudBaseAt(int, int) const override { return -3000.0f; }
  float CloudTopAt(int, int) const override { return -5000.0f; }
  std::unique_ptr<OTWWeatherGrid> MakeWeatherGrid(float, DrawableList*) override {
    return std::make_unique<TestGrid>(&cell);
  }
  const CloudShadowCell& Cell(int row, int column) {
    return *ShadowCellAt(ShadowWindow(), row, column);
  }

  float light[3] = {0.0f, 0.0f, -1.0f};
  float temperature = 15.0f, now = 5000.0f, frameSeconds = 0.0f;
  int side = 8;
  float cellSize = 26239.84f;
  std::vector<uint8_t> shadows = std::vector<uint8_t>(8 * 8 * sizeof(CloudShadowCell), 0);
  CellWeather cell;
};

class WeatherRenderer : public RenderOTW {
 public:
  using RenderOTW::WeatherStep;
};

// A cloud of the weather list without a model, or with the model extent given.
class TestCloud : public CloudFogDrawable {
 public:
  TestCloud(float x, float y, float z, float r, int32_t kind) : CloudFogDrawable(1.0f) {
    type = kind;
    SetPosition(x, y, z);
    radius = r;
  }
  void Draw(RenderOTW*, int) override {}
  float GetLocalFog(const Tpoint&, OTWColor*) const override { return 0.0f; }
  float ShadowCoverageAt(float, float) const override { return cover; }
  bool ModelExtent(float* top, float* base) const override {
    if (!hasModel) return false;
    *top = topOffset;
    *base = baseOffset;
    return true;
  }
  float cover = 1.0f;
  bool hasModel = false;
  float topOffset = 0.0f, baseOffset = 0.0f;
};

constexpr double kX = 100000.0, kY = 100000.0;

class WeatherScene : public TexturedTheater {
 protected:
  void SetUp() override {
    TexturedTheater::SetUp();
    const std::string objects = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects";
    ResExit();
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(CALIX_SAMPLE_DATA, false), 1);
    ASSERT_EQ(ResAddPath(objects.c_str(), false), 1);
    SetupTextures(kAllFormats, 2, objects.c_str());
    SetOTWEnvironment(&weather_);
    // Clouds and their shadows on, whatever options an earlier test left.
    gPlayerOptions.SimDisplayOptionC = 0;
    gPlayerOptions.SimFlags = 0;
    buffer_ = Buffer(kWidth, kHeight, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
    ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
    view_.Setup(20.0f * 3279.98f, 2, 4, 80000.0f, false);
    view_.Update(kX, kY, -2000.0);
    TheLoader.WaitForIdle();
    view_.Update(kX, kY, -2000.0);
    renderer_.Setup(buffer_.get(), &view_);
    renderer_.SetFOV(60.0f * kDegree);
    renderer_.LoadCloudLayerTextures(false);
    Camera(-2000.0);
  }
  void TearDown() override {
    renderer_.Cleanup();
    view_.Cleanup();
    buffer_.reset();
    SetOTWEnvironment(nullptr);
    gPlayerOptions.SimDisplayOptionC = 0;
    TexturedTheater::TearDown();
  }
  void Camera(double z) {
    const double at[3] = {kX, kY, z};
    const float level[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    renderer_.SetCamera(at, level);
  }
  // The sun as the renderer takes it from the environment.
  void Sun(float degrees) {
    weather_.SetSun(degrees);
    renderer_.SetLightDirection(weather_.light);
  }
  // One cloud-shadow rebuild a second after the last.
  void RebuildShadows() {
    weather_.now += 1000.0f;
    renderer_.UpdateCloudShadows();
  }
  static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
  static int Blue(uint32_t p) { return static_cast<int>(p & 0xFF); }

  TestWeather weather_;
  RViewPoint view_;
  WeatherRenderer renderer_;
  std::unique_ptr<ImageBuffer> buffer_;
};

}  // namespace weather_scene
