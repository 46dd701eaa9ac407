// The cold-start checklist: one entry of the table per call, each acting on the aircraft as its
// cockpit switch would and then pausing, and the engine start it waits on.
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"

namespace {

VU_TIME Now() { return gSimElapsedMs.load(); }
// The unsigned clock values are subtracted as signed numbers, so a time already past gives a
// positive difference instead of wrapping round. A time equal to now is no longer "before".
bool Before(VU_TIME time) { return static_cast<int64_t>(Now()) - static_cast<int64_t>(time) < 0; }

constexpr uint32_t kHudPower = 0x800;
constexpr uint32_t kInsNorm = 0x2, kInsAlt = 0x40;
constexpr int kRadarMode = 18;
constexpr int kRadarAltitudeOn = 2;
constexpr int kEwsMode = 2;
constexpr int kMasterArm = 2;
// The alignment bit the INS NORM entry clears before it starts the alignment again.
constexpr uint32_t kInsAligned = AircraftClass::kInsNavReady;

}  // namespace

// The columns are the kind handled in RunPreflightEntry, its argument, the pause in seconds and an
// optional check. Order matters: main power (kind 10) comes before the engine start (kind 4), and
// the INS NORM entry is followed by a 485 second pause before the next INS bit is set. The engine
// entry has a pause of 0, so its check runs again on the next call.
const std::array<DigitalBrain::PreflightEntry, DigitalBrain::kPreflightEntries> DigitalBrain::PreflightTable = {{
    {0, 0, 1, nullptr},         {1, 0, 1, nullptr},         {2, 0, 1, nullptr},
    {3, 0, 1, nullptr},         {10, 0, 1, nullptr},        {4, 0, 0, &DigitalBrain::EngineStartCheck},
    {5, 0, 1, nullptr},         {6, 0x800, 6, nullptr},     {6, 0x4, 2, nullptr},
    {6, 0x2, 1, nullptr},       {6, 0x1, 1, nullptr},       {6, 0x8, 1, nullptr},
    {6, 0x400, 3, nullptr},     {6, 0x200, 1, nullptr},     {6, 0x80, 1, nullptr},
    {6, 0x100, 1, nullptr},     {6, 0x10, 1, nullptr},      {6, 0x20, 1, nullptr},
    {6, 0x40, 1, nullptr},      {6, 0x20000, 1, nullptr},   {8, 0, 1, nullptr},
    {6, 0x1000, 2, nullptr},    {6, 0x2000, 2, nullptr},    {6, 0x4000, 2, nullptr},
    {6, 0x8000, 2, nullptr},    {6, 0x200000, 2, nullptr},  {11, 0, 1, nullptr},
    {13, 0x1, 1, nullptr},      {13, 0x2, 1, nullptr},      {13, 0x8, 1, nullptr},
    {14, 0x2, 485, nullptr},    {14, 0x20, 0, nullptr},     {15, 1, 1, nullptr},
    {15, 2, 1, nullptr},        {15, 3, 1, nullptr},        {15, 4, 1, nullptr},
    {7, 0x400000, 3, nullptr},  {12, 0, 1, nullptr},        {9, 0, 1, nullptr},
    {16, 0, 1, nullptr},
}};

// The sum is worked out once and kept, with 0 meaning not yet computed. The table adds up to 537
// seconds, 485 of them from the INS NORM entry. It is a nominal figure: switches already in place
// are passed without a pause, while engine spool-up and repeated main power steps take extra time.
unsigned DigitalBrain::PreflightTime() {
  if (preflightTotal == 0) {
    for (const PreflightEntry& entry : PreflightTable) preflightTotal += static_cast<unsigned>(entry.delaySeconds);
  }
  return preflightTotal;
}

// Two separate answers come back. The return value says whether the checklist may move on, and
// acted says whether the entry's pause must be waited out. A switch already in position returns
// true with acted false, so the next call goes straight to the next entry.
bool DigitalBrain::RunPreflightEntry(const PreflightEntry& entry, bool* acted) {
  AirframeClass* af = airframe;
  *acted = false;
  switch (entry.kind) {
    case 0:
      // The canopy call is a toggle, so it is made only while the canopy is open; calling it on a
      // closed one would reverse it.
      if (af != nullptr && af->canopyOpen != 0) af->ToggleCanopy(), *acted = true;
      return true;
    case 1:
      if (af != nullptr && af->wingsFolded != 0) af->ToggleWingFold(), *acted = true;
      return true;
    case 2:
      if (af != nullptr && (af->fuelSwitches & AirframeClass::kMasterFuelOff) != 0) {
        af->fuelSwitches &= ~AirframeClass::kMasterFuelOff;
        *acted = true;
      }
      return true;
    case 3:
      if (af != nullptr) {
        af->fuelPump = AirframeClass::kPumpNorm;
        af->fuelQtySelector = AirframeClass::kSelectNorm;
        af->fuelSwitches &= ~AirframeClass::kExternalTransferWing;
        af->airSource = AirframeClass::kAirNorm;
      }
      *acted = true;
      return true;
    case 4:
      *acted = true;
      // A false result keeps the checklist on this entry. A kind 4 entry therefore needs a check,
      // as a null one would hold the checklist here for good.
      return entry.check != nullptr && (this->*entry.check)(self) != 0;
    case 5:
      if (self->radarAltState == 0) self->radarAltState = kRadarAltitudeOn, *acted = true;
      return true;
    case 6:
      if ((self->powerSwitches & entry.argument) == 0) {
        self->powerSwitches |= entry.argument;
        // The brightness is set only in the step that turns this power on, so a player who already
        // had it on keeps his own setting.
        if (entry.argument == kHudPower && IsPlayerVehicle(self)) vehiclehook::HudFullBrightness(self);
        *acted = true;
      }
      return true;
    case 7:
      if (af != nullptr && (af->flags & entry.argument) != entry.argument) af->flags |= entry.argument, *acted = true;
      return true;
    case 8:
      if (SimSensor* radar = self->FindSensor(SimSensor::kRadar)) radar->SetMode(kRadarMode), *acted = true;
      return true;
    case 9:
      self->seatArmed = 1;
      *acted = true;
      return true;
    case 10:
      if (self->mainPower == AircraftClass::kMainPowerMain) return true;
      // One switch position is moved per visit, and false brings the same entry back after its
      // pause. Two positions away from main means two one-second pauses, then a third visit that
      // passes at once.
      self->MainPowerInc();
      *acted = true;
      return false;
    case 11:
      self->SetEWSMode(kEwsMode);
      *acted = true;
      return true;
    case 12:
      if (SimStores* sms = self->GetSMS()) sms->SetMasterArm(kMasterArm);
      *acted = true;
      return true;
    case 13:
      if ((self->exteriorLights & entry.argument) != entry.argument) {
        self->exteriorLights |= entry.argument;
        *acted = true;
      }
      return true;
    case 14:
      if (entry.argument == kInsNorm) {
        // The aligned bit has to go before the alignment restarts, or the old alignment would
        // still count. The start time is recorded for a player's aircraft alone.
        self->insFlags &= ~kInsAligned;
        if (IsPlayerVehicle(self)) self->insAlignStart = Now();
      }
      self->insFlags |= entry.argument;
      // NORM and ALT exclude each other: if both bits end up set, ALT stays and NORM is dropped.
      if ((self->insFlags & (kInsNorm | kInsAlt)) == (kInsNorm | kInsAlt)) self->insFlags &= ~kInsNorm;
      *acted = true;
      return true;
    case 15:
    case 16:
      if (entry.kind == 16 && af != nullptr) {
        af->TEFTakeoff();
        af->LEFGround();
      }
      return true;
    default:
      // An unknown kind is logged and passed over without a pause, so a bad entry cannot stall the
      // checklist.
      LogError("Bad Preflight Table", __LINE__, __FILE__, __DATE__);
      return true;
  }
}

int DigitalBrain::PreFlight() {
  // This stands before the pause test so that the throttle is pulled back on every call, including
  // those that fall within a pause.
  if (IsPlayerVehicle(self) && self->autopilotType == AircraftClass::kCombatAP && airframe != nullptr &&
      airframe->throtl > 0.0f) {
    airframe->throtl = 0.0f;
  }
  if (Before(preflightTime)) return 0;
  const PreflightEntry& entry = PreflightTable[static_cast<size_t>(preflightStep % kPreflightEntries)];
  bool acted = false;
  const bool advance = RunPreflightEntry(entry, &acted);
  // The pause follows an action even when the entry is to be repeated. A delay of 6 gives Now() +
  // 6000 ms.
  if (acted) preflightTime = Now() + static_cast<VU_TIME>(entry.delaySeconds) * 1000;
  if (IsPlayerVehicle(self)) ResetCockpitButtons();
  if (!advance) return 0;
  if (++preflightStep < kPreflightEntries) return 0;
  // Completion is reported in the same call as the last entry, and any pause just set is
  // discarded. With the step back at 0, a further call would start the checklist again.
  preflightStep = 0;
  preflightTime = 0;
  return 1;
}

// The start is spread over many calls, with the airframe's own flags and rpm holding the progress.
// While the engine is off the JFS spins it up; above 0.2 rpm the throttle goes to 0.1 and
// EngineOff is cleared; above 0.5 the throttle returns to idle; above 0.69 the check passes. An
// aircraft without an airframe passes at once, so it cannot block the checklist.
int DigitalBrain::EngineStartCheck(AircraftClass* aircraft) {
  AirframeClass* af = aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
  if (af == nullptr) return 1;
  const float r = af->rpm;
  if (!af->IsSet(AirframeClass::EngineOff)) {
    if (r > 0.69f) {
      af->throtl = 0.0f;
      return 1;
    }
    if (r > 0.5f) af->throtl = 0.0f;
    return 0;
  }
  if (r > 0.2f) {
    af->throtl = 0.1f;
    af->flags &= ~AirframeClass::EngineOff;
  } else if (!af->IsSet(AirframeClass::JfsRunning)) {
    af->JfsStart();
  }
  return 0;
}

void DigitalBrain::ResetCockpitButtons() { aircrafthook::ResetCockpitButtons(); }
