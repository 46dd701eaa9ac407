/*
 * Keeps the switch and lamp state that cockpit callbacks share between runs. Refuelling state
 * carries a game-clock stamp so that it can time out, and the caution lamp moves through a small
 * state machine fed by the player's faults. Caution steps and button writes are ignored unless the
 * vehicle is the player's own, while reads are not.
 */
#include "sim/cockpit/instruments/CockpitSwitches.h"

#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/instruments/CockpitOwnship.h"
#include "sim/core/base/SimFaults.h"
#include "vu/base/VuTime.h"

namespace {
constexpr int32_t kPlayerControlled = 0x10000;
}  // namespace

int64_t CockpitGameClockMs() { return static_cast<int64_t>(vuxGameTime.load()); }

bool CockpitOwnPlayerVehicle() {
  const SimMoverClass* vehicle = CockpitPlayerVehicle();
  return vehicle != nullptr && (IsPlayerVehicle(vehicle) || vehicle->IsSetFlag(kPlayerControlled));
}

void CockpitSwitches::Clear() {
  refuelState = 0;
  refuelStamp = 0;
  radioChannel = 0;
  for (auto& button : mfdPress) button[0] = button[1] = 0;
  cautionSequence = 0;
  extinguishRequest = 0;
  ejectHandle = 0;
  testCounter = 0;
  selector[0] = selector[1] = 0;
  toggles = 0;
}

// Every change renews the stamp, so the timeout in ExpireRefuelState counts from the latest call,
// even one that repeats the state.
void CockpitSwitches::SetRefuelState(int state) {
  refuelState = state;
  refuelStamp = CockpitGameClockMs();
}

void CockpitSwitches::ExpireRefuelState() {
  // Only state 3 times out; the others stay until set again.
  if (refuelState == 3 && CockpitGameClockMs() - refuelStamp > kRefuelResetMs) SetRefuelState(0);
}

void CockpitSwitches::StepCautionSequence() {
  if (!CockpitOwnPlayerVehicle()) return;
  const auto* aircraft = CockpitPlayerAircraft();
  const int word = aircraft != nullptr && aircraft->mFaults != nullptr && aircraft->mFaults->MasterCaution() ? 1 : 0;
  StepCautionSequence(word);
}

// Advances one state per call. Caution inputs 1, 1, 0, 0, 0 from rest give states 1, 1, 2, 3, 0.
// An extinguish request at rest with no caution goes straight to 3, then 0, and is used up by that
// step.
void CockpitSwitches::StepCautionSequence(int masterCaution) {
  const int s = cautionSequence;
  if (s == 0 && masterCaution == 1) {
    cautionSequence = 1;
  } else if (s == 1) {
    cautionSequence = masterCaution == 1 ? 1 : masterCaution == 0 ? 2 : 0;
  } else if (s == 2) {
    cautionSequence = 3;
  } else if (s == 0 && masterCaution == 0 && extinguishRequest != 0) {
    extinguishRequest = 0;
    cautionSequence = 3;
  } else {
    cautionSequence = 0;
  }
}

void CockpitSwitches::SetMfdPress(int display, int button, int value) {
  if (!CockpitOwnPlayerVehicle()) return;
  // Buttons count from 1, so row 0 is not written here. The array is indexed by button first, then
  // display.
  if (display < 0 || display >= kMfds || button < 1 || button > kMfdButtons) return;
  mfdPress[button][display] = value;
}

int CockpitSwitches::MfdPress(int display, int button) const {
  if (display < 0 || display >= kMfds || button < 1 || button > kMfdButtons) return 0;
  return mfdPress[button][display];
}
