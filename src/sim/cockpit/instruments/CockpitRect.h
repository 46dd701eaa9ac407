#pragma once
// A rectangle of cockpit art as the cockpit data file stores it: pixel rows and columns with
// inclusive right and bottom, in the order top, bottom, left, right.
#include <cstdint>
#include <limits>

struct CockpitRect {
  int32_t top = 0, bottom = 0, left = 0, right = 0;
  // All four zero: a viewport the record leaves undefined.
  bool IsZero() const { return top == 0 && bottom == 0 && left == 0 && right == 0; }
  bool operator==(const CockpitRect&) const = default;
};

// The row or column past an inclusive edge, as the blitters take a rectangle. An edge a file put
// at the largest coordinate stays there: no image has a pixel that far out.
inline int32_t PastEdge(int32_t inclusive) {
  return inclusive < std::numeric_limits<int32_t>::max() ? inclusive + 1 : inclusive;
}

// The same rectangle with its right and bottom past its last column and row.
inline CockpitRect ExclusiveRect(const CockpitRect& r) { return {r.top, PastEdge(r.bottom), r.left, PastEdge(r.right)}; }
