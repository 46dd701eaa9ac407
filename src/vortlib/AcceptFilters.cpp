/*
 * Both filters share one ordering by id, built from less-than alone; zero comes back when neither
 * id is less than the other.
 */
#include "vortlib/AcceptFilters.h"

#include "vu/VuEntity.h"

namespace {

int CompareIds(const VuEntity* a, const VuEntity* b) {
  const VU_ID ia = a->Id();
  const VU_ID ib = b->Id();
  return ia < ib ? -1 : (ib < ia ? 1 : 0);
}

}  // namespace

AllEntitiesFilter AcceptAllFilter;
NoEntitiesFilter AcceptNoneFilter;

int AllEntitiesFilter::Compare(VuEntity* a, VuEntity* b) { return CompareIds(a, b); }
int NoEntitiesFilter::Compare(VuEntity* a, VuEntity* b) { return CompareIds(a, b); }
