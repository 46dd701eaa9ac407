// The effects' frame pass without drawing: SfxClass::Exec of 400 live effects (falling debris with
// gravity and drag, rising smoke puffs, tracers, bouncing fragments), against a plain loop that
// integrates 400 positions and velocities over an array with the same gravity, drag and ground
// query. The goal: the effect pass within 3x of the plain loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "sim/cockpit/OTWDriver.h"
#include "sim/sfx/SfxClass.h"

namespace {

constexpr int kEffects = 400;
constexpr float kFrame = 0.0001f;
constexpr int kResetEvery = 2048;

struct Mix {
  int type, flags;
};
constexpr Mix kMix[] = {{62, 3}, {92, 1}, {36, 0x11}, {64, 35}};

std::vector<std::unique_ptr<SfxClass>> MakeEffects() {
  std::vector<std::unique_ptr<SfxClass>> effects;
  for (int i = 0; i < kEffects; ++i) {
    const Mix& mix = kMix[i % 4];
    const float at[3] = {1000.0f + static_cast<float>(i), 2000.0f, -50000.0f};
    const float v[3] = {50.0f, -20.0f, -10.0f};
    effects.push_back(std::make_unique<SfxClass>(mix.type, mix.flags, at, v, 1.0e6f, 5.0f));
    effects.back()->Start();
  }
  return effects;
}

void Reset(std::vector<std::unique_ptr<SfxClass>>& effects) {
  for (auto& e : effects) {
    e->pos[2] = -50000.0f;
    e->vel[0] = 50.0f, e->vel[1] = -20.0f, e->vel[2] = -10.0f;
  }
}

void BM_EffectPass(benchmark::State& state) {
  SetSfxClockForTest(10000);
  sfxWindRefreshMs = 0xFFFFFFFFu;
  sfxFrameTime = kFrame;
  auto effects = MakeEffects();
  int n = 0;
  for (auto _ : state) {
    for (auto& e : effects) benchmark::DoNotOptimize(e->Exec());
    if (++n % kResetEvery == 0) Reset(effects);
  }
  state.SetItemsProcessed(state.iterations() * kEffects);
  effects.clear();
  OTWDriver.RunDeferredListChanges();
}

struct Body {
  float pos[3], vel[3];
};

void BM_PlainLoop(benchmark::State& state) {
  std::vector<Body> bodies(kEffects, Body{{1000.0f, 2000.0f, -50000.0f}, {50.0f, -20.0f, -10.0f}});
  int n = 0;
  for (auto _ : state) {
    for (Body& b : bodies) {
      const float g = OTWDriver.GetApproxGroundLevel(b.pos[0], b.pos[1]);
      if (b.pos[2] >= g) b.vel[2] = -b.vel[2];
      b.vel[0] *= 0.999f, b.vel[1] *= 0.999f;
      b.vel[2] += 32.177f * kFrame;
      for (int i = 0; i < 3; ++i) b.pos[i] += b.vel[i] * kFrame;
    }
    benchmark::DoNotOptimize(bodies.data());
    if (++n % kResetEvery == 0) {
      for (Body& b : bodies) b.pos[2] = -50000.0f;
    }
  }
  state.SetItemsProcessed(state.iterations() * kEffects);
}

BENCHMARK(BM_EffectPass);
BENCHMARK(BM_PlainLoop);

}  // namespace
