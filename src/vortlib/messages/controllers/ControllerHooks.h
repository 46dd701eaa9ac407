#pragma once
// What the controllers' messages (air traffic control, AWACS, tanker, forward air controller) and
// the wingman orders need of the AI brains, the sim's aircraft and the campaign's flights. The
// messages decide what is said and who is told what; the brains keep the queues, the runways, the
// refuelling and the FAC dialogues, and the world answers the questions (threats, airbases,
// tankers). Those live above the game layer and register their answers at start-up
// (SetControllerHooks; the shell registers what the campaign and the sim have). An unset hook
// does the least its caller needs (nothing, none, false) and reports itself once as not built yet.
#include <cstdint>

#include "vu/base/VU_ID.h"

class VuEntity;
class WingmanMsg;

// One entry of an airbase controller's landing queue, as the answer to a landing request reads it.
struct AtcQueueEntry {
  int status = 0;              // the aircraft's ATC status (AtcStatus)
  bool hasRunway = false;
  int aheadInQueue = 0;        // aircraft ahead of it in its runway's landing queue
  int headingToFly = 0;        // degrees, for an aborted approach
  int oppositeRunwayWord = 0;  // the number word of the opposite runway
  bool cleared = false;        // the aircraft's brain holds its cleared-to-land bit
};

// Another airbase an aircraft is sent to when its own has no runway (ATC command 23).
struct AtcAlternate {
  VuEntity* airbase = nullptr;  // null: none
  bool airstrip = false;
  int runwayWord = 0;
  int16_t x = 0, y = 0;
  int tacanChannel = 0;         // minus the theater's TACAN offset
  int band = 0;
};

// A contact as the AWACS controller describes it.
struct AwacsContact {
  VuEntity* entity = nullptr;   // null: none found
  VuEntity* unit = nullptr;     // its campaign unit (an aircraft's flight)
  bool isUnit = false;
  bool isAir = false;           // an air unit
  bool simAircraft = false;     // a sim aircraft (not a campaign unit)
  int classIndex = 0;           // a sim aircraft's class-table index; a unit's first vehicle class
  int vehicles = 1;             // aircraft in the group
  int16_t x = 0, y = 0;         // cell
  float altitude = 0.0f;        // feet
  bool identified = false;      // the asking team has identified it
  uint32_t unitFlags = 0;
  int team = 0;
};

// The ways the AWACS looks for a threat to an aircraft.
namespace ThreatSearch {
enum : int { coversAircraft = 0, threatening = 1, inRange = 2, seenByTeam = 3 };
}

// A tanker as the AWACS names it.
struct TankerInfo {
  VuEntity* unit = nullptr;     // null: none
  int callsign = 0, callNumber = 0;
  int16_t x = 0, y = 0;         // cell of its lead aircraft (or of the tanker)
  int tacanChannel = 0;         // minus the theater's TACAN offset
};

struct ControllerHooks {
  // Brains in general: whether an entity has one; a member takes a wingman order.
  bool (*hasBrain)(VuEntity* entity) = nullptr;
  void (*receiveOrders)(VuEntity* member, const WingmanMsg& order) = nullptr;

  // Air traffic control: whether an airbase has an ATC brain and the aircraft stands on one of
  // its runways; the aircraft's entry; the brain's work on requests (kind: 1 emergency landing,
  // 3 take-off, 4 taxi, 6, 7, 10 inject); a status change on the host; landing bookkeeping.
  bool (*hasAtcBrain)(VuEntity* airbase) = nullptr;
  bool (*onRunway)(VuEntity* airbase, VuEntity* aircraft) = nullptr;
  bool (*queueEntry)(VuEntity* airbase, VuEntity* aircraft, AtcQueueEntry* entry) = nullptr;
  void (*atcRequest)(VuEntity* airbase, VuEntity* aircraft, int kind) = nullptr;
  void (*atcStatusChange)(VuEntity* airbase, VuEntity* aircraft, int status) = nullptr;
  void (*reevaluateApproach)(VuEntity* airbase, VuEntity* aircraft) = nullptr;
  void (*resequence)(VuEntity* airbase, VuEntity* aircraft) = nullptr;
  void (*resendCommand)(VuEntity* airbase, VuEntity* aircraft) = nullptr;
  void (*stampEntry)(VuEntity* airbase, VuEntity* aircraft) = nullptr;
  void (*queueForLanding)(VuEntity* airbase, VuEntity* aircraft, bool emergency) = nullptr;
  void (*registerFlight)(VuEntity* airbase, VuEntity* flight) = nullptr;
  // The runway the brain finds for the aircraft: its number word and the opposite runway's; false
  // for none.
  bool (*findRunway)(VuEntity* airbase, VuEntity* aircraft, int* runwayWord, int* oppositeWord) = nullptr;
  // The entry of the airbase's parking schedule kept for the aircraft (-1 none).
  int (*scheduleEntry)(VuEntity* airbase, VuEntity* aircraft) = nullptr;
  // The airbase controller voices its instruction for the aircraft's new status.
  void (*instructionCall)(VuEntity* airbase, VuEntity* aircraft, int status) = nullptr;
  // The aircraft's brain: its ATC flag bits set, a status change and a command it steers by.
  void (*setAtcFlags)(VuEntity* aircraft, uint32_t bits) = nullptr;
  void (*brainStatusChange)(VuEntity* aircraft, VuEntity* airbase, int status) = nullptr;
  void (*brainCommand)(VuEntity* aircraft, VuEntity* airbase, int command, uint32_t runway, int16_t point) = nullptr;
  AtcAlternate (*alternateAirbase)(VuEntity* aircraft) = nullptr;
  // Whether the runway and point name a runway and a point of the airbase.
  bool (*runwayAndPoint)(VuEntity* airbase, uint32_t runway, int16_t point) = nullptr;
  // The out-the-window driver's exit-menu choice 18 (the flight ends).
  void (*endFlight)() = nullptr;
  // The station the player's radio is tuned to.
  VuEntity* (*tunedStation)() = nullptr;

  // The AWACS controller's world.
  bool (*awacsAirborne)(int team) = nullptr;
  bool (*trainingMission)() = nullptr;
  VU_ID (*designatedTarget)(VuEntity* aircraft) = nullptr;
  VU_ID (*radarContact)(VuEntity* aircraft) = nullptr;
  bool (*threat)(VuEntity* aircraft, int search, AwacsContact* contact) = nullptr;
  bool (*describe)(VuEntity* entity, int team, AwacsContact* contact) = nullptr;
  int (*relation)(int team, int otherTeam) = nullptr;
  void (*requestIntercept)(int team, VuEntity* flight) = nullptr;
  bool (*requestRescue)(VuEntity* flight) = nullptr;
  int (*missionWeapons)(VuEntity* aircraft) = nullptr;
  bool (*fuelAboveThird)(VuEntity* aircraft) = nullptr;
  uint8_t (*flightStatus)(VuEntity* flight) = nullptr;
  void (*setFlightStatus)(VuEntity* flight, uint8_t bits, bool on) = nullptr;
  uint32_t (*evaluationFlags)(VuEntity* flight) = nullptr;
  void (*markEvaluation)(VuEntity* flight, uint32_t bits) = nullptr;
  void (*setOverride)(VuEntity* flight, int value) = nullptr;
  uint8_t (*missionClassFlags)(int mission) = nullptr;
  int (*flightMission)(VuEntity* flight) = nullptr;
  void (*setUnitFlag400000)(VuEntity* flight) = nullptr;
  VuEntity* (*landingAirbase)(VuEntity* aircraft) = nullptr;
  VuEntity* (*nearestFriendlyAirbase)(VuEntity* aircraft) = nullptr;
  VuEntity* (*packageSupport)(VuEntity* flight) = nullptr;
  bool (*packageTanker)(VuEntity* flight, TankerInfo* tanker) = nullptr;
  bool (*nearestTacanTanker)(VuEntity* aircraft, TankerInfo* tanker) = nullptr;
  int (*presentAircraft)(VuEntity* flight) = nullptr;
  VuEntity* (*flightTarget)(VuEntity* flight) = nullptr;
  bool (*nearestTaskForce)(VuEntity* aircraft, AwacsContact* taskForce, int* tacanChannel) = nullptr;

  // Refuelling: the receiver's brain (its steps, ReceiverAction), the tanker's brain (TankerAction),
  // the airframes' door flags and the cockpit's refuelling light (0..3).
  void (*receiverStep)(VuEntity* receiver, VuEntity* tanker, int step, float value) = nullptr;
  bool (*receiverPending)(VuEntity* receiver) = nullptr;
  float (*queuePosition)(VuEntity* receiver) = nullptr;
  bool (*tankerBusy)(VuEntity* tanker) = nullptr;
  // Whether the receiver stands in the tanker's queue or waiting list.
  bool (*tankerKnows)(VuEntity* tanker, VuEntity* receiver) = nullptr;
  void (*tankerStep)(VuEntity* tanker, VuEntity* receiver, int step) = nullptr;
  // The receiver's place in the tanker's queue (below 0: at the boom, 0 none).
  float (*tankerPosition)(VuEntity* tanker, VuEntity* receiver) = nullptr;
  // The receiver's distance from its refuelling point (feet) and whether the boom is ready.
  float (*boomDistance)(VuEntity* tanker, VuEntity* receiver) = nullptr;
  bool (*boomReady)(VuEntity* tanker) = nullptr;
  void (*setBoomPoints)(VuEntity* tanker, const float (&points)[12]) = nullptr;
  void (*setDoor)(VuEntity* aircraft, bool open) = nullptr;
  void (*refuelLight)(int state) = nullptr;

  // The FAC dialogue on the machine that owns the party: the brain's continuation steps (FacAction)
  // and its state (FacChange).
  void (*facStep)(VuEntity* brainOf, VuEntity* partner, int kind, bool flag) = nullptr;
  void (*facState)(VuEntity* aircraft, int change, VuEntity* partner, VuEntity* target) = nullptr;
  bool (*onFacList)(VuEntity* fac) = nullptr;
  void (*facList)(VuEntity* fac, bool add) = nullptr;
  void (*setCleared)(VuEntity* aircraft, bool on) = nullptr;
  int (*brainMission)(VuEntity* aircraft) = nullptr;
  // Whether a battalion not hostile to the team (relation neither 4 nor 5) stands within 30381 ft.
  bool (*nearBattalion)(VuEntity* target, int team) = nullptr;
  // The player's radio menu: the FAC he speaks to, his brain's present partner, and entry i of his
  // brain's FAC list 0 or 1 (null beyond its end).
  VuEntity* (*playerFac)(VuEntity* player) = nullptr;
  VuEntity* (*facPartner)(VuEntity* player) = nullptr;
  VuEntity* (*facListEntry)(VuEntity* player, int list, int index) = nullptr;
  int (*facListCount)(VuEntity* player, int list) = nullptr;
};

// The steps of a receiving aircraft's brain (ControllerHooks::receiverStep).
namespace ReceiverAction {
enum : int {
  startApproach = 0,  // refuel pending on, tanker = T, the approach begins
  requestFlag = 1,    // the refuelling-requested flag on, tanker = T
  endRefuel = 2,      // refuelling ends; value 1 also clears refuel pending and the request flag
  cleared = 3,        // cleared flag on, status refRefueling, queue position 0
  pendingOnly = 4,    // refuel pending on, tanker = T (the tanker is busy: no approach yet)
  position = 5,       // the queue position becomes the value
};
}

// The steps of a tanker's brain (ControllerHooks::tankerStep).
namespace TankerAction {
enum : int { resetCycle = 0, thirsty = 1, registerFlight = 2, startCycle = 3, reregister = 4, clearBoom = 5 };
}

// The changes of an aircraft's FAC state (ControllerHooks::facState).
namespace FacChange {
enum : int { accepted = 0, checkedOut = 1, released = 2, turnedAway = 3, targetLost = 4, targetAssigned = 5 };
}

// The continuation steps of a FAC brain (ControllerHooks::facStep).
namespace FacAction {
enum : int { accept = 0, consider = 1, release = 2, giveTarget = 3, goOn = 4, endWork = 5 };
}

void SetControllerHooks(const ControllerHooks& hooks);
ControllerHooks CurrentControllerHooks();

namespace controllerhooks {
bool HasBrain(VuEntity* entity);
void ReceiveOrders(VuEntity* member, const WingmanMsg& order);
bool HasAtcBrain(VuEntity* airbase);
bool OnRunway(VuEntity* airbase, VuEntity* aircraft);
bool QueueEntry(VuEntity* airbase, VuEntity* aircraft, AtcQueueEntry* entry);
void AtcRequest(VuEntity* airbase, VuEntity* aircraft, int kind);
void AtcStatusChange(VuEntity* airbase, VuEntity* aircraft, int status);
void ReevaluateApproach(VuEntity* airbase, VuEntity* aircraft);
void Resequence(VuEntity* airbase, VuEntity* aircraft);
void ResendCommand(VuEntity* airbase, VuEntity* aircraft);
void StampEntry(VuEntity* airbase, VuEntity* aircraft);
void QueueForLanding(VuEntity* airbase, VuEntity* aircraft, bool emergency);
void RegisterFlight(VuEntity* airbase, VuEntity* flight);
bool FindRunway(VuEntity* airbase, VuEntity* aircraft, int* runwayWord, int* oppositeWord);
int ScheduleEntry(VuEntity* airbase, VuEntity* aircraft);
void InstructionCall(VuEntity* airbase, VuEntity* aircraft, int status);
void SetAtcFlags(VuEntity* aircraft, uint32_t bits);
void BrainStatusChange(VuEntity* aircraft, VuEntity* airbase, int status);
void BrainCommand(VuEntity* aircraft, VuEntity* airbase, int command, uint32_t runway, int16_t point);
AtcAlternate AlternateAirbase(VuEntity* aircraft);
bool RunwayAndPoint(VuEntity* airbase, uint32_t runway, int16_t point);
void EndFlight();
VuEntity* TunedStation();
bool AwacsAirborne(int team);
bool TrainingMission();
VU_ID DesignatedTarget(VuEntity* aircraft);
VU_ID RadarContact(VuEntity* aircraft);
bool Threat(VuEntity* aircraft, int search, AwacsContact* contact);
bool Describe(VuEntity* entity, int team, AwacsContact* contact);
int Relation(int team, int otherTeam);
void RequestIntercept(int team, VuEntity* flight);
bool RequestRescue(VuEntity* flight);
int MissionWeapons(VuEntity* aircraft);
bool FuelAboveThird(VuEntity* aircraft);
uint8_t FlightStatus(VuEntity* flight);
void SetFlightStatus(VuEntity* flight, uint8_t bits, bool on);
uint32_t EvaluationFlags(VuEntity* flight);
void MarkEvaluation(VuEntity* flight, uint32_t bits);
void SetOverride(VuEntity* flight, int value);
uint8_t MissionClassFlags(int mission);
int FlightMission(VuEntity* flight);
void SetUnitFlag400000(VuEntity* flight);
VuEntity* LandingAirbase(VuEntity* aircraft);
VuEntity* NearestFriendlyAirbase(VuEntity* aircraft);
VuEntity* PackageSupport(VuEntity* flight);
bool PackageTanker(VuEntity* flight, TankerInfo* tanker);
bool NearestTacanTanker(VuEntity* aircraft, TankerInfo* tanker);
int PresentAircraft(VuEntity* flight);
VuEntity* FlightTarget(VuEntity* flight);
bool NearestTaskForce(VuEntity* aircraft, AwacsContact* taskForce, int* tacanChannel);
void ReceiverStep(VuEntity* receiver, VuEntity* tanker, int step, float value);
bool ReceiverPending(VuEntity* receiver);
float QueuePosition(VuEntity* receiver);
bool TankerBusy(VuEntity* tanker);
bool TankerKnows(VuEntity* tanker, VuEntity* receiver);
void TankerStep(VuEntity* tanker, VuEntity* receiver, int step);
float TankerPosition(VuEntity* tanker, VuEntity* receiver);
float BoomDistance(VuEntity* tanker, VuEntity* receiver);
bool BoomReady(VuEntity* tanker);
void SetBoomPoints(VuEntity* tanker, const float (&points)[12]);
void SetDoor(VuEntity* aircraft, bool open);
void RefuelLight(int state);
void FacStep(VuEntity* brainOf, VuEntity* partner, int kind, bool flag);
void FacState(VuEntity* aircraft, int change, VuEntity* partner, VuEntity* target);
bool OnFacList(VuEntity* fac);
void FacList(VuEntity* fac, bool add);
void SetCleared(VuEntity* aircraft, bool on);
int BrainMission(VuEntity* aircraft);
bool NearBattalion(VuEntity* target, int team);
VuEntity* PlayerFac(VuEntity* player);
VuEntity* FacPartner(VuEntity* player);
VuEntity* FacListEntry(VuEntity* player, int list, int index);
int FacListCount(VuEntity* player, int list);
}  // namespace controllerhooks
