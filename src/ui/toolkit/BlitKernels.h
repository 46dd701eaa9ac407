#pragma once
// The inner loops of the image blits: one run of n pixels each, one loop per source kind (8-bit
// through a palette, or 16-bit) and transparency, copied or blended. Each tests nothing but the
// transparency it needs, so the compiler turns the 16-bit ones into vector code.
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace blit {

inline void Copy16(uint16_t* d, const uint16_t* s, size_t n) { std::memcpy(d, s, n * sizeof(uint16_t)); }

inline void Copy16Keyed(uint16_t* d, const uint16_t* s, size_t n, uint16_t key) {
  for (size_t i = 0; i < n; ++i) {
    const uint16_t v = s[i];
    d[i] = v == key ? d[i] : v;
  }
}

inline void Copy8(uint16_t* d, const uint8_t* s, size_t n, const uint16_t* palette) {
  for (size_t i = 0; i < n; ++i) d[i] = palette[s[i]];
}

inline void Copy8Keyed(uint16_t* d, const uint8_t* s, size_t n, const uint16_t* palette) {
  for (size_t i = 0; i < n; ++i) {
    const uint8_t index = s[i];
    if (index != 0) d[i] = palette[index];
  }
}

// The weights of a translucent blend and the screen's component positions. floor(c x w / 100)
// for a 5-bit component c and a weight up to 200 is computed as ((c x w) >> 2) x 2622 >> 16,
// exact for every such c and w, in 16-bit lanes.
struct Blend {
  uint16_t image, surface;  // percentages
  int redShift, greenShift, blueShift;

  static uint16_t Part(uint16_t component, uint16_t weight) {
    const auto quarter = static_cast<uint16_t>(static_cast<uint16_t>(component * weight) >> 2);
    return static_cast<uint16_t>((static_cast<uint32_t>(quarter) * 2622u) >> 16);
  }
  static uint16_t Cap(uint16_t value) { return std::min<uint16_t>(value, 31); }
  uint16_t Component(uint16_t s, uint16_t d, int shift) const {
    const auto sc = static_cast<uint16_t>((s >> shift) & 31), dc = static_cast<uint16_t>((d >> shift) & 31);
    return static_cast<uint16_t>(Cap(static_cast<uint16_t>(Cap(Part(sc, image)) + Cap(Part(dc, surface)))) << shift);
  }
  uint16_t Mix(uint16_t s, uint16_t d) const {
    return static_cast<uint16_t>(Component(s, d, redShift) | Component(s, d, greenShift) | Component(s, d, blueShift));
  }
};

inline void Blend16(uint16_t* d, const uint16_t* s, size_t n, const Blend& b) {
  for (size_t i = 0; i < n; ++i) d[i] = b.Mix(s[i], d[i]);
}

inline void Blend16Keyed(uint16_t* d, const uint16_t* s, size_t n, uint16_t key, const Blend& b) {
  for (size_t i = 0; i < n; ++i) {
    const uint16_t v = s[i];
    const uint16_t mixed = b.Mix(v, d[i]);
    d[i] = v == key ? d[i] : mixed;
  }
}

// Palette images are blended a piece at a time: the colours are looked up into a short run, which
// the 16-bit loop then blends.
constexpr size_t kPiece = 512;

inline void Blend8(uint16_t* d, const uint8_t* s, size_t n, const uint16_t* palette, const Blend& b) {
  uint16_t colours[kPiece];
  for (size_t start = 0; start < n; start += kPiece) {
    const size_t count = std::min(kPiece, n - start);
    Copy8(colours, s + start, count, palette);
    Blend16(d + start, colours, count, b);
  }
}

inline void Blend8Keyed(uint16_t* d, const uint8_t* s, size_t n, const uint16_t* palette, const Blend& b) {
  uint16_t colours[kPiece];
  for (size_t start = 0; start < n; start += kPiece) {
    const size_t count = std::min(kPiece, n - start);
    Copy8(colours, s + start, count, palette);
    uint16_t* out = d + start;
    const uint8_t* index = s + start;
    for (size_t i = 0; i < count; ++i) {
      const uint16_t mixed = b.Mix(colours[i], out[i]);
      out[i] = index[i] == 0 ? out[i] : mixed;
    }
  }
}

}  // namespace blit
