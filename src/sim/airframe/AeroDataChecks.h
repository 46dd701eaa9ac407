#pragma once
// What the aero data readers of both forms check, and the error they raise.
#include <algorithm>
#include <stdexcept>
#include <vector>

// A load error; its text names the file, the table and the line or item.
class AeroLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Breakpoints per axis: the tables are read once per sim start, and no real type needs more; the
// bound keeps a false count from sizing a table.
inline constexpr int kMaxBreakpoints = 256;
// Limiter entries in one file (a slot may be given twice; the later one wins).
inline constexpr int kMaxLimiterItems = 64;

inline bool StrictlyAscending(const std::vector<float>& axis) {
  return std::adjacent_find(axis.begin(), axis.end(), [](float a, float b) { return !(a < b); }) == axis.end();
}
