// The ground steering of 40 AI aircraft standing on one ramp (SimpleGroundTrack at taxi speed:
// the walk of the sim's objects on the ground with the avoidance geometry), beside a plain loop
// over an array of the same 40 places doing the 40 x 40 squared distances the avoidance cannot
// avoid. The goal is the steering within three times the plain loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchAircraftWorld.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr int kAircraft = 40;
constexpr int kRow = 8;
constexpr double kSpacing = 100.0;

class Ramp {
 public:
  Ramp() {
    for (int i = 0; i < kAircraft; ++i) {
      AircraftClass* a = BenchAircraftWorld::NewAircraft((i / kRow) * kSpacing, (i % kRow) * kSpacing, 0.0, 0.0f, 1);
      a->SetYPR(0.0f, 0.0f, 0.0f);
      a->SetDelta(0.0f, 0.0f, 0.0f);
      a->SetFlagNoDirty(SimFlag::onGround);
      auto brain = std::make_unique<DigitalBrain>(a, nullptr);
      brain->curMode = LandingMode;
      brain->atcStatus = AtcStatus::lTaxiOff;
      brain->SetTrackPoint(static_cast<float>(a->XPos()) + 500.0f, static_cast<float>(a->YPos()), 0.0f);
      aircraft.push_back(a);
      brains.push_back(std::move(brain));
    }
  }
  BenchAircraftWorld sim;
  std::vector<AircraftClass*> aircraft;
  std::vector<std::unique_ptr<DigitalBrain>> brains;
};

void BM_SimpleGroundTrack(benchmark::State& state) {
  platform::SetMainThread();
  Ramp ramp;
  for (auto _ : state) {
    for (auto& brain : ramp.brains) benchmark::DoNotOptimize(brain->SimpleGroundTrack(33.75672f));
  }
  state.counters["aircraft"] = kAircraft;
}
BENCHMARK(BM_SimpleGroundTrack)->Unit(benchmark::kMicrosecond);

void BM_PlainRampDistances(benchmark::State& state) {
  platform::SetMainThread();
  Ramp ramp;
  struct Place {
    float x, y;
  };
  std::vector<Place> places;
  for (const AircraftClass* a : ramp.aircraft) places.push_back({static_cast<float>(a->XPos()), static_cast<float>(a->YPos())});
  for (auto _ : state) {
    float nearest = 0.0f;
    for (const Place& p : places) {
      for (const Place& q : places) {
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float d2 = dx * dx + dy * dy;
        nearest = d2 > 0.0f && (nearest == 0.0f || d2 < nearest) ? d2 : nearest;
      }
    }
    benchmark::DoNotOptimize(nearest);
  }
  state.counters["aircraft"] = kAircraft;
}
BENCHMARK(BM_PlainRampDistances)->Unit(benchmark::kMicrosecond);

}  // namespace
