// GroundClass: the turret and the gun's pointing. DOF 0 is the turret's azimuth relative to the
// hull, DOFs 1 and 2 its elevation; the commands are world angles.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundClass.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTurretMaxElevation = 1.4835297f;  // 85 degrees
constexpr float kOtherMaxElevation = 0.78539819f;  // 45 degrees
constexpr float kElevationRate = 0.26179937f;      // 15 degrees per second
constexpr float kAzimuthRate = 0.52359873f;        // 30 degrees per second

float Wrapped(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle <= -kPi) angle += 2.0f * kPi;
  return angle;
}

bool OnGroundTarget(const SimTargetEntry* target) {
  const auto* entity = target != nullptr ? dynamic_cast<const VortanEntity*>(target->BaseData()) : nullptr;
  return entity != nullptr && entity->OnGround();
}

}  // namespace

void GroundClass::GunMatrix(float azimuth, float elevation, float out[3][3]) {
  const float ca = std::cos(azimuth), sa = std::sin(azimuth);
  const float ce = std::cos(elevation), se = std::sin(elevation);
  out[0][0] = ce * ca, out[0][1] = ce * sa, out[0][2] = -se;
  out[1][0] = -sa, out[1][1] = ca, out[1][2] = 0.0f;
  out[2][0] = se * ca, out[2][1] = se * sa, out[2][2] = ce;
}

void GroundClass::AimTurret() {
  if (DOFCount() < 3) return;
  if ((gndFlags & kShipWave) != 0) {
    SetDOF(0, turretAzimuthCommand - Yaw());
    SetDOF(1, turretElevationCommand - Pitch());
    return;
  }
  const bool turret = (gndFlags & kTurret) != 0;
  float wantedElevation = 0.0f, wantedAzimuth = 0.0f;
  if (turret || OnGroundTarget(CurrentTarget())) {
    wantedElevation = std::min(turretElevationCommand, turret ? kTurretMaxElevation : kOtherMaxElevation) - Pitch();
    wantedAzimuth = turretAzimuthCommand - Yaw();
  }
  const float frame = gMajorFrameSec;
  const float elevationStep = frame * kElevationRate;
  const float elevation = GetDOFValue(1);
  const float movedElevation = std::clamp(elevation + std::clamp(wantedElevation - elevation, -elevationStep, elevationStep),
                                          0.0f, kTurretMaxElevation);
  SetDOF(1, movedElevation);
  SetDOF(2, movedElevation);

  const float azimuthStep = frame * kAzimuthRate;
  const float azimuth = GetDOFValue(0);
  const float difference = Wrapped(wantedAzimuth - azimuth);
  if (difference > azimuthStep) {
    SetDOF(0, Wrapped(azimuth + azimuthStep));
  } else if (difference < -azimuthStep) {
    SetDOF(0, Wrapped(azimuth - azimuthStep));
  } else {
    // Without the panning fix a turret that reaches its aim snaps back to the hull's axis.
    SetDOF(0, g_bFixTurratePanning ? wantedAzimuth : 0.0f);
  }
}
