// One aircraft's target list among 200 and 500 objects: the rebuild against the sim's candidates
// (UpdateTargetList) and the geometry of every entry (CalcRelGeom), per frame, beside a plain loop
// that computes the same squared distances and angles over an array.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchAircraft.h"
#include "BenchEntityClasses.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameHooks.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

class BenchAircraft : public SimVehicleClass {
 public:
  using SimVehicleClass::SimVehicleClass;
  bool IsAirplane() const override { return true; }
};

// The entity library with a class table of its own classes and an air vehicle, the sim driver's
// lists, one owner at the centre and `count` aircraft within 15 nm of it (all of interest).
class World {
 public:
  explicit World(int count) {
    StartBenchEntityClasses({{2, 7, 1, 1, 1}});
    // Each country is a team of its own: the owner's, 2, is hostile to the others'.
    VortanGameHooks hooks = CurrentGameHooks();
    hooks.countryTeam = [](int country) { return country; };
    SetVortanGameHooks(hooks);
    SimDriver.Init();
    owner = New(0.0, 0.0, -20000.0, 0.3f);
    owner->SetCountry(2);
    std::mt19937 random(42);
    std::uniform_real_distribution<double> place(-10.0 * 6076.0, 10.0 * 6076.0);
    for (int i = 0; i < count; ++i) {
      BenchAircraft* other = New(place(random), place(random), -15000.0 - 10.0 * i, 0.01f * i);
      other->SetCountry(1);
      SimDriver.AddMover(other);
    }
  }
  ~World() { EndBenchWorld(list); }

  BenchAircraft* New(double x, double y, double z, float yaw) {
    return NewBenchAircraft<BenchAircraft>(x, y, z, yaw, 0.05f, 0.1f);
  }

  BenchAircraft* owner = nullptr;
  SimTargetEntry* list = nullptr;
};

void BM_TargetListFrame(benchmark::State& state) {
  platform::SetMainThread();
  World world(static_cast<int>(state.range(0)));
  world.list = UpdateTargetList(world.list, world.owner, SimDriver.SimDcomb);
  for (auto _ : state) {
    world.list = UpdateTargetList(world.list, world.owner, SimDriver.SimDcomb);
    CalcRelGeom(world.owner, world.list, nullptr, 20.0f);
    benchmark::DoNotOptimize(world.list->LocalData()->ata);
  }
  int listed = 0;
  for (SimTargetEntry* e = world.list; e != nullptr; e = e->next) ++listed;
  state.counters["listed"] = listed;
}
BENCHMARK(BM_TargetListFrame)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CalcRelGeom(benchmark::State& state) {
  platform::SetMainThread();
  World world(static_cast<int>(state.range(0)));
  world.list = UpdateTargetList(world.list, world.owner, SimDriver.SimDcomb);
  for (auto _ : state) {
    CalcRelGeom(world.owner, world.list, nullptr, 20.0f);
    benchmark::DoNotOptimize(world.list->LocalData()->ata);
  }
}
BENCHMARK(BM_CalcRelGeom)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The baseline: the same positions and attitudes in plain arrays, the squared horizontal distance
// of the interest test and the angles of the geometry for each.
void BM_PlainLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  struct Object {
    float x, y, z, dx, dy, dz;
    float m[3][3];
  };
  std::vector<Object> objects(static_cast<size_t>(count));
  std::mt19937 random(42);
  std::uniform_real_distribution<float> place(-10.0f * 6076.0f, 10.0f * 6076.0f);
  for (int i = 0; i < count; ++i) {
    Object& o = objects[static_cast<size_t>(i)];
    const float yaw = 0.01f * static_cast<float>(i);
    o = {place(random), place(random), -15000.0f, 500.0f * std::cos(yaw), 500.0f * std::sin(yaw), 0.0f, {}};
    BuildRotationMatrix(yaw, 0.05f, 0.1f, o.m);
  }
  Object own{0, 0, -20000.0f, 0, 0, 0, {}};
  BuildRotationMatrix(0.3f, 0.05f, 0.1f, own.m);
  struct Out {
    float ata, ataFrom, az, el, azFrom, elFrom, droll, range, rangeDot;
  };
  std::vector<Out> out(static_cast<size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const Object& o = objects[static_cast<size_t>(i)];
      const float dx = o.x - own.x, dy = o.y - own.y, dz = o.z - own.z;
      if (dx * dx + dy * dy >= 20.0f * 20.0f * kSquareFeetPerSquareMile) continue;
      const float bx = own.m[0][0] * dx + own.m[0][1] * dy + own.m[0][2] * dz;
      const float by = own.m[1][0] * dx + own.m[1][1] * dy + own.m[1][2] * dz;
      const float bz = -(own.m[2][0] * dx + own.m[2][1] * dy + own.m[2][2] * dz);
      const float tx = -(o.m[0][0] * dx + o.m[0][1] * dy + o.m[0][2] * dz);
      const float ty = -(o.m[1][0] * dx + o.m[1][1] * dy + o.m[1][2] * dz);
      const float tz = o.m[2][0] * dx + o.m[2][1] * dy + o.m[2][2] * dz;
      const float r2 = std::fmax(dx * dx + dy * dy + dz * dz, 1.0f);
      Out& r = out[static_cast<size_t>(i)];
      r.ata = std::atan2(std::sqrt(std::fmax(r2 - bx * bx, 0.0f)), bx);
      r.ataFrom = std::atan2(std::sqrt(std::fmax(r2 - tx * tx, 0.0f)), tx);
      r.az = std::atan2(by, bx);
      r.droll = std::atan2(by, bz);
      r.el = std::atan2(bz, std::sqrt(std::fmax(r2 - bz * bz, 0.0f)));
      r.azFrom = std::atan2(ty, tx);
      r.elFrom = std::atan2(tz, std::sqrt(std::fmax(r2 - tz * tz, 0.0f)));
      r.range = std::sqrt(r2);
      r.rangeDot = ((o.dx - own.dx) * dx + (o.dy - own.dy) * dy + (o.dz - own.dz) * dz) / r.range;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainLoop)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
