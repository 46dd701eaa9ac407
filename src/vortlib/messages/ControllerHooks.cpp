/*
 * Gives message code access to aircraft brains, air traffic control, tankers, AWACS and forward
 * air control through one replaceable table of hooks. SetControllerHooks installs the table, and
 * the wrappers in controllerhooks pass their arguments to the matching hook and return its answer.
 * A null hook is reported through NotBuiltYet under the name of the function it would reach, and
 * the wrapper returns a neutral value such as false, 0 or null. The table is the only state,
 * shared under gLock.
 */
#include "vortlib/messages/ControllerHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"

namespace {

std::mutex gLock;
ControllerHooks gHooks;

// The copy is made under the lock and the hook is called after it is released, so a hook may call
// other wrappers here or SetControllerHooks itself. Holding the lock through the call would
// deadlock in both cases.
ControllerHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gLock);
  return gHooks;
}

}  // namespace

void SetControllerHooks(const ControllerHooks* hooks) {
  const std::lock_guard<std::mutex> hold(gLock);
  // Installing a table drops every earlier hook, including those the new table leaves null. To
  // change a single hook, start from CurrentControllerHooks, set the member and install the
  // result.
  gHooks = hooks != nullptr ? *hooks : ControllerHooks{};
}

ControllerHooks CurrentControllerHooks() { return Hooks(); }

namespace controllerhooks {

// Expands to the whole body of a wrapper: the last return has no semicolon and takes the one after
// the macro call. The hook is copied out of the temporary table before the test, so the test and
// the call use the same value even if another thread installs a new table in between. A fallback
// must not contain a comma outside parentheses, or the preprocessor would split it.
#define CONTROLLER_HOOK(name, owner, fallback, ...)                                \
  if (const auto hook = Hooks().name; hook != nullptr) return hook(__VA_ARGS__); \
  NotBuiltYet(owner);                                                             \
  return fallback

// False can mean that the hook said no or that no hook is installed; the caller cannot tell the
// two apart, except by the NotBuiltYet report. The same holds for the other bool wrappers.
bool HasBrain(VuEntity* entity) { CONTROLLER_HOOK(hasBrain, "SimBaseClass brain", false, entity); }
void ReceiveOrders(VuEntity* member, const WingmanMsg& order) { CONTROLLER_HOOK(receiveOrders, "DigitalBrain::ReceiveOrders", void(), member, order); }
bool HasAtcBrain(VuEntity* airbase) { CONTROLLER_HOOK(hasAtcBrain, "ATCBrain", false, airbase); }
bool OnRunway(VuEntity* airbase, VuEntity* aircraft) { CONTROLLER_HOOK(onRunway, "ATCBrain::IsOnRunway", false, airbase, aircraft); }
// When no hook is installed, entry is not written, so it holds only what the caller put there.
bool QueueEntry(VuEntity* airbase, VuEntity* aircraft, AtcQueueEntry* entry) { CONTROLLER_HOOK(queueEntry, "ATCBrain::FindQueueEntry", false, airbase, aircraft, entry); }
void AtcRequest(VuEntity* airbase, VuEntity* aircraft, int kind) { CONTROLLER_HOOK(atcRequest, "ATCBrain requests", void(), airbase, aircraft, kind); }
void AtcStatusChange(VuEntity* airbase, VuEntity* aircraft, int status) { CONTROLLER_HOOK(atcStatusChange, "ATCBrain status change", void(), airbase, aircraft, status); }
void ReevaluateApproach(VuEntity* airbase, VuEntity* aircraft) { CONTROLLER_HOOK(reevaluateApproach, "ATCBrain approach", void(), airbase, aircraft); }
void Resequence(VuEntity* airbase, VuEntity* aircraft) { CONTROLLER_HOOK(resequence, "ATCBrain sequence", void(), airbase, aircraft); }
void ResendCommand(VuEntity* airbase, VuEntity* aircraft) { CONTROLLER_HOOK(resendCommand, "ATCBrain::SendATCCmd", void(), airbase, aircraft); }
void StampEntry(VuEntity* airbase, VuEntity* aircraft) { CONTROLLER_HOOK(stampEntry, "ATCBrain queue entry", void(), airbase, aircraft); }
void QueueForLanding(VuEntity* airbase, VuEntity* aircraft, bool emergency) { CONTROLLER_HOOK(queueForLanding, "ATCBrain landing queue", void(), airbase, aircraft, emergency); }
void RegisterFlight(VuEntity* airbase, VuEntity* flight) { CONTROLLER_HOOK(registerFlight, "ATCBrain flights", void(), airbase, flight); }
// Both words are results and stay untouched without a hook; read them only after true.
bool FindRunway(VuEntity* airbase, VuEntity* aircraft, int* runwayWord, int* oppositeWord) { CONTROLLER_HOOK(findRunway, "ATCBrain runway", false, airbase, aircraft, runwayWord, oppositeWord); }
int ScheduleEntry(VuEntity* airbase, VuEntity* aircraft) { CONTROLLER_HOOK(scheduleEntry, "ObjectiveClass::FindAircraftScheduleEntry", 0, airbase, aircraft); }
void InstructionCall(VuEntity* airbase, VuEntity* aircraft, int status) { CONTROLLER_HOOK(instructionCall, "ATCBrain::SendInstructionCall", void(), airbase, aircraft, status); }
void SetAtcFlags(VuEntity* aircraft, uint32_t bits) { CONTROLLER_HOOK(setAtcFlags, "DigitalBrain ATC flags", void(), aircraft, bits); }
// The Brain wrappers take the aircraft first and the airbase second, the reverse of
// AtcStatusChange and the other airbase calls. Both are VuEntity pointers, so a swapped pair still
// compiles.
void BrainStatusChange(VuEntity* aircraft, VuEntity* airbase, int status) { CONTROLLER_HOOK(brainStatusChange, "DigitalBrain ATC status", void(), aircraft, airbase, status); }
void BrainCommand(VuEntity* aircraft, VuEntity* airbase, int command, uint32_t runway, int16_t point) { CONTROLLER_HOOK(brainCommand, "DigitalBrain ATC command", void(), aircraft, airbase, command, runway, point); }
// The fallback is a value-initialised AtcAlternate, so the caller gets its default members rather
// than indeterminate ones.
AtcAlternate AlternateAirbase(VuEntity* aircraft) { CONTROLLER_HOOK(alternateAirbase, "DigitalBrain alternate airbase", AtcAlternate{}, aircraft); }
bool RunwayAndPoint(VuEntity* airbase, uint32_t runway, int16_t point) { CONTROLLER_HOOK(runwayAndPoint, "ObjectiveClass runways and points", false, airbase, runway, point); }
void EndFlight() { CONTROLLER_HOOK(endFlight, "OTWDriverClass exit menu", void()); }
// With no arguments after the fallback, the variable part of the macro is empty and the hook is
// called with none. Callers must be ready for a null station.
VuEntity* TunedStation() { CONTROLLER_HOOK(tunedStation, "NavigationSystem tuned station", nullptr); }
bool AwacsAirborne(int team) { CONTROLLER_HOOK(awacsAirborne, "AWACS flight search", false, team); }
bool TrainingMission() { CONTROLLER_HOOK(trainingMission, "IsTrainingMission", false); }
// The fallback is the null id, not a null pointer, so test the result against vuNullId before
// looking it up.
VU_ID DesignatedTarget(VuEntity* aircraft) { CONTROLLER_HOOK(designatedTarget, "FindDesignatedTargetId", vuNullId, aircraft); }
VU_ID RadarContact(VuEntity* aircraft) { CONTROLLER_HOOK(radarContact, "FindSensor radar contact", vuNullId, aircraft); }
// The contact is filled only by the hook, so false leaves the caller's AwacsContact as it was.
bool Threat(VuEntity* aircraft, int search, AwacsContact* contact) { CONTROLLER_HOOK(threat, "AWACS threat search", false, aircraft, search, contact); }
bool Describe(VuEntity* entity, int team, AwacsContact* contact) { CONTROLLER_HOOK(describe, "AWACS contact", false, entity, team, contact); }
int Relation(int team, int otherTeam) { CONTROLLER_HOOK(relation, "GetRelations", 0, team, otherTeam); }
void RequestIntercept(int team, VuEntity* flight) { CONTROLLER_HOOK(requestIntercept, "RequestInterceptMission", void(), team, flight); }
bool RequestRescue(VuEntity* flight) { CONTROLLER_HOOK(requestRescue, "RequestSARMission", false, flight); }
// A count of 0 is also the fallback, so without a hook an aircraft appears to have none.
int MissionWeapons(VuEntity* aircraft) { CONTROLLER_HOOK(missionWeapons, "SMSClass mission weapons", 0, aircraft); }
bool FuelAboveThird(VuEntity* aircraft) { CONTROLLER_HOOK(fuelAboveThird, "AircraftClass fuel", false, aircraft); }
// Reads what SetFlightStatus changes, but through a separate hook. If only one of the two is
// installed, a bit that was set may not read back.
uint8_t FlightStatus(VuEntity* flight) { CONTROLLER_HOOK(flightStatus, "FlightClass status bits", uint8_t{0}, flight); }
void SetFlightStatus(VuEntity* flight, uint8_t bits, bool on) { CONTROLLER_HOOK(setFlightStatus, "FlightClass status bits", void(), flight, bits, on); }
// The 0u fallback shows no flags set, so without this hook a flight never looks marked, even after
// MarkEvaluation.
uint32_t EvaluationFlags(VuEntity* flight) { CONTROLLER_HOOK(evaluationFlags, "MissionEvaluationClass flight flags", 0u, flight); }
void MarkEvaluation(VuEntity* flight, uint32_t bits) { CONTROLLER_HOOK(markEvaluation, "MissionEvaluationClass flight flags", void(), flight, bits); }
void SetOverride(VuEntity* flight, int value) { CONTROLLER_HOOK(setOverride, "FlightClass::SetOverride", void(), flight, value); }
uint8_t MissionClassFlags(int mission) { CONTROLLER_HOOK(missionClassFlags, "MissionClassTable", uint8_t{0}, mission); }
int FlightMission(VuEntity* flight) { CONTROLLER_HOOK(flightMission, "FlightClass mission", 0, flight); }
void SetUnitFlag400000(VuEntity* flight) { CONTROLLER_HOOK(setUnitFlag400000, "UnitClass flags", void(), flight); }
// Null is a normal answer here, as in the other wrappers that return an entity, and must be tested
// before use.
VuEntity* LandingAirbase(VuEntity* aircraft) { CONTROLLER_HOOK(landingAirbase, "AircraftClass::GetLandingAirbase", nullptr, aircraft); }
VuEntity* NearestFriendlyAirbase(VuEntity* aircraft) { CONTROLLER_HOOK(nearestFriendlyAirbase, "FindNearestFriendlyAirbase", nullptr, aircraft); }
VuEntity* PackageSupport(VuEntity* flight) { CONTROLLER_HOOK(packageSupport, "FlightClass package support", nullptr, flight); }
// The tanker's details come back through the pointer, and are valid only when the result is true.
bool PackageTanker(VuEntity* flight, TankerInfo* tanker) { CONTROLLER_HOOK(packageTanker, "FlightClass::FindPackageTanker", false, flight, tanker); }
bool NearestTacanTanker(VuEntity* aircraft, TankerInfo* tanker) { CONTROLLER_HOOK(nearestTacanTanker, "SimDriverClass::FindNearestTacanEntity", false, aircraft, tanker); }
int PresentAircraft(VuEntity* flight) { CONTROLLER_HOOK(presentAircraft, "FlightClass aircraft status", 0, flight); }
VuEntity* FlightTarget(VuEntity* flight) { CONTROLLER_HOOK(flightTarget, "FlightClass target", nullptr, flight); }
// Two results are passed by pointer, and neither is written when the hook is missing.
bool NearestTaskForce(VuEntity* aircraft, AwacsContact* taskForce, int* tacanChannel) { CONTROLLER_HOOK(nearestTaskForce, "nearest task force", false, aircraft, taskForce, tacanChannel); }
// The receiver comes first here and in the other Receiver wrappers, while the Tanker wrappers
// start with the tanker; the compiler does not catch an exchange.
void ReceiverStep(VuEntity* receiver, VuEntity* tanker, int step, float value) { CONTROLLER_HOOK(receiverStep, "DigitalBrain refuelling", void(), receiver, tanker, step, value); }
bool ReceiverPending(VuEntity* receiver) { CONTROLLER_HOOK(receiverPending, "DigitalBrain refuelling", false, receiver); }
// The fallback 0.0f is an ordinary number, so it cannot serve as a sign that the receiver has no
// position.
float QueuePosition(VuEntity* receiver) { CONTROLLER_HOOK(queuePosition, "DigitalBrain refuelling", 0.0f, receiver); }
bool TankerBusy(VuEntity* tanker) { CONTROLLER_HOOK(tankerBusy, "TankerBrain", false, tanker); }
bool TankerKnows(VuEntity* tanker, VuEntity* receiver) { CONTROLLER_HOOK(tankerKnows, "TankerBrain queue", false, tanker, receiver); }
void TankerStep(VuEntity* tanker, VuEntity* receiver, int step) { CONTROLLER_HOOK(tankerStep, "TankerBrain", void(), tanker, receiver, step); }
float TankerPosition(VuEntity* tanker, VuEntity* receiver) { CONTROLLER_HOOK(tankerPosition, "TankerBrain queue", 0.0f, tanker, receiver); }
float BoomDistance(VuEntity* tanker, VuEntity* receiver) { CONTROLLER_HOOK(boomDistance, "TankerBrain boom", 0.0f, tanker, receiver); }
bool BoomReady(VuEntity* tanker) { CONTROLLER_HOOK(boomReady, "TankerBrain boom", false, tanker); }
// The parameter is a reference to an array of exactly twelve floats: a pointer or an array of
// another length does not compile, so the hook can rely on the count.
void SetBoomPoints(VuEntity* tanker, const float (&points)[12]) { CONTROLLER_HOOK(setBoomPoints, "TankerBrain boom", void(), tanker, points); }
void SetDoor(VuEntity* aircraft, bool open) { CONTROLLER_HOOK(setDoor, "AirframeClass refuelling door", void(), aircraft, open); }
void RefuelLight(int state) { CONTROLLER_HOOK(refuelLight, "CockpitManager refuelling light", void(), state); }
void FacStep(VuEntity* brainOf, VuEntity* partner, int kind, bool flag) { CONTROLLER_HOOK(facStep, "FACBrain dialogue", void(), brainOf, partner, kind, flag); }
// Partner and target follow the change code, and both are plain entity pointers, so their order
// matters. Nothing is checked here; a null is passed on to the hook as it is.
void FacState(VuEntity* aircraft, int change, VuEntity* partner, VuEntity* target) { CONTROLLER_HOOK(facState, "FACBrain dialogue state", void(), aircraft, change, partner, target); }
// Asks a hook of its own and keeps no list here, so an entry added through FacList is seen only if
// both hooks work on the same list.
bool OnFacList(VuEntity* fac) { CONTROLLER_HOOK(onFacList, "SimDriverClass FAC list", false, fac); }
void FacList(VuEntity* fac, bool add) { CONTROLLER_HOOK(facList, "SimDriverClass FAC list", void(), fac, add); }
void SetCleared(VuEntity* aircraft, bool on) { CONTROLLER_HOOK(setCleared, "DigitalBrain FAC clearance", void(), aircraft, on); }
int BrainMission(VuEntity* aircraft) { CONTROLLER_HOOK(brainMission, "DigitalBrain mission", 0, aircraft); }
bool NearBattalion(VuEntity* target, int team) { CONTROLLER_HOOK(nearBattalion, "FAC battalion search", false, target, team); }
VuEntity* PlayerFac(VuEntity* player) { CONTROLLER_HOOK(playerFac, "radio menu FAC", nullptr, player); }
VuEntity* FacPartner(VuEntity* player) { CONTROLLER_HOOK(facPartner, "DigitalBrain FAC partner", nullptr, player); }
// Without a hook the entry is null whatever the index. The index is passed on unchecked, so the
// caller should keep it below FacListCount for the same player and list.
VuEntity* FacListEntry(VuEntity* player, int list, int index) { CONTROLLER_HOOK(facListEntry, "DigitalBrain FAC lists", nullptr, player, list, index); }
// The fallback of 0 makes a loop over the list end before it asks for an entry.
int FacListCount(VuEntity* player, int list) { CONTROLLER_HOOK(facListCount, "DigitalBrain FAC lists", 0, player, list); }

#undef CONTROLLER_HOOK

}  // namespace controllerhooks
