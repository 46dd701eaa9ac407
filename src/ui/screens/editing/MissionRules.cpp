/*
 * Answers yes-or-no and "which one" questions about missions from the mission data table, the
 * teams' rules of engagement and the map's objective filter, without keeping state of its own. A
 * target check first matches the kind of target in the mission's table row, then applies the rules
 * for that mission to the unit or objective. The proposal of a mission works the other way round,
 * from the target to the first suitable mission the aircraft can fly, and falls back to a list for
 * no target. Mission 0 stands for "none" in these proposals.
 */
#include "ui/screens/editing/MissionRules.h"

#include <algorithm>
#include <initializer_list>

#include "campaign/core/MissionData.h"
#include "campaign/entities/CampBase.h"
#include "campaign/teams/Team.h"
#include "ui/screens/map/MapOptions.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace editing {

namespace {

// Rules of engagement roles: against ground and naval targets, against aircraft.
constexpr int kGroundRole = 1, kAirRole = 5;
// Mission data target kinds.
constexpr int kNoTarget = 0, kObjectiveTarget = 1, kUnitTarget = 2, kLocationTarget = 3;
constexpr int kSeadTargetMovement = 5;  // the movement type of the battalions a SEAD strike hunts

bool OneOf(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

int RoE(int team, const CampBaseClass& entity, int role) { return GetRoE(team, entity.GetTeam(), role); }

bool UnitTarget(int team, int mission, const CampBaseClass& e) {
  // Units need the ground value to be exactly 1, whereas objectives accept any value but 0.
  const bool groundRoE = RoE(team, e, kGroundRole) == 1;
  switch (mission) {
    // These missions take a flight of the team's own side, so rules of engagement play no part.
    case 3: case 10: case 12: return e.GetTeam() == team && e.IsFlight();
    case 9: return e.IsFlight() && RoE(team, e, kAirRole) == 1;
    case 11: return e.IsBattalion() && e.GetMovementType() == kSeadTargetMovement && groundRoE;
    case 21: return e.IsBattalion() && groundRoE;
    case 32: return e.IsBattalion() && e.ClassByte(VU_STYPE) == 2;
    case 35: case 36: return e.IsTaskForce() && groundRoE;
    default: return false;
  }
}

bool ObjectiveTarget(int team, int mission, const CampBaseClass& e) {
  const int type = e.GetClassType();
  const unsigned bit = ObjectiveFilterBit(type);
  // An objective whose type is switched off on the map can't be targeted, whatever the mission;
  // nor can a type without a filter bit.
  if (bit == 0 || !TestMapObjectiveBits(bit)) return false;
  const bool roe = RoE(team, e, kGroundRole) != 0;
  switch (mission) {
    case 13: return roe && OneOf(type, {1, 2, 21, 9});
    case 14: return roe && OneOf(type, {6, 7, 10, 11, 17, 19, 20, 25});
    case 15: case 16: case 18: case 29: case 30: return roe;
    default: return false;
  }
}

// The order of the list is the order of preference. The flag picks the test: HasMissionCapability
// alone, or CanFlyMission. 0 means none fits, which works because 0 is not among the candidates.
int FirstFlown(int aircraftType, std::initializer_list<int> missions, bool capabilityOnly) {
  for (int mission : missions) {
    if (capabilityOnly ? HasMissionCapability(aircraftType, mission) : CanFlyMission(aircraftType, mission)) return mission;
  }
  return 0;
}

int DefaultWithoutTarget(int aircraftType) {
  if (const int m = FirstFlown(aircraftType, {1, 19, 20}, false)) return m;
  // Tried only when the aircraft flies none of 1, 19 and 20; mission 38 is the last resort.
  if (const int m = FirstFlown(aircraftType, {26, 27, 28, 31, 33}, true)) return m;
  return CanFlyMission(aircraftType, 38) ? 38 : 0;
}

}  // namespace

// Types with the same bit share one map filter: 7 and 11 both give 512, so they are shown and
// targetable together.
unsigned ObjectiveFilterBit(int type) {
  switch (type) {
    case 1: case 2: return 2;
    case 3: case 13: return 4;
    case 6: return 16;
    case 7: case 11: case 17: case 20: case 25: return 512;
    case 8: case 28: case 29: return 256;
    case 9: case 16: case 22: return 8;
    case 10: case 19: return 32;
    case 21: case 30: case 31: return 1;
    default: return 0;
  }
}

bool CanTargetForMission(int team, int mission, const CampBaseClass* entity) {
  // A negative mission never reaches the table lookup.
  const MissionDataEntry* row = mission >= 0 ? GetMissionData(mission) : nullptr;
  if (row == nullptr) return false;
  // No entity means a bare location, valid only for missions whose row asks for no target or for a
  // location.
  if (entity == nullptr) return row->Target == kNoTarget || row->Target == kLocationTarget;
  if (entity->IsUnit()) {
    return row->Target == kUnitTarget && entity->IsReal() && !entity->IsSquadron() && UnitTarget(team, mission, *entity);
  }
  if (entity->IsObjective()) return row->Target == kObjectiveTarget && ObjectiveTarget(team, mission, *entity);
  return false;
}

int DefaultMissionForTarget(int team, int aircraftType, const CampBaseClass* entity) {
  if (entity == nullptr) return DefaultWithoutTarget(aircraftType);
  const bool roe = RoE(team, *entity, kGroundRole) != 0;
  if (entity->IsObjective()) {
    const int type = entity->GetClassType();
    if (roe) {
      // The narrower missions are tried first. An objective of type 6 proposes 14, then 15 if the
      // aircraft can't fly 14, then the choices without a target.
      if (OneOf(type, {1, 2, 9, 21}) && CanFlyMission(aircraftType, 13)) return 13;
      if (OneOf(type, {6, 7, 10, 11, 17, 19, 20, 23, 25}) && CanFlyMission(aircraftType, 14)) return 14;
      if (CanFlyMission(aircraftType, 15)) return 15;
    }
    return DefaultWithoutTarget(aircraftType);
  }
  if (entity->IsUnit()) {
    if (roe) {
      if (entity->IsFlight() && CanFlyMission(aircraftType, 9)) return 9;
      // Must come before the plain battalion test, which the same unit also passes; otherwise an
      // aircraft able to fly both would be offered 21 and never 11.
      if (entity->IsBattalion() && entity->GetMovementType() == kSeadTargetMovement && CanFlyMission(aircraftType, 11)) return 11;
      if (entity->IsBattalion() && CanFlyMission(aircraftType, 21)) return 21;
      if (entity->IsTaskForce() && HasMissionCapability(aircraftType, 36)) return 36;
    } else if (entity->IsFlight() && CanFlyMission(aircraftType, 3)) {
      return 3;
    }
    return DefaultWithoutTarget(aircraftType);
  }
  // An entity that is neither objective nor unit gets no proposal.
  return 0;
}

bool ActionAllowedForMission(int mission, int action) {
  const MissionDataEntry* row = GetMissionData(mission);
  if ((action >= 0 && action <= 4) || action == 7) return true;
  // These fixed rules come before the table, so action 5 is refused even if the mission's row
  // names it, and 6 and 25 belong to mission 32 alone.
  if (action == 5) return false;
  if (action == 6 || action == 25) return mission == 32;
  if (action == 17 && mission == 40) return true;
  // Any other action must be the row's own target action; a mission without a row allows none.
  return row != nullptr && action == row->TargetWP;
}

bool EnrouteActionAllowed(int mission, int action) {
  const MissionDataEntry* row = GetMissionData(mission);
  // Action 0 is allowed even for a mission without a row.
  return action == 0 || (row != nullptr && action == row->RouteWP);
}

}  // namespace editing
