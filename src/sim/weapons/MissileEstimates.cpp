// Quick estimates for shot decisions and cues: the table range with its closure correction, the
// empirical time of flight, the active-seeker range, the intercept azimuth, and the fly-out of the
// real guidance and flight model to the ground.
#include <cmath>

#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"

namespace {

constexpr float kNominalSpeed = 1500.0f;
constexpr float kNever = 10000.0f;
constexpr float kPredictStep = 0.05f;
constexpr float kPredictLimit = 30.0f;

// Holds the sim's sub-step for a fly-out and gives it back however the fly-out ends.
class SubStepOverride {
 public:
  // The initialisers save the old values before the body overwrites them. Major and minor step
  // become equal with one minor per major, so the three stay consistent.
  explicit SubStepOverride(float step)
      : minor_(gMinorFrameSec), major_(gMajorFrameSec), count_(gMinorFramesPerMajor) {
    gMinorFrameSec = step;
    gMajorFrameSec = step;
    gMinorFramesPerMajor = 1;
  }
  ~SubStepOverride() {
    gMinorFrameSec = minor_;
    gMajorFrameSec = major_;
    gMinorFramesPerMajor = count_;
  }
  // A copy would restore the saved values a second time, possibly over a newer setting.
  SubStepOverride(const SubStepOverride&) = delete;
  SubStepOverride& operator=(const SubStepOverride&) = delete;

 private:
  float minor_, major_;
  int count_;
};

}  // namespace

float MissileClass::GetRMax(float altitude, float launcherSpeed, float offAngle, float targetSpeed,
                            float targetAspect) {
  const MissileRangeData* data = rangeData;
  if (data == nullptr || data->numAltBreakpoints < 1 || data->numVelBreakpoints < 1 || data->numAzBreakpoints < 1 ||
      data->table.empty()) {
    return 0.0f;
  }
  float r0 = 0.0f;
  // Interpolation needs two points on each axis; with fewer on any of them the first table value
  // stands for the whole range.
  if (data->numAltBreakpoints >= 2 && data->numVelBreakpoints >= 2 && data->numAzBreakpoints >= 2) {
    // The sign of the off angle is dropped, so left and right share the same table.
    r0 = Table3D(altitude, launcherSpeed, std::fabs(offAngle), data->altBreakpoints.data(),
                 data->velBreakpoints.data(), data->azBreakpoints.data(), data->table.data(), data->numAltBreakpoints,
                 data->numVelBreakpoints, data->numAzBreakpoints, &rangeIndex[0], &rangeIndex[1], &rangeIndex[2]);
  } else {
    r0 = data->table[0];
  }
  // Adds the target's motion during the nominal flight. With 60000 ft and a target at 750 ft/s, 40
  // s adds 30000 ft at aspect 0 and takes the same away at aspect pi.
  const float rmax = r0 + std::cos(targetAspect) * (r0 / kNominalSpeed) * targetSpeed;
  return rmax > 0.0f ? rmax : 0.0f;
}

float EstimateMissileTOF(float altitude, float launcherSpeed, float targetAspect, float targetSpeed, float range) {
  // The factor turns ft/s into knots. A launcher at 1000 ft/s and 20000 ft with a still target
  // gives about 221 + 460 + 1500 = 2181.
  const float v = (launcherSpeed * 0.592474f - 150.0f) / 2.0f + 23.0f * altitude / 1000.0f +
                  std::cos(targetAspect) * targetSpeed + kNominalSpeed;
  // A shot whose average speed is not positive never arrives.
  if (v <= 0.0f) return kNever;
  float t = range / v;
  // An empirical correction: an uncorrected 20 s becomes about 15.1 s.
  t -= 5.0f * std::sin(0.07f * t);
  return t > 0.0f ? t : 0.0f;
}

float MissileClass::GetActiveTime() const { return inputData != nullptr ? inputData->activeTime : 0.0f; }

float MissileClass::GetActiveRange(float altitude, float, float targetAspect, float targetSpeed, float) const {
  // Active time multiplied by a mean speed with the same altitude and aspect terms as
  // EstimateMissileTOF. The launcher speed and the range are accepted but not used.
  return GetActiveTime() * (23.0f * altitude / 1000.0f + std::cos(targetAspect) * targetSpeed + kNominalSpeed);
}

float CalcInterceptAzimuth(SimBaseClass* platform, SimTargetEntry* entry) {
  if (platform == nullptr || entry == nullptr || entry->BaseData() == nullptr) return 0.0f;
  const VuEntity* target = entry->BaseData();
  // The lead time is taken once from the present range and not refined. At 15000 ft it is 10 s, so
  // a target at 800 ft/s is led by 8000 ft. Without local data it is 0 and the bearing is to the
  // present position.
  const float t = (entry->LocalData() != nullptr ? entry->LocalData()->range : 0.0f) / kNominalSpeed;
  const float px = static_cast<float>(target->XPos()) + t * target->XDelta();
  const float py = static_cast<float>(target->YPos()) + t * target->YDelta();
  const float pz = static_cast<float>(target->ZPos()) + t * target->ZDelta();
  float az = 0.0f, el = 0.0f;
  CalcRelAzElToPoint(platform, px, py, pz, &az, &el);
  return az;
}

// Flies this very missile, not a copy, so the flight state is borrowed and reset afterwards. It
// ends as Carried and must not be called on a missile already in flight.
bool MissileClass::PredictImpactPoint(float* outX, float* outY, float* height, float* time, float yawOffset,
                                      float pitchOffset) {
  SimTargetEntry* const heldTarget = targetPtr;
  // Taken away so that the fly-out does not steer for the target; the pointer is put back at the
  // end.
  targetPtr = nullptr;
  const float savedOffsets[5] = {initXLoc, initYLoc, initZLoc, initYaw, initPitch};
  ifd = std::make_unique<MissileFlightState>();
  runTime = 0.0f;
  initXLoc = initYLoc = initZLoc = 0.0f;
  initYaw = yawOffset;
  initPitch = pitchOffset;
  float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f, g0 = 0.0f, t0 = 0.0f;
  float reached = 0.0f;
  {
    // Lives only in this block, so the sim's own step is back before the results are worked out.
    const SubStepOverride step(kPredictStep);
    LaunchInit();
    launchState = OnRail;
    groundZ = simhook::GroundLevel(x, y);
    while (runTime < kPredictLimit) {
      // The point before the step is kept, because the ground is crossed somewhere between it and
      // the new one.
      x0 = x, y0 = y, z0 = z, t0 = runTime, g0 = groundZ;
      CommandGuide();
      FlyStep(kPredictStep);
      ProximityFuse(kPredictStep);
      SetPosition(x, y, z);
      // Until the missile has left the rail its motion is not passed on and the ground is not
      // tested, so a launch at ground level does not end at once.
      if (launchState == InFlight) {
        SetDelta(xdot, ydot, zdot);
        SetYPR(psi, theta, phi);
        SetRotationRates(r, q, p);
        CalcTransformMatrix(this);
        groundZ = simhook::GroundLevel(x, y);
        if (z >= groundZ) break;
      }
    }
    // Saved now, as runTime is cleared below.
    reached = runTime;
  }
  runTime = 0.0f;
  nextTargetUpdate = 0.0f;
  launchState = Carried;
  ifd.reset();
  initXLoc = savedOffsets[0], initYLoc = savedOffsets[1], initZLoc = savedOffsets[2];
  initYaw = savedOffsets[3], initPitch = savedOffsets[4];
  // If the fly-out picked up no target, the held one returns. Otherwise the new one stays and the
  // reference to the old one is released, or it would be lost.
  if (targetPtr == nullptr) {
    targetPtr = heldTarget;
  } else if (heldTarget != nullptr) {
    heldTarget->Release();
  }
  *time = reached;
  // On running out of time only the time has been written; the position and height outputs keep
  // what the caller had in them.
  if (reached >= kPredictLimit) return false;
  // Heights above the ground (negative below) of the last two points.
  const float h0 = g0 - z0, h1 = groundZ - z;
  const float divisor = h0 - h1;
  // The fraction of the last step flown before the ground. Heights 30 and -10 give 0.75, so with a
  // 0.05 s step the time is cut by 0.0125 s. With equal heights the last point is used.
  const float f = divisor != 0.0f ? h0 / divisor : 1.0f;
  *outX = x0 + f * (x - x0);
  *outY = y0 + f * (y - y0);
  *height = simhook::GroundLevel(*outX, *outY);
  *time = reached - (1.0f - f) * (reached - t0);
  return true;
}
