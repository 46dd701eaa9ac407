/*
 * Turns raw weapon and radar table values, together with what the campaign unit reports, into the
 * reach, loft and launch timing used in gunnery. Both radar lookups go through one helper, which
 * leads from a radar type to its class record and from there to the data set; GroundLoftDegrees
 * hands that set to LoftDegrees. Nothing here keeps state between calls, and absent data comes
 * back as null or 0.
 */
#include "sim/ground/GroundWeaponData.h"

#include <algorithm>

#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/TaskForce.h"
#include "sim/ground/GroundClass.h"
#include "sim/sensors/RadarData.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr uint32_t kDefaultLaunchInterval = 30000;
constexpr int kMaxSkill = 4;
constexpr float kFeetPerRangeUnit = 3279.98f;
constexpr float kRadiansPerDegree = 0.017453292f;

const RadarDataType* DataOfRadarType(int radarType) {
  const RadarDataRecord* record = radarType != 0 ? RadarClassData(radarType) : nullptr;
  return record != nullptr ? RadarDataSet(record->RDRDataInd) : nullptr;
}

}  // namespace

const WeaponClassData* WeaponClassOf(const SimWeapon& weapon) { return WeaponDataOfType(weapon.Type()); }

float WeaponReachFeet(const WeaponClassData* data) {
  return data != nullptr ? static_cast<float>(data->Range) * kFeetPerRangeUnit : 0.0f;
}

int WeaponCeiling(const WeaponClassData* data) { return data != nullptr ? data->fields56[2] : 0; }

int WeaponFloor(const WeaponClassData* data) { return data != nullptr ? data->fields56[0] : 0; }

float LoftFor(float range, float reach, float loftDegrees) {
  return reach > 0.0f ? range / reach * loftDegrees * kRadiansPerDegree : 0.0f;
}

const RadarDataType* GroundRadarData(const GroundClass& vehicle) {
  const int own = vehicle.GetRadarType();
  // A radar type of the vehicle's own settles the matter: if it leads to no data set the result is
  // null, without trying the unit's radar.
  if (own != 0) return DataOfRadarType(own);
  return UnitRadarData(vehicle.GetCampaignObject());
}

const RadarDataType* UnitRadarData(const VortanEntity* unit) {
  return unit != nullptr ? DataOfRadarType(unit->GetRadarType()) : nullptr;
}

int LoftDegrees(const RadarDataType* data, bool preferSecond) {
  if (data == nullptr) return 0;
  int loft = data->Elevationbumpamounta;
  if (preferSecond) loft = data->Elevationbumpamountb != 0 ? data->Elevationbumpamountb : std::max(loft, 0);
  // A stored 120 comes out as -30, a loft below the horizontal.
  return loft > 90 ? 90 - loft : loft;
}

float GroundLoftDegrees(const GroundClass& vehicle) {
  const VortanEntity* unit = vehicle.GetCampaignObject();
  const bool unitKind = unit != nullptr && (unit->IsBattalion() || unit->IsTaskForce());
  const bool mode = unitKind && unit->GetRadarMode() != 0;
  return static_cast<float>(LoftDegrees(GroundRadarData(vehicle), mode));
}

uint32_t MissileReadyDelay(uint32_t interval, int skill, int vehicles) {
  const float r = static_cast<float>(interval != 0 ? interval : kDefaultLaunchInterval);
  // The creation data may carry a skill of 5; 5 - skill must stay above 0.
  const int held = std::clamp(skill, 0, kMaxSkill);
  const int n = std::max(vehicles / 2, 1);
  // With R = 30000 and 4 aircraft, n is 2: skill 0 gives (60000 - 6000) / 2 = 27000 ms, skill 4
  // gives (60000 - 30000) / 2 = 15000 ms.
  return static_cast<uint32_t>((2.0f * r - r / static_cast<float>(5 - held)) / static_cast<float>(n));
}

int UnitMissilesInFlight(const VortanEntity* unit) {
  // Casting a null unit yields null, so no unit ends at the 0 below.
  if (const auto* battalion = dynamic_cast<const BattalionClass*>(unit)) return battalion->GetMissilesInFlight();
  if (const auto* taskForce = dynamic_cast<const TaskForceClass*>(unit)) return taskForce->GetMissilesInFlight();
  return 0;
}
