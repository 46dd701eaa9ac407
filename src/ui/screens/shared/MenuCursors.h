#pragma once
// The menus' 25 cursors, drawn by the program: 32 x 32 pixels of 0xAARRGGBB, a black outline
// around a white body on a transparent ground. ID 1 is the arrow, 19 the hourglass of the wait
// cursor; the others are the pointers the screens name for dragging, sizing, moving, typing and
// refusing.
#include <cstddef>
#include <cstdint>
#include <vector>

struct MenuCursorImage {
  static constexpr int kSize = 32;
  std::vector<uint32_t> pixels;  // kSize x kSize, row by row
  int hotX = 0, hotY = 0;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * kSize + x)]; }
};

// The drawing of cursor ID 1..25 (resource numbers 181 .. 204 in the cursor table's order).
MenuCursorImage DrawMenuCursor(int32_t id);
// Makes the 25 cursors known to the window system under their IDs.
void LoadMenuCursors();
