// The electronic-warfare keys: the EWS mode knob and program, the jammer (ECM) switch with its
// pod, blanker and ground-jettison conditions, and the warning receiver's power. Each acts on the
// key press while the player flies his aircraft.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimStores.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/CockpitSwitchKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/sensors/Rwr.h"
#include "sim/weapons/SMS.h"

using namespace simkeys;
using A = AircraftClass;

namespace {

// Programs run from 0 to 3 and modes from 0 (off) to 4 (automatic); the stepping handlers use
// these as their upper limits.
constexpr int kLastProgram = 3, kAutomatic = 4;

void ResetDispense(AircraftClass* aircraft) {
  if (SimSensor* rwr = aircraft->FindSensor(SimSensor::kRWR)) rwr->ResetDispense();
}

// An aircraft without a fault system counts as having no failure, so a caller that needs the
// system to exist must test mFaults itself, as SimECMStandby does.
bool Failed(const AircraftClass* aircraft, int subsystem) {
  return aircraft->mFaults != nullptr && aircraft->mFaults->GetFault(subsystem) != 0;
}

// Each mode gets its own instantiation, so the table can name a knob position as an ordinary
// callback.
template <int Mode>
void SetMode(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->SetEWSMode(Mode);
}

void SimEWSPGMInc(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->StepEWSMode();
}

// Down from manual or standby (and at off) the receiver's dispensing starts over.
void SimEWSPGMDec(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  // Tested before the step, on the old mode: 2 to 1 and 1 to 0 reset the dispensing, a press at 0
  // resets it without moving, and 3 to 2 does not reset it here.
  if (aircraft->ewsMode <= 2) ResetDispense(aircraft);
  // A mode outside 1 to 4 is left as it is, so the knob stops at 0 and does not wrap.
  if (aircraft->ewsMode > 0 && aircraft->ewsMode <= kAutomatic) --aircraft->ewsMode;
}

void SimEWSProgInc(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  // The reset comes before the limit test, so a press at program 3 restarts the dispensing
  // although the program stays at 3.
  ResetDispense(aircraft);
  if (aircraft->ewsProgram < kLastProgram) ++aircraft->ewsProgram;
}

void SimEWSProgDec(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->DecEWSProgram();
}

template <int Program>
void SetProgram(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->SetEWSProgram(Program);
}

// The flag is cleared in both avionics settings, but ecmSwitch, the cockpit switch's position, is
// written only with realistic avionics.
void JammerOff(AircraftClass* aircraft) {
  aircraft->UnSetFlag(SimFlag::ecmOn);
  if (IsRealisticAvionics()) aircraft->ecmSwitch = 0;
}

// The jammer comes on with a pod the blanker lets work; on the ground only with ground jettison
// enabled (realistic avionics).
void JammerOn(AircraftClass* aircraft) {
  const bool pod = aircraft->Sms != nullptr && aircraft->Sms->HasEcm();
  // Each refusal returns before the flag or the switch is written, so a press that cannot start
  // the jammer leaves both as they were.
  if (!pod || Failed(aircraft, SimFaults::blkr)) return;
  const SMSClass* sms = Sms(aircraft);
  if (IsRealisticAvionics() && sms != nullptr && aircraft->OnGround() && sms->gndJettEnable == 0) return;
  aircraft->SetFlag(SimFlag::ecmOn);
  if (IsRealisticAvionics()) aircraft->ecmSwitch = 1;
}

// A toggle whose two directions have different conditions. Switching on is left to JammerOn, which
// looks at the blanker; an epod fault blocks only switching off, so the jammer then stays on.
void SimECMOn(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  if (!aircraft->IsSetFlag(SimFlag::ecmOn)) {
    JammerOn(aircraft);
  } else if (!Failed(aircraft, SimFaults::epod)) {
    JammerOff(aircraft);
  }
}

// Asks only for on: a press while the jammer already runs never switches it off, unlike SimECMOn.
void SimECMConsent(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) JammerOn(aircraft);
}

void SimECMStandby(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  // The null test is needed beside Failed, which would report a missing fault system as no failure
  // and let the press through.
  if (aircraft == nullptr || aircraft->mFaults == nullptr || Failed(aircraft, SimFaults::epod)) return;
  JammerOff(aircraft);
}

void SimRwrPower(int, int state, CPButtonObject*) {
  // Any non-zero power counts as on and goes to 0; 0 goes to 1.
  if (RwrClass* rwr = Rwr(Pressed(state))) rwr->SetPower(rwr->GetPower() != 0 ? 0 : 1);
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

// The program keys are named from one but the programs count from zero: SimEWSProgFour sets
// program 3, which is kLastProgram.
constexpr Entry kEntries[] = {
    {KeyCommandId::SimEWSModeOff, SetMode<0>},
    {KeyCommandId::SimEWSModeStby, SetMode<1>},
    {KeyCommandId::SimEWSModeMan, SetMode<2>},
    {KeyCommandId::SimEWSModeSemi, SetMode<3>},
    {KeyCommandId::SimEWSModeAuto, SetMode<4>},
    {KeyCommandId::SimEWSPGMInc, SimEWSPGMInc},
    {KeyCommandId::SimEWSPGMDec, SimEWSPGMDec},
    {KeyCommandId::SimEWSProgInc, SimEWSProgInc},
    {KeyCommandId::SimEWSProgDec, SimEWSProgDec},
    {KeyCommandId::SimEWSProgOne, SetProgram<0>},
    {KeyCommandId::SimEWSProgTwo, SetProgram<1>},
    {KeyCommandId::SimEWSProgThree, SetProgram<2>},
    {KeyCommandId::SimEWSProgFour, SetProgram<3>},
    {KeyCommandId::SimECMOn, SimECMOn},
    {KeyCommandId::SimECMConsent, SimECMConsent},
    {KeyCommandId::SimECMStandby, SimECMStandby},
    {KeyCommandId::SimRwrPower, SimRwrPower},
};

}  // namespace

void RegisterEwsKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}
