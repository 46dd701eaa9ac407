#pragma once
// The sim's mouse cursors: Art\ckptart\Common\cursors\cursor.dat and its four 8-bit GIF
// pictures, in cursor number order: 0 an arrow (hot spot at its tip), 1 a pointing hand (at the
// finger tip), 2 and 3 knob turns to the left and to the right (at their centres). Entry 0 of
// the palette is red, the key colour that leaves the frame showing through.
#include <cstdint>
#include <vector>

class Installation;

struct SampleCursor {
  const char* file;
  int width, height, hotX, hotY;
};
inline constexpr SampleCursor kSampleCursors[] = {
    {"arrow.gif", 16, 24, 0, 0},
    {"hand.gif", 16, 20, 6, 0},
    {"knobleft.gif", 16, 16, 8, 8},
    {"knobright.gif", 16, 16, 8, 8},
};
// Palette entries: 0 red (transparent), 1 black, 2 white.
std::vector<uint32_t> SampleCursorPalette();
std::vector<uint8_t> SampleCursorPixels(int cursor);

void WriteSampleCursors(const Installation& data);
