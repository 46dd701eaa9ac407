// One frame of the drawables of 400 mixed effects (explosion and smoke sprites, corner quads,
// fragments' trails, tracers) at 1024 x 768 on the machine's OpenGL (llvmpipe headless), against
// the plain OpenGL program drawing the same triangles, captured from the context in the same run
// (goal: within 2 times).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <numbers>
#include <vector>

#include "../graphics/CapturingDevice.h"
#include "../graphics/SampleTheaterView.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/DrawableTrail.h"
#include "platform/Rand.h"
#include "sim/sfx/SfxClass.h"

namespace {

// Builds one frozen set of effects and times drawing it in two ways. Scene creates the effects and
// primes their sprites, trails and tracers at the fixed time kNow; they are never stepped
// afterwards, so each frame draws the same moment. Both benchmarks share that scene through
// TheScene and go through DrawEffects, one timing it directly and the other capturing its output
// once and timing the replay.
constexpr int kWidth = 1024, kHeight = 768, kEffects = 400;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr uint32_t kNow = 100000;

// Position-form sprites, a corner quad, general-form fragments with trails and tracers.
struct Mix {
  int type, flags;
  bool general;
};
// Entries are taken in turn by i % 8, so 400 effects hold 50 of each. The flags are passed on only
// where general is true.
constexpr Mix kMix[] = {{24, 0, false}, {2, 0, false}, {85, 0, false}, {92, 0, false}, {57, 0, false},
                        {52, 3, true},  {36, 1, true},  {30, 0, false}};

struct Scene : SampleTheaterView {
  Scene() : SampleTheaterView(kWidth, kHeight, 58 * 3280.0 + 1640.0, 20 * 3280.0 + 1640.0, -900.0) {
    renderer.alphaEffects = 1;
    platform::Srand(7);
    SetSfxClockForTest(kNow);
    Setup2DTextures();
    for (int i = 0; i < kEffects; ++i) {
      const Mix& mix = kMix[i % std::size(kMix)];
      // A grid of 20 rows, 40 apart from 600 ahead, with 20 columns 30 apart. For i = 47 the
      // offsets are 600 + 40 * 2 = 680, 30 * (7 - 10) = -90 and 20 * (5 - 3) = 40.
      const float at[3] = {static_cast<float>(camera[0] + 600.0 + 40.0 * (i / 20)),
                           static_cast<float>(camera[1] + 30.0 * (i % 20 - 10)),
                           static_cast<float>(camera[2] + 20.0 * (i % 7 - 3))};
      const float v[3] = {0.0f, 40.0f, -20.0f};
      if (mix.general) {
        effects.push_back(std::make_unique<SfxClass>(mix.type, mix.flags, at, v, 10.0f, 12.0f));
      } else {
        effects.push_back(std::make_unique<SfxClass>(mix.type, at, 10.0f, 12.0f));
      }
      SfxClass& e = *effects.back();
      if (e.sprite != nullptr) e.sprite->StartAt(kNow - 20, kNow);
      if (e.trail != nullptr) {
        // Since no effect is stepped, the trail is laid by hand: eight points reaching 35 back
        // along x, stamped from kNow down to kNow - 700.
        for (int p = 0; p < 8; ++p) {
          e.trail->AddPoint(Tpoint{at[0] - 5.0f * static_cast<float>(p), at[1], at[2]}, kNow - 100u * p);
        }
      }
      if (e.tracer != nullptr) e.tracer->Update(Tpoint{at[0], at[1], at[2]}, Tpoint{at[0] + 30.0f, at[1], at[2]});
    }
  }

  // Takes the renderer as a parameter because the capture passes its own; alphaEffects is
  // therefore set here again, as the constructor set it only on the scene's renderer. An effect
  // may own several drawables or lack some, so each pointer is tested separately.
  void DrawEffects(RenderOTW& r) {
    TheTimeManager.currentTime = kNow;
    r.alphaEffects = 1;
    r.StartFrame();
    r.ClearFrame(1 | 2);
    r.SetCamera(camera, rotation);
    for (const auto& e : effects) {
      if (e->sprite != nullptr) e->sprite->Draw(&r, -1);
      if (e->trail != nullptr) e->trail->Draw(&r, -1);
      if (e->tracer != nullptr) e->tracer->Draw(&r, -1);
    }
    r.FinishFrame();
  }

  float rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<std::unique_ptr<SfxClass>> effects;
};

// Built on the first call and kept until exit, so the setup cost is paid once, before either timed
// loop starts.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Effects400Drawables(benchmark::State& state) {
  Scene& scene = TheScene();
  TimeFramesOnGpu(state, scene.device, [&scene] { scene.DrawEffects(scene.renderer); });
  state.counters["effects"] = kEffects;
}
BENCHMARK(BM_Effects400Drawables)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Effects400PlainGlReference(benchmark::State& state) {
  Scene& scene = TheScene();
  // The capture happens once, ahead of the timing, so the effect classes' own work is left out of
  // the replayed frames.
  CapturedFrame frame = CaptureFrame(scene.target, scene.view, 60.0f * kDegree, kWidth, kHeight,
                                     scene.renderer.Context().Device(), [&scene](RenderOTW& r) { scene.DrawEffects(r); });
  DrawCapturedFrames(state, scene.device, scene.target, std::move(frame), kWidth, kHeight);
}
BENCHMARK(BM_Effects400PlainGlReference)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
