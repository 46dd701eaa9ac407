#pragma once
// Which sim object stands at a place on or over an airbase: searches over the sim driver's object
// list (SimDriver.SimDobj). An object's radius is its drawable's, 40 ft without one; its speed is
// its current speed value (for an aircraft its true airspeed, ft/s). Each returns null when
// nothing is found, and walks the list once.
#include <vector>

#include "vu/core/VuEntity.h"

class CampBaseClass;
class SimBaseClass;

// The first object other than the searcher nearer to (x, y) than the two radii together.
SimBaseClass* FindObjectNear(const SimBaseClass* searcher, float x, float y);
// The first object on the ground within its radius + 40 ft of (x, y) (80 ft without a drawable);
// failing that, the first of the objective's own features within 80 ft.
SimBaseClass* FindGroundObjectNear(const CampBaseClass* objective, float x, float y);
// The nearest object on the ground other than the searcher whose reach covers (x, y); see the
// definition for the reach. The searcher may be null.
SimBaseClass* FindNearestGroundObject(const SimBaseClass* searcher, float x, float y, bool moving);
// The first object in the air within its radius + 40 ft of (x, y, z) (80 ft without a drawable).
SimBaseClass* FindAirborneObjectNear(float x, float y, float z);

// The sim's objects read once, for many nearest-object searches while nothing moves (one pass of
// a tower): each search then walks a flat copy of what it reads instead of the object list. It
// holds a reference to each object for its lifetime.
class GroundObjectSnapshot {
 public:
  GroundObjectSnapshot();
  // As FindNearestGroundObject, over the objects as they stood when read.
  SimBaseClass* Nearest(const SimBaseClass* searcher, float x, float y, bool moving) const;

  struct Seen {
    SimBaseClass* object = nullptr;
    double x = 0.0, y = 0.0;
    float radius = 0.0f;  // the drawable's; below 0 without one
    float speed = 0.0f;
    bool onGround = false;
  };

 private:
  std::vector<Seen> seen_;
  std::vector<VuScopedReference> held_;
};
