#pragma once
// The per-unit campaign update: the unit moves (its subclass's MoveUnit), checks for engagement
// and fights a combat round, working from campaign time.
class CampBaseClass;

void UpdateUnitStep(CampBaseClass* unit);
// UnitClass::IsParent: packages and brigades, which lead other units.
bool IsParentUnit(CampBaseClass* unit);
