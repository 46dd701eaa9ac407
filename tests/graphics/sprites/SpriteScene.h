#pragma once
// The effect sprites' world for the tests: the drawables' scene over the sample airbase with the
// sample installation's effect textures set up, and a camera looking north at the sprites on a
// black sky (no terrain drawn).
#include "../drawables/DrawableScene.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"

class SpriteScene : public DrawableScene {
 protected:
  static constexpr uint32_t kSeed = 4242;

  void SetUp() override {
    DrawableScene::SetUp();
    platform::Srand(kSeed);
    Setup2DTextures();
  }
  void TearDown() override {
    Cleanup2DTextures();
    SetEffectGreenMode(false);
    SetEffectDetail(1.0f);
    DrawableScene::TearDown();
  }

  // A frame of the sprites at `now` on the clock, each started `age` ms before, seen from the
  // airbase's camera 1,000 ft above the ground looking north.
  void DrawSprites(const std::vector<Drawable2D*>& sprites, uint32_t now, uint32_t age, bool alphaEffects = true) {
    const double eye[3] = {kX, kY, GroundAt(kX, kY) - 1000.0};
    const float north[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    renderer_.alphaEffects = alphaEffects ? 1 : 0;
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    renderer_.SetCamera(eye, north);
    platform::Srand(kSeed);
    TheTimeManager.currentTime = now;
    for (Drawable2D* s : sprites) {
      s->StartAt(now - age, now);
      s->Draw(&renderer_, -1);
    }
    renderer_.FinishFrame();
  }
  // A point `ahead` feet north of the camera, `right` feet east and `down` feet below it.
  Tpoint Ahead(float ahead, float right, float down = 0.0f) {
    const float z = GroundAt(kX, kY) - 1000.0f;
    return Tpoint{static_cast<float>(kX) + ahead, static_cast<float>(kY) + right, z + down};
  }
};
