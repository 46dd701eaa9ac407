// SMSClass: the bomb settings and the releases of bombs and missiles, with the pair and the ripple,
// and the fresh stores that take a released one's place.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponData.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuDatabase.h"

namespace {

// Steps the bomb settings and turns a hanging weapon into a free one. DropBomb checks the
// conditions, lets ReleaseOne drop the current bomb, perhaps a second for a pair, and sets up the
// ripple; LaunchMissile does the whole job for missiles. Both release paths work on curWeapon and
// curHardpoint, take the drawable off, then either lower the counts or put a fresh weapon in the
// old one's place, and insert the released weapon in the entity database before the station's
// reference is given up. Selecting the next weapon comes last, because it moves the shared
// selection.
constexpr float kMaxReleaseBank = 1.0471975f;
constexpr int kBombClass = 2;
constexpr int kRocketClass = 9;
constexpr int kWideRippleSubtype = 4;
constexpr uint16_t kTrackDetach = 10;
constexpr int kLaunchSound = 3, kOtherLaunchSound = 11;
constexpr int32_t kMissileFixLaunchSound = 0x80;

bool BombSettingsApply(int weaponClass) {
  return weaponClass == kBombClass || (weaponClass == kRocketClass && IsRealisticAvionics());
}

}  // namespace

void SendStoresTrack(SimVehicleClass* owner, uint16_t kind, int n) {
  // Only the machine that owns the vehicle reports the change, so the other machines do not send
  // the same message again.
  if (owner == nullptr || !owner->IsLocal()) return;
  auto* message = new TrackMsg(kind, owner->Id(), LocalGameTarget(), true);
  message->value = static_cast<uint16_t>(n);
  message->trackedId = owner->Id();
  VortanSendMessage(message, true);
}

void SMSClass::SetPair(int on) {
  if (!BombSettingsApply(curWeaponClass)) return;
  pair = on;
  // The lowest bit of profileSelector picks one of two profiles, and the realistic avionics keep
  // their own copy of the setting there.
  if (IsRealisticAvionics()) profilePair[profileSelector & 1] = pair != 0 ? 1 : 0;
}

void SMSClass::IncrementRippleCount() {
  if (!BombSettingsApply(curWeaponClass)) return;
  const VuEntityType* type = ownship != nullptr ? ownship->EntityType() : nullptr;
  const int modulus = type != nullptr && type->classInfo[3] == kWideRippleSubtype ? 24 : 19;
  // The count runs from 0 and wraps at the modulus: 18 goes back to 0 for most types, 23 for the
  // wide one.
  rippleCount = (rippleCount + 1) % modulus;
  if (IsRealisticAvionics()) profiles[profileSelector & 1].rippleCount = rippleCount;
}

void SMSClass::IncrementRippleSpacing() {
  if (!BombSettingsApply(curWeaponClass)) return;
  // From 0 the spacing goes 50, 100, 150 and back to 0, since 150 + 50 leaves no remainder.
  rippleSpacing = (rippleSpacing + 50) % 200;
  if (IsRealisticAvionics()) profiles[profileSelector & 1].rippleSpacing = rippleSpacing;
}

void SMSClass::DecrementRippleCount() { NotBuiltYet("SMSClass::DecreaseRipple"); }
void SMSClass::DecrementRippleSpacing() { NotBuiltYet("SMSClass::DecreaseInterval"); }

void SMSClass::IncrementArmingDelay() {
  // A negative delay is left untouched; the others climb in growing steps, such as 295 to 315 to
  // 345, and start again at 75 once they reach 1000.
  if (armingDelay < 0.0f) return;
  if (armingDelay < 300.0f) {
    armingDelay += 20.0f;
  } else if (armingDelay < 500.0f) {
    armingDelay += 30.0f;
  } else if (armingDelay < 1000.0f) {
    armingDelay += 40.0f;
  } else {
    armingDelay = 75.0f;
  }
}

void SMSClass::IncrementBurstAltitude() {
  WeaponStation* station = Hardpoint(curHardpoint);
  const StationWeaponData* data = station != nullptr ? station->GetWeaponData() : nullptr;
  // The burst altitude can be changed only while the current station carries a cluster weapon; an
  // empty selection has no data and ends here too.
  if (data == nullptr || (data->flags & kStationClusterBit) == 0) return;
  if (burstAltitude < 900.0f) {
    burstAltitude += 200.0f;
  } else if (burstAltitude < 1800.0f) {
    burstAltitude += 300.0f;
  } else if (burstAltitude < 3000.0f) {
    burstAltitude += 400.0f;
  } else {
    // Starting at 300 the steps are 500, 700, 900, 1200, 1500, 1800, 2200, 2600 and 3000, and then
    // 300 again.
    burstAltitude = 300.0f;
  }
  if (IsRealisticAvionics()) clusterBurstAltitude = static_cast<int32_t>(burstAltitude);
}

void SMSClass::DecrementBurstAltitude() {
  WeaponStation* station = Hardpoint(curHardpoint);
  const StationWeaponData* data = station != nullptr ? station->GetWeaponData() : nullptr;
  if (data == nullptr || (data->flags & kStationClusterBit) == 0) return;
  // The bounds are tested with greater-than so that the way down meets the same values as the way
  // up: 1800 goes to 1500, 900 to 700, and 300 wraps to 3000.
  if (burstAltitude > 1800.0f) {
    burstAltitude -= 400.0f;
  } else if (burstAltitude > 900.0f) {
    burstAltitude -= 300.0f;
  } else if (burstAltitude > 300.0f) {
    burstAltitude -= 200.0f;
  } else {
    burstAltitude = 3000.0f;
  }
  if (IsRealisticAvionics()) clusterBurstAltitude = static_cast<int32_t>(burstAltitude);
}

bool SMSClass::ReleaseOne(int n) {
  WeaponStation* station = Hardpoint(n);
  // The bomb comes from curWeapon, not from the station, so the caller must pass the hardpoint it
  // hangs on. Anything but a bomb is refused before any state changes.
  auto* bomb = dynamic_cast<BombClass*>(curWeapon);
  if (station == nullptr || bomb == nullptr) return false;
  smsFlags |= kReleaseInProgress;
  float p[3] = {0.0f, 0.0f, 0.0f};
  // DrawStation stored this offset in the vehicle's frame. A station without points leaves it at
  // zero, and the bomb starts at the vehicle's own position.
  if (station->NumPoints() > 0) station->GetSubPosition(std::clamp(bomb->rackSlot, 0, station->NumPoints() - 1), &p[0], &p[1], &p[2]);
  const float (*m)[3] = ownship->DmxRows();
  // Each offset component scales one row of the rotation matrix, which turns the offset into world
  // axes: an offset of (0, 0, 2) adds twice the third row to the vehicle's position.
  const float at[3] = {static_cast<float>(ownship->XPos()) + p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0],
                       static_cast<float>(ownship->YPos()) + p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1],
                       static_cast<float>(ownship->ZPos()) + p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2]};
  const float v[3] = {ownship->XDelta(), ownship->YDelta(), ownship->ZDelta()};
  const StationWeaponData* data = station->GetWeaponData();
  bomb->burstAltitude = burstAltitude;
  bomb->Release(at, v, data != nullptr ? data->dragFactor : 0.0f, nullptr);
  bomb->shooterPilotSlot = ownship->ReportedPilotSlot();
  if (drawable != nullptr) lastReleased = bomb;
  if (SimDrawable* drawable = bomb->Drawable(); drawable != nullptr && Visible(n)) {
    SimDrawable* holder = station->GetRackDrawable() != nullptr ? station->GetRackDrawable() : ownship->Drawable();
    const int slot = station->GetRackDrawable() != nullptr ? std::max(bomb->rackSlot, 0) : ModelSlot(n);
    if (holder != nullptr) weapongraphics::Detach(holder, drawable, slot);
  }
  bomb->shownOnStation = false;
  if ((smsFlags & kUnlimitedStores) != 0) {
    ReplaceBomb(n, bomb);
  } else {
    const int c = station->GetWeaponClass();
    if (c >= 0 && c < kWeaponClasses) --classCount[c];
    --station->weaponCount;
    // As long as the count covers the points, a fresh bomb fills the gap; below that the place
    // stays empty. With three points, five bombs left means a replacement and two left means none.
    if (station->weaponCount < station->NumPoints()) {
      DetachFromStation(n, bomb);
      SendStoresTrack(ownship, kTrackDetach, n);
    } else {
      ReplaceBomb(n, bomb);
    }
  }
  RemoveStore(n, station->weaponId);
  // Waking the bomb and sending the fire message depend on the insertion, so a bomb the database
  // refuses is not announced.
  if (vuDatabase != nullptr && vuDatabase->Insert(bomb) != 0) {
    SimDriver.WakeObject(bomb);
    ownship->SendFireMessage(bomb, 1, true, nullptr, vuNullId);
  }
  // The station held the hanging bomb; the entity database holds the falling one.
  VuDeReferenceEntity(bomb);
  SelectNextWeapon(1);
  // If the selection did not move on, the released bomb is still in curWeapon and has to be
  // cleared, or the next drop would release it again. Only the address is compared, because the
  // reference is already gone.
  if (curWeapon == bomb) curWeapon = nullptr;
  return true;
}

int SMSClass::DropBomb(int allowRipple) {
  SimFireControl* fcc = ownship != nullptr ? ownship->GetFCC() : nullptr;
  if (!Airborne() || curWeapon == nullptr || LoadFactor() < 0.0f || masterArm_ != kArm) {
    if (fcc != nullptr) fcc->ClearReleaseRequest();
    return 0;
  }
  WeaponStation* station = Hardpoint(curHardpoint);
  // The current weapon should be the head of its station's chain. If it is not, the hardpoint
  // whose head it is becomes the current one, since ReleaseOne takes the position and the counts
  // from that station.
  if (station == nullptr || station->weapons != curWeapon) {
    for (int n = 0; n < numHardpoints; ++n) {
      if (Hardpoint(n)->weapons == curWeapon) {
        curHardpoint = n;
        LogPrint(LogCat::weapon, LogLevel::trace, "Adjusting hardpoint to %d\n", n);
        break;
      }
    }
  }
  // At 60 degrees of bank or more (pi / 3 radians) nothing drops, and unlike the checks above this
  // leaves the release request standing.
  if (std::fabs(ownship->Roll()) >= kMaxReleaseBank) return 0;
  const int first = curHardpoint;
  if (!ReleaseOne(curHardpoint)) return 0;
  // ReleaseOne has already selected the next weapon. The second bomb of the pair must come from
  // another hardpoint, except at numHardpoints / 2 + 1, which may give both: hardpoint 6 of 10.
  if (pair != 0 && allowRipple != 0 && (curHardpoint != first || curHardpoint == numHardpoints / 2 + 1) &&
      curWeapon != nullptr) {
    ReleaseOne(curHardpoint);
  }
  if (ripplesLeft <= 0) {
    if (allowRipple != 0 && (fcc == nullptr || !fcc->IsReleasePending())) {
      // The first bomb is already gone, and the ripple cannot outlast the stock: a ripple count of
      // 5 with 4 weapons in curWeaponCount leaves 3 to come.
      ripplesLeft = std::min(rippleCount, curWeaponCount - 1);
      if (ripplesLeft < 1) ripplesLeft = 0;
    }
    nextRippleTime = gSimElapsedMs.load() + RippleInterval();
    if (ripplesLeft == 0) smsFlags &= ~kReleaseInProgress;
  } else if (ripplesLeft == 1) {
    // ripplesLeft is not lowered in this method, so a value of 1 marks the last bomb of a running
    // ripple, and the release is over.
    smsFlags &= ~kReleaseInProgress;
  }
  return 1;
}

void SMSClass::ReplaceBomb(int n, SimWeapon* old) {
  WeaponStation* station = Hardpoint(n);
  if (station == nullptr || old == nullptr) return;
  SimWeapon* fresh = CreateBomb(ownship, station->weaponId, old->rackSlot);
  // With no replacement the old bomb is still unlinked, so the station does not go on holding a
  // released weapon. Its reference is left for the caller to release.
  if (fresh == nullptr) {
    DetachFromStation(n, old);
    return;
  }
  VuReferenceEntity(fresh);
  for (SimWeapon** link = &station->weapons; *link != nullptr; link = &(*link)->nextOnStation) {
    if (*link == old) {
      // The fresh bomb takes over the old one's link as well as its rack slot, so the order of the
      // chain does not change.
      fresh->nextOnStation = old->nextOnStation;
      old->nextOnStation = nullptr;
      *link = fresh;
      break;
    }
  }
  if (Visible(n) && ownship != nullptr && ownship->Drawable() != nullptr) {
    if (SimDrawable* drawable = weapongraphics::CreateWeapon(fresh); drawable != nullptr) {
      fresh->SetDrawable(drawable);
      SimDrawable* holder = station->GetRackDrawable() != nullptr ? station->GetRackDrawable() : ownship->Drawable();
      weapongraphics::Attach(holder, drawable, station->GetRackDrawable() != nullptr ? std::max(fresh->rackSlot, 0)
                                                                                     : std::max(n - 1, 0));
      fresh->shownOnStation = true;
    }
  }
}

int SMSClass::LaunchMissile() {
  SimFireControl* fcc = ownship != nullptr ? ownship->GetFCC() : nullptr;
  if (fcc == nullptr) {
    smsFlags &= ~kReleaseInProgress;
    return 0;
  }
  if (curWeapon == nullptr || !Airborne() || masterArm_ != kArm) return 0;
  auto* missile = dynamic_cast<MissileClass*>(curWeapon);
  WeaponStation* station = Hardpoint(curHardpoint);
  if (missile == nullptr || station == nullptr) return 0;
  smsFlags |= kReleaseInProgress;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(ownship);
  const bool playerFlown = aircraft != nullptr && aircraft->IsEntityFlagSet(LocalFlag::flownByPlayer) &&
                           aircraft->autopilotType != AircraftClass::kCombatAP;
  const VuEntityType* type = missile->EntityType();
  const int specific = type != nullptr ? type->classInfo[4] : 0;
  // In realistic play a player who flies without the combat autopilot cannot launch these missiles
  // while mavPower is 0; other vehicles and pilots are not held back.
  if (IsRealisticAvionics() && playerFlown && mavPower == 0 && type != nullptr && type->classInfo[2] == 6 &&
      type->classInfo[3] == 2 && specific >= 5 && specific <= 8) {
    return 0;
  }
  // Only a missile still being carried may go, so a second call cannot launch the same one again.
  if (missile->launchState != MissileClass::Carried) return 0;
  const int point = station->NumPoints() > 0 ? std::clamp(missile->rackSlot, 0, station->NumPoints() - 1) : 0;
  if (station->NumPoints() > 0) {
    // The missile is given its place and angles on the station before Launch, while it still
    // counts as carried.
    station->GetSubPosition(point, &missile->initXLoc, &missile->initYLoc, &missile->initZLoc);
    station->GetSubRotation(point, &missile->initYaw, &missile->initPitch);
  }
  SimTargetEntry* target = fcc->ReleaseTarget();
  missile->SetIlluminator(ownship);
  missile->Launch(target);
  // The pilot slot the launch's fire message reports: the missile's damage and end messages name
  // the same shooter, so the evaluation finds the pilot who fired it.
  missile->shooterPilotSlot = ownship->ReportedPilotSlot();
  if (drawable != nullptr) lastReleased = missile;
  const float mx = static_cast<float>(missile->XPos()), my = static_cast<float>(missile->YPos());
  const float mz = static_cast<float>(missile->ZPos());
  if (missile->Parent() == nullptr) {
    simhook::PlaySfxAt(kOtherLaunchSound, mx, my, mz);
  } else if (const int mode = fcc->GetMasterMode();
             mode == SimFireControl::kAirGroundMissile || mode == SimFireControl::kAirGroundHARM) {
    const WeaponClassData* data = WeaponDataOfType(missile->Type());
    // The other sound needs both the bit in g_nMissileFix and the flag in the weapon's class data.
    // A missile that has a parent gets no sound here in other master modes.
    const bool quiet = (g_nMissileFix & kMissileFixLaunchSound) != 0 && data != nullptr && (data->Flags & 0x400) != 0;
    simhook::PlaySfxAt(quiet ? kLaunchSound : kOtherLaunchSound, mx, my, mz);
  }
  if (vuDatabase != nullptr && vuDatabase->Insert(missile) != 0) SimDriver.WakeObject(missile);
  fcc->NoteLaunch();
  if (SimDrawable* drawable = missile->Drawable(); drawable != nullptr && Visible(curHardpoint)) {
    SimDrawable* holder = station->GetRackDrawable() != nullptr ? station->GetRackDrawable() : ownship->Drawable();
    if (holder != nullptr) weapongraphics::Detach(holder, drawable, station->GetRackDrawable() != nullptr ? point : ModelSlot(curHardpoint));
  }
  missile->shownOnStation = false;
  const int n = curHardpoint;
  if ((smsFlags & kUnlimitedStores) != 0) {
    ReplaceMissile(n, missile);
  } else {
    const int c = station->GetWeaponClass();
    if (c >= 0 && c < kWeaponClasses) --classCount[c];
    RemoveStore(n, station->weaponId);
    --station->weaponCount;
    // The same rule as for bombs: a fresh missile appears while the count still covers the
    // station's points, otherwise the place stays empty.
    if (station->weaponCount < station->NumPoints()) {
      DetachFromStation(n, missile);
      SendStoresTrack(ownship, kTrackDetach, n);
    } else {
      ReplaceMissile(n, missile);
    }
  }
  // The three settings are copied before the station's reference is released, after which the
  // missile may no longer exist; they go to the next missile, so it starts out set like the last.
  const int words[3] = {missile->isCaged, missile->isSlave, missile->isSpot};
  // The station held the hanging missile; the entity database holds the flying one.
  VuDeReferenceEntity(missile);
  if (curWeapon == missile) {
    SelectNextWeapon(1);
    // When no other weapon was found the selection is dropped altogether, so curWeapon does not
    // keep pointing at the missile in flight.
    if (curWeapon == missile) SetCurrentHardpoint(-1, nullptr);
  }
  if (auto* next = dynamic_cast<MissileClass*>(curWeapon); next != nullptr) {
    next->isCaged = words[0], next->isSlave = words[1], next->isSpot = words[2];
  }
  smsFlags &= ~kReleaseInProgress;
  return 1;
}
