/*
 * Keeps an infrared lock from frame to frame. Exec passes the locked entry through CheckFlare,
 * which may swap it for a flare, then through CanSeeObject for geometry and CanDetectObject for
 * signal; both must pass for the lock to stay. When the lock fails, a missile's first seeker in
 * free flight may search the target list for another. The tracking flag links the two tests:
 * CanSeeObject sets it and CanDetectObject strengthens the signal while it is set. Limits and
 * ranges come from the record copied at construction, and without one nothing is detected.
 */
#include "sim/sensors/Irst.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerOptions.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/ClassRecord.h"
#include "sim/sensors/SeekerMissile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kLocked = 3;
constexpr float kFlareStrength = 20.0f;
// The cone limits are cosines, so a larger value lies nearer the axis: 30 degrees gives 0.866 and
// 20 degrees 0.940.
const float kFlareConeCos = std::cos(0.52359873f);
const float kSunConeCos = std::cos(0.3490658f);

// The decoy chance by range: 0 up to 451 ft, rising to 1 at 4500 ft, 1 to 16500 ft, falling to 0
// at 38000 ft and 0 beyond.
float FlareRangeFactor(float range) {
  constexpr float kRanges[] = {0.0f, 451.0f, 4500.0f, 16500.0f, 38000.0f};
  constexpr float kFactors[] = {0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
  if (range <= kRanges[0]) return kFactors[0];
  for (int i = 1; i < 5; ++i) {
    if (range <= kRanges[i]) {
      // Linear between neighbouring points: 27250 ft is halfway from 16500 to 38000, so t is 0.5
      // and the factor 0.5.
      const float t = (range - kRanges[i - 1]) / (kRanges[i] - kRanges[i - 1]);
      return kFactors[i - 1] + t * (kFactors[i] - kFactors[i - 1]);
    }
  }
  return kFactors[4];
}

const VortanEntity* ObjectOf(const SimTargetEntry* entry) {
  return entry != nullptr ? static_cast<const VortanEntity*>(entry->BaseData()) : nullptr;
}

bool OnGround(const VuEntity* object) {
  return object != nullptr && static_cast<const VortanEntity*>(object)->OnGround();
}

}  // namespace

bool IrstDataRecord(int dataIndex, IRSTDataType* out) {
  const auto* record = ClampedRecord(gClassTables.irsts, dataIndex);
  if (record == nullptr) return false;
  const float* v = record->values;
  *out = IRSTDataType{v[0], v[1], v[2], v[3], v[4]};
  return true;
}

IrstClass::IrstClass(int dataIndex, SimMoverClass* carrier) : SensorClass(carrier) {
  sensorType = kIRST;
  sensorFamily = kIrstFamily;
  // irstData points into this object's own record_, and stays null when the table has no record.
  if (IrstDataRecord(dataIndex, &record_)) irstData = &record_;
}

SeekerMissile* IrstClass::Missile() const {
  return platform != nullptr && platform->IsMissile() ? dynamic_cast<SeekerMissile*>(platform) : nullptr;
}

bool IrstClass::IsFirstSeeker() const {
  const SeekerMissile* missile = Missile();
  return missile != nullptr && missile->FirstSeeker() == this;
}

void IrstClass::SetDesiredTarget(SimTargetEntry* entry) {
  SetSensorTarget(entry);
  // A new target starts without a measured signal, so CheckFlare divides by its floor of 0.3 until
  // CanDetectObject writes a strength.
  if (entry != nullptr) entry->LocalData()->irStrength = 0.0f;
}

SimTargetEntry* IrstClass::Exec(SimTargetEntry* targetList) {
  CheckLockedTarget();
  SimTargetEntry* lock = nullptr;
  if (lockedTarget != nullptr) {
    // CheckFlare may already have replaced lockedTarget, so the tests use the entry it returns.
    SimTargetEntry* current = CheckFlare(lockedTarget);
    if (CanSeeObject(current) != 0 && CanDetectObject(current) != 0) lock = current;
  }
  if (lock == nullptr) {
    // Clears tracking before the search; left at 1, it would let a candidate pass on the gimbal
    // limit alone instead of the narrow capture window.
    CanSeeObject(nullptr);
    SeekerMissile* missile = Missile();
    if (missile != nullptr && missile->InFreeFlight() && IsFirstSeeker()) {
      missile->ClearSlaved();
      lock = Reacquire(targetList);
    }
  }
  // Set only after Reacquire, because the simplified branch of CanSeeObject compares candidates
  // with the old lockedTarget. A null lock drops the target.
  SetSensorTarget(lock);
  if (lockedTarget != nullptr) {
    lockedTarget->LocalData()->sensorState[kIRST] = kLocked;
    lockedTarget->LocalData()->sensorTime[kIRST] = gSimElapsedMs.load();
  }
  return lockedTarget;
}

SimTargetEntry* IrstClass::Reacquire(SimTargetEntry* targetList) {
  // The first entry in list order that passes both tests wins, not the strongest one.
  for (SimTargetEntry* e = targetList; e != nullptr; e = e->next) {
    if (OnGround(e->BaseData())) continue;
    if (CanSeeObject(e) != 0 && CanDetectObject(e) != 0) return e;
  }
  return nullptr;
}

SimTargetEntry* IrstClass::CheckFlare(SimTargetEntry* entry) {
  const VortanEntity* object = ObjectOf(entry);
  if (object == nullptr || !object->IsSimEntity()) return entry;
  const VU_ID flareId = static_cast<const SimBaseClass*>(object)->NewestFlareId();
  // Each flare is weighed once: its id is remembered below whether or not it decoyed the seeker.
  if (flareId == lastFlareId) return entry;
  if (flareId == VU_ID{}) {
    lastFlareId = flareId;
    return entry;
  }
  VuEntity* flare = vuDatabase != nullptr ? vuDatabase->Find(flareId) : nullptr;
  if (flare == nullptr) return entry;  // weighed again next frame
  const float strength = entry->LocalData()->irStrength;
  float chance = (irstData != nullptr ? irstData->flareChance : 0.0f) * FlareRangeFactor(entry->LocalData()->range);
  // A strong target signal resists decoys. With flareChance 0.3 at 10000 ft (factor 1) and
  // strength 1.5, the chance is 0.3 / 1.5 = 0.2, then halved to 0.1.
  chance /= std::max(strength, 0.3f);
  if (strength > 1.29f) chance *= 0.5f;
  SimTargetEntry* result = entry;
  if (RandomUnitFloat() < chance) {
    const float d[3] = {static_cast<float>(flare->XPos() - platform->XPos()),
                        static_cast<float>(flare->YPos() - platform->YPos()),
                        static_cast<float>(flare->ZPos() - platform->ZPos())};
    const float(*dmx)[3] = platform->DmxRows();
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The first matrix row is the nose axis, so along / length is the cosine of the flare's angle
    // off the nose.
    const float along = d[0] * dmx[0][0] + d[1] * dmx[0][1] + d[2] * dmx[0][2];
    // A flare at the seeker itself fills its view: it is inside the cone.
    if (length <= 0.0f || along / length >= kFlareConeCos) {
      result = new SimTargetEntry(flare);
      result->LocalData()->irStrength = kFlareStrength;
      SetSensorTarget(result);
    }
  }
  lastFlareId = flareId;
  return result;
}

int IrstClass::CanSeeObject(SimTargetEntry* entry) {
  if (entry == nullptr) {
    tracking = 0;
    return 0;
  }
  SeekerMissile* missile = Missile();
  // A missile launched from the ground skips every geometry test, even the check for a record.
  if (missile != nullptr && OnGround(missile->Launcher())) return 1;
  if (irstData == nullptr) return 0;
  const SimTargetLocalData& geometry = *entry->LocalData();
  const bool inGimbal = geometry.ata < irstData->gimbalLimit;
  // With simplified avionics only the current lock can be seen, anywhere inside the gimbal limit.
  if (!IsRealisticAvionics()) return entry == lockedTarget && inGimbal ? 1 : 0;
  if (missile == nullptr) return 0;
  // A caged, slaved seeker uses the whole gimbal range and does not begin tracking on its own.
  if (missile->SeekerCaged() && missile->SeekerSlaved()) {
    tracking = 0;
    return inGimbal ? 1 : 0;
  }
  // Once tracking, the target may leave the capture window and is lost only at the gimbal limit.
  if (tracking == 1) {
    if (inGimbal) return 1;
    tracking = 0;
    return 0;
  }
  // The window is measured each way from the seeker's centre: a fieldOfView of 0.06 accepts less
  // than 0.02 radians on either side.
  const float window = irstData->fieldOfView / 3.0f;
  if (std::fabs(geometry.el - seekerElCenter) < window && std::fabs(geometry.az - seekerAzCenter) < window) {
    tracking = 1;
    return 1;
  }
  return 0;
}

float GetIRSignature(SimTargetEntry* entry) {
  const VortanEntity* object = ObjectOf(entry);
  if (object == nullptr) return 0.0f;
  const float s = object->GetIRFactor();
  if (object->OnGround()) return s;
  // Halving ataFrom spreads the curve over the full half circle: 0 gives 0.1, 90 degrees 0.65, and
  // from about 130 degrees the cap of 1 holds.
  const float c = std::cos(entry->LocalData()->ataFrom * 0.5f);
  return s * std::min(1.2f - 1.1f * c * c, 1.0f);
}

float IrstClass::GetSunFactor(SimTargetEntry* entry) const {
  const VortanEntity* object = ObjectOf(entry);
  if (object == nullptr || platform == nullptr || TheTimeOfDay.GetSunPitch() <= 0) return 0.0f;
  float light[3];
  TheTimeOfDay.GetLightDirection(light);
  const float range = entry->LocalData()->range;
  if (range <= 0.0f) return 0.0f;
  const float u[3] = {static_cast<float>(object->XPos() - platform->XPos()) / range,
                      static_cast<float>(object->YPos() - platform->YPos()) / range,
                      static_cast<float>(object->ZPos() - platform->ZPos()) / range};
  const float c = light[0] * u[0] + light[1] * u[1] + light[2] * u[2];
  // Rises from 0 at the cone's edge to 1 on the axis; 10 degrees off gives (0.985 - 0.940) /
  // 0.060, about 0.75.
  return c >= kSunConeCos ? (c - kSunConeCos) / (1.0f - kSunConeCos) : 0.0f;
}

int IrstClass::CanDetectObject(SimTargetEntry* entry) {
  const VortanEntity* object = ObjectOf(entry);
  if (object == nullptr || irstData == nullptr) return 0;
  SimTargetLocalData& geometry = *entry->LocalData();
  float s = GetIRSignature(entry);
  if (object->IsSimEntity() && object->OnGround()) s *= irstData->onGroundFactor;
  // The floor of 1 ft keeps the division below finite.
  const float range = std::max(geometry.range, 1.0f);
  // Inverse square law: signature 1 gives 1 at nominalRange, 4 at half of it and 0.25 at twice.
  float e = irstData->nominalRange * irstData->nominalRange * s / (range * range);
  if (IsRealisticAvionics()) {
    if (tracking == 1) e *= 1.2f;
  } else if (entry == lockedTarget) {
    e *= 1.5f;
  }
  const float h = platform->CheckLOS(entry) ? e : 0.0f;
  const float g = GetSunFactor(entry);
  // Written even when detection then fails, and the sun's share is included, so the stored
  // strength can exceed the target's own.
  geometry.irStrength = std::clamp(g + h, 0.0f, 2.0f);
  // Within about 14 degrees of the sun the target is lost whatever its signal, and a missile is
  // given a distant point along the light direction as its last target position.
  if (g > 0.5f) {
    if (SeekerMissile* missile = Missile()) {
      float light[3];
      TheTimeOfDay.GetLightDirection(light);
      missile->SetLastTargetPosition(static_cast<float>(platform->XPos()) + 1.0e6f * light[0],
                                     static_cast<float>(platform->YPos()) + 1.0e6f * light[1],
                                     static_cast<float>(platform->ZPos()) + 1.0e6f * light[2]);
    }
    return 0;
  }
  // At or below 0.75 there is no detection; above it the signal is the chance per call, so 0.9
  // succeeds about nine times in ten.
  return h > 0.75f && RandomUnitFloat() < h ? 1 : 0;
}
