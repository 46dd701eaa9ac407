#pragma once
// Conversions of the instruments' geometry to pixels that hold within an int whatever a cockpit
// file gives (a NaN becomes 0).
#include <cmath>
#include <cstdint>

inline int ClampInt(int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}
// Toward zero, as a C++ cast does.
inline int TruncInt(double v) {
  if (!(v > -2147483648.0)) return v < 0.0 ? INT32_MIN : 0;
  return v >= 2147483647.0 ? INT32_MAX : static_cast<int>(v);
}
// To the nearest integer, halves away from zero.
inline int NearestInt(double v) { return TruncInt(std::round(v)); }
