/*
 * Holds one refresh function in an atomic pointer, so registering and calling may happen on
 * different threads.
 */
#include "app/GameFlowMessages.h"

#include <atomic>

#include "app/log/NotBuiltYet.h"

namespace {

std::atomic<void (*)()> gGameScreenRefresh{nullptr};

}  // namespace

void SetGameScreenRefresh(void (*refresh)()) { gGameScreenRefresh.store(refresh); }

void PostGameScreenRefresh() {
  if (const auto refresh = gGameScreenRefresh.load()) {
    refresh();
  } else {
    NotBuiltYet("PostGameScreenRefresh");
  }
}
