// The player's refuelling assistance: the station keeping of the AI flies for him near the
// contact point, wholly (option 3) or blended with his own stick and throttle (option 2).
#include <algorithm>
#include <cmath>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/RefuelGeometry.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"

namespace {

constexpr int kAutomatic = 3, kAssisted = 2, kNoAssistance = 1;
constexpr float kDegrees = 57.2957795f;

// The limits of each option: R (feet), the bearing to the station (degrees), the speed (knots)
// and altitude (feet) differences to the tanker.
struct AssistLimits {
  float rMax, speed, altitude;
};
constexpr AssistLimits kAutomaticLimits{10000.0f, 100.0f, 500.0f};
constexpr AssistLimits kAssistedLimits{5000.0f, 60.0f, 100.0f};

}  // namespace

void DigitalBrain::RefuelAssist() {
  const int option = PlayerRefuelOption();
  if (option == kNoAssistance) return;
  // The speed hold works on the brain's throttle; the player's stays his until the blend.
  const float playerThrottle = airframe->throtl;
  RefuelStation station;
  const bool held = RefuelStationStep(true, &station);
  airframe->throtl = playerThrottle;
  if (!held) return;
  AssistControls(station, option);
  lastTankerDistance = station.d;
  lastClosure = station.Z;
}

void DigitalBrain::AssistControls(const RefuelStation& st, int option) {
  const float R = st.N;
  const refuel::Vec3 b = refuel::WorldToBody(refuel::AxesOf(*self), {trackX - self->XPos(), trackY - self->YPos(), 0.0});
  const float bearing = std::fabs(std::atan2(static_cast<float>(b.y), static_cast<float>(b.x))) * kDegrees;
  const float speedDiff = std::fabs(self->GetKias() - st.tanker->GetKias());
  const float altitudeDiff = std::fabs(static_cast<float>(self->ZPos() - st.tanker->ZPos()));
  const AssistLimits& limits = option == kAutomatic ? kAutomaticLimits : kAssistedLimits;
  const bool inReach = refuelStatus != refDone && R > -100.0f && R < limits.rMax && bearing < 30.0f &&
                       speedDiff < limits.speed && altitudeDiff < limits.altitude;
  if (!inReach || (option != kAutomatic && option != kAssisted)) {
    airframe->fuelSwitches &= ~AirframeClass::kRefuelDoorOpen;
    return;
  }
  airframe->SetModelKind(AirframeClass::kSimpleModel);
  SteerToStation(st);
  if (option == kAutomatic) {
    airframe->pstick = pStick;
    airframe->rstick = rStick;
    airframe->throtl = throtl;
  } else {
    const float k = airframe->IsSet(AirframeClass::Refueling) ? 0.1f : 0.4f;
    const float p = 0.2f * pStick, r = 0.2f * rStick;
    airframe->pstick = p + (airframe->pstick - p) * k;
    airframe->rstick = r + (airframe->rstick - r) * k;
    const float share = std::min(std::clamp(R, 1.0f, 1000.0f) / 1000.0f, 0.4f) + 0.6f;
    airframe->throtl = throtl + (airframe->throtl - 0.2f - throtl) * share;
  }
  if (tankerPosition == 0) ReadyForGasCall(st);
}
