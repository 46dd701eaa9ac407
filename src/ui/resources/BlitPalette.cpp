// Palette look-ups 32 pixels at a time where the processor has AVX-512BW: the 256 colours sit in
// eight vector registers, four two-register word permutes pick by the low six bits of each index,
// and its two top bits choose among the four results.
#include "ui/resources/BlitKernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

namespace blit {

bool WideLookups() {
  static const bool available = __builtin_cpu_supports("avx512bw") != 0;
  return available;
}

__attribute__((target("avx512bw"))) void LookUp32s(uint16_t* d, const uint8_t* s, size_t n, const uint16_t* words,
                                                   bool keyed) {
  __m512i table[8];
  for (int k = 0; k < 8; ++k) table[k] = _mm512_loadu_si512(words + 32 * k);
  const __m512i bit6 = _mm512_set1_epi16(64), bit7 = _mm512_set1_epi16(128), any = _mm512_set1_epi16(255);
  for (size_t i = 0; i + 32 <= n; i += 32) {
    const __m512i index = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
    const __m512i r0 = _mm512_permutex2var_epi16(table[0], index, table[1]);
    const __m512i r1 = _mm512_permutex2var_epi16(table[2], index, table[3]);
    const __m512i r2 = _mm512_permutex2var_epi16(table[4], index, table[5]);
    const __m512i r3 = _mm512_permutex2var_epi16(table[6], index, table[7]);
    const __mmask32 high = _mm512_test_epi16_mask(index, bit6);
    const __m512i low = _mm512_mask_blend_epi16(high, r0, r1), upper = _mm512_mask_blend_epi16(high, r2, r3);
    const __m512i colours = _mm512_mask_blend_epi16(_mm512_test_epi16_mask(index, bit7), low, upper);
    if (keyed) {
      _mm512_mask_storeu_epi16(d + i, _mm512_test_epi16_mask(index, any), colours);
    } else {
      _mm512_storeu_si512(d + i, colours);
    }
  }
}

}  // namespace blit

#else

namespace blit {

bool WideLookups() { return false; }
void LookUp32s(uint16_t*, const uint8_t*, size_t, const uint16_t*, bool) {}

}  // namespace blit

#endif
