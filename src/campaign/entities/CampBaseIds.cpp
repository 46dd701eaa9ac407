// The campaign ids of new entities: the search for a free one and the insertion that needs one.
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"

namespace {

// Testing the range before adding keeps the result between the first and last id, whatever value
// comes in.
uint16_t NextCampId(uint16_t id) {
  return id >= CampBaseClass::kLastCampId || id < CampBaseClass::kFirstCampId ? CampBaseClass::kFirstCampId
                                                                              : static_cast<uint16_t>(id + 1);
}

}  // namespace

// The search starts after the last id given out, so a freed id comes round again only after the
// others. It stops after one full lap, and 0 then means that none is free. The lock covers both
// the look-up and the update of lastCampId.
uint16_t GetNewCampId() {
  const VuScopedLock lock;
  const uint16_t start = NextCampId(gCampEntityNumbers.lastCampId);
  uint16_t id = start;
  do {
    if (FindCampEntityByCampId(id) == nullptr) {
      gCampEntityNumbers.lastCampId = id;
      return id;
    }
    id = NextCampId(id);
  } while (id != start);
  return 0;
}

int InsertNewCampEntity(CampBaseClass* entity) {
  if (entity == nullptr) return -1;
  if (!entity->HasCampId()) {
    // Takes the reference count up and down again, so a caller without a reference of its own
    // should not use the entity after this -1.
    VuReferenceEntity(entity);
    VuDeReferenceEntity(entity);
    return -1;
  }
  return vuDatabase != nullptr ? vuDatabase->Insert(entity) : -1;
}
