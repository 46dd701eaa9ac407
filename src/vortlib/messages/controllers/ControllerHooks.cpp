/*
 * Forwards questions and orders from the controllers' messages to function pointers that another
 * layer registers. One process-wide table holds the pointers under a mutex, and each wrapper takes
 * a fresh copy of it, picks one pointer and passes that on with a label and the caller's
 * arguments. Wrappers that return a value also supply the fallback for an unset hook. Arguments
 * are forwarded unchecked, so null entities or odd codes are for the registered function to
 * handle. Registration has to come before the first call that needs a real answer.
 */
#include "vortlib/messages/controllers/ControllerHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"

namespace {

// Guards gHooks for both reading and replacing. The mutex and the table of null pointers are
// constant-initialised, so static initialisers in other source files can already use them.
std::mutex gLock;
ControllerHooks gHooks;

// Returns a copy so that the lock is released before any hook runs. The mutex is not recursive: if
// it were held during the call, a hook that itself used one of these wrappers would deadlock. The
// price is that a thread may still call a pointer from a table that has just been replaced, so
// functions once registered must stay callable.
ControllerHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gLock);
  return gHooks;
}

}  // namespace

// Replaces the whole table instead of merging it. A member left null in the argument becomes unset
// even if it was registered before.
void SetControllerHooks(const ControllerHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gLock);
  gHooks = hooks;
}

// Hands out a snapshot, so editing it changes nothing until it goes back through
// SetControllerHooks. To change one hook, read, edit and set. The lock is dropped between those
// steps, so two threads doing this at once can lose one another's change.
ControllerHooks CurrentControllerHooks() { return Hooks(); }

namespace controllerhooks {

bool HasBrain(VuEntity* entity) { return CallHookOr(false, Hooks().hasBrain, "SimBaseClass brain", entity); }
// A void function may return this call only because CallHook itself yields void here. The same
// form serves all the orders below.
void ReceiveOrders(VuEntity* member, const WingmanMsg& order) { return CallHook(Hooks().receiveOrders, "DigitalBrain::ReceiveOrders", member, order); }
bool HasAtcBrain(VuEntity* airbase) { return CallHookOr(false, Hooks().hasAtcBrain, "ATCBrain", airbase); }
bool OnRunway(VuEntity* airbase, VuEntity* aircraft) { return CallHookOr(false, Hooks().onRunway, "ATCBrain::IsOnRunway", airbase, aircraft); }
// With the hook unset nothing writes to the entry, so it keeps what the caller put there. Read it
// only after a true result.
bool QueueEntry(VuEntity* airbase, VuEntity* aircraft, AtcQueueEntry* entry) { return CallHookOr(false, Hooks().queueEntry, "ATCBrain::FindQueueEntry", airbase, aircraft, entry); }
void AtcRequest(VuEntity* airbase, VuEntity* aircraft, int kind) { return CallHook(Hooks().atcRequest, "ATCBrain requests", airbase, aircraft, kind); }
void AtcStatusChange(VuEntity* airbase, VuEntity* aircraft, int status) { return CallHook(Hooks().atcStatusChange, "ATCBrain status change", airbase, aircraft, status); }
void ReevaluateApproach(VuEntity* airbase, VuEntity* aircraft) { return CallHook(Hooks().reevaluateApproach, "ATCBrain approach", airbase, aircraft); }
void Resequence(VuEntity* airbase, VuEntity* aircraft) { return CallHook(Hooks().resequence, "ATCBrain sequence", airbase, aircraft); }
void ResendCommand(VuEntity* airbase, VuEntity* aircraft) { return CallHook(Hooks().resendCommand, "ATCBrain::SendATCCmd", airbase, aircraft); }
void StampEntry(VuEntity* airbase, VuEntity* aircraft) { return CallHook(Hooks().stampEntry, "ATCBrain queue entry", airbase, aircraft); }
void QueueForLanding(VuEntity* airbase, VuEntity* aircraft, bool emergency) { return CallHook(Hooks().queueForLanding, "ATCBrain landing queue", airbase, aircraft, emergency); }
void RegisterFlight(VuEntity* airbase, VuEntity* flight) { return CallHook(Hooks().registerFlight, "ATCBrain flights", airbase, flight); }
// Both number words are outputs of the hook alone. On a false result from an unset hook they are
// unchanged, so initialise them or test the result first.
bool FindRunway(VuEntity* airbase, VuEntity* aircraft, int* runwayWord, int* oppositeWord) { return CallHookOr(false, Hooks().findRunway, "ATCBrain runway", airbase, aircraft, runwayWord, oppositeWord); }
int ScheduleEntry(VuEntity* airbase, VuEntity* aircraft) { return CallHookOr(0, Hooks().scheduleEntry, "ObjectiveClass::FindAircraftScheduleEntry", airbase, aircraft); }
void InstructionCall(VuEntity* airbase, VuEntity* aircraft, int status) { return CallHook(Hooks().instructionCall, "ATCBrain::SendInstructionCall", airbase, aircraft, status); }
void SetAtcFlags(VuEntity* aircraft, uint32_t bits) { return CallHook(Hooks().setAtcFlags, "DigitalBrain ATC flags", aircraft, bits); }
// The aircraft comes first here, while AtcStatusChange takes the airbase first. Both are VuEntity
// pointers, so the compiler accepts swapped arguments.
void BrainStatusChange(VuEntity* aircraft, VuEntity* airbase, int status) { return CallHook(Hooks().brainStatusChange, "DigitalBrain ATC status", aircraft, airbase, status); }
void BrainCommand(VuEntity* aircraft, VuEntity* airbase, int command, uint32_t runway, int16_t point) { return CallHook(Hooks().brainCommand, "DigitalBrain ATC command", aircraft, airbase, command, runway, point); }
// The fallback is a default-built answer whose airbase is null, which means none. Test airbase
// before using the runway word, cell or channel.
AtcAlternate AlternateAirbase(VuEntity* aircraft) { return CallHookOr(AtcAlternate{}, Hooks().alternateAirbase, "DigitalBrain alternate airbase", aircraft); }
// Until the hook is registered every runway and point pair is answered as not belonging to the
// airbase.
bool RunwayAndPoint(VuEntity* airbase, uint32_t runway, int16_t point) { return CallHookOr(false, Hooks().runwayAndPoint, "ObjectiveClass runways and points", airbase, runway, point); }
void EndFlight() { return CallHook(Hooks().endFlight, "OTWDriverClass exit menu"); }
VuEntity* TunedStation() { return CallHookOr(nullptr, Hooks().tunedStation, "NavigationSystem tuned station"); }
bool AwacsAirborne(int team) { return CallHookOr(false, Hooks().awacsAirborne, "AWACS flight search", team); }
bool TrainingMission() { return CallHookOr(false, Hooks().trainingMission, "IsTrainingMission"); }
VU_ID DesignatedTarget(VuEntity* aircraft) { return CallHookOr(vuNullId, Hooks().designatedTarget, "FindDesignatedTargetId", aircraft); }
VU_ID RadarContact(VuEntity* aircraft) { return CallHookOr(vuNullId, Hooks().radarContact, "FindSensor radar contact", aircraft); }
// The search is a ThreatSearch value passed as a plain int, so 2 asks for inRange. No range check
// happens on the way.
bool Threat(VuEntity* aircraft, int search, AwacsContact* contact) { return CallHookOr(false, Hooks().threat, "AWACS threat search", aircraft, search, contact); }
bool Describe(VuEntity* entity, int team, AwacsContact* contact) { return CallHookOr(false, Hooks().describe, "AWACS contact", entity, team, contact); }
// The fallback 0 is neither 4 nor 5, the two relations the header counts as hostile, so without a
// hook no team appears hostile.
int Relation(int team, int otherTeam) { return CallHookOr(0, Hooks().relation, "GetRelations", team, otherTeam); }
void RequestIntercept(int team, VuEntity* flight) { return CallHook(Hooks().requestIntercept, "RequestInterceptMission", team, flight); }
bool RequestRescue(VuEntity* flight) { return CallHookOr(false, Hooks().requestRescue, "RequestSARMission", flight); }
int MissionWeapons(VuEntity* aircraft) { return CallHookOr(0, Hooks().missionWeapons, "SMSClass mission weapons", aircraft); }
bool FuelAboveThird(VuEntity* aircraft) { return CallHookOr(false, Hooks().fuelAboveThird, "AircraftClass fuel", aircraft); }
uint8_t FlightStatus(VuEntity* flight) { return CallHookOr(uint8_t{0}, Hooks().flightStatus, "FlightClass status bits", flight); }
// Passes the same label as FlightStatus, so the label alone does not tell whether the reader or
// the writer is unset.
void SetFlightStatus(VuEntity* flight, uint8_t bits, bool on) { return CallHook(Hooks().setFlightStatus, "FlightClass status bits", flight, bits, on); }
uint32_t EvaluationFlags(VuEntity* flight) { return CallHookOr(0u, Hooks().evaluationFlags, "MissionEvaluationClass flight flags", flight); }
void MarkEvaluation(VuEntity* flight, uint32_t bits) { return CallHook(Hooks().markEvaluation, "MissionEvaluationClass flight flags", flight, bits); }
void SetOverride(VuEntity* flight, int value) { return CallHook(Hooks().setOverride, "FlightClass::SetOverride", flight, value); }
uint8_t MissionClassFlags(int mission) { return CallHookOr(uint8_t{0}, Hooks().missionClassFlags, "MissionClassTable", mission); }
int FlightMission(VuEntity* flight) { return CallHookOr(0, Hooks().flightMission, "FlightClass mission", flight); }
void SetUnitFlag400000(VuEntity* flight) { return CallHook(Hooks().setUnitFlag400000, "UnitClass flags", flight); }
VuEntity* LandingAirbase(VuEntity* aircraft) { return CallHookOr(nullptr, Hooks().landingAirbase, "AircraftClass::GetLandingAirbase", aircraft); }
VuEntity* NearestFriendlyAirbase(VuEntity* aircraft) { return CallHookOr(nullptr, Hooks().nearestFriendlyAirbase, "FindNearestFriendlyAirbase", aircraft); }
VuEntity* PackageSupport(VuEntity* flight) { return CallHookOr(nullptr, Hooks().packageSupport, "FlightClass package support", flight); }
bool PackageTanker(VuEntity* flight, TankerInfo* tanker) { return CallHookOr(false, Hooks().packageTanker, "FlightClass::FindPackageTanker", flight, tanker); }
bool NearestTacanTanker(VuEntity* aircraft, TankerInfo* tanker) { return CallHookOr(false, Hooks().nearestTacanTanker, "SimDriverClass::FindNearestTacanEntity", aircraft, tanker); }
int PresentAircraft(VuEntity* flight) { return CallHookOr(0, Hooks().presentAircraft, "FlightClass aircraft status", flight); }
VuEntity* FlightTarget(VuEntity* flight) { return CallHookOr(nullptr, Hooks().flightTarget, "FlightClass target", flight); }
bool NearestTaskForce(VuEntity* aircraft, AwacsContact* taskForce, int* tacanChannel) { return CallHookOr(false, Hooks().nearestTaskForce, "nearest task force", aircraft, taskForce, tacanChannel); }
// The value matters by step: step 5 with value 2.0 makes the queue position 2, while step 2 looks
// at whether the value is 1. The receiver comes first, the reverse of TankerStep.
void ReceiverStep(VuEntity* receiver, VuEntity* tanker, int step, float value) { return CallHook(Hooks().receiverStep, "DigitalBrain refuelling", receiver, tanker, step, value); }
bool ReceiverPending(VuEntity* receiver) { return CallHookOr(false, Hooks().receiverPending, "DigitalBrain refuelling", receiver); }
float QueuePosition(VuEntity* receiver) { return CallHookOr(0.0f, Hooks().queuePosition, "DigitalBrain refuelling", receiver); }
bool TankerBusy(VuEntity* tanker) { return CallHookOr(false, Hooks().tankerBusy, "TankerBrain", tanker); }
bool TankerKnows(VuEntity* tanker, VuEntity* receiver) { return CallHookOr(false, Hooks().tankerKnows, "TankerBrain queue", tanker, receiver); }
// Step numbers are TankerAction values and do not match ReceiverAction: 3 is startCycle here but
// cleared in ReceiverStep.
void TankerStep(VuEntity* tanker, VuEntity* receiver, int step) { return CallHook(Hooks().tankerStep, "TankerBrain", tanker, receiver, step); }
// The fallback 0 means no place in the queue, which agrees with TankerKnows answering false. A
// negative result is a receiver at the boom, so do not treat everything below 1 as absent.
float TankerPosition(VuEntity* tanker, VuEntity* receiver) { return CallHookOr(0.0f, Hooks().tankerPosition, "TankerBrain queue", tanker, receiver); }
float BoomDistance(VuEntity* tanker, VuEntity* receiver) { return CallHookOr(0.0f, Hooks().boomDistance, "TankerBrain boom", tanker, receiver); }
bool BoomReady(VuEntity* tanker) { return CallHookOr(false, Hooks().boomReady, "TankerBrain boom", tanker); }
// Taking the array by reference keeps its length in the type, so only an array of exactly 12
// floats compiles. The hook sees the caller's own array and has to copy whatever it keeps.
void SetBoomPoints(VuEntity* tanker, const float (&points)[12]) { return CallHook(Hooks().setBoomPoints, "TankerBrain boom", tanker, points); }
void SetDoor(VuEntity* aircraft, bool open) { return CallHook(Hooks().setDoor, "AirframeClass refuelling door", aircraft, open); }
void RefuelLight(int state) { return CallHook(Hooks().refuelLight, "CockpitManager refuelling light", state); }
void FacStep(VuEntity* brainOf, VuEntity* partner, int kind, bool flag) { return CallHook(Hooks().facStep, "FACBrain dialogue", brainOf, partner, kind, flag); }
// The change is a FacChange value, not the FacAction used by FacStep: 3 means turnedAway here and
// giveTarget there. Both travel as int, so a mix-up compiles.
void FacState(VuEntity* aircraft, int change, VuEntity* partner, VuEntity* target) { return CallHook(Hooks().facState, "FACBrain dialogue state", aircraft, change, partner, target); }
bool OnFacList(VuEntity* fac) { return CallHookOr(false, Hooks().onFacList, "SimDriverClass FAC list", fac); }
void FacList(VuEntity* fac, bool add) { return CallHook(Hooks().facList, "SimDriverClass FAC list", fac, add); }
void SetCleared(VuEntity* aircraft, bool on) { return CallHook(Hooks().setCleared, "DigitalBrain FAC clearance", aircraft, on); }
int BrainMission(VuEntity* aircraft) { return CallHookOr(0, Hooks().brainMission, "DigitalBrain mission", aircraft); }
bool NearBattalion(VuEntity* target, int team) { return CallHookOr(false, Hooks().nearBattalion, "FAC battalion search", target, team); }
VuEntity* PlayerFac(VuEntity* player) { return CallHookOr(nullptr, Hooks().playerFac, "radio menu FAC", player); }
VuEntity* FacPartner(VuEntity* player) { return CallHookOr(nullptr, Hooks().facPartner, "DigitalBrain FAC partner", player); }
// Without a hook this gives null and FacListCount gives 0, so a menu loop over either simply finds
// an empty list.
VuEntity* FacListEntry(VuEntity* player, int list, int index) { return CallHookOr(nullptr, Hooks().facListEntry, "DigitalBrain FAC lists", player, list, index); }
int FacListCount(VuEntity* player, int list) { return CallHookOr(0, Hooks().facListCount, "DigitalBrain FAC lists", player, list); }

}  // namespace controllerhooks
