#pragma once
// The process-wide pseudo-random generator. The game's arithmetic expects the classic 15-bit
// linear-congruential sequence: state = state * 214013 + 2531011, result = bits 16..30 of the
// state (0..kRandMax). The C library's rand() is a different generator and is never called.
#include <cstdint>

namespace platform {

constexpr int kRandMax = 32767;

int Rand();
void Srand(uint32_t seed);

}  // namespace platform
