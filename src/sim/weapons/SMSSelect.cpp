// SMSClass: the master arm and the coolant, the per-frame step, the current selection and the
// steps that change it by class, by type and after a release, and the fire control mode of a type.
#include <algorithm>
#include <cmath>

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Drawable.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/base/VuEntityType.h"

namespace {

// The first station after the current one (wrapping round, the current one last) whose store
// matches and still holds a weapon becomes current; none leaves no current station.
template <class Matches>
int SelectNextStation(SMSClass& sms, Matches matches) {
  // With five stations and station 3 current the order is 4, 0, 1, 2, 3; with none current it
  // starts at 0. If there are no stations the loop does not run, so the remainder by count is
  // never taken with zero.
  const int count = sms.NumHardpoints();
  const int start = sms.CurHardpoint() >= 0 ? sms.CurHardpoint() + 1 : 0;
  for (int i = 0; i < count; ++i) {
    const int n = (start + i) % count;
    WeaponStation* station = sms.Hardpoint(n);
    if (station != nullptr && matches(*station) && station->weapons != nullptr) {
      sms.SetCurrentHardpoint(n, station->weapons);
      return 1;
    }
  }
  sms.SetCurrentHardpoint(-1, nullptr);
  return 0;
}

// Seconds, as Exec adds and subtracts the frame time: the ceiling of coolTimer, the warming time
// after which the coolant state returns to 0, and the point where mavTimer stops rising.
constexpr float kCoolTime = 3.0f;
constexpr float kWarmTime = 60.0f;
constexpr float kMavWarmUp = 5.0f;
constexpr int kGunClass = 3;
constexpr int kPodClass = 7;
constexpr int kRocketClass = 9;

}  // namespace

int SMSClass::SpecificOf(const SimWeapon* weapon) {
  const VuEntityType* type = weapon != nullptr ? weapon->EntityType() : nullptr;
  // A missing weapon or type gives 0, which is none of the missile specifics the air-to-air
  // finders look for.
  return type != nullptr ? type->classInfo[4] : 0;
}

int SMSClass::MasterMode() const {
  const SimFireControl* fcc = ownship != nullptr ? ownship->GetFCC() : nullptr;
  return fcc != nullptr ? fcc->GetMasterMode() : -1;
}

int SMSClass::ModeGroup() const {
  const SimFireControl* fcc = ownship != nullptr ? ownship->GetFCC() : nullptr;
  // Without a fire control the -1 equals neither group the air-to-air steps test for, so they
  // leave the modes alone.
  return fcc != nullptr ? fcc->GetMasterModeGroup() : -1;
}

bool SMSClass::Airborne() const { return ownship != nullptr && !ownship->OnGround(); }

float SMSClass::LoadFactor() const {
  const AirframeClass* airframe = Airframe();
  return airframe != nullptr ? airframe->nzcgb : 1.0f;
}

void SMSClass::SetMasterArm(int state) {
  masterArm_ = state;
  // Only the player's aircraft begins cooling, and going to kSafe does not stop it. Arming again
  // puts state 1 back, but coolTimer is kept, so a seeker already cooled returns to state 2 at the
  // next Exec.
  if (IsPlayerVehicle(ownship) && (state == kSim || state == kArm)) coolantState = 1;
}

// The arm steps round in the order safe, simulated, armed and back to safe.
void SMSClass::StepMasterArm() {
  if (masterArm_ == kArm) {
    SetMasterArm(kSafe);
    return;
  }
  SetMasterArm(masterArm_ == kSafe ? kSim : kArm);
  changed = 1;
}

uint32_t SMSClass::RippleInterval() const {
  const float vx = ownship != nullptr ? ownship->XDelta() : 0.0f, vy = ownship != nullptr ? ownship->YDelta() : 0.0f;
  // A hovering or stopped release would divide by zero: at least 1 ft/s.
  const float groundSpeed = std::max(1.0f, std::sqrt(vx * vx + vy * vy));
  // Distance over speed, in milliseconds: a spacing of 100 ft at 500 ft/s gives 200.
  return static_cast<uint32_t>(std::lround(static_cast<float>(rippleSpacing) / groundSpeed * 1000.0f));
}

void SMSClass::Exec() {
  const float dt = gMajorFrameSec;
  const uint32_t now = gSimElapsedMs.load();
  // A ripple belongs to bombs, so selecting another kind of weapon cancels what is left of it. An
  // empty selection does not.
  if (ripplesLeft > 0 && curWeapon != nullptr && !curWeapon->IsBomb()) ripplesLeft = 0, nextRippleTime = 0;
  if (ripplesLeft > 0 && nextRippleTime < now) {
    DropBomb(1);
    // The old value is compared and then lowered, so 1 means the bomb just dropped was the last:
    // the release flag goes and the timer is reset. With 3 left, three drops follow and the third
    // ends the release.
    if (ripplesLeft-- == 1) {
      smsFlags &= ~kReleaseInProgress;
      nextRippleTime = 0;
    } else {
      nextRippleTime = now + RippleInterval();
    }
  }
  if (IsRealisticAvionics()) {
    // The timer climbs while mavPower is 0 and falls otherwise. The limits are tested before each
    // step, so it can pass 5 or -1 by up to one frame.
    if (mavPower == 0 && mavTimer <= kMavWarmUp) mavTimer += dt;
    if (mavPower != 0 && mavTimer >= -1.0f) mavTimer -= dt;
  }
  // The states as this step runs them: 1 is cooling down, 2 cooled, 3 warming up again and 0 at
  // rest. States 1 and 2 both use up coolant and work off warmTimer; 3 gives coolTimer back, so a
  // seeker that warmed for one second needs about one second to cool again.
  if (coolantState == 1) {
    coolTimer -= dt;
    if (coolTimer <= 0.0f) coolantState = 2, coolTimer = 0.0f;
  }
  if (coolantState == 1 || coolantState == 2) {
    coolantLeft -= dt;
    warmTimer = std::max(0.0f, warmTimer - dt);
  } else if (coolantState == 3) {
    warmTimer += dt;
    coolTimer = std::min(kCoolTime, coolTimer + dt);
    if (warmTimer >= kWarmTime) coolTimer = kCoolTime, coolantState = 0;
  }
  // An empty supply turns cooling into warming. State 0 is left out, or a seeker that had finished
  // warming would be sent back to 3 each frame.
  if (coolantLeft <= 0.0f && coolantState != 0) coolantState = 3;
  // Counted in hundredths of a second and only in the air: a frame of 0.05 s adds 5.
  if (Airborne()) pageElapsed += static_cast<int32_t>(std::lround(dt * 100.0f));
  if (drawable != nullptr && CurrentSmsPageHooks().update != nullptr) CurrentSmsPageHooks().update(drawable);
  // The count shown depends on the selection: -1 for no station, tens of rounds for a gun (515
  // gives 51), and otherwise the total over the stations carrying the same weaponId, not just the
  // current one. In gun mode on a station without a gun it is 0.
  if (curHardpoint < 0) {
    curWeaponCount = -1;
  } else if (curWeaponClass == kGunClass || MasterMode() == SimFireControl::kGun) {
    const auto* gun = dynamic_cast<const GunClass*>(GetHardpointWeapon(curHardpoint));
    curWeaponCount = gun != nullptr ? gun->numRoundsRemaining / 10 : 0;
  } else {
    int count = 0;
    for (int n = 0; n < numHardpoints; ++n) {
      if (hardpoints[static_cast<size_t>(n)]->weaponId == curWeaponId) count += hardpoints[static_cast<size_t>(n)]->weaponCount;
    }
    curWeaponCount = count;
  }
}

void SMSClass::SetCurrentHardpoint(int n, SimWeapon* weapon) {
  // Saved before anything is overwritten, as RestorePreviousSelection needs it. Only one step is
  // remembered: a second call replaces it.
  prevHardpoint = curHardpoint, prevRackPoint = curRackPoint;
  WeaponStation* station = Hardpoint(n);
  if (station == nullptr) {
    curWeapon = nullptr, curWeaponId = -1, curWeaponDomain = 0, curWeaponType = wtNone, curWeaponClass = kNoClass;
  } else {
    curHardpoint = n;
    // A valid station may come with no weapon. The rack point is then -1, but type, class and id
    // still describe the station.
    curRackPoint = weapon != nullptr ? weapon->rackSlot : -1;
    curWeapon = weapon;
    curWeaponType = station->GetWeaponType();
    curWeaponClass = station->GetWeaponClass();
    curWeaponId = station->weaponId;
    curWeaponDomain = station->GetWeaponDomain();
  }
  // Needed on both paths, since the limits have to follow a cleared selection as well as a new
  // one.
  UpdateStoresLimits();
}

void SMSClass::ResetCurrentWeapon(int n) {
  if (curWeapon != nullptr) {
    // The display must be let go before the fields below are cleared, because curWeapon and
    // curWeaponType tell which one to leave: the missile's own seeker, or for a guided bomb the
    // first laser pod among the aircraft's sensors.
    if (curWeaponType == wtAgm88 || curWeaponType == wtAgm65) {
      // The missile's own seeker lets its display go.
      if (auto* missile = dynamic_cast<MissileClass*>(curWeapon); missile != nullptr && missile->Seeker(0) != nullptr) {
        missile->Seeker(0)->DisplayExit();
      }
    } else if (curWeaponType == wtGBU && ownship != nullptr) {
      for (int i = 0; i < ownship->SensorCount(); ++i) {
        auto* pod = dynamic_cast<DrawableClass*>(ownship->Sensor(i));
        if (pod != nullptr && ownship->Sensor(i)->IsLaserPod()) {
          pod->DisplayExit();
          break;
        }
      }
    }
  }
  curRackPoint = -1, curWeapon = nullptr, curWeaponId = -1, curHardpoint = n;
  curWeaponType = wtNone, curWeaponClass = kNoClass;
}

void SMSClass::RestorePreviousSelection() {
  curHardpoint = prevHardpoint, curRackPoint = prevRackPoint;
  WeaponStation* station = Hardpoint(curHardpoint);
  if (station == nullptr) {
    curWeapon = nullptr, curWeaponId = -1, curWeaponDomain = 0, curWeaponType = wtNone, curWeaponClass = kNoClass;
    return;
  }
  // No weapon pointer was saved, so the station's first store is taken. A store released in the
  // meantime cannot come back this way.
  curWeapon = station->weapons;
  curWeaponType = station->GetWeaponType(), curWeaponClass = station->GetWeaponClass();
  curWeaponId = station->weaponId, curWeaponDomain = station->GetWeaponDomain();
}

void SMSClass::SetWeaponType(int type) { curWeaponType = type; }

void SMSClass::SelectWeapon(int type, int weaponClass) {
  // The exact type is preferred; any store of the class is accepted only when the type is not
  // found.
  if (FindWeaponType(type) == 0) FindWeaponClass(weaponClass, 1);
}

int SMSClass::FindWeaponClass(int weaponClass, int clearIfNone) {
  if (WeaponStation* station = Hardpoint(curHardpoint); station != nullptr) {
    // The reset runs even if the same station is chosen again, so the old display is left first.
    // The station pointer was fetched before it and stays usable.
    ResetCurrentWeapon(curHardpoint);
    if (station->GetWeaponClass() == weaponClass && station->weapons != nullptr) {
      SetCurrentHardpoint(curHardpoint, station->weapons);
      return 1;
    }
  }
  (void)clearIfNone;
  // A failed search clears the current weapon whatever clearIfNone says.
  return SelectNextStation(*this, [weaponClass](const WeaponStation& s) { return s.GetWeaponClass() == weaponClass; });
}

int SMSClass::FindWeaponType(int type) {
  if (WeaponStation* station = Hardpoint(curHardpoint); station != nullptr) {
    // With at least two stores on a matching station the second in the chain is chosen at once,
    // with no reset, so the seeker display is not left in between.
    if (station->GetWeaponType() == type && station->weapons != nullptr && station->weapons->nextOnStation != nullptr) {
      SetCurrentHardpoint(curHardpoint, station->weapons->nextOnStation);
      return 1;
    }
    ResetCurrentWeapon(curHardpoint);
    if (station->GetWeaponType() == type && station->weapons != nullptr) {
      SetCurrentHardpoint(curHardpoint, station->weapons);
      return 1;
    }
  }
  return SelectNextStation(*this, [type](const WeaponStation& s) { return s.GetWeaponType() == type; });
}

// Moves to another store like the current one. A plain step goes on along the rack and then round
// the stations; after a release the search begins at the far end of the aircraft. Guns are never
// stepped away from here.
void SMSClass::SelectNextWeapon(int afterRelease) {
  WeaponStation* current = Hardpoint(curHardpoint);
  if (current == nullptr) return;
  const int here = curHardpoint;
  // Read now, because ResetCurrentWeapon sets curRackPoint to -1 and the rack search would then
  // begin again at the first slot.
  const int r = afterRelease != 0 ? -1 : curRackPoint;
  const int id = current->weaponId, weaponClass = current->GetWeaponClass(), type = current->GetWeaponType();
  if (weaponClass == kGunClass) return;
  ResetCurrentWeapon(here);
  int found = -1;
  SimWeapon* weapon = nullptr;
  auto loaded = [&](int n, bool byClass) {
    WeaponStation* s = Hardpoint(n);
    if (s == nullptr || s->weapons == nullptr) return false;
    // Two degrees of likeness: the same weaponId, or as a fallback the same class and type under
    // another id.
    return byClass ? s->GetWeaponClass() == weaponClass && s->GetWeaponType() == type : s->weaponId == id;
  };
  if (afterRelease == 0) {
    for (SimWeapon* w = current->weapons; w != nullptr && weapon == nullptr; w = w->nextOnStation) {
      // With slots 0, 1 and 2 and slot 1 current this takes slot 2; from slot 2 nothing is higher
      // and the search passes to the other stations.
      if (w->rackSlot > r) weapon = w, found = here;
    }
    for (int i = 1; i < numHardpoints && found < 0; ++i) {
      if (loaded((here + i) % numHardpoints, false)) found = (here + i) % numHardpoints;
    }
  } else if (here > numHardpoints / 2) {
    // Searching from the opposite end makes releases change sides. With ten stations and the same
    // store on 2 and 8, a release from 8 counts up and finds 2, and one from 2 counts down and
    // finds 8.
    for (int n = 0; n < numHardpoints && found < 0; ++n) {
      if (loaded(n, false)) found = n;
    }
  } else {
    for (int n = numHardpoints - 1; n >= 0 && found < 0; --n) {
      if (loaded(n, false)) found = n;
    }
  }
  // Rockets accept only the same weaponId. For the others the walk ends on the station it started
  // from, since i runs up to numHardpoints.
  if (found < 0 && weaponClass != kRocketClass) {
    for (int i = 1; i <= numHardpoints && found < 0; ++i) {
      if (loaded((here + i) % numHardpoints, true)) found = (here + i) % numHardpoints;
    }
  }
  if (found >= 0) {
    SetCurrentHardpoint(found, weapon != nullptr ? weapon : Hardpoint(found)->weapons);
  } else if (weaponClass == kPodClass) {
    // A pod stays selected as a station with no weapon, so its type and class remain known when no
    // store is left.
    SetCurrentHardpoint(here, nullptr);
  } else {
    SetCurrentHardpoint(-1, nullptr);
  }
}

void SMSClass::SetModeForWeaponType(int type, int from) {
  SimFireControl* fcc = ownship != nullptr ? ownship->GetFCC() : nullptr;
  if (fcc == nullptr) return;
  const bool realistic = IsRealisticAvionics();
  const int level = gPlayerOptions.AvionicsLevel;
  auto set = [fcc](int master, int sub) {
    fcc->SetMasterMode(master);
    if (sub >= 0) fcc->SetSubMode(sub);
  };
  switch (type) {
    case wtGuns:
      if (from == 1) {
        // When the air-to-air side asks (from is 1) and group 3 is already active, its mode is
        // kept. Other callers get the gun with the strafing sub-mode.
        if (fcc->GetMasterModeGroup() != 3) fcc->SetMasterMode(SimFireControl::kGun);
      } else {
        set(SimFireControl::kGun, SimFireControl::kSTRAF);
      }
      break;
    case wtAim9:
    case wtAim120: {
      const int sub = type == wtAim9 ? 4 : 5;
      // In a dogfight the master mode stays and only the sub-mode follows the missile.
      if (fcc->GetMasterMode() == SimFireControl::kDogfight) {
        fcc->SetSubMode(sub);
      } else {
        set(SimFireControl::kMissile, sub);
      }
      break;
    }
    case wtAgm88: set(SimFireControl::kAirGroundHARM, 15); break;
    // The condition takes in both tests: 13 needs unrealistic avionics and level 2 together, and
    // every other case gives 14.
    case wtAgm65: set(SimFireControl::kAirGroundMissile, !realistic && level == 2 ? 13 : 14); break;
    case wtMk82:
    case wtMk84:
      // A bomb sub-mode already chosen survives a step between bombs; only the rocket and strafing
      // ones are replaced.
      if (fcc->GetMasterMode() == SimFireControl::kAirGroundBomb && fcc->GetSubMode() != SimFireControl::kRCKT &&
          fcc->GetSubMode() != SimFireControl::kSTRAF) {
        break;
      }
      set(SimFireControl::kAirGroundBomb, realistic ? profileSubMode[profileSelector & 1] : SimFireControl::kCCRP);
      break;
    case wtGBU:
      // The two branches are opposite at level 2: realistic avionics give 14 there, the others 13.
      if (realistic) {
        set(SimFireControl::kAirGroundLaser, level >= 2 ? 14 : 13);
      } else {
        set(SimFireControl::kAirGroundLaser, level == 2 ? 13 : 14);
      }
      break;
    case wtLAU: set(SimFireControl::kAirGroundBomb, SimFireControl::kRCKT); break;
    case wtFixed:
      // Only class 10 of this type has a mode of its own; its other stores leave the mode
      // unchanged.
      if (WeaponStation* s = Hardpoint(curHardpoint); s != nullptr && s->GetWeaponClass() == 10) {
        fcc->SetMasterMode(SimFireControl::kAirGroundCamera);
      }
      break;
    case wtNone: fcc->SetMasterMode(SimFireControl::kNav); break;
    default: break;
  }
}

void SMSClass::StepMissileSeekerMode(int reset) {
  SimFireControl* fcc = ownship != nullptr ? ownship->GetFCC() : nullptr;
  if (fcc == nullptr) return;
  if (reset != 0) {
    seekerModeStep = 0;
    fcc->SetSubMode(14);
    return;
  }
  const int subs[3] = {13, 13, 14};
  seekerModeStep = (seekerModeStep + 1) % 3;
  // After a reset (step 0, sub-mode 14) the calls give step 1 with 13, step 2 with 13, then step 0
  // with 14 again.
  fcc->SetSubMode(subs[seekerModeStep == 0 ? 2 : seekerModeStep - 1]);
}
