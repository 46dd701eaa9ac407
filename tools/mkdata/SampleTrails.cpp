#include "SampleTrails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Installation.h"
#include "datafile/ImageFile.h"
#include "graphics/sprites/TrailKinds.h"

namespace {

constexpr int kSide = 32;
constexpr int kMissile = 0, kFire = 1, kSmoke = 2, kGun = 3, kPlain1 = 4, kPlain2 = 5, kNone = -1;
// The 2D-effect textures of the fly-through billboard: a flame and a smoke puff.
constexpr int kFlameFlare = 6, kSmokeFlare = 1;

struct KindRow {
  const char* what;
  float lightMode, startBrightness, brightnessFade, textureRepeat, startRadius, maxRadius, radiusGrowth, alphaFade;
  float r, g, b, startAlpha;
  int flare, texture;
};

// The kind numbers are the ones the program asks for: the aircraft (contrails 0, the sample
// fighter's engine smoke 1, damage smoke 5, wing-tip vortices 19), the missiles and flares (2,
// built-in 0, 14 and 16), gun smoke of remote shooters (11), the recording viewer's wing trails
// (12 left, 13 right) and the effects (2, 5, 6, 8, 9, 15, 17, 18). A point's life is its start
// alpha over the alpha fade (ms). The textured kinds take their colour from the texture: the
// smoke texture is grey, dark in the middle, the plain ones white.
constexpr KindRow kKinds[] = {
    {"contrail", 0, 1.0f, 0.0f, 2, 2, 14, 0.0008f, 0.00003f, 1.0f, 1.0f, 1.0f, 0.5f, kSmokeFlare, kPlain1},
    {"engine smoke", 0, 0.5f, 0.0001f, 1, 1.5f, 10, 0.002f, 0.00015f, 0.3f, 0.3f, 0.3f, 0.45f, kSmokeFlare, kSmoke},
    {"missile smoke", 0, 1.0f, 0.0f, 1, 1, 9, 0.0012f, 0.00009f, 0.95f, 0.95f, 0.95f, 0.8f, kSmokeFlare, kPlain1},
    {"fire", 1, 1.0f, 0.0f, 1, 3, 8, 0.003f, 0.002f, 1.0f, 0.5f, 0.1f, 1.0f, kFlameFlare, kFire},
    {"gun smoke", 0, 0.8f, 0.0004f, 1, 1, 6, 0.005f, 0.0008f, 0.7f, 0.7f, 0.7f, 0.5f, kSmokeFlare, kGun},
    {"damage smoke", 0, 0.5f, 0.0001f, 1, 2.5f, 25, 0.004f, 0.00016f, 0.3f, 0.3f, 0.3f, 0.7f, kSmokeFlare, kSmoke},
    {"fire trail", 1, 1.0f, 0.0f, 1, 4, 12, 0.003f, 0.001f, 1.0f, 0.45f, 0.1f, 1.0f, kFlameFlare, kFire},
    {"thin line", 0, 1.0f, 0.0f, 1, 0.3f, 0.5f, 0.0f, 0.001f, 1.0f, 1.0f, 1.0f, 0.8f, kSmokeFlare, kNone},
    {"fragment smoke", 0, 0.6f, 0.0002f, 1, 1, 8, 0.003f, 0.0003f, 0.35f, 0.35f, 0.35f, 0.7f, kSmokeFlare, kSmoke},
    {"distant missile smoke", 0, 1.0f, 0.0f, 1, 1.5f, 10, 0.002f, 0.0001f, 0.9f, 0.9f, 0.9f, 0.7f, kSmokeFlare,
     kPlain1},
    {"rocket exhaust", 1, 1.0f, 0.0f, 1, 1, 3, 0.003f, 0.002f, 1.0f, 0.85f, 0.5f, 1.0f, kFlameFlare, kMissile},
    {"gun smoke trail", 0, 0.8f, 0.0003f, 1, 1, 8, 0.004f, 0.0003f, 0.75f, 0.75f, 0.75f, 0.45f, kSmokeFlare, kGun},
    {"left wing trail", 0, 1.0f, 0.0f, 1, 0.6f, 0.6f, 0.0f, 0.00002f, 1.0f, 0.25f, 0.25f, 0.8f, kSmokeFlare, kNone},
    {"right wing trail", 0, 1.0f, 0.0f, 1, 0.6f, 0.6f, 0.0f, 0.00002f, 0.25f, 1.0f, 0.25f, 0.8f, kSmokeFlare, kNone},
    {"rocket smoke", 0, 0.8f, 0.0002f, 1, 1, 6, 0.002f, 0.0002f, 0.8f, 0.8f, 0.8f, 0.7f, kSmokeFlare, kSmoke},
    {"debris smoke", 0, 0.6f, 0.0002f, 1, 1, 10, 0.005f, 0.0004f, 0.3f, 0.3f, 0.3f, 0.7f, kSmokeFlare, kSmoke},
    {"blinking exhaust", 1, 1.0f, 0.0f, 1, 1, 3, 0.002f, 0.001f, 1.0f, 0.8f, 0.5f, 1.0f, kFlameFlare, kMissile},
    {"debris fire", 1, 1.0f, 0.0f, 1, 1.5f, 6, 0.004f, 0.0008f, 1.0f, 0.45f, 0.1f, 1.0f, kFlameFlare, kFire},
    {"burning smoke", 0, 0.5f, 0.0002f, 1, 2, 18, 0.005f, 0.0003f, 0.2f, 0.2f, 0.2f, 0.7f, kSmokeFlare, kSmoke},
    {"wing-tip vortex", 0, 1.0f, 0.0f, 1, 0.4f, 1.2f, 0.0004f, 0.0004f, 1.0f, 1.0f, 1.0f, 0.35f, kSmokeFlare, kPlain2},
};

TrailKind KindOf(const KindRow& row) {
  TrailKind k;
  k.lightMode = row.lightMode;
  k.startBrightness = row.startBrightness;
  k.brightnessFade = row.brightnessFade;
  k.textureRepeat = row.textureRepeat;
  k.startRadius = row.startRadius;
  k.maxRadius = row.maxRadius;
  k.radiusGrowth = row.radiusGrowth;
  k.alphaFade = row.alphaFade;
  k.baseColor[0] = k.litColor[0] = row.r;
  k.baseColor[1] = k.litColor[1] = row.g;
  k.baseColor[2] = k.litColor[2] = row.b;
  k.startAlpha = row.startAlpha;
  k.flareTexture = row.flare;
  k.texture = row.texture;
  return k;
}

std::string TrailDat() {
  std::string text =
      "# Trail kinds, one a line, the kind number first:\n"
      "# light startBright brightFade repeat startRadius maxRadius growth alphaFade r g b alpha litR litG litB flare "
      "texture\n";
  int number = 0;
  for (const KindRow& row : kKinds) {
    text += std::string("; ") + row.what + "\n";
    text += FormatTrailKind(number++, KindOf(row));
  }
  return text;
}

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

// Index = brightness across the ribbon (v, rows): full in the middle, none at the edges, with
// streaks along it (u, columns).
std::vector<uint8_t> RibbonImage(int seed) {
  std::vector<uint8_t> pixels(kSide * kSide, 0);
  const float c = (kSide - 1) / 2.0f;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float across = std::clamp(1.0f - std::fabs(y - c) / c, 0.0f, 1.0f);
      const float v = across * (0.7f + 0.3f * Noise(x, y, seed));
      pixels[static_cast<size_t>(y * kSide + x)] = static_cast<uint8_t>(std::lround(255.0f * v));
    }
  }
  return pixels;
}

// Index i of texture n: a flame from red to yellow-white, smoke greys (dark for the darker,
// more opaque, entries), a gun-smoke grey with its own alpha, or plain white-greys.
std::vector<uint32_t> TrailPalette(int n) {
  std::vector<uint32_t> palette(256, Rgba(0, 0, 0, 0));
  for (int i = 1; i < 256; ++i) {
    int r = i, g = i, b = i, a = 255;
    if (n == kMissile || n == kFire) {
      r = std::min(255, 80 + i);
      g = i * (n == kMissile ? 230 : 170) / 255;
      b = i * i / (n == kMissile ? 400 : 900);
    } else if (n == kSmoke) {
      r = g = b = 250 - i * 200 / 255;
    } else if (n == kGun) {
      r = g = b = 150 + i * 80 / 255;
      a = i;
    }
    palette[static_cast<size_t>(i)] = Rgba(r, g, b, a);
  }
  return palette;
}

}  // namespace

void WriteSampleTrails(const Installation& data) {
  data.WriteText("terrdata\\objects\\trail.dat", TrailDat());
  for (int n = 0; n < kTrailTextureCount; ++n) {
    const std::string name = std::string("terrdata\\objects\\") + kTrailTextureFiles[n];
    const std::vector<uint8_t> pixels = RibbonImage(n * 31 + 7);
    data.WriteBytes(name, n == kGun ? EncodeAplImage(kSide, kSide, TrailPalette(n), pixels)
                                    : EncodeGifImage(kSide, kSide, TrailPalette(n), pixels, 0));
  }
}
