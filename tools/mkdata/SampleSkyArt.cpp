/*
 * Computes the sky's images from formulas and hands each, encoded, to the installation as a file.
 * An image is built in two halves that must agree: a byte array of palette indices for the shape,
 * and a 256-entry palette that gives those indices their colour and alpha. Nothing here is random,
 * so the pixels come out the same on every run.
 */
#include "SampleSkyArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Installation.h"
#include "datafile/ImageFile.h"

namespace {

// Red in the low byte, alpha in the top.
uint32_t Rgba(int r, int g, int b, int a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

// A round glow: index 0 outside, up to 255 at the centre, over white of rising alpha.
std::vector<uint8_t> Glow(int side, float hardness) {
  std::vector<uint8_t> pixels(static_cast<size_t>(side * side));
  const float c = (side - 1) / 2.0f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(x - c, y - c) / (side / 2.0f);
      // The clamp keeps the corners, where d passes 1, from going negative before the cast to a
      // byte. With side 8 and hardness 1.5 the pixels nearest the centre have d = 0.177, so v =
      // 0.926 and the index peaks at 236.
      const float v = std::clamp(1.0f - std::pow(d, hardness), 0.0f, 1.0f);
      pixels[static_cast<size_t>(y * side + x)] = static_cast<uint8_t>(std::lround(255.0f * v));
    }
  }
  return pixels;
}

std::vector<uint32_t> WhiteRamp() {
  std::vector<uint32_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[static_cast<size_t>(i)] = Rgba(255, 255, 235 + i * 20 / 255, i);
  return palette;
}

// A 64 x 64 disc: brightness with a darkened limb and a few darker seas.
std::vector<uint8_t> MoonDisc() {
  constexpr int kSide = 64;
  std::vector<uint8_t> pixels(kSide * kSide, 0);
  const float c = (kSide - 1) / 2.0f, r = 30.0f;
  const float seas[3][3] = {{-9, -6, 8}, {7, -10, 6}, {3, 9, 7}};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = x - c, dy = y - c;
      const float d = std::hypot(dx, dy) / r;
      if (d > 1.0f) continue;
      float v = 0.75f + 0.25f * std::sqrt(1.0f - d * d);
      for (const auto& sea : seas) {
        if (std::hypot(dx - sea[0], dy - sea[1]) < sea[2]) v *= 0.78f;
      }
      // The added 1 keeps the disc clear of index 0, the transparent surround; v = 1 at the centre
      // gives 47, the last entry the moon's palette fills.
      pixels[static_cast<size_t>(y * kSide + x)] = static_cast<uint8_t>(1 + std::lround(46.0f * std::clamp(v, 0.0f, 1.0f)));
    }
  }
  return pixels;
}

// Soft cloud cover tiling seamlessly: a few periodic waves.
std::vector<uint8_t> CloudCover(int side, int seed) {
  std::vector<uint8_t> pixels(static_cast<size_t>(side * side));
  constexpr float kTwoPi = 6.2831853f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float u = kTwoPi * x / side, v = kTwoPi * y / side;
      float s = 0.0f;
      // Each term runs k whole waves across and 5 - k down, so column `side` would equal column 0
      // and opposite edges meet. The weights add up to 2.08 at most, which can take 0.5 + 0.35 * s
      // outside 0 to 1, hence the clamp.
      for (int k = 1; k <= 4; ++k) {
        s += std::sin(k * u + seed * 1.7f * k) * std::cos((5 - k) * v + seed * 0.9f) / k;
      }
      pixels[static_cast<size_t>(y * side + x)] = static_cast<uint8_t>(std::lround(std::clamp(0.5f + 0.35f * s, 0.0f, 1.0f) * 255.0f));
    }
  }
  return pixels;
}

std::vector<uint32_t> CloudPalette(int base) {
  std::vector<uint32_t> palette(256);
  for (int i = 0; i < 256; ++i) {
    // The grey climbs from `base` to 255 while alpha climbs from 96 to 255, so even index 0 veils
    // the sky a little.
    const int grey = base + (255 - base) * i / 255;
    palette[static_cast<size_t>(i)] = Rgba(grey, grey, grey, 96 + i * 159 / 255);
  }
  return palette;
}

}  // namespace

void WriteSampleSkyArt(const Installation& data) {
  data.WriteBytes("terrdata\\objects\\sun5.apl", EncodeAplImage(32, 32, WhiteRamp(), Glow(32, 2.5f)));
  data.WriteBytes("terrdata\\objects\\star_small.apl", EncodeAplImage(8, 8, WhiteRamp(), Glow(8, 1.5f)));
  std::vector<uint32_t> moon(256, Rgba(0, 0, 0, 0));
  for (int i = 1; i <= 47; ++i) {
    const int b = i * 255 / 47;
    moon[static_cast<size_t>(i)] = Rgba(b, b, b, 255);
  }
  data.WriteBytes("terrdata\\objects\\moon.gif", EncodeGifImage(64, 64, moon, MoonDisc(), 0));
  data.WriteBytes("terrdata\\objects\\OVClayerT.apl", EncodeAplImage(64, 64, CloudPalette(200), CloudCover(64, 1)));
  data.WriteBytes("terrdata\\objects\\OVClayerB.apl", EncodeAplImage(64, 64, CloudPalette(110), CloudCover(64, 2)));
}
