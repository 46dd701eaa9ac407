#pragma once
// The length of the common start of two byte runs, for the compressors' match searches. Inline
// and branch-light: it runs once per candidate match.
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

// How many of the first `limit` bytes at a and b are equal; eight at a time where the machine's
// byte order lets the first difference be found from the lowest set bit. Reads no byte at or past
// a + limit or b + limit.
inline int EqualPrefix(const uint8_t* a, const uint8_t* b, int limit) {
  int equal = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; equal + 8 <= limit; equal += 8) {
      uint64_t x, y;
      std::memcpy(&x, a + equal, sizeof x);
      std::memcpy(&y, b + equal, sizeof y);
      if (const uint64_t difference = x ^ y; difference != 0) return equal + std::countr_zero(difference) / 8;
    }
  }
  while (equal < limit && a[equal] == b[equal]) ++equal;
  return equal;
}

}  // namespace platform
