#pragma once
// What a step costs a unit of a movement type: entering a grid cell (by its cover and relief, the
// roads and rails on it and the objectives near it), moving along a link of the objective network
// (the link's cost bytes, with the rules for enemy territory and broken bridges), and the threat
// an air route meets in a cell (the campaign's ownership and air-defence grids, MapGrids.h).
// Costs above 50 mean impassable on the grid; 255 on the objective network.
#include "campaign/map/TheaterCells.h"
#include "vortlib/entities/GridCell.h"

class CampBaseClass;
class VuGridTree;

inline constexpr float kImpassableCost = 50.0f;
inline constexpr int kNoLinkCost = 255;
inline constexpr int kForbiddenThreatCost = 32000;

// Flags of GetCellCost and of the grid search.
namespace CellCostFlag {
enum : int {
  roads = 0x1,          // follow roads
  ignoreThreats = 0x40, // air routes: no threat cost
  bridgesStand = 0x80,  // treat broken bridges as standing
};
}

// Flags of GetObjectiveLinkCost and of the objective-network search.
namespace LinkCostFlag {
enum : int {
  road = 0x1,             // the road cost (slot 0)
  rail = 0x2,             // the rail cost (slot 7)
  enterEnemy = 0x4,       // may enter enemy objectives
  territoryScale = 0x8,   // scale by the territory factor
  tryLowAir = 0x10,       // also the low-air cost (slot 4)
  tryNaval = 0x20,        // also the naval cost (slot 6)
  ignoreTerritory = 0x40, // enemy territory does not matter
  bridgesStand = 0x80,    // treat broken bridges as standing
};
}

// Objective types with a role in movement.
namespace MoveObjectiveType {
enum : int { port = 4, bridge = 6, junction = 19 };
}

// The cost of entering the cell moving in the compass octant (8: no direction).
float GetCellCost(GridIndex x, GridIndex y, int movementType, int flags, int direction);

// GetCellCost for a reader that prices many cells, a route search: the theater's cells and the
// objective grid are looked up once, when it is made, instead of once per cell. It prices as
// GetCellCost does while the theater stays loaded (the objectives may move meanwhile).
class CellCosts {
 public:
  CellCosts();
  float Cost(GridIndex x, GridIndex y, int movementType, int flags, int direction) const;
  int Width() const { return cells_.Width(); }
  int Height() const { return cells_.Height(); }

 private:
  float GroundCost(GridIndex x, GridIndex y, uint8_t cell, float cost, int flags, int direction) const;
  uint64_t NearestKindAt(GridIndex x, GridIndex y) const;

  TheaterCellView cells_;
  const VuGridTree* objectives_;
};
// The cost (0..254) of moving from the objective along its link, for a unit of the team heading
// for the target; 255 when the move is not allowed. A broken bridge may send an engineer to it.
int GetObjectiveLinkCost(CampBaseClass* from, CampBaseClass* target, int link, int movementType, int team, int flags);
// The threat cost of a cell for an air route at the altitude level (0..4).
int GetRouteThreatCost(GridIndex x, GridIndex y, int kind, int team);
