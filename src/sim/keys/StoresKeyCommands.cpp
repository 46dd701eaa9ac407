// The stores controls: the stores page steps, selective and emergency jettison, the master arm
// switch, the bomb settings, the laser arm switch, chaff, flares and the drop pattern, and the
// volume knobs of the missile and threat tones and the two radios.
#include <algorithm>

#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/sensors/Rwr.h"
#include "sim/weapons/SMS.h"

using namespace simkeys;

// A handler gets only the key, its state and the button, so whatever a release needs from its
// press has to wait here.
SimKeyState gSimKeys;

namespace {

// --- The stores page and jettison ---

void SimStepSMSLeft(int, int state, CPButtonObject*) {
  if (SmsDrawable* page = StoresPage(Pressed(state))) page->StepPageBack();
}

void SimSelectiveJettison(int, int state, CPButtonObject*) {
  if (SmsDrawable* page = StoresPage(Pressed(state))) page->SetDisplayMode(SmsDrawable::SelJet);
}

// The page an MFD shows, or under its menu the page it showed before.
int ShownPage(const MFDClass& mfd) { return mfd.mode == MFDClass::MENU ? mfd.restoreMode : mfd.mode; }

// With realistic avionics the press shows the emergency jettison page and holds the jettison for
// the aircraft to carry out; the release puts back only what the press put aside.
void JettisonPress(AircraftClass* a, SmsDrawable* page) {
  // A repeated press finds the right MFD on the stores page and the page in EmergJet, so it skips
  // the saving and cannot overwrite what the first press put aside. The jettison request below is
  // still renewed.
  MFDClass* right = Mfd(1);
  if ((right != nullptr && right->mode != MFDClass::SMS) || page->displayMode != SmsDrawable::EmergJet) {
    if (right != nullptr) {
      // Saved before SetNewMode changes the right MFD. An MFD showing its menu is saved as the
      // page under it, so the release does not bring the menu back.
      for (int n = 0; n < 2; ++n) gSimKeys.jettisonPages[n] = Mfd(n) != nullptr ? ShownPage(*Mfd(n)) : MFDClass::BLANK;
      gSimKeys.jettisonSavedPages = true;
      right->SetNewMode(MFDClass::SMS);
    }
    if (page->displayMode != SmsDrawable::EmergJet) {
      // The old mode must be read before SetDisplayMode replaces it.
      gSimKeys.jettisonMode = page->displayMode;
      gSimKeys.jettisonSavedMode = true;
      page->SetDisplayMode(SmsDrawable::EmergJet);
    }
  }
  a->jettisonTimer = 1.0f;
  a->jettisonRequest = 1;
}

void JettisonRelease(AircraftClass* a, SmsDrawable* page) {
  // Clearing each flag after use means a second release, or one whose press saved nothing, leaves
  // the displays alone.
  if (gSimKeys.jettisonSavedPages) {
    if (MFDClass* right = Mfd(1)) right->SetNewMode(gSimKeys.jettisonPages[1]);
    gSimKeys.jettisonSavedPages = false;
  }
  if (gSimKeys.jettisonSavedMode) {
    page->SetDisplayMode(gSimKeys.jettisonMode);
    gSimKeys.jettisonSavedMode = false;
  }
  // Withdrawn on release whether or not anything was put back, so the request lasts only as long
  // as the key is held.
  a->jettisonRequest = 0;
}

void SimEmergencyJettison(int, int state, CPButtonObject*) {
  // Player() and not Pressed(), because the release has work to do as well.
  AircraftClass* a = Player();
  SMSClass* sms = Sms(a);
  SmsDrawable* page = StoresPage(a);
  // StoresPage goes through Sms, so a page proves that both the aircraft and its SMSClass exist; a
  // and sms need no test of their own below.
  if (page == nullptr) return;
  const bool realistic = IsRealisticAvionics();
  if (realistic && a->IsOnGround() && sms->gndJettEnable == 0) return;
  if (!Down(state)) {
    JettisonRelease(a, page);
  } else if (realistic) {
    JettisonPress(a, page);
  } else {
    // Without realistic avionics the jettison happens at once on the press, with no page change
    // and no hold.
    sms->EmergencyJettison();
  }
}

// --- Master arm, bombs, laser ---

template <int Arm>
void SetMasterArm(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  // Goes through the SimStores base, so it does not need the stores to be an SMSClass as the
  // stepping key does.
  if (a != nullptr && a->Sms != nullptr) a->Sms->SetMasterArm(Arm);
}

void SimStepMasterArm(int, int state, CPButtonObject*) {
  if (SMSClass* sms = Sms(Pressed(state))) sms->StepMasterArm();
}

// The setting to step is a template argument, so each instance has the plain callback signature
// the table needs and one null check serves the ripple, interval and burst keys.
template <void (SMSClass::*Step)()>
void BombStep(int, int state, CPButtonObject*) {
  if (SMSClass* sms = Sms(Pressed(state))) (sms->*Step)();
}

template <int Pair>
void BombPair(int, int state, CPButtonObject*) {
  if (SMSClass* sms = Sms(Pressed(state))) sms->SetPair(Pair);
}

void SimLaserArmToggle(int, int state, CPButtonObject*) {
  if (FireControlComputer* fcc = Fcc(Pressed(state))) fcc->ToggleLaserArm();
}

template <uint8_t Armed>
void SetLaserArm(int, int state, CPButtonObject*) {
  if (FireControlComputer* fcc = Fcc(Pressed(state))) {
    fcc->laserArm = Armed;
    // Both On and Off clear laserFire, so a firing state does not carry over the change of the arm
    // switch.
    fcc->laserFire = 0;
  }
}

// --- Countermeasures ---

// Whether the dispenser runs programs. The aircraft data gives no program count yet, so every
// dispenser drops single bundles and flares.
bool DispenserHasPrograms(const AircraftClass*) { return false; }

void SimDropChaff(int key, int state, CPButtonObject* button) {
  // The release is handled too, so this uses Player() and tests the key edge itself.
  AircraftClass* a = Player();
  if (a == nullptr) return;
  if (!Down(state)) {
    // Only a program the press put aside goes back (0: the press kept the selection).
    if (gSimKeys.programZeroOverride && gSimKeys.savedProgram != 0) {
      a->ewsProgram = gSimKeys.savedProgram;
      gSimKeys.savedProgram = 0;
    }
    // A release never reaches the drop below; without this one keystroke would drop twice.
    return;
  }
  if (!IsRealisticAvionics() || !DispenserHasPrograms(a)) {
    a->dropChaffCmd = 1;
    return;
  }
  if (gSimKeys.programZeroOverride) {
    if (gSimKeys.savedProgram == 0) gSimKeys.savedProgram = a->ewsProgram;
    a->ewsProgram = 0;
    NotBuiltYet("AircraftClass::DropProgrammed");
  }
  SimDropProgrammed(key, KeyState::down, button);
}

void SimDropFlare(int key, int state, CPButtonObject* button) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  if (IsRealisticAvionics() && DispenserHasPrograms(a)) {
    SimDropProgrammed(key, KeyState::down, button);
  } else {
    // Only raises a command on the aircraft; nothing here lowers it on release.
    a->dropFlareCmd = 1;
  }
}

void SimToggleDropPattern(int key, int state, CPButtonObject* button) {
  if (RwrClass* rwr = Rwr(Pressed(state))) rwr->ToggleDropPattern(key, state, button);
}

// --- Volume knobs: 0 loudest, 8 silent, in whole steps; an axis-bound knob ignores the keys ---

template <InputAxis Knob, int Step, bool NeedsAvionics>
void StepVolume(int, int state, CPButtonObject*) {
  // NeedsAvionics is true for the missile and threat knobs and false for the two radios, which
  // therefore answer the keys at either avionics setting.
  if (NeedsAvionics && !IsRealisticAvionics()) return;
  // A bound axis owns the knob's value, so the key leaves it alone.
  if (Pressed(state) == nullptr || UserInputs.IsJoystickAxis(Knob)) return;
  // Picks the float to change; comm2Volume is the fallback, so a further knob needs its own test
  // before it.
  float* knob = Knob == InputAxis::missileVolume  ? &UserInputs.missileVolume
                : Knob == InputAxis::threatVolume ? &UserInputs.threatVolume
                : Knob == InputAxis::comm1Volume  ? &UserInputs.comm1Volume
                                                  : &UserInputs.comm2Volume;
  *knob = std::clamp(*knob + static_cast<float>(Step), 0.0f, 8.0f);
  // The missile volume is also kept as a whole number, and the cast drops the fraction: 2.5
  // becomes 2. It must follow the clamp to get the new value.
  if (Knob == InputAxis::missileVolume) gMissileVolume = static_cast<int>(*knob);
}

// The unnamed namespace keeps this Row apart from the types of the same name in the other key
// command sources.
struct Row {
  int id;
  KeyCommandCallback callback;
};

using S = SMSClass;

// Pairs each command id with its handler. In the volume rows Down carries +1 and Up carries -1,
// because a larger knob value is quieter.
constexpr Row kRows[] = {
    {KeyCommandId::SimStepSMSLeft, SimStepSMSLeft},
    {KeyCommandId::SimSelectiveJettison, SimSelectiveJettison},
    {KeyCommandId::SimEmergencyJettison, SimEmergencyJettison},
    {KeyCommandId::SimStepMasterArm, SimStepMasterArm},
    {KeyCommandId::SimArmMasterArm, SetMasterArm<SimStores::kArm>},
    {KeyCommandId::SimSafeMasterArm, SetMasterArm<SimStores::kSafe>},
    {KeyCommandId::SimSimMasterArm, SetMasterArm<SimStores::kSim>},
    {KeyCommandId::BombRippleIncrement, BombStep<&S::IncrementRippleCount>},
    {KeyCommandId::BombRippleDecrement, BombStep<&S::DecrementRippleCount>},
    {KeyCommandId::BombIntervalIncrement, BombStep<&S::IncrementRippleSpacing>},
    {KeyCommandId::BombIntervalDecrement, BombStep<&S::DecrementRippleSpacing>},
    {KeyCommandId::BombBurstIncrement, BombStep<&S::IncrementBurstAltitude>},
    {KeyCommandId::BombBurstDecrement, BombStep<&S::DecrementBurstAltitude>},
    {KeyCommandId::BombPairRelease, BombPair<1>},
    {KeyCommandId::BombSGLRelease, BombPair<0>},
    {KeyCommandId::SimLaserArmToggle, SimLaserArmToggle},
    {KeyCommandId::SimLaserArmOn, SetLaserArm<1>},
    {KeyCommandId::SimLaserArmOff, SetLaserArm<0>},
    {KeyCommandId::SimDropChaff, SimDropChaff},
    {KeyCommandId::SimDropFlare, SimDropFlare},
    {KeyCommandId::SimToggleDropPattern, SimToggleDropPattern},
    {KeyCommandId::SimStepMissileVolumeDown, StepVolume<InputAxis::missileVolume, 1, true>},
    {KeyCommandId::SimStepMissileVolumeUp, StepVolume<InputAxis::missileVolume, -1, true>},
    {KeyCommandId::SimStepThreatVolumeDown, StepVolume<InputAxis::threatVolume, 1, true>},
    {KeyCommandId::SimStepThreatVolumeUp, StepVolume<InputAxis::threatVolume, -1, true>},
    {KeyCommandId::SimStepComm1VolumeUp, StepVolume<InputAxis::comm1Volume, -1, false>},
    {KeyCommandId::SimStepComm1VolumeDown, StepVolume<InputAxis::comm1Volume, 1, false>},
    {KeyCommandId::SimStepComm2VolumeUp, StepVolume<InputAxis::comm2Volume, -1, false>},
    {KeyCommandId::SimStepComm2VolumeDown, StepVolume<InputAxis::comm2Volume, 1, false>},
};

}  // namespace

void RegisterStoresKeyCommands() {
  // A handler missing from kRows is never registered by this function.
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
}
