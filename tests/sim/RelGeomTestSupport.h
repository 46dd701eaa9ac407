#pragma once
// What the geometry, vehicle and aircraft tests share: a vehicle whose kind the test sets, a
// sensor with settable readings, and placing an object in the world.
#include <memory>

#include "SimCoreFixture.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/objects/SimVehicle.h"

namespace simtest {

enum class Kind { aircraft, helicopter, ground, missile, bomb, other };

class KindVehicle : public SimVehicleClass {
 public:
  KindVehicle(uint16_t type, Kind k) : SimVehicleClass(type), kind(k) {}
  bool IsAirplane() const override { return kind == Kind::aircraft; }
  bool IsHelicopter() const override { return kind == Kind::helicopter; }
  bool IsGroundVehicle() const override { return kind == Kind::ground; }
  bool IsMissile() const override { return kind == Kind::missile; }
  bool IsBomb() const override { return kind == Kind::bomb; }
  bool HasLowAirWeapon() const override { return lowAir; }
  using VuEntity::SetId;
  using VuEntity::SetOwnerIdQuietly;

  Kind kind;
  bool lowAir = false;
};

class TestSensor : public SimSensor {
 public:
  explicit TestSensor(int t) : type(t) {}
  int Type() const override { return type; }
  bool IsLaserPod() const override { return laserPod; }
  void ClearSensorTarget() override { ++cleared; }
  float RangeNm() const override { return range; }
  bool IsAirToGround() const override { return airToGround; }
  bool HasContact(VuEntity* object) const override { return object == contact; }
  void ResetDispense() override { ++resets; }

  int type;
  bool laserPod = false;
  float range = 0.0f;
  bool airToGround = false;
  VuEntity* contact = nullptr;
  int cleared = 0;
  int resets = 0;
};

// Places the object: position (feet), attitude (radians), velocity (ft/s); its matrix follows.
inline void Place(SimBaseClass* object, double x, double y, double z, float yaw = 0.0f, float pitch = 0.0f,
                  float roll = 0.0f, float dx = 0.0f, float dy = 0.0f, float dz = 0.0f) {
  object->SetPosition(x, y, z);
  object->SetYPR(yaw, pitch, roll);
  object->SetDelta(dx, dy, dz);
  CalcTransformMatrix(object);
}

}  // namespace simtest
