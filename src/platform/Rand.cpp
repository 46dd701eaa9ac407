/*
 * Steps one shared atomic state with a compare-exchange loop, so that concurrent draws each
 * advance it once.
 */
#include "platform/Rand.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<uint32_t> gState{1};

constexpr uint32_t Next(uint32_t state) { return state * 214013u + 2531011u; }
}  // namespace

int Rand() {
  uint32_t old = gState.load(std::memory_order_relaxed);
  while (!gState.compare_exchange_weak(old, Next(old), std::memory_order_relaxed)) {
  }
  // Here old is the state this call replaced: from 1 the next is 2745024, which gives 41.
  return static_cast<int>((Next(old) >> 16) & 0x7fff);
}

void Srand(uint32_t seed) { gState.store(seed, std::memory_order_relaxed); }

}  // namespace platform
