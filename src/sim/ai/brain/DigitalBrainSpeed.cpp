// The speed law: throttle, afterburner, speed brake and flaps for a wanted calibrated speed.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimDriver.h"

namespace {

// In radians, and compared both with the aircraft's own pitch and with the target's angle off the
// nose.
constexpr float kBurnerPitch = 0.43633f;  // 25 degrees
// An index handed to TypeInput, not a speed.
constexpr int kMinTrueAirspeedInput = 9;
constexpr uint32_t kSpeedLabels = 0x10000;

// Both ends are included, so the result rests on the numeric order of the mode constants.
bool IsRange(int mode, int low, int high) { return mode >= low && mode <= high; }

}  // namespace

// Whether the mode may light the afterburner at the current speed (knots).
bool DigitalBrain::AfterburnerAllowed(float current, float vmin) const {
  const bool climbing = self->Pitch() > kBurnerPitch;
  switch (curMode) {
    case LandingMode: case RTBMode: case WaypointMode:
      // A climb does not help here: with vmin at 200 the burner is allowed only below 210.
      return current < 1.05f * vmin;
    case BVREngageMode:
      return (targetData != nullptr && targetData->ata < kBurnerPitch) || current < 1.3f * vmin || climbing;
    case DefensiveModes: case SeparateMode: case AccelMode: case MergeMode: case MissileEngageMode:
    case GunsEngageMode: case OverBMode: case WVREngageMode:
      return true;
    default:
      return current < 1.2f * vmin || climbing;
  }
}

// The throttle of the integrating law below the afterburner threshold.
float DigitalBrain::IntegratedThrottle(float error) {
  const float vtDot = airframe != nullptr ? airframe->vtDot : 0.0f;
  const float a = std::clamp(vtDot, -g_fFuelVtClip, g_fFuelVtClip);
  // The integrator is a member and carries over from call to call; the clipped acceleration damps
  // it, so a speed already closing on the wanted one adds less.
  throttleIntegrator += (error - g_fFuelVtDotMult * a) * gMajorFrameSec * g_fFuelTimeStep;
  // An integrator still pushing against a clear error is dropped at once rather than unwound: at
  // error 20 a value of -0.4 becomes 0.
  if (g_bFuelLimitBecauseVtDot && ((error > 10.0f && throttleIntegrator < 0.0f) ||
                                   (error < -10.0f && throttleIntegrator > 0.0f))) {
    throttleIntegrator = 0.0f;
  }
  throttleIntegrator = std::clamp(throttleIntegrator, -1.5f, 1.5f);
  return throttleIntegrator + (error + g_fFuelBaseProp) * g_fFuelMultProp;
}

// Whether the lead the aircraft follows is far ahead or burning: the wingman may then burn too.
bool DigitalBrain::LeadOutrunsUs() const {
  if (flightLead == nullptr || flightLead == self) return false;
  const AirframeClass* leadFrame = flightLead->theAirframe.get();
  // A lead without an airframe counts as outrunning us, even in RTBMode, because this test comes
  // first.
  if (leadFrame == nullptr) return true;
  if (curMode == RTBMode) return false;
  const float dx = static_cast<float>(flightLead->XPos() - self->XPos());
  const float dy = static_cast<float>(flightLead->YPos() - self->YPos());
  const float dz = static_cast<float>(flightLead->ZPos() - self->ZPos());
  return leadFrame->rpm >= 1.0f || std::sqrt(dx * dx + dy * dy + dz * dz) >= g_fFormationBurnerDistance * kNm;
}

// A flight lead throttles back to 0.9 while a living wingman is out of position.
bool DigitalBrain::WingmanOutOfPosition() const {
  if (flightPosition != 0) return false;
  for (AircraftClass* member : flightMembers) {
    if (member == nullptr || member == self || member->IsDead()) continue;
    const auto* brain = dynamic_cast<const DigitalBrain*>(member->theBrain.get());
    // A member flown by another kind of brain, or by none, does not hold the lead back.
    if (brain != nullptr && !brain->inPosition) return true;
  }
  return false;
}

// Above BVREngageMode and in LandingMode an allowed burner passes uncapped only in the air, when
// slow or outrun by the lead; in the other modes being airborne is enough. There is no lower bound
// here, so a negative throttle is left for MachHold to clamp.
float DigitalBrain::CappedThrottle(float throttle, float current, bool burner) const {
  if (burner && (curMode > BVREngageMode || curMode == LandingMode)) {
    const float minTrue = airframe != nullptr ? airframe->TypeInput(kMinTrueAirspeedInput) : 0.0f;
    if (!self->OnGround() && (current <= 0.9f * minTrue || LeadOutrunsUs())) return throttle;
  } else if (burner && !self->OnGround()) {
    return throttle;
  }
  return std::min(throttle, WingmanOutOfPosition() ? 0.9f : 0.99f);
}

// With a target and the pitch flag, a pull that bleeds the speed below the corner is eased.
void DigitalBrain::EaseThePull(float current) {
  // Indexed by skill: the lowest level tolerates a deficit of 1000 before easing, the highest
  // none.
  static constexpr float kEnergyMargin[5] = {1000.0f, 250.0f, 200.0f, 100.0f, 0.0f};
  const int skill = std::clamp(skillLevel, 0, 4);
  const bool computerFlown = airframe != nullptr && airframe->IsSet(AirframeClass::ComputerFlown);
  const float margin = computerFlown ? kEnergyMargin[skill] : 0.0f;
  const float vtDot = airframe != nullptr ? airframe->vtDot : 0.0f;
  const float deficit = (cornerSpeed - current) - 2.0f * vtDot;
  if (deficit <= margin || pStick <= 0.0f || cornerSpeed <= 0.0f) return;
  // With a corner speed of 400, a current speed of 300, vtDot -10 and no margin, the deficit is
  // 120 and the pull is scaled by 1 - 120/300 = 0.6. The scale never falls below 0.55.
  pStick = std::min(pStick, 1.0f) * std::max(1.0f - (deficit - margin) / (0.75f * cornerSpeed), 0.55f);
}

// Sets the throttle, speed brake and flaps for this frame and returns whether the remaining error
// is under a tenth of the wanted speed. Both may have been altered on the way.
bool DigitalBrain::MachHold(float wanted, float current, int pitchFlag) {
  const float vmin = airframe != nullptr ? airframe->minVcas : 0.0f;
  const float vmax = airframe != nullptr ? airframe->maxVcasCopy : 0.0f;
  float error = wanted - current;
  if (!self->OnGround()) {
    // The limit replaces the wanted speed only when the current speed is beyond it too. With vmin
    // 200, wanted 150 and current 180, the error becomes +20 instead of -30.
    if (wanted < vmin && current < vmin) {
      wanted = vmin, error = vmin - current;
    } else if (wanted > vmax - 20.0f && current > vmax - 20.0f) {
      wanted = vmax - 20.0f, error = vmax - 20.0f - current - g_fePropFactor;
    }
  }
  if (airframe != nullptr) airframe->ScheduleFlaps(curMode == LandingMode);
  // The signed difference keeps the comparison right when the millisecond clock wraps.
  bool burner = static_cast<int32_t>(vuxGameTime.load() - afterburnerTime) < 0;
  float throttle = 0.0f;
  // In the two overspeed bands the throttle stays at 0 and the integrator keeps its last value.
  if (error < -100.0f) {
    const bool brakes = IsRange(curMode, RefuelingMode, BVREngageMode) || curMode == FollowOrdersMode ||
                        curMode == WingyMode;
    if (airframe != nullptr) airframe->speedBrakeCmd = brakes ? 1.0f : -1.0f;
  } else if (error < -50.0f) {
    if (airframe != nullptr) airframe->speedBrakeCmd = -1.0f;
  } else {
    float threshold = 100.0f;
    if (curMode == WingyMode || curMode == WaypointMode) {
      threshold = g_fWaypointBurnerDelta;
    } else if (curMode > BVREngageMode || curMode == LandingMode || curMode == RefuelingMode) {
      threshold = 500.0f;
    } else if (airframe != nullptr && airframe->vtDot < 0.0f) {
      // Lost speed is anticipated: at vtDot -10 an error of 90 becomes 110 and passes the
      // threshold of 100. The changed error also feeds the integrator and the return value.
      error -= 2.0f * airframe->vtDot;
    }
    burner = burner || AfterburnerAllowed(current, vmin);
    if (error >= threshold && burner) {
      throttle = 1.5f;
    } else {
      throttle = CappedThrottle(IntegratedThrottle(error), current, burner);
    }
    // The brakes come in only in the bands above; here they go away.
    if (airframe != nullptr) airframe->speedBrakeCmd = -1.0f;
  }
  // Must precede the stick term below, which reads the eased pStick.
  if (targetEntry != nullptr && pitchFlag != 0) EaseThePull(current);
  const float beforePitch = throttle;
  if (pitchFlag != 0) throttle += std::fabs(pStick) / 15.0f;
  // The stick term was added after the caps, so the dry limit is applied again.
  if (!burner) throttle = std::min(throttle, 0.99f);
  throtl = std::clamp(throttle, 0.0f, 1.5f);
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kSpeedLabels) != 0 && self->Drawable() != nullptr) {
    char label[64];
    std::snprintf(label, sizeof label, "MH %.0f %.0f %.0f %.3f %.2f %.2f", wanted, current, error, beforePitch,
                  throttleIntegrator, throtl);
    self->Drawable()->SetLabel(label);
  }
  return std::fabs(error) < 0.1f * wanted;
}
