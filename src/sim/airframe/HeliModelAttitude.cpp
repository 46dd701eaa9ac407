// The full model's quaternion attitude: reset from Euler angles, the step, the matrix and the
// Euler angles read back from it.
#include <algorithm>
#include <cmath>

#include "sim/airframe/HeliModel.h"

namespace {

void QuaternionMatrix(float e0, float e1, float e2, float e3, float (&m)[3][3]) {
  m[0][0] = e0 * e0 + e1 * e1 - e2 * e2 - e3 * e3;
  m[0][1] = 2.0f * (e1 * e2 + e0 * e3);
  m[0][2] = 2.0f * (e1 * e3 - e0 * e2);
  m[1][0] = 2.0f * (e1 * e2 - e0 * e3);
  m[1][1] = e0 * e0 - e1 * e1 + e2 * e2 - e3 * e3;
  m[1][2] = 2.0f * (e2 * e3 + e0 * e1);
  m[2][0] = 2.0f * (e0 * e2 + e1 * e3);
  m[2][1] = 2.0f * (e2 * e3 - e0 * e1);
  m[2][2] = e0 * e0 - e1 * e1 - e2 * e2 + e3 * e3;
}

}  // namespace

void HeliModel::ResetAttitude() {
  const float sf = std::sin(phi * 0.5f), cf = std::cos(phi * 0.5f);
  const float st = std::sin(theta * 0.5f), ct = std::cos(theta * 0.5f);
  const float sp = std::sin(psi * 0.5f), cp = std::cos(psi * 0.5f);
  e0 = cf * ct * cp + sf * st * sp;
  e1 = sf * ct * cp - cf * st * sp;
  e2 = cf * st * cp + sf * ct * sp;
  e3 = cf * ct * sp - sf * st * cp;
  const float e[4] = {e0, e1, e2, e3};
  for (int i = 0; i < 4; ++i) eLag_[i] = LagState{e[i], e[i], 0.0f, 0.0f};
  float m[3][3];
  QuaternionMatrix(e0, e1, e2, e3, m);
  WriteOwnerMatrix(m);
}

void HeliModel::AttitudeStep() {
  const float rates[4] = {
      -0.5f * (p * e1 + q * e2 + r * e3),
      0.5f * (p * e0 - q * e3 + r * e2),
      0.5f * (q * e0 + p * e3 - r * e1),
      0.5f * (r * e0 + q * e1 - p * e2),
  };
  float e[4];
  for (int i = 0; i < 4; ++i) e[i] = IntegrateTrapezoid(rates[i], dt, eLag_[i]);
  const float norm = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]);
  for (int i = 0; i < 4; ++i) {
    e[i] /= norm;
    eLag_[i].SetOutput(e[i]);
  }
  e0 = e[0], e1 = e[1], e2 = e[2], e3 = e[3];
  float m[3][3];
  QuaternionMatrix(e0, e1, e2, e3, m);
  WriteOwnerMatrix(m);
  AnglesFromQuaternion(m);
}

void HeliModel::AnglesFromQuaternion(const float (&m)[3][3]) {
  // Roll and pitch are read from the pairs that hold them at every attitude (m23 / m33 is tan φ,
  // −m13 is sin θ); a normalised quaternion's rounding can take m13 a hair past ±1, so it is held.
  psi = std::atan2(m[0][1], m[0][0]);
  phi = std::atan2(m[1][2], m[2][2]);
  theta = -std::asin(std::clamp(m[0][2], -1.0f, 1.0f));
}
