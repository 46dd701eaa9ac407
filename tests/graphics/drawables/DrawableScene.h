#pragma once
// The drawables' world for the tests: the headless display, the sample installation's object
// library, fonts and terrain, an out-the-window renderer over the sample airbase, and the switches
// the drawables read put back after each test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/StateStack.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TexturedTheater.h"
#include "platform/Rand.h"
#include "platform/video/VideoFormat.h"
#include "resmgr/ResMgr.h"
#include "vu/base/VuTime.h"

// The sample's models.
namespace sample {
constexpr int kFighter = 101, kVehicle = 111, kInfantry = 115, kDeck = 321, kBuilding = 331, kWarehouse = 351;
}

// A renderer that counts the texts it is asked to draw and, when asked, answers a ground shadow
// under every point with a cloud light of its own, noting where it was asked.
class CountingOTW : public RenderOTW {
 public:
  void ScreenText(float px, float py, const char* text, int style) override {
    texts.emplace_back(text);
    RenderOTW::ScreenText(px, py, text, style);
  }
  using RenderOTW::GetShadowPoint;
  bool GetShadowPoint(const float point[3], float out[3]) override {
    if (!shadows) return RenderOTW::GetShadowPoint(point, out);
    out[0] = point[0];
    out[1] = point[1];
    out[2] = -1.0f;
    return true;
  }
  float CloudShadowFactor(float x, float y, float z) override {
    cloudQueries.push_back(Tpoint{x, y, z});
    return cloudLight;
  }
  std::vector<std::string> texts;
  bool shadows = false;
  float cloudLight = 1.0f;
  std::vector<Tpoint> cloudQueries;
};

// A number between low and high from the program's seeded generator.
inline float Uniform(float low, float high) {
  return low + (high - low) * static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax);
}

class DrawableScene : public TexturedTheater {
 protected:
  static constexpr int kWidth = 400, kHeight = 300;
  // Over the sample airbase.
  static constexpr double kX = 58 * 3280.0 + 1640.0, kY = 20 * 3280.0 + 1640.0;

  void SetUp() override {
    TexturedTheater::SetUp();
    // Run on a private X server, the device must draw through a real window.
    if (std::getenv("CALIX_TEST_ON_X") != nullptr) {
      ASSERT_TRUE(window_->HasSdlWindow()) << "no window on the X server";
    }
    saved_ = Saved{g_bSmartScaling, g_bNewSmartScaling, g_fMaxSmartScale, g_bLabelShadows, g_bLabelRadialFix,
                   g_bLabelShowDistance, g_nNearLabelLimit, g_nLabelWrapWidth, gPlayerOptions.ObjectFlags};
    const std::string data = CALIX_SAMPLE_DATA;
    const std::string objects = data + "/terrdata/objects";
    ResExit();
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(data.c_str(), false), 1);
    ASSERT_EQ(ResAddPath(objects.c_str(), false), 1);
    ASSERT_EQ(ResAddPath((data + "/Art").c_str(), true), 1);
    ResSetDirectory(data.c_str());
    SetupTextures(kAllFormats, 2, objects.c_str());
    ObjectParent::SetupLibrary((objects + "/RudazEre").c_str());
    LoadDefaultFonts();
    buffer_ = Buffer(kWidth, kHeight, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  }
  void TearDown() override {
    renderer_.Cleanup();
    view_.Cleanup();
    buffer_.reset();
    ReleaseFonts();
    gFontTable.fontCount = 0;
    gFontTable.currentFont = 0;
    ObjectParent::CleanupLibrary();
    DrawableBSP::drawLabels = DrawableBSP::drawFarLabels = DrawableBSP::drawBounds = false;
    g_bSmartScaling = saved_.smart;
    g_bNewSmartScaling = saved_.newSmart;
    g_fMaxSmartScale = saved_.maxSmart;
    g_bLabelShadows = saved_.shadows;
    g_bLabelRadialFix = saved_.radial;
    g_bLabelShowDistance = saved_.distance;
    g_nNearLabelLimit = saved_.nearLimit;
    g_nLabelWrapWidth = saved_.wrap;
    gPlayerOptions.ObjectFlags = saved_.objectFlags;
    TheTimeManager.currentTime = 0;
    vuxGameTime.store(0);
    TexturedTheater::TearDown();
  }

  // The sample terrain around the airbase and the renderer on it.
  void Place(double z = -1800.0) {
    ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
    view_.Setup(30.0f * 3279.98f, 0, 4, 0.0f, false);
    view_.Update(kX, kY, z);
    TheLoader.WaitForIdle();
    view_.Update(kX, kY, z);
    TheLoader.WaitForIdle();
    renderer_.Setup(buffer_.get(), &view_);
    renderer_.SetFOV(60.0f * 3.14159265f / 180.0f);
    renderer_.LoadCloudLayerTextures(false);
  }

  // The rotation of a camera at `eye` looking at `target`: columns forward, right, down.
  static void LookAt(const double eye[3], const double target[3], float m[3][3]) {
    const double d[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    const double h = std::hypot(d[0], d[1]);
    const auto yaw = static_cast<float>(std::atan2(d[1], d[0]));
    const auto pitch = static_cast<float>(std::atan2(-d[2], h));
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const float r[3][3] = {{cp * cy, -sy, sp * cy}, {cp * sy, cy, sp * sy}, {-sp, 0.0f, cp}};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[i][j] = r[i][j];
    }
  }

  // One whole out-the-window frame from `eye` towards `target`, the scene's display lists drawn.
  void Frame(const double eye[3], const double target[3]) {
    view_.Update(eye[0], eye[1], eye[2]);
    TheLoader.WaitForIdle();
    view_.Update(eye[0], eye[1], eye[2]);
    float m[3][3];
    LookAt(eye, target, m);
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    renderer_.DrawScene(nullptr, m);
    renderer_.FinishFrame();
  }

  float GroundAt(double x, double y) { return view_.GetGroundLevel(x, y); }

  struct Saved {
    bool smart, newSmart;
    float maxSmart;
    bool shadows, radial, distance;
    int nearLimit, wrap;
    int32_t objectFlags;
  };
  Saved saved_{};
  RViewPoint view_;
  CountingOTW renderer_;
  std::unique_ptr<ImageBuffer> buffer_;
};
