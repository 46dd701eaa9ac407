#pragma once
#include <cstdint>

// The unit flags (the 32-bit word every unit keeps). A bit that the unit kinds use for different
// things has one name per meaning (the same value), so each use says which it means. The setters
// keep their numbered names (UnitClass::SetFlag4 ...); the comment of each bit gives its number.
namespace UnitFlag {
enum : uint32_t {
  dead = 0x1,
  ordered = 0x4,     // 0x4: given its orders (an assignment or a hold) and not yet there
  replan = 0x8,      // 0x8: the route or the brigade's orders are to be planned again
  commanded = 0x10,  // 0x10: commanded by a player: a unit holds its tactic, a squadron its airbase
  topLevel = 0x20,   // made without a parent unit above it ("AllParentList")
  engaged = 0x40,
  onSitePoints = 0x80,    // 0x80: a battalion that stands on its objective's site points
  moving = 0x400,         // 0x400: a flight that flies, a ground unit on its way
  airliftGivenUp = 0x800,  // 0x800: a battalion that waited too long for an airlift
  airWeapons = 0x1000,    // 0x1000: a flight that carries weapons for air targets
  cargoPaired = 0x2000,   // a carrier that carries, or cargo that is carried
  canFire = 0x4000,       // 0x4000: can fire on its target
  broken = 0x8000,
  brokeWithLosses = 0x10000,  // 0x10000: broke after a round in which it lost vehicles
  inactive = 0x20000,  // out of play: a reinforcement to come, or cargo being carried ("InactiveList")
  mustAbort = 0x80000,     // 0x80000: a flight that must abort (the campaign is over)
  inPlay = 0x100000,       // 0x100000: a flight that has once been near a player
  finalised = 0x100000,    // 0x100000: a package whose planning is finished
  heldTarget = 0x100000,   // 0x100000: a ground unit or task force holding a target given from outside
  pilotsAssigned = 0x200000,   // 0x200000: a flight whose squadron gave it its pilots
  holdingPosition = 0x200000,  // 0x200000: a battalion that chose to hold where it is
  diverted = 0x400000,        // 0x400000: a flight diverted, or offered a divert, to another mission
  supportInHand = 0x800000,   // 0x800000: support promised to this unit, or this unit sent to give it
  refuelAsked = 0x1000000,     // 0x1000000: a flight that asked a tanker for fuel
  positionWanted = 0x1000000,  // 0x1000000: a ground unit that has still to choose where to stand
  killThis = 0x2000000,   // 0x2000000: instant action's wave is not over while this flight lives
  assigned = 0x4000000,   // 0x4000000: an engineer sent to repair; instant action's flights (guns count)
  detourEnded = 0x8000000,  // 0x8000000: a ground unit whose detour has ended
};
}  // namespace UnitFlag
