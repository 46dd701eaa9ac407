/*
 * Turns an object's three angles into its rotation matrix, computing each sine and cosine once for
 * both the matrix and the angle table.
 */
#include "sim/core/SimGeometry.h"

#include <cmath>

#include "sim/core/SimBase.h"

void CalcTransformMatrix(SimBaseClass* object) {
  const float sy = std::sin(object->Yaw()), cy = std::cos(object->Yaw());
  const float sp = std::sin(object->Pitch()), cp = std::cos(object->Pitch());
  const float sr = std::sin(object->Roll()), cr = std::cos(object->Roll());
  float (*m)[3] = object->DmxRows();
  // With yaw 90 degrees and no pitch or roll the nose row is (0, 1, 0), east, and the wing row
  // (-1, 0, 0), south.
  m[0][0] = cp * cy;
  m[0][1] = cp * sy;
  m[0][2] = -sp;
  m[1][0] = sr * sp * cy - cr * sy;
  m[1][1] = sr * sp * sy + cr * cy;
  m[1][2] = sr * cp;
  m[2][0] = cr * sp * cy + sr * sy;
  m[2][1] = cr * sp * sy - sr * cy;
  m[2][2] = cr * cp;
  if (float* angles = object->AngleTable(); angles != nullptr) {
    const float values[6] = {sy, cy, sp, cp, sr, cr};
    for (int i = 0; i < 6; ++i) angles[i] = values[i];
  }
}
