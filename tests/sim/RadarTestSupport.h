#pragma once
// The radars' tests: the sim core started with one radar class (type 1) and its data set, a
// platform and target movers whose signature, speed and kind the test sets, and entries on them.
#include <cmath>
#include <vector>

#include "SimCoreFixture.h"
#include "sim/core/base/SimTarget.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/RadarData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {

constexpr float kDeg = 0.01745329f;

class RadarTarget : public TestMover {
 public:
  explicit RadarTarget(uint16_t type) : TestMover(type) {}
  float GetRCSFactor() const override { return rcs; }
  float GetSpeed() const override { return speed; }
  bool IsMover() const override { return mover; }
  float rcs = 1.0f, speed = 0.0f;
  bool mover = true;
};

// A radar of the base with no frame of its own.
class TestRadar : public RadarClass {
 public:
  TestRadar(int type, SimMoverClass* platform) : RadarClass(type, platform) {}
  SimTargetEntry* Exec(SimTargetEntry*) override { return lockedTarget; }
};

class RadarTest : public SimCoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  RadarTarget* NewTarget(double x, double y, double z);
  // An entry on the object, referenced by the test (released at the end).
  SimTargetEntry* EntryOn(VuEntity* object);
  // Links entries into the platform's target list, in the order given.
  void MakeList(const std::vector<SimTargetEntry*>& entries);
  void SetTerrainLOS(bool clear);

  RadarTarget* platform_ = nullptr;
  std::vector<SimTargetEntry*> entries_;
  RadarDataRecord record_;
};

}  // namespace simtest
