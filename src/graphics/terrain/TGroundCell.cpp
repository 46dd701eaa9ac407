/*
 * Computes a height from the copied corners of one cell, split into two triangles by the diagonal
 * from z00 to z11, and tells whether the copy fits a given point.
 */
#include "graphics/terrain/TGroundCell.h"

#include "graphics/terrain/TMap.h"

namespace {

float Clamped(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

float TGroundCell::Height(float x, float y, Tpoint* normal) const {
  if (!found) {
    if (normal != nullptr) *normal = Tpoint{0.0f, 0.0f, 1.0f};
    return 0.0f;
  }
  const float s = spacing;
  const float dx = Clamped(x - static_cast<float>(postX) * s, 0.0f, s);
  const float dy = Clamped(y - static_cast<float>(postY) * s, 0.0f, s);
  const bool lowerRight = dx >= dy;
  const bool sloped = has11 && (lowerRight ? has10 : has01);
  const float c10 = sloped ? z10 : z00, c01 = sloped ? z01 : z00, c11 = sloped ? z11 : z00;
  float a = 0.0f, b = 0.0f;
  if (lowerRight) {
    a = c10 - z00;
    b = c11 - c10;
  } else {
    a = c11 - c01;
    b = c01 - z00;
  }
  if (normal != nullptr) *normal = Tpoint{a, b, -s};
  // With s = 100, z00 = 10, z10 = 20, z11 = 40 and a point at dx = 50, dy = 25, the slopes are a =
  // 10 and b = 20, and the height is 10 + 5 + 5 = 20.
  return z00 + a * dx / s + b * dy / s;
}

bool TGroundCell::Holds(const TViewPoint* from, float x, float y) const {
  return view != nullptr && view == from && TerrainPostIndex(x, finestLevel) == finestX &&
         TerrainPostIndex(y, finestLevel) == finestY;
}
