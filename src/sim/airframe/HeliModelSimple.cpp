// The simple kinematic model (type 4): the attitude moves towards targets set by the sticks, the
// collective sets the climb rate and the pitch angle the forward speed.
#include <algorithm>
#include <cmath>

#include "sim/airframe/HeliModel.h"

namespace {

constexpr float kPitchLimit = 0.26179937f;     // 15°
constexpr float kRollLimit = 1.3962632f;       // 80°
constexpr float kTurnRate = 2.094395f;         // 120°/s
constexpr float kHeadingWrap = 6.2831845f;
constexpr float kFullSpeed = 303.8105f;        // 180 knots at 15° nose down
constexpr float kRadToDeg = 57.29578f;
constexpr float kKnotsPerFps = 0.592474f;

float Trapezoid(float previousRate, float rate, float stepSec) {
  return stepSec * (0.5f * previousRate + 0.5f * rate);
}

// Holds an angle to ±limit, stopping its rate there.
void HoldAngle(float& angle, float& rate, float limit) {
  if (angle > limit || angle < -limit) {
    angle = std::clamp(angle, -limit, limit);
    rate = 0.0f;
  }
}

}  // namespace

void HeliModel::SimpleStep(float frameSec) {
  dt = frameSec;
  thetaDot = kPitchLimit * P - theta;
  if (R != 0.0f) {
    phiDot = kRollLimit * R - phi;
    psiDot = kTurnRate * R;
  } else {
    // Undoes the trapezoid's half of the last rate: the heading stops changing this frame.
    phiDot = -phi;
    psiDot = -prevPsiDot_;
  }
  zdot = (C - 0.5f) * -120.0f;
  phi += Trapezoid(prevPhiDot_, phiDot, dt);
  theta += Trapezoid(prevThetaDot_, thetaDot, dt);
  psi += Trapezoid(prevPsiDot_, psiDot, dt);
  HoldAngle(phi, phiDot, kRollLimit);
  HoldAngle(theta, thetaDot, kPitchLimit);
  if (psi > kHeadingWrap) psi -= kHeadingWrap;
  if (psi < 0.0f) psi += kHeadingWrap;

  SetAngleSines();
  const float m[3][3] = {
      {cpsi * cth, spsi * cth, -sth},
      {cpsi * sphi * sth - spsi * cphi, spsi * sphi * sth + cpsi * cphi, sphi * cth},
      {cpsi * cphi * sth + spsi * sphi, spsi * cphi * sth - cpsi * sphi, cphi * cth},
  };
  WriteOwnerMatrix(m);

  const float speed = theta / kPitchLimit * -kFullSpeed;
  const float h = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
  xdot = m[0][0] / h * speed;
  ydot = m[0][1] / h * speed;
  x += dt * 0.5f * (prevXdot_ + xdot);
  y += dt * 0.5f * (prevYdot_ + ydot);
  z += dt * 0.5f * (prevZdot_ + zdot);

  prevXdot_ = xdot, prevYdot_ = ydot, prevZdot_ = zdot;
  prevPhiDot_ = phiDot, prevThetaDot_ = thetaDot, prevPsiDot_ = psiDot;
  u = xdot, v = ydot, w = zdot;
  p = phiDot, q = thetaDot, r = psiDot;
  alpha = std::atan2(w, u) * kRadToDeg;
  beta = std::atan2(v, u) * kRadToDeg;
  vcas = speed * kKnotsPerFps;
  OutputStep();
  vt = std::sqrt(u * u + v * v + w * w);
}
