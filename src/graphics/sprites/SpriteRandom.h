#pragma once
// The random numbers the effect sprites draw from the program's generator (platform::Rand), so
// that a seeded run draws the same sprites.
#include "platform/Rand.h"

namespace sprite_random {

// 0..1.
inline float Unit() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }
// -1..1.
inline float Signed() { return 1.0f - 2.0f * Unit(); }
inline float Between(float low, float high) { return low + (high - low) * Unit(); }

}  // namespace sprite_random
