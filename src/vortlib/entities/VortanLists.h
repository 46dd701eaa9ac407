#pragma once
// The game's private collections of entities, beside the entity library's database: lists and
// hash tables that the game fills itself (the sim driver's object lists, the campaign's lists,
// the dirty buckets of VortanEntity). They derive from the library's collections (vu/core/VuLinkedList.h,
// vu/core/VuHashTable.h) and keep their results (1 done, 0 refused or not found, -1 invalid).
//
// The game inserts with each class's unfiltered insert, LooseInsert (the library's slot after the
// collection operations); Insert still asks the collection's filter. The private classes ignore
// the library's messages, so nothing but their owner's removals takes members out.
//
// TailInsertList.h has the lists that append (the dirty buckets) and the one that prepends.
//
// Cost: the ordered list's insert walks to its place; the hash's look-ups and removals read its
// index by id, and removals from the lists their index of members (constant time).
// Changes run under the library lock "Vu".
#include "vu/core/VuHashTable.h"
#include "vu/core/VuLinkedList.h"

// The order of entity ids every game filter shares: 0 when either entity is missing or their ids
// are equal; 1 when a's id is smaller, -1 when it is larger. The creator half decides first, then
// the number, both unsigned.
int CompareEntityIds(const VuEntity* a, const VuEntity* b);

// A list of the game's own, newest first.
class VortanPrivateList : public VuFilteredList {
 public:
  VortanPrivateList(const char* name, VuFilter* filter);
  ~VortanPrivateList() override;

  // Ignores the library's messages.
  int Handle(VuMessage*) override { return 0; }
  // At the head without asking the filter; -1 unless the entity is in the database.
  int LooseInsert(VuEntity* entity) override;
  const char* ClassName() const override { return "VortanPrivateList"; }
};

// A private list in ascending entity-id order (CompareEntityIds); an entity is held once.
class VortanPrivateOrderedList : public VortanPrivateList {
 public:
  VortanPrivateOrderedList(const char* name, VuFilter* filter);

  // The filter's Test, then in order.
  int Insert(VuEntity* entity) override;
  // In order, behind the members whose ids are not larger; 1, also when the entity is there
  // already (nothing changes then).
  int LooseInsert(VuEntity* entity) override;
  const char* ClassName() const override { return "VortanPrivateOrderedList"; }
};

// A private hash table by id (key multiplier 59).
class VortanPrivateHash : public VuFilteredHashTable {
 public:
  VortanPrivateHash(const char* name, VuFilter* filter, unsigned int bucketCount);
  ~VortanPrivateHash() override;

  int Handle(VuMessage*) override { return 0; }
  // Without asking the filter: 1 when the entity is in the table afterwards (also when it was
  // already), -1 when it is not in the database.
  int LooseInsert(VuEntity* entity) override;
  const char* ClassName() const override { return "VortanPrivateHash"; }
};
