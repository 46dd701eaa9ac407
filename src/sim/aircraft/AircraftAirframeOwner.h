#pragma once
// The aircraft as its airframe asks it (AirframeOwner): the landing verdict, the failures, the
// type and autopilot flags, main power and the damage it sends itself.
#include "sim/airframe/AirframeOwner.h"

class AircraftClass;

class AircraftAirframeOwner final : public AirframeOwner {
 public:
  explicit AircraftAirframeOwner(AircraftClass& aircraft) : aircraft_(aircraft) {}

  bool LandingCheck(float noseAngle, float sinkRatio, int groundType) override;
  SimFaults* Faults() const override;
  uint32_t AircraftFlags() const override;
  bool FlownByBrain() const override;
  int AutopilotType() const override;
  bool MainPowerOnMain() const override;
  void SendSelfDamage(float damage, uint32_t kind, float factor) override;
  float MaxStrength() const override;
  bool CarrierVelocity(float velocity[3]) const override;

 private:
  AircraftClass& aircraft_;
};
