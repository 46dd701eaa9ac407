// The missile's guidance: phases (boost, sustain, terminal) and proportional navigation on the
// sampled (or, between samples and after a loss, extrapolated) target state, with gravity bias
// and loft.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kG = 32.177f;
constexpr float kRadiansPerDegree = 0.01745329f;
// Seconds reported as time to impact when there is no closing speed to divide by.
constexpr float kNoTimeToGo = 100.0f;
constexpr uint32_t kNoDeltaFix = 0x40;

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }
Vec3 Cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A uniform draw in [-half, half].
float Offset(float half) { return (static_cast<float>(platform::Rand()) / 32767.0f * 2.0f - 1.0f) * half; }

// Whether the entity moves by speed and heading (a campaign unit).
bool MovesBySpeedAndHeading(const VuEntity* entity) {
  const auto* game = dynamic_cast<const VortanEntity*>(entity);
  return game != nullptr && game->IsCampaignEntity();
}

// The velocity weight k of a phase; 0 (a data set may hold it) is taken as 1, noted once.
float VelocityWeight(const MissileInputData& input, int phase) {
  // CommandGuide divides the target velocity by this weight, so a zero must not get through. The
  // notice appears once per run and names only the first phase met.
  const float k = input.velocityWeight[phase];
  if (k != 0.0f) return k;
  static bool logged = false;
  if (!logged) {
    LogPrint(LogCat::missile, LogLevel::warn, "Missile data: velocity weight 0 in phase %d taken as 1", phase);
    logged = true;
  }
  return 1.0f;
}

}  // namespace

// Phases only move forward here, and Boost can pass through Sustain to Terminal in a single call.
// Losing the target object also means Terminal, and nothing here leads back.
void MissileClass::UpdateGuidancePhase() {
  if (targetPtr == nullptr) {
    guidancePhase = Terminal;
    return;
  }
  range = CalcRangeToTarget();
  if (inputData == nullptr) return;
  if (guidancePhase == Boost && runTime > inputData->boostTime) guidancePhase = Sustain;
  if (guidancePhase == Sustain) {
    const bool ownRadar = isActive != 0 && sensorCount > 0 && sensorArray[0]->Type() == SimSensor::kRadar;
    // No distance is below a negative terminalRange, so such missiles turn terminal only when
    // their own radar is active.
    if (range < inputData->terminalRange ||
        (inputData->terminalRange < 0.0f && inputData->activeTime > 0.0f && ownRadar)) {
      guidancePhase = Terminal;
    }
  }
}

// Sets the yaw and pitch commands in g that the following sub-steps fly. They come from the
// rotation of the line of sight to the target, measured or remembered, with a gravity term added.
void MissileClass::CommandGuide() {
  if (ifd == nullptr) return;
  MissileFlightState& s = *ifd;
  if (inputData == nullptr) {
    s.yawCommand = s.pitchCommand = 0.0f;
    return;
  }
  UpdateGuidancePhase();
  const MissileInputData& in = *inputData;
  const int phase = std::clamp(guidancePhase, 0, 2);
  const float noiseAngle = in.noiseAngle[phase];
  const float k = VelocityWeight(in, phase);
  const float navGain = in.navGain[phase];
  const float frameTime = gMajorFrameSec;
  const float cr = std::cos(phi), sr = std::sin(phi), cp = std::cos(theta);
  // Uses only attitude and the present load factors. Level with wings level, a z load factor of 1
  // gives a pitch command of 1, and 0 gives -1.
  const auto unguided = [&]() {
    s.yawCommand = sr * cp - 2.0f * s.nBody[1];
    s.pitchCommand = 2.0f * s.nBody[2] - cr * cp;
  };
  if (runTime <= in.guideDelay) {
    range = kNoRange;
    unguided();
    return;
  }
  if (g_bNewSensorPrecision && (flags & kTargetLost) != 0 && sensorCount > 0 &&
      sensorArray[0]->Type() == SimSensor::kRadarHoming && (in.seekerType == 6 || in.seekerType == 7)) {
    s.yawCommand = s.pitchCommand = 0.0f;
    return;
  }
  const Vec3 own{x, y, z}, ownV{xdot, ydot, zdot};
  Vec3 R, Vrel;
  // Moves the remembered target on by one frame. It is called after R has been formed, so the
  // moved position is the one used next frame.
  const auto extrapolate = [&]() {
    targetX += targetDX * frameTime;
    targetY += targetDY * frameTime;
    targetZ += targetDZ * frameTime;
  };
  const VuEntity* target = targetPtr != nullptr ? targetPtr->BaseData() : nullptr;
  if (target == nullptr) {
    // All three coordinates at -1 mark that no target position is remembered.
    if (targetX == -1.0f && targetY == -1.0f && targetZ == -1.0f) {
      unguided();
      return;
    }
    R = {targetX - own.x, targetY - own.y, targetZ - own.z};
    Vrel = {targetDX - ownV.x, targetDY - ownV.y, targetDZ - ownV.z};
    extrapolate();
    if ((g_nMissileFix & kNoDeltaFix) != 0) {
      // The remembered vertical speed fades towards zero and stops there without changing sign, so
      // a lost target's path levels out.
      const float step = g_fTgtDZFactor * frameTime;
      targetDZ = targetDZ > 0.0f ? std::max(0.0f, targetDZ - step) : std::min(0.0f, targetDZ + step);
    }
    range = Length(R);
    const float closing = Length(Vrel);
    timpct = closing > 0.0f ? range / closing : kNoTimeToGo;
  } else {
    // Between samples the missile steers by the extrapolated position. With an interval of 0.5 s,
    // a sample at 10.0 s serves until 10.5 s.
    if (runTime < nextTargetUpdate) {
      R = {targetX - own.x, targetY - own.y, targetZ - own.z};
      // A weight above 1 shrinks the target's share and enlarges the missile's own: with k = 2,
      // speeds of 800 and 1000 give 400 - 2000 = -1600 instead of -200.
      Vrel = {targetDX / k - k * ownV.x, targetDY / k - k * ownV.y, targetDZ / k - k * ownV.z};
      extrapolate();
    } else {
      nextTargetUpdate = runTime + in.updateInterval[phase];
      const Vec3 tp{static_cast<float>(target->XPos()), static_cast<float>(target->YPos()),
                    static_cast<float>(target->ZPos())};
      const Vec3 tv{target->XDelta(), target->YDelta(), target->ZDelta()};
      R = {tp.x - own.x, tp.y - own.y, tp.z - own.z};
      Vrel = {tv.x / k - k * ownV.x, tv.y / k - k * ownV.y, tv.z / k - k * ownV.z};
      targetX = tp.x, targetY = tp.y, targetZ = tp.z;
      targetDX = tv.x, targetDY = tv.y, targetDZ = tv.z;
      // The noise goes into the stored state after R and Vrel were taken, so it acts on the
      // extrapolated frames and not on this one. At 10000 ft and 0.01 rad, a is 100 and each draw
      // lies within 50 either way.
      const float a = std::sin(noiseAngle) * Length(R);
      if (a != 0.0f) {
        if (g_bNewSensorPrecision) {
          targetX += Offset(a / 2.0f), targetY += Offset(a / 2.0f), targetZ += Offset(a / 2.0f);
        } else {
          const float e = Offset(a / 2.0f);
          targetDX += e, targetDY -= e, targetDZ += e;
        }
      }
    }
    if (MovesBySpeedAndHeading(target) && target->ZPos() == 0.0) {
      R.z = simhook::GroundLevel(static_cast<float>(target->XPos()), static_cast<float>(target->YPos())) - own.z;
    }
    range = Length(R);
    const SimTargetLocalData* geometry = targetPtr->LocalData();
    const float aspect = geometry != nullptr ? geometry->ataFrom : 0.0f;
    const float targetSpeed = std::sqrt(target->XDelta() * target->XDelta() + target->YDelta() * target->YDelta() +
                                        target->ZDelta() * target->ZDelta());
    // An ataFrom of 0 adds the target's full speed, and 180 degrees subtracts it: 800 against 2000
    // ft/s closes at 2800 or 1200. Missing geometry counts as 0.
    const float closing = std::cos(aspect) * targetSpeed + vt;
    timpct = closing != 0.0f ? range / closing : kNoTimeToGo;
    // An opening target would give a negative time.
    if (timpct < 0.0f) timpct = kNoTimeToGo;
  }
  const float rangeSq = range * range;
  // The line-of-sight rate in rad/s: 1000 ft ahead and 50 ft/s across give 50000 / 1000000 = 0.05.
  // At zero range the rate is zero, which avoids the division.
  const Vec3 w = rangeSq > 0.0f ? [&] {
    const Vec3 c = Cross(R, Vrel);
    return Vec3{c.x / rangeSq, c.y / rangeSq, c.z / rangeSq};
  }()
                                : Vec3{};
  float gravity = -1.0f;
  // Without loft, -1 just carries the weight. A loft of 2 makes it -3 for loftTime seconds after
  // the delay. A negative loft steers towards that pitch in degrees: for -30 at a pitch of 20 it
  // is about -4.5, and at 30 it is back to -1.
  if (runTime > in.guideDelay && runTime < in.guideDelay + in.loftTime) {
    gravity = in.loft >= 0.0f ? -in.loft - 1.0f
                              : std::clamp(20.0f * std::sin(theta - std::fabs(in.loft) * kRadiansPerDegree), -5.0f, 5.0f) -
                                    1.0f;
  }
  const float(*m)[3] = DmxRows();
  const Vec3 bodyY{m[1][0], m[1][1], m[1][2]}, bodyZ{m[2][0], m[2][1], m[2][2]};
  // The rate is multiplied by gain and speed and divided by kG to give g: 0.05 rad/s at a gain of
  // 4 and 2000 ft/s is about 12.4. An upward pitch command is negative, hence the minus sign
  // before the rate term below.
  s.yawCommand = Dot(w, bodyZ) * navGain * vt / kG + sr * cp * gravity;
  s.pitchCommand = cr * cp * gravity - Dot(w, bodyY) * navGain * vt / kG;
}
