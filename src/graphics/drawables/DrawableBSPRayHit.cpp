// Whether a segment touches a model drawable's box: a slab test in the model's own axes.
#include "graphics/drawables/DrawableBSP.h"

// vector is the whole segment, not a direction. hitPoint is in world axes and is written only when
// the result is 1.
int DrawableBSP::GetRayHit(const Tpoint* from, const Tpoint* vector, Tpoint* hitPoint, float boxScale) {
  const Pmatrix& m = orientation;
  const float d[3] = {from->x - position.x, from->y - position.y, from->z - position.z};
  const float w[3] = {vector->x, vector->y, vector->z};
  float o[3], v[3];
  for (int c = 0; c < 3; ++c) {
    // Multiplying by the transposed matrix undoes the rotation, which holds only while orientation
    // is a pure rotation.
    o[c] = m(0, c) * d[0] + m(1, c) * d[1] + m(2, c) * d[2];
    v[c] = m(0, c) * w[0] + m(1, c) * w[1] + m(2, c) * w[2];
  }
  Tpoint low, high;
  GetBoundingBox(&low, &high);
  const float k = boxScale * scale;
  const float lo[3] = {low.x * k, low.y * k, low.z * k}, hi[3] = {high.x * k, high.y * k, high.z * k};

  bool inside = true;
  float plane[3] = {};
  bool candidate[3] = {};
  for (int c = 0; c < 3; ++c) {
    // Only a side facing the start can be the entry, so an axis already within its range offers no
    // plane.
    if (o[c] < lo[c]) {
      plane[c] = lo[c];
      candidate[c] = true;
      inside = false;
    } else if (o[c] > hi[c]) {
      plane[c] = hi[c];
      candidate[c] = true;
      inside = false;
    }
  }
  if (inside) {
    *hitPoint = *from;
    return 1;
  }
  int axis = 0;
  float t = -1.0f;
  for (int c = 0; c < 3; ++c) {
    const float tc = candidate[c] && v[c] != 0.0f ? (plane[c] - o[c]) / v[c] : -1.0f;
    // The segment is inside only after crossing its last candidate plane, hence the largest t.
    // From x = -5 along 8 to a side at -1, t is 0.5.
    if (tc > t) {
      t = tc;
      axis = c;
    }
  }
  if (t < 0.0f || t > 1.0f) return 0;
  float hit[3];
  for (int c = 0; c < 3; ++c) {
    // The entry axis takes the plane's value exactly, free of rounding.
    hit[c] = c == axis ? plane[c] : o[c] + t * v[c];
    if (c != axis && (hit[c] < lo[c] || hit[c] > hi[c])) return 0;
  }
  hitPoint->x = m(0, 0) * hit[0] + m(0, 1) * hit[1] + m(0, 2) * hit[2] + position.x;
  hitPoint->y = m(1, 0) * hit[0] + m(1, 1) * hit[1] + m(1, 2) * hit[2] + position.y;
  hitPoint->z = m(2, 0) * hit[0] + m(2, 1) * hit[1] + m(2, 2) * hit[2] + position.z;
  return 1;
}
