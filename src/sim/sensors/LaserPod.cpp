/*
 * Manages the pod's lock, zoom and gimbal limits. SetDesiredTarget changes the lock and announces
 * the end of the old designation and the start of the new one, while UpdateTracking turns a held
 * lock into tracking; until then Exec reports no target. StepFOV and LimitGimbal work apart from
 * the lock, on the shared field of view and the seeker position.
 */
#include "sim/sensors/LaserPod.h"

#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/EnvironmentMessages.h"

namespace {

constexpr float kTwentyDegrees = 0.3490658f;
constexpr float kSixtyDegrees = 1.0471975f;
constexpr float kHundredTwentyDegrees = 2.094395f;
constexpr float kHundredFiftyDegrees = 2.6179936f;
constexpr float kMinusThirtyDegrees = -0.52359873f;
constexpr float kMinusNinetyDegrees = -1.5707961f;
constexpr float kThirtyFiveDegrees = 0.6108652f;
constexpr float kFiveDegrees = 0.08726645f;

bool IsSimObject(const SimTargetEntry* entry) {
  const auto* object = entry != nullptr ? static_cast<const VortanEntity*>(entry->BaseData()) : nullptr;
  return object != nullptr && object->IsSimEntity();
}

// The limits of the pod's mounting under the aircraft.
bool LimitCompatible(float az, float& el) {
  float cap;
  // The cap on el depends on az: 20 degrees from -90 to 20, 60 degrees up to 120, and elsewhere 0,
  // or -30 beyond 150 on either side. At az 160, an el of 0 is lowered to -30.
  if (az >= kMinusNinetyDegrees && az <= kTwentyDegrees) {
    cap = kTwentyDegrees;
  } else if (az > kTwentyDegrees && az < kHundredTwentyDegrees) {
    cap = kSixtyDegrees;
  } else {
    cap = std::fabs(az) > kHundredFiftyDegrees ? kMinusThirtyDegrees : 0.0f;
  }
  if (el <= cap) return false;
  el = cap;
  return true;
}

bool LimitFree(float az, float& el) {
  bool limited = false;
  if (el < kThirtyFiveDegrees || az > kFiveDegrees) {
    // x is the cosine of the angle off the nose, and fmax guards the root against rounding past 1.
    // Az 160 with el 0 is over the 150 limit: it reports limited but leaves both angles unchanged.
    const float x = std::cos(el) * std::cos(az);
    limited = std::atan2(std::sqrt(std::fmax(0.0f, 1.0f - x * x)), x) > kHundredFiftyDegrees;
  }
  if (el > kThirtyFiveDegrees) {
    el = kThirtyFiveDegrees;
    limited = true;
  }
  return limited;
}

}  // namespace

LaserPodClass::LaserPodClass(int dataIndex, SimMoverClass* carrier) : VisualSensorClass(dataIndex, carrier) {
  isPod = 1;
  fov = IsRealisticAvionics() ? kWideRealistic : kWide;
}

LaserPodClass::~LaserPodClass() {
  renderer_.reset();
  DisplayExit();
}

SimTargetEntry* LaserPodClass::Exec(SimTargetEntry*) { return tracking != 0 ? lockedTarget : nullptr; }

void LaserPodClass::SendDesignation(VuEntity* object, uint8_t state) const {
  if (platform == nullptr || object == nullptr) return;
  auto* message = new LaserDesignateMsg(platform->Id(), LocalGameTarget(), true);
  message->designatorId = platform->Id();
  message->designatedId = object->Id();
  message->state = state;
  VortanSendMessage(message, true);
}

void LaserPodClass::SetDesiredTarget(SimTargetEntry* entry) {
  if (entry == lockedTarget) return;
  // Sent while lockedTarget still names the old object. It goes out even if the new entry is then
  // refused, since the lock is cleared in that case too.
  if (IsSimObject(lockedTarget)) SendDesignation(lockedTarget->BaseData(), 0);
  if (IsSimObject(entry) && CanSeeObject(entry) && CanDetectObject(entry)) {
    SetSensorTarget(entry);
    SendDesignation(entry->BaseData(), 1);
    return;
  }
  ClearSensorTarget();
  tracking = 0;
}

void LaserPodClass::StepFOV() {
  if (IsRealisticAvionics()) {
    // Cycles 6, 1.7, 0.85 and back to 6 degrees. Comparing with bounds between the steps avoids
    // testing floats for equality.
    if (fov > kNarrowBound && fov < kThreeDegrees) {
      fov = kNarrow;
    } else if (fov > kThreeDegrees) {
      fov = kMedium;
    } else {
      fov = kWideRealistic;
    }
  } else {
    fov = fov > kThreeDegrees ? kThreeDegrees : kWide;
  }
  if (renderer_ != nullptr) renderer_->SetFOV(fov);
}

bool LaserPodClass::LimitGimbal(float& az, float& el) {
  const bool limited = g_bRP5DataCompatiblity ? LimitCompatible(az, el) : LimitFree(az, el);
  // A limited request leaves the seeker where it was, although el may have been lowered for the
  // caller.
  if (!limited) SetSeekerPos(az, el);
  return limited;
}

int LaserPodClass::UpdateTracking() {
  tracking = lockedTarget != nullptr ? 1 : 0;
  return tracking;
}

LaserPodClass* FindLaserPod(SimVehicleClass* vehicle) {
  if (vehicle == nullptr) return nullptr;
  for (int i = 0; i < vehicle->SensorCount(); ++i) {
    SimSensor* sensor = vehicle->Sensor(i);
    if (sensor != nullptr && sensor->Type() == SimSensor::kVisual && sensor->IsLaserPod()) {
      return dynamic_cast<LaserPodClass*>(sensor);
    }
  }
  return nullptr;
}
