#pragma once
// The process-wide pseudo-random generator. The game's arithmetic expects the classic 15-bit
// linear-congruential sequence: state = state * 214013 + 2531011, result = bits 16..30 of the
// state (0..kRandMax). The C library's rand() is a different generator and is never called.
#include <cstdint>

namespace platform {

constexpr int kRandMax = 32767;

int Rand();
void Srand(uint32_t seed);

// The same sequence from a state of its own, for a computation that must not share the process's
// (its draws then depend only on its seed, whichever thread runs it).
class RandSequence {
 public:
  explicit RandSequence(uint32_t seed) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fff);
  }

 private:
  uint32_t state_;
};

}  // namespace platform
