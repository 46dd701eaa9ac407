/*
 * Draws the kneeboard map and the loading and leave pictures as palette indices, encodes them as
 * GIF files and fills in the kneeboard's status texts. The pixel functions produce only indices
 * and the palette functions give those their colours, so the two must agree on the ranges: 1 to 3
 * and 7 for the map, 32 entries for each progress box, and 160 to 255 for the sky. The map is
 * encoded once and written to two places.
 */
#include "SampleKneeBoard.h"

#include <cstdint>
#include <cmath>
#include <cstdlib>

#include "Installation.h"
#include "SampleCells.h"
#include "SampleTerrain.h"
#include "datafile/ImageFile.h"

namespace {

// Map palette entries.
enum MapColour : uint8_t { kSea = 1, kRiver = 2, kLand = 3, kAirbase = 7 };

// Opaque, with red in the lowest byte: Rgb(40, 80, 170) is 0xFFAA5028. A component over 255 would
// spill into the next.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | b << 16 | g << 8 | r; }

// The first match wins, so sea covers river and river covers airbase. The river is three cells
// wide, the airbase three by three.
uint8_t MapColourOf(int x, int y) {
  if (x < kSampleCoast) return kSea;
  if (std::abs(x - SampleRiverX(y)) <= 1) return kRiver;
  if (std::abs(x - kSampleAirbaseX) <= 1 && std::abs(y - kSampleAirbaseY) <= 1) return kAirbase;
  return kLand;
}

// The progress boxes of the loading picture: five in a row near the bottom.
constexpr int kBoxTop = 400, kBoxBottom = 440, kBoxWidth = 80, kBoxGap = 24;
// (640 - 400 - 96) / 2 = 72, which centres the row: the last box ends at 568, again 72 from the
// edge.
constexpr int kBoxesLeft = (kSampleSplashWidth - 5 * kBoxWidth - 4 * kBoxGap) / 2;

}  // namespace

std::vector<uint32_t> SampleKneeMapPalette() {
  std::vector<uint32_t> palette(256, Rgb(0, 0, 0));
  palette[kSea] = Rgb(40, 80, 170);
  palette[kRiver] = Rgb(70, 120, 210);
  palette[kLand] = Rgb(150, 190, 110);
  palette[kAirbase] = Rgb(230, 40, 40);
  return palette;
}

std::vector<uint8_t> SampleKneeMapPixels() {
  constexpr int kScale = kSampleKneeMapSide / kSampleCellCount;
  std::vector<uint8_t> pixels(static_cast<size_t>(kSampleKneeMapSide) * kSampleKneeMapSide);
  for (int row = 0; row < kSampleKneeMapSide; ++row) {
    // At two pixels a cell, rows 0 and 1 give cell 127 and rows 254 and 255 give cell 0.
    const int y = kSampleCellCount - 1 - row / kScale;  // row 0 is the north edge
    for (int column = 0; column < kSampleKneeMapSide; ++column) {
      pixels[static_cast<size_t>(row) * kSampleKneeMapSide + column] = MapColourOf(column / kScale, y);
    }
  }
  return pixels;
}

std::vector<uint32_t> SampleSplashPalette() {
  std::vector<uint32_t> palette(256);
  // Group n: a ramp of its own hue, bright at the box's top.
  static constexpr uint32_t kHues[5][3] = {{255, 80, 40}, {255, 200, 40}, {80, 255, 80}, {40, 200, 255}, {200, 80, 255}};
  for (int n = 0; n < 5; ++n) {
    for (int i = 0; i < 32; ++i) {
      // Falls from 255 to 131, so the last shade keeps about half the brightness.
      const uint32_t f = 255 - static_cast<uint32_t>(i) * 4;
      palette[static_cast<size_t>(n * 32 + i)] = Rgb(kHues[n][0] * f / 255, kHues[n][1] * f / 255, kHues[n][2] * f / 255);
    }
  }
  for (uint32_t i = 160; i < 256; ++i) palette[i] = Rgb((i - 160) / 2, (i - 160) / 2, i - 150);
  return palette;
}

std::vector<uint8_t> SampleSplashPixels(bool loading) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kSampleSplashWidth) * kSampleSplashHeight);
  for (int row = 0; row < kSampleSplashHeight; ++row) {
    for (int column = 0; column < kSampleSplashWidth; ++column) {
      // A sky of 96 bands, darker for the leave picture's lower half.
      int shade = 160 + row * 96 / kSampleSplashHeight;
      // Runs back down from 255 at row 241 to 208 at row 479, which stays within the sky's
      // entries.
      if (!loading && row > kSampleSplashHeight / 2) shade = 255 - (row - kSampleSplashHeight / 2) * 95 / kSampleSplashHeight;
      pixels[static_cast<size_t>(row) * kSampleSplashWidth + column] = static_cast<uint8_t>(shade);
    }
  }
  if (!loading) return pixels;
  for (int n = 0; n < 5; ++n) {
    const int left = kBoxesLeft + n * (kBoxWidth + kBoxGap);
    for (int row = kBoxTop; row < kBoxBottom; ++row) {
      // Spreads 32 entries over 40 rows: row 400 gives 0 and row 439 gives 39 * 32 / 40 = 31, so a
      // box never reaches its neighbour's group.
      const int entry = n * 32 + (row - kBoxTop) * 32 / (kBoxBottom - kBoxTop);
      for (int column = left; column < left + kBoxWidth; ++column) {
        pixels[static_cast<size_t>(row) * kSampleSplashWidth + column] = static_cast<uint8_t>(entry);
      }
    }
  }
  return pixels;
}

void WriteSampleKneeBoard(const Installation& data) {
  const std::vector<uint8_t> map = EncodeGifImage(kSampleKneeMapSide, kSampleKneeMapSide, SampleKneeMapPalette(),
                                                  SampleKneeMapPixels());
  data.WriteBytes("Campaign\\Save\\KneeMap.gif", map);
  data.WriteBytes("Art\\ckptart\\Common\\KneeMap.gif", map);
  const std::vector<uint32_t> palette = SampleSplashPalette();
  data.WriteBytes("Art\\ckptart\\Common\\loadsplash.gif",
                  EncodeGifImage(kSampleSplashWidth, kSampleSplashHeight, palette, SampleSplashPixels(true)));
  data.WriteBytes("Art\\ckptart\\Common\\leavescreen.gif",
                  EncodeGifImage(kSampleSplashWidth, kSampleSplashHeight, palette, SampleSplashPixels(false)));
}

void AddSampleKneeBoardTexts(std::vector<std::string>& strings) {
  const std::pair<int, const char*> texts[] = {
      {4008, "Flight"},         {4009, "Campaign"},        {4010, "Tactical engagement"},
      {4011, "Dogfight"},       {4012, "Instant action"},  {4013, "%s: %d players on your team, %d flying"},
      {4014, "%s: single player"},
  };
  for (const auto& [entry, text] : texts) {
    // Grows the table only when it is too short; texts already at these entries are replaced.
    if (static_cast<size_t>(entry) >= strings.size()) strings.resize(static_cast<size_t>(entry) + 1);
    strings[static_cast<size_t>(entry)] = text;
  }
}
