/*
 * Keeps the fire control computer's list of heard ground emitters current and turns cursor picks
 * or stepping commands into the sensor's lock. Each Exec pass ages the records and marks them all
 * stale, then its own search and the recheck clear that mark on emitters still heard, so the order
 * of those steps matters. Both searches report through ObjectDetected, the same entry that takes
 * warning events, so flags and timestamps follow one set of rules. The designation methods read
 * the same list, and stepping and boresight consider just the emitters that ScreenPoint places on
 * the display.
 */
#include "sim/sensors/Hts.h"

#include <algorithm>
#include <cmath>

#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimCampHandoff.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr uint32_t kLockHoldMs = 3500, kLaunchHoldMs = 5000, kDetectHoldMs = 6000;
constexpr float kFeetPerNm = 6076.2109375f;
// The cosine of 60 degrees, so a boresight pick must lie less than 60 degrees off the nose.
constexpr float kBoresightCosine = 0.5f;

}  // namespace

HtsClass::HtsClass(int dataIndex, SimMoverClass* carrier) : RwrBaseClass(dataIndex, carrier) { sensorType = kHTS; }

// Null when the platform is null, is not a vehicle or has no fire control computer. Callers rely
// on a non-null result to prove all three.
std::list<HtsEmitter>* HtsClass::Emitters() const {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
  SimFireControl* fcc = vehicle != nullptr ? vehicle->GetFCC() : nullptr;
  return fcc != nullptr ? &fcc->HtsEmitters() : nullptr;
}

HtsEmitter* HtsClass::RecordOf(const VuEntity* object) const {
  std::list<HtsEmitter>* list = Emitters();
  if (list == nullptr) return nullptr;
  for (HtsEmitter& e : *list) {
    if (e.object.Get() == object) return &e;
  }
  return nullptr;
}

// Returns 1 when the call created a record and 0 when it updated one or refused the object.
// Objects that are not on the ground are refused.
int HtsClass::ObjectDetected(VuEntity* object, int event, int) {
  const auto* entity = dynamic_cast<const VortanEntity*>(object);
  if (entity == nullptr || !entity->OnGround()) return 0;
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
  SimFireControl* fcc = vehicle != nullptr ? vehicle->GetFCC() : nullptr;
  if (fcc == nullptr) return 0;
  int made = 0;
  HtsEmitter* record = RecordOf(object);
  if (record == nullptr) {
    const RadarDataRecord* radar = EmitterRadar(object);
    record = &fcc->AddHtsEmitter(object, radar != nullptr ? radar->RWRsymbol : 0);
    made = 1;
  }
  // Hearing the emitter by whatever event clears the stale mark, which keeps RecheckStale from
  // testing it again in the same pass.
  record->flags &= ~HtsEmitter::kStale;
  // A launch implies a lock and a detection, so 5 sets all three flags. Event 4 ends the launch
  // but keeps the lock, while 2 ends both and leaves detection as it was.
  switch (event) {
    case 2: record->flags &= ~(HtsEmitter::kLocked | HtsEmitter::kLaunch); break;
    case 3: record->flags |= HtsEmitter::kLocked | HtsEmitter::kDetected; break;
    case 4: record->flags &= ~HtsEmitter::kLaunch; break;
    case 5: record->flags |= HtsEmitter::kLaunch | HtsEmitter::kLocked | HtsEmitter::kDetected; break;
    default: record->flags |= HtsEmitter::kDetected; break;
  }
  // One timestamp serves all three flags, so even an event that clears launch restarts the hold
  // time of the flags that remain.
  record->lastEvent = gSimElapsedMs.load();
  return made;
}

void HtsClass::AgeRecords(uint32_t now) {
  std::list<HtsEmitter>* list = Emitters();
  if (list == nullptr) return;
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
  // Needs no null tests, because Emitters returned a list and so the vehicle and its computer
  // exist.
  SimFireControl* fcc = vehicle->GetFCC();
  for (HtsEmitter& e : *list) {
    fcc->RefreshHtsEmitter(e);
    if (e.object.Get() == nullptr) continue;
    // With a last event at 10000 ms, the lock lapses after 13500, the launch after 15000 and the
    // detection after 16000. Equality still holds the flag.
    if (now > e.lastEvent + kLaunchHoldMs) e.flags &= ~HtsEmitter::kLaunch;
    if (now > e.lastEvent + kLockHoldMs) e.flags &= ~HtsEmitter::kLocked;
    if (now > e.lastEvent + kDetectHoldMs) e.flags &= ~HtsEmitter::kDetected;
  }
  // Must run before the searches, which clear the mark again on what they hear. Run after them, it
  // would wipe out their result.
  for (HtsEmitter& e : *list) e.flags |= HtsEmitter::kStale;
}

void HtsClass::OwnSearch(SimTargetEntry* targetList, uint32_t now) {
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    auto* object = dynamic_cast<SimBaseClass*>(entry->BaseData());
    if (object == nullptr || object->GetRadarType() == 0 || object->IsAirplane() || object->IsHelicopter()) continue;
    SimTargetLocalData& ld = *entry->LocalData();
    // The radar's cycle time in seconds becomes milliseconds: a 4 s cycle gives 4000, so the
    // emitter is tested again once more than 4000 ms have passed since it was last heard here.
    const auto sweep = static_cast<uint32_t>(object->GetRadarCycleTime() * 1000.0f);
    if (now > ld.sensorTime[kHTS] + sweep) {
      if (InEmitterBeam(entry) != 0 && InDetectionRange(entry) != 0) {
        ObjectDetected(object, 1, 0);
        ld.sensorTime[kHTS] = now;
      }
    } else if (HtsEmitter* record = RecordOf(object)) {
      // Not yet due for another sweep, so silence means nothing and the record stays fresh. An
      // emitter that was due but failed the tests keeps its stale mark and falls to RecheckStale.
      record->flags &= ~HtsEmitter::kStale;
    }
  }
}

void HtsClass::RecheckStale(uint32_t now) {
  std::list<HtsEmitter>* list = Emitters();
  if (list == nullptr) return;
  for (HtsEmitter& e : *list) {
    auto* object = dynamic_cast<SimBaseClass*>(e.object.Get());
    if ((e.flags & HtsEmitter::kStale) == 0 || object == nullptr || object->GetRdrRange() == 0.0f) continue;
    if (now <= e.lastEvent + static_cast<uint32_t>(object->GetRadarCycleTime() * 1000.0f)) continue;
    const float ceiling = simhook::AreaCeiling();
    // Z grows downward, so a value below the ceiling means the emitter stands higher than it, and
    // the terrain test is skipped.
    if (static_cast<float>(object->ZPos()) < ceiling || simhook::TerrainLineOfSight(platform, object)) {
      // The object already has a record, so this refreshes it and adds nothing to the list being
      // walked.
      ObjectDetected(object, 1, 0);
    }
  }
}

SimTargetEntry* HtsClass::Exec(SimTargetEntry* targetList) {
  CheckLockedTarget();
  cursorX = std::clamp(cursorX, -1.0f, 1.0f);
  cursorY = std::clamp(cursorY, -1.0f, 1.0f);
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
  SimFireControl* fcc = vehicle != nullptr ? vehicle->GetFCC() : nullptr;
  if (fcc == nullptr) return nullptr;
  fcc->RefreshHtsEmitters();
  const uint32_t now = gSimElapsedMs.load();
  AgeRecords(now);
  OwnSearch(targetList, now);
  // The campaign's emitters are searched once the campaign's emitter list reaches the sim.
  if (now > nextSearchTime) nextSearchTime = now + 500;
  RecheckStale(now);
  return nullptr;
}

void HtsClass::SetDesiredTarget(SimTargetEntry* entry) {
  // Gives the target a record if it has none, so that NextTarget can step on from it. A null entry
  // skips this and goes straight to SetSensorTarget.
  if (entry != nullptr && RecordOf(entry->BaseData()) == nullptr) {
    const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
    if (SimFireControl* fcc = vehicle != nullptr ? vehicle->GetFCC() : nullptr) {
      const RadarDataRecord* radar = EmitterRadar(entry->BaseData());
      fcc->AddHtsEmitter(entry->BaseData(), radar != nullptr ? radar->RWRsymbol : 0);
    }
  }
  SetSensorTarget(entry);
}

bool HtsClass::ScreenPoint(const VuEntity* object, float* x, float* y) const {
  // A range below 1 nm would blow the map up past any screen (or divide by 0).
  if (object == nullptr || platform == nullptr || displayRange < 1) return false;
  const auto range = static_cast<float>(displayRange);
  // X is north and Y is east. At range 20, an emitter 10 nm dead ahead lies 10 / 20 * 0.65 = 0.325
  // above the aircraft, at y = 0.025, whatever the heading.
  const float n = static_cast<float>(object->XPos() - platform->XPos()) * kNmPerFoot / range * kUnitsPerRange;
  const float e = static_cast<float>(object->YPos() - platform->YPos()) * kNmPerFoot / range * kUnitsPerRange;
  const float psi = platform->Yaw();
  *x = e * std::cos(psi) - n * std::sin(psi);
  *y = e * std::sin(psi) + n * std::cos(psi) + kOwnShipY;
  // The point has been written even when this is false; FindUnderCursor uses it without looking at
  // the result.
  return std::fabs(*x) <= 1.0f && std::fabs(*y) <= 1.0f;
}

void HtsClass::GetCursorPosition(float* x, float* y) const {
  if (platform == nullptr || displayRange < 1) {
    RwrBaseClass::GetCursorPosition(x, y);
    return;
  }
  // Feet per display unit, undoing ScreenPoint's scale: at range 20 it is about 186960, so a
  // cursor 0.325 up is about 60762 ft, or 10 nm, ahead. The cursor is relative to the aircraft, so
  // kOwnShipY plays no part.
  const float k = static_cast<float>(displayRange) * kFeetPerNm / kUnitsPerRange;
  const float psi = platform->Yaw();
  if (x != nullptr) *x = (cursorY * std::cos(psi) - cursorX * std::sin(psi)) * k + static_cast<float>(platform->XPos());
  if (y != nullptr) *y = (cursorX * std::cos(psi) + cursorY * std::sin(psi)) * k + static_cast<float>(platform->YPos());
}

HtsEmitter* HtsClass::FindUnderCursor() const {
  std::list<HtsEmitter>* list = Emitters();
  if (list == nullptr) return nullptr;
  HtsEmitter* best = nullptr;
  float bestDistance = 10.0f;
  for (HtsEmitter& e : *list) {
    float x = 0.0f, y = 0.0f;
    if (e.object.Get() == nullptr) continue;
    ScreenPoint(e.object.Get(), &x, &y);
    if (displayRange < 1) continue;
    // The larger of the two offsets makes the pick area a square. Its half side of 0.05 is about
    // 1.5 nm at range 20.
    const float d = std::max(std::fabs(x - cursorX), std::fabs(y - kOwnShipY - cursorY));
    if (d < bestDistance) {
      bestDistance = d;
      best = &e;
    }
  }
  return bestDistance < kUnderCursor ? best : nullptr;
}

VU_ID HtsClass::GetCursorTargetId() const {
  const HtsEmitter* e = FindUnderCursor();
  return e != nullptr && e->object.Get() != nullptr ? e->object.Get()->Id() : vuNullId;
}

void HtsClass::Designate(HtsEmitter* emitter) {
  // A search that found nothing passes null here, which leaves the present lock alone.
  if (emitter == nullptr || emitter->object.Get() == nullptr) return;
  if (SimTargetEntry* entry = FindTargetEntry(platform != nullptr ? platform->targetList : nullptr, emitter->object.Get())) {
    SetSensorTarget(entry);
  } else {
    SetSensorTargetEntity(emitter->object.Get());
  }
}

float HtsClass::HorizontalDistance(const VuEntity* object) const {
  const auto dx = static_cast<float>(object->XPos() - platform->XPos());
  const auto dy = static_cast<float>(object->YPos() - platform->YPos());
  return std::sqrt(dx * dx + dy * dy);
}

// Steps outward to the next emitter on the display. With the lock at 60000 ft and others at 40000,
// 75000 and 90000, it takes 75000; past the farthest it does not wrap round.
void HtsClass::NextTarget() {
  std::list<HtsEmitter>* list = Emitters();
  if (list == nullptr) return;
  const VuEntity* locked = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  // Without a recorded lock, -1 lets every distance qualify, so the nearest emitter is chosen.
  const float from = locked != nullptr && RecordOf(locked) != nullptr ? HorizontalDistance(locked) : -1.0f;
  HtsEmitter* choice = nullptr;
  float best = 1000000.0f;
  for (HtsEmitter& e : *list) {
    float x = 0.0f, y = 0.0f;
    if (e.object.Get() == nullptr || e.object.Get() == locked || !ScreenPoint(e.object.Get(), &x, &y)) continue;
    const float d = HorizontalDistance(e.object.Get());
    if (d >= from && d < best) {
      best = d;
      choice = &e;
    }
  }
  Designate(choice);
}

// The mirror of NextTarget: the farthest emitter no farther out than the lock, or the farthest on
// the display within 1000000 ft when there is no lock.
void HtsClass::PrevTarget() {
  std::list<HtsEmitter>* list = Emitters();
  if (list == nullptr) return;
  const VuEntity* locked = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  const float from = locked != nullptr ? HorizontalDistance(locked) : 1000000.0f;
  HtsEmitter* choice = nullptr;
  float best = -1.0f;
  for (HtsEmitter& e : *list) {
    float x = 0.0f, y = 0.0f;
    if (e.object.Get() == nullptr || e.object.Get() == locked || !ScreenPoint(e.object.Get(), &x, &y)) continue;
    const float d = HorizontalDistance(e.object.Get());
    if (d <= from && d > best) {
      best = d;
      choice = &e;
    }
  }
  Designate(choice);
}

void HtsClass::BoresightTarget() {
  std::list<HtsEmitter>* list = Emitters();
  if (list == nullptr) return;
  HtsEmitter* choice = nullptr;
  float best = kBoresightCosine;
  const float* nose = platform->Dmx();
  for (HtsEmitter& e : *list) {
    float x = 0.0f, y = 0.0f;
    const VuEntity* object = e.object.Get();
    if (object == nullptr || !ScreenPoint(object, &x, &y)) continue;
    const auto dx = static_cast<float>(object->XPos() - platform->XPos());
    const auto dy = static_cast<float>(object->YPos() - platform->YPos());
    const auto dz = static_cast<float>(object->ZPos() - platform->ZPos());
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // An emitter at the aircraft's own position has no direction, and its cosine would divide by
    // 0.
    if (length <= 0.0f) continue;
    // The angle is taken in three dimensions. In level flight, an emitter 30000 ft ahead and 10000
    // ft below scores about 0.95, and the highest score wins.
    const float cosine = (nose[0] * dx + nose[1] * dy + nose[2] * dz) / length;
    if (cosine > best) {
      best = cosine;
      choice = &e;
    }
  }
  Designate(choice);
}

