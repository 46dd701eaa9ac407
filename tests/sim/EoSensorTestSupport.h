#pragma once
// The infrared and visual sensors' tests: the missile tests' world with an ICD and a visual sensor
// table, a terrain line of sight the test sets, the sun at noon, and targets whose infrared
// signature the test sets.
#include <vector>

#include "MissileTestSupport.h"
#include "sim/core/base/SimTarget.h"

namespace simtest {

class HotTarget : public KindVehicle {
 public:
  explicit HotTarget(uint16_t type, Kind k = Kind::aircraft) : KindVehicle(type, k) {}
  float GetIRFactor() const override { return ir; }
  float ir = 1.0f;
};

class EoSensorTest : public MissileTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A vehicle at a position, flying north level (its nose along +x).
  KindVehicle* Platform(float x, float y, float z, Kind kind = Kind::aircraft);
  HotTarget* Target(float x, float y, float z, Kind kind = Kind::aircraft);
  // An entry on the object with range, angles off the noses and body angles set, referenced by the
  // test (released at the end).
  SimTargetEntry* EntryOn(VuEntity* object, float range, float ata = 0.0f, float ataFrom = 3.1415926f, float az = 0.0f,
                          float el = 0.0f);
  // Links entries into a list, in the order given; the head.
  SimTargetEntry* List(const std::vector<SimTargetEntry*>& entries);
  void SetTerrainClear(bool clear);
  // The sun high in the sky (noon), or down (midnight).
  void SunAt(bool noon);

  std::vector<SimTargetEntry*> entries_;
};

}  // namespace simtest
