#pragma once
// The sample theater's airbase seen by one renderer of a test's choice: the sample map and sky
// art on the headless display, a viewpoint over the airbase and an image buffer to draw into.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "graphics/loader/Loader.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TexturedTheater.h"
#include "platform/video/VideoFormat.h"
#include "resmgr/ResMgr.h"

class SensorScene : public TexturedTheater {
 protected:
  static constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
  static constexpr int kWidth = 256, kHeight = 256;
  static constexpr double kX = 58 * 3280.0 + 1640.0, kY = 20 * 3280.0 + 1640.0, kZ = -1800.0;

  void TearDown() override {
    if (renderer_) renderer_->Cleanup();
    renderer_.reset();
    view_.Cleanup();
    buffer_.reset();
    SetOTWEnvironment(nullptr);
    TexturedTheater::TearDown();
  }

  // The map, the sky's art and the viewpoint; textured terrain when asked.
  void Load(bool textured) {
    if (textured) UseSampleTextures();
    const std::string objects = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects";
    if (!textured) {
      ResExit();
      ResInit(nullptr);
      ASSERT_EQ(ResCreatePath(CALIX_SAMPLE_DATA, false), 1);
    }
    ASSERT_EQ(ResAddPath(objects.c_str(), false), 1);
    SetupTextures(kAllFormats, 2, objects.c_str());
    ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
    buffer_ = Buffer(kWidth, kHeight, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
    view_.Setup(60.0f * 3279.98f, 0, 4, 0.0f, textured);
    for (int i = 0; i < 2; ++i) {
      view_.Update(kX, kY, kZ);
      TheLoader.WaitForIdle();
    }
  }

  template <class R>
  R& Use() {
    auto renderer = std::make_unique<R>();
    R& r = *renderer;
    renderer_ = std::move(renderer);
    r.Setup(buffer_.get(), &view_);
    r.SetFOV(60.0f * kDegree);
    return r;
  }

  // East-north-east across the river valley, a little down.
  static void Camera(float m[3][3]) {
    const float yaw = 70.0f * kDegree, pitch = -6.0f * kDegree;
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const float rows[3][3] = {{cp * cy, -sy, sp * cy}, {cp * sy, cy, sp * sy}, {-sp, 0.0f, cp}};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[i][j] = rows[i][j];
    }
  }

  void Frame() {
    float m[3][3];
    Camera(m);
    renderer_->StartFrame();
    renderer_->ClearFrame(1 | 2);
    renderer_->DrawScene(nullptr, m);
    renderer_->FinishFrame();
  }

  RViewPoint view_;
  std::unique_ptr<RenderOTW> renderer_;
  std::unique_ptr<ImageBuffer> buffer_;
};
