/*
 * Defines Pick, which reports itself through NotBuiltYet and returns 0.
 */
#include "ui/toolkit/C_RandomGroupList.h"

#include "app/NotBuiltYet.h"

int32_t C_RandomGroupList::Pick(int32_t) {
  NotBuiltYet("C_RandomGroupList::Pick");
  return 0;
}
