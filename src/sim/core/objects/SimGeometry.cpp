/*
 * Turns an object's yaw, pitch and roll into its rotation matrix, then takes the six sines and
 * cosines again for an object with an angle table, whose wind and stability entries it leaves
 * alone. Neither result follows later angle changes until CalcTransformMatrix runs again.
 */
#include "sim/core/objects/SimGeometry.h"

#include <cmath>

#include "sim/core/objects/SimBase.h"

void BuildRotationMatrix(float yaw, float pitch, float roll, float (*m)[3]) {
  const float sy = std::sin(yaw), cy = std::cos(yaw);
  const float sp = std::sin(pitch), cp = std::cos(pitch);
  const float sr = std::sin(roll), cr = std::cos(roll);
  // With yaw at 90 degrees and no pitch or roll, the nose row is (0, 1, 0), due east.
  m[0][0] = cp * cy;
  m[0][1] = cp * sy;
  m[0][2] = -sp;
  m[1][0] = sr * sp * cy - cr * sy;
  m[1][1] = sr * sp * sy + cr * cy;
  m[1][2] = sr * cp;
  m[2][0] = cr * sp * cy + sr * sy;
  m[2][1] = cr * sp * sy - sr * cy;
  m[2][2] = cr * cp;
}

void CalcTransformMatrix(SimBaseClass* object) {
  BuildRotationMatrix(object->Yaw(), object->Pitch(), object->Roll(), object->DmxRows());
  if (float* angles = object->AngleTable(); angles != nullptr) {
    angles[AngleEntry::sinTheta] = std::sin(object->Pitch());
    angles[AngleEntry::cosTheta] = std::cos(object->Pitch());
    angles[AngleEntry::sinPhi] = std::sin(object->Roll());
    angles[AngleEntry::cosPhi] = std::cos(object->Roll());
    angles[AngleEntry::sinPsi] = std::sin(object->Yaw());
    angles[AngleEntry::cosPsi] = std::cos(object->Yaw());
  }
}
