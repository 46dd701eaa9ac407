#pragma once
// How a chaff bundle steals a radar's lock: the share of a new bundle at the target's range (the AI
// radars' and seekers' table, and the missile radar's), the draw against it, the cone around the
// platform's nose the bundle must lie in, and the watch that hands each new bundle of the locked
// target over once. Taking the lock is each radar's. SimLoop thread only.
#include "vu/base/VU_ID.h"

class SimBaseClass;
class SimTargetEntry;
class VuEntity;

// The share of a new bundle at the range (feet) for the AI radars and the radar-homing seeker.
float SearchRadarChaffShare(float rangeFeet);
// The share for a missile's own radar.
float MissileRadarChaffShare(float rangeFeet);
// One uniform draw 0 .. 1 of the process generator.
float ChaffDraw();
// Whether the bundle lies within halfAngle (radians) of the platform's forward axis.
bool ChaffInNoseCone(const SimBaseClass* platform, const VuEntity* chaff, float halfAngle);

// The newest chaff bundle already weighed.
class ChaffWatch {
 public:
  // The target's newest bundle when it is new and can be found (remembered then); null when the
  // target is not a sim object, has released nothing new (a null id is only remembered), or its
  // bundle is not in the database yet (tried again next time).
  VuEntity* NewBundle(const SimTargetEntry* lock);
  VU_ID LastId() const { return lastChaffId_; }

 private:
  VU_ID lastChaffId_;
};
