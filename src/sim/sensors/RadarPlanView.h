#pragma once
// The plan-view geometry and symbols that the player's two simpler radars share (the 360-degree
// plan radar, Radar360.h, and the B-scope radar, RadarSuper.h): an object's horizontal offset
// turned heading up, the filters that say which objects they may show, team relations, the
// cursor's bullseye readout and the filled symbols they draw. Arithmetic only; SimLoop thread.
#include <cstdint>

#include "graphics/render/Display2D.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

class SimBaseClass;
class SimMoverClass;
class SimTargetEntry;
class VortanEntity;
class VuEntity;
class VuFilteredHashTable;

namespace planview {

inline constexpr float kFeetPerNm = 6076.2109375f;
inline constexpr float kNmPerFoot = 0.0001646f;
inline constexpr float kKnotsPerFps = 0.592474f;
inline constexpr float kRadToDeg = 57.29578f;
// Team relations (1 allied .. 5 at war); 4 and above count as enemies.
inline constexpr int kAtWar = 5;
inline constexpr int kFirstEnemyRelation = 4;
// The lock state a semi-active seeker guiding on the radar's lock looks for.
inline constexpr int kGuiding = 3;

// The horizontal offset (north, east; feet) of an object from the platform and its length.
struct Offset {
  float dx = 0.0f, dy = 0.0f, distance = 0.0f;
};
Offset HorizontalOffset(const VuEntity* platform, const VuEntity* object);

// The offset turned heading up and scaled: x across (right positive), y along the heading.
void HeadingUp(float yaw, const Offset& offset, float scale, float* x, float* y);
// The point `along` feet ahead and `across` feet to the right of the platform, heading up.
void PointFromHeadingUp(const VuEntity* platform, float along, float across, float* x, float* y);

// Air objects the radars list: not on the ground, a bomb or an ejected pilot (missiles optional).
bool IsAirObject(const VuEntity* object, bool missilesToo);
// The team relation of an object to the platform, and whether it is an enemy.
int Relation(const VuEntity* platform, const VuEntity* object);
bool IsEnemy(const VuEntity* platform, const VuEntity* object);

// A ground object of the sim driver's collections: on the ground, a sim object that is awake, not
// a missile or bomb; `features` adds the tests of the feature collection (a static object made
// with creation flag 0x20, a feature of an objective that values it below 16), `staticTest` the
// first of them alone.
bool IsGroundObject(const VuEntity* object, bool features, bool staticTest);
// Calls visit(object) for each object of the collection (none when it is null).
template <class Visit>
void ForEachInCollection(VuFilteredHashTable* collection, Visit&& visit);

// The cosine of the angle between the platform's nose and the line to the object.
float CosineOffNose(const SimBaseClass* platform, const VuEntity* object);

// The lock's relative geometry written into its local data (azimuth, elevation, ATAs, roll).
void WriteRelValues(SimMoverClass* platform, SimTargetEntry* lock);
// The seeker angles that look from the platform at a point on the terrain (its height there).
void SeekerAtGroundPoint(const SimBaseClass* platform, float x, float y, float* az, float* el);

// Bearing (degrees, 360 added below -0.6) and range (nm) from the campaign's bullseye to a point.
void FromBullseye(float x, float y, float* bearing, float* rangeNm);

// The lock's label: the vehicle's name, "BRDG" for a bridge span, "BLDG" for a feature, "---".
const char* LockLabel(const VuEntity* object, bool bridges);
// The target's name for a vehicle (class data kind 5); null for any other object.
const char* VehicleName(const VuEntity* object);

// Filled symbols: a square of half-size `half`, and an arrow 0.0866 wide and 0.075 high.
void FilledSquare(Display2D* display, float x, float y, float half);
void FilledArrow(Display2D* display, float x, float y, bool up);

// The renderer's origin moved to (x, y) and turned by `angle` (clockwise) while this lives.
class MovedOrigin {
 public:
  MovedOrigin(Display2D* display, float x, float y, float angle = 0.0f);
  ~MovedOrigin();
  MovedOrigin(const MovedOrigin&) = delete;
  MovedOrigin& operator=(const MovedOrigin&) = delete;

 private:
  Display2D* display_;
  Display2D::Transform saved_{};
};

}  // namespace planview

template <class Visit>
void planview::ForEachInCollection(VuFilteredHashTable* collection, Visit&& visit) {
  if (collection == nullptr) return;
  VuHashIterator objects(collection);
  for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) visit(entity);
}
