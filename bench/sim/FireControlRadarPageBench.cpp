// The fire-control radar's page and ground map: the ground lists' rebuild over 500 features and
// 200 moving objects beside a plain loop of the same distance, horizon and fan tests; and one
// frame of the TWS page with 100 tracks drawn by the 2D renderer on a headless image buffer beside
// a plain draw of 100 squares on the same renderer, in the same run (goal: within 3x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchDrawable.h"
#include "../graphics/HeadlessDisplay.h"
#include "RadarBenchWorld.h"
#include "graphics/device/Texture.h"
#include "graphics/render/Render2D.h"
#include "resmgr/ResMgr.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/sensors/FireControlRadar.h"

namespace {

using FCR = FireControlRadarClass;

struct GroundPoint {
  float x, y, speed;
};

// The ground objects' positions: features within 30 nm ahead and to the sides, movers on roads.
std::vector<GroundPoint> GroundPoints(int count, float speed, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> along(-10.0f * 6076.0f, 30.0f * 6076.0f), across(-20.0f * 6076.0f, 20.0f * 6076.0f);
  std::vector<GroundPoint> points;
  for (int i = 0; i < count; ++i) points.push_back({along(random), across(random), speed});
  return points;
}

void BM_UpdateGroundLists(benchmark::State& state) {
  platform::SetMainThread();
  radarbench::World world(0, radarbench::Ground::kFlatAndClear);
  BenchDrawable drawable{40.0f, 10.0f};
  for (const bool feature : {true, false}) {
    for (const GroundPoint& p : GroundPoints(feature ? 500 : 200, feature ? 0.0f : 15.0f, feature ? 1 : 2)) {
      radarbench::Target* object = radarbench::World::New(p.x, p.y, 0.0, 0.0f);
      object->SetFlagNoDirty(SimFlag::onGround);
      object->SetDelta(0.0f, p.speed, 0.0f);
      object->Wake();
      object->SetDrawable(&drawable);
      if (feature) {
        SimDriver.AddFeature(object);
      } else {
        SimDriver.AddMover(object);
      }
    }
  }
  FCR radar(1, world.owner);
  radar.SetModeInternal(FCR::GMT);
  uint32_t now = 1000;
  for (auto _ : state) {
    gSimElapsedMs = now += 501;
    radar.UpdateGroundLists();
    benchmark::DoNotOptimize(radar.movingList.First());
  }
  state.counters["features"] = radar.featureList.Count();
  state.counters["movers"] = radar.movingList.Count();
  FCR::ReleaseGroundList(radar.featureList);
  FCR::ReleaseGroundList(radar.movingList);
}
BENCHMARK(BM_UpdateGroundLists)->Unit(benchmark::kMicrosecond);

// The baseline: the same 700 positions in an array; distance, radar horizon, strength and the fan
// test for each.
void BM_PlainGroundLoop(benchmark::State& state) {
  std::vector<GroundPoint> points = GroundPoints(500, 0.0f, 1);
  const std::vector<GroundPoint> movers = GroundPoints(200, 15.0f, 2);
  points.insert(points.end(), movers.begin(), movers.end());
  std::vector<float> strengths(points.size());
  const float ownZ = -20000.0f, horizon = GroundRadarHorizon(20000.0f);
  for (auto _ : state) {
    for (size_t i = 0; i < points.size(); ++i) {
      const GroundPoint& p = points[i];
      const float d = std::max(std::sqrt(p.x * p.x + p.y * p.y + ownZ * ownZ), 1.0f);
      float w = d < horizon ? std::pow(80.0f, 4.0f) / d * 2.0f : 0.0f;
      if (w > 0.8f && !(p.x > 0.5f * std::fabs(p.y))) w = 0.0f;
      strengths[i] = w;
    }
    benchmark::DoNotOptimize(strengths.data());
  }
}
BENCHMARK(BM_PlainGroundLoop)->Unit(benchmark::kMicrosecond);

// The page's renderer on a 256 x 256 buffer of the headless display, with the sample fonts.
struct PageTarget {
  PageTarget() : window(OpenHeadlessDisplay(device, 640, 480)) {
    const std::string data = CALIX_SAMPLE_DATA;
    ResInit(nullptr);
    ResCreatePath(data.c_str(), false);
    ResAddPath((data + "/Art").c_str(), true);
    ResSetDirectory(data.c_str());
    Texture::SetupForDevice(device.Context(), "textures");
    SetupRenderTarget(device, image, 256, 256);
    renderer.Setup(&image);
    LoadDefaultFonts();
  }
  ~PageTarget() {
    renderer.Cleanup();
    ReleaseFonts();
    image.Cleanup();
    Texture::CleanupForDevice();
    ResExit();
  }
  PageTarget(const PageTarget&) = delete;
  PageTarget& operator=(const PageTarget&) = delete;

  DisplayDevice device;
  HeadlessWindow window;
  ImageBuffer image;
  Render2D renderer;
};

PageTarget& ThePage() {
  static PageTarget page;
  return page;
}

void BM_TwsPageWithHundredTracks(benchmark::State& state) {
  PageTarget& page = ThePage();
  radarbench::World world(100, radarbench::Ground::kFlatAndClear);
  FCR radar(1, world.owner);
  radar.SetModeInternal(FCR::TWS);
  radar.SetSOI(true);
  for (SimTargetEntry* e = world.list; e != nullptr; e = e->next) {
    SimTargetLocalData& ld = *e->LocalData();
    ld.rdrSy[0] = 3;
    ld.rdrX[0] = ld.az;
    ld.rdrY[0] = std::min(ld.range, radar.tdisplayRange * 0.95f);
  }
  world.owner->targetList = world.list;
  for (auto _ : state) {
    page.renderer.StartFrame();
    radar.Display(&page.renderer);
    page.renderer.FinishFrame();
  }
  world.owner->targetList = nullptr;
}
BENCHMARK(BM_TwsPageWithHundredTracks)->Unit(benchmark::kMicrosecond);

// The baseline: 100 filled squares with a line each on the same renderer.
void BM_PlainHundredSquares(benchmark::State& state) {
  PageTarget& page = ThePage();
  std::mt19937 random(3);
  std::uniform_real_distribution<float> at(-0.9f, 0.9f);
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 100; ++i) points.emplace_back(at(random), at(random));
  for (auto _ : state) {
    page.renderer.StartFrame();
    for (const auto& [x, y] : points) {
      page.renderer.Triangle(x - 0.04f, y - 0.04f, x + 0.04f, y - 0.04f, x + 0.04f, y + 0.04f);
      page.renderer.Triangle(x - 0.04f, y - 0.04f, x + 0.04f, y + 0.04f, x - 0.04f, y + 0.04f);
      page.renderer.Line(x, y + 0.04f, x, y + 0.1f);
    }
    page.renderer.FinishFrame();
  }
}
BENCHMARK(BM_PlainHundredSquares)->Unit(benchmark::kMicrosecond);

}  // namespace
