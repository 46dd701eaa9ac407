// The weather at 1024 x 768 on the machine's OpenGL (llvmpipe headless): a frame of 64 overcast
// tiles (every tile code, textured) and 40 cloud models over the sample theater, drawn as the
// renderer draws its weather list, against the plain OpenGL program drawing the same triangles,
// captured from the context in the same run (goal: within 2 times). And the cloud-shadow factor
// at each of 65,536 ground points under a window whose every cell holds 10 casters, against a
// plain loop of the same circle test over an array of the casters (goal: within 2 times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CapturingDevice.h"
#include "SampleTheaterView.h"
#include "app/PlayerOptions.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/otw/CloudShadowCell.h"
#include "graphics/otw/DrawableList.h"
#include "graphics/weather/DrawableCloud.h"
#include "graphics/weather/DrawableOvercast.h"
#include "graphics/weather/FogTiles.h"
#include "platform/Rand.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kSide = 8, kClouds = 40, kPoints = 256;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kCell = 26239.84f;
constexpr int kCumulus = 361;  // the sample's cloud model

// A weather map of 8 x 8 cells with the layer from 3,000 to 5,000 ft, and a shadow window over
// them that the benchmark fills itself.
class BenchWeather : public OTWEnvironment {
 public:
  float CloudBaseAt(int, int) const override { return -3000.0f; }
  float CloudTopAt(int, int) const override { return -5000.0f; }
  OTWWeatherMapShape WeatherMapShape() const override {
    OTWWeatherMapShape shape;
    shape.rows = shape.columns = kSide;
    shape.cellSize = kCell;
    return shape;
  }
  float NowMs() const override { return 5000.0f; }
  OTWShadowWindow ShadowWindow() override {
    OTWShadowWindow window;
    window.cells = cells.data();
    window.width = window.height = kSide;
    window.cellSize = kCell;
    return window;
  }
  std::vector<uint8_t> cells = std::vector<uint8_t>(kSide * kSide * sizeof(CloudShadowCell), 0);
};

BenchWeather& Weather() {
  static BenchWeather weather;
  return weather;
}

// The camera over the middle of the map, above the layer, looking north and down.
struct Scene : SampleTheaterView {
  Scene()
      : SampleTheaterView(kWidth, kHeight, 4.0 * kCell, 4.0 * kCell, -12000.0, [](const std::string& objects) {
          ObjectParent::SetupLibrary((objects + "/RudazEre").c_str());
          SetOTWEnvironment(&Weather());
        }) {
    SetupFogTiles();
    renderer.texturedLevels = 2;
    const float pitch = -25.0f * kDegree, cp = std::cos(pitch), sp = std::sin(pitch);
    const float m[3][3] = {{cp, 0.0f, sp}, {0.0f, 1.0f, 0.0f}, {-sp, 0.0f, cp}};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) rotation[i][j] = m[i][j];
    }
    for (int a = 0; a < kSide; ++a) {
      for (int b = 0; b < kSide; ++b) {
        auto tile = std::make_unique<DrawableOvercast>(1 + (a * kSide + b) % 19, a, b);
        tile->SetCell(a, b);
        list.InsertObject(tile.get());
        tiles.push_back(std::move(tile));
      }
    }
    for (int i = 0; i < kClouds; ++i) {
      const int a = i / kSide + 3, b = i % kSide;
      auto cloud = std::make_unique<DrawableCloud>(0, a, b, i % 11, (i * 7) % 11, kCumulus);
      cloud->SetCell(a, b);
      list.InsertObject(cloud.get());
      clouds.push_back(std::move(cloud));
    }
  }
  void DrawWeather(RenderOTW& r) {
    r.texturedLevels = 2;
    r.StartFrame();
    r.ClearFrame(1 | 2);
    r.SetCamera(camera, rotation);
    const Tpoint viewer{static_cast<float>(camera[0]), static_cast<float>(camera[1]), static_cast<float>(camera[2])};
    list.UpdateMetrics3D(&viewer);
    list.SortByRange();
    list.ResetCursor();
    list.DrawBeyond(-1e9f, -1, &r);
    r.FinishFrame();
  }

  float rotation[3][3] = {};
  std::vector<std::unique_ptr<DrawableOvercast>> tiles;
  std::vector<std::unique_ptr<DrawableCloud>> clouds;
  DrawableList list;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Overcast64Clouds40(benchmark::State& state) {
  Scene& scene = TheScene();
  TimeFramesOnGpu(state, scene.device, [&scene] { scene.DrawWeather(scene.renderer); });
  int models = 0;
  for (const auto& c : scene.clouds) models += c->Model() != nullptr ? 1 : 0;
  state.counters["models"] = models;
}
BENCHMARK(BM_Overcast64Clouds40)->UseRealTime()->Unit(benchmark::kMillisecond);

// The draws of that frame, captured once, replayed by the plain program (CapturingDevice.h).
void BM_Overcast64Clouds40PlainGlReference(benchmark::State& state) {
  Scene& scene = TheScene();
  CapturedFrame frame = CaptureFrame(scene.target, scene.view, 60.0f * kDegree, kWidth, kHeight,
                                     scene.renderer.Context().Device(), [&scene](RenderOTW& r) { scene.DrawWeather(r); });
  DrawCapturedFrames(state, scene.device, scene.target, std::move(frame), kWidth, kHeight);
}
BENCHMARK(BM_Overcast64Clouds40PlainGlReference)->UseRealTime()->Unit(benchmark::kMillisecond);

// Ten circular casters in every cell of the window, seeded, each 1,000 to 4,000 ft across its
// radius, the layer from 3,000 to 5,000 ft; and the ground points, on a grid over the window.
struct ShadowScene {
  ShadowScene() {
    platform::Srand(11);
    BenchWeather& weather = Weather();
    std::memset(weather.cells.data(), 0, weather.cells.size());
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        CloudShadowCell* cell = ShadowCellAt(weather.ShadowWindow(), row, column);
        for (int k = 0; k < CloudShadowCell::kMaxCasters; ++k) {
          CloudShadowCaster& c = cell->casters[cell->count++];
          c.type = CloudShadowCaster::kCircular;
          c.x = (static_cast<float>(row) + Fraction()) * kCell;
          c.y = (static_cast<float>(column) + Fraction()) * kCell;
          c.radius = 1000.0f + 3000.0f * Fraction();
          c.strength = 0.8f;
          c.topZ = -5000.0f;
          c.baseZ = -3000.0f;
        }
      }
    }
    const float step = static_cast<float>(kSide) * kCell / kPoints;
    for (int i = 0; i < kPoints; ++i) {
      for (int j = 0; j < kPoints; ++j) {
        points.push_back(Tpoint{(static_cast<float>(i) + 0.5f) * step, (static_cast<float>(j) + 0.5f) * step, -100.0f});
      }
    }
  }
  static float Fraction() { return static_cast<float>(platform::Rand() % 10000) / 10000.0f; }
  std::vector<Tpoint> points;
};

void BM_CloudShadowFactorAt65536Points(benchmark::State& state) {
  Scene& scene = TheScene();
  const ShadowScene shadows;
  gPlayerOptions.SimDisplayOptionC = 0;  // clouds on
  float light[3] = {0.0f, 0.0f, -1.0f};
  scene.renderer.SetLightDirection(light);
  // The window as the frame reads it; the casters stay, as they do for a second.
  const std::vector<uint8_t> filled = Weather().cells;
  scene.renderer.UpdateCloudShadows();
  Weather().cells = filled;
  scene.renderer.UpdateCloudShadows();
  for (auto _ : state) {
    float sum = 0.0f;
    for (const Tpoint& p : shadows.points) sum += scene.renderer.CloudShadowFactor(p.x, p.y, p.z);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["points"] = static_cast<double>(shadows.points.size());
}
BENCHMARK(BM_CloudShadowFactorAt65536Points)->Unit(benchmark::kMicrosecond);

// The same casters in a plain array of ten a cell, and the same circle test and product.
void BM_PlainCircleTestAt65536Points(benchmark::State& state) {
  const ShadowScene shadows;
  std::vector<CloudShadowCaster> casters;
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const CloudShadowCell* cell = ShadowCellAt(Weather().ShadowWindow(), row, column);
      casters.insert(casters.end(), cell->casters, cell->casters + CloudShadowCell::kMaxCasters);
    }
  }
  for (auto _ : state) {
    float sum = 0.0f;
    for (const Tpoint& p : shadows.points) {
      const int row = std::clamp(static_cast<int>(p.x / kCell), 0, kSide - 1);
      const int column = std::clamp(static_cast<int>(p.y / kCell), 0, kSide - 1);
      const CloudShadowCaster* c = &casters[static_cast<size_t>((row * kSide + column) * CloudShadowCell::kMaxCasters)];
      float light = 1.0f;
      for (int k = 0; k < CloudShadowCell::kMaxCasters; ++k) {
        const float dx = p.x - c[k].x, dy = p.y - c[k].y, q = dx * dx + dy * dy, r2 = c[k].radius * c[k].radius;
        if (q >= r2) continue;
        light *= 1.0f - (1.0f - std::max(0.0f, 2.0f * q / r2 - 1.0f)) * c[k].strength;
      }
      sum += light;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["points"] = static_cast<double>(shadows.points.size());
}
BENCHMARK(BM_PlainCircleTestAt65536Points)->Unit(benchmark::kMicrosecond);

}  // namespace
