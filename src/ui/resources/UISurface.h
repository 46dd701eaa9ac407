#pragma once
// The locked back surface the menus draw into: 16-bit pixels in the screen's layout (5-6-5 or
// 5-5-5), a pitch in pixels and the size. Valid between C_Handler::LockSurface and UnlockSurface.
#include <cstdint>

struct UISurface {
  uint16_t* mem = nullptr;
  int32_t pitch = 0;  // pixels from one row to the next
  int32_t width = 0;
  int32_t height = 0;
};
