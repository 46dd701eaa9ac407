#pragma once
// Rectangle arithmetic of the menus' drawing: left and top inside, right and bottom outside.
#include <algorithm>

#include "platform/Rect.h"

namespace UIRect {

// The common part; empty (right <= left or bottom <= top) when they do not meet.
inline platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// True when the two share at least one pixel.
inline bool Overlaps(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline platform::Rect Offset(const platform::Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace UIRect
