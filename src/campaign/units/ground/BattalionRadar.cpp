// BattalionClass's air-defence radar: its reach, which weapons it lets fire, and how its mode
// settles after a shot; the site's steps are the shared SiteRadar's.
#include "campaign/units/ground/Battalion.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/WeaponScore.h"

namespace {

constexpr int kRadarGuidedWeapon = 0x4;
constexpr int kFirstRangeCode = 251;

}  // namespace

// Turns the class data's one-byte code into a range. Codes up to 250 are the range itself; from
// 251 on each step adds 50, so 251 gives 300 and 255 gives 500.
int BattalionClass::GetRadarRange(int movementType) {
  const UnitClassData* data = GetUnitClassData();
  if (RadarSlotVehicles(*this) == 0 || movementType < 0 || movementType >= kMovementTypes) return 0;
  const int code = data->Detection[movementType];
  return code < kFirstRangeCode ? code : code * 50 - 12250;
}

int BattalionClass::GetDetectionRange(int movementType) {
  if (movementType < 0 || movementType >= kMovementTypes) return 0;
  int radar = 0;
  if (IsEmitting() && RadarSlotVehicles(*this) != 0) {
    radar = GetRadarRange(movementType);
  } else if (IsEmitting()) {
    // Asking for the range has a side effect: a battalion that emits but has no radar vehicle left
    // is switched off here.
    SetEmitting(false);
  }
  const int visual = GetVisualDetectionRange(movementType);
  return radar < visual ? visual : radar;
}

int BattalionClass::CanFireWeapon(int weapon) {
  if ((GetWeaponFlags(weapon) & kRadarGuidedWeapon) == 0) return 1;
  RadarSiteData radar;
  const int vehicleClass = RadarVehicleClass(*this);
  const VehicleClassData* vehicle = GetVehicleData(vehicleClass);
  const bool hasData = vehicle != nullptr && vehicle->RadarData != 0 && GetRadarSiteData(vehicleClass, &radar);
  const int inFlight = radar_.missilesInFlight;
  // With radar data, a limit of 2 blocks the third missile. Without it, one missile in flight
  // blocks the next.
  if (hasData ? inFlight >= radar.maxMissilesInTheAir : inFlight > 0) return 0;
  return radar_.mode == RadarMode::guide || radar_.mode == RadarMode::held ? 1 : 0;
}

int BattalionClass::StepRadar(int canFire, int targetSeen, float range) {
  return radar_.Step(*this, canFire, targetSeen, range);
}

int BattalionClass::SettleRadarMode() {
  // While missiles are in flight the mode is kept, unless the battalion has stopped emitting. Only
  // with none in flight does an emitting radar fall back to the pending mode, or go off when there
  // is no alert.
  if (radar_.missilesInFlight != 0 || !IsEmitting()) {
    if (!IsEmitting()) radar_.mode = RadarMode::off;
    return IsEmitting() ? 1 : 0;
  }
  radar_.mode = radarAlert_ != 0 ? radar_.pending : static_cast<uint8_t>(RadarMode::off);
  if (radar_.mode != RadarMode::off) return 0;
  return SetEmitting(false);
}

// One value serves as both alert and pending mode, so an alert of 0 makes the next settling switch
// the radar off.
void BattalionClass::SetRadarAlert(int alert) {
  radarAlert_ = static_cast<uint8_t>(alert);
  radar_.pending = static_cast<uint8_t>(alert);
}
