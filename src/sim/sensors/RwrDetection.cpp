// The receivers' detection tests and their data record.
#include <algorithm>
#include <cmath>

#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/RwrBase.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "sim/sensors/ClassRecord.h"

namespace {

constexpr float kPi = 3.14159265f;

// The conversion is written into the shared table record, so it is done once and later receivers
// of the same record find the small factor. A file value of 486096.875 becomes 2; a value of 10 or
// less is kept as it is.
RwrData* BindRecord(int dataIndex) {
  RwrData* found = ClampedRecord(gClassTables.rwrs, dataIndex);
  if (found == nullptr) return nullptr;
  RwrData& record = *found;
  // Held at 10 at most, so that rounding cannot make a second receiver divide it again.
  if (record.rangeFactor > 10.0f) {
    record.rangeFactor = std::min(10.0f, static_cast<float>(record.rangeFactor / double{RwrBaseClass::kRangeFactorUnit}));
  }
  return &record;
}

}  // namespace

const RadarDataRecord* EmitterRadar(const VuEntity* object) {
  const auto* entity = AsVortanEntity(object);
  return entity != nullptr ? RadarClassData(entity->GetRadarType()) : nullptr;
}

// A derived constructor runs after this one and may replace the family, as the anti-radiation
// seeker does. The record may stay null; the field of view and range tests then answer 0.
RwrBaseClass::RwrBaseClass(int dataIndex, SimMoverClass* carrier) : SensorClass(carrier) {
  sensorType = kRWR;
  sensorFamily = kWarningFamily;
  rwrData = BindRecord(dataIndex);
}

void RwrBaseClass::GetCursorPosition(float* x, float* y) const {
  if (x != nullptr) *x = platform != nullptr ? static_cast<float>(platform->XPos()) : 0.0f;
  if (y != nullptr) *y = platform != nullptr ? static_cast<float>(platform->YPos()) : 0.0f;
}

// The four limits are exclusive: an emitter exactly on an edge of the field of view is not heard.
int RwrBaseClass::InFieldOfView(const SimTargetEntry* entry) const {
  if (rwrData == nullptr || entry == nullptr) return 0;
  const SimTargetLocalData& ld = *entry->LocalData();
  const bool azimuth = rwrData->minAzimuth < ld.az && ld.az < rwrData->maxAzimuth;
  const bool elevation = rwrData->minElevation < ld.el && ld.el < rwrData->maxElevation;
  return azimuth && elevation ? 1 : 0;
}

int RwrBaseClass::InDetectionRange(SimTargetEntry* entry) const {
  if (rwrData == nullptr || entry == nullptr) return 0;
  const auto* object = static_cast<const VortanEntity*>(entry->BaseData());
  if (object == nullptr) return 0;
  float range = 0.0f;
  // A sim entity reports its own current radar range. Others count with the nominal range of their
  // radar class, and only while emitting; otherwise the range stays 0 and the comparison below
  // fails.
  if (const auto* sim = AsSimBase(object)) {
    range = sim->GetRdrRange();
  } else if (object->IsEmitting()) {
    const RadarDataRecord* radar = EmitterRadar(object);
    range = radar != nullptr ? radar->NominalRange : 0.0f;
  }
  // With a radar range of 60000 and a factor of 1.5, the emitter is heard at less than 90000. Line
  // of sight is asked only of emitters that pass this.
  if (!(entry->LocalData()->range < range * rwrData->rangeFactor)) return 0;
  return platform != nullptr && platform->CheckLOS(entry) ? 1 : 0;
}

// Tells whether the emitter's beam covers the platform, from the angles at which the emitter sees
// it (azFrom, elFrom). Where the beam points depends on the emitter's target: another object, this
// platform or none.
int RwrBaseClass::InEmitterBeam(const SimTargetEntry* entry) const {
  if (entry == nullptr || platform == nullptr) return 0;
  const SimTargetLocalData& ld = *entry->LocalData();
  VuEntity* object = entry->BaseData();
  const RadarDataRecord* radar = EmitterRadar(object);
  // Without class data the half angle is 0, and since the comparisons are strict, no angle passes.
  const float beam = radar != nullptr ? radar->BeamHalfAngle : 0.0f;
  if (const auto* sim = AsSimBase(object)) {
    const auto* mover = sim->IsMover() ? static_cast<const SimMoverClass*>(sim) : nullptr;
    const SimTargetEntry* held = mover != nullptr ? mover->CurrentTarget() : nullptr;
    // The radar is busy with someone else, so the platform is painted only if it happens to lie in
    // that beam. With an azimuth centre of 0.2 and a half width of 0.1, an azFrom of 0.25 is
    // inside and 0.35 is not.
    if (held != nullptr && held->BaseData() != platform) {
      const bool el = std::fabs(ld.elFrom - sim->GetRdrElCenter()) < sim->GetRdrElHalf();
      const bool az = std::fabs(ld.azFrom - sim->GetRdrAzCenter()) < sim->GetRdrAzHalf();
      return el && az ? 1 : 0;
    }
    if (held != nullptr) {
      // A radar whose target is this platform points its beam at it wherever its antenna reaches:
      // measured from the emitter's nose, a beam of a degree or two would lose the platform the
      // moment it flies a few degrees below or beside that nose, lock or no lock.
      const float reach = radar != nullptr ? radar->ScanHalfAngle : 0.0f;
      return std::fabs(ld.azFrom) < reach && std::fabs(ld.elFrom) < reach ? 1 : 0;
    }
    // With no target held, the beam is taken to lie along the emitter's nose.
    return std::fabs(ld.azFrom) < beam && std::fabs(ld.elFrom) < beam ? 1 : 0;
  }
  const float a = std::atan2(static_cast<float>(object->XPos() - platform->XPos()),
                             static_cast<float>(object->YPos() - platform->YPos())) - object->Yaw();
  return std::fmod(std::fabs(a), kPi) < beam ? 1 : 0;
}

int RwrBaseClass::CanSeeEmitter(VuEntity* object) const {
  if (object == nullptr || platform == nullptr) return 0;
  const float highest = simhook::AreaCeiling();
  if (!(highest < static_cast<float>(object->ZPos()))) return 0;
  return simhook::TerrainLineOfSight(platform, object) ? 1 : 0;
}
