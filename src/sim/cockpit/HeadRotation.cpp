// The head's maths (HeadRotation.h).
#include "sim/cockpit/HeadRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

struct Vec {
  float x, y, z;
};

Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A vector of zero length comes back as it is, which avoids a division by zero.
Vec Normalised(const Vec& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length <= 0.0f) return v;
  return {v.x / length, v.y / length, v.z / length};
}

// Both orders give a vector of length 1 but differ off the axes: at a pitch of 90 degrees order 1
// points straight down whatever the yaw, while order 0 gives (0, sin yaw, cos yaw).
Vec Forward(int order, float yaw, float pitch) {
  if (order == 0) return {std::cos(pitch) * std::cos(yaw), std::sin(yaw), std::cos(yaw) * std::sin(pitch)};
  return {std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), std::sin(pitch)};
}

// The horizontal right of a forward vector; straight up or down the yaw alone gives it.
Vec RightOf(const Vec& f, float yaw) {
  const float horizontal = std::sqrt(f.x * f.x + f.y * f.y);
  if (horizontal < 1e-6f) return {-std::sin(yaw), std::cos(yaw), 0.0f};
  return {-f.y / horizontal, f.x / horizontal, 0.0f};
}

// v turned about the unit axis a (v perpendicular to a) by angle.
Vec TurnAbout(const Vec& v, const Vec& a, float angle) {
  // This is the usual axis-angle rotation without its term along the axis, which is zero because v
  // is perpendicular to a.
  const Vec across = Cross(a, v);
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c + across.x * s, v.y * c + across.y * s, v.z * c + across.z * s};
}

}  // namespace

// Takes off or adds whole turns until the angle fits, so 4.0 becomes -2.283; pi and -pi themselves
// both stay.
float WrapHeadAngle(float angle) {
  while (angle > kPi) angle -= kTwoPi;
  while (angle < -kPi) angle += kTwoPi;
  return angle;
}

bool HeadRotationMatrix(int flipped, int order, float yaw, float pitch, float roll, float out[3][3]) {
  const bool known = order == 0 || order == 1;
  const Vec f = Normalised(Forward(known ? order : 1, yaw, pitch));
  Vec r = RightOf(f, yaw);
  Vec u = Normalised(Cross(f, r));
  float sign = 1.0f;
  if (flipped != 0) {
    // Negating right and down together is a half turn about the forward axis, so the result is
    // still a rotation and not a mirror image.
    sign = -1.0f;
  } else if (roll != 0.0f) {
    r = TurnAbout(r, f, roll);
    u = TurnAbout(u, f, roll);
  }
  const Vec columns[3] = {f, {sign * r.x, sign * r.y, sign * r.z}, {sign * u.x, sign * u.y, sign * u.z}};
  for (int c = 0; c < 3; ++c) {
    out[0][c] = columns[c].x;
    out[1][c] = columns[c].y;
    out[2][c] = columns[c].z;
  }
  return known;
}

// Each step covers the fraction rate * dt of what is left, so the head slows as it nears the goal:
// rate 2 and dt 0.1 cover a fifth of the remainder. The tolerance ends the approach by setting the
// goal angles.
int SlewHead(HeadAngles& head, float fromPan, float fromTilt, float goalPan, float goalTilt, float rate,
             float tolerance, float dt) {
  // The same direction is expressed with a tilt inside the quarter turn: pan 0.5 and tilt -2.0
  // become pan -2.642 and tilt -1.142.
  if (head.tilt < -kPi / 2.0f) {
    head.tilt = -(head.tilt + kPi);
    head.pan += head.pan >= 0.0f ? -kPi : kPi;
  }
  const float panStep = WrapHeadAngle(goalPan - head.pan);
  const float tiltStep = goalTilt - head.tilt;
  // An axis whose start is its goal has nothing left to cover; only the others divide.
  const bool panEqual = fromPan == goalPan, tiltEqual = fromTilt == goalTilt;
  // The tolerance is a fraction of the whole travel, not an angle: from 0.5 to a goal of 0 with
  // tolerance 0.01, the pan is done within 0.005 radians.
  const bool panDone = panEqual || std::fabs((goalPan - head.pan) / (fromPan - goalPan)) < tolerance;
  const bool tiltDone = tiltEqual || std::fabs(tiltStep / (fromTilt - goalTilt)) < tolerance;
  if (panDone && tiltDone) {
    head.pan = goalPan;
    head.tilt = goalTilt;
    return 0;
  }
  const int result = panDone ? 1 : (tiltDone ? 2 : 3);
  head.pan = WrapHeadAngle(head.pan + rate * dt * panStep);
  head.tilt += rate * dt * tiltStep;
  return result;
}

namespace {

// The new rate is the old one times gain times d / remaining, with the sign of d: rate 1, gain 1,
// remaining 0.5 and d 0.4 give 0.8. The caller must start an axis with a rate other than zero,
// since a zero rate stays zero.
bool SlewOneAxis(float& angle, SlewAxis& axis, float goal, float gain, float threshold, float dt) {
  if (!(axis.remaining > threshold)) return false;
  const float d = goal - angle;
  if (d != 0.0f) {
    axis.rate = std::copysign(std::fabs(axis.rate * gain * d / axis.remaining), d);
    angle += axis.rate * dt;
    axis.remaining = d;
  } else {
    angle = goal;
  }
  return true;
}

}  // namespace

bool SlewHeadBy(HeadAngles& head, SlewAxis& pan, SlewAxis& tilt, float goalPan, float goalTilt, float gain,
                float threshold, float dt) {
  // Both axes are stepped before the result is formed, so a settled pan does not keep the tilt
  // from moving.
  const bool panMoved = SlewOneAxis(head.pan, pan, goalPan, gain, threshold, dt);
  const bool tiltMoved = SlewOneAxis(head.tilt, tilt, goalTilt, gain, threshold, dt);
  return !panMoved && !tiltMoved;
}

float FloatMod(float a, float b) { return std::fmod(a, b); }

float AngleBetweenDirections(float az1, float el1, float az2, float el2) {
  const float c = std::cos(az1 - az2) * std::cos(el2) * std::cos(el1) + std::sin(el2) * std::sin(el1);
  // Rounding can push the cosine just past 1 for equal directions, and acos would then return NaN.
  return std::acos(std::clamp(c, -1.0f, 1.0f));
}

float DirectionClockAngle(float az1, float el1, float az2, float el2) {
  if (std::cos(el1) < 0.001f) return el1 > 0.0f ? kPi : kTwoPi;
  const float across = std::sin(az1 - az2) * std::cos(el2);
  const float up = std::cos(el1) * std::sin(el2) - std::sin(el1) * std::cos(el2) * std::cos(az1 - az2);
  return FloatMod(std::atan2(across, up), kTwoPi);
}

// In degrees: within 15 of the nose more than 20 below the horizon is hidden, within 30 of the
// tail everything lower than 5 above it, and elsewhere more than 35 below it.
bool IsPadlockBlocked(float az, float el) {
  const float a = std::fabs(az);
  return (a < 0.26179937f && el > 0.3490658f) || (a > 2.6179936f && el > -0.08726645f) || el > 0.6108652f;
}

// Straight behind, the sine is 0 and the tilt is -asin(outlineScale): a scale of 0.5 allows 30
// degrees up. From 40 degrees off the tail the clamped argument is 0, and so is the tilt.
float PadlockOutlineTilt(float pan, float outlineScale) {
  const float e = outlineScale * outlineScale;
  const float f = -std::sin(kPi - std::fabs(pan));
  const float g = std::sin(40.0f * kPi / 180.0f);
  return -std::asin(std::sqrt(std::clamp(e - e * f * f / (g * g), 0.0f, 1.0f)));
}

PilotHeadOffset DynamicPilotHead(PilotHeadState& state, float pan, float tilt, float heading, float loadFactor, float dt) {
  // Returns before dividing by dt and leaves the state alone, so the next frame still compares
  // with the last real heading.
  if (dt == 0.0f) return {};
  const float yawRate = WrapHeadAngle(heading - state.heading) / dt;
  const float change = yawRate - state.yawRate;
  state.heading = heading;
  state.yawRate = yawRate;
  return {(pan / kPi) * std::cos(tilt) - change / 54.0f, 0.04f * loadFactor};
}

// A threshold of 0.9 needs a cosine above 0.975, since 0.075 / 0.1 is 0.75.
bool InSunGlare(float cosine, float threshold) {
  if (!(threshold < 1.0f)) return false;
  return (cosine - threshold) / (1.0f - threshold) > 0.75f;
}

// At a pan of 90 degrees the cosine is 0 and both formulas give -pan * sin(-tilt) for a head
// tilted up, so the roll does not jump there.
float PadlockHeadRoll(float pan, float tilt) {
  const float c = std::cos(pan);
  if (std::fabs(pan) > kPi / 2.0f) return pan * c - (c + 1.0f) * pan * (tilt > 0.0f ? 0.0f : std::sin(-tilt));
  if (tilt < 0.0f) return -std::sin(-tilt) * pan;
  return 0.0f;
}
