#pragma once
// The inner loops of the image blits: one run of n pixels each, one loop per source kind (8-bit
// through a palette, or 16-bit) and transparency, copied or blended. Each tests nothing but the
// transparency it needs, so the compiler turns them into vector code, built for the processor's
// kind (platform/VectorClones.h).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/VectorClones.h"

namespace blit {

inline void Copy16(uint16_t* d, const uint16_t* s, size_t n) { std::memcpy(d, s, n * sizeof(uint16_t)); }

CALIX_VECTOR_CLONES inline void Copy16Keyed(uint16_t* __restrict d, const uint16_t* __restrict s, size_t n,
                                            uint16_t key) {
  for (size_t i = 0; i < n; ++i) {
    const uint16_t v = s[i];
    d[i] = v == key ? d[i] : v;
  }
}

// A palette of 256 entries, also widened to 32-bit ones, which scalar look-ups read faster than
// 16-bit ones; entries past the `count` a palette has are 0, so no index reads outside it.
struct WidePalette {
  WidePalette(const uint16_t* palette, size_t count) {
    std::fill(std::copy(palette, palette + std::min<size_t>(count, 256), words), words + 256, uint16_t{0});
    std::copy(words, words + 256, colours);
  }
  uint32_t colours[256];
  uint16_t words[256];
};

// Look-ups of 32 indices at a time through the word permutes of AVX-512BW (BlitPalette.cpp): only
// where WideLookups says the processor has them. Keyed, index 0 leaves the surface as it was.
bool WideLookups();
void LookUp32s(uint16_t* d, const uint8_t* s, size_t n, const uint16_t* words, bool keyed);

// The part of a run the vector look-ups take (a multiple of 32 pixels, or none); its length.
inline size_t LookUpVectorPart(uint16_t* d, const uint8_t* s, size_t n, const WidePalette& palette, bool keyed) {
  if (n < 32 || !WideLookups()) return 0;
  const size_t part = n & ~size_t{31};
  LookUp32s(d, s, part, palette.words, keyed);
  return part;
}

inline void Copy8(uint16_t* __restrict d, const uint8_t* __restrict s, size_t n, const WidePalette& palette) {
  const uint32_t* colours = palette.colours;
  for (size_t i = LookUpVectorPart(d, s, n, palette, false); i < n; ++i) d[i] = static_cast<uint16_t>(colours[s[i]]);
}

inline void Copy8Keyed(uint16_t* __restrict d, const uint8_t* __restrict s, size_t n, const WidePalette& palette) {
  const uint32_t* colours = palette.colours;
  for (size_t i = LookUpVectorPart(d, s, n, palette, true); i < n; ++i) {
    const uint8_t index = s[i];
    if (index != 0) d[i] = static_cast<uint16_t>(colours[index]);
  }
}

// A weight w (0 to 200) as floor(c x w / 100) = c x whole + (c x fraction) >> 16 for every 5-bit
// component c: whole = w / 100, fraction = ceil((w % 100) x 65536 / 100). The error of the
// fraction stays below 31 / 65536, less than the 1 / 100 that could change the floor.
struct Weight {
  explicit Weight(int w)
      : whole(static_cast<uint16_t>(w / 100)), fraction(static_cast<uint16_t>(((w % 100) * 65536 + 99) / 100)) {}
  uint16_t Of(uint16_t c) const {
    return static_cast<uint16_t>(c * whole + static_cast<uint16_t>((static_cast<uint32_t>(c) * fraction) >> 16));
  }
  uint16_t Fraction(uint16_t c) const { return static_cast<uint16_t>((static_cast<uint32_t>(c) * fraction) >> 16); }
  uint16_t whole, fraction;
};

// A translucent mix of image weight a and surface weight b in a screen layout whose red, green
// and blue 5-bit components sit at bits R, G and B: each component min(31, min(31, s x a / 100)
// + min(31, d x b / 100)). When a and b are both below 100 and sum to 100 or less no part can
// pass 31 (the fast mix leaves the caps out).
template <int R, int G, int B, bool kFast>
struct Mix {
  Mix(int a, int b) : image(a), surface(b) {}
  static uint16_t Cap(uint16_t v) { return std::min<uint16_t>(v, 31); }
  static uint16_t Of(uint16_t pixel, int shift) { return static_cast<uint16_t>((pixel >> shift) & 31); }
  uint16_t Component(uint16_t s, uint16_t d, int shift) const {
    uint16_t sum;
    if constexpr (kFast) {
      sum = static_cast<uint16_t>(image.Fraction(Of(s, shift)) + surface.Fraction(Of(d, shift)));
    } else {
      sum = Cap(static_cast<uint16_t>(Cap(image.Of(Of(s, shift))) + Cap(surface.Of(Of(d, shift)))));
    }
    return static_cast<uint16_t>(sum << shift);
  }
  uint16_t operator()(uint16_t s, uint16_t d) const {
    return static_cast<uint16_t>(Component(s, d, R) | Component(s, d, G) | Component(s, d, B));
  }
  Weight image, surface;
};

// The same for any other layout, its positions known only at run time.
struct AnyLayoutMix {
  AnyLayoutMix(int a, int b, int red, int green, int blue) : mix(a, b), red(red), green(green), blue(blue) {}
  uint16_t operator()(uint16_t s, uint16_t d) const {
    return static_cast<uint16_t>(mix.Component(s, d, red) | mix.Component(s, d, green) | mix.Component(s, d, blue));
  }
  Mix<0, 0, 0, false> mix;
  int red, green, blue;
};

template <class M>
CALIX_VECTOR_CLONES void Blend16(uint16_t* __restrict d, const uint16_t* __restrict s, size_t n, const M mix) {
  for (size_t i = 0; i < n; ++i) d[i] = mix(s[i], d[i]);
}

template <class M>
CALIX_VECTOR_CLONES void Blend16Keyed(uint16_t* __restrict d, const uint16_t* __restrict s, size_t n, uint16_t key,
                                      const M mix) {
  for (size_t i = 0; i < n; ++i) {
    const uint16_t v = s[i];
    const uint16_t mixed = mix(v, d[i]);
    d[i] = v == key ? d[i] : mixed;
  }
}

// The blend of the colours where the indices are not 0 (the palette's transparent entry).
template <class M>
CALIX_VECTOR_CLONES void Blend16Where(uint16_t* __restrict d, const uint16_t* __restrict colours,
                                      const uint8_t* __restrict indices, size_t n, const M mix) {
  for (size_t i = 0; i < n; ++i) {
    const uint16_t mixed = mix(colours[i], d[i]);
    d[i] = indices[i] == 0 ? d[i] : mixed;
  }
}

// Palette images are blended a piece at a time: the colours are looked up into a short run, which
// the 16-bit loop then blends (keyed: where the index is not 0).
constexpr size_t kPiece = 512;

template <bool kKeyed, class M>
void Blend8(uint16_t* d, const uint8_t* s, size_t n, const WidePalette& palette, const M mix) {
  uint16_t colours[kPiece];
  for (size_t start = 0; start < n; start += kPiece) {
    const size_t count = std::min(kPiece, n - start);
    Copy8(colours, s + start, count, palette);
    if constexpr (kKeyed) {
      Blend16Where(d + start, colours, s + start, count, mix);
    } else {
      Blend16(d + start, colours, count, mix);
    }
  }
}

}  // namespace blit
