// The sensor controls: the radar's modes, gain, standby, range, targets, scans, elevation and
// locks, the range knob, the warning receiver's settings and hand-off, the seeker and pod fields
// of view, designate and drop track, the sensor cursor, the FLIR and the mouse's sensor-cursor
// mode and clicks.
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "platform/Time.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"
#include "sim/input/SimMouse.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/Rwr.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"

using namespace simkeys;
using FCC = FireControlComputer;

namespace {

// The radar's ground-map modes, where the range knob sets the gain.
bool GroundMapMode(int mode) { return mode == 14 || mode == 16 || mode == 17; }
// Both ends count, so 6 and 9 are close-combat modes while 5 and 10 are not. The air-to-air mode
// key uses this to choose which cycle it steps.
bool CloseCombatMode(int mode) { return mode >= 6 && mode <= 9; }
// The HARM targeting system follows the radar's target steps except at avionics settings 2 and 3.
bool HtsFollowsRadar() { return AvionicsSetting() != 2 && AvionicsSetting() != 3; }

// Joins the press guard to the radar lookup, so callers need only one null test to cover a key
// release, no flyable aircraft and no radar.
RadarClass* PressedRadar(int state) { return Radar(Pressed(state)); }

// --- The radar ---

void SimRadarAAModeStep(int, int state, CPButtonObject*) {
  RadarClass* radar = PressedRadar(state);
  if (radar == nullptr) return;
  // In a close-combat mode the key moves within the ACM modes; in any other mode it steps the
  // ordinary air-to-air cycle.
  if (CloseCombatMode(radar->GetRadarMode())) {
    radar->StepAAModeACM();
  } else {
    radar->StepAAMode();
  }
}

// The radar method is a template argument, so every parameterless radar key gets its own callback
// from this one body.
template <void (RadarClass::*Handler)()>
void RadarHandler(int, int state, CPButtonObject*) {
  if (RadarClass* radar = PressedRadar(state)) (radar->*Handler)();
}

// Like RadarHandler, for methods that take a number: the row fixes the value, such as a gain step
// of 1 or -1.
template <void (RadarClass::*Handler)(int), int Value>
void RadarValue(int, int state, CPButtonObject*) {
  if (RadarClass* radar = PressedRadar(state)) (radar->*Handler)(Value);
}

// The close-combat handlers act only while the radar is the sensor of interest.
template <void (RadarClass::*Handler)()>
void RadarSOIHandler(int, int state, CPButtonObject*) {
  RadarClass* radar = PressedRadar(state);
  // There is no separate null test, so this relies on IsSOI being false for a null radar.
  if (IsSOI(radar)) (radar->*Handler)();
}

void SimRadarStandby(int, int state, CPButtonObject*) {
  // Inverts the current emission: an emitting radar goes to 0, a silent one to 1.
  if (RadarClass* radar = PressedRadar(state)) radar->SetEmitting(radar->IsEmitting() ? 0 : 1);
}

template <int Direction>
void SimRadarRangeStep(int, int state, CPButtonObject*) {
  // The reference picks the flag that belongs to this direction, so the up and down keys each keep
  // their own toggle.
  bool& toggle = Direction > 0 ? gSimKeys.rangeUpToggle : gSimKeys.rangeDownToggle;
  toggle = !toggle;
  if (RadarClass* radar = PressedRadar(state)) radar->RangeStep(Direction);
}

// Steps the radar and then, if the avionics setting lets it follow, the HARM targeting system. The
// two are independent: an aircraft without a radar still steps the HTS.
template <void (RadarClass::*Step)(int), void (HtsClass::*HtsStep)()>
void TargetStep(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  // The radar steps are called with 1, the value the enemy rows pass, but those rows go through
  // RadarValue and leave the HTS alone.
  if (RadarClass* radar = Radar(a)) (radar->*Step)(1);
  if (!HtsFollowsRadar()) return;
  if (HtsClass* hts = Hts(a)) (hts->*HtsStep)();
}

// Follows the same order as TargetStep: radar first, then the HTS unless the avionics setting is 2
// or 3.
void SimACMBoresight(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  if (RadarClass* radar = Radar(a)) radar->ACMBoresight();
  if (!HtsFollowsRadar()) return;
  if (HtsClass* hts = Hts(a)) hts->BoresightTarget();
}

template <int Direction>
void SimRangeKnob(int, int state, CPButtonObject*) {
  if (!IsRealisticAvionics()) return;
  RadarClass* radar = PressedRadar(state);
  if (radar == nullptr) return;
  // In modes 14, 16 and 17 the knob changes gain; in any other mode, 15 included, it changes
  // range. The same direction, 1 or -1, serves both.
  if (GroundMapMode(radar->GetRadarMode())) {
    radar->GainStep(Direction);
  } else {
    radar->RangeStep(Direction);
  }
}

// --- The warning receiver ---

template <void (RwrClass::*Handler)(int, int)>
void RwrHandler(int key, int state, CPButtonObject*) {
  // Key and state are handed on because the receiver's handlers take the raw command arguments,
  // though only presses get this far.
  if (RwrClass* rwr = Rwr(Pressed(state))) (rwr->*Handler)(key, state);
}

void SimRWRHandoff(int key, int state, CPButtonObject*) {
  RwrClass* rwr = Rwr(Pressed(state));
  if (rwr == nullptr) return;
  rwr->Handoff(key, state);
  // Runs after Handoff in the same key press, so it works on the receiver as the hand-off has just
  // left it; swapping the two would run it on the earlier state.
  rwr->Exec(nullptr);
}

// --- Fields of view ---

// The seeker of the current Maverick (null for none).
SensorClass* MaverickSeeker(const AircraftClass* a) {
  // The weapon type is checked before the cast, and the cast then covers both an empty station and
  // a weapon that is not a MissileClass, giving null for either.
  if (CurrentWeaponType(a) != FCC::wtAgm65) return nullptr;
  auto* missile = dynamic_cast<MissileClass*>(CurrentWeapon(a));
  return missile != nullptr ? missile->FirstSeeker() : nullptr;
}

// Steps the view of whatever the current weapon looks through: a Maverick's seeker or, for wtLAU,
// the laser pod. The flag restricts only the seeker, which must then be the sensor of interest;
// the pod steps in either case.
void WeaponFOVStep(AircraftClass* a, bool seekerOnlyAsSOI) {
  if (CurrentWeaponType(a) == FCC::wtAgm65 && CurrentWeapon(a) != nullptr) {
    SensorClass* seeker = MaverickSeeker(a);
    if (seeker != nullptr && (!seekerOnlyAsSOI || IsSOI(seeker))) seeker->FOVStepRequest();
  } else if (CurrentWeaponType(a) == FCC::wtLAU) {
    if (LaserPodClass* pod = Pod(a)) pod->StepFOV();
  }
}

// Passes false, so the seeker steps even when another sensor is the sensor of interest.
void SimMaverickFOVStep(int, int state, CPButtonObject*) {
  if (AircraftClass* a = Pressed(state)) WeaponFOVStep(a, false);
}

void SimSOIFOVStep(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr || a->Sms == nullptr) return;
  RadarClass* radar = Radar(a);
  FCC* fcc = Fcc(a);
  // The order sets the priority: the radar if it is the sensor of interest, then the fire control
  // computer while its hotas flag is set, and the weapon last. Only one of them steps per press.
  if (IsSOI(radar)) {
    radar->FOVStep();
  } else if (fcc != nullptr && fcc->hotas) {
    fcc->FOVStep();
  } else {
    WeaponFOVStep(a, true);
  }
}

// --- Designate, drop track, cursor ---

template <int Request, bool FCC::*Button>
void DesignateSwitch(int, int state, CPButtonObject*) {
  // Uses Player and not Pressed because the release matters as well: it must undo what the press
  // set.
  FCC* fcc = Fcc(Player());
  if (fcc == nullptr) return;
  const bool realistic = IsRealisticAvionics();
  if (Down(state)) {
    // With realistic avionics and hotas set, the press becomes a signed request, 1 for designate
    // and -1 for drop track; otherwise it holds the key's own flag true.
    if (realistic && fcc->hotas) {
      fcc->designateRequest = Request;
    } else {
      fcc->*Button = true;
    }
    return;
  }
  // Release clears the flag whichever way the press went, and the request too with realistic
  // avionics, so a change of hotas while the key is held leaves neither set.
  if (realistic) fcc->designateRequest = 0;
  fcc->*Button = false;
}

// A cursor key sets its axis's rate while held; a joystick axis bound to the cursor wins.
template <InputAxis Axis, int Rate>
void CursorKey(int, int state, CPButtonObject*) {
  if (UserInputs.IsJoystickAxis(Axis) || Player() == nullptr) return;
  float& rate = Axis == InputAxis::cursorX ? gKeyboardControls.cursorXRate : gKeyboardControls.cursorYRate;
  // Opposite keys write the same rate, so the last event decides: up gives 1, pressing down as
  // well gives -1, and releasing either gives 0.
  rate = Down(state) ? static_cast<float>(Rate) : 0.0f;
}

void SimCursorEnable(int key, int state, CPButtonObject*) {
  // A release is normally ignored, but a call with key 1 passes whatever its state.
  if (!IsRealisticAvionics() || (!Down(state) && key != 1)) return;
  AircraftClass* a = Player();
  SMSClass* sms = Sms(a);
  if (sms == nullptr || sms->curWeapon == nullptr) return;
  const int type = sms->curWeaponType;
  // A Maverick moves its seeker mode on, but only when it has a seeker; an AIM-9 or AIM-120 sets
  // the fire control computer's cursor flag instead. Other weapons ignore the key.
  if (type == FCC::wtAgm65 && MaverickSeeker(a) != nullptr) {
    sms->StepMissileSeekerMode(0);
  } else if ((type == FCC::wtAim9 || type == FCC::wtAim120) && Fcc(a) != nullptr) {
    Fcc(a)->cursorEnable = 1;
  }
}

void SimFLIRToggle(int, int state, CPButtonObject*) {
  if (gNavPod != nullptr && Pressed(state) != nullptr) gNavPod->ToggleFLIR();
}

// --- The mouse ---

void SimMouseSOI(int, int state, CPButtonObject*) { gMouseSOI = Down(state) != g_bMouseSOIKeyInversed; }

template <int Mode>  // 1 on, 0 off, -1 the other
void SetMouseSOI(int, int state, CPButtonObject*) {
  // Acts on the press alone, so the chosen mode stays after the key is released, unlike with
  // SimMouseSOI.
  if (Down(state)) gMouseSOI = Mode < 0 ? !gMouseSOI : Mode != 0;
}

// A click of the mouse button at the sim mouse position goes to the cockpit unless the exit
// menu takes it.
template <int DownEvent, int UpEvent>
void MouseButton(int, int state, CPButtonObject*) {
  const int x = Program().simMouseX.load(), y = Program().simMouseY.load();
  // Stamped on press and release alike, before the exit menu is asked, so a click the menu takes
  // still counts as cursor activity.
  Program().simCursorTime = platform::GetTickCount();
  // A result of 1 means the exit menu left the click alone; anything else ends the handling here.
  if (OTWDriver.HandleExitMenuClick(x, y) != 1 || OTWDriver.cockpit == nullptr) return;
  // The cockpit gets the row's down or up event, and its answer becomes the cursor number.
  gSimCursorNumber = OTWDriver.cockpit->HandleMouseEvent(Down(state) ? DownEvent : UpEvent, x, y);
}

struct Row {
  int id;
  KeyCommandCallback callback;
};

using R = RadarClass;

// For the target and lock rows the value 1 means enemy and 0 friendly. The elevation rows pass -4,
// 4 or 0, where 0 asks for the centre and is not an empty step.
constexpr Row kRows[] = {
    {KeyCommandId::SimRadarAAModeStep, SimRadarAAModeStep},
    {KeyCommandId::SimRadarAGModeStep, RadarHandler<&R::StepAGMode>},
    {KeyCommandId::SimRadarGainUp, RadarValue<&R::GainStep, 1>},
    {KeyCommandId::SimRadarGainDown, RadarValue<&R::GainStep, -1>},
    {KeyCommandId::SimRadarStandby, SimRadarStandby},
    {KeyCommandId::SimRadarRangeStepUp, SimRadarRangeStep<1>},
    {KeyCommandId::SimRadarRangeStepDown, SimRadarRangeStep<-1>},
    {KeyCommandId::SimRadarNextTarget, TargetStep<&R::NextTarget, &HtsClass::NextTarget>},
    {KeyCommandId::SimRadarPrevTarget, TargetStep<&R::PrevTarget, &HtsClass::PrevTarget>},
    {KeyCommandId::SimACMBoresight, SimACMBoresight},
    {KeyCommandId::SimRadarBarScanChange, RadarHandler<&R::BarScanChange>},
    {KeyCommandId::SimRadarAzimuthScanChange, RadarHandler<&R::AzimuthScanChange>},
    {KeyCommandId::SimRadarFOVStep, RadarHandler<&R::FOVStep>},
    {KeyCommandId::SimRadarFreeze, RadarHandler<&R::ToggleFreeze>},
    {KeyCommandId::SimRadarSnowplow, RadarHandler<&R::ToggleSnowplow>},
    {KeyCommandId::SimRadarCursorZero, RadarHandler<&R::CursorZero>},
    {KeyCommandId::SimACMVertical, RadarSOIHandler<&R::ACMVertical>},
    {KeyCommandId::SimACMSlew, RadarSOIHandler<&R::ACMSlew>},
    {KeyCommandId::SimACM30x20, RadarSOIHandler<&R::ACM30x20>},
    {KeyCommandId::SimRadarElevationDown, RadarValue<&R::ElevationStep, -4>},
    {KeyCommandId::SimRadarElevationUp, RadarValue<&R::ElevationStep, 4>},
    {KeyCommandId::SimRadarElevationCenter, RadarValue<&R::ElevationStep, 0>},
    {KeyCommandId::SimRadarNextEnemy, RadarValue<&R::NextTarget, 1>},
    {KeyCommandId::SimRadarPreviousEnemy, RadarValue<&R::PrevTarget, 1>},
    {KeyCommandId::SimRadarClosestEnemy, RadarValue<&R::ClosestTarget, 1>},
    {KeyCommandId::SimRadarBoresightEnemy, RadarValue<&R::BoresightTarget, 1>},
    {KeyCommandId::SimRadarNextFriendly, RadarValue<&R::NextTarget, 0>},
    {KeyCommandId::SimRadarPreviousFriendly, RadarValue<&R::PrevTarget, 0>},
    {KeyCommandId::SimRadarClosestFriendly, RadarValue<&R::ClosestTarget, 0>},
    {KeyCommandId::SimRadarBoresightFriendly, RadarValue<&R::BoresightTarget, 0>},
    {KeyCommandId::SimLockClosestEnemy, RadarValue<&R::LockClosest, 1>},
    {KeyCommandId::SimLockNextEnemy, RadarValue<&R::LockNext, 1>},
    {KeyCommandId::SimLockClosestFriendly, RadarValue<&R::LockClosest, 0>},
    {KeyCommandId::SimLockNextFriendly, RadarValue<&R::LockNext, 0>},
    {KeyCommandId::SimRangeKnobUp, SimRangeKnob<1>},
    {KeyCommandId::SimRangeKnobDown, SimRangeKnob<-1>},
    {KeyCommandId::SimRWRSetPriority, RwrHandler<&RwrClass::SetPriority>},
    {KeyCommandId::SimRWRSetTargetSep, RwrHandler<&RwrClass::SetTargetSep>},
    {KeyCommandId::SimRWRSetUnknowns, RwrHandler<&RwrClass::SetUnknowns>},
    {KeyCommandId::SimRWRSetNaval, RwrHandler<&RwrClass::SetNaval>},
    {KeyCommandId::SimRWRSetGroundPriority, RwrHandler<&RwrClass::SetGroundPriority>},
    {KeyCommandId::SimRWRSetSearch, RwrHandler<&RwrClass::SetSearch>},
    {KeyCommandId::SimRWRHandoff, SimRWRHandoff},
    {KeyCommandId::SimMaverickFOVStep, SimMaverickFOVStep},
    {KeyCommandId::SimSOIFOVStep, SimSOIFOVStep},
    {KeyCommandId::SimDesignate, DesignateSwitch<1, &FCC::designateCmd>},
    {KeyCommandId::SimDropTrack, DesignateSwitch<-1, &FCC::dropTrackCmd>},
    {KeyCommandId::SimCursorUp, CursorKey<InputAxis::cursorY, 1>},
    {KeyCommandId::SimCursorDown, CursorKey<InputAxis::cursorY, -1>},
    {KeyCommandId::SimCursorLeft, CursorKey<InputAxis::cursorX, -1>},
    {KeyCommandId::SimCursorRight, CursorKey<InputAxis::cursorX, 1>},
    {KeyCommandId::SimCursorEnable, SimCursorEnable},
    {KeyCommandId::SimFLIRToggle, SimFLIRToggle},
    {KeyCommandId::SimMouseSOI, SimMouseSOI},
    {KeyCommandId::SimMouseSOIOn, SetMouseSOI<1>},
    {KeyCommandId::SimMouseSOIOff, SetMouseSOI<0>},
    {KeyCommandId::SimMouseSOIToggle, SetMouseSOI<-1>},
    {KeyCommandId::SimMouseButton1, MouseButton<10, 12>},
    {KeyCommandId::SimMouseButton2, MouseButton<18, 20>},
};

}  // namespace

// Binds each id to its callback, so a new sensor key needs only a row in kRows.
void RegisterSensorKeyCommands() {
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
}
