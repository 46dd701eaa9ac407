/*
 * Holds the one set of campaign numbers and ties each kind to its counter and limits, so that a
 * Range can lend that counter to the library.
 */
#include "campaign/core/CampEntityNumbers.h"

#include "vu/base/VuLock.h"

CampEntityNumbers gCampEntityNumbers;

namespace {

struct NumberRange {
  uint32_t* counter;
  uint32_t low, high;
};

// Returns a pointer into the global, so numbers taken through a range advance the saved counter
// itself.
NumberRange RangeOf(CampEntityNumbers::Kind kind) {
  CampEntityNumbers& n = gCampEntityNumbers;
  switch (kind) {
    case CampEntityNumbers::Kind::package:
      return {&n.nextPackage, CampEntityNumbers::kFirstPackage, CampEntityNumbers::kLastPackage};
    case CampEntityNumbers::Kind::flight:
      return {&n.nextFlight, CampEntityNumbers::kFirstFlight, CampEntityNumbers::kLastFlight};
    case CampEntityNumbers::Kind::unit:
    default: return {&n.nextUnit, CampEntityNumbers::kFirstUnit, CampEntityNumbers::kLastUnit};
  }
}

}  // namespace

CampEntityNumbers::Range::Range(Kind kind)
    : range_(RangeOf(kind).counter, RangeOf(kind).low, RangeOf(kind).high) {}

void ResetEntityNumberRanges() {
  const VuScopedLock lock;
  gCampEntityNumbers = CampEntityNumbers{};
}

void NoteCampIdRead(uint16_t campId) {
  const VuScopedLock lock;
  // Lower ids and ids above 64999 leave the search position unchanged.
  if (campId > gCampEntityNumbers.lastCampId && campId <= CampEntityNumbers::kLastCampId) {
    gCampEntityNumbers.lastCampId = campId;
  }
}
