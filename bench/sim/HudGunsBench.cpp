// One frame of the HUD's gun group in the EEGS sub mode with a target inside the director's range
// (24 history look-ups, the funnel, its edges, the director and the reticle) onto a renderer that
// draws nothing, beside a plain loop doing the same 24 interpolations and rotations over arrays.
// Goal: within 3x of the plain loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchAircraftWorld.h"
#include "NullDisplay.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"

namespace {

class GunStores : public SimStores {
 public:
  using SimStores::SimStores;
  bool HasGun() const override { return true; }
};

class World {
 public:
  World() {
    aircraft = BenchAircraftWorld::NewAircraft(0.0, 0.0, -10000.0, 0.3f, 1);
    aircraft->Sms = std::make_unique<GunStores>(aircraft);
    auto fcc = std::make_unique<FireControlComputer>(aircraft, 0);
    fcc->AssignSubMode(FireControlComputer::EEGS);
    aircraft->FCC = std::move(fcc);
    hud.SetOwnship(aircraft);
    SimDriver.motionOn = 1;
    for (int i = 0; i < 200; ++i) {
      gSimElapsedMs = 10000 + static_cast<uint32_t>(i) * 33u;
      hud.RecordGunHistory(500.0f * 0.033f * i, 0.0f, -10000.0f, 0.0f, 0.3f, 0.02f, 0.3f, 800.0f);
    }
    target = new SimTargetEntry(aircraft);
    target->Reference();
    target->LocalData()->range = 3000.0f;
    hud.SetTarget(target);
    hud.display = &renderer;
  }
  ~World() {
    hud.ClearTarget();
    target->Release();
  }

  BenchAircraftWorld world_;
  AircraftClass* aircraft = nullptr;
  SimTargetEntry* target = nullptr;
  HudClass hud;
  NullDisplay renderer;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_DrawGunsFrame(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    w.hud.DrawGuns();
    benchmark::DoNotOptimize(w.hud.funnel[0][0]);
  }
}
BENCHMARK(BM_DrawGunsFrame);

// The funnel's points alone (the history look-ups and the rotations, no drawing).
void BM_CalcFunnelOnly(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    w.hud.CalcFunnel();
    benchmark::DoNotOptimize(w.hud.funnel[0][0]);
  }
}
BENCHMARK(BM_CalcFunnelOnly);

// The same 24 points straight from arrays: interpolate, advance, drop, rotate, to angles.
void BM_PlainFunnelLoop(benchmark::State& state) {
  float pos[25][3], vel[25][3], m[3][3] = {{0.9f, 0.3f, -0.02f}, {-0.3f, 0.95f, 0.0f}, {0.02f, 0.0f, 1.0f}};
  for (int i = 0; i < 25; ++i) {
    for (int j = 0; j < 3; ++j) {
      pos[i][j] = 10.0f * i + j;
      vel[i][j] = 3000.0f - i + j;
    }
  }
  float out[3][24];
  for (auto _ : state) {
    for (int k = 0; k < 24; ++k) {
      const float t = (k + 1) * 0.2f, f = 0.4f;
      float p[3];
      for (int j = 0; j < 3; ++j) {
        const float x = pos[k + 1][j] + (pos[k][j] - pos[k + 1][j]) * f;
        const float v = vel[k + 1][j] + (vel[k][j] - vel[k + 1][j]) * f;
        p[j] = x + v * t;
      }
      p[2] += 16.0885f * t * t;
      const float fw = m[0][0] * p[0] + m[0][1] * p[1] + m[0][2] * p[2];
      const float r = m[1][0] * p[0] + m[1][1] * p[1] + m[1][2] * p[2];
      const float d = m[2][0] * p[0] + m[2][1] * p[1] + m[2][2] * p[2];
      out[0][k] = std::atan2(r, fw);
      out[1][k] = std::atan(-d / std::sqrt(r * r + fw * fw + 0.1f));
      out[2][k] = std::sqrt(r * r + fw * fw + d * d);
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_PlainFunnelLoop);

}  // namespace

BENCHMARK_MAIN();
