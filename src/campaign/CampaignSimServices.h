#pragma once
// What the sim asks of the campaign's entities, units, objectives and bubble, through the sim's
// own types. What the campaign base, the teams and the proximity lists answer is theirs; what
// waits for the units, flights and the bubble answers as a campaign without them would (no
// vehicles, no waypoints) and reports the campaign function that will own it as not built yet.
#include <atomic>
#include <cstdint>
#include <functional>

#include "vu/base/VuTime.h"

class VortanEntity;
class VuEntity;

// Game times the campaign sets while the local player waits for his flight's start (0 = none).
extern std::atomic<VU_TIME> PlayerStartTime;
extern std::atomic<VU_TIME> PlayerStartLimit;

// The end of a flight: every deaggregated campaign entity goes back to its aggregate form through
// the sim loop's bubble rebuilds; done once none is left deaggregated. At entry the bubble rebuild
// counts the entities still to deaggregate for the player (-1: not counted yet).
void RequestFullReaggregation();
bool FullReaggregationDone();
extern std::atomic<int> gBubblePendingCount;

// The bubble rebuild: which campaign entities are deaggregated around the players' cameras;
// forced does a short one.
void RebuildBubble(bool forced);

// A campaign entity's sim components (CampBaseClass): how many, the i-th, the lead (pilot slot 0,
// else the first); whether a team currently spots it; its time step when one of its sim objects
// steps.
int CampBaseCountComponents(VortanEntity* entity);
VuEntity* CampBaseGetComponentByIndex(VortanEntity* entity, int index);
VuEntity* CampBaseGetComponentLead(VortanEntity* entity);
bool CampBaseIsSpottedBy(VortanEntity* entity, int team);
// Whether its components are deaggregated and awake (bit 1 of its local flags word).
bool CampBaseComponentsAwake(VortanEntity* entity);
void CampBaseTakeCampaignTime(VortanEntity* entity);

// Units and flights: the vehicle count, the slot the unit's class data designates, the radio
// voice of a pilot slot, the first waypoint's departure time (false without waypoints), the
// package's campaign id and the name of the mission type.
int UnitCountVehicles(VortanEntity* unit);
int UnitDesignatedSlot(VortanEntity* unit);
int FlightGetPilotVoiceId(VortanEntity* flight, int slot);
bool FlightFirstDepartureTime(VortanEntity* flight, VU_TIME* departure);
int FlightPackageCampID(VortanEntity* flight);
const char* FlightMissionName(VortanEntity* flight);

// A sea unit's carrier sank: the unit is marked dead (its death event posted), and every unit of
// its team based on it either finishes its campaign step (one time in two, when that step keeps it
// going) or is killed; the dead mark is cleared afterwards.
void CampaignCarrierLost(VortanEntity* carrier);
// An objective's value of its feature slot (0: of no interest).
int ObjectiveFeatureValue(VortanEntity* objective, int slot);
// A campaign entity's detection range in grid cells against a movement type.
int CampBaseDetectionRange(VortanEntity* entity, int movementType);

// The relation of two teams (4 and above hostile).
int GetTTRelations(int teamA, int teamB);

// The proximity grids: every objective (ObjProxList) or real unit (RealUnitProxList) within a
// range (feet) of a point.
void ForEachObjectiveNear(float x, float y, float range, const std::function<void(VortanEntity*)>& visit);
void ForEachRealUnitNear(float x, float y, float range, const std::function<void(VortanEntity*)>& visit);

// The dogfight game's step in every sim cycle, and its list of vehicles waiting to regenerate.
void DogfightUpdate();
void DogfightAddToRegenerationList(VuEntity* vehicle);
void DogfightRemoveFromRegenerationList(VuEntity* vehicle);
