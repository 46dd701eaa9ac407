#pragma once
// The sim benchmarks' world of aircraft: the entity classes with the fighter's, the game hooks
// (each country its own team), the sim driver; aircraft made into the database. Torn down in
// the reverse order when it goes.
#include <cmath>

#include "BenchEntityClasses.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/entities/GameHooks.h"
#include "vu/core/VuDatabase.h"

class BenchAircraftWorld {
 public:
  BenchAircraftWorld() {
    StartBenchEntityClasses({{2, 7, 1, 1, 1}});
    VortanGameHooks hooks = CurrentGameHooks();
    hooks.countryTeam = [](int country) { return country; };
    SetVortanGameHooks(hooks);
    SimDriver.Init();
  }
  ~BenchAircraftWorld() {
    SimDriver.Exit();
    SetVortanGameHooks({});
    ExitVU();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
  }
  BenchAircraftWorld(const BenchAircraftWorld&) = delete;
  BenchAircraftWorld& operator=(const BenchAircraftWorld&) = delete;

  // A fighter at the point flying 500 ft/s along the yaw, slightly nose-up and banked.
  static AircraftClass* NewAircraft(double x, double y, double z, float yaw, int country) {
    auto* plane = new AircraftClass(1, 104);
    plane->SetPosition(x, y, z);
    plane->SetYPR(yaw, 0.05f, 0.1f);
    plane->SetDelta(500.0f * std::cos(yaw), 500.0f * std::sin(yaw), 0.0f);
    plane->SetCountry(country);
    CalcTransformMatrix(plane);
    vuDatabase->SilentInsert(plane);
    return plane;
  }
};
