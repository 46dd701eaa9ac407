/*
 * Runs the stores page of an SMS and keeps a view entity at the released weapon or at the laser
 * pod's target. Display settles displayMode from the aircraft's power, then passes the frame to
 * that mode's drawing code. SetDisplayMode and StepPageBack change the page, adjusting the
 * jettison mask and the selected air-to-air store to suit. GetDisplay picks the renderer, which
 * may belong to a missile seeker or the laser pod, and shares viewValid and viewSend with
 * UpdateWeaponView to decide when the view entity is run and joined to the session's groups.
 */
#include "sim/avionics/mfd/SmsDrawable.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/Render2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"
#include "vortlib/entities/ViewEntity.h"
#include "vu/Vu.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Added to the station's x before the rotation into the world, which puts the seeker's camera
// ahead of the store along the ship's nose.
constexpr float kSeekerAhead = 5.0f;
// The camera-limit setting's bit that keeps the weapon's view to this machine.
constexpr int kLimitWeaponView = 0x2;

}  // namespace

// Without an SMS the page gets no view entity and no profile, so the other methods test sms or
// viewEntity before use.
SmsDrawable::SmsDrawable(SMSClass* owner) : sms(owner) {
  if (sms == nullptr) return;
  viewEntity = new ::ViewEntity(ViewEntityType());
  // SetDriver hands back the driver it replaces, which has to be deleted here; deleting null is
  // harmless.
  delete viewEntity->SetDriver(new ViewEntityDriver(viewEntity));
  viewRef_.Reset(viewEntity);
  if (vuDatabase != nullptr) vuDatabase->Insert(viewEntity);
  sms->pageVisible = 1;
  // The selector flips before the load, so an SMS that stood at profile 0 starts this page with
  // profile 1.
  sms->profileSelector = sms->profileSelector != 0 ? 0 : 1;
  LoadProfile();
}

// Removes the view entity just while it is still active in the database, which may be gone or have
// dropped it already. The entity is not deleted here.
SmsDrawable::~SmsDrawable() {
  if (viewEntity != nullptr && vuDatabase != nullptr && viewEntity->VuState() == VU_MEM_ACTIVE) {
    vuDatabase->Remove(viewEntity);
  }
}

// --- The SMS and its aircraft ---

AircraftClass* SmsDrawable::Aircraft() const {
  return sms != nullptr ? dynamic_cast<AircraftClass*>(sms->Ownship()) : nullptr;
}

// Null without an SMS, without a vehicle, or when the vehicle's computer is not of this type. The
// mode queries below turn that into navigation values, so the weapon buttons then find nothing to
// act on.
FireControlComputer* SmsDrawable::Fcc() const {
  SimVehicleClass* vehicle = sms != nullptr ? sms->Ownship() : nullptr;
  return vehicle != nullptr ? dynamic_cast<FireControlComputer*>(vehicle->GetFCC()) : nullptr;
}

int SmsDrawable::MasterMode() const {
  const FireControlComputer* fcc = Fcc();
  return fcc != nullptr ? fcc->GetMasterMode() : FireControlComputer::Nav;
}

int SmsDrawable::Group() const {
  const FireControlComputer* fcc = Fcc();
  return fcc != nullptr ? fcc->GetMasterModeGroup() : FireControlComputer::NavGroup;
}

int SmsDrawable::SubMode() const {
  const FireControlComputer* fcc = Fcc();
  return fcc != nullptr ? fcc->GetSubMode() : FireControlComputer::ETE;
}

int SmsDrawable::StationCount() const { return sms != nullptr ? sms->NumHardpoints() : 0; }

// A station that does not exist gives the default StationInfo, so callers can read the result
// without a test.
SmsDrawable::StationInfo SmsDrawable::Station(int n) const {
  StationInfo info;
  WeaponStation* station = sms != nullptr ? sms->Hardpoint(n) : nullptr;
  if (station == nullptr) return info;
  info.type = station->GetWeaponType();
  info.weaponClass = station->GetWeaponClass();
  info.count = station->weaponCount;
  info.rack = station->GetRackId() != 0 || station->GetPodId() != 0;
  if (const StationWeaponData* data = station->GetWeaponData(); data != nullptr) {
    // The name is copied at its full width, and the extra byte leaves room for a terminator; the
    // assertion stops the build if either array changes size.
    static_assert(sizeof info.name == sizeof data->mnemonic + 1);
    std::memcpy(info.name, data->mnemonic, sizeof data->mnemonic);
    info.cluster = (data->flags & SMSClass::kStationClusterBit) != 0;
  }
  return info;
}

// Every station is operational in this system: failed stations are never modelled.
bool SmsDrawable::StationOk(int) const { return true; }

// A store can be jettisoned when the station holds one that is not the gun or a camera pod.
bool SmsDrawable::Jettisonable(int n) const {
  const StationInfo s = Station(n);
  return s.count > 0 && s.type != wtNone && s.weaponClass != FireControlComputer::wcGun &&
         s.weaponClass != FireControlComputer::wcCamera;
}

// A missing SMS counts as arm state 0. That state shows "SAF" in the simple avionics but an empty
// text in the realistic ones.
const char* SmsDrawable::ArmText() const {
  switch (sms != nullptr ? sms->GetMasterArm() : 0) {
    case 1: return "SIM";
    case 2: return "RDY";
    default: return IsRealisticAvionics() ? "" : "SAF";
  }
}

// The active release profile into the SMS's current settings.
void SmsDrawable::LoadProfile() {
  if (sms == nullptr) return;
  const int p = sms->profileSelector != 0 ? 1 : 0;
  sms->rippleCount = sms->profiles[p].rippleCount;
  sms->rippleSpacing = sms->profiles[p].rippleSpacing;
  sms->SetPair(sms->profilePair[p]);
  // The profile's bomb sub mode means something only to the air-to-ground modes: the page made at
  // the start of a flight leaves navigation's sub mode alone.
  FireControlComputer* fcc = Fcc();
  if (fcc != nullptr && fcc->GetMasterModeGroup() == FireControlComputer::AGGroup) fcc->SetSubMode(sms->profileSubMode[p]);
}

// --- Modes ---

void SmsDrawable::SetDisplayMode(int mode) {
  frameReady = 0;
  // Asking for the weapon page while on it must not run ReselectAaStore again, which would replace
  // the pilot's current store with the remembered one.
  if (mode == Weapon && displayMode == Weapon && IsRealisticAvionics()) return;
  switch (mode) {
    case Inventory:
      jettisonMask = 0;
      break;
    case Weapon:
      jettisonMask = 0;
      ReselectAaStore();
      break;
    case SelJet:
      // Has to be read before displayMode is overwritten below, as it is the page that leaving
      // selective jettison returns to.
      savedDisplayMode = displayMode;
      jettisonMask = savedJettisonMask;
      frameReady = 1;
      break;
    default:
      break;
  }
  displayMode = mode;
}

// Weapon and inventory lead to each other, so repeated steps alternate between them; data input
// and emergency jettison go to the weapon page.
void SmsDrawable::StepPageBack() {
  switch (displayMode) {
    case Off: return;
    case Weapon: SetDisplayMode(Inventory); return;
    case SelJet: SetDisplayMode(savedDisplayMode); return;
    default: SetDisplayMode(Weapon); return;
  }
}

// Entering the weapon page in the air-to-air modes selects the store last chosen for the mode.
void SmsDrawable::ReselectAaStore() {
  FireControlComputer* fcc = Fcc();
  if (sms == nullptr || fcc == nullptr || !IsRealisticAvionics()) return;
  const int mode = fcc->GetMasterMode();
  // Dogfight and missile override are tested by mode because they have groups of their own outside
  // the air-to-air group.
  if (mode != FireControlComputer::Dogfight && mode != FireControlComputer::MissileOverride &&
      fcc->GetMasterModeGroup() != FireControlComputer::AAGroup) {
    return;
  }
  switch (mode) {
    case FireControlComputer::Gun: sms->SelectGun(); break;
    case FireControlComputer::Missile:
      if (fcc->mslSrmLast) {
        sms->SelectIRMissile(fcc->mslSrmId);
      } else {
        sms->SelectRadarMissile(fcc->mslMrmId);
      }
      break;
    case FireControlComputer::Dogfight:
      // The infrared missile is the default: the radar missile needs dfMrmLast set and dfSrmLast
      // clear. With both flags clear, the infrared one is selected.
      if (fcc->dfSrmLast || !fcc->dfMrmLast) {
        sms->SelectIRMissile(fcc->dfSrmId);
      } else {
        sms->SelectRadarMissile(fcc->dfMrmId);
      }
      break;
    case FireControlComputer::MissileOverride:
      // Here the radar missile is the default. The gun needs ovrGunLast set with both missile
      // flags clear, and ovrSrmLast outranks the other two.
      if (fcc->ovrSrmLast) {
        sms->SelectIRMissile(fcc->ovrSrmId);
      } else if (fcc->ovrGunLast && !fcc->ovrMrmLast) {
        sms->SelectGun();
      } else {
        sms->SelectRadarMissile(fcc->ovrMrmId);
      }
      break;
    default: break;
  }
}

// --- The frame ---

void SmsDrawable::OffPage() {
  const ScopedFont font(avionicshook::MfdOffFont());
  display->TextMiddleCentre(0.0f, 0.25f, "SMS");
  display->TextMiddleCentre(0.0f, 0.0f, "OFF");
}

void SmsDrawable::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr || sms == nullptr) return;
  const AircraftClass* aircraft = Aircraft();
  // A vehicle that is not an AircraftClass counts as powered.
  if (aircraft != nullptr && !aircraft->HasPower(kSmsPowerBit)) {
    // The test keeps later unpowered frames from saving Off over the real page. If power fails on
    // the weapon page, Weapon is saved once and comes back with the power, without SetDisplayMode
    // and so with the store and jettison mask unchanged.
    if (displayMode != Off) savedDisplayMode = displayMode;
    displayMode = Off;
  } else if (displayMode == Off) {
    displayMode = savedDisplayMode;
  }
  switch (displayMode) {
    case Off: OffPage(); break;
    case Inventory: DrawInventory(false); break;
    case Weapon: WeaponDisplay(); break;
    case SelJet:
      LabelButton(1, "S-J", nullptr, true);
      DrawBottomRows();
      DrawInventory(true);
      break;
    case EmergJet: EmergencyJettisonDisplay(); break;
    case DataInput: DataInputDisplay(); break;
    default: break;
  }
}

void SmsDrawable::DisplayInit(ImageBuffer* image) {
  MakeOwnDisplay(image, kGreen);
  frameReady = 1;
}

void SmsDrawable::DisplayExit() {
  frameReady = 0;
  DrawableClass::DisplayExit();
}

// Tries the AGM-65's seeker, then the laser pod for guided bombs, then the page's own renderer.
// The result can be null when no renderer has been made.
Display2D* SmsDrawable::GetDisplay() {
  const int n = sms != nullptr ? sms->CurHardpoint() : -1;
  const StationInfo s = Station(n);
  auto* missile = dynamic_cast<MissileClass*>(sms != nullptr ? sms->curWeapon : nullptr);
  SensorClass* seeker = missile != nullptr ? missile->FirstSeeker() : nullptr;
  if (n >= 0 && s.weaponClass == FireControlComputer::wcAgm && sms->curWeaponType == wtAgm65 && seeker != nullptr) {
    // The seeker gets a renderer on first need, drawing on the same image as this page.
    if (seeker->GetDisplay() == nullptr && privateDisplay != nullptr) seeker->DisplayInit(privateDisplay->Image());
    seeker->viewPoint = viewPoint;
    if (WeaponStation* station = sms->Hardpoint(n); station != nullptr) {
      float x = 0.0f, y = 0.0f, z = 0.0f;
      station->GetPosition(&x, &y, &z);
      SimVehicleClass* ship = sms->Ownship();
      const float (*dmx)[3] = ship->DmxRows();
      const float local[3] = {x + kSeekerAhead, y, z};
      for (int i = 0; i < 3; ++i) {
        // Rotates from ship axes to world axes by summing the matrix rows, each weighted by one
        // local coordinate. For a station at (5, 0, 0), local is (10, 0, 0); with a first row of
        // (0, 1, 0) the offset is 10 along world y, and the ship's position is then added.
        seekerCamera[i] = dmx[0][i] * local[0] + dmx[1][i] * local[1] + dmx[2][i] * local[2];
      }
      seekerCamera[0] += static_cast<float>(ship->XPos());
      seekerCamera[1] += static_cast<float>(ship->YPos());
      seekerCamera[2] += static_cast<float>(ship->ZPos());
    }
    return seeker->GetDisplay();
  }
  if (n >= 0 && s.weaponClass == FireControlComputer::wcGbu) {
    if (LaserPodClass* pod = FindLaserPod(sms->Ownship()); pod != nullptr) {
      if (pod->Renderer() == nullptr && privateDisplay != nullptr) pod->DisplayInit(privateDisplay->Image());
      pod->viewPoint = viewPoint;
      // A pod that still has no renderer falls through to the page's own.
      if (pod->Renderer() != nullptr) return pod->Renderer();
    }
  }
  // Reached when the page's own renderer is used. A view position set since the last such call
  // raises viewSend, which lets UpdateWeaponView run the entity's driver; clearing viewValid makes
  // it wait for a new position.
  if (viewValid != 0) viewSend = 1;
  viewValid = 0;
  return privateDisplay.get();
}

void SmsDrawable::UpdateWeaponView() {
  if (sms == nullptr) return;
  SimWeapon* last = sms->lastReleased;
  // The reference changes along with the pointer, so the tracked weapon stays referenced while its
  // position is read below.
  if (last != trackedWeapon) {
    trackedWeapon = last;
    trackedRef_.Reset(last);
  }
  if (trackedWeapon != nullptr && trackedWeapon->IsDead()) {
    trackedWeapon = nullptr;
    trackedRef_.Reset(nullptr);
    // Without this the next call would take the same dead weapon up again as a new one.
    sms->lastReleased = nullptr;
  }
  const StationInfo s = Station(sms->CurHardpoint());
  const bool seekerStore = s.weaponClass == FireControlComputer::wcAgm || s.weaponClass == FireControlComputer::wcRocket ||
                           s.weaponClass == FireControlComputer::wcCamera;
  // What is selected now decides the source, not what was released: a guided bomb on the current
  // station uses the pod's target even while an earlier missile is still tracked.
  if (viewEntity != nullptr && trackedWeapon != nullptr && seekerStore) {
    viewEntity->SetPosition(trackedWeapon->XPos(), trackedWeapon->YPos(), trackedWeapon->ZPos());
    viewValid = 1;
  } else if (viewEntity != nullptr && s.weaponClass == FireControlComputer::wcGbu) {
    const FireControlComputer* fcc = Fcc();
    // A negative x leaves the view entity where it was and viewValid unchanged.
    if (fcc != nullptr && fcc->podTargetX >= 0.0f) {
      viewEntity->SetPosition(fcc->podTargetX, fcc->podTargetY, fcc->podTargetZ);
      viewValid = 1;
    }
  }
  // The position above is updated in any case; just the driver and the group membership depend on
  // viewSend and on the setting's bit. A setting of 3 contains 0x2 and stops here, while 1 does
  // not.
  if (viewSend == 0 || viewEntity == nullptr || (g_nLimitViewCamera & kLimitWeaponView) != 0) return;
  if (viewEntity->EntityDriver() != nullptr) viewEntity->EntityDriver()->Exec(vuxGameTime);
  // The other machines keep the world around the weapon's view too.
  if (vuLocalSessionEntity != nullptr) {
    const std::vector<VU_ID> groups = vuLocalSessionEntity->Groups();
    // The search keeps repeated calls from adding the same group again.
    if (std::find(groups.begin(), groups.end(), viewEntity->Id()) == groups.end()) {
      vuLocalSessionEntity->AddGroup(viewEntity->Id());
    }
  }
}
