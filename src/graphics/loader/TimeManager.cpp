/*
 * Derives the date and time of day from one millisecond count and deals out callbacks from a fixed
 * table as that count advances. SetTime does both: it recounts the calendar from the setup year,
 * then runs the slots that have come due, starting at nextSlot. Registration fills the first empty
 * slot, and release can close the gaps while keeping nextSlot on the entry that was due. Setup has
 * to run first, since registrations before it are ignored.
 */
#include "graphics/loader/TimeManager.h"

#include "app/log/LogFile.h"

TimeManager TheTimeManager;

namespace {
constexpr uint32_t kDayMs = 86400000;
constexpr uint32_t kSlotIntervalMs = 234;
}  // namespace

// 2024 and 2000 are leap years, 1900 is not.
bool TimeManager::IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

void TimeManager::Setup(int yearNow, int day) {
  year = setupYear_ = yearNow;
  startDay = day;
  dayOfYear = day;
  deltaTime = currentTime = timeOfDay = lastCallbackTime = 0;
  slots_ = {};
  nextSlot = 0;
  overflowCount = 0;
  setUp_ = true;
}

void TimeManager::Cleanup() {
  slots_ = {};
  setUp_ = false;
}

void TimeManager::SetTime(uint32_t t) {
  deltaTime = t - currentTime;
  currentTime = t;
  timeOfDay = t % kDayMs;
  // Counted from time 0 each time, so a clock set back finds its year again.
  int day = static_cast<int>(t / kDayMs) + startDay;
  int y = setupYear_;
  // Takes off whole years until the day fits: start day 364 of 2023 plus two days is 366, which
  // leaves day 1 of 2024.
  for (int length = IsLeapYear(y) ? 366 : 365; day >= length; length = IsLeapYear(y) ? 366 : 365) {
    day -= length;
    ++y;
  }
  dayOfYear = day;
  year = y;

  // Unsigned: a clock set back serves every slot at once, as a jump forward does.
  const uint32_t since = t - lastCallbackTime;
  if (since < kSlotIntervalMs) return;
  // After 500 ms two slots are due. The 32 ms left over are not carried on, as lastCallbackTime
  // moves to t.
  uint32_t count = since / kSlotIntervalMs;
  // From 256 intervals (59904 ms) on, the whole table is run once, however long the jump.
  if (count > kSlots - 1) {
    count = kSlots;
    nextSlot = 0;
  }
  lastCallbackTime = t;
  for (uint32_t i = 0; i < count; ++i) {
    // Copied, so a callback may release its own slot while it runs.
    const Slot slot = slots_[static_cast<size_t>(nextSlot)];
    if (slot.callback != nullptr) slot.callback(slot.argument);
    nextSlot = (nextSlot + 1) % kSlots;
  }
}

void TimeManager::CallAll() {
  for (int i = 0; i < kSlots; ++i) {
    const Slot slot = slots_[static_cast<size_t>(i)];
    if (slot.callback != nullptr) slot.callback(slot.argument);
  }
  nextSlot = 0;
  lastCallbackTime = currentTime;
}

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
    // The null test keeps a null pair from matching an empty slot.
    if (slot.callback == callback && slot.argument == argument && callback != nullptr) {
      slot = Slot{};
      break;
    }
  }
  if (!compact) return;
  int to = 0, newNext = -1;
  for (int from = 0; from < kSlots; ++from) {
    if (slots_[static_cast<size_t>(from)].callback == nullptr) continue;
    // The first entry kept at or after nextSlot stays the next one served. With entries in slots 0
    // and 3 and nextSlot 3, the second moves to slot 1 and nextSlot becomes 1.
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
    if (slot.callback == callback && slot.argument == argument && callback != nullptr) return i;
  }
  return -1;
}
