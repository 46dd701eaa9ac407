/*
 * Keeps pairs of callback and argument in a fixed table of 256 slots between Setup and Cleanup. A
 * null callback marks a slot as empty, so registering, releasing and lookup all test for it.
 * Releasing can leave a gap or pack the table, and packing also moves nextSlot so that it still
 * points at the same entry or the next live one.
 */
#include "graphics/render/TimeManager.h"

#include "app/LogFile.h"
#include "app/NotBuiltYet.h"

TimeManager TheTimeManager;

void TimeManager::Setup(int yearNow, int day) {
  year = yearNow;
  startDay = day;
  dayOfYear = day;
  slots_ = {};
  nextSlot = 0;
  overflowCount = 0;
  setUp_ = true;
}

void TimeManager::Cleanup() {
  slots_ = {};
  setUp_ = false;
}

void TimeManager::SetTime(uint32_t) { NotBuiltYet("TimeManager::SetTime"); }

void TimeManager::CallAll() { NotBuiltYet("TimeManager::CallAll"); }

// Ignored unless Setup has run. The same pair registered twice takes two slots, and each release
// frees only one of them.
void TimeManager::RegisterTimeUpdateCB(Callback callback, void* argument) {
  if (!setUp_) return;
  for (Slot& slot : slots_) {
    if (slot.callback == nullptr) {
      slot = Slot{callback, argument};
      return;
    }
  }
  ++overflowCount;
  LogPrint(LogCat::graphics, LogLevel::warn,
           "TimeManager::RegisterTimeUpdateCB - No more TOD callbacks available (max of %d reached %d times)!", kSlots,
           overflowCount);
}

void TimeManager::ReleaseTimeUpdateCB(Callback callback, void* argument, bool compact) {
  for (Slot& slot : slots_) {
    if (slot.callback == callback && slot.argument == argument && callback != nullptr) {
      slot = Slot{};
      break;
    }
  }
  if (!compact) return;
  int to = 0, newNext = -1;
  for (int from = 0; from < kSlots; ++from) {
    if (slots_[static_cast<size_t>(from)].callback == nullptr) continue;
    // With slots 0, 2 and 5 in use and nextSlot 3, the entry in slot 5 moves to slot 2 and
    // nextSlot becomes 2.
    if (from >= nextSlot && newNext < 0) newNext = to;
    slots_[static_cast<size_t>(to++)] = slots_[static_cast<size_t>(from)];
  }
  for (int i = to; i < kSlots; ++i) slots_[static_cast<size_t>(i)] = Slot{};
  nextSlot = newNext < 0 ? (to < kSlots ? to : 0) : newNext;
}

int TimeManager::RegisteredCount() const {
  int count = 0;
  for (const Slot& slot : slots_) count += slot.callback != nullptr ? 1 : 0;
  return count;
}

int TimeManager::SlotOf(Callback callback, void* argument) const {
  for (int i = 0; i < kSlots; ++i) {
    const Slot& slot = slots_[static_cast<size_t>(i)];
    // Without the null test, a search for a null callback and null argument would match an empty
    // slot.
    if (slot.callback == callback && slot.argument == argument && callback != nullptr) return i;
  }
  return -1;
}
