/*
 * Runs one radar frame for a platform: Exec walks the target entries, MarkEntry grades each from
 * scan angle, hostility and return strength, and the grade decides whether the lock stays.
 * Emission values start from what the platform already carries, are altered on the way and are
 * written once at the end of a full frame. Chaff is tried last, on a lock that survived the walk.
 * Owners set the lock and the emission state through DesireTarget, and the next Exec works from
 * both.
 */
#include "sim/sensors/RadarSimple.h"

#include <cmath>
#include <cstdint>

#include "app/log/MonoPrint.h"
#include "campaign/teams/Team.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/RadarData.h"
#include "vortlib/classtable/ClassData.h"

namespace {

enum Seen : int { kNone = 0, kSolid = 1, kJammed = 3, kCoasting = 5 };
constexpr int kLocked = 3;
constexpr int kWeak = 1;
constexpr int kHostileRelation = 3;  // relations above this are hostile

}  // namespace

RadarSimpleClass::RadarSimpleClass(int radarType, SimMoverClass* carrier) : RadarClass(radarType, carrier) {
  mode = kAirSearch;
  SetSeekerPos(0.0f, 0.0f);
  if (platform != nullptr) Publish({0.0f, 0.0f, 0.0f, 6.0f, 0.0f, 0.0f});
}

void RadarSimpleClass::SetRange(float nm) {
  rangeNm = nm;
  rangeFeet = nm * kFeetPerNm;
  invRangeFeet = rangeFeet != 0.0f ? 1.0f / rangeFeet : 0.0f;
}

void RadarSimpleClass::RangeStep(int dir) { SetRange(dir < 1 ? rangeNm * 0.5f : rangeNm * 2.0f); }

float RadarSimpleClass::CycleTimeOfState() const {
  switch (emissionState) {
    case 0: return 0.5f;
    case 1: case 2: return 3.0f;
    case 3: return 6.0f;
    default: return 9999.0f;
  }
}

// Leaving air search for mode 14, 16 or 17 publishes a beam of zero range and width; a step to one
// of them from any other mode leaves the published values alone. Mode 20 takes the second branch
// and publishes the search beam, as air search does.
void RadarSimpleClass::SetMode(int newMode) {
  if (newMode == mode) return;
  if (newMode == kGroundMap || newMode == kGroundMovingTarget || newMode == kSea) {
    if (mode == kAirSearch && platform != nullptr) Publish({0.0f, 0.0f, 0.0f, 6.0f, 0.0f, 0.0f});
  } else if (platform != nullptr) {
    Publish(SearchEmission());
  }
  mode = newMode;
}

int RadarSimpleClass::GetAGMode() const {
  const bool ground = mode == kGroundMap || mode == kGroundMovingTarget || mode == kSea || mode == kAirToGround;
  return ground ? mode : 0;
}

void RadarSimpleClass::GetGMCursorPosition(float* x, float* y) const {
  const VuEntity* at = lockedTarget != nullptr ? lockedTarget->BaseData() : platform;
  if (x != nullptr) *x = at != nullptr ? static_cast<float>(at->XPos()) : 0.0f;
  if (y != nullptr) *y = at != nullptr ? static_cast<float>(at->YPos()) : 0.0f;
}

void RadarSimpleClass::DesireTarget(SimTargetEntry* entry, int, int state) {
  emissionState = state;
  SetDesiredTarget(entry);
}

// Reads back what the platform now publishes, so that Exec keeps the values it does not replace.
// The order must match the fields of Emission.
RadarSimpleClass::Emission RadarSimpleClass::CurrentEmission() const {
  return {platform->GetRdrRange(),   platform->GetRdrAzHalf(),   platform->GetRdrElHalf(),
          platform->GetRadarCycleTime(), platform->GetRdrAzCenter(), platform->GetRdrElCenter()};
}

RadarSimpleClass::Emission RadarSimpleClass::SearchEmission() const {
  const float half = GetScanHalfAngle();
  return {NominalRange(), half, half, CycleTimeOfState(), 0.0f, 0.0f};
}

void RadarSimpleClass::Publish(const Emission& e) const {
  platform->SetRdrRange(e.range);
  platform->SetRdrAzHalf(e.azHalf);
  platform->SetRdrElHalf(e.elHalf);
  platform->SetRadarCycleTime(e.cycleTime);
  platform->SetRdrAzCenter(e.azCenter);
  platform->SetRdrElCenter(e.elCenter);
}

void RadarSimpleClass::PointAt(SimTargetEntry* entry) {
  SetSeekerPos(CalcRelAzToTarget(platform, entry), CalcElevationToEntity(platform, entry));
}

bool RadarSimpleClass::Hostile(const SimTargetEntry* entry, const TeamClass* team) const {
  const auto* object = static_cast<const VortanEntity*>(entry->BaseData());
  if (object == nullptr) return false;
  return team == nullptr || team->RelationTo(object->GetTeam()) > kHostileRelation;
}

int RadarSimpleClass::MarkEntry(SimTargetEntry* entry, uint32_t now, const TeamClass* team) {
  SimTargetLocalData& ld = *entry->LocalData();
  int& lockState = ld.sensorState[kRadar];
  if (std::fabs(ld.ata) > GetScanHalfAngle()) {
    lockState = 0;
    return kNone;
  }
  const auto* object = static_cast<const VortanEntity*>(entry->BaseData());
  bool hostile = Hostile(entry, team);
  if (object == nullptr || (mode == kAirSearch ? object->OnGround() : !object->OnGround())) hostile = false;
  int t = hostile ? kSolid : kNone;
  if (hostile) {
    const float s = ReturnStrength(entry);
    // Below 1 the return is not solid. A jamming target still counts as seen unless terrain hides
    // it (-1); any other lives on until CoastTime has passed since the stored time. With a
    // CoastTime of 3000 and a detection at 10000 ms, it is kept through 13000 and dropped at
    // 13001.
    if (s < 1.0f) {
      if (s != -1.0f && object->IsECMOn()) {
        t = kJammed;
      } else if (now - ld.sensorTime[kRadar] > (radarData != nullptr ? radarData->CoastTime : 0u)) {
        lockState = 0;
        return kNone;
      } else {
        t = kCoasting;
      }
    }
  }
  if (t == kNone) {
    lockState = 0;
    return kNone;
  }
  if ((radarFlags & kFirstFrame) != 0 && radarDatFile != nullptr) {
    ld.sensorTime[kRadar] = now - static_cast<uint32_t>(radarDatFile->TimeToLock) - 1;
  }
  lockState = t == kSolid ? kLocked : kWeak;
  // Coasting leaves both times alone; refreshing them here would let a lost target coast without
  // end.
  if (t == kSolid || t == kJammed) {
    ld.sensorTime[kRadar] = now;
    ld.rdrLastDetectTime = now;
  }
  return t;
}

SimTargetEntry* RadarSimpleClass::Exec(SimTargetEntry* targetList) {
  CheckLockedTarget();
  if (isEmitting == 0) {
    SetDesiredTarget(nullptr);
    radarFlags &= ~kFirstFrame;
    return nullptr;
  }
  Emission publish = CurrentEmission();
  if (platform->IsAirplane()) {
    if (platform->OnGround()) {
      SetSeekerPos(0.0f, 0.0f);
      SetDesiredTarget(nullptr);
      radarFlags &= ~kFirstFrame;
      return nullptr;
    }
    if (mode == kAirSearch) publish = SearchEmission();
  }
  const uint32_t now = gSimElapsedMs.load();
  const bool refresh = mode == kAirSearch && now - lastTargetLockSend > kLockRefreshMs;
  SimTargetEntry* entry = mode == kAirSearch && targetList != nullptr ? targetList : lockedTarget;
  const TeamClass* team = GetTeamObject(platform->GetTeam());
  while (entry != nullptr) {
    // Dropping the lock may free a lock entry that stands outside the list.
    SimTargetEntry* const next = entry->next;
    const int t = MarkEntry(entry, now, team);
    // The lock may be a separate entry for the same object, so it is matched by object and given
    // the list entry's state.
    if (lockedTarget != nullptr && entry->BaseData() == lockedTarget->BaseData()) {
      lockedTarget->LocalData()->sensorState[kRadar] = entry->LocalData()->sensorState[kRadar];
      if (t == kNone) {
        lockedTarget->LocalData()->sensorState[kRadar] = 0;
        SetDesiredTarget(nullptr);
      } else {
        PointAt(entry);
        if (mode == kAirSearch) publish = SearchEmission();
        // A coasting lock sends nothing and leaves the timer alone, so an overdue message goes out
        // in the first frame with a solid or jammed return.
        if ((t == kSolid || t == kJammed) && refresh) {
          SendTrackMsg(entry, kLock, emissionState);
          lastTargetLockSend = now;
        }
      }
    }
    entry = next;
  }
  // Without a lock, air search goes back to a centred beam of full scan width and a 6 s cycle,
  // whatever the emission state; the range stays as set above.
  if (lockedTarget == nullptr) {
    SetSeekerPos(0.0f, 0.0f);
    if (mode == kAirSearch) {
      const float half = GetScanHalfAngle();
      publish.azHalf = publish.elHalf = half;
      publish.cycleTime = 6.0f;
      publish.azCenter = publish.elCenter = 0.0f;
    }
  }
  Publish(publish);
  radarFlags &= ~kFirstFrame;
  return lockedTarget != nullptr ? CheckChaff(lockedTarget) : nullptr;
}

SimTargetEntry* RadarSimpleClass::CheckChaff(SimTargetEntry* lock) {
  VuEntity* bundle = chaff_.NewBundle(lock);
  if (bundle == nullptr || radarData == nullptr) return lockedTarget;
  const float w = SearchRadarChaffShare(lock->LocalData()->range) * radarData->ChaffChance;
  // The share for the range times ChaffChance is the limit: 0.5 * 0.4 = 0.2, so a draw of 0.3
  // keeps the lock and one of 0.1 goes on to the cone test.
  if (ChaffDraw() >= w) return lockedTarget;
  MonoPrint("Yes %f %08x\n", static_cast<double>(w), static_cast<unsigned>(reinterpret_cast<uintptr_t>(lock)));
  if (!ChaffInNoseCone(platform, bundle, GetScanHalfAngle())) return lockedTarget;
  // A zero send time makes the next track message due without waiting out the rest of the 2 s. The
  // old entry's state is cleared now, while the lock is still held.
  if (lastTargetLockSend != 0) {
    lastTargetLockSend = 0;
    lock->LocalData()->sensorState[kRadar] = 0;
  }
  // The reference taken here covers the hand-over only, and Release gives it back once the radar
  // has the entry. The old lock may be freed by the change, so the function returns the member and
  // not its argument.
  auto* capture = new SimTargetEntry(bundle);
  capture->Reference();
  SetDesiredTarget(capture);
  capture->Release();
  return lockedTarget;
}

float RadarSimpleClass::GetScanHalfAngle() const { return radarData != nullptr ? radarData->ScanHalfAngle : 0.0f; }
