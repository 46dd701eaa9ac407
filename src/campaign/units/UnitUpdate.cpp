/*
 * An entity that AsUnit does not accept as a unit counts as no parent.
 */
#include "campaign/units/UnitUpdate.h"

#include "app/NotBuiltYet.h"
#include "campaign/units/Unit.h"

void UpdateUnitStep(CampBaseClass*) { NotBuiltYet("UpdateUnitStep"); }

bool IsParentUnit(CampBaseClass* unit) {
  const UnitClass* asUnit = AsUnit(unit);
  return asUnit != nullptr && asUnit->IsParent();
}
