#pragma once
// The walks the campaign's lists share: each campaign entity of a linked list, in list order, or
// of a hash table, in bucket order (what is not a campaign entity is passed over). Each step takes the library lock "Vu"; callers of the
// campaign's lists hold "campCritical".
#include "campaign/entities/CampBase.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

template <class Visit>
void ForEachCampEntityIn(VuLinkedList* list, Visit visit) {
  if (list == nullptr) return;
  VuListIterator walk(list);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (CampBaseClass* camp = AsCampBase(entity); camp != nullptr) visit(camp);
  }
}

template <class Visit>
void ForEachCampEntityInHash(VuHashTable* table, Visit visit) {
  if (table == nullptr) return;
  VuHashIterator walk(table);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (CampBaseClass* camp = AsCampBase(entity); camp != nullptr) visit(camp);
  }
}
