// The fire control computer's fall prediction as the bomb modes run it every frame: a 40 s fall
// from 20000 ft at the default 0.05 s step with a terrain query per step on the sample terrain
// (through the out-the-window driver's ground level, skipped above the area's highest terrain),
// against a plain loop of the same steps that tests a flat ground. The goal: within 5x of the
// plain loop. The queries go through a probe that keeps the cell last read, as the program's
// terrain hook gives the fall; the same fall reading every cell afresh is measured beside it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchEntityClasses.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TGroundCell.h"
#include "graphics/terrain/TMap.h"
#include "sim/avionics/BombFall.h"
#include "sim/cockpit/OTWDriver.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuxHooks.h"

namespace {

constexpr float kCell = 3279.98f;

// The sample terrain with the display's main viewpoint in its middle.
class World {
 public:
  World() {
    StartBenchEntityClasses();
    if (TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()) != 5) std::abort();
    middleX = TheMap.FeetAlongX() / 2;
    middleY = TheMap.FeetAlongY() / 2;
    auto* view = new RViewPoint;
    view->Setup(40 * kCell, 0, 4, 0.0f, false);
    view->Update(middleX, middleY, -20000.0);
    TheLoader.WaitForIdle();
    OTWDriver.viewpoint = view;
  }
  ~World() {
    OTWDriver.DeleteViewpoint();
    ExitVU();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
    TheMap.Cleanup();
  }
  float middleX = 0.0f, middleY = 0.0f;
};

World& TheWorld() {
  static World world;
  return world;
}

// A level release at 20000 ft, 1000 ft/s: about 40 s of fall with no drag.
BombFallInput Release(const World& world) {
  BombFallInput in;
  in.x = world.middleX - 20000.0f;
  in.y = world.middleY;
  in.z = -20000.0f;
  in.vx = 1000.0f;
  float floor = 0.0f;
  OTWDriver.GetAreaFloorAndCeiling(&floor, &in.ceiling);
  in.ceilingBounds = true;
  return in;
}

void BM_PredictBombFallOverTheSampleTerrain(benchmark::State& state) {
  World& world = TheWorld();
  const BombFallInput in = Release(world);
  for (auto _ : state) {
    TGroundCell cell;
    benchmark::DoNotOptimize(
        PredictBombFall(in, [&cell](float x, float y) { return OTWDriver.GetGroundLevelInCell(x, y, cell); }));
  }
}
BENCHMARK(BM_PredictBombFallOverTheSampleTerrain);

void BM_PredictBombFallReadingEveryCell(benchmark::State& state) {
  World& world = TheWorld();
  const BombFallInput in = Release(world);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PredictBombFall(in, [](float x, float y) { return OTWDriver.GetGroundLevel(x, y); }));
  }
}
BENCHMARK(BM_PredictBombFallReadingEveryCell);

// The same steps with a flat-ground test and nothing else.
void BM_PlainFallLoop(benchmark::State& state) {
  const BombFallInput in = Release(TheWorld());
  for (auto _ : state) {
    double x = in.x + in.vx, z = in.z + 16.0885, vz = 32.177, t = 1.0;
    while (z < 0.0 && t < 120.0) {
      x += in.vx * 0.05;
      z += vz * 0.05 + 32.177 * 0.05 * 0.05 / 2.0;
      vz += 32.177 * 0.05;
      t += 0.05;
    }
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_PlainFallLoop);

}  // namespace
