// The finders of the nearest entity of a kind to a cell.
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindScan.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/teams/Team.h"
#include "vu/core/VuLinkedList.h"

using namespace find_scan;

namespace {

constexpr uint8_t kAirbaseType = 1, kAirstripType = 2;
constexpr uint8_t kSupplyDepotType = 17, kSupplyPortType = 20;
constexpr int kFarAway = 9999;
constexpr int kNearAirbaseRadius = 5, kWideAirbaseRadius = 100;
// Already squared, about 5727 cells, unlike kFarAway and kFriendlyBound, which are squared where
// they are used.
constexpr int kWideAirbaseBoundSquared = 32800000;
constexpr int kFriendlyBound = 999;

int RelationTo(const CampBaseClass* entity, int team) { return GetRelations(entity->GetTeam(), team); }

bool IsAirfield(const CampBaseClass* objective) {
  const uint8_t type = objective->GetClassType();
  return type == kAirbaseType || type == kAirstripType;
}

// The nearest accepted entity of a grid beyond the minimum distance; *minDistance receives its
// distance.
template <class Accept>
CampBaseClass* NearestInGrid(VuGridTree* grid, GridIndex x, GridIndex y, float* minDistance, int radius, Accept accept) {
  // The limit must be taken before the walk, because *minDistance is overwritten with the result
  // at the end. Passing the same variable back in therefore steps outward: a find at squared
  // distance 25 returns 5, and the next call skips everything up to 25.1, including other entities
  // at exactly that distance. A negative value or a null pointer skips nothing; 0 skips entities
  // in the cell itself.
  const Minimum minimum(minDistance);
  Nearest nearest;
  ForEachNear(grid, x, y, SearchRadius(radius), [&](CampBaseClass* entity) {
    const int64_t squared = DistanceSquaredTo(entity, x, y);
    if (minimum.Beyond(squared) && accept(entity)) nearest.Offer(entity, squared);
  });
  // With nothing found this stores the square root of FLT_MAX, so a caller that compares the
  // distance with a reach sees a miss as very far away.
  if (minDistance != nullptr) *minDistance = nearest.Distance();
  return nearest.Best();
}

// The nearest unit of a hostile team that passes the extra test, never one in the cell itself. The
// caller's team is compared through relations, so neutral units are left out.
template <class Accept>
CampBaseClass* NearestEnemy(GridIndex x, GridIndex y, int radius, int team, Accept accept) {
  // The default has to be resolved here and not just in the grid walk, since the distance limit
  // below uses the radius too; a radius left at 0 would make that limit -1 and reject every unit.
  radius = SearchRadius(radius);
  Nearest nearest;
  ForEachNear(RealUnitProxList, x, y, radius, [&](CampBaseClass* unit) {
    const int distance = RoundedDistanceTo(unit, x, y);
    // The grid may return units outside the circle, and this accepts them up to 2 x radius - 1
    // whole cells: for a radius of 10, up to 19.
    if (distance < 1 || distance > 2 * radius - 1) return;
    // The offer uses the exact squared distance, because rounded ones tie: squared distances 26
    // and 29 both round to 5 cells, but 26 must win.
    if (RelationTo(unit, team) >= Relation::hostile && accept(unit)) nearest.Offer(unit, DistanceSquaredTo(unit, x, y));
  });
  return nearest.Best();
}

// Takes any airfield, airstrips included, without looking at its team or its runways. The radius
// goes to the grid as given, so 0 does not become the default search distance here.
CampBaseClass* NearestAirfield(GridIndex x, GridIndex y, int radius) {
  Nearest nearest(kFarAway * kFarAway);
  ForEachNear(ObjProxList, x, y, radius, [&](CampBaseClass* objective) {
    if (IsAirfield(objective)) nearest.Offer(objective, DistanceSquaredTo(objective, x, y));
  });
  return nearest.Best();
}

bool IsAtCell(const CampBaseClass* entity, GridIndex x, GridIndex y) {
  GridIndex ex = 0, ey = 0;
  entity->GetLocation(&ex, &ey);
  return ex == x && ey == y;
}

}  // namespace

CampBaseClass* FindNearestUnit(GridIndex x, GridIndex y, float* minDistance, int radius) {
  return NearestInGrid(RealUnitProxList, x, y, minDistance, radius, [](const CampBaseClass*) { return true; });
}

CampBaseClass* FindNearestEnemyUnit(GridIndex x, GridIndex y, int radius, int team) {
  return NearestEnemy(x, y, radius, team, [](const CampBaseClass*) { return true; });
}

CampBaseClass* FindNearestSpottedEnemyUnit(GridIndex x, GridIndex y, int radius, int team) {
  // Any bit in the low byte counts, so the unit need not have been spotted by the given team.
  return NearestEnemy(x, y, radius, team, [](const CampBaseClass* unit) { return (unit->GetSpotted() & 0xFF) != 0; });
}

CampBaseClass* FindNearestObjective(GridIndex x, GridIndex y, float* minDistance, int radius) {
  return NearestInGrid(ObjProxList, x, y, minDistance, radius, [](const CampBaseClass*) { return true; });
}

CampBaseClass* FindObjectiveNear(GridIndex x, GridIndex y, float* minDistance) {
  return FindNearestObjective(x, y, minDistance, 0);
}

CampBaseClass* FindNearestRadarObjective(GridIndex x, GridIndex y, float* minDistance, int radius) {
  return NearestInGrid(ObjProxList, x, y, minDistance, radius,
                       [](const CampBaseClass* objective) { return objective->HasRadarArcs(); });
}

// Follows the same in and out rule for *minDistance as the grid searches, but has no radius: the
// whole list is compared.
CampBaseClass* FindNearestObjectiveInList(VuLinkedList* list, GridIndex x, GridIndex y, float* minDistance) {
  const Minimum minimum(minDistance);
  Nearest nearest;
  ForEachCampEntityIn(list, [&](CampBaseClass* entity) {
    const int64_t squared = DistanceSquaredTo(entity, x, y);
    if (minimum.Beyond(squared)) nearest.Offer(entity, squared);
  });
  if (minDistance != nullptr) *minDistance = nearest.Distance();
  return nearest.Best();
}

CampBaseClass* GetObjectiveAt(GridIndex x, GridIndex y) {
  CampBaseClass* found = nullptr;
  ForEachNear(ObjProxList, x, y, 1, [&](CampBaseClass* objective) {
    // The grid search of one cell can also return neighbours, so the cell is compared exactly. The
    // walk cannot be stopped early; the null test keeps the first match.
    if (found == nullptr && IsAtCell(objective, x, y)) found = objective;
  });
  return found;
}

CampBaseClass* FindNearestAirbase(GridIndex x, GridIndex y) { return NearestAirfield(x, y, kNearAirbaseRadius); }

CampBaseClass* FindNearestAirbaseWide(GridIndex x, GridIndex y) { return NearestAirfield(x, y, kWideAirbaseRadius); }

CampBaseClass* FindNearestFriendlyAirbase(int country, GridIndex x, GridIndex y) {
  Nearest nearest(kFarAway * kFarAway);
  ForEachCampEntityIn(AllObjList, [&](CampBaseClass* objective) {
    // Airstrips do not count here, unlike in FindFriendlyAirbaseWide, and the walk covers the full
    // objective list instead of a circle.
    if (objective->GetClassType() != kAirbaseType || RelationTo(objective, country) > Relation::neutral) return;
    // A base without a usable runway is passed over even if it is the nearest.
    if (objective->CountUsableRunways() > 0) nearest.Offer(objective, DistanceSquaredTo(objective, x, y));
  });
  return nearest.Best();
}

CampBaseClass* FindFriendlyAirbaseWide(int country, GridIndex x, GridIndex y) {
  Nearest nearest(kWideAirbaseBoundSquared);
  ForEachNear(ObjProxList, x, y, kWideAirbaseRadius, [&](CampBaseClass* objective) {
    if (!IsAirfield(objective) || RelationTo(objective, country) >= Relation::hostile) return;
    if (objective->CountUsableRunways() > 0) nearest.Offer(objective, DistanceSquaredTo(objective, x, y));
  });
  return nearest.Best();
}

// The cell is both input and output: it is the centre of the search, and on success it becomes the
// cell of the objective found. When nothing is found it keeps its old value. Bit 0 of flags leaves
// out front-line objectives; the other bits are ignored.
CampBaseClass* FindNearestFriendlyObjective(int team, GridIndex* x, GridIndex* y, int flags) {
  Nearest nearest(kFriendlyBound * kFriendlyBound);
  ForEachNear(ObjProxList, *x, *y, SearchRadius(0), [&](CampBaseClass* objective) {
    if (RelationTo(objective, team) >= Relation::hostile) return;
    if ((flags & 1) != 0 && (objective->GetObjectiveFlags() & ObjectiveLine::front) != 0) return;
    nearest.Offer(objective, DistanceSquaredTo(objective, *x, *y));
  });
  // Written only after the walk, because the walk measures each distance from *x and *y.
  if (nearest.Best() != nullptr) nearest.Best()->GetLocation(x, y);
  return nearest.Best();
}

CampBaseClass* FindNearestSupplyPoint(VuLinkedList* list, int team, GridIndex x, GridIndex y) {
  Nearest nearest(kFriendlyBound * kFriendlyBound);
  ForEachCampEntityIn(list, [&](CampBaseClass* objective) {
    const uint8_t type = objective->GetClassType();
    if ((type != kSupplyDepotType && type != kSupplyPortType) || RelationTo(objective, team) > Relation::neutral) return;
    nearest.Offer(objective, DistanceSquaredTo(objective, x, y));
  });
  return nearest.Best();
}

CampBaseClass* FindUnitAtLocation(VuLinkedList* list, GridIndex x, GridIndex y, int domain) {
  CampBaseClass* found = nullptr;
  ForEachCampEntityIn(list, [&](CampBaseClass* unit) {
    if (found != nullptr || !unit->IsUnit() || !IsAtCell(unit, x, y)) return;
    // A domain of 0 or less accepts any unit. When several units share the cell, the first in list
    // order is returned.
    if (domain <= 0 || unit->ClassByte(VU_DOMAIN) == domain) found = unit;
  });
  return found;
}

CampBaseClass* GetUnitAt(GridIndex x, GridIndex y) { return FindUnitAtLocation(AllUnitList, x, y, 0); }

CampBaseClass* FindRearAirfield(int team, GridIndex x, GridIndex y, int radius, VU_ID exclude1, VU_ID exclude2) {
  constexpr uint32_t kFrontLines = 0x7;
  constexpr int64_t kFar = 9999;
  Nearest nearest(kFar * kFar);
  ForEachNear(ObjProxList, x, y, radius, [&](CampBaseClass* objective) {
    // The airfield must belong to the team itself, an ally's is not enough, and must have none of
    // the three low flag bits set. Usable runways are not checked.
    if (!IsAirfield(objective) || objective->GetTeam() != team || (objective->GetObjectiveFlags() & kFrontLines) != 0) return;
    if (objective->Id() == exclude1 || objective->Id() == exclude2) return;
    nearest.Offer(objective, DistanceSquaredTo(objective, x, y));
  });
  return nearest.Best();
}
