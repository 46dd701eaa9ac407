// The weapon controls of the stick and the keys: the pickle, the trigger and its two detents, the
// missile step, the sub-mode step, the dogfight and missile overrides, the air-to-air and
// air-to-ground selectors and the missile seeker requests.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/Radar.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"

using namespace simkeys;
using FCC = FireControlComputer;

namespace {

// The class-table specific type of the weapons that take no spot/scan or uncage request.
constexpr int kNoSeekerRequests = 17;

// False without a computer. A negated call is therefore true for null, so code that goes on to use
// fcc must test it separately.
bool InMode(const FCC* fcc, int mode) { return fcc != nullptr && fcc->GetMasterMode() == mode; }

// The targeting pod may fire the laser: a pod, the laser armed in the laser mode, not inhibited,
// and the right hardpoint powered.
bool LaserReady(AircraftClass* a, FCC* fcc) {
  // The order guards the pointers: a pod is found only for a real aircraft, which makes
  // a->HasPower valid at the end, and fcc is tested before its fields are read.
  return Pod(a) != nullptr && fcc != nullptr && fcc->laserArm != 0 && fcc->GetMasterMode() == FCC::AirGroundLaser &&
         !fcc->laserInhibit && a->HasPower(AircraftClass::kRightHardpoint);
}

// Both ends are included: 1, 1 reaches the right MFD only and 0, 1 reaches both. The group is read
// from fcc at the call, so a change of master mode must come first.
void SetMasterModeGroup(FCC* fcc, int first, int last) {
  for (int n = first; n <= last; ++n) {
    if (MFDClass* mfd = Mfd(n)) mfd->SetNewMasterMode(fcc->GetMasterModeGroup());
  }
}

void SimPickle(int, int state, CPButtonObject*) {
  // Set on both edges before any early return, so a release always clears the pickle even without
  // an aircraft or realistic avionics.
  gKeyboardControls.pickle = Down(state);
  if (!Down(state) || !IsRealisticAvionics()) return;
  AircraftClass* a = Player();
  // With the AVTR switch in AUTO and the master arm safe, the press ends here and makes no laser
  // request.
  if (a == nullptr || !AvtrAutoStart(a)) return;
  FCC* fcc = Fcc(a);
  // A looser test than LaserReady: the pod, the inhibit and the hardpoint power are not looked at
  // when the request is made.
  if (fcc != nullptr && fcc->laserArm != 0 && fcc->GetMasterMode() == FCC::AirGroundLaser) {
    fcc->autoLaserRequest = 1;
    fcc->laserLatched = 0;
  }
}

void SimTrigger(int, int state, CPButtonObject*) {
  gKeyboardControls.trigger = Down(state);
  if (!Down(state)) return;
  // The result is ignored because nothing follows that a safe master arm would have to stop; the
  // trigger state is already set.
  if (AircraftClass* a = Player()) AvtrAutoStart(a);
}

void SimTriggerFirstDetent(int, int state, CPButtonObject*) {
  AircraftClass* a = IsRealisticAvionics() ? Player() : nullptr;
  if (a == nullptr) return;
  FCC* fcc = Fcc(a);
  if (Down(state)) {
    // A refused press returns before the last line, so an automatic laser request made by the
    // pickle stays pending. A press that fires, or any release, cancels it.
    if (!AvtrAutoStart(a) || !LaserReady(a, fcc)) return;
    fcc->laserTrigger = 1;
  } else if (fcc != nullptr) {
    fcc->laserTrigger = 0;
  }
  if (fcc != nullptr) fcc->autoLaserRequest = 0;
}

// Releasing the second detent leaves the trigger at the first: the laser fires on.
void SimTriggerSecondDetent(int, int state, CPButtonObject*) {
  AircraftClass* a = IsRealisticAvionics() ? Player() : nullptr;
  if (a == nullptr) return;
  FCC* fcc = Fcc(a);
  if (Down(state)) {
    if (!AvtrAutoStart(a)) return;
    // Tested before the laser, so secondDetent does not depend on a pod. With guns selected in the
    // laser mode and the laser ready, one press sets both secondDetent and laserTrigger.
    if (fcc != nullptr && (InMode(fcc, FCC::Dogfight) || InMode(fcc, FCC::MissileOverride) ||
                           fcc->GetSubMode() == FCC::STRAF || CurrentWeaponType(a) == FCC::wtGuns)) {
      a->secondDetent = 1;
    }
    if (!LaserReady(a, fcc)) return;
  } else {
    a->secondDetent = 0;
  }
  if (fcc != nullptr) {
    fcc->laserTrigger = 1;
    fcc->autoLaserRequest = 0;
  }
}

// In the air the next weapon; on the ground (realistic avionics) the nose-wheel steering.
void SimMissileStep(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  AirframeClass* af = a != nullptr ? a->theAirframe.get() : nullptr;
  if (af == nullptr) return;
  // The same key has two jobs, chosen by the InAir flag. On the ground without realistic avionics
  // it does nothing.
  if ((af->flags & AirframeClass::InAir) != 0) {
    if (FCC* fcc = Fcc(a)) fcc->WeaponStep();
  } else if (IsRealisticAvionics()) {
    // Each press flips the bit, so a second press undoes the first.
    af->flags ^= AirframeClass::NoseSteering;
  }
}

void SimFCCSubModeStep(int, int state, CPButtonObject*) {
  if (FCC* fcc = Fcc(Pressed(state))) fcc->NextSubMode();
}

void LeaveOverride(FCC* fcc) {
  // Cleared before the right MFD is updated, since the update reads the computer's group at that
  // moment.
  fcc->ClearOverride();
  SetMasterModeGroup(fcc, 1, 1);
}

void SimDeselectOverride(int, int state, CPButtonObject*) {
  if (FCC* fcc = Fcc(Pressed(state))) LeaveOverride(fcc);
}

// The dogfight or missile override: the other one is left first.
void SelectOverride(int state, int mode, int other) {
  AircraftClass* a = Pressed(state);
  FCC* fcc = Fcc(a);
  // Pressing the key of the override already in force changes nothing; leaving it is the job of
  // SimDeselectOverride or of the other override's key.
  if (fcc == nullptr || InMode(fcc, mode)) return;
  if (InMode(fcc, other)) LeaveOverride(fcc);
  fcc->SetMasterMode(mode);
  // Only the right MFD follows an override; the left keeps its page.
  SetMasterModeGroup(fcc, 1, 1);
  if (SmsDrawable* page = StoresPage(a)) page->SetDisplayMode(SmsDrawable::Weapon);
  SMSClass* sms = Sms(a);
  // Raised only from 0 and only when armed, so another value already in changed is not
  // overwritten.
  if (sms != nullptr && sms->changed == 0 && sms->GetMasterArm() == SimStores::kArm) sms->changed = 1;
}

void SimSelectSRMOverride(int, int state, CPButtonObject*) { SelectOverride(state, FCC::Dogfight, FCC::MissileOverride); }
void SimSelectMRMOverride(int, int state, CPButtonObject*) { SelectOverride(state, FCC::MissileOverride, FCC::Dogfight); }

// The weapon selectors without realistic avionics: a pressed cockpit button steps the class and
// sets the master-mode pages itself; a key goes through the up-front controls' master-mode key.
void SelectorWithoutAvionics(AircraftClass* a, int domain, int icpKey, KeyCommandCallback icpCommand, int key,
                             int state, CPButtonObject* button) {
  // The domain is 1 for air-to-air and 2 for air-to-ground, as the two callers pass it.
  SMSClass* sms = Sms(a);
  // The order differs by source: a key runs the up-front command before the weapon class steps, a
  // pressed cockpit button steps the class first.
  if (CockpitButtonState(button) == 0) {
    icpCommand(key, state, button);
    if (sms != nullptr) sms->StepWeaponClass(domain);
    return;
  }
  if (sms != nullptr) sms->StepWeaponClass(domain);
  if (ICPClass* icp = avionicshook::UpFrontControls()) icp->HandleButton(icpKey, button);
  if (MFDClass* left = Mfd(0)) left->SetNewMode(MFDClass::FCR);
  if (MFDClass* right = Mfd(1)) right->SetNewMode(MFDClass::SMS);
}

void SetIcpDomain(uint32_t on, uint32_t off) {
  // Sets one domain and clears the other in one step, leaving the remaining flags alone: with
  // ICP_AG set, on = ICP_AA and off = ICP_AG leaves ICP_AA set and ICP_AG clear.
  if (ICPClass* icp = avionicshook::UpFrontControls()) icp->flags = (icp->flags | on) & ~off;
}

void SimNextAAWeapon(int key, int state, CPButtonObject* button) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  if (!IsRealisticAvionics()) {
    SelectorWithoutAvionics(a, 1, ICPClass::kAAMode, &SimICPAA, key, state, button);
    return;
  }
  FCC* fcc = Fcc(a);
  // Gun is the way in from any other master mode. In one of these four the mode is kept, so the
  // press only moves on to the next weapon.
  if (fcc != nullptr && !InMode(fcc, FCC::Gun) && !InMode(fcc, FCC::Missile) && !InMode(fcc, FCC::Dogfight) &&
      !InMode(fcc, FCC::MissileOverride)) {
    fcc->SetMasterMode(FCC::Gun);
  }
  SMSClass* sms = Sms(a);
  // A page proves that sms is not null, because StoresPage gets it through Sms.
  if (SmsDrawable* page = StoresPage(a)) {
    sms->StepWeaponClass(1);
    page->SetDisplayMode(SmsDrawable::Weapon);
    // Reads curWeaponType after the step, so the sub-mode follows the weapon just selected and not
    // the one before it.
    if (InMode(fcc, FCC::Dogfight) && sms->curWeaponType == FCC::wtAim120) fcc->AssignSubMode(FCC::Aim120);
  }
  if (RadarClass* radar = Radar(a)) radar->SelectAirMode();
  SetIcpDomain(ICPClass::ICP_AA, ICPClass::ICP_AG);
  // Comes last so that both MFDs take the group that results from the mode change above.
  if (fcc != nullptr) SetMasterModeGroup(fcc, 0, 1);
}

void SimNextAGWeapon(int key, int state, CPButtonObject* button) {
  AircraftClass* a = Pressed(state);
  FCC* fcc = Fcc(a);
  // Unlike the air-to-air selector, this one needs a computer and is ignored during either
  // override, so an override must be left first.
  if (fcc == nullptr || InMode(fcc, FCC::Dogfight) || InMode(fcc, FCC::MissileOverride)) return;
  if (!IsRealisticAvionics()) {
    SelectorWithoutAvionics(a, 2, ICPClass::kAGMode, &SimICPAG, key, state, button);
    return;
  }
  if (SmsDrawable* page = StoresPage(a)) {
    Sms(a)->StepWeaponClass(2);
    page->SetDisplayMode(SmsDrawable::Weapon);
  }
  if (RadarClass* radar = Radar(a)) radar->SelectGroundMode();
  SetIcpDomain(ICPClass::ICP_AG, ICPClass::ICP_AA);
  SetMasterModeGroup(fcc, 0, 1);
}

// A Maverick with power is caged by setting its seeker up again; other missiles ask the computer.
void SimToggleMissileCage(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  SMSClass* sms = Sms(a);
  // All conditions must hold for the Maverick path. One without power goes to the computer's cage
  // command like any other missile.
  if (sms != nullptr && sms->curWeaponType == FCC::wtAgm65 && sms->curWeapon != nullptr && sms->mavPower != 0) {
    if (auto* missile = dynamic_cast<MissileClass*>(sms->curWeapon)) missile->isSetup = 0;
  } else if (FCC* fcc = Fcc(a)) {
    fcc->missileCageCmd = true;
  }
}

// A request the weapons of specific type 17 refuse with realistic avionics (cleared instead).
void SeekerRequest(int state, bool FCC::*request) {
  AircraftClass* a = Pressed(state);
  SMSClass* sms = Sms(a);
  FCC* fcc = Fcc(a);
  if (sms == nullptr || fcc == nullptr) return;
  // With realistic avionics, type 17 gives false; the same weapon without them gives true, and so
  // does having no current weapon.
  const bool refused = IsRealisticAvionics() && sms->curWeapon != nullptr &&
                       SMSClass::SpecificOf(sms->curWeapon) == kNoSeekerRequests;
  // Written either way, so a refused press also withdraws a request still pending from before. The
  // member pointer lets the spot/scan and uncage keys share this rule.
  fcc->*request = !refused;
}

void SimToggleMissileSpotScan(int, int state, CPButtonObject*) { SeekerRequest(state, &FCC::missileSpotScanCmd); }
void SimToggleMissileTDBPUncage(int, int state, CPButtonObject*) { SeekerRequest(state, &FCC::missileUncageCmd); }

void SimToggleMissileBoreSlave(int, int state, CPButtonObject*) {
  // Not subject to the type 17 refusal: any press with a computer raises it.
  if (FCC* fcc = Fcc(Pressed(state))) fcc->missileBoreSlaveCmd = true;
}

struct Row {
  int id;
  KeyCommandCallback callback;
};

// The two detents have rows of their own beside the plain trigger, so each can be bound and
// handled separately.
constexpr Row kRows[] = {
    {KeyCommandId::SimPickle, SimPickle},
    {KeyCommandId::SimTrigger, SimTrigger},
    {KeyCommandId::SimTriggerFirstDetent, SimTriggerFirstDetent},
    {KeyCommandId::SimTriggerSecondDetent, SimTriggerSecondDetent},
    {KeyCommandId::SimMissileStep, SimMissileStep},
    {KeyCommandId::SimFCCSubModeStep, SimFCCSubModeStep},
    {KeyCommandId::SimDeselectOverride, SimDeselectOverride},
    {KeyCommandId::SimSelectSRMOverride, SimSelectSRMOverride},
    {KeyCommandId::SimSelectMRMOverride, SimSelectMRMOverride},
    {KeyCommandId::SimNextAAWeapon, SimNextAAWeapon},
    {KeyCommandId::SimNextAGWeapon, SimNextAGWeapon},
    {KeyCommandId::SimToggleMissileCage, SimToggleMissileCage},
    {KeyCommandId::SimToggleMissileSpotScan, SimToggleMissileSpotScan},
    {KeyCommandId::SimToggleMissileBoreSlave, SimToggleMissileBoreSlave},
    {KeyCommandId::SimToggleMissileTDBPUncage, SimToggleMissileTDBPUncage},
};

}  // namespace

void RegisterWeaponKeyCommands() {
  // Order in the table does not matter to the handlers, which find their systems afresh when a key
  // arrives.
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
}
