#pragma once
// The per-unit campaign update, under "campCritical": a dead unit leaves the database two hours
// after its death, a unit moves by its move interval (its subclass's MoveUnit) and an aggregate
// real unit fights by its combat interval (ChooseTarget, DoCombat).
#include "campaign/core/CampaignTime.h"

class CampBaseClass;

// A dead unit stays in the database this long after its last check.
inline constexpr CampaignTime kDeadUnitLifetime = 7200000;
// The waypoint action a tactical engagement's idle battalion holds at.
inline constexpr int kHoldPositionAction = 41;

// -1 when the unit was removed or killed (or is dead), 1 otherwise.
int UpdateUnitStep(CampBaseClass* unit);
// UnitClass::IsParent: packages and brigades, which lead other units.
bool IsParentUnit(CampBaseClass* unit);

class UnitClass;
// A land unit's regain in an engagement: whether it holds (and regains nothing), its regain at a
// rate, and its refresh afterwards.
bool GroundUnitHolds(UnitClass* unit);
void GroundUnitRegain(UnitClass* unit, int rate);
void GroundUnitRefresh(UnitClass* unit);
