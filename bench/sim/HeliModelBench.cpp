// The helicopter flight model's frame: 500 simple-model helicopters against a plain loop doing the
// same three sine/cosine pairs and nine-element matrix per model, and one full-model frame against
// 5 × 8 square roots with as many multiply-adds over an array.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "sim/airframe/HeliModel.h"
#include "sim/core/objects/SimDriver.h"

namespace {

// Both model benchmarks set the global gMajorFrameSec to 0.05 before their first Step, and each is
// paired with a loop of bare float arithmetic. A model's state carries over between iterations, so
// later passes continue the flight instead of repeating the first frame.
constexpr int kHelicopters = 500;

std::vector<HeliModel> SimpleFleet() {
  std::vector<HeliModel> fleet;
  fleet.reserve(kHelicopters);
  for (int i = 0; i < kHelicopters; ++i) {
    fleet.emplace_back(nullptr, 4);
    HeliModel& m = fleet.back();
    m.computerInput = 1;
    m.Place(100.0 * i, 0.0, -1000.0);
    // The second control cycles through about -0.3, 0 and 0.3 with i % 3, so neighbouring models
    // do not fly identical inputs.
    m.SetControls(-0.5f, (i % 3) * 0.3f - 0.3f, 0.6f, 0.0f);
  }
  return fleet;
}

void BM_SimpleModelFleet(benchmark::State& state) {
  gMajorFrameSec = 0.05f;
  std::vector<HeliModel> fleet = SimpleFleet();
  for (auto _ : state) {
    for (HeliModel& m : fleet) m.Step();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kHelicopters);
}
BENCHMARK(BM_SimpleModelFleet)->Unit(benchmark::kMicrosecond);

struct PlainAttitude {
  float phi, theta, psi;
  float m[9];
};

void BM_PlainAttitudeLoop(benchmark::State& state) {
  std::vector<PlainAttitude> fleet(kHelicopters);
  for (int i = 0; i < kHelicopters; ++i) fleet[i] = {0.01f * i, -0.1f, 0.002f * i, {}};
  for (auto _ : state) {
    for (PlainAttitude& a : fleet) {
      // The heading moves on every pass, so its sine and cosine cannot be reused from the pass
      // before.
      a.psi += 0.001f;
      const float sf = std::sin(a.phi), cf = std::cos(a.phi), st = std::sin(a.theta), ct = std::cos(a.theta);
      const float sp = std::sin(a.psi), cp = std::cos(a.psi);
      a.m[0] = cp * ct, a.m[1] = sp * ct, a.m[2] = -st;
      a.m[3] = cp * sf * st - sp * cf, a.m[4] = sp * sf * st + cp * cf, a.m[5] = sf * ct;
      a.m[6] = cp * cf * st + sp * sf, a.m[7] = sp * cf * st - cp * sf, a.m[8] = cf * ct;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kHelicopters);
}
BENCHMARK(BM_PlainAttitudeLoop)->Unit(benchmark::kMicrosecond);

void BM_FullModelFrame(benchmark::State& state) {
  gMajorFrameSec = 0.05f;
  HeliModel m(nullptr, 0);
  m.computerInput = 1;
  m.Place(0.0, 0.0, -1000.0);
  m.SetControls(0.0f, 0.0f, 0.62f, 0.1f);
  for (auto _ : state) {
    m.Step();
    // Since z persists between steps, a model that leaves the band from -3000 to 0 is put back at
    // -1000. The limits themselves still count as inside.
    if (m.z > 0.0 || m.z < -3000.0) m.Place(0.0, 0.0, -1000.0);
    benchmark::DoNotOptimize(m.z);
  }
}
BENCHMARK(BM_FullModelFrame);

void BM_PlainRootsAndMultiplyAdds(benchmark::State& state) {
  std::vector<float> values(40);
  for (int i = 0; i < 40; ++i) values[i] = 1.0f + 0.5f * i;
  for (auto _ : state) {
    float sum = 0.0f;
    for (float& v : values) {
      // Each pass adds 1 to the square, so values grow slowly and stay finite: 1 becomes 1.414,
      // then 1.732, then 2. Halving sum before each addition keeps it below twice the largest
      // value.
      v = std::sqrt(v * v + 1.0f);
      sum = sum * 0.5f + v;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainRootsAndMultiplyAdds);

}  // namespace
