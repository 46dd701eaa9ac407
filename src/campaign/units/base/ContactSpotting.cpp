/*
 * Decides whether an observer's sighting of a contact counts and whether the observer can tell
 * what the contact is. The two tests are independent and keep no state; both refuse null entities.
 * Each settles the certain cases first from class data and range, and only then draws a random
 * number, against team skill for spotting and against distance for identifying.
 */
#include "campaign/units/base/ContactSpotting.h"

#include <cstdint>

#include "app/ConfigVars.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"

namespace {

bool Has(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

// Who may report a flight it sees: an AWACS at once, other spotting flights, air-defence
// battalions and the radar ships, each with its team's skill.
constexpr uint8_t kAwacsStype = 5, kSpotterStypeA = 8, kSpotterStypeB = 9, kAirDefenseStype = 1, kNavalStypeA = 2,
                  kNavalStypeB = 3;
constexpr int kSpotSkill = 75, kSpotSkillSpread = 20;
// A vehicle's identification gear (its class flags) and an objective's.
constexpr uint8_t kIdentifiesFlags = 0x4 | 0x8;
constexpr uint32_t kIdentifyingObjective = 0x200000;

}  // namespace

bool CanSpotContact(CampBaseClass* observer, CampBaseClass* observed) {
  if (observed == nullptr || observer == nullptr) return false;
  // The limits below apply only to units watching flights; any other pairing counts at once.
  if (!observed->IsFlight() || !observer->IsUnit()) return true;
  const uint8_t stype = observer->ClassByte(VU_STYPE);
  if (observer->IsFlight()) {
    if (stype == kAwacsStype) return true;
    if (stype != kSpotterStypeA && stype != kSpotterStypeB) return false;
  } else if (observer->IsBattalion()) {
    if (stype != kAirDefenseStype) return false;
  } else if (observer->IsTaskForce()) {
    if (stype != kNavalStypeA && stype != kNavalStypeB) return false;
  }
  if (Has(observer->GetUnitFlags(), UnitFlag::broken)) return false;
  if (const TeamClass* team = GetTeamObject(observer->GetTeam()); team != nullptr) {
    // The threshold falls between 75 and 94. Skill below 75 never passes, 94 and above always
    // does, and 85 passes for 11 of the 20 draws.
    return team->Data().skill[0] >= kSpotSkill + platform::Rand() % kSpotSkillSpread;
  }
  return true;
}

bool CanIdentifyContact(CampBaseClass* observer, CampBaseClass* observed, float range, int movementType) {
  if (observer == nullptr || observed == nullptr) return false;
  if (range < static_cast<float>(GetVisualDetectionRange(movementType))) return true;
  // An air unit with z at or above zero can be identified only within visual range, whatever gear
  // the observer has.
  if (observed->IsUnit() && observed->ClassByte(VU_DOMAIN) == UnitDomain::air && observed->ZPos() >= 0.0) return false;
  bool capable = false;
  if (auto* unit = AsUnit(observer); unit != nullptr) {
    // The vehicle in slot 0 alone decides for the whole unit.
    const VehicleClassData* vehicle = GetVehicleData(unit->GetSlotVehicleType(0));
    capable = vehicle != nullptr && (vehicle->Flags & kIdentifiesFlags) != 0;
  } else if (observer->IsObjective()) {
    capable = (observer->GetObjectiveFlags() & kIdentifyingObjective) != 0;
  }
  if (!capable) return false;
  const float reach = static_cast<float>(observer->GetDetectionRange(movementType)) * g_fIdentFactor;
  if (reach <= 0.0f || range > reach) return false;
  // The chance falls evenly with distance: with a reach of 40, range 10 gives 75 percent and range
  // 40 gives none.
  return platform::Rand() % 100 < static_cast<int>((reach - range) / reach * 100.0f);
}
