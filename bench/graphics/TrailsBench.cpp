// The trails at 1024 x 768 on the machine's OpenGL (llvmpipe headless): 50 smoke trails of 200
// points each drawn per frame, against the plain OpenGL program drawing the same ribbon
// triangles, captured from the context in the same run (goal: within 2 times). And a living trail
// given 10,000 points by AddPoint and walked as its draw fades it, against a plain array of the
// same points filled and walked (goal: within 3 times).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CapturingDevice.h"
#include "SampleTheaterView.h"
#include "app/GlobalSettings.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/DrawableTrail.h"
#include "graphics/sprites/TrailKinds.h"
#include "graphics/terrain/TMap.h"
#include "platform/Rand.h"
#include "platform/video/GlContext.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kTrails = 50, kPoints = 200, kLong = 10000;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr uint32_t kNow = 100000, kGap = 20;
constexpr int kSmokeKind = 11;

// The sample's trail kinds, read once.
const TrailKind& SmokeKind() {
  if (TrailKindCount() == 0) {
    gFolders.object = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects";
    LoadTrailKinds();
  }
  if (GetTrailKind(kSmokeKind) == nullptr) std::abort();
  return *GetTrailKind(kSmokeKind);
}

struct Scene : SampleTheaterView {
  Scene() : SampleTheaterView(kWidth, kHeight, 58 * 3280.0 + 1640.0, 20 * 3280.0 + 1640.0, -900.0) {
    renderer.alphaEffects = 1;
    platform::Srand(7);
    gFolders.object = objects;
    LoadTrailKinds();
    Setup2DTextures();
    SetupTrails();
    GetTrailKind(kSmokeKind)->alphaFade = 0.0002f;  // the whole 4 s of each trail shows
    // Trails climbing away from the camera side by side, each 200 points 6 ft and 20 ms apart.
    for (int i = 0; i < kTrails; ++i) {
      auto trail = std::make_unique<DrawableTrail>(kSmokeKind);
      const float y = static_cast<float>(camera[1] + 40.0 * (i % 10 - 5));
      const float z = static_cast<float>(camera[2] + 30.0 * (i / 10 - 2));
      for (int k = kPoints - 1; k >= 0; --k) {
        const auto along = static_cast<float>(k);
        trail->AddPoint(Tpoint{static_cast<float>(camera[0]) + 400.0f + 6.0f * along, y + 2.0f * along, z},
                        kNow - kGap * static_cast<uint32_t>(k));
      }
      trails.push_back(std::move(trail));
    }
  }

  void DrawTrails(RenderOTW& r) {
    TheTimeManager.currentTime = kNow;
    r.alphaEffects = 1;
    r.StartFrame();
    r.ClearFrame(1 | 2);
    r.SetCamera(camera, rotation);
    for (const auto& t : trails) t->Draw(&r, -1);
    r.FinishFrame();
  }

  float rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<std::unique_ptr<DrawableTrail>> trails;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Trails50Of200Points(benchmark::State& state) {
  Scene& scene = TheScene();
  TimeFramesOnGpu(state, scene.device, [&scene] { scene.DrawTrails(scene.renderer); });
  state.counters["segments"] = static_cast<double>(scene.trails.front()->LastDraw().segments * kTrails);
}
BENCHMARK(BM_Trails50Of200Points)->UseRealTime()->Unit(benchmark::kMillisecond);

// The draws of that frame, captured once, replayed by the plain program (CapturingDevice.h).
void BM_Trails50PlainGlReference(benchmark::State& state) {
  Scene& scene = TheScene();
  CapturedFrame frame = CaptureFrame(scene.target, scene.view, 60.0f * kDegree, kWidth, kHeight,
                                     scene.renderer.Context().Device(), [&scene](RenderOTW& r) { scene.DrawTrails(r); });
  DrawCapturedFrames(state, scene.device, scene.target, std::move(frame), kWidth, kHeight);
}
BENCHMARK(BM_Trails50PlainGlReference)->UseRealTime()->Unit(benchmark::kMillisecond);

// A living trail given 10,000 points one by one, walked as its draw fades it (the alpha and radius
// sums over the gaps) and let go again; the trail's points are reused from one round to the next.
void BM_AddPointAndFade10000(benchmark::State& state) {
  const TrailKind& kind = SmokeKind();
  DrawableTrail trail(kSmokeKind);
  for (auto _ : state) {
    for (uint32_t i = 0; i < kLong; ++i) trail.AddPoint(Tpoint{static_cast<float>(i), 0.0f, 0.0f}, i * kGap);
    float alpha = kind.startAlpha, r = kind.startRadius;
    for (const TrailPoint* p = trail.Head()->next; p != nullptr; p = p->next) {
      const auto gap = static_cast<float>(p->time);
      alpha -= gap * kind.alphaFade;
      r = std::min(r + gap * kind.radiusGrowth, kind.maxRadius);
    }
    benchmark::DoNotOptimize(alpha + r);
    trail.TrimTrail(0);
  }
}
BENCHMARK(BM_AddPointAndFade10000)->Unit(benchmark::kMicrosecond);

// The same points and sums over a plain array filled in order, its storage reused.
void BM_PlainArrayWalk10000(benchmark::State& state) {
  const TrailKind& kind = SmokeKind();
  std::vector<TrailPoint> points;
  points.reserve(kLong);
  for (auto _ : state) {
    for (uint32_t i = 0; i < kLong; ++i) points.push_back(TrailPoint{static_cast<float>(i), 0.0f, 0.0f, kGap, nullptr});
    float alpha = kind.startAlpha, r = kind.startRadius;
    for (const TrailPoint& p : points) {
      const auto gap = static_cast<float>(p.time);
      alpha -= gap * kind.alphaFade;
      r = std::min(r + gap * kind.radiusGrowth, kind.maxRadius);
    }
    benchmark::DoNotOptimize(alpha + r);
    points.clear();
  }
}
BENCHMARK(BM_PlainArrayWalk10000)->Unit(benchmark::kMicrosecond);

}  // namespace
