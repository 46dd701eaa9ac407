// The wingmen's formation frame: 48 wingmen of 16 four-ships each run FollowLead once per frame
// (slot, lead vector, overshoot test, ground check against the terrain query, steering and speed),
// beside a plain loop doing one ground-height query and one atan2 per wingman. Goal: within 3x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr int kFlights = 16;
constexpr int kWingmen = 3;

// Rolling hills: the terrain query the ground check asks one second ahead.
float Hills(float x, float y) { return -1500.0f - 1000.0f * std::sin(x * 0.0003f) * std::cos(y * 0.0002f); }

class BenchWingman : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  void InPositionCheck(float, float, float) override {}
};

class World {
 public:
  World() {
    SimHooks hooks = CurrentSimHooks();
    saved = hooks;
    hooks.groundLevel = &Hills;
    hooks.groundType = [](float, float) { return 2; };
    SetSimHooks(hooks);
    savedFormations = gFormationData;
    gFormationData.positions = {{{1, -0.8f, 0.0f, 3000.0f}, {1, 0.8f, 0.0f, 6000.0f}, {1, 1.2f, 0.0f, 9000.0f}}};
    gFormationData.elementPositions = {{1, 0.8f, 0.0f, 3000.0f}};
    gFormationData.names = {"bench"};
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(-40.0 * 6076.0, 40.0 * 6076.0);
    for (int f = 0; f < kFlights; ++f) {
      const double x = place(random), y = place(random);
      const float yaw = 0.3f * static_cast<float>(f);
      AircraftClass* lead = BenchAircraftWorld::NewAircraft(x, y, -4000.0, yaw, 1);
      for (int w = 1; w <= kWingmen; ++w) {
        AircraftClass* wing = BenchAircraftWorld::NewAircraft(x - 2000.0 * w, y - 1500.0 * w, -3500.0, yaw, 1);
        auto brain = std::make_unique<BenchWingman>(wing, nullptr);
        brain->SetLead(lead);
        brain->flightPosition = w;
        brain->numMembers = 4;
        wingmen.push_back(wing);
        brains.push_back(std::move(brain));
      }
    }
  }
  ~World() {
    brains.clear();
    gFormationData = savedFormations;
    SetSimHooks(saved);
  }

  BenchAircraftWorld sim;
  SimHooks saved;
  FormationData savedFormations;
  std::vector<AircraftClass*> wingmen;
  std::vector<std::unique_ptr<BenchWingman>> brains;
};

void BM_FollowLead(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    gSimElapsedMs += 20;
    for (auto& brain : world.brains) brain->FollowLead();
    benchmark::DoNotOptimize(world.brains.back()->pStick);
  }
  state.counters["wingmen"] = static_cast<double>(world.brains.size());
}
BENCHMARK(BM_FollowLead)->Unit(benchmark::kMicrosecond);

// The baseline: one ground-height query and one atan2 per wingman.
void BM_PlainWingmanLoop(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  std::vector<float> out(world.wingmen.size());
  for (auto _ : state) {
    for (size_t i = 0; i < world.wingmen.size(); ++i) {
      const AircraftClass* a = world.wingmen[i];
      const float x = static_cast<float>(a->XPos() + a->XDelta()), y = static_cast<float>(a->YPos() + a->YDelta());
      out[i] = simhook::GroundLevel(x, y) + std::atan2(y, x);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["wingmen"] = static_cast<double>(world.wingmen.size());
}
BENCHMARK(BM_PlainWingmanLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
