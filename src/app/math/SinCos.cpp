#include "app/math/SinCos.h"

namespace {

struct SinCosPair {
  double sine, cosine;
};

// Bits 0x2000 and 0x1000 choose the quadrant, the low 12 bits the step within it.
SinCosPair Lookup(uint32_t angle) {
  const uint32_t step = angle & 0xFFFu;
  const double near = kCosineTable[step];
  const double far = kCosineTable[4096 - step];
  switch ((angle >> 12) & 3u) {
    case 0: return {far, near};
    case 1: return {near, -far};
    case 2: return {-far, -near};
    default: return {-near, far};
  }
}

}  // namespace

void GetSinCos(float* sine, float* cosine, uint32_t angle) {
  const SinCosPair pair = Lookup(angle);
  *sine = static_cast<float>(pair.sine);
  *cosine = static_cast<float>(pair.cosine);
}

double GetSin(uint32_t angle) { return Lookup(angle).sine; }

double GetCos(uint32_t angle) { return Lookup(angle).cosine; }
