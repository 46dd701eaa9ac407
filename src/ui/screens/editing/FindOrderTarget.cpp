/*
 * Chooses what a unit is ordered against, by id first and by nearness second; an id that finds no
 * entity falls through to the search.
 */
#include "ui/screens/editing/FindOrderTarget.h"

#include "campaign/entities/Find.h"
#include "campaign/units/base/Unit.h"
#include "ui/screens/editing/EditingState.h"

namespace editing {

namespace {
constexpr int kSearchRadius = 999;
}

CampBaseClass* FindOrderTarget(const UnitClass& unit, VU_ID targetId, GridIndex x, GridIndex y) {
  CampBaseClass* entity = nullptr;
  // For a unit that does not move, even a valid targetId is passed over.
  if (unit.GetMovementType() == 0) {
    Editing().orderTarget = VU_ID{};
  } else if (targetId != VU_ID{}) {
    entity = FindCampEntityById(targetId);
  }
  if (entity != nullptr) return entity;
  float distance = -1.0f;  // no minimum: an objective on the very cell counts
  return FindNearestObjective(x, y, &distance, kSearchRadius);
}

}  // namespace editing
