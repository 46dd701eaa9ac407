#pragma once
// Float-to-integer conversions from the bits of a 32-bit float, exact for |x| below 2^24: the
// terrain colours, the fog bytes and the sky use them where a rounding-mode change would cost.
#include <bit>
#include <cstdint>

// The largest integer not greater than x.
inline int FloatToIntFloor(float x) {
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF);
  if (exponent < 127) return (bits & 0x80000000u) != 0 && (bits & 0x7FFFFFFFu) != 0 ? -1 : 0;
  const uint32_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
  const int shift = 150 - exponent;
  int value;
  bool fraction = false;
  if (shift < -7) {
    value = INT32_MAX;  // beyond the exact range (and infinities, NaN): saturated
  } else if (shift <= 0) {
    value = static_cast<int>(mantissa << -shift);
  } else {
    value = static_cast<int>(mantissa >> shift);
    fraction = (mantissa & ((1u << shift) - 1u)) != 0;
  }
  if ((bits & 0x80000000u) == 0) return value;
  return fraction ? -value - 1 : -value;
}

// x truncated toward zero.
inline int FloatToIntTrunc(float x) {
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF);
  if (exponent < 127) return 0;
  const uint32_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
  const int shift = 150 - exponent;
  if (shift < -7) return (bits & 0x80000000u) != 0 ? -INT32_MAX : INT32_MAX;
  const int value = shift <= 0 ? static_cast<int>(mantissa << -shift) : static_cast<int>(mantissa >> shift);
  return (bits & 0x80000000u) != 0 ? -value : value;
}
