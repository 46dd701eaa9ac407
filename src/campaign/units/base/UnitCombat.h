#pragma once
// The steps aggregate units share when they meet: who sees and who can shoot whom, the time a
// unit needs for its next grid step, and the alert of a unit's parent. All of it is cheap (a few
// class-data look-ups) and runs under "campCritical": on the campaign thread, and for
// CheckEngagement also from the sim.
#include <cstdint>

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

// The sim's side of a combat round, registered by the campaign's combat code (the sim lies above
// the units): shots of the first weapon at the components of a deaggregated campaign entity, and
// one weapon at a sim object. Unset, such targets are not fired at.
struct CombatRoundHooks {
  void (*shootAtComponents)(UnitClass* shooter, CampBaseClass* target, const int16_t* weapons,
                            const uint8_t* shots) = nullptr;
  void (*fireAtSimObject)(UnitClass* shooter, VortanEntity* target, int weapon) = nullptr;
};
void SetCombatRoundHooks(const CombatRoundHooks& hooks);
CombatRoundHooks CurrentCombatRoundHooks();

// One round of fire from the attacker at the target: the weapons the attacker collects, scaled by
// its strength factor (team bonus, a flight's fuel, a battalion's strength and fatigue), applied at
// once to an aggregate campaign target (its owner applies it: a target owned elsewhere gets the
// attack sent), fired through the sim at a deaggregated one or a sim object. The number of weapon
// entries fired, 0 for none, -1 when either is missing.
int DoCombatRound(UnitClass* attacker, VortanEntity* target);

// What a flight does at its current waypoint, by the waypoint's action and flags: radio calls, the
// squadron's sortie count, refuelling, cargo, landing, holding and the re-timing of the route. 1,
// 0 without a current waypoint, -1 when the flight landed for good.
class FlightClass;
int FlightWaypointArrival(FlightClass* flight);
