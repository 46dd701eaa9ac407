/*
 * Hands out the next free entity number by walking a shared counter through its bounds, and lets a
 * scope swap in another counter and bounds. The search reads whatever the scope has installed, so
 * a creation must take its number while the scope object is alive.
 */
#include "vu/core/VuEntityNumbers.h"

#include "app/log/LogFile.h"
#include "vu/core/VuDatabase.h"

namespace {

bool NumberTaken(VU_ID id, VU_ID avoid) {
  if (id == avoid) return true;
  if (vuDatabase != nullptr && vuDatabase->Find(id) != nullptr) return true;
  return vuAntiDB != nullptr && vuAntiDB->Find(id) != nullptr;
}

bool OutOfBounds(uint32_t counter) { return counter < vuEntityLow || counter > vuEntityHigh; }

}  // namespace

uint32_t VuNextEntityNumber(uint32_t creator, VU_ID avoid) {
  VuScopedLock lock;
  if (OutOfBounds(vuEntityCounter)) vuEntityCounter = vuEntityLow;
  // Computed in 64 bits: bounds 0 to 4294967295 give 4294967296 tries, which 32 bits would turn
  // into 0. Reversed bounds get a single try.
  const uint64_t span = vuEntityHigh >= vuEntityLow ? static_cast<uint64_t>(vuEntityHigh) - vuEntityLow + 1 : 1;
  uint32_t number = vuEntityCounter;
  // With bounds 10 to 12 and the counter at 12, the tries are 12, 10, 11.
  for (uint64_t tried = 0; tried < span; ++tried) {
    number = vuEntityCounter;
    ++vuEntityCounter;
    if (!NumberTaken(VU_ID{number, creator}, avoid)) return number;
    // Keep searching inside the range; the counter only leaves it after a number was taken.
    if (OutOfBounds(vuEntityCounter)) vuEntityCounter = vuEntityLow;
  }
  LogPrint(LogCat::vu, LogLevel::warn, "Entity numbers %u..%u of creator %08x are all taken; %u is used twice",
           vuEntityLow, vuEntityHigh, creator, number);
  return number;
}

VuEntityNumberRange::VuEntityNumberRange(uint32_t* counter, uint32_t low, uint32_t high)
    : counter_(counter), savedCounter_(vuEntityCounter), savedLow_(vuEntityLow), savedHigh_(vuEntityHigh) {
  vuEntityCounter = counter_ != nullptr ? *counter_ : low;
  vuEntityLow = low;
  vuEntityHigh = high;
}

VuEntityNumberRange::~VuEntityNumberRange() {
  // Must precede the restore, which overwrites the advanced position.
  if (counter_ != nullptr) *counter_ = vuEntityCounter;
  vuEntityCounter = savedCounter_;
  vuEntityLow = savedLow_;
  vuEntityHigh = savedHigh_;
}
