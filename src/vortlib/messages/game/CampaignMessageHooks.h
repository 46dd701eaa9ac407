#pragma once
// What the campaign, tasking, divert and evaluation messages hand to the campaign once they have
// checked what they carry and who sent them: the campaign applies them to its units, objectives,
// teams, event lists, tasking managers and mission evaluation. The campaign lies above the game
// layer, so it registers these at start-up (SetCampaignMessageHooks); an unset hook does the least
// its caller needs (nothing, or the answer named beside it) and reports itself once as not built
// yet.
//
// The messages are passed whole: a hook reads the fields it needs and finds the entities by the
// ids they carry (the message's entity id, the ids of its body).
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class AirTaskingMsg;
class CampEventMsg;
class DivertMsg;
class DontPlanMsg;
class FlightPlanMsg;
class GndTaskingMsg;
class MissionRequestMsg;
class ObjectiveMsg;
class TeamMsg;
class UnitAssignmentMsg;
class UnitMsg;
class VuEntity;

// One pilot's counts as the evaluation exchange carries them (SendEvalMsg kinds 1 and 3).
struct EvalPilotCounts {
  uint8_t score = 0;
  int16_t counts[3] = {};           // A, B, C
  uint8_t teamScores[5] = {};       // the dogfight's five team bytes (kind 1)
  uint8_t recordBytes[3] = {};      // the pilot record's second, fourth and third bytes (kind 3)
  uint8_t lastByte = 0;             // the pilot record's last byte (kind 3)
  bool operator==(const EvalPilotCounts&) const = default;
};

struct CampaignMessageHooks {
  // CampMsg code 6: the campaign's bullseye (its set flag 1).
  void (*setBullseye)(int16_t x, int16_t y) = nullptr;
  // The unit's owner applies a unit message's code; 0 (unset: nothing).
  int (*unitMessage)(const UnitMsg& message) = nullptr;
  // The objective's codes: -1 no such objective, 0 a capture by its own team, else 1 (unset: -1).
  int (*objectiveMessage)(const ObjectiveMsg& message) = nullptr;
  // A battalion's new orders on the machines that do not own it: -1 no such unit, else 0.
  int (*unitAssignment)(const UnitAssignmentMsg& message) = nullptr;
  // A team's relation (kind 0) or the byte beside it (kind 1), then the ownership map is redrawn.
  void (*teamMessage)(const TeamMsg& message) = nullptr;
  // The news lists take the event: -1 while no campaign is loaded, else 0.
  int (*campaignEvent)(const CampEventMsg& message) = nullptr;
  // The player's hold on a battalion.
  void (*dontPlan)(const DontPlanMsg& message) = nullptr;

  // The air tasking manager's codes: -1 no campaign, team or local manager, else 0.
  int (*airTasking)(const AirTaskingMsg& message) = nullptr;
  // The ground tasking manager orders the unit to the objective (code 1).
  void (*groundTasking)(const GndTaskingMsg& message) = nullptr;
  // The team's air tasking manager, where it is local, accepts the request.
  void (*missionRequest)(const MissionRequestMsg& message) = nullptr;
  // The unit's owner applies a flight plan, a flight's loadouts or a squadron's stores: -1 when
  // the unit is missing or not local or the kind is unknown, else 0.
  int (*flightPlan)(const FlightPlanMsg& message) = nullptr;
  // The owner of the team's air tasking manager (null id: none), of whom a divert is taken.
  VU_ID (*airTaskingManagerOwner)(int team) = nullptr;
  // A divert offered to the message's flight: 0 nothing done, 1 taken (the target's id is written
  // back into the body).
  int (*divert)(DivertMsg& message) = nullptr;
  // The player's answer to the pending divert (3 accepted, 2 declined, 0 the campaign loop's look
  // at the deadline): -1 none pending, 0 still pending or ended, 1 applied.
  int (*checkPendingDivert)(int answer) = nullptr;

  // The flight a wingman order names: the slot (0 lead .. 3 element wingman) of a member, the
  // member in a slot, and the flight's sleep value set to -1 (WMSleep).
  int (*componentSlot)(VuEntity* flight, VuEntity* member) = nullptr;
  VuEntity* (*componentBySlot)(VuEntity* flight, int slot) = nullptr;
  void (*flightSleeps)(VuEntity* flight) = nullptr;

  // The mission evaluation: every flight and pilot record sent (SendPilotEvalData each); a pilot
  // record's counts by its flight's campaign id and pilot slot (false: no evaluation or no such
  // record), and the same record given new counts; the evaluation's resend time.
  void (*sendAllEvalData)() = nullptr;
  bool (*findEvalPilot)(uint16_t flight, uint8_t slot, EvalPilotCounts* counts) = nullptr;
  void (*storeEvalPilot)(uint16_t flight, uint8_t slot, const EvalPilotCounts& counts) = nullptr;
  void (*setEvalResendTime)(VU_TIME time) = nullptr;
};

// Copies the table; an empty table clears every hook.
void SetCampaignMessageHooks(const CampaignMessageHooks& hooks);
CampaignMessageHooks CurrentCampaignMessageHooks();

// The answers, each with the least its caller needs while the hook is unset.
namespace campaignhooks {
void SetBullseye(int16_t x, int16_t y);
int UnitMessage(const UnitMsg& message);
int ObjectiveMessage(const ObjectiveMsg& message);
int UnitAssignment(const UnitAssignmentMsg& message);
void TeamMessage(const TeamMsg& message);
int CampaignEvent(const CampEventMsg& message);
void DontPlan(const DontPlanMsg& message);
int AirTasking(const AirTaskingMsg& message);
void GroundTasking(const GndTaskingMsg& message);
void MissionRequest(const MissionRequestMsg& message);
int FlightPlan(const FlightPlanMsg& message);
VU_ID AirTaskingManagerOwner(int team);
int Divert(DivertMsg& message);
int CheckPendingDivert(int answer);
int ComponentSlot(VuEntity* flight, VuEntity* member);
VuEntity* ComponentBySlot(VuEntity* flight, int slot);
void FlightSleeps(VuEntity* flight);
void SendAllEvalData();
bool FindEvalPilot(uint16_t flight, uint8_t slot, EvalPilotCounts* counts);
void StoreEvalPilot(uint16_t flight, uint8_t slot, const EvalPilotCounts& counts);
void SetEvalResendTime(VU_TIME time);
}  // namespace campaignhooks
