// SMSClass: the rocket pods' salvoes (one rocket per call while the spacing counter allows), the
// reload of a pod with unlimited stores, and the fresh missile hung in a launched one's place.
#include <algorithm>

#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponData.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint16_t kOneRocketPerCall = 0x1000;
constexpr uint16_t kRippleSalvo = 0x2000;
constexpr uint16_t kHeldSalvo = 0x0800;
constexpr uint16_t kGuidanceBits = 0x1f;
// LaunchRocket sets the counter to this after a launch and lowers it at the end of the same call,
// leaving 1. The next call that passes the guards only lowers it to 0, and the one after launches,
// so a plain salvo fires on every second such call.
constexpr int kSalvoSpacing = 2;
constexpr uint32_t kDefaultFirePeriod = 60;

}  // namespace

// Fires at most one rocket per call. A result of 0 means the call was blocked or the salvo has
// more to do; 1 means the salvo ended or the release consent was let go during it.
int SMSClass::LaunchRocket() {
  SimFireControl* fcc = ownship != nullptr ? ownship->GetFCC() : nullptr;
  if (fcc == nullptr) {
    smsFlags &= ~kReleaseInProgress;
    return 0;
  }
  const uint32_t now = gSimElapsedMs.load();
  WeaponStation* station = Hardpoint(curHardpoint);
  if (curWeapon == nullptr || !Airborne() || masterArm_ != kArm || now < nextRocketTime || station == nullptr) return 0;
  const WeaponClassData* data = WeaponDataOfType(curWeapon->Type());
  const uint16_t flags = data != nullptr ? data->Flags : 0;
  const bool eachCall = (flags & kOneRocketPerCall) != 0;
  // Consent is checked only once a release is in progress, so the first rocket does not depend on
  // it here. Pods with neither salvo bit run on without it.
  if (!eachCall && (flags & (kRippleSalvo | kHeldSalvo)) != 0 && (smsFlags & kReleaseInProgress) != 0 &&
      !fcc->releaseConsent) {
    return 1;
  }
  // Kept because SelectNextWeapon below can move curHardpoint, while the reload and the final
  // comparison need the station that fired.
  const int here = curHardpoint;
  if (rocketSpacing_ <= 0 || eachCall) {
    if (SimDrawable* rack = station->GetRackDrawable()) rack->SetSwitchMask(0, 0);
    if (SimDrawable* pod = station->GetPodDrawable()) pod->SetSwitchMask(0, 0);
    smsFlags |= kReleaseInProgress;
    // A ripple starts from 0 and falls below it, so the counter never holds back the next call;
    // only nextRocketTime does.
    rocketSpacing_ = (flags & kRippleSalvo) != 0 ? 0 : kSalvoSpacing;
    auto* rocket = dynamic_cast<MissileClass*>(station->weapons);
    if (rocket != nullptr) {
      const int point = station->NumPoints() > 0 ? std::clamp(rocket->rackSlot, 0, station->NumPoints() - 1) : 0;
      if (station->NumPoints() > 0) {
        station->GetSubPosition(point, &rocket->initXLoc, &rocket->initYLoc, &rocket->initZLoc);
        station->GetSubRotation(point, &rocket->initYaw, &rocket->initPitch);
      }
      const bool guided = data != nullptr && (data->Guidance & kGuidanceBits) != 0;
      rocket->Launch(guided ? fcc->ReleaseTarget() : nullptr);
      // An unguided rocket is launched with no target and then told to drop any it still holds.
      if (!guided) rocket->DropTarget();
      rocket->shooterPilotSlot = ownship->ReportedPilotSlot();
      if (vuDatabase != nullptr && vuDatabase->Insert(rocket) != 0) SimDriver.WakeObject(rocket);
      fcc->NoteLaunch();
      --station->weaponCount;
      DetachFromStation(here, rocket);
      // Gives back the reference the station held, as taken in ReloadRocketPod, after the rocket
      // is in the database and off the chain.
      VuDeReferenceEntity(rocket);
      // The chain's new head is the next rocket, or null when the pod is empty; otherwise the
      // selection would stay on the rocket just fired.
      curWeapon = station->weapons;
      if (station->weaponCount > 0 && rocket->Drawable() != nullptr) rocket->Drawable()->SetLabel("");
      const uint32_t period = rocket->auxData != nullptr ? static_cast<uint32_t>(rocket->auxData->RocketFirePeriod_ms)
                                                         : kDefaultFirePeriod;
      // Calls before this time return at the guard without lowering the spacing counter. With the
      // default period, a launch at 1000 blocks calls until 1060.
      nextRocketTime = now + period;
    }
  }
  --rocketSpacing_;
  if (station->weaponCount > 0 && !eachCall) return 0;
  // The refill comes before the next selection, so that the search already sees this pod as
  // loaded.
  if ((smsFlags & kUnlimitedStores) != 0) ReloadRocketPod(here, station->weapons);
  SelectNextWeapon(1);
  // A finished salvo does not stay on its own station even if the search came back to it; a pod
  // that fires one rocket per call keeps its selection until it is empty.
  if ((!eachCall && curHardpoint == here) || (eachCall && station->weaponCount <= 0)) SetCurrentHardpoint(-1, nullptr);
  smsFlags &= ~kReleaseInProgress;
  return 1;
}

void SMSClass::ReloadRocketPod(int n, SimWeapon* old) {
  WeaponStation* station = Hardpoint(n);
  if (station == nullptr) return;
  const RocketData* rockets = RocketDataOf(station->GetPodId());
  const int count = rockets != nullptr ? rockets->numRockets : kDefaultRocketCount;
  // The old chain goes whole (old is its head when rockets were left).
  (void)old;
  while (SimWeapon* w = station->weapons) {
    // The link is read and the head moved on before the reference is given up, since that may
    // destroy the rocket.
    station->weapons = w->nextOnStation;
    w->nextOnStation = nullptr;
    VuDeReferenceEntity(w);
  }
  station->weaponCount = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    // Each new rocket goes to the front, so the slots are made from the highest down. For a count
    // of 3 they are created as 2, 1, 0 and the chain reads 0, 1, 2, which is the order
    // LaunchRocket takes them in.
    SimWeapon* rocket = CreateMissile(ownship, station->weaponId, count - 1 - i);
    if (rocket == nullptr) continue;
    VuReferenceEntity(rocket);
    rocket->nextOnStation = station->weapons;
    station->weapons = rocket;
  }
}

// Puts a new missile with the old one's rack slot into the same place in the chain. weaponCount is
// not changed, and no reference to old is given up here, so both stay with the caller. If no
// missile can be made, the station is left as it was.
void SMSClass::ReplaceMissile(int n, SimWeapon* old) {
  WeaponStation* station = Hardpoint(n);
  if (station == nullptr || old == nullptr) return;
  auto* fresh = dynamic_cast<MissileClass*>(CreateMissile(ownship, station->weaponId, old->rackSlot));
  if (fresh == nullptr) return;
  VuReferenceEntity(fresh);
  fresh->isCaged = 1, fresh->isSlave = 1, fresh->isSpot = 1, fresh->isTD = 0;
  bool placed = false;
  // Walking the links themselves lets the first store be replaced by the same code as one further
  // down.
  for (SimWeapon** link = &station->weapons; *link != nullptr; link = &(*link)->nextOnStation) {
    if (*link == old) {
      fresh->nextOnStation = old->nextOnStation;
      old->nextOnStation = nullptr;
      *link = fresh;
      placed = true;
      break;
    }
  }
  // The old missile may already be off the chain; the fresh one then goes to its end.
  if (!placed) {
    SimWeapon** link = &station->weapons;
    while (*link != nullptr) link = &(*link)->nextOnStation;
    *link = fresh;
  }
  if (Visible(n) && ownship != nullptr && ownship->Drawable() != nullptr) {
    if (SimDrawable* drawable = weapongraphics::CreateWeapon(fresh); drawable != nullptr) {
      fresh->SetDrawable(drawable);
      SimDrawable* holder = station->GetRackDrawable() != nullptr ? station->GetRackDrawable() : ownship->Drawable();
      weapongraphics::Attach(holder, drawable,
                             station->GetRackDrawable() != nullptr ? std::max(fresh->rackSlot, 0) : ModelSlot(n));
      // Set only when a model was really hung, because RemoteRelease trusts this flag to find a
      // store it can take off.
      fresh->shownOnStation = true;
    }
  }
}
