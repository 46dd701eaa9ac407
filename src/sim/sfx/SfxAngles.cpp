/*
 * Angle and matrix helpers for effects, in radians, with no state kept between calls. Vectors are
 * rows multiplied from the left, and a matrix's rows are the body's forward, right and down axes
 * in a world whose z points down. The builders, the product, the rotation and the Euler extraction
 * all rely on that layout, so it cannot be changed in one of them alone.
 */
#include "sim/sfx/SfxAngles.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831855f, kPi = 3.1415927f;

void Normalise(float v[3]) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A zero vector is left as it is, which avoids a division by zero.
  if (length <= 0.0f) return;
  for (int i = 0; i < 3; ++i) v[i] /= length;
}

}  // namespace

float SfxWrapAngle(float angle) {
  // Catches NaN and infinity first, since fmod of an infinity would give NaN.
  if (!std::isfinite(angle)) return 0.0f;
  // Whole turns off toward zero, as repeated subtraction would (the remainder keeps the sign).
  if (angle > kTwoPi || angle < -kTwoPi) angle = std::fmod(angle, kTwoPi);
  // For example, 4.0 becomes about -2.28.
  if (angle > kPi) angle -= kTwoPi;
  return angle;
}

// Closes the fraction rate of the gap per call: from 0 toward 1 at rate 0.25 the angle goes to
// 0.25, then 0.4375. It returns 1 once the gap is below the tolerance, without setting the angle
// to the target.
int SfxTurnAngleToward(float* angle, float target, float rate, float tolerance) {
  *angle = SfxWrapAngle(*angle);
  const float d = target - *angle;
  if (std::fabs(d) < tolerance) return 1;
  *angle += d * rate;
  return 0;
}

void SfxPitchRollMatrix(float p, float r, float m[3][3]) {
  const float cp = std::cos(p), sp = std::sin(p), cr = std::cos(r), sr = std::sin(r);
  m[0][0] = cp, m[0][1] = 0.0f, m[0][2] = -sp;
  m[1][0] = sp * sr, m[1][1] = cr, m[1][2] = cp * sr;
  m[2][0] = sp * cr, m[2][1] = -sr, m[2][2] = cp * cr;
}

// Level ground, normal (0, 0, -1), gives down (0, 0, 1) and at yaw 0 the identity matrix. The
// normal may have any length but zero.
void SfxGroundAlignMatrix(const float n[3], float yaw, float m[3][3]) {
  float down[3] = {-n[0], -n[1], -n[2]};
  Normalise(down);
  const float a = down[0], b = down[1], z = down[2];
  const float c = std::cos(yaw), s = std::sin(yaw);
  float forward[3] = {z * c, z * s, -a * c - b * s};
  float right[3] = {-z * s, z * c, a * s - b * c};
  Normalise(forward);
  Normalise(right);
  for (int i = 0; i < 3; ++i) m[0][i] = forward[i], m[1][i] = right[i], m[2][i] = down[i];
}

// The product is b times a, so a row vector is turned by b first and then by a. The temporary lets
// out be the same array as a or b.
void SfxMatrixMultiply(float out[3][3], const float a[3][3], const float b[3][3]) {
  float result[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) result[i][j] = b[i][0] * a[0][j] + b[i][1] * a[1][j] + b[i][2] * a[2][j];
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i][j] = result[i][j];
  }
}

void SfxRotateVector(float out[3], const float v[3], const float m[3][3]) {
  float result[3];
  for (int j = 0; j < 3; ++j) result[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j];
  for (int j = 0; j < 3; ++j) out[j] = result[j];
}

// Undoes SfxPitchRollMatrix for pitch within a quarter turn. The clamp keeps asin from returning
// NaN when rounding pushes the element just past 1; near vertical, yaw and roll are poorly
// determined.
void SfxMatrixToEuler(const float m[3][3], float* yaw, float* pitch, float* roll) {
  *pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, m[0][2])));
  *yaw = std::atan2(m[0][1], m[0][0]);
  *roll = std::atan2(m[1][2], m[2][2]);
}
