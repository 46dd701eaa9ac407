// The effect sprites at 1024 x 768 on the machine's OpenGL (llvmpipe headless): 400 live sprites
// of mixed kinds (quads, corner quads, glowing sprites, flashes, dust, both kinds of puff cluster
// and streaks) drawn per frame, against the plain OpenGL program drawing the same triangles,
// captured from the context in the same run (goal: within 2 times). And the frame of 10,000
// sprites at a moment through FrameAt, against a plain division loop over the same times (goal:
// within 3 times).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CapturingDevice.h"
#include "SampleTheaterView.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/terrain/TMap.h"
#include "platform/Rand.h"
#include "platform/video/GlContext.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kSprites = 400, kTimed = 10000;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr uint32_t kNow = 100000;
// Kinds that keep drawing at a fixed clock: looping and held quads, glow, flashes, dust, puff
// clusters of both kinds, the streak, and a corner quad.
constexpr int kKinds[] = {3, 12, 28, 38, 16, 14, 31, 41, 21, 4, 62, 29, 10};

struct Scene : SampleTheaterView {
  Scene() : SampleTheaterView(kWidth, kHeight, 58 * 3280.0 + 1640.0, 20 * 3280.0 + 1640.0, -900.0) {
    renderer.alphaEffects = 1;
    platform::Srand(7);
    Setup2DTextures();
    const float corners[4][3] = {{0, -1, -1}, {0, -1, 1}, {0, 1, 1}, {0, 1, -1}};
    const float cornerTextures[4][3] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const float axis[3][3] = {{0, 0.8f, -0.6f}, {0, 0.6f, 0.8f}, {1, 0, 0}};
    for (int i = 0; i < kSprites; ++i) {
      const int kind = kKinds[i % std::size(kKinds)];
      const Tpoint at{static_cast<float>(camera[0] + 600.0 + 40.0 * (i / 20)),
                      static_cast<float>(camera[1] + 30.0 * (i % 20 - 10)), static_cast<float>(camera[2] + 20.0 * (i % 7 - 3))};
      if (kind == 10) {
        sprites.push_back(std::make_unique<Drawable2D>(kind, 12.0f, at, 4, corners, cornerTextures));
      } else if (kind == 29) {
        sprites.push_back(std::make_unique<Drawable2D>(kind, 6.0f, at, axis));
      } else {
        sprites.push_back(std::make_unique<Drawable2D>(kind, 12.0f, at));
      }
      sprites.back()->StartAt(kNow - 20, kNow);
    }
  }

  void DrawSprites(RenderOTW& r) {
    TheTimeManager.currentTime = kNow;
    r.alphaEffects = 1;
    r.StartFrame();
    r.ClearFrame(1 | 2);
    r.SetCamera(camera, rotation);
    for (const auto& s : sprites) s->Draw(&r, -1);
    r.FinishFrame();
  }

  float rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<std::unique_ptr<Drawable2D>> sprites;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Sprites400MixedKinds(benchmark::State& state) {
  Scene& scene = TheScene();
  TimeFramesOnGpu(state, scene.device, [&scene] { scene.DrawSprites(scene.renderer); });
  state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_Sprites400MixedKinds)->UseRealTime()->Unit(benchmark::kMillisecond);

// The draws of that frame, captured once, replayed by the plain program (CapturingDevice.h).
void BM_Sprites400PlainGlReference(benchmark::State& state) {
  Scene& scene = TheScene();
  CapturedFrame frame = CaptureFrame(scene.target, scene.view, 60.0f * kDegree, kWidth, kHeight,
                                     scene.renderer.Context().Device(), [&scene](RenderOTW& r) { scene.DrawSprites(r); });
  DrawCapturedFrames(state, scene.device, scene.target, std::move(frame), kWidth, kHeight);
}
BENCHMARK(BM_Sprites400PlainGlReference)->UseRealTime()->Unit(benchmark::kMillisecond);

// 10,000 sprites of mixed kinds, each asked its frame at its own age.
struct Timed {
  Timed() {
    for (int i = 0; i < kTimed; ++i) {
      sprites.push_back(std::make_unique<Drawable2D>(kKinds[i % std::size(kKinds)], 10.0f, Tpoint{}));
      ages.push_back(static_cast<uint32_t>(37 * i % 5000 + 1));
    }
  }
  std::vector<std::unique_ptr<Drawable2D>> sprites;
  std::vector<uint32_t> ages;
};

void BM_FrameAt10000(benchmark::State& state) {
  Timed t;
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < kTimed; ++i) sum += t.sprites[static_cast<size_t>(i)]->FrameAt(t.ages[static_cast<size_t>(i)], 1000);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FrameAt10000)->Unit(benchmark::kMicrosecond);

// The frame as one division and a modulo per sprite, over the same ages and frame counts.
void BM_FrameAtPlainDivision(benchmark::State& state) {
  Timed t;
  std::vector<uint32_t> periods, counts;
  for (const auto& s : t.sprites) {
    periods.push_back(s->KindRecord()->Has(sprite_flags::S) ? 104u : 62u);
    counts.push_back(static_cast<uint32_t>(std::max(1, s->KindRecord()->frameCount)));
  }
  for (auto _ : state) {
    uint32_t sum = 0;
    for (int i = 0; i < kTimed; ++i) {
      const size_t k = static_cast<size_t>(i);
      sum += t.ages[k] / periods[k] % counts[k];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FrameAtPlainDivision)->Unit(benchmark::kMicrosecond);

}  // namespace
