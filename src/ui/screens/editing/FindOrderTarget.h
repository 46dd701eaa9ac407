#pragma once
// The entity a unit is ordered against when the player sends it somewhere: the entity named by
// the id (none for a unit that does not move; the remembered order target is then forgotten), else
// the objective nearest the place, within 999 cells. Null when there is none.
#include "vortlib/entities/GridCell.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;
class UnitClass;

namespace editing {

CampBaseClass* FindOrderTarget(const UnitClass& unit, VU_ID targetId, GridIndex x, GridIndex y);

}  // namespace editing
