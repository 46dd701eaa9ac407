// The airframe's step with the parts of the flight model built so far (air data, load factors,
// body rates; the other steps are placeholders): one minor step per call, and a hundred airframes
// stepped at 50 Hz as a share of one core.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/SimDriver.h"

namespace {

struct Type {
  Type() {
    input[AeroInput::emptyWeight] = 9700;
    input[AeroInput::area] = 186;
    input[AeroInput::fuelCapacity] = 4400;
    input[AeroInput::numGear] = 3;
  }
  std::array<float, AeroInput::count> input{};
  AeroData aero;
  AuxAeroData aux;
};

void Prepare(AirframeClass& af, const Type& type, float altitude) {
  af.inputData = type.input.data();
  af.aeroData = &type.aero;
  af.auxaeroData = &type.aux;
  af.flags &= ~AirframeClass::InitialSpeedPending;
  af.z = -altitude;
  af.vt = 600.0f;
  af.weight = 12000.0f;
  af.mass = af.weight / 32.177f;
  af.area = 186.0f;
  af.zwaero = -32.177f;
  float* t = af.AngleTable();
  t[AngleEntry::cosAlpha] = t[AngleEntry::cosBeta] = t[AngleEntry::cosGamma] = t[AngleEntry::cosMu] = 1.0f;
  t[AngleEntry::cosTheta] = t[AngleEntry::cosPhi] = 1.0f;
}

void BM_AirframeMinorStep(benchmark::State& state) {
  const Type type;
  AirframeClass af(nullptr);
  Prepare(af, type, 10000.0f);
  SimDriverClass::SetFrameTiming(20, 1);
  for (auto _ : state) {
    af.Exec();
    benchmark::DoNotOptimize(af.q);
  }
}
BENCHMARK(BM_AirframeMinorStep)->Unit(benchmark::kNanosecond);

void BM_HundredAirframesAt50Hz(benchmark::State& state) {
  const Type type;
  std::vector<std::unique_ptr<AirframeClass>> fleet;
  for (int i = 0; i < 100; ++i) {
    fleet.push_back(std::make_unique<AirframeClass>(nullptr));
    Prepare(*fleet.back(), type, 1000.0f + 300.0f * static_cast<float>(i));
  }
  SimDriverClass::SetFrameTiming(20, 1);  // a 50 Hz frame is one minor step of 20 ms
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (auto& af : fleet) af->Exec();
    benchmark::ClobberMemory();
  }
  // One iteration is one frame of the fleet; 50 of them a second, as a share of one core.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["core %"] = 100.0 * 50.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HundredAirframesAt50Hz)->Unit(benchmark::kMicrosecond);

}  // namespace
