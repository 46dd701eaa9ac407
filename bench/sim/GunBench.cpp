// One frame of a firing cannon's pool of 50 bullets against 200 drawn targets in its target list
// (GunClass::Exec: the pool shift, the box rejection and the segment test of each target, gravity,
// the ground look-up), beside a plain loop of the same box tests over arrays. The campaign's
// features are not in this world: their pass is the same box test against each feature.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchDrawable.h"
#include "BenchAircraft.h"
#include "BenchEntityClasses.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr int kBullets = 50;
constexpr int kTargets = 200;
constexpr int kGunClass = 5;

class BenchAircraft : public SimVehicleClass {
 public:
  using SimVehicleClass::SimVehicleClass;
  bool IsAirplane() const override { return true; }
};

class World {
 public:
  World() {
    StartBenchEntityClasses({{2, 7, 1, 1, 1}, {2, 8, 3, 1, 1}});
    gClassTables.weapons.assign(2, WeaponClassData{});
    WeaponClassData& cannon = gClassTables.weapons[1];
    cannon.Index = kGunClass;
    cannon.Flags = 0x20;
    cannon.field45 = 0x63;
    cannon.fields56[3] = 100;
    ClassTableEntry& entry = gClassTables.entries[kGunClass];
    entry.dataType = ClassDataKind::weapon;
    entry.dataPtr = &cannon;
    SimDriver.Init();
    carrier = NewBenchAircraft<BenchAircraft>(0.0, 0.0, -20000.0, 0.0f, 0.0f, 0.0f);
    gun.reset(static_cast<GunClass*>(CreateGun(carrier, 1, 100000)));
    // Targets in a wide ring ahead, within the gun's reach.
    SimTargetEntry* last = nullptr;
    for (int i = 0; i < kTargets; ++i) {
      const float a = 0.031f * static_cast<float>(i) - 3.1f;
      auto* target = NewBenchAircraft<BenchAircraft>(3000.0 * std::cos(a), 3000.0 * std::sin(a), -20000.0 - 5.0 * i,
                                                     0.0f, 0.0f, 0.0f);
      target->SetDrawable(&model);
      auto* e = new SimTargetEntry(target);
      e->Reference();
      e->LocalData()->range = 3000.0f;
      if (last == nullptr) {
        list = e;
      } else {
        last->next = e, e->prev = last;
      }
      last = e;
      targets.push_back(target);
    }
  }
  ~World() {
    for (SimVehicleClass* t : targets) t->SetDrawable(nullptr);
    gun.reset();
    EndBenchWorld(list);
  }

  BenchDrawable model{20.0f, 0.0f};
  BenchAircraft* carrier = nullptr;
  std::unique_ptr<GunClass> gun;
  std::vector<SimVehicleClass*> targets;
  SimTargetEntry* list = nullptr;
};

void BM_GunFrame(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  gMajorFrameSec = 1.0f / 60.0f;
  int trigger = 1;
  // The pool full before timing: one bullet a firing interval until every slot flies.
  for (int i = 0; i < 400; ++i) world.gun->Exec(&trigger, world.carrier->DmxRows(), world.list, 0);
  for (auto _ : state) {
    trigger = 1;
    benchmark::DoNotOptimize(world.gun->Exec(&trigger, world.carrier->DmxRows(), world.list, 0));
  }
  state.counters["bullets"] = static_cast<double>(world.gun->bulletsInFlight);
}
BENCHMARK(BM_GunFrame)->Unit(benchmark::kMicrosecond);

// The baseline: the same box test of 50 moving points against 200 boxes, over plain arrays.
void BM_PlainBoxLoop(benchmark::State& state) {
  std::vector<float> bx(kBullets), by(kBullets), bz(kBullets), vx(kBullets, 3828.0f), vy(kBullets, 0.0f), vz(kBullets, 0.0f);
  std::vector<float> tx(kTargets), ty(kTargets), tz(kTargets);
  for (int i = 0; i < kTargets; ++i) {
    const float a = 0.031f * static_cast<float>(i) - 3.1f;
    tx[static_cast<size_t>(i)] = 3000.0f * std::cos(a), ty[static_cast<size_t>(i)] = 3000.0f * std::sin(a);
    tz[static_cast<size_t>(i)] = -20000.0f - 5.0f * static_cast<float>(i);
  }
  for (int i = 0; i < kBullets; ++i) bx[static_cast<size_t>(i)] = 64.0f * static_cast<float>(i), bz[static_cast<size_t>(i)] = -20000.0f;
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    int hits = 0;
    for (size_t b = 0; b < bx.size(); ++b) {
      const float m[3] = {vx[b] * dt, vy[b] * dt, vz[b] * dt};
      const float next[3] = {bx[b] + m[0], by[b] + m[1], bz[b] + m[2]};
      for (size_t t = 0; t < tx.size(); ++t) {
        if (std::fabs(next[0] - tx[t]) < 20.0f + std::fabs(2 * m[0]) && std::fabs(next[1] - ty[t]) < 20.0f + std::fabs(2 * m[1]) &&
            std::fabs(next[2] - tz[t]) < 20.0f + std::fabs(2 * m[2])) {
          ++hits;
        }
      }
      vz[b] += 32.177f * dt;
      bx[b] = next[0] > 12000.0f ? 0.0f : next[0], by[b] = next[1], bz[b] = next[2] > -19000.0f ? -20000.0f : next[2];
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_PlainBoxLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
