/*
 * Raises a team's reinforcement level and sends activation messages for the inactive units whose
 * own level it now reaches. ActivateReinforcements holds "campCritical" over the whole walk of
 * "InactiveList". For each unit the debug counts are applied first, because they can lower its
 * level to 1 in time for the IsDue test; ActivateDue then sends the messages and one news event.
 */
#include "campaign/planning/Reinforcements.h"

#include "app/NamedCriticalSection.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/game/CampaignMessages.h"

std::atomic<int> gActivateBattalions{0};
std::atomic<int> gActivateSquadrons{0};

namespace {

constexpr int kNearObjectiveRadius = 100;
constexpr uint32_t kAlwaysActivates = 0x2;  // unit flag bit 1
constexpr int kReinforcementEvent = 7;

// Takes one from a debug count that is not 0.
bool TakeOne(std::atomic<int>& count) {
  int left = count.load();
  while (left != 0) {
    // On failure the exchange reloads `left`, so a count changed by another thread meanwhile is
    // tested again instead of being overwritten.
    if (count.compare_exchange_weak(left, left - 1)) return true;
  }
  return false;
}

void ApplyDebugCounts(UnitClass& unit) {
  if (gActivateBattalions.load() == 0 && gActivateSquadrons.load() == 0) return;
  // The type test comes first, so a squadron does not use up the battalion count. Teams are not
  // compared here: units of any team met on the walk draw on the counts.
  if ((unit.IsBattalion() && TakeOne(gActivateBattalions)) || (unit.IsSquadron() && TakeOne(gActivateSquadrons))) {
    unit.SetReinforcement(1);
  }
}

bool IsDue(const UnitClass& unit, int team, int level) {
  const uint32_t flags = unit.GetUnitFlags();
  return unit.GetTeam() == team && (flags & UnitFlag::topLevel) != 0 && (flags & UnitFlag::cargoPaired) == 0 &&
         unit.GetReinforcement() <= level;
}

// Brings the unit into play unless an objective of another team lies next to it (a unit with
// flag bit 1 always comes); whether it came.
bool Activate(const UnitClass& unit, int team) {
  int16_t x = 0, y = 0;
  unit.GetLocation(&x, &y);
  const CampBaseClass* near = FindNearestObjective(x, y, nullptr, kNearObjectiveRadius);
  // With no objective in the radius the unit comes; otherwise the nearest one alone decides.
  if (near != nullptr && (unit.GetUnitFlags() & kAlwaysActivates) == 0 && near->GetTeam() != team) return false;
  unit.SendUnitMessageToGame(unit.Id(), kActivateUnitMessage, 0, 0, 0);
  return true;
}

void Announce(const UnitClass& unit, int team) {
  CampEventData event;
  event.kind = kReinforcementEvent;
  event.team = team;
  unit.GetLocation(&event.x, &event.y);
  event.entity = unit.Id();
  event.eventNumber = kReinforcementEventText;
  event.country = unit.GetOwner();
  SendCampEvent(event);
}

void ActivateDue(UnitClass& unit, int team) {
  bool came = false;
  if (unit.IsBrigade()) {
    for (int i = 0; i < unit.GetElementCount(); ++i) {
      // Activate stands left of the "||" on purpose: the other way round, the first element to
      // come would keep the remaining ones from being tried.
      if (const UnitClass* element = unit.GetElement(i); element != nullptr) came = Activate(*element, team) || came;
    }
    // The brigade itself follows only when at least one element came, so it does not enter play
    // empty. It is announced once, not per element.
    if (came) unit.SendUnitMessageToGame(unit.Id(), kActivateUnitMessage, 0, 0, 0);
  } else {
    came = Activate(unit, team);
  }
  if (came) Announce(unit, team);
}

}  // namespace

void ActivateReinforcements(int team, int amount) {
  const NamedLockGuard hold(campCritical);
  TeamClass* own = GetTeamObject(team);
  if (own == nullptr || (own->GetFlags() & TeamFlag::active) == 0 || amount <= 0) return;
  own->AddReinforcement(amount);
  // Read after the addition, so units are measured against the new level.
  const int level = own->Data().reinforcement;
  ForEachCampEntityIn(InactiveList, [&](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr) return;
    ApplyDebugCounts(*unit);
    if (IsDue(*unit, team, level)) ActivateDue(*unit, team);
  });
}
