/*
 * Passes each call to NotBuiltYet; the parent query then returns false.
 */
#include "campaign/UnitUpdate.h"

#include "app/NotBuiltYet.h"

void UpdateUnitStep(CampBaseClass*) { NotBuiltYet("UpdateUnitStep"); }

bool IsParentUnit(CampBaseClass*) {
  NotBuiltYet("UnitClass::IsParent");
  return false;
}
