/*
 * Decides whether a light-based sensor can point at, see and detect a target. The constructor
 * copies the class record into the sensor, and the tests add its angular limits to the seeker's
 * direction or weigh its nominal range against the target's distance. CanSeeObject covers angles
 * only and CanDetectObject range and line of sight only, so a caller that wants a real sighting
 * needs both.
 */
#include "sim/sensors/VisualSensor.h"

#include <algorithm>

#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/ClassRecord.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

namespace {

constexpr int kAbsoluteLimitsSubtype = 6;

// Strict at both ends: a value exactly on a limit is outside, and so is a NaN.
bool Inside(float value, float low, float high) { return low < value && value < high; }

}  // namespace

bool VisualDataRecord(int dataIndex, VisualSensorData* out) {
  const auto* record = ClampedRecord(gClassTables.visuals, dataIndex);
  if (record == nullptr) return false;
  const float* v = record->values;
  *out = VisualSensorData{v[0], v[1], v[2], v[3], v[4]};
  return true;
}

VisualSensorClass::VisualSensorClass(int dataIndex, SimMoverClass* carrier) : SensorClass(carrier) {
  sensorFamily = kEyeFamily;
  sensorType = kVisual;
  // visualData points into this same object, so it lives as long as the sensor. Without a record
  // it stays null, and the tests below answer false.
  if (VisualDataRecord(dataIndex, &record_)) visualData = &record_;
}

bool VisualSensorClass::CanPoint(float az, float el) const {
  if (visualData == nullptr) return false;
  const VisualSensorData& d = *visualData;
  float sa = seekerAzCenter, se = seekerElCenter;
  if (platform != nullptr && platform->IsMissile()) {
    const ClassTableEntry* entry = GetClassEntry(platform->Type());
    // With azimuth limits of -0.5 and 0.5 and the seeker at 0.3, the window is -0.2 to 0.8; for
    // this subtype it stays -0.5 to 0.5.
    if (entry != nullptr && entry->Key(VU_STYPE) == kAbsoluteLimitsSubtype) sa = se = 0.0f;
  }
  return Inside(az, sa + d.leftAzimuth, sa + d.rightAzimuth) && Inside(el, se + d.lowerElevation, se + d.upperElevation);
}

bool VisualSensorClass::CanSeeObject(SimTargetEntry* entry) const {
  if (entry == nullptr || visualData == nullptr) return false;
  const VisualSensorData& d = *visualData;
  const SimTargetLocalData& g = *entry->LocalData();
  return Inside(g.az, seekerAzCenter + d.leftAzimuth, seekerAzCenter + d.rightAzimuth) &&
         Inside(g.el, seekerElCenter + d.lowerElevation, seekerElCenter + d.upperElevation);
}

float VisualSensorClass::GetVisibilityFactor(SimTargetEntry*) const { return 1.0f; }

bool VisualSensorClass::CanDetectObject(SimTargetEntry* entry) const {
  if (entry == nullptr || entry->BaseData() == nullptr || visualData == nullptr || platform == nullptr) return false;
  const auto* object = static_cast<const VortanEntity*>(entry->BaseData());
  if (object->IsSimEntity() && static_cast<const SimBaseClass*>(object)->IsWithheld()) return false;
  const float k = GetVisibilityFactor(entry);
  // A target at the sensor itself is as close as one foot.
  const float r = std::max(entry->LocalData()->range, 1.0f);
  // Detection range grows with the root of the factor: at a nominal 10000 feet, a factor of 4
  // gives exactly 1 at 20000 feet, which is still detected.
  const float s = visualData->nominalRange * visualData->nominalRange * k / (r * r);
  // Targets out of range leave here, which spares them the line-of-sight check.
  if (s < 1.0f) return false;
  // The second comparison is not redundant: a NaN passes the test above and is turned away here.
  return platform->CheckLOS(entry) && s >= 1.0f;
}
