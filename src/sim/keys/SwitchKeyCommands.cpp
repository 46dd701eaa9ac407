// The cockpit's smaller switches as keys: seat arm, VMS, the trim/autopilot disconnect, the lamp
// test, the CAT limiter, ground jettison enable, the parking brake and the air source knob. Each
// acts on the key press while the player flies his aircraft (the lamp test on both edges); the
// plain toggles act only with realistic avionics.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"
#include "sim/keys/CockpitSwitchKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/weapons/SMS.h"

using namespace simkeys;
using A = AircraftClass;
using AF = AirframeClass;

namespace {

constexpr float kParkingBrakeSpeed = 1.687836f;  // one knot, feet per second
constexpr int32_t kAirSources = 4;

template <uint8_t AircraftClass::*Byte>
void RealisticToggle(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft != nullptr && IsRealisticAvionics()) aircraft->*Byte = aircraft->*Byte != 0 ? 0 : 1;
}

template <uint8_t AircraftClass::*Byte, uint8_t Value>
void SetByte(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->*Byte = Value;
}

// DISC also stops the trim keys' running rates.
void SimTrimAPDISC(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  aircraft->trimApDisconnect = 1;
  gKeyboardControls.yawTrimRate = gKeyboardControls.rollTrimRate = gKeyboardControls.pitchTrimRate = 0.0f;
}

void SimMalIndLights(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Player();
  if (aircraft != nullptr && IsRealisticAvionics()) aircraft->lampTest = Down(state) ? 1 : 0;
}

void SimCATSwitch(int, int state, CPButtonObject*) {
  SMSClass* sms = Sms(Pressed(state));
  if (sms == nullptr || !IsRealisticAvionics()) return;
  auto* owner = dynamic_cast<AircraftClass*>(sms->Ownship());
  if (owner != nullptr && owner->theAirframe != nullptr) owner->theAirframe->flags ^= AF::CATIII;
}

// Disabling ground jettison on the ground also switches the jammer off.
void SimGndJettEnable(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  SMSClass* sms = Sms(aircraft);
  if (sms == nullptr || !IsRealisticAvionics()) return;
  if (sms->gndJettEnable == 0) {
    sms->gndJettEnable = 1;
    return;
  }
  sms->gndJettEnable = 0;
  if (aircraft->OnGround()) aircraft->UnSetFlag(SimFlag::ecmOn);
}

template <uint8_t Value>
void GroundJettison(int, int state, CPButtonObject*) {
  if (SMSClass* sms = Sms(Pressed(state))) sms->gndJettEnable = Value;
}

AirframeClass* Airframe(int state) {
  AircraftClass* aircraft = Pressed(state);
  return aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
}

// The parking brake holds only below a knot.
void SimPBOn(int, int state, CPButtonObject*) {
  AirframeClass* af = Airframe(state);
  if (af == nullptr) return;
  if (af->vt > kParkingBrakeSpeed) {
    af->ReleaseParkingBrake();
  } else {
    af->parkingBrakeLatch = 1;
    af->flags |= AF::WheelBrakes;
  }
}

void SimPBOff(int, int state, CPButtonObject*) {
  if (AirframeClass* af = Airframe(state)) af->ReleaseParkingBrake();
}

template <int Step>
void StepAirSource(int, int state, CPButtonObject*) {
  if (AirframeClass* af = Airframe(state)) af->airSource = (af->airSource + Step + kAirSources) % kAirSources;
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

constexpr Entry kEntries[] = {
    {KeyCommandId::SimSeatArm, RealisticToggle<&A::seatArmed>},
    {KeyCommandId::SimSeatOn, SetByte<&A::seatArmed, 1>},
    {KeyCommandId::SimSeatOff, SetByte<&A::seatArmed, 0>},
    {KeyCommandId::SimInhibitVMS, RealisticToggle<&A::vmsSwitch>},
    {KeyCommandId::SimVMSOn, SetByte<&A::vmsSwitch, 1>},
    {KeyCommandId::SimVMSOFF, SetByte<&A::vmsSwitch, 0>},
    {KeyCommandId::SimTrimAPDisc, RealisticToggle<&A::trimApDisconnect>},
    {KeyCommandId::SimTrimAPDISC, SimTrimAPDISC},
    {KeyCommandId::SimTrimAPNORM, SetByte<&A::trimApDisconnect, 0>},
    {KeyCommandId::SimMalIndLights, SimMalIndLights},
    {KeyCommandId::SimCATSwitch, SimCATSwitch},
    {KeyCommandId::SimGndJettEnable, SimGndJettEnable},
    {KeyCommandId::SimGndJettOn, GroundJettison<1>},
    {KeyCommandId::SimGndJettOff, GroundJettison<0>},
    {KeyCommandId::SimPBOn, SimPBOn},
    {KeyCommandId::SimPBOff, SimPBOff},
    {KeyCommandId::SimIncAirSource, StepAirSource<1>},
    {KeyCommandId::SimDecAirSource, StepAirSource<-1>},
};

}  // namespace

void RegisterSwitchKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}
