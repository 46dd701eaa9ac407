#pragma once
// The walk the campaign's lists share: each campaign entity of a linked list, in list order (what
// is not a campaign entity is passed over). Each step takes the library lock "Vu"; callers of the
// campaign's lists hold "campCritical".
#include "campaign/CampBase.h"
#include "vu/VuIterator.h"
#include "vu/VuLinkedList.h"

template <class Visit>
void ForEachCampEntityIn(VuLinkedList* list, Visit visit) {
  if (list == nullptr) return;
  VuListIterator walk(list);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* camp = dynamic_cast<CampBaseClass*>(entity); camp != nullptr) visit(camp);
  }
}
