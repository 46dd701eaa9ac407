#pragma once
// Relative geometry between sim objects, and target lists.
//
// Every sim vehicle keeps a target list: a chain of SimTargetEntry records (SimTarget.h) in
// descending order of the targets' ids (creator first, then number), no object twice. Each entry
// holds the geometry from the owner to its target (SimTargetLocalData: angles off the noses,
// azimuth and elevation in both body frames, range and the rates), which the brains, sensors and
// weapons read instead of computing it again. CalcRelGeom refreshes a list once per frame;
// UpdateTargetList rebuilds it against the sim's candidate objects by IsTargetOfInterest.
//
// Conventions: world x north, y east, z down, feet; angles in radians; positions are converted to
// single precision before any difference is taken. A rotation matrix M has the body axes as rows
// (SimGeometry.h), so the body components of a world vector d are M·d.
//
// Cost: the geometry calls are a few dozen float operations and a handful of atan2 each;
// CalcRelGeom is linear in the entries it walks. InsertTargetInList walks the list to the
// insertion point. UpdateTargetList is linear in the list plus the candidates, with one ordered
// look-up per candidate (O(n log n) in all); it allocates only for entries it adds.
//
// Threads: the SimLoop thread only.
#include <cstdint>

class SimBaseClass;
class SimMoverClass;
class SimSensor;
class SimTargetEntry;
class VuHashTable;
class VuEntity;

// Geometry.

// Refreshes the local data of `first` and every entry after it as seen from the owner. With an
// output matrix, it is first filled from the owner's orientation. The rate factor applies to the
// rates of a target updated at the current game time; the others use 1 / the sim frame time.
void CalcRelGeom(SimBaseClass* owner, SimTargetEntry* first, float (*outMatrix)[3], float rateFactor);
// The requested values of `other` seen from `s` (null outputs are skipped). A campaign entity as
// `s` looks along its yaw only.
void CalcRelValues(VuEntity* s, VuEntity* other, float* az, float* el, float* ata, float* ataFrom, float* droll);
// A ground vehicle's cheaper view: range, ataFrom, and az and el in the world frame.
void CalcGroundRelGeom(VuEntity* vehicle, SimTargetEntry* entry);
// Body-frame azimuth and elevation of a world point.
void CalcRelAzElToPoint(SimBaseClass* s, float x, float y, float z, float* az, float* el);
// Azimuth relative to the observer's yaw (pitch and roll ignored).
float CalcRelAzToObject(VuEntity* s, VuEntity* other);
float CalcRelAzToTarget(VuEntity* s, SimTargetEntry* entry);
float CalcRelAzToPoint(VuEntity* s, float x, float y);
// atan2(height of b above a, horizontal distance).
float CalcElevationBetween(VuEntity* a, VuEntity* b);
float CalcElevationToEntity(VuEntity* a, SimTargetEntry* entry);
float CalcElevationToPoint(VuEntity* a, float x, float y, float z);
// The world point at a body-frame azimuth, elevation and range from s.
void CalcWorldPointFromBody(SimBaseClass* s, float az, float el, float range, float* x, float* y, float* z);
// Where a pursuer at its speed (plus `extraSquaredSpeed` on its squared speed) meets the target
// flying straight on: 1 and the point, or 0 when it cannot.
int CalcInterceptPoint(VuEntity* target, VuEntity* pursuer, float point[3], float extraSquaredSpeed);
// The smallest distance of two points stepped back over their last displacements in 16 steps
// (the vectors are changed: the steps scaled by 1/16, the points moved back).
float CalcClosestApproach(float p1[3], float s1[3], float p2[3], float s2[3]);

// Lists.

// The entry of the object in the list, made (referenced once, its geometry computed) and linked
// in id order when there is none.
SimTargetEntry* InsertTargetInList(SimTargetEntry** head, SimMoverClass* owner, VuEntity* object);
// Unlinks the list's entry for the entry's object, and releases the given entry once.
void RemoveTargetFromList(SimTargetEntry** head, SimTargetEntry* entry);
// Inserts every component of a campaign entity; the new head.
SimTargetEntry* MakeComponentTargetList(SimMoverClass* owner, SimTargetEntry* head, VuEntity* campaignEntity);
// Keeps the entries still among the candidates and of interest, adds the candidates of interest
// that are missing; the new head.
SimTargetEntry* UpdateTargetList(SimTargetEntry* head, SimMoverClass* owner, VuHashTable* candidates);
// Whether the candidate belongs in the owner's list (the owner's warning receiver and radar may be
// null).
bool IsTargetOfInterest(VuEntity* candidate, SimMoverClass* owner, SimSensor* receiver, SimSensor* radar);

// Target choice across aggregation.
namespace TargetChoice {
enum : int { emitter = 0, random = 1, randomSkipping = 2, lead = 3 };
}
// The object to target for an entity that may be a campaign entity or a dead component: itself,
// its live campaign parent, or one of its components; null when none.
VuEntity* ChooseComponentTarget(VuEntity* entity, int choice);
// The entry to use instead of `entry` (itself when its object is still right): an entry of the
// list, or a new unreferenced one; null when none.
SimTargetEntry* ResolveTargetEntry(SimTargetEntry* entry, SimTargetEntry* list, int choice);

// Squared feet of a squared distance in nautical miles (6076.1155 ft each).
inline constexpr float kSquareFeetPerSquareMile = 36920340.0f;
