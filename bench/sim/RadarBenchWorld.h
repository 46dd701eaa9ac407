#pragma once
// The radar benchmarks' world: one owner at the centre and `count` aircraft ahead within 40 nm,
// the radar data record 1 a search radar of 240,000 ft with notch processing, the target list
// built and its geometry computed. Torn down with the list when it goes.
#include <random>

#include "BenchAircraft.h"
#include "BenchEntityClasses.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassTable.h"

namespace radarbench {

constexpr float kRange = 240000.0f, kBeam = 0.0261799f;

class Target : public SimVehicleClass {
 public:
  using SimVehicleClass::SimVehicleClass;
  bool IsAirplane() const override { return true; }
  float GetRCSFactor() const override { return 1.0f; }
};

enum class Ground { kAsLoaded, kFlatAndClear };

class World {
 public:
  World(int count, Ground ground) {
    StartBenchEntityClasses({{2, 7, 1, 1, 1}});
    gClassTables.radars.assign(2, RadarDataRecord{});
    RadarDataRecord& radar = gClassTables.radars[1];
    radar.RDRDataInd = 1;
    radar.NominalRange = kRange;
    radar.BeamHalfAngle = kBeam;
    radar.ScanHalfAngle = 1.0471975f;
    radar.NotchPenalty = 0.1f;
    radar.NotchSpeed = 90.0f;
    radar.ClutterFactor = 0.5f;
    radar.Flag = RadarDataRecord::kNotchProcessing;
    if (ground == Ground::kFlatAndClear) {
      // As the display layer answers them in the program.
      SimHooks hooks = CurrentSimHooks();
      hooks.groundLevel = [](float, float) { return 0.0f; };
      hooks.terrainLineOfSight = [](VuEntity*, VuEntity*) { return true; };
      SetSimHooks(hooks);
    }
    SimDriver.Init();
    owner = New(0.0, 0.0, -20000.0, 0.0f);
    std::mt19937 random(42);
    std::uniform_real_distribution<double> ahead(5.0 * 6076.0, 40.0 * 6076.0), across(-20.0 * 6076.0, 20.0 * 6076.0);
    list = NewBenchTargetList(count, [&](int i) { return New(ahead(random), across(random), -15000.0 - 10.0 * i, 3.1f); });
    CalcRelGeom(owner, list, nullptr, 20.0f);
    gMajorFrameSec = 0.02f;
  }
  ~World() { EndBenchWorld(list); }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static Target* New(double x, double y, double z, float yaw) {
    return NewBenchAircraft<Target>(x, y, z, yaw, 0.0f, 0.0f);
  }

  Target* owner = nullptr;
  SimTargetEntry* list = nullptr;
};

}  // namespace radarbench
