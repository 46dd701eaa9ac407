/*
 * Gives out campaign ids and the number ranges for new packages, flights and units. They share
 * gCampEntityNumbers, whose reset and id changes happen under VuScopedLock. NoteCampIdRead raises
 * the last id, from which GetNewCampId starts its search.
 */
#include "campaign/CampEntityNumbers.h"

#include "campaign/CampBase.h"
#include "campaign/Find.h"
#include "vu/VuDatabase.h"
#include "vu/VuLock.h"

CampEntityNumbers gCampEntityNumbers;

namespace {

struct NumberRange {
  uint32_t* counter;
  uint32_t low, high;
};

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

// Steps to the next id in a ring: the last id, or a value below the first, leads to the first.
uint16_t NextCampId(uint16_t id) {
  return id >= CampBaseClass::kLastCampId || id < CampBaseClass::kFirstCampId ? CampBaseClass::kFirstCampId
                                                                              : static_cast<uint16_t>(id + 1);
}

}  // namespace

CampEntityNumbers::Range::Range(Kind kind)
    : range_(RangeOf(kind).counter, RangeOf(kind).low, RangeOf(kind).high) {}

void ResetEntityNumberRanges() {
  const VuScopedLock lock;
  gCampEntityNumbers = CampEntityNumbers{};
}

uint16_t GetNewCampId() {
  const VuScopedLock lock;
  const uint16_t start = NextCampId(gCampEntityNumbers.lastCampId);
  uint16_t id = start;
  // Tries each id once, starting after the last one given, so a freed id is not reused until the
  // search comes round to it. 0 means that all are taken.
  do {
    if (FindCampEntityByCampId(id) == nullptr) {
      gCampEntityNumbers.lastCampId = id;
      return id;
    }
    id = NextCampId(id);
  } while (id != start);
  return 0;
}

void NoteCampIdRead(uint16_t campId) {
  const VuScopedLock lock;
  // Only ever raises the mark, so ids may be read in any order: from 10, reading 40 and then 12
  // leaves 40.
  if (campId > gCampEntityNumbers.lastCampId && campId <= CampBaseClass::kLastCampId) {
    gCampEntityNumbers.lastCampId = campId;
  }
}

int InsertNewCampEntity(CampBaseClass* entity) {
  if (entity == nullptr) return -1;
  if (!entity->HasCampId()) {
    VuReferenceEntity(entity);
    VuDeReferenceEntity(entity);
    return -1;
  }
  return vuDatabase != nullptr ? vuDatabase->Insert(entity) : -1;
}
