#pragma once
// Entity numbers: one counter, shared by every entity creation and re-numbering, handing out
// numbers from its lower to its upper bound. The library start sets counter and lower bound to
// 65007 and the upper bound to 4294967295. All three are read and changed under the lock "Vu".
//
// The campaign gives some classes their own ranges (flights 47506..65006 and others): it switches
// the counter for the one creation with VuEntityNumberRange, which restores it afterwards.
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuLock.h"

extern uint32_t& vuEntityCounter;
extern uint32_t& vuEntityLow;
extern uint32_t& vuEntityHigh;

// The next number of the creator that neither the database nor the anti-database holds (and
// that does not make the avoided id). A counter outside its bounds restarts at the lower bound.
uint32_t VuNextEntityNumber(uint32_t creator, VU_ID avoid = vuNullId);

// For its lifetime, holds the lock and makes *counter with [low, high] the entity-number counter;
// at the end stores the counter back into *counter and restores the counter and bounds it found.
class VuEntityNumberRange {
 public:
  VuEntityNumberRange(uint32_t* counter, uint32_t low, uint32_t high);
  ~VuEntityNumberRange();
  VuEntityNumberRange(const VuEntityNumberRange&) = delete;
  VuEntityNumberRange& operator=(const VuEntityNumberRange&) = delete;

 private:
  VuScopedLock lock_;
  uint32_t* counter_;
  uint32_t savedCounter_;
  uint32_t savedLow_;
  uint32_t savedHigh_;
};
