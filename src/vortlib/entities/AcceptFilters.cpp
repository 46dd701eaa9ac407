/*
 * Builds the two shared filters; Compare needs only operator< of VU_ID, equal ids giving 0.
 */
#include "vortlib/entities/AcceptFilters.h"

#include "vu/core/VuEntity.h"

StockEntityFilter AcceptAllFilter(true);
StockEntityFilter AcceptNoneFilter(false);

int StockEntityFilter::Compare(VuEntity* a, VuEntity* b) {
  const VU_ID ia = a->Id();
  const VU_ID ib = b->Id();
  return ia < ib ? -1 : (ib < ia ? 1 : 0);
}
