// The missile's seekers: running them against the target or the sim's objects, going active,
// keeping or losing the target, and slewing the seeker within its gimbal.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/ConfigVars.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/RadarMissile.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/MissileDisplay.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// Both bits are tested in g_nMadDogFix, but the drop bit has no effect alone: RunSeeker reads it
// only once the sort bit is found set.
constexpr uint32_t kSortTargets = 0x2;
constexpr uint32_t kDropOutsideFov = 0x4;
constexpr float kIrHandOverSignal = 1.05f;

// Whether two entries name the same object, or one the other's campaign unit's sim object.
bool SameRepresentation(const SimTargetEntry* a, const SimTargetEntry* b) {
  if (a == nullptr || b == nullptr) return false;
  VuEntity* oa = a->BaseData();
  VuEntity* ob = b->BaseData();
  if (oa == ob) return true;
  // Only a SimBaseClass can name a campaign object, so an entry that is itself the campaign unit
  // casts to null and the match must come from the other side. Hence both directions are tried.
  const auto* sa = dynamic_cast<const SimBaseClass*>(oa);
  const auto* sb = dynamic_cast<const SimBaseClass*>(ob);
  return (sa != nullptr && sa->GetCampaignObject() == ob) || (sb != nullptr && sb->GetCampaignObject() == oa);
}

// The mad-dog seeker's choice for one frame: every sim object of the sim driver but the missile,
// each with its geometry from the missile. Let go when the seeker's frame ends: the target the
// missile takes is a copy, and an entry the seeker keeps is unlinked first.
class FrameTargetList {
 public:
  explicit FrameTargetList(MissileClass* missile) {
    if (SimDriver.SimDobj == nullptr) return;
    VuHashIterator objects(SimDriver.SimDobj);
    for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
      if (entity != missile) InsertTargetInList(&head, missile, entity);
    }
  }
  ~FrameTargetList() {
    // The next pointer is read before Release, which may free the entry, and the links are cleared
    // so that a surviving entry does not point into the dismantled list.
    for (SimTargetEntry* entry = head; entry != nullptr;) {
      SimTargetEntry* next = entry->next;
      entry->next = entry->prev = nullptr;
      entry->Release();
      entry = next;
    }
  }
  FrameTargetList(const FrameTargetList&) = delete;
  FrameTargetList& operator=(const FrameTargetList&) = delete;

  SimTargetEntry* head = nullptr;
};

}  // namespace

// Sorts a target list by ascending angle off the nose (stable bubble passes), dropping the entries
// outside the field of view first when asked.
SimTargetEntry* SortTargetListByAta(SimTargetEntry* head, bool dropOutside, float fov) {
  if (dropOutside) {
    for (SimTargetEntry* e = head; e != nullptr;) {
      SimTargetEntry* next = e->next;
      // An entry exactly at the field-of-view edge stays, and so does one without local data.
      if (e->LocalData() != nullptr && e->LocalData()->ata > fov) {
        if (e->prev != nullptr) e->prev->next = next;
        if (next != nullptr) next->prev = e->prev;
        if (e == head) head = next;
        e->next = e->prev = nullptr;
        e->Release();
      }
      e = next;
    }
  }
  bool swapped = true;
  // Passes repeat until one makes no swap. Angles 30, 10, 20 become 10, 20, 30 in the first pass,
  // and the second only confirms the order. The strict comparison below leaves equal angles in
  // their existing order.
  while (swapped) {
    swapped = false;
    for (SimTargetEntry* e = head; e != nullptr && e->next != nullptr; e = e->next) {
      SimTargetEntry* n = e->next;
      if (n->LocalData()->ata < e->LocalData()->ata) {
        // Swap e and n in the chain.
        n->prev = e->prev;
        if (e->prev != nullptr) e->prev->next = n;
        e->next = n->next;
        if (n->next != nullptr) n->next->prev = e;
        n->next = e;
        e->prev = n;
        if (head == e) head = n;
        swapped = true;
        // Stepping back to n makes the loop's advance land on the entry just moved down, which is
        // then compared with its new neighbour.
        e = n;
      }
    }
  }
  return head;
}

// Runs one seeker frame: refreshes the held target's geometry or gathers candidates, switches to
// the active seeker when due, then lets the seeker choose and reconciles its choice with
// targetPtr. A carried missile without a target passes the seeker a null list, since candidates
// are gathered only in flight.
void MissileClass::RunSeeker() {
  if (sensorCount == 0 || inputData == nullptr) return;
  if (launchState == Carried) {
    const auto* vehicle = dynamic_cast<const SimVehicleClass*>(parent);
    const SimStores* stores = vehicle != nullptr ? vehicle->GetSMS() : nullptr;
    if (stores != nullptr && stores->GetMasterArm() == SimStores::kSafe) return;
  }
  // Declared at function scope because list and candidate may point into it until SetTarget has
  // run.
  std::unique_ptr<FrameTargetList> frameList;
  SimTargetEntry* list = nullptr;
  if (launchState == InFlight) {
    if ((GetFailures() & FAIL_GUIDE) != 0) {
      DropTarget();
      return;
    }
    if (targetPtr != nullptr) {
      // The last argument is the inverse of the frame time, 20 for a 0.05 s frame, with 1 standing
      // in when the frame time is zero.
      CalcRelGeom(this, targetPtr, nullptr, gMajorFrameSec > 0.0f ? 1.0f / gMajorFrameSec : 1.0f);
    } else {
      frameList = std::make_unique<FrameTargetList>(this);
      if ((g_nMadDogFix & kSortTargets) != 0) {
        frameList->head =
            SortTargetListByAta(frameList->head, (g_nMadDogFix & kDropOutsideFov) != 0, inputData->seekerFov);
      }
      list = frameList->head;
    }
  }
  const bool flying = launchState != Carried;
  const float activeTime = inputData->activeTime;
  SensorClass* seeker = sensorArray[0].get();
  const bool ownRadar = isActive != 0 && seeker->Type() == SimSensor::kRadar;
  if (activeTime > 0.0f && flying && !ownRadar && isSlave == 0) radioCallAllowed = 0;
  const float jammer = targetPtr != nullptr && targetPtr->BaseData() != nullptr &&
                               dynamic_cast<const SimBaseClass*>(targetPtr->BaseData()) != nullptr &&
                               dynamic_cast<const SimBaseClass*>(targetPtr->BaseData())->IsECMOn()
                           ? 1.5f
                           : 1.0f;
  // A jamming target delays the timed switch: with activeTime 10, timpct must fall below 10
  // normally but below about 6.67 under the 1.5 factor. A flying missile that is not slaved, or
  // has no target, switches without waiting for the time.
  if (activeTime > 0.0f && !seeker->IsIrstOrRadar() &&
      (timpct * jammer < activeTime || (flying && (isSlave == 0 || targetPtr == nullptr)))) {
    GoActive();
    // GoActive replaces or empties slot 0, so the pointer taken earlier must be fetched again.
    seeker = sensorArray[0].get();
    if (seeker == nullptr) return;
  }
  SimTargetEntry* candidate = seeker->Exec(targetPtr != nullptr ? targetPtr : list);
  if (sensorCount > 1 && sensorArray[1] != nullptr && sensorArray[1]->Type() == SimSensor::kIRST) {
    sensorArray[1]->SetDesiredTarget(candidate);
    SimTargetEntry* ir = sensorArray[1]->Exec(candidate);
    if (ir != nullptr && ir == candidate && ir->LocalData() != nullptr &&
        ir->LocalData()->irStrength >= kIrHandOverSignal) {
      GoActive();
    }
  }
  if (candidate != nullptr && candidate->BaseData() == parent) candidate = nullptr;
  // Going back to the held entry makes the pointer comparison below see no change when the seeker
  // returns the same object through another entry.
  if (candidate != nullptr && SameRepresentation(candidate, targetPtr)) candidate = targetPtr;
  if (candidate != targetPtr) {
    if (activeTime > 0.0f && !seeker->IsIrstOrRadar() && flying) {
      GoActive();
    } else if (targetPtr != nullptr && range * range <= lethalRadiusSq) {
      flags |= kFuseFired;
    } else {
      // The flag is raised in flight for a switch to another object too, not just for an empty
      // result.
      if (launchState == InFlight) flags |= kTargetLost;
      if (candidate == nullptr) {
        // The old angles are read before SetTarget replaces the entry, leaving the last known
        // direction as the look angles.
        const SimTargetLocalData* old = targetPtr != nullptr ? targetPtr->LocalData() : nullptr;
        lookAz = old != nullptr ? old->az : 0.0f;
        lookEl = old != nullptr ? old->el : 0.0f;
      } else {
        CalcRelGeom(this, candidate, nullptr, 1.0f);
      }
      SetTarget(candidate);
    }
  }
  if (targetPtr != nullptr && targetPtr->LocalData() != nullptr) ata = targetPtr->LocalData()->ata;
}

// Leaves the active seeker in slot 0 with sensorCount at 1, or no seeker and a count of 0. Seeker
// types 7 and 8 move the infrared sensor down from slot 1; the others get a newly built radar.
void MissileClass::GoActive() {
  if (sensorCount > 0 && sensorArray[0] != nullptr) sensorArray[0]->SetPower(0);
  isActive = 1;
  const int seekerType = inputData != nullptr ? inputData->seekerType : 0;
  if (seekerType == 7 || seekerType == 8) {
    if (sensorCount > 1 && sensorArray[1] != nullptr) {
      sensorArray[0] = std::move(sensorArray[1]);
      sensorCount = 1;
    } else if (sensorCount == 0 || sensorArray[0] == nullptr || sensorArray[0]->Type() != SimSensor::kIRST) {
      // No infrared seeker to hand over to: the missile flies blind.
      sensorArray[0].reset();
      sensorCount = 0;
    }
  } else {
    sensorArray[0] = std::make_unique<RadarMissileClass>(GetRadarType(), this);
    sensorArray[1].reset();
    sensorCount = 1;
  }
  if (sensorCount > 0) sensorArray[0]->SetDesiredTarget(targetPtr);
}

// Takes the commanded angles through az and el and writes back those reached. Returns 1 when
// either axis sits on the gimbal limit, otherwise 0; without a seeker the angles come back
// unchanged.
int MissileClass::SetSeekerPos(float* az, float* el) {
  if (parent != nullptr) {
    const float(*from)[3] = parent->DmxRows();
    float(*to)[3] = DmxRows();
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) to[i][j] = from[i][j];
    }
  }
  if (sensorCount == 0 || inputData == nullptr) return 0;
  SensorClass* seeker = sensorArray[0].get();
  const float limit = inputData->gimbalLimit;
  const float maxRate = inputData->gimbalRate;
  const float dt = gMajorFrameSec;
  // Combines both axes into one angle off the nose: 0.3 and 0.4 rad give about 0.495. The clamp
  // keeps rounding from pushing acos outside its domain.
  const float commandLook = std::acos(std::clamp(std::cos(*az) * std::cos(*el), -1.0f, 1.0f));
  float newLook = 0.0f, newAz = 0.0f, newEl = 0.0f;
  // Until guideDelay has passed, newAz and newEl stay 0, so the seeker is held centred while the
  // look angle takes the command at once.
  if (launchState == InFlight && runTime <= inputData->guideDelay) {
    newLook = commandLook;
  } else {
    newLook = RateLimit(commandLook, lookAngle, maxRate, &lookAngleRate, dt);
    newAz = RateLimit(*az, seeker->seekerAzCenter, maxRate, nullptr, dt);
    newEl = RateLimit(*el, seeker->seekerElCenter, maxRate, nullptr, dt);
  }
  lookAngle = std::clamp(newLook, -limit, limit);
  // Each axis is limited separately, so the combined angle can exceed the limit: both at 0.5 rad
  // lie about 0.69 off the nose.
  newAz = std::clamp(newAz, -limit, limit);
  newEl = std::clamp(newEl, -limit, limit);
  lookAngleError = commandLook - lookAngle;
  seeker->SetSeekerPos(newAz, newEl);
  *az = newAz;
  *el = newEl;
  if (sensorCount > 1 && sensorArray[1] != nullptr && sensorArray[1]->Type() == SimSensor::kIRST) {
    sensorArray[1]->SetSeekerPos(newAz, newEl);
  }
  // Exact comparison works because clamp returns the limit itself. A zero limit therefore always
  // counts as reached, which is why the cursor division checks for it.
  if (std::fabs(*az) == limit || std::fabs(*el) == limit) {
    seeker->SetSeekerPos(*az, *el);
    if (auto* seekerDisplay = dynamic_cast<MissileSeekerDisplay*>(display); seekerDisplay != nullptr && limit != 0.0f) {
      seekerDisplay->cursorX = *az / limit;
      seekerDisplay->cursorY = *el / limit;
    }
    return 1;
  }
  return 0;
}

void MissileClass::GetSeekerPos(float* az, float* el) const {
  *az = sensorCount > 0 ? sensorArray[0]->seekerAzCenter : 0.0f;
  *el = sensorCount > 0 ? sensorArray[0]->seekerElCenter : 0.0f;
}
