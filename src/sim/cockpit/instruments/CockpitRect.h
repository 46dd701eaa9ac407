#pragma once
// A rectangle of cockpit art as the cockpit data file stores it: pixel rows and columns with
// inclusive right and bottom, in the order top, bottom, left, right.
#include <cstdint>

struct CockpitRect {
  int32_t top = 0, bottom = 0, left = 0, right = 0;
  // All four zero: a viewport the record leaves undefined.
  bool IsZero() const { return top == 0 && bottom == 0 && left == 0 && right == 0; }
  bool operator==(const CockpitRect&) const = default;
};
