// The track-point steering of 200 AI aircraft per frame (SteerToTrackPoint, general kind, no
// lead), beside a plain loop over an array of the same poses and points doing the arithmetic the
// steering cannot avoid: the body-axis product and two arc tangents per aircraft, smoothed
// outputs. The goal is the steering within twice the plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimGeometry.h"

namespace {

// Times one steering pass over 200 aircraft against the least arithmetic such a pass needs. Each
// benchmark builds its own World from the same fixed seed, so both work on the same poses and
// track points. One calls into every brain; the other copies poses and points into a flat array
// before timing starts and reads nothing else inside the loop. The plain loop's poses stay fixed,
// so only its smoothed stick values carry over from one pass to the next.
constexpr int kAircraft = 200;

class World {
 public:
  World() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-20.0 * 6076.0, 20.0 * 6076.0);
    std::uniform_real_distribution<float> angle(-3.0f, 3.0f), offset(-30000.0f, 30000.0f);
    for (int i = 0; i < kAircraft; ++i) {
      AircraftClass* a = BenchAircraftWorld::NewAircraft(place(random), place(random), -15000.0 - 10.0 * i,
                                                         angle(random), 1 + i % 2);
      // Fills the matrix from the three angles here, because the plain loop copies its body axes
      // from the aircraft instead of working them out.
      BuildRotationMatrix(a->Yaw(), a->Pitch(), a->Roll(), a->DmxRows());
      auto brain = std::make_unique<DigitalBrain>(a, nullptr);
      brain->curMode = WaypointMode;
      brain->SetTrackPoint(static_cast<float>(a->XPos()) + offset(random),
                           static_cast<float>(a->YPos()) + offset(random), static_cast<float>(a->ZPos()) + 2000.0f);
      aircraft.push_back(a);
      brains.push_back(std::move(brain));
    }
  }
  // Declared first, so it exists before the constructor makes the first aircraft and is destroyed
  // after the brains.
  BenchAircraftWorld sim;
  // Runs parallel to brains: the plain loop pairs aircraft[i] with the track point of brains[i],
  // so both must grow together.
  std::vector<AircraftClass*> aircraft;
  std::vector<std::unique_ptr<DigitalBrain>> brains;
};

void BM_SteerToTrackPoint(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    for (auto& brain : world.brains) brain->SteerToTrackPoint(0, 0.0f);
    benchmark::DoNotOptimize(world.brains.back()->rStick);
  }
  state.counters["aircraft"] = kAircraft;
}
BENCHMARK(BM_SteerToTrackPoint)->Unit(benchmark::kMicrosecond);

void BM_PlainSteeringLoop(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  struct Pose {
    float m[9];
    float x, y, z, tx, ty, tz;
    float rStick, pStick, heading;
  };
  std::vector<Pose> poses;
  for (size_t i = 0; i < world.aircraft.size(); ++i) {
    const AircraftClass* a = world.aircraft[i];
    Pose p{};
    std::copy(a->Dmx(), a->Dmx() + 9, p.m);
    p.x = static_cast<float>(a->XPos()), p.y = static_cast<float>(a->YPos()), p.z = static_cast<float>(a->ZPos());
    world.brains[i]->GetTrackPoint(&p.tx, &p.ty, &p.tz);
    poses.push_back(p);
  }
  for (auto _ : state) {
    for (Pose& p : poses) {
      const float dx = p.tx - p.x, dy = p.ty - p.y, dz = p.tz - p.z;
      const float bx = p.m[0] * dx + p.m[1] * dy + p.m[2] * dz;
      const float by = p.m[3] * dx + p.m[4] * dy + p.m[5] * dz;
      p.heading = std::atan2(dy, dx);
      const float bearing = std::atan2(by, bx);
      // A point straight along the second body axis has a bearing of pi/2, which scales to 0.5.
      // From zero the stick goes to 0.4, then 0.48, and settles towards 0.5.
      p.rStick = std::clamp(bearing / 3.14159265f, -1.0f, 1.0f) * 0.8f + p.rStick * 0.2f;
      p.pStick = std::clamp(-dz / 5000.0f, -0.5f, 0.5f) * 0.8f + p.pStick * 0.2f;
    }
    benchmark::DoNotOptimize(poses.data());
  }
  state.counters["aircraft"] = kAircraft;
}
BENCHMARK(BM_PlainSteeringLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
