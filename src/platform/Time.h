#pragma once
// Clocks: a wrapping 32-bit millisecond tick count, sleeping, and the local calendar time.
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary origin; wraps after about 49.7 days. Take differences unsigned.
uint32_t GetTickCount();

void Sleep(uint32_t milliseconds);

struct LocalTime {
  int year;    // e.g. 2026
  int month;   // 1..12
  int day;     // 1..31
  int hour;    // 0..23
  int minute;  // 0..59
  int second;  // 0..60
  int millisecond;
};

LocalTime GetLocalTime();

}  // namespace platform
