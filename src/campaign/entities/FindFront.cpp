// Distances and bearings to the front line, patrol points behind it, and the threats to a point.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindScan.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/teams/Team.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuHashTable.h"

using namespace find_scan;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kNearFront = 5;
constexpr float kPatrolSpacingFactor = 1.5f;
constexpr float kPatrolSpacingLimit = 75.0f;
constexpr int kHighAltitudeLevel = 2;
constexpr int kNoDetection = 8;
constexpr int kThreatRole = 4;
constexpr int kHitThreat = 1, kDetectThreat = 2;

float MapWidth() { return static_cast<float>(CurrentCampaign().TheaterSizeX); }

// The x difference comes first, so the angle in radians is measured from the +y axis towards +x:
// from (10, 10) to (20, 10) it is pi/2, to (10, 20) it is 0. The range is -pi to pi.
float Bearing(GridIndex x, GridIndex y, const CampBaseClass* to) {
  GridIndex tx = 0, ty = 0;
  to->GetLocation(&tx, &ty);
  return std::atan2(static_cast<float>(tx - x), static_cast<float>(ty - y));
}

// The nearest front objective, nearer than the map is wide.
CampBaseClass* NearestFrontObjective(GridIndex x, GridIndex y, float* distance) {
  const float width = MapWidth();
  Nearest nearest;
  ForEachCampEntityIn(FrontList, [&](CampBaseClass* objective) {
    const int64_t squared = DistanceSquaredTo(objective, x, y);
    // The limit is strict: on a map 1000 cells wide, an objective exactly 1000 cells away is not
    // offered.
    if (std::sqrt(static_cast<float>(squared)) < width) nearest.Offer(objective, squared);
  });
  if (distance != nullptr) *distance = nearest.Distance();
  return nearest.Best();
}

// Near the front, the point's own objective on the front: its nearest link of another team.
CampBaseClass* NearestEnemyLink(GridIndex x, GridIndex y, float frontDistance) {
  // Strict as well: a squared distance of 24 (about 4.9 cells) goes on, 25 (5 cells) does not.
  if (frontDistance >= kNearFront) return nullptr;
  CampBaseClass* own = FindObjectiveNear(x, y, nullptr);
  if (own == nullptr || (own->GetObjectiveFlags() & ObjectiveLine::front) == 0) return nullptr;
  const float width = MapWidth();
  Nearest nearest;
  for (int i = 0; i < own->NumLinks(); ++i) {
    CampBaseClass* link = own->GetLinkedObjective(i);
    // Another team is enough here; how the two teams stand to each other is not asked.
    if (link == nullptr || link->GetTeam() == own->GetTeam()) continue;
    const int64_t squared = DistanceSquaredTo(link, x, y);
    if (std::sqrt(static_cast<float>(squared)) < width) nearest.Offer(link, squared);
  }
  return nearest.Best();
}

// The bearing points to the link when there is one, otherwise to the front objective. The distance
// belongs to the front objective in both cases.
struct FrontBearing {
  float distance = 0.0f;
  float bearing = -1.0f;
  const CampBaseClass* front = nullptr;
  const CampBaseClass* link = nullptr;
};

FrontBearing FindFrontBearing(GridIndex x, GridIndex y) {
  FrontBearing result;
  // NearestFrontObjective writes the distance even when it finds nothing, so the 0 set in
  // FrontBearing does not survive this call; without a front only the bearing keeps its default.
  result.front = NearestFrontObjective(x, y, &result.distance);
  if (result.front == nullptr) return result;
  result.bearing = Bearing(x, y, result.front);
  result.link = NearestEnemyLink(x, y, result.distance);
  if (result.link != nullptr) result.bearing = Bearing(x, y, result.link);
  return result;
}

bool NearPatrolPoint(const CampOrderedList* list, GridIndex x, GridIndex y, float spacing) {
  for (const CampListNode* node = list->Head(); node != nullptr; node = node->next) {
    GridIndex px = 0, py = 0;
    UnpackGridXY(CampOrderedList::PointOf(node), &px, &py);
    if (GridDistance(x, y, px, py) < spacing) return true;
  }
  return false;
}

bool IsEnemyOf(int otherTeam, int team) { return GetRoE(otherTeam, team, kThreatRole) != 0; }

// Adds the threats of one hash to the list and their bits to the result. An entity already in the
// list is skipped with its bit, so entries the caller left there do not count again.
void CollectFrom(VortanPrivateHash* source, GridIndex x, GridIndex y, int team, int movementType, bool detect,
                 VuFilteredList* list, int* result) {
  ForEachCampEntityInHash(source, [&](CampBaseClass* threat) {
    if (!IsEnemyOf(threat->GetTeam(), team) || list->Find(threat->Id()) != nullptr) return;
    if (threat->IsUnit() && (threat->GetUnitFlags() & 0x400) != 0) return;
    const int distance = RoundedDistanceTo(threat, x, y);
    // Detection is asked only of a threat that cannot hit, so one entity sets one bit. One that
    // can hit and another that only detects give 3 together.
    if (threat->EstimateHitChance(movementType, distance) > 0) {
      list->LooseInsert(threat);
      *result |= kHitThreat;
    } else if (detect && distance < threat->GetDetectionRange(movementType)) {
      list->LooseInsert(threat);
      *result |= kDetectThreat;
    }
  });
}

}  // namespace

float NearestObjectiveDistance(GridIndex x, GridIndex y) {
  Nearest nearest;
  // The walk only reads positions: the library lock is held through it instead of taken per step.
  const VuScopedLock lock;
  ForEachCampEntityIn(FrontList, [&](CampBaseClass* objective) { nearest.Offer(objective, DistanceSquaredTo(objective, x, y)); });
  if (nearest.Best() != nullptr) return nearest.Distance();
  // Without a front the map's diagonal stands in, a finite distance that callers can compare: 300
  // by 400 cells give 500.
  return std::hypot(static_cast<float>(CurrentCampaign().TheaterSizeX), static_cast<float>(CurrentCampaign().TheaterSizeY));
}

float BearingToFront(GridIndex x, GridIndex y) { return FindFrontBearing(x, y).bearing; }

float BearingToFrontForTeam(GridIndex x, GridIndex y, int team) {
  const FrontBearing found = FindFrontBearing(x, y);
  // Decided by the pointer and not by the bearing, since -1 also lies within the range of atan2.
  if (found.front == nullptr) return -1.0f;
  if (found.link != nullptr) {
    // The half turn is added without wrapping, so the result can reach 2 pi: pi/2 becomes 3 pi/2.
    // A caller that needs a fixed range must normalize it.
    return GetRelations(found.link->GetTeam(), team) > Relation::friendly ? found.bearing + kPi : found.bearing;
  }
  const int relation = GetRelations(found.front->GetTeam(), team);
  return relation == Relation::allied || relation == Relation::friendly ? found.bearing + kPi : found.bearing;
}

void DistanceAndBearingToFront(GridIndex x, GridIndex y, float* distance, float* bearing) {
  const FrontBearing found = FindFrontBearing(x, y);
  if (distance != nullptr) *distance = found.distance;
  if (bearing != nullptr) *bearing = found.bearing;
}

float DistanceToNearestHostile(GridIndex x, GridIndex y, int team, int minimumRelation, int radius) {
  Nearest nearest;
  ForEachNear(ObjProxList, x, y, radius, [&](CampBaseClass* objective) {
    if (GetRelations(team, objective->GetTeam()) >= minimumRelation) {
      nearest.Offer(objective, DistanceSquaredTo(objective, x, y));
    }
  });
  if (nearest.Best() != nullptr) return nearest.Distance();
  // Nothing found gives the diagonal of a square with the radius as its side, about 14.1 for a
  // radius of 10, so a miss still reads as a distance beyond the radius.
  return std::sqrt(2.0f * static_cast<float>(radius) * static_cast<float>(radius));
}

void CollectPatrolPoints(CampOrderedList* list, int team, int minimum, int maximum) {
  if (list == nullptr) return;
  list->Purge();
  // The spacing grows with the minimum distance up to the limit: a minimum of 30 gives 45 cells,
  // 50 gives 75, and 60 stays at 75.
  const float spacing = std::min(kPatrolSpacingFactor * static_cast<float>(minimum), kPatrolSpacingLimit);
  ForEachObjective([&](CampBaseClass* objective) {
    if (GetRelations(team, objective->GetTeam()) > Relation::friendly) return;
    GridIndex x = 0, y = 0;
    objective->GetLocation(&x, &y);
    const bool front = (objective->GetObjectiveFlags() & ObjectiveLine::front) != 0;
    // A front objective is at distance 0 by definition, which saves the walk of "FrontList" that
    // the others each cost. The next test then drops it for any minimum of 0 or more.
    const float distance = front ? 0.0f : NearestObjectiveDistance(x, y);
    if (distance <= static_cast<float>(minimum) || distance >= static_cast<float>(maximum)) return;
    // The first objective in list order keeps its place and later ones closer than the spacing are
    // dropped, so the walk's order decides which points remain.
    if (NearPatrolPoint(list, x, y, spacing)) return;
    // The key is the distance rounded to whole cells (12.5 becomes 13). The points come out in
    // order of distance only if the caller made the list with kSorted.
    list->AddPoint(static_cast<int32_t>(std::lround(distance)), PackGridXY(x, y));
  });
}

int CollectThreats(GridIndex x, GridIndex y, int altitude, int team, int flags, VuFilteredList* list) {
  if (list == nullptr) return 0;
  // Level 2 still counts as low; level 3 is the first to use MoveAir.
  const int movementType = altitude > kHighAltitudeLevel ? MoveAir : MoveLowAir;
  const bool detect = (flags & kNoDetection) == 0;
  int result = 0;
  // The air defences go first and the emitters second. A battalion in both hashes is already in
  // the list by the second pass and is not inserted twice. The list is not emptied here.
  CollectFrom(AirDefenseList, x, y, team, movementType, detect, list, &result);
  if (detect) CollectFrom(EmitterList, x, y, team, movementType, detect, list, &result);
  return result;
}
