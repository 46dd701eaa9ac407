/*
 * Numbers writes with an atomic counter and fails the armed one.
 */
#include "platform/files/WriteFaults.h"

#include <atomic>

namespace platform::fs {

namespace {

std::atomic<int> gFailing{0};
std::atomic<int> gCounted{0};

}  // namespace

void FailNthWrite(int n) {
  gCounted.store(0);
  gFailing.store(n > 0 ? n : 0);
}

int CountedWrites() { return gCounted.load(); }

bool WriteMaySucceed() {
  if (gFailing.load(std::memory_order_relaxed) == 0) return true;
  // fetch_add returns the old count, so the first write is number 1.
  return gCounted.fetch_add(1) + 1 != gFailing.load();
}

}  // namespace platform::fs
