#include "campaign/UnitUpdate.h"

#include "app/NotBuiltYet.h"

void UpdateUnitStep(UnitClass*) { NotBuiltYet("UpdateUnitStep"); }

bool IsParentUnit(UnitClass*) {
  NotBuiltYet("UnitClass::IsParent");
  return false;
}
