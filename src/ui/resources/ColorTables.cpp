/*
 * Derives a shift from each screen mask, then fills tables that place 5-bit components in a pixel
 * and scale values by percent. UI_SetScreenMasks must run before UI_BuildColorTables, which reads
 * the shifts. After a change of masks the tables stay as they were until rebuilt, while RedOf,
 * GreenOf and BlueOf read the shifts directly and follow at once.
 */
#include "ui/resources/ColorTables.h"

#include <algorithm>
#include <bit>

namespace {

struct ScreenLayout {
  uint16_t redMask = 0, greenMask = 0, blueMask = 0;
  uint16_t redShift = 0, greenShift = 0, blueShift = 0;
};

ScreenLayout gLayout;
uint16_t gRed[32], gGreen[32], gBlue[32];
uint8_t gScale[UIColor::kMaxPercent + 1][256];

// A green mask of 0x07E0 has five zeros below it and six bits, giving 6; 0x03E0 has five bits and
// gives 5. Zero returns early, since its count of zeros would be 16, a shift past the pixel.
uint16_t ShiftOf(uint16_t mask) {
  if (mask == 0) return 0;
  const int zeros = std::countr_zero(mask);
  const int width = std::popcount(mask);
  return static_cast<uint16_t>(zeros + (width == 6 ? 1 : 0));
}

}  // namespace

void UI_SetScreenMasks(uint16_t redMask, uint16_t greenMask, uint16_t blueMask) {
  gLayout.redMask = redMask;
  gLayout.greenMask = greenMask;
  gLayout.blueMask = blueMask;
  gLayout.redShift = ShiftOf(redMask);
  gLayout.greenShift = ShiftOf(greenMask);
  gLayout.blueShift = ShiftOf(blueMask);
}

void GetScreenColorInfo(uint16_t* redMask, uint16_t* redShift, uint16_t* greenMask, uint16_t* greenShift,
                        uint16_t* blueMask, uint16_t* blueShift) {
  *redMask = gLayout.redMask;
  *redShift = gLayout.redShift;
  *greenMask = gLayout.greenMask;
  *greenShift = gLayout.greenShift;
  *blueMask = gLayout.blueMask;
  *blueShift = gLayout.blueShift;
}

void UI_BuildColorTables() {
  for (int i = 0; i < 32; ++i) {
    gRed[i] = static_cast<uint16_t>(i << gLayout.redShift);
    gGreen[i] = static_cast<uint16_t>(i << gLayout.greenShift);
    gBlue[i] = static_cast<uint16_t>(i << gLayout.blueShift);
  }
  for (int percent = 0; percent <= UIColor::kMaxPercent; ++percent) {
    for (int value = 0; value < 256; ++value) {
      // The fraction is cut off before the cap: 50 percent of 31 is 15.5 and gives 15, while 200
      // percent of 20 is 40 and gives 31.
      const auto scaled = static_cast<int>(static_cast<float>(value) * static_cast<float>(percent) / 100.0f);
      gScale[percent][value] = static_cast<uint8_t>(std::min(31, scaled));
    }
  }
}

uint16_t UI_RGBTo16(uint32_t colour) {
  return UIColor::Pixel(UIColor::RedOfColour(colour), UIColor::GreenOfColour(colour), UIColor::BlueOfColour(colour));
}

uint16_t UI_555To16(uint16_t colour) { return UIColor::Pixel((colour >> 10) & 31, (colour >> 5) & 31, colour & 31); }

// On a 5-6-5 screen the lowest green bit is lost: 0xFFFF becomes 0x7FFF, which UI_555To16 turns
// into 0xFFDF.
uint16_t UI_16To555(uint16_t pixel) {
  return static_cast<uint16_t>(UIColor::RedOf(pixel) << 10 | UIColor::GreenOf(pixel) << 5 | UIColor::BlueOf(pixel));
}

namespace UIColor {

// The mask keeps the index inside the table by wrapping, not clamping: 33 gives the entry for 1.
uint16_t Red(int component) { return gRed[component & 31]; }
uint16_t Green(int component) { return gGreen[component & 31]; }
uint16_t Blue(int component) { return gBlue[component & 31]; }

int Scale(int percent, int value) {
  return gScale[std::clamp(percent, 0, kMaxPercent)][std::clamp(value, 0, 255)];
}

int RedOf(uint16_t pixel) { return (pixel >> gLayout.redShift) & 31; }
int GreenOf(uint16_t pixel) { return (pixel >> gLayout.greenShift) & 31; }
int BlueOf(uint16_t pixel) { return (pixel >> gLayout.blueShift) & 31; }

}  // namespace UIColor
