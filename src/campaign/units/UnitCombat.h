#pragma once
// The steps aggregate units share when they meet: who sees and who can shoot whom, the time a
// unit needs for its next grid step, and the alert of a unit's parent. All of it is cheap (a few
// class-data look-ups) and runs under "campCritical": on the campaign thread, and for
// CheckEngagement also from the sim.
#include "campaign/core/CampaignTime.h"

class CampBaseClass;
class UnitClass;
class VortanEntity;

// The bits CheckEngagement answers.
namespace Engagement {
enum : int {
  aDetects = 0x1,
  aFires = 0x2,
  bDetects = 0x4,
  bFires = 0x8,
  contact = 0x10,  // the same cell and close in altitude
};
}

// Cells are 3279.98 feet; entities closer than one cell share it.
inline constexpr float kFeetPerCell = 3279.98f;
// Altitudes closer than this are close enough to fight within one cell.
inline constexpr float kContactAltitudeFeet = 5000.0f;

// The engagement bits of a against b; *distance (optional) the horizontal distance in cells.
int CheckEngagement(CampBaseClass* a, VortanEntity* b, float* distance);
// Sets *detects when a detects b and *canFire when a can fire on b at the range (cells); never
// clears either.
void CanEngage(CampBaseClass* a, VortanEntity* b, int range, int* detects, int* canFire);
// Milliseconds the unit needs to enter the next cell in the octant (at least 1000); for no octant
// (above 7) or a unit that does not move, its time since its last move.
CampaignTime GetMoveTime(UnitClass* unit, int direction);
// The unit's parent, when it has one not yet engaged, takes the target and becomes engaged: 1;
// otherwise 0.
int AlertParentUnit(UnitClass* unit, CampBaseClass* target);
