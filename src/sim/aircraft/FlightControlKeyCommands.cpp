// The flight control key commands: the stick, rudder, throttle and trim keys set the keyboard's
// control state that the control update turns into positions; the speed brakes, gear, flaps,
// chute, hook, canopy, wings and fuel dump act on the player's airframe.
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftKeyCommands.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

bool Down(int state) { return (state & KeyState::down) != 0; }

// The player's aircraft while the player flies it; null otherwise.
AircraftClass* ControlledAircraft() {
  if (!SimDriverPlayerHasControl()) return nullptr;
  return dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
}

AirframeClass* ControlledAirframe() {
  AircraftClass* aircraft = ControlledAircraft();
  return aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
}

// The common guard: the key went down and the player flies his aircraft.
AirframeClass* PressedAirframe(int state) { return Down(state) ? ControlledAirframe() : nullptr; }

KeyboardControlState& Keys() { return gKeyboardControls; }

// A rate that holds while its key is down.
template <float KeyboardControlState::*Rate, float* Config, int Sign>
void HoldRate(int, int state, CPButtonObject*) {
  Keys().*Rate = Down(state) ? static_cast<float>(Sign) * *Config : 0.0f;
}

// The keyboard throttle takes over from the throttle axis at the throttle's current position.
void SeedThrottle() {
  if (Keys().throttleKeys) return;
  Keys().throttleKeys = true;
  Keys().throttle = UserInputs.throttle;
}

template <int Sign>
void ThrottleStep(int, int state, CPButtonObject*) {
  if (Down(state)) {
    SeedThrottle();
    Keys().throttleStep = static_cast<float>(Sign) * (Sign > 0 ? g_fAFThrottleUp : g_fAFThrottleDown);
  } else {
    Keys().throttleStep = 0.0f;
  }
}

// Quarters through the military range, hundredths through the afterburner range above 1.0; the
// control update bounds the result.
template <int Sign>
void CoarseThrottle(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  SeedThrottle();
  const float t = Keys().throttle;
  int r = static_cast<int>(std::lround(t * 100.0f));
  r += Sign * (t < 1.0f ? 25 : 1);
  Keys().throttle = static_cast<float>(r) * 0.01f;
}

void AFABFull(int, int state, CPButtonObject*) {
  if (!Down(state) || ControlledAircraft() == nullptr) return;
  SeedThrottle();
  if (Keys().throttle < 1.5f) Keys().throttle = 1.5f;
}

template <int Hundredths>
void ThrottleJump(int, int state, CPButtonObject*) {
  if (!Down(state) || ControlledAircraft() == nullptr) return;
  Keys().throttleKeys = true;
  Keys().throttle = static_cast<float>(Hundredths) * 0.01f;
}

// With realistic avionics the trim/autopilot-disconnect switch cuts the trim keys off.
AircraftClass* TrimmableAircraft() {
  AircraftClass* aircraft = ControlledAircraft();
  if (aircraft == nullptr || (IsRealisticAvionics() && aircraft->trimApDisconnect != 0)) return nullptr;
  return aircraft;
}

void RudderTrim(int state, float rate) {
  if (TrimmableAircraft() == nullptr) return;
  Keys().yawTrimRate = Down(state) ? rate : 0.0f;
}
void AFRudderTrimLeft(int, int state, CPButtonObject*) { RudderTrim(state, -0.25f); }
void AFRudderTrimRight(int, int state, CPButtonObject*) { RudderTrim(state, 0.25f); }

// With a trim axis a press nudges the rate and a release leaves it; without one the key holds it.
void AxisTrim(int state, InputAxis axis, float KeyboardControlState::*rate, float sign) {
  if (TrimmableAircraft() == nullptr) return;
  if (UserInputs.IsJoystickAxis(axis)) {
    if (Down(state)) Keys().*rate += sign * 0.05f;
  } else {
    Keys().*rate = Down(state) ? sign * 0.25f : 0.0f;
  }
}
void AFAileronTrimLeft(int, int s, CPButtonObject*) { AxisTrim(s, InputAxis::rollTrim, &KeyboardControlState::rollTrimRate, -1); }
void AFAileronTrimRight(int, int s, CPButtonObject*) { AxisTrim(s, InputAxis::rollTrim, &KeyboardControlState::rollTrimRate, 1); }
void AFElevatorTrimUp(int, int s, CPButtonObject*) { AxisTrim(s, InputAxis::pitchTrim, &KeyboardControlState::pitchTrimRate, -1); }
void AFElevatorTrimDown(int, int s, CPButtonObject*) { AxisTrim(s, InputAxis::pitchTrim, &KeyboardControlState::pitchTrimRate, 1); }

// The one-shot trim steps of realistic avionics: with a trim axis a nudge, else a fixed step.
void TrimStep(int state, InputAxis axis, float KeyboardControlState::*step, float nudge, float fixed) {
  if (!IsRealisticAvionics() || PressedAirframe(state) == nullptr) return;
  if (UserInputs.IsJoystickAxis(axis)) {
    Keys().*step += nudge;
  } else {
    Keys().*step = fixed;
  }
}
void SimTrimNoseUp(int, int state, CPButtonObject*) {
  if (IsRealisticAvionics() && PressedAirframe(state) != nullptr) Keys().pitchTrimStep = 0.5f;
}
void SimTrimNoseDown(int, int state, CPButtonObject*) {
  if (IsRealisticAvionics() && PressedAirframe(state) != nullptr) Keys().pitchTrimStep = -0.5f;
}
void SimTrimYawLeft(int, int s, CPButtonObject*) { TrimStep(s, InputAxis::yawTrim, &KeyboardControlState::yawTrimStep, 0.05f, 2.0f); }
void SimTrimYawRight(int, int s, CPButtonObject*) { TrimStep(s, InputAxis::yawTrim, &KeyboardControlState::yawTrimStep, -0.05f, -2.0f); }
void SimTrimRollLeft(int, int s, CPButtonObject*) { TrimStep(s, InputAxis::rollTrim, &KeyboardControlState::rollTrimStep, -0.05f, -0.5f); }
void SimTrimRollRight(int, int s, CPButtonObject*) { TrimStep(s, InputAxis::rollTrim, &KeyboardControlState::rollTrimStep, 0.05f, 0.5f); }

void AFResetTrim(int, int state, CPButtonObject*) {
  if (PressedAirframe(state) != nullptr) UserInputs.Reset();
}

// The speed brakes need hydraulic system A; the key holds them moving.
template <int Direction>
void SpeedBrakes(int, int state, CPButtonObject*) {
  AirframeClass* af = ControlledAirframe();
  if (af == nullptr || (af->hydraulics & AirframeClass::kHydraulicA) == 0) return;
  af->speedBrakeCmd = Down(state) ? static_cast<float>(Direction) : 0.0f;
}

void AFBrakesToggle(int, int state, CPButtonObject*) {
  if (AirframeClass* af = PressedAirframe(state); af != nullptr) af->ToggleSpeedBrake();
}

// In the air the gear handle is refused with a gear failure, without hydraulic system B or once
// the alternate gear has been pulled; on the ground it always moves.
AirframeClass* GearHandleAirframe(int state) {
  if (!Down(state)) return nullptr;
  AircraftClass* aircraft = ControlledAircraft();
  if (aircraft == nullptr || !aircraft->theAirframe) return nullptr;
  AirframeClass* af = aircraft->theAirframe.get();
  if (af->IsSet(AirframeClass::InAir)) {
    const bool failed = aircraft->mFaults != nullptr && aircraft->mFaults->GetFault(SimFaults::gear) != 0;
    if (failed || (af->hydraulics & AirframeClass::kHydraulicB) == 0 || af->altGearDeployed != 0) return nullptr;
  }
  return af;
}

void AFGearToggle(int, int state, CPButtonObject*) {
  if (AirframeClass* af = GearHandleAirframe(state); af != nullptr) af->gearHandle = af->gearHandle > 0.0f ? -1.0f : 1.0f;
}
void AFGearDown(int, int state, CPButtonObject*) {
  if (AirframeClass* af = GearHandleAirframe(state); af != nullptr && af->gearHandle <= 0.0f) af->gearHandle = 1.0f;
}
void AFGearUp(int, int state, CPButtonObject*) {
  if (AirframeClass* af = GearHandleAirframe(state); af != nullptr && af->gearHandle > 0.0f) af->gearHandle = -1.0f;
}

void AFAlternateGear(int, int state, CPButtonObject*) {
  if (AirframeClass* af = PressedAirframe(state); af != nullptr) {
    af->gearHandle = 1.0f;
    af->altGearDeployed = 1;
  }
}
void AFAlternateGearReset(int, int state, CPButtonObject*) {
  if (AirframeClass* af = PressedAirframe(state); af != nullptr) af->altGearDeployed = 0;
}

// An action on the player's airframe under the common guard.
// The LEF lock and the alternate flaps: switches of the aircraft that its model animation reads.
template <uint8_t AircraftClass::*Switch, int Value>
void AircraftSwitch(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Down(state) ? ControlledAircraft() : nullptr;
  if (aircraft == nullptr) return;
  aircraft->*Switch = Value < 0 ? static_cast<uint8_t>(aircraft->*Switch == 0 ? 1 : 0) : static_cast<uint8_t>(Value);
}

template <void (*Action)(AirframeClass&)>
void OnAirframe(int, int state, CPButtonObject*) {
  if (AirframeClass* af = PressedAirframe(state); af != nullptr) Action(*af);
}

void FullFlap(AirframeClass& af) {
  if (af.auxaeroData != nullptr) af.tefCmd = af.auxaeroData->tefMaxAngle;
}
void NoFlap(AirframeClass& af) { af.TEFClose(); }
void IncFlap(AirframeClass& af) { af.TEFInc(); }
void DecFlap(AirframeClass& af) { af.TEFDec(); }
void FullLef(AirframeClass& af) { af.LEFMax(); }
void NoLef(AirframeClass& af) { af.LEFClose(); }
void IncLef(AirframeClass& af) { af.LEFInc(); }
void DecLef(AirframeClass& af) { af.LEFDec(); }
void ToggleHook(AirframeClass& af) { af.ToggleHook(); }
void HookDown(AirframeClass& af) { af.HookDown(); }
void HookUp(AirframeClass& af) { af.HookUp(); }
void ToggleCanopy(AirframeClass& af) { af.ToggleCanopy(); }
void ToggleWings(AirframeClass& af) { af.ToggleWingFold(); }

// The drag chute's states: a press deploys a stowed chute and drops a deploying or deployed one.
enum : int32_t { kChuteStowed = 0, kChuteDeploying = 1, kChuteDeployed = 2, kChuteJettisoned = 4 };

void DragChute(AirframeClass& af) {
  if (af.auxaeroData == nullptr || af.auxaeroData->dragChuteCd <= 0.0f) return;
  if (af.dragChute == kChuteStowed) {
    af.dragChute = kChuteDeploying;
  } else if (af.dragChute == kChuteDeploying || af.dragChute == kChuteDeployed) {
    af.dragChute = kChuteJettisoned;
  }
}

// A fifteenth of the fuel, at least 100 lb; not in a networked dogfight.
void SimFuelDump(int, int state, CPButtonObject*) {
  if (LocalGameType() == GameType::dogfight && gCommsMgr != nullptr && gCommsMgr->Online()) return;
  if (AirframeClass* af = PressedAirframe(state); af != nullptr) af->DumpFuel();
}

struct Row {
  int id;
  KeyCommandCallback callback;
};

using K = KeyboardControlState;

constexpr Row kRows[] = {
    {KeyCommandId::AFElevatorUp, HoldRate<&K::pitchRate, &g_fAFElevatorUp, 1>},
    {KeyCommandId::AFElevatorDown, HoldRate<&K::pitchRate, &g_fAFElevatorDown, -1>},
    {KeyCommandId::AFAileronRight, HoldRate<&K::rollRate, &g_fAFAileronRight, 1>},
    {KeyCommandId::AFAileronLeft, HoldRate<&K::rollRate, &g_fAFAileronLeft, -1>},
    {KeyCommandId::AFRudderLeft, HoldRate<&K::rudderRate, &g_fAFRudderLeft, 1>},
    {KeyCommandId::AFRudderRight, HoldRate<&K::rudderRate, &g_fAFRudderRight, -1>},
    {KeyCommandId::AFThrottleUp, ThrottleStep<1>},
    {KeyCommandId::AFThrottleDown, ThrottleStep<-1>},
    {KeyCommandId::AFCoarseThrottleUp, CoarseThrottle<1>},
    {KeyCommandId::AFCoarseThrottleDown, CoarseThrottle<-1>},
    {KeyCommandId::AFABFull, AFABFull},
    {KeyCommandId::AFABOn, ThrottleJump<101>},
    {KeyCommandId::AFIdle, ThrottleJump<0>},
    {KeyCommandId::AFRudderTrimLeft, AFRudderTrimLeft},
    {KeyCommandId::AFRudderTrimRight, AFRudderTrimRight},
    {KeyCommandId::AFAileronTrimLeft, AFAileronTrimLeft},
    {KeyCommandId::AFAileronTrimRight, AFAileronTrimRight},
    {KeyCommandId::AFElevatorTrimUp, AFElevatorTrimUp},
    {KeyCommandId::AFElevatorTrimDown, AFElevatorTrimDown},
    {KeyCommandId::SimTrimNoseUp, SimTrimNoseUp},
    {KeyCommandId::SimTrimNoseDown, SimTrimNoseDown},
    {KeyCommandId::SimTrimYawLeft, SimTrimYawLeft},
    {KeyCommandId::SimTrimYawRight, SimTrimYawRight},
    {KeyCommandId::SimTrimRollLeft, SimTrimRollLeft},
    {KeyCommandId::SimTrimRollRight, SimTrimRollRight},
    {KeyCommandId::AFResetTrim, AFResetTrim},
    {KeyCommandId::AFBrakesOut, SpeedBrakes<1>},
    {KeyCommandId::AFBrakesIn, SpeedBrakes<-1>},
    {KeyCommandId::AFBrakesToggle, AFBrakesToggle},
    {KeyCommandId::AFGearToggle, AFGearToggle},
    {KeyCommandId::AFGearDown, AFGearDown},
    {KeyCommandId::AFGearUp, AFGearUp},
    {KeyCommandId::AFAlternateGear, AFAlternateGear},
    {KeyCommandId::AFAlternateGearReset, AFAlternateGearReset},
    {KeyCommandId::AFFullFlap, OnAirframe<FullFlap>},
    {KeyCommandId::AFNoFlap, OnAirframe<NoFlap>},
    {KeyCommandId::AFIncFlap, OnAirframe<IncFlap>},
    {KeyCommandId::AFDecFlap, OnAirframe<DecFlap>},
    {KeyCommandId::AFFullLEF, OnAirframe<FullLef>},
    {KeyCommandId::AFNoLEF, OnAirframe<NoLef>},
    {KeyCommandId::AFIncLEF, OnAirframe<IncLef>},
    {KeyCommandId::AFDecLEF, OnAirframe<DecLef>},
    {KeyCommandId::AFDragChute, OnAirframe<DragChute>},
    {KeyCommandId::SimHookToggle, OnAirframe<ToggleHook>},
    {KeyCommandId::SimHookDown, OnAirframe<HookDown>},
    {KeyCommandId::SimHookUp, OnAirframe<HookUp>},
    {KeyCommandId::AFCanopyToggle, OnAirframe<ToggleCanopy>},
    {KeyCommandId::AFWingToggle, OnAirframe<ToggleWings>},
    {KeyCommandId::SimFuelDump, SimFuelDump},
    {KeyCommandId::SimLEFLock, AircraftSwitch<&AircraftClass::lefLockSwitch, 1>},
    {KeyCommandId::SimLEFAuto, AircraftSwitch<&AircraftClass::lefLockSwitch, 0>},
    {KeyCommandId::SimLEFLockSwitch, AircraftSwitch<&AircraftClass::lefLockSwitch, -1>},
    {KeyCommandId::SimAltFlapsExtend, AircraftSwitch<&AircraftClass::altFlapsSwitch, 1>},
    {KeyCommandId::SimAltFlapsNorm, AircraftSwitch<&AircraftClass::altFlapsSwitch, 0>},
    {KeyCommandId::SimAltFlaps, AircraftSwitch<&AircraftClass::altFlapsSwitch, -1>},
};

}  // namespace

void RegisterFlightControlKeyCommands() {
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
}
