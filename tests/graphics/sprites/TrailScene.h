#pragma once
// The trails' world for the tests: the sprites' scene with the sample's trail kinds read from its
// object folder and the trail textures set up, and trails laid out in front of the camera.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SpriteScene.h"
#include "app/GlobalSettings.h"
#include "graphics/sprites/DrawableTrail.h"
#include "graphics/sprites/TrailKinds.h"

class TrailScene : public SpriteScene {
 protected:
  static constexpr int kSmokeKind = 11, kLineKind = 7;
  static constexpr uint32_t kNow = 100000;

  void SetUp() override {
    SpriteScene::SetUp();
    savedObject_ = gFolders.object;
    gFolders.object = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects";
    LoadTrailKinds();
    SetupTrails();
  }
  void TearDown() override {
    CleanupTrails();
    gFolders.object = savedObject_;
    SpriteScene::TearDown();
  }

  // A trail of `count` points from `from` stepping by `step` towards the older end, the newest
  // `headAge` ms old and each older one `gap` ms older than the one before.
  static std::unique_ptr<DrawableTrail> Trail(int kind, const Tpoint& from, const Tpoint& step, int count,
                                              uint32_t headAge, uint32_t gap) {
    auto trail = std::make_unique<DrawableTrail>(kind);
    const uint32_t headTime = kNow - headAge;
    for (int i = count - 1; i >= 0; --i) {
      const Tpoint p{from.x + step.x * static_cast<float>(i), from.y + step.y * static_cast<float>(i),
                     from.z + step.z * static_cast<float>(i)};
      trail->AddPoint(p, headTime - gap * static_cast<uint32_t>(i));
    }
    return trail;
  }

  // One frame of the drawables from `eye` with the camera's rotation, at kNow.
  void DrawFrom(const double eye[3], const float rotation[3][3], const std::vector<DrawableObject*>& drawables) {
    renderer_.alphaEffects = 1;
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    renderer_.SetCamera(eye, rotation);
    platform::Srand(kSeed);
    TheTimeManager.currentTime = kNow;
    for (DrawableObject* d : drawables) d->Draw(&renderer_, -1);
    renderer_.FinishFrame();
  }
  // The camera 1,000 ft above the airbase looking north.
  void DrawNorth(const std::vector<DrawableObject*>& drawables) {
    const double eye[3] = {kX, kY, GroundAt(kX, kY) - 1000.0};
    const float north[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    DrawFrom(eye, north, drawables);
  }
  int LitPixels(ImageBuffer& buffer) {
    int lit = 0;
    for (const uint32_t p : Pixels(buffer)) lit += (p & 0x00ffffffu) != 0 ? 1 : 0;
    return lit;
  }
  // The brightest channel at a pixel.
  static int Brightness(uint32_t p) {
    return std::max({static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)});
  }

  std::string savedObject_;
};
