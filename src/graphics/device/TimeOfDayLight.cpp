/*
 * Keeps one atomic reader pointer, loaded once per query so that a concurrent change cannot null
 * it between test and call.
 */
#include "graphics/device/TimeOfDayLight.h"

#include <atomic>

#include "app/log/NotBuiltYet.h"

namespace {
std::atomic<TimeOfDayReader> gReader{nullptr};
}

void SetTimeOfDayReader(TimeOfDayReader reader) { gReader.store(reader); }

TimeOfDayLight CurrentTimeOfDayLight() {
  if (const TimeOfDayReader reader = gReader.load()) return reader();
  NotBuiltYet("TimeOfDayClass::GetLightColor");
  return TimeOfDayLight{};
}
