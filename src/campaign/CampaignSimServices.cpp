/*
 * Answers the sim's questions about campaign entities by casting the generic entity pointer to the
 * campaign type a question needs and forwarding the call. When a query's cast yields null, the
 * answer is a neutral value such as 0, null, false or an empty string, so an entity of the wrong
 * kind is an ordinary input. The two proximity searches share one helper that walks a grid, and
 * the end-of-flight test scans the entity database under the campaign's lock. The dogfight calls
 * go straight to the one global game object.
 */
#include "campaign/CampaignSimServices.h"

#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitDamage.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuTreeIterator.h"

#include <vector>

namespace {

// Visits the campaign entities the grid iterator finds around the point and passes over entries
// that AsCampBase does not accept. A null grid visits nothing. Callers give x (north) first; a
// point 1000 north and 2000 east reaches the iterator as (2000, 1000), and swapping them back
// would search the wrong place.
void ForEachCampBaseNear(VuGridTree* grid, float x, float y, float range,
                         const std::function<void(VortanEntity*)>& visit) {
  if (grid == nullptr) return;
  // The grids' rows follow y (east), their columns x (north).
  VuGridIterator walk(grid, y, x, range);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* camp = AsCampBase(entity); camp != nullptr) visit(camp);
  }
}

}  // namespace

std::atomic<VU_TIME> PlayerStartTime{0};
std::atomic<VU_TIME> PlayerStartLimit{0};

std::atomic<int> gBubblePendingCount{-1};

// Until the bubble reaggregates, the end is reached when nothing is left deaggregated. Read under
// the campaign's lock, which the campaign thread holds while it reaggregates.
bool FullReaggregationDone() {
  // With no database nothing can be left deaggregated, so the answer is true; false would keep a
  // caller that waits for the end waiting.
  if (vuDatabase == nullptr) return true;
  const NamedLockGuard hold(campCritical);
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    const CampBaseClass* camp = AsCampBase(entity);
    // Entities that are not campaign entities do not count. The first deaggregated one settles the
    // answer, so the whole database is walked only when the result is true.
    if (camp != nullptr && !camp->IsAggregate()) return false;
  }
  return true;
}

int CampBaseCountComponents(VortanEntity* entity) {
  const CampBaseClass* camp = AsCampBase(entity);
  return camp != nullptr ? camp->CountComponents() : 0;
}

VuEntity* CampBaseGetComponentByIndex(VortanEntity* entity, int index) {
  const CampBaseClass* camp = AsCampBase(entity);
  return camp != nullptr ? camp->GetComponentByIndex(index) : nullptr;
}

VuEntity* CampBaseGetComponentLead(VortanEntity* entity) {
  CampBaseClass* camp = AsCampBase(entity);
  return camp != nullptr ? camp->GetComponentLead() : nullptr;
}

bool CampBaseIsSpottedBy(VortanEntity* entity, int team) {
  CampBaseClass* camp = AsCampBase(entity);
  // The range test has to come before the cast to uint8_t: a team of 256 would otherwise wrap to 0
  // and be answered for team 0.
  return camp != nullptr && team >= 0 && team < kNumTeams && camp->IsSpottedBy(static_cast<uint8_t>(team));
}

bool CampBaseComponentsAwake(VortanEntity* entity) {
  const CampBaseClass* camp = AsCampBase(entity);
  return camp != nullptr && camp->IsAwake();
}

// A cleared last check is a unit's request for a new plan (its vehicles' ground AI makes it when
// the unit's path is done): it stands until the campaign's next update has answered it.
void CampBaseTakeCampaignTime(VortanEntity* entity) {
  UnitClass* unit = AsUnit(entity);
  // With the campaign at time 900, a last check of 500 becomes 900 while a last check of 0 stays
  // 0; stamping the zero as well would erase the pending request.
  if (unit != nullptr && unit->GetLastCheck() != 0) unit->SetLastCheck(TheCampaign.CurrentTime.load());
}

int UnitCountVehicles(VortanEntity* entity) {
  const UnitClass* unit = AsUnit(entity);
  return unit != nullptr ? unit->CountVehicles() : 0;
}

int UnitDesignatedSlot(VortanEntity*) {
  NotBuiltYet("UnitClass::GetUnitClassData");
  return -1;
}

int FlightGetPilotVoiceId(VortanEntity* entity, int slot) {
  const auto* flight = dynamic_cast<const FlightClass*>(entity);
  return flight != nullptr ? flight->GetPilotVoiceId(slot) : 0;
}

// Writes the departure time only when it returns true. On false the caller's variable keeps its
// old value, so it must not be read without testing the result.
bool FlightFirstDepartureTime(VortanEntity* entity, VU_TIME* departure) {
  const UnitClass* unit = AsUnit(entity);
  const WayPointClass* first = unit != nullptr ? unit->GetFirstUnitWP() : nullptr;
  if (first == nullptr) return false;
  *departure = first->GetWPDepartureTime();
  return true;
}

// Two lookups can fail, the cast to a flight and the search for its package; both give 0.
int FlightPackageCampID(VortanEntity* entity) {
  const auto* flight = dynamic_cast<const FlightClass*>(entity);
  const UnitClass* package = flight != nullptr ? flight->FindPackage() : nullptr;
  return package != nullptr ? package->GetCampID() : 0;
}

const char* FlightMissionName(VortanEntity* entity) {
  const auto* flight = dynamic_cast<const FlightClass*>(entity);
  return flight != nullptr ? MissionTypeName(flight->GetUnitMission()) : "";
}

int GetTTRelations(int teamA, int teamB) { return GetRelations(teamA, teamB); }

void CampaignCarrierLost(VortanEntity* carrier) { LoseCarrierBasedUnits(AsUnit(carrier)); }

// A caller cannot tell an entity that is no objective from a slot whose value is 0, as both read
// as 0. The slot is passed on unchecked.
int ObjectiveFeatureValue(VortanEntity* objective, int slot) {
  auto* target = dynamic_cast<ObjectiveClass*>(objective);
  return target != nullptr ? target->GetFeatureValue(slot) : 0;
}

int CampBaseDetectionRange(VortanEntity* entity, int movementType) {
  CampBaseClass* camp = AsCampBase(entity);
  return camp != nullptr ? camp->GetDetectionRange(movementType) : 0;
}

// The visitor runs inside this call and is not kept afterwards by the walk, so a lambda may
// capture the caller's locals by reference.
void ForEachObjectiveNear(float x, float y, float range, const std::function<void(VortanEntity*)>& visit) {
  ForEachCampBaseNear(ObjProxList, x, y, range, visit);
}

void ForEachRealUnitNear(float x, float y, float range, const std::function<void(VortanEntity*)>& visit) {
  ForEachCampBaseNear(RealUnitProxList, x, y, range, visit);
}

void DogfightUpdate() { TheDogfight.GameStatus(); }
void DogfightAddToRegenerationList(VuEntity* vehicle) { TheDogfight.AddToRegenerationList(vehicle); }
void DogfightRemoveFromRegenerationList(VuEntity* vehicle) { TheDogfight.RemoveFromRegenerationList(vehicle); }
