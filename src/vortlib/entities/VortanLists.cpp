/*
 * Orders entities by id and fills the game's private lists and hash table. An ordered Insert asks
 * the filter and then hands over to LooseInsert, which finds the place under the library lock.
 */
#include "vortlib/entities/VortanLists.h"

#include "vu/base/VuLock.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr unsigned int kPrivateHashKeyMultiplier = 59;

}  // namespace

// The sign is the reverse of strcmp: for a = (creator 1, number 9) and b = (creator 2, number 3)
// the result is 1, because a is smaller. Comparing instead of subtracting avoids wrap-around of
// the unsigned halves.
int CompareEntityIds(const VuEntity* a, const VuEntity* b) {
  if (a == nullptr || b == nullptr) return 0;
  const VU_ID x = a->Id();
  const VU_ID y = b->Id();
  if (x.creator != y.creator) return x.creator < y.creator ? 1 : -1;
  if (x.num != y.num) return x.num < y.num ? 1 : -1;
  return 0;
}

VortanPrivateList::VortanPrivateList(const char* name, VuFilter* filter) : VuFilteredList(name, filter) {}

VortanPrivateList::~VortanPrivateList() { UnregisterOnDestruction(); }

// The qualified call goes past the filtered list's own Insert and so past its filter.
int VortanPrivateList::LooseInsert(VuEntity* entity) { return VuLinkedList::Insert(entity); }

VortanPrivateOrderedList::VortanPrivateOrderedList(const char* name, VuFilter* filter)
    : VortanPrivateList(name, filter) {}

int VortanPrivateOrderedList::Insert(VuEntity* entity) {
  if (entity == nullptr || entity->VuState() != VU_MEM_ACTIVE) return -1;
  if (Filter() == nullptr || !Filter()->Test(entity)) return 0;
  return LooseInsert(entity);
}

int VortanPrivateOrderedList::LooseInsert(VuEntity* entity) {
  if (entity == nullptr) return 0;
  const VuScopedLock lock;
  VuListEditIterator walk(this);
  VuEntity* member = walk.GetFirst();
  // Members not larger than the entity stay in front of it.
  while (member != nullptr && CompareEntityIds(entity, member) <= 0) {
    // A member with the same id compares as 0 and keeps the walk going, so a duplicate is met here
    // before any insertion. With members 3, 5 and 7 of one creator, inserting 4 stops the walk at
    // 5 and places 4 in front of it.
    if (member == entity) return 1;
    member = walk.GetNext();
  }
  walk.InsertCurrent(entity);
  return 1;
}

VortanPrivateHash::VortanPrivateHash(const char* name, VuFilter* filter, unsigned int bucketCount)
    : VuFilteredHashTable(name, filter, bucketCount, kPrivateHashKeyMultiplier) {}

VortanPrivateHash::~VortanPrivateHash() { UnregisterOnDestruction(); }

int VortanPrivateHash::LooseInsert(VuEntity* entity) {
  const int inserted = VuHashTable::Insert(entity);
  // Only a negative result is passed on; 0 from the table, an entity it already holds, becomes 1.
  return inserted < 0 ? inserted : 1;
}
