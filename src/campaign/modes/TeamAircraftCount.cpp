/*
 * Both counts run through SumOverAirUnits, which walks AllAirList and adds the vehicles of the
 * team's squadrons and flights that the caller's predicate accepts.
 */
#include "campaign/modes/TeamAircraftCount.h"

#include <cstring>

#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/ClassData.h"

namespace {

bool FliesF16s(const UnitClass& unit) {
  // Slot 0 alone decides, so a unit's vehicles are counted all together or not at all.
  const VehicleClassData* vehicle = GetVehicleData(unit.GetSlotVehicleType(0));
  return vehicle != nullptr && (std::strstr(vehicle->NameText, "F16") != nullptr || std::strstr(vehicle->NameText, "F-16") != nullptr);
}

template <class Counts>
int SumOverAirUnits(int team, Counts counts) {
  if (GetTeamObject(team) == nullptr) return 0;
  int total = 0;
  ForEachCampEntityIn(AllAirList, [&](CampBaseClass* entity) {
    const UnitClass* unit = AsUnit(entity);
    if (unit == nullptr || unit->GetTeam() != team || !(unit->IsSquadron() || unit->IsFlight())) return;
    if (counts(*unit)) total += unit->CountVehicles();
  });
  return total;
}

}  // namespace

int CountTeamAircraft(int team) {
  return SumOverAirUnits(team, [](const UnitClass&) { return true; });
}

int CountTeamF16s(int team) {
  return SumOverAirUnits(team, [](const UnitClass& unit) {
    // A flight that belongs to a squadron is left out here, so the squadron's own vehicles stand
    // for it.
    if (unit.IsFlight() && unit.GetUnitSquadronId() != vuNullId) return false;
    return FliesF16s(unit);
  });
}
