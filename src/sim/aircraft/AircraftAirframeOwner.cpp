/*
 * Passes the airframe's questions and its self-damage on to the aircraft held by reference.
 * Answers are read from the aircraft at the moment of each call and nothing is cached here, so a
 * change in its flags or power shows on the next call. Carrier velocity alone does not consult the
 * aircraft.
 */
#include "sim/aircraft/AircraftAirframeOwner.h"

#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"

bool AircraftAirframeOwner::LandingCheck(float noseAngle, float sinkRatio, int groundType) {
  return aircraft_.LandingCheck(noseAngle, sinkRatio, groundType);
}

// Lends a raw pointer: the aircraft keeps ownership, and the result is null when it has no fault
// record.
SimFaults* AircraftAirframeOwner::Faults() const { return aircraft_.mFaults.get(); }

uint32_t AircraftAirframeOwner::AircraftFlags() const { return aircraft_.acFlags; }

bool AircraftAirframeOwner::FlownByBrain() const { return aircraft_.isDigital != 0; }

int AircraftAirframeOwner::AutopilotType() const { return aircraft_.autopilotType; }

bool AircraftAirframeOwner::MainPowerOnMain() const { return aircraft_.mainPower == AircraftClass::kMainPowerMain; }

void AircraftAirframeOwner::SendSelfDamage(float damage, uint32_t kind, float factor) {
  aircraft_.SendSelfDamage(damage, kind, factor);
}

float AircraftAirframeOwner::MaxStrength() const { return aircraft_.MaxStrength(); }

bool AircraftAirframeOwner::CarrierVelocity(float velocity[3]) const {
  // The carrier an aircraft stands on comes with the ships.
  NotBuiltYet("AircraftClass carrier velocity");
  // Zeroed so that a caller who ignores the false result still reads defined values.
  velocity[0] = velocity[1] = velocity[2] = 0.0f;
  return false;
}
