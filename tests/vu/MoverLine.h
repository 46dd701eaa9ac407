#pragma once
// What the two-process tests compare a remote copy with: the owner's mover going along a straight
// line from a known point and time, and the library's measure of distance.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vu/core/VuEntity.h"

namespace vuloop {

struct Point {
  double x, y, z;
};

// The largest axis difference, as the library measures distances.
inline double AxisDistance(const Point& a, const Point& b) {
  return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}

inline Point PositionOf(const VuEntity* entity) { return {entity->XPos(), entity->YPos(), entity->ZPos()}; }

// The peer's mover: a straight line from a known point and time.
struct Line {
  Point from;
  Point velocity;  // ft/s
  VU_TIME start;
  Point At(VU_TIME time) const {
    const double s = static_cast<double>(static_cast<int32_t>(time - start)) / 1000.0;
    return {from.x + velocity.x * s, from.y + velocity.y * s, from.z + velocity.z * s};
  }
};

}  // namespace vuloop
