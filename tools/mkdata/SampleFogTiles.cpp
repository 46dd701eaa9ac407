/*
 * Computes the fog tiles for codes 1 to 19 and writes each in four versions: top and bottom, in
 * normal colours and in green. TileImage samples Cover over the cell and stores the cover as a
 * palette index, which TilePalette turns into an equal alpha. The four files of a code therefore
 * share one pixel array.
 */
#include "SampleFogTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Installation.h"
#include "datafile/ImageFile.h"

namespace {

constexpr int kSide = 64;

uint32_t Rgba(int r, int g, int b, int a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

// A repeatable value 0..1 for a texel.
float Noise(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Entry i has alpha i: the index is the cover. Tops are light, bottoms dark, green ones green.
std::vector<uint32_t> TilePalette(bool top, bool green) {
  std::vector<uint32_t> palette(256, Rgba(0, 0, 0, 0));
  for (int i = 1; i < 256; ++i) {
    // Index 128 of a top tile gives grey 200 + 27 = 227 with alpha 128.
    const int grey = top ? 200 + i * 55 / 255 : 110 + i * 60 / 255;
    palette[static_cast<size_t>(i)] = green ? Rgba(0, grey, 0, i) : Rgba(grey, grey, grey, i);
  }
  return palette;
}

// The cover (0..1) of tile code n at the cell fractions u (along x) and v (along y).
float Cover(int code, float u, float v) {
  if (code >= 16) {
    // Codes 16 to 19 are faint strips along the sides u = 0, v = 0, u = 1 and v = 1. The cover
    // falls from 0.35 at the side to 0 at 0.3 of the cell. A code above 19 would read past the
    // array.
    const float edge[4] = {u, v, 1.0f - u, 1.0f - v};
    return 0.35f * std::clamp(1.0f - edge[code - 16] / 0.3f, 0.0f, 1.0f);
  }
  const auto bit = [code](int b) { return (code & b) != 0 ? 1.0f : 0.0f; };
  // Codes below 16 hold one bit per covered corner, blended across the cell. Code 1 covers the
  // corner u = v = 0: at u = v = 0.25 the blend is 0.5625 and the cover 0.625, while at the centre
  // 0.25 gives 0.
  const float c = (1.0f - u) * (1.0f - v) * bit(1) + (1.0f - u) * v * bit(2) + u * (1.0f - v) * bit(4) + u * v * bit(8);
  // Steeper than the blend, so that a partial tile has a clear edge.
  return std::clamp((c - 0.5f) * 2.0f + 0.5f, 0.0f, 1.0f);
}

std::vector<uint8_t> TileImage(int code) {
  std::vector<uint8_t> pixels(kSide * kSide, 0);
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      // u falls as the row grows, so row 0 is the side near u = 1; the 0.5 samples texel centres.
      const float u = 1.0f - (static_cast<float>(row) + 0.5f) / kSide, v = (static_cast<float>(column) + 0.5f) / kSide;
      float cover = Cover(code, u, v);
      // Noise only thins partly covered texels; full and empty ones stay exact.
      if (code != 15 && cover > 0.0f && cover < 1.0f) cover *= 0.85f + 0.15f * Noise(row, column, code);
      pixels[static_cast<size_t>(row * kSide + column)] = static_cast<uint8_t>(std::lround(255.0f * cover));
    }
  }
  return pixels;
}

}  // namespace

void WriteSampleFogTiles(const Installation& data) {
  char name[64];
  // Code 0 has no covered corner and would be empty, so the tiles start at 1.
  for (int code = 1; code <= 19; ++code) {
    const std::vector<uint8_t> pixels = TileImage(code);
    std::snprintf(name, sizeof name, "terrdata\\objects\\FogTileT%02d.APL", code);
    data.WriteBytes(name, EncodeAplImage(kSide, kSide, TilePalette(true, false), pixels));
    std::snprintf(name, sizeof name, "terrdata\\objects\\FogTileB%02d.APL", code);
    data.WriteBytes(name, EncodeAplImage(kSide, kSide, TilePalette(false, false), pixels));
    std::snprintf(name, sizeof name, "terrdata\\objects\\FogTileGT%02d.GIF", code);
    data.WriteBytes(name, EncodeGifImage(kSide, kSide, TilePalette(true, true), pixels, 0));
    std::snprintf(name, sizeof name, "terrdata\\objects\\FogTileGB%02d.GIF", code);
    data.WriteBytes(name, EncodeGifImage(kSide, kSide, TilePalette(false, true), pixels, 0));
  }
}
