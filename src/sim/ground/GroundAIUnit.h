#pragma once
// What a ground AI record asks of its campaign unit (a battalion or a naval task force) and of the
// campaign map around it. GroundAIUnitOf gives the answers of a real campaign unit; the record
// holds one for its unit, or none for a vehicle without a unit.
#include <cstdint>
#include <memory>
#include <vector>

#include "vortlib/entities/GridCell.h"
#include "vu/base/VU_ID.h"

class VortanEntity;
class VuEntity;

class GroundAIUnit {
 public:
  // An objective on a cell, as the route step needs it.
  struct Objective {
    VU_ID id;
    int classType = 0;  // the third key byte of its class-table entry
    int country = 0;
    float x = 0.0f, y = 0.0f;  // feet: the centre of its cell
    float radius = 0.0f;       // the largest distance of one of its features from its centre
    GridIndex cellX = 0, cellY = 0;
    struct Feature {
      int classType;
      int status;
    };
    std::vector<Feature> features;
  };
  // The unit's current waypoint, and the one after it.
  struct Waypoint {
    float x = 0.0f, y = 0.0f;
    bool hasNext = false;
    float nextX = 0.0f, nextY = 0.0f;
  };

  virtual ~GroundAIUnit() = default;

  virtual bool IsTaskForce() const = 0;
  virtual int Country() const = 0;
  // The unit's cell; SetLocation moves the unit to the cell of the point when it differs.
  virtual void GetCell(GridIndex* x, GridIndex* y) const = 0;
  virtual void SetLocation(float x, float y) = 0;
  // The formation value of the unit's current tactic (as stored, unchecked), kNoTactic without a tactic,
  // and the tactic's name for the log.
  static constexpr int kNoTactic = -1;
  virtual int TacticFormation() const = 0;
  virtual const char* TacticName() const = 0;
  // The next step of the unit's campaign path (8 when it is exhausted).
  virtual int NextPathDirection() = 0;
  virtual void ClearLastCheck() = 0;
  // The unit's flag 0x8000000 (a detour around an objective ended).
  virtual void SetDetourEnded() = 0;
  virtual bool CurrentWaypoint(Waypoint* out) const = 0;
  // Orders 1 to 4 (the first class of orders).
  virtual bool HasFirstClassOrders() const = 0;
  // The unit's best weapon range in cells against the target's kind.
  virtual int BestWeaponRange(VuEntity* target) const = 0;
  // The unit's speed, feet per second.
  virtual float CruiseSpeed() const = 0;
  // The campaign map: the objective on a cell, a cell's ground cover (0 water), the relation of
  // two countries (4 and above hostile).
  virtual bool ObjectiveAt(GridIndex x, GridIndex y, Objective* out) const = 0;
  virtual int GroundCover(GridIndex x, GridIndex y) const = 0;
  virtual int Relations(int countryA, int countryB) const = 0;
  // The unit's campaign entity (null for a stand-in).
  virtual VortanEntity* Entity() const { return nullptr; }
};

// The answers of a campaign unit; null when the entity is no battalion or task force.
std::unique_ptr<GroundAIUnit> GroundAIUnitOf(VortanEntity* unit);
