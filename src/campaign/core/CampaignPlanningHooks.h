#pragma once
// What the campaign's parts ask of its planning: the ground tasking manager's records of the
// primary objectives and its engineers, the air tasking manager's mission requests
// (MissionRequest.h) and the evaluation of the player's mission. The
// planning plans with units, objectives and routes, so it lies above every other part of the
// campaign; it registers its answers when it starts (SetCampaignPlanningHooks). Until it does,
// each call does the least its caller needs and reports itself once as not built yet.
#include <cstdint>
#include <vector>

#include "vu/base/VU_ID.h"

class CampBaseClass;
class FlightClass;
class UnitClass;
class VuEntity;
class WayPointClass;
struct MissionRequestClass;

// An objective reached from another through the objective links, with the depth it was reached at.
struct ObjectiveCandidate {
  CampBaseClass* objective = nullptr;
  int depth = 0;
};

struct CampaignPlanningHooks {
  void (*rebuildPrimaryObjectiveData)() = nullptr;
  void (*sendEngineerToObjective)(int team, CampBaseClass* engineer, CampBaseClass* objective) = nullptr;
  int (*requestMission)(MissionRequestClass* request) = nullptr;
  void (*missionEvaluationFlightMoved)(CampBaseClass* flight) = nullptr;
  // Whether the team's ground tasking manager accepts the objective for the order: 1 yes, 0 no, -1
  // the team has no manager.
  int (*groundTaskingAccepts)(int team, int orders, CampBaseClass* objective) = nullptr;
  // Route building, route timing and the airbases' take-off schedules, which a flight asks for
  // while it builds its mission.
  int (*buildRoute)(FlightClass* flight, MissionRequestClass* request, VU_ID airbase) = nullptr;
  void (*buildDivertRoute)(FlightClass* flight, MissionRequestClass* request) = nullptr;
  void (*addRouteSupportWaypoints)(FlightClass* flight, MissionRequestClass* request) = nullptr;
  int64_t (*setRouteTimes)(FlightClass* flight, MissionRequestClass* request) = nullptr;
  // The objectives reached from the objective through its links within the levels (the child
  // list's flags), for a brigade sharing out objectives among its elements.
  void (*childObjectives)(CampBaseClass* objective, int levels, int flags, std::vector<ObjectiveCandidate>* out) = nullptr;
  int (*orderUnitToLocation)(CampBaseClass* unit, VU_ID target, int16_t x, int16_t y) = nullptr;
  int64_t (*findTakeoffSlot)(int team, VU_ID airbase, WayPointClass* route) = nullptr;
  void (*markTakeoffSlot)(int team, VU_ID airbase, WayPointClass* route, int aircraft) = nullptr;
  // A flight's life: a message to the team's air tasking manager about a unit or an airbase, a
  // rescue for a downed crew (1 when one may be requested), and the mission evaluation's records
  // of an abort and of a flight's aircraft come home.
  void (*sendAirTaskingMessage)(int team, VU_ID about, uint32_t kind) = nullptr;
  int (*requestRescue)(CampBaseClass* flight) = nullptr;
  void (*missionEvaluationAbort)(FlightClass* flight) = nullptr;
  void (*missionEvaluationReturned)(FlightClass* flight) = nullptr;
  // The evaluation's record of a flight's new mission, and its set-up for the player's flight.
  void (*missionEvaluationMissionChange)(FlightClass* flight, MissionRequestClass* request) = nullptr;
  void (*missionEvaluationPrepare)(FlightClass* flight, int pilotSlot) = nullptr;
  // A package's planning takes the answer to one of its requests.
  void (*packageMissionAssigned)(UnitClass* package, int mission, int team, VU_ID flight) = nullptr;
  // The campaign's limited list of valid aircraft holds the entity's class.
  bool (*isPlannableAircraft)(const VuEntity* entity) = nullptr;
  void (*cancelFlight)(FlightClass* flight) = nullptr;
  // The team's air tasking manager's count of squadrons at an airbase (helicopters or fixed wing;
  // -1 without a record of it), and a squadron counted in (add) or out there.
  int (*airbaseSquadronCount)(int team, VU_ID airbase, bool helicopter) = nullptr;
  void (*countSquadronAtAirbase)(int team, CampBaseClass* airbase, bool helicopter, bool add) = nullptr;
};

void SetCampaignPlanningHooks(const CampaignPlanningHooks& hooks);
// The hooks as set, for a part that registers one answer and keeps the others.
CampaignPlanningHooks GetCampaignPlanningHooks();

// The ground tasking manager's records of the primary objectives, which it keeps with the
// campaign and rebuilds when the primary objectives change: drops the records of objectives that
// vanished or are no longer primary and adds records for new primary objectives.
void RebuildPrimaryObjectiveData();
// Asks the team's ground tasking manager to send the engineer to repair the objective.
void SendEngineerToObjective(int team, CampBaseClass* engineer, CampBaseClass* objective);
// What the campaign tells the evaluation of the player's mission as it happens: a flight of the
// mission moved to another cell (its dirty data arrived from its owner).
void MissionEvaluationFlightMoved(CampBaseClass* flight);
// Whether the team's ground tasking manager accepts the objective for the order (1 yes, 0 no); -1
// when the team has none, or while there is no planning.
int GroundTaskingAccepts(int team, int orders, CampBaseClass* objective);
// Orders the ground unit to the target (the nearest objective to (x, y) when the target is not
// found) with the order its relation to the target calls for, and routes it there: the route
// planning's answer, -1 without a unit or target (and while there is no planning).
int OrderUnitToLocation(CampBaseClass* unit, VU_ID target, int16_t x, int16_t y);

// The objectives within the levels of links around the objective, each once with its depth
// (BuildChildList); empty while there is no planning.
std::vector<ObjectiveCandidate> ChildObjectives(CampBaseClass* objective, int levels, int flags);

// To the team's air tasking manager (its owner), a message of the kind (AirTaskingCode) about the
// unit or airbase; nothing while there is no planning or the team has no manager.
void SendAirTaskingMessage(int team, VU_ID about, uint32_t kind);
// A rescue mission for the flight's downed crew: 1 when one may be requested (0 without planning).
int RequestRescueMission(CampBaseClass* flight);
// The mission evaluation's records of a flight's abort and of its aircraft returned.
void MissionEvaluationAbort(FlightClass* flight);
void MissionEvaluationReturned(FlightClass* flight);
// The evaluation's record of the flight's changed mission (the request; null when it goes back to
// its planned mission), and its set-up for the player's flight (pilot slot 255: nothing marked).
void MissionEvaluationMissionChange(FlightClass* flight, MissionRequestClass* request);
void MissionEvaluationPrepare(FlightClass* flight, int pilotSlot);

// Builds the flight's route for the request from the airbase: 1 when the route is complete, 0 when
// not (and while there is no route building).
int BuildRoute(FlightClass* flight, MissionRequestClass* request, VU_ID airbase);
// Re-routes a flying flight to the request's new target.
void BuildDivertRoute(FlightClass* flight, MissionRequestClass* request);
// Adds the tanker and alternate-airbase waypoints after the flight's route.
void AddRouteSupportWaypoints(FlightClass* flight, MissionRequestClass* request);
// Times the flight's route for the request: the route's slack in ms, negative when the take-off it
// needs lies in the past, 0 on failure (and while there is no route timing).
int64_t SetRouteTimes(FlightClass* flight, MissionRequestClass* request);
// The team's air tasking manager moves the route's take-off to a free minute of the airbase's
// schedule: the shift in ms, or -6 (airbase not in the schedule), -5 (outside the schedule's
// slots or at minute 0), -1 (no free minute). Without a manager (or planning): -6.
int64_t FindTakeoffSlot(int team, VU_ID airbase, WayPointClass* route);
// Books the route's take-off minute (and for low-rate airbases the landing) for the aircraft.
void MarkTakeoffSlot(int team, VU_ID airbase, WayPointClass* route, int aircraft);
// The package's planning takes the answer to one of its requests (the mission flown, the team of
// the flight sent and the flight).
void PackageMissionAssigned(UnitClass* package, int mission, int team, VU_ID flight);
// Whether the campaign's limited list of valid aircraft holds the entity's class (false while no
// list is registered: every class may then be flown).
bool PlannableAircraft(const VuEntity* entity);
// A deleted flight's reservations given back: its pilots, its aircraft's busy intervals on the
// squadron's schedule and its airbase's take-off (and landing) minutes, while its take-off is still
// to come; nothing without planning.
void CancelFlight(FlightClass* flight);
// The team's air tasking manager's squadron count at the airbase (-1 without a record, a
// manager or planning), and a relocating squadron counted out of its old airbase and into its new.
int AirbaseSquadronCount(int team, VU_ID airbase, bool helicopter);
void CountSquadronAtAirbase(int team, CampBaseClass* airbase, bool helicopter, bool add);
