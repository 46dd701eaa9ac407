#pragma once
// The screen's 16-bit pixel layout (5-6-5 or 5-5-5) and the tables that turn colours and
// percentages into screen pixels without a multiplication per pixel.
//
// Colours are 0x00BBGGRR words (red in the low byte). A pixel's components are taken as 5 bits
// each: (pixel >> shift) & 31, where the shift of a 6-bit mask is one more than the number of
// zero bits below it (its lowest bit is dropped). The menu start-up sets the masks and builds
// the tables before any window is drawn; the drawing threads only read them.
#include <cstdint>

// The screen's masks; each shift is derived from its mask.
void UI_SetScreenMasks(uint16_t redMask, uint16_t greenMask, uint16_t blueMask);
// Masks and shifts in the order red mask, red shift, green mask, green shift, blue mask, blue shift.
void GetScreenColorInfo(uint16_t* redMask, uint16_t* redShift, uint16_t* greenMask, uint16_t* greenShift,
                        uint16_t* blueMask, uint16_t* blueShift);
void UI_BuildColorTables();

// 0x00BBGGRR to a screen pixel.
uint16_t UI_RGBTo16(uint32_t colour);
// 5-5-5 to a screen pixel and back.
uint16_t UI_555To16(uint16_t colour);
uint16_t UI_16To555(uint16_t pixel);

// The tables: a 5-bit component placed at the screen position of red, green or blue, and the
// scaled value min(31, value x percent / 100) for percent 0 to 200 and value 0 to 255.
namespace UIColor {
constexpr int kMaxPercent = 200;
uint16_t Red(int component);
uint16_t Green(int component);
uint16_t Blue(int component);
// Percent and value are clamped into the table.
int Scale(int percent, int value);
// The 5-bit components of a screen pixel.
int RedOf(uint16_t pixel);
int GreenOf(uint16_t pixel);
int BlueOf(uint16_t pixel);
// The 5-bit components of a 0x00BBGGRR colour.
inline int RedOfColour(uint32_t colour) { return static_cast<int>((colour >> 3) & 31); }
inline int GreenOfColour(uint32_t colour) { return static_cast<int>((colour >> 11) & 31); }
inline int BlueOfColour(uint32_t colour) { return static_cast<int>((colour >> 19) & 31); }
inline uint16_t Pixel(int red, int green, int blue) { return Red(red) | Green(green) | Blue(blue); }
}  // namespace UIColor
