// The airframe's steps. The air-data step (atmosphere, load factors, body rates) on a bare
// airframe, and the full model of the sample fighter trimmed in cruise over a flat ground query: one minor step per call, their ratio in the same run, a hundred fighters at
// 50 Hz as a share of one core, and the heap allocations of the steps (none are expected).
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "resmgr/ResMgr.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Type {
  Type() {
    input[AeroInput::emptyWeight] = 9700;
    input[AeroInput::area] = 186;
    input[AeroInput::fuelCapacity] = 4400;
    input[AeroInput::numGear] = 3;
  }
  std::array<float, AeroInput::count> input{};
  AuxAeroData aux;
};

void Prepare(AirframeClass& af, const Type& type, float altitude) {
  af.inputData = type.input.data();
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

// The sample installation's aero data, read once, and a flat ground query at sea level.
void LoadSample() {
  static const bool loaded = [] {
    SimHooks hooks;
    hooks.groundLevel = [](float, float) { return 0.0f; };
    hooks.groundType = [](float, float) { return 4; };
    SetSimHooks(hooks);
    const std::string data = CALIX_SAMPLE_DATA;
    ResInit(nullptr);
    ResCreatePath(data.c_str(), false);
    ResAddPath((data + "/sim").c_str(), true);
    ResSetDirectory(data.c_str());
    LoadAeroData();
    return AeroDataSetCount() > 0;
  }();
  if (!loaded) std::abort();
}

// The fighter trimmed in cruise: Mach 0.8 at 20,000 ft.
std::unique_ptr<AirframeClass> Cruising(float altitude) {
  LoadSample();
  auto af = std::make_unique<AirframeClass>(nullptr);
  af->initSpeed = 0.8f;
  af->initZ = -altitude;
  af->initFuel = 3000;
  if (!af->Init(0)) std::abort();
  af->Reinit(0, false);
  return af;
}

void BM_AirframeMinorStep(benchmark::State& state) {
  const Type type;
  AirframeClass af(nullptr);
  Prepare(af, type, 10000.0f);
  SimDriverClass::SetFrameTiming(20, 1);
  for (auto _ : state) {
    af.Atmosphere();
    af.Accelerometers();
    af.BodyRates(0.02f);
    benchmark::DoNotOptimize(af.q);
  }
}
BENCHMARK(BM_AirframeMinorStep)->Unit(benchmark::kNanosecond);

void BM_FullModelMinorStep(benchmark::State& state) {
  const auto af = Cruising(20000.0f);
  SimDriverClass::SetFrameTiming(20, 1);
  const long before = gAllocations.load();
  for (auto _ : state) {
    af->Exec();
    benchmark::DoNotOptimize(af->q);
  }
  state.counters["allocations/step"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullModelMinorStep)->Unit(benchmark::kNanosecond);

// Both steps in one run, alternating: the full model's time over the air-data step's.
void BM_FullModelOverAirDataStep(benchmark::State& state) {
  const Type type;
  AirframeClass bare(nullptr);
  Prepare(bare, type, 10000.0f);
  const auto af = Cruising(20000.0f);
  SimDriverClass::SetFrameTiming(20, 1);
  using Clock = std::chrono::steady_clock;
  Clock::duration full{}, air{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < 100; ++i) af->Exec();
    auto t1 = Clock::now();
    for (int i = 0; i < 100; ++i) {
      bare.Atmosphere();
      bare.Accelerometers();
      bare.BodyRates(0.02f);
    }
    auto t2 = Clock::now();
    full += t1 - t0;
    air += t2 - t1;
    benchmark::DoNotOptimize(af->q);
    benchmark::DoNotOptimize(bare.q);
  }
  state.counters["ratio"] = std::chrono::duration<double>(full).count() / std::chrono::duration<double>(air).count();
  state.counters["full ns/step"] =
      std::chrono::duration<double, std::nano>(full).count() / (100.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FullModelOverAirDataStep)->Unit(benchmark::kMicrosecond);

void BM_HundredFightersAt50Hz(benchmark::State& state) {
  std::vector<std::unique_ptr<AirframeClass>> fleet;
  for (int i = 0; i < 100; ++i) fleet.push_back(Cruising(5000.0f + 300.0f * static_cast<float>(i)));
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
BENCHMARK(BM_HundredFightersAt50Hz)->Unit(benchmark::kMicrosecond);

}  // namespace
