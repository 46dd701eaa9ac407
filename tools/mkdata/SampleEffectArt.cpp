/*
 * Computes the effect sprites' art and writes each picture twice, in normal colours and in green.
 * The pixels are palette indices, so both versions share one pixel array and differ only in
 * palette and file. Atlas builds its sheet from 16 calls of DrawCell, whose index ranges have to
 * agree with AtlasPalette; EffectImage and EffectPalette are paired through the same effect number
 * n. Noise depends on nothing but its arguments, so every run gives the same pixels.
 */
#include "SampleEffectArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Installation.h"
#include "datafile/ImageFile.h"

namespace {

constexpr int kCell = 32, kAtlasSide = 4 * kCell, kEffectSide = 64;
// The border between smoke and fire: DrawCell's smoke stops at index 150 and its fire starts here,
// so a change moves both the palette and the drawing.
constexpr int kFirstBright = 151;

// Red is the lowest byte and alpha the highest. Parts aren't masked, so a value above 255 would
// spill into the next channel.
uint32_t Rgba(int r, int g, int b, int a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

// A repeatable value 0..1 for a texel.
float Noise(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow, which keeps the hash well defined and repeatable.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Entries 1 to 150 dark smoke greys, 151 to 255 fire from deep red to white-yellow.
std::vector<uint32_t> AtlasPalette(bool green) {
  std::vector<uint32_t> palette(256, Rgba(0, 0, 0, 0));
  for (int i = 1; i < 256; ++i) {
    int r, g, b;
    if (i < kFirstBright) {
      r = g = b = 20 + i * 110 / 150;
    } else {
      // t runs from 0 at entry 151 to 1 at entry 255, which gives (200, 60, 0) up to (255, 250,
      // 180).
      const float t = static_cast<float>(i - kFirstBright) / (255 - kFirstBright);
      r = 200 + static_cast<int>(55 * t);
      g = 60 + static_cast<int>(190 * t);
      b = static_cast<int>(180 * t * t);
    }
    if (green) {
      // The brightness has to be taken before red and blue are cleared; the last fire entry
      // becomes 685 / 3 = 228.
      const int lum = (r + g + b) / 3;
      r = b = 0;
      g = lum;
    }
    palette[static_cast<size_t>(i)] = Rgba(r, g, b, 255);
  }
  return palette;
}

enum class Look { kFire, kSmoke, kDebris };

// Frame `frame` of 16 of a look into the cell at (cx, cy): a blob that swells and breaks up as
// the frames go on, or scattered fragments flying out.
void DrawCell(std::vector<uint8_t>& pixels, int cx, int cy, int frame, Look look, int seed) {
  const float progress = static_cast<float>(frame) / 15.0f;
  const float c = (kCell - 1) / 2.0f;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      // Distance from the cell's centre in half cells: about 0.97 at the middle of a side and 1.37
      // in a corner.
      const float d = std::hypot(x - c, y - c) / (kCell / 2.0f);
      const float n = Noise(x, y, seed + frame);
      int index = 0;
      if (look == Look::kDebris) {
        // The ring travels from 0.2 to 0.9 of the half cell. About a quarter of its texels pass
        // the noise test, and since n is then above 0.75 they get indices 65 to 80, all in the
        // smoke range.
        const float ring = 0.2f + 0.7f * progress;
        if (std::fabs(d - ring) < 0.12f && n > 0.75f) index = 20 + static_cast<int>(60 * n);
      } else {
        // Ends at 0.95, just short of the outermost texels at 0.97 or more, so fire and smoke
        // never touch the next cell.
        const float radius = 0.35f + 0.6f * progress;
        const float v = std::clamp(1.0f - d / radius, 0.0f, 1.0f) * (0.7f + 0.3f * n);
        if (v > 0.05f) {
          // Fire cools as it spreads: the highest possible index falls from 255 in frame 0 to 192
          // in frame 15.
          index = look == Look::kFire ? kFirstBright + static_cast<int>(104 * v * (1.0f - 0.6f * progress))
                                      : 1 + static_cast<int>(149 * v);
        }
      }
      pixels[static_cast<size_t>((cy + y) * kAtlasSide + cx + x)] = static_cast<uint8_t>(std::clamp(index, 0, 255));
    }
  }
}

std::vector<uint8_t> Atlas(int n) {
  std::vector<uint8_t> pixels(kAtlasSide * kAtlasSide, 0);
  const Look look = n % 3 == 0 ? Look::kFire : n % 3 == 1 ? Look::kSmoke : Look::kDebris;
  // Cell 6, for example, starts at x = 64, y = 32. Seeds 97 apart keep the 16 frames of one atlas
  // from sharing noise with another's.
  for (int cell = 0; cell < 16; ++cell) DrawCell(pixels, (cell % 4) * kCell, (cell / 4) * kCell, cell, look, n * 97);
  return pixels;
}

// A soft puff (the smoke and fire textures), a flame tongue or a spark star with alpha.
std::vector<uint8_t> EffectImage(int n) {
  std::vector<uint8_t> pixels(kEffectSide * kEffectSide, 0);
  const float c = (kEffectSide - 1) / 2.0f;
  for (int y = 0; y < kEffectSide; ++y) {
    for (int x = 0; x < kEffectSide; ++x) {
      const float dx = (x - c) / c, dy = (y - c) / c;
      float v;
      if (n >= 11) {
        // Bright only near the two axes, which makes a four-pointed star. Nothing is added to the
        // 1, so v needs no upper clamp to fit a byte.
        v = std::max(0.0f, 1.0f - 8.0f * std::min(std::fabs(dx), std::fabs(dy)) - 0.6f * std::hypot(dx, dy));
      } else if (n >= 6) {
        // The factors make the shape narrow and tall: it fades out at about 0.71 across but still
        // has 0.2 at the middle of the top and bottom edges.
        v = std::clamp(1.0f - std::hypot(dx * 1.4f, dy * 0.8f), 0.0f, 1.0f);
      } else {
        v = std::clamp(1.0f - std::hypot(dx, dy), 0.0f, 1.0f) * (0.75f + 0.25f * Noise(x, y, n));
      }
      // This index is also the alpha in EffectPalette, so the brightness v becomes the texel's
      // cover.
      pixels[static_cast<size_t>(y * kEffectSide + x)] = static_cast<uint8_t>(std::lround(255.0f * v));
    }
  }
  return pixels;
}

// Index i: colour of the effect (smoke greys for 0 to 5, fire for 6 to 10, white sparks for 11
// and 12) with alpha rising with the index.
std::vector<uint32_t> EffectPalette(int n, bool green) {
  std::vector<uint32_t> palette(256, Rgba(0, 0, 0, 0));
  for (int i = 1; i < 256; ++i) {
    int r, g, b;
    if (n <= 5) {
      r = g = b = 60 + i * 120 / 255 + n * 6;
    } else if (n <= 10) {
      r = 255;
      g = 80 + i * 170 / 255;
      b = i * i / 400;
    } else {
      r = g = b = 255;
    }
    if (green) {
      // Green is averaged first, while red and blue still hold their values.
      g = (r + g + b) / 3;
      r = b = 0;
    }
    palette[static_cast<size_t>(i)] = Rgba(r, g, std::min(b, 255), i);
  }
  return palette;
}

}  // namespace

void WriteSampleEffectArt(const Installation& data) {
  char name[64];
  // Atlas n = 0 becomes bom0001.gif and its green version bom0016.gif; the offsets 1 and 16 keep
  // the two series apart.
  for (int n = 0; n < 7; ++n) {
    const std::vector<uint8_t> pixels = Atlas(n);
    std::snprintf(name, sizeof name, "terrdata\\objects\\bom00%02d.gif", n + 1);
    data.WriteBytes(name, EncodeGifImage(kAtlasSide, kAtlasSide, AtlasPalette(false), pixels, 0));
    std::snprintf(name, sizeof name, "terrdata\\objects\\bom00%02d.gif", n + 16);
    data.WriteBytes(name, EncodeGifImage(kAtlasSide, kAtlasSide, AtlasPalette(true), pixels, 0));
  }
  for (int n = 0; n < 13; ++n) {
    const std::vector<uint8_t> pixels = EffectImage(n);
    std::snprintf(name, sizeof name, "terrdata\\objects\\sfx%02d.APL", n + 1);
    data.WriteBytes(name, EncodeAplImage(kEffectSide, kEffectSide, EffectPalette(n, false), pixels));
    std::snprintf(name, sizeof name, "terrdata\\objects\\sfxg%02d.GIF", n + 1);
    data.WriteBytes(name, EncodeGifImage(kEffectSide, kEffectSide, EffectPalette(n, true), pixels, 0));
  }
}
