// The two graphs the path search runs over, and the program's engine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"

namespace {

// Offset, in cells, of the four outer probes of ThreatNear; it does not change with the search's
// stride.
constexpr int kThreatProbe = 6;
// The highest threat a route may still cross: 120 passes and adds 60 to the cost, while 121 closes
// the cell.
constexpr int kMaxThreat = 120;

// Sole owner of the engine. GetPathSearch hands out a plain pointer into it, so no search may be
// running when it is freed or created anew.
std::unique_ptr<PathSearch> gPathSearch;
GridPathObserver gGridPathObserver;

bool IsAir(int movementType) { return movementType == MoveLowAir || movementType == MoveAir; }
bool IsGround(int movementType) {
  return movementType == MoveFoot || movementType == MoveWheeled || movementType == MoveTracked;
}

bool InsideMap(int x, int y) { return x >= 0 && y >= 0 && x < GridWidth() && y < GridHeight(); }

// The grid distance (as GridDistance gives it), here where the expansion can inline it.
float CellDistance(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) {
  // The differences are held in 64 bits so that their squares and the sum cannot overflow before
  // the conversion to float.
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

// How far the estimate leans on the distance: roads make ground moves cheap, air routes are long.
float EstimateWeight(const PathRequest& request) {
  // The weight scales the estimate against the real step costs: at distance 10 a ground move using
  // roads gets 7.5, an air move 40 and the rest 30. A larger weight makes the search head more
  // directly for the goal and care less about cheap detours.
  if (IsGround(request.movementType) && (request.flags & CellCostFlag::roads) != 0) return 0.75f;
  if (IsAir(request.movementType)) return 4.0f;
  return 3.0f;
}

// The worst threat at the cell and at the four cells a block away along the axes.
int ThreatNear(GridIndex x, GridIndex y, const PathRequest& request) {
  const int probes[5][2] = {{0, 0}, {-kThreatProbe, 0}, {0, -kThreatProbe}, {kThreatProbe, 0}, {0, kThreatProbe}};
  int worst = 0;
  for (const auto& probe : probes) {
    worst = std::max(worst, GetRouteThreatCost(static_cast<GridIndex>(x + probe[0]), static_cast<GridIndex>(y + probe[1]),
                                               request.threatKind, request.team));
    // Expand rejects any value above the limit, so the exact maximum no longer matters and the
    // remaining lookups are saved.
    if (worst > kMaxThreat) break;
  }
  return worst;
}

}  // namespace

PathSearch* GetPathSearch() { return gPathSearch.get(); }

void CreatePathSearch() { gPathSearch = std::make_unique<PathSearch>(); }

void FreePathSearch() { gPathSearch.reset(); }

// The candidate's index is the octant it lies in, and the engine stores that index as the path's
// step. A neighbour skipped here keeps key 0 from Search's reset of the candidates, which the
// engine takes as no neighbour.
void GridPathExpansion::Expand(PathSearch& engine, uint32_t key, uint32_t goal) {
  GridIndex x = 0, y = 0, gx = 0, gy = 0;
  UnpackGridXY(key, &x, &y);
  UnpackGridXY(goal, &gx, &gy);
  const int stride = request_.stepSize > 0 ? request_.stepSize : 1;
  // Threat pricing costs up to five lookups for each neighbour, 40 for a full expansion, so it is
  // limited to air routes that have not switched it off.
  const bool threats = IsAir(request_.movementType) && (request_.flags & CellCostFlag::ignoreThreats) == 0;
  // The theater's size holds through a search.
  const int width = costs_.Width(), height = costs_.Height();
  for (int i = 0; i < PathSearch::kCandidates; ++i) {
    const auto nx = static_cast<GridIndex>(x + kOctantDx[static_cast<size_t>(i)] * stride);
    const auto ny = static_cast<GridIndex>(y + kOctantDy[static_cast<size_t>(i)] * stride);
    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
    const float cell = costs_.Cost(nx, ny, request_.movementType, request_.flags, i);
    float cost = cell;
    if (threats) {
      const int threat = ThreatNear(nx, ny, request_);
      if (threat > kMaxThreat) continue;
      // Half the threat is added, in whole numbers: stride 4, cell cost 1 and threat 75 give 4 +
      // 37 = 41.
      cost = static_cast<float>(stride) * cell + static_cast<float>(threat / 2);
    } else if (cell > kImpassableCost) {
      continue;
    }
    const float distance = CellDistance(nx, ny, gx, gy);
    // A stride above 1 can step over the goal's cell, so a neighbour less than one stride away
    // counts as the goal. With stride 4, a cell 3 away takes the goal's key; with stride 1 only
    // the goal's own cell does. Several neighbours may take that key at once, and AddCandidate
    // keeps the best of them.
    const uint32_t next = distance < static_cast<float>(stride) ? goal : PackGridXY(nx, ny);
    engine.SetCandidate(i, cost, Estimate(nx, ny, gx, gy, distance), next);
  }
}

float GridPathExpansion::Estimate(GridIndex, GridIndex, GridIndex, GridIndex, float distance) const {
  return distance * EstimateWeight(request_);
}

uint32_t ObjectivePathKey(const CampBaseClass* objective) { return objective != nullptr ? objective->GetCampID() : 0; }

CampBaseClass* ObjectiveFromPathKey(uint32_t key) {
  // The range test comes before the narrowing cast, which would otherwise turn key 0x10005 into
  // the id 5 and find an unrelated objective.
  return key != 0 && key <= 0xFFFFu ? FindCampEntityByCampId(static_cast<uint16_t>(key)) : nullptr;
}

void ObjectivePathExpansion::Expand(PathSearch& engine, uint32_t key, uint32_t goal) {
  CampBaseClass* objective = ObjectiveFromPathKey(key);
  if (objective == nullptr) return;
  CampBaseClass* target = ObjectiveFromPathKey(goal);
  GridIndex gx = 0, gy = 0;
  if (target != nullptr) target->GetLocation(&gx, &gy);
  // The link's index serves as the path's step, and links past the eighth are not proposed.
  const int links = std::min(objective->NumLinks(), PathSearch::kCandidates);
  for (int i = 0; i < links; ++i) {
    const int cost =
        GetObjectiveLinkCost(objective, target, i, request_.movementType, request_.team, request_.flags);
    if (cost >= kNoLinkCost) continue;
    const CampBaseClass* linked = objective->GetLinkedObjective(i);
    GridIndex x = 0, y = 0;
    linked->GetLocation(&x, &y);
    // The estimate is the plain distance, without the weight the grid search applies.
    engine.SetCandidate(i, static_cast<float>(cost), GridDistance(x, y, gx, gy), ObjectivePathKey(linked));
  }
}

void SetGridPathObserver(GridPathObserver observer) { gGridPathObserver = std::move(observer); }

int GetGridPath(CampPath* path, GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2, const PathRequest& request) {
  // The observer runs ahead of the checks, so it also sees requests that are then refused.
  if (gGridPathObserver) gGridPathObserver(x1, y1, x2, y2, request);
  PathSearch* engine = GetPathSearch();
  // The order matters: the goal's cell is priced only once both ends are known to lie on the map.
  if (engine == nullptr || !InsideMap(x1, y1) || !InsideMap(x2, y2) ||
      GetCellCost(x2, y2, request.movementType, request.flags, kSameCell) > kImpassableCost) {
    path->Clear();
    return -1;
  }
  GridPathExpansion expand(request);
  // With both flags set, a search that misses the goal returns 0 and a partial path where it would
  // otherwise return -1.
  return engine->Search(path, PackGridXY(x1, y1), PackGridXY(x2, y2), expand,
                        PathFlag::partial | PathFlag::partialWhenFull, request.maxSearch, request.costLimit);
}

int GetObjectivePath(CampPath* path, CampBaseClass* from, CampBaseClass* to, const PathRequest& request) {
  PathSearch* engine = GetPathSearch();
  if (engine == nullptr || from == nullptr || to == nullptr) return -1;
  // MoveNone from an objective to itself goes on to Search, which answers 1 at once for equal
  // keys.
  if (request.movementType == MoveNone && from != to) return -1;
  ObjectivePathExpansion expand(request);
  return engine->Search(path, ObjectivePathKey(from), ObjectivePathKey(to), expand,
                        PathFlag::partial | PathFlag::partialWhenFull, request.maxSearch, request.costLimit);
}
