/*
 * Prices movement for route searches in three ways: per grid cell, per link between objectives and
 * per cell of an air route. CellCosts::Cost reads a cell byte once, takes a base cost from the
 * cover table and lets the movement type adjust it for roads, rails, objectives and relief.
 * GetObjectiveLinkCost starts from the link's stored cost and applies rules of engagement,
 * territory and bridge state, and it can dispatch an engineer as a side effect. GetRouteThreatCost
 * depends on the campaign's ownership and air-defence grids having been built beforehand.
 */
#include "campaign/map/MoveCosts.h"

#include <algorithm>
#include <array>

#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/teams/Team.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuRedBlackTree.h"

namespace {

constexpr int kCovers = 8;
// Above the limit of 50, but half of it is 49.5, which would pass as open; GroundCost therefore
// halves only costs that are passable already.
constexpr float kX = 99.0f;
// The cost of entering a cell by its cover (rows) and the movement type (columns).
constexpr std::array<std::array<float, kMovementTypes>, kCovers> kCoverCost = {{
    {kX, kX, kX, kX, 1, 1, 1, kX},
    {kX, 3, 8, 6, 1, 1, kX, kX},
    {kX, 1.5f, 4, 3, 1, 1, kX, kX},
    {kX, 1, 3, 2, 1, 1, kX, kX},
    {kX, 1, 3, 2, 1, 1, kX, kX},
    {kX, 2, 6, 4, 1, 1, kX, kX},
    {kX, 2, 6, 4, 1, 1, kX, kX},
    {kX, 2, 3, 3, 1, 1, kX, kX},
}};
constexpr std::array<float, 4> kReliefFactor = {1.0f, 1.41f, 1.73f, 2.0f};
constexpr float kDiagonalFactor = 1.41f;
constexpr float kRoadCost = 0.5f;
constexpr float kTerritoryEnemy = 2.0f, kTerritoryDeep = 4.0f;
constexpr CampaignTime kRepairRequestInterval = 600000;

namespace RoE {
enum : int { hostileGround = 1, enter = 2, airAttack = 5, overfly = 7 };
}

int CoverOf(uint8_t cell) { return cell & CellBits::cover; }
int ReliefOf(uint8_t cell) { return (cell & CellBits::relief) >> CellBits::kReliefShift; }
bool RoadOf(uint8_t cell) { return (cell & CellBits::road) != 0; }
bool RailOf(uint8_t cell) { return (cell & CellBits::rail) != 0; }

float TableCost(uint8_t cell, int movementType) {
  const int cover = CoverOf(cell);
  // Covers beyond the table do not occur in theater data: flyable, not drivable.
  if (cover >= kCovers) return movementType == MoveLowAir || movementType == MoveAir ? 1.0f : kX;
  return kCoverCost[cover][movementType];
}

int TypeOf(const CampBaseClass* objective) { return objective != nullptr ? objective->GetClassType() : 0; }

bool StandingBridge(const CampBaseClass* objective, int flags) {
  // A null objective has type 0, so the first test fails and the status is not read.
  return TypeOf(objective) == MoveObjectiveType::bridge &&
         (objective->GetObjectiveStatus() != 0 || (flags & CellCostFlag::bridgesStand) != 0);
}

// What the ground costs need of the objective nearest a cell: whether it is a junction or a bridge
// (whose state is read when it matters).
enum NearestKind : uint64_t { kNearOther = 1, kNearJunction = 2, kNearBridge = 3 };

uint64_t NearestKindOf(GridIndex x, GridIndex y) {
  const int type = TypeOf(FindObjectiveNear(x, y, nullptr));
  return type == MoveObjectiveType::junction ? kNearJunction : type == MoveObjectiveType::bridge ? kNearBridge : kNearOther;
}

}  // namespace

CellCosts::CellCosts() : objectives_(ObjProxList) {}

// The nearest objective stays the same while the objective grid's stamp does, so each cell keeps
// its answer under the stamp: a route search asks for every ground cell it prices.
uint64_t CellCosts::NearestKindAt(GridIndex x, GridIndex y) const {
  // Without the objective grid no objective is near any cell.
  if (objectives_ == nullptr) return kNearOther;
  std::atomic<uint64_t>* memo = cells_.Memo(x, y);
  // Without a memo slot for the cell the answer is worked out each time.
  if (memo == nullptr) return NearestKindOf(x, y);
  // The stamp is read before the search, so if the objectives change meanwhile the answer is filed
  // under the old stamp and dropped at the next look-up.
  const uint64_t stamp = objectives_->ChangeStamp();
  const uint64_t kept = memo->load(std::memory_order_relaxed);
  // Stamp and kind share one word: stamp 5 with kind 2 is stored as 22, and 22 >> 2 gives 5 while
  // 22 & 3 gives 2.
  if (kept >> 2 == stamp) return kept & 3;
  const uint64_t kind = NearestKindOf(x, y);
  // Relaxed order is enough because a single atomic word holds both parts, so a reader cannot pair
  // a kind with another stamp. Two threads may both do the search.
  memo->store(stamp << 2 | kind, std::memory_order_relaxed);
  return kind;
}

float CellCosts::GroundCost(GridIndex x, GridIndex y, uint8_t cell, float cost, int flags, int direction) const {
  const uint64_t near = NearestKindAt(x, y);
  const bool junction = near == kNearJunction;
  const bool straight = direction % 2 == 0;
  // Roads help only straight moves, the even octants, while a junction helps from any direction.
  if ((RoadOf(cell) && straight) || junction) {
    if (cost > kImpassableCost) {
      // Closed ground, such as water, opens only at a junction or a standing bridge. The memo just
      // says that a bridge is nearest; its status is read afresh, as damage need not change the
      // stamp.
      if (junction || (near == kNearBridge && StandingBridge(FindObjectiveNear(x, y, nullptr), flags))) cost = kRoadCost;
    } else {
      const auto px = static_cast<GridIndex>(x - kOctantDx[direction]);
      const auto py = static_cast<GridIndex>(y - kOctantDy[direction]);
      // The cell being left decides: with the roads flag and a road there too, the cost is a flat
      // 0.5, otherwise the cell's cost is halved. A cost of 4 thus becomes 0.5 or 2.
      cost = (flags & CellCostFlag::roads) != 0 && RoadOf(cells_.Byte(px, py)) ? kRoadCost : cost * kRoadCost;
    }
  }
  return cost * kReliefFactor[ReliefOf(cell)];
}

namespace {

float NavalCost(GridIndex x, GridIndex y, float cost) {
  // Open water returns before the objective look-up; only a closed cell can be opened by a working
  // port or junction.
  if (cost <= kImpassableCost) return cost;
  const CampBaseClass* on = GetObjectiveAt(x, y);
  const int type = TypeOf(on);
  if ((type == MoveObjectiveType::junction || type == MoveObjectiveType::port) && on->GetObjectiveStatus() != 0) {
    return 1.0f;
  }
  return cost;
}

float RailCost(GridIndex x, GridIndex y, uint8_t cell, float cost, int flags) {
  const CampBaseClass* on = GetObjectiveAt(x, y);
  // The table's rail column is impassable for each cover, so a train can enter only where one of
  // these three holds.
  if (RailOf(cell) || TypeOf(on) == MoveObjectiveType::junction || StandingBridge(on, flags)) cost = kRoadCost;
  return cost * kReliefFactor[ReliefOf(cell)];
}

// A broken bridge on a ground link: now and then an engineer is sent to mend it.
void AskForEngineer(CampBaseClass* bridge, int team) {
  const CampaignTime now = GetCampaignTime();
  if (now < bridge->GetNextRepairRequest()) return;
  GridIndex x = 0, y = 0;
  bridge->GetLocation(&x, &y);
  if (CampBaseClass* engineer = FindEngineer(x, y, bridge, true); engineer != nullptr) {
    SendEngineerToObjective(team, engineer, bridge);
  }
  // The next request is put off even when no engineer was found, so pricing the same link again
  // does not repeat the search at once.
  bridge->SetNextRepairRequest(now + kRepairRequestInterval);
}

// The territory factor of entering the linked objective; 0 when it may not be entered.
float TerritoryFactor(CampBaseClass* linked, CampBaseClass* target, int team, int flags) {
  const int owner = linked->GetTeam();
  // Factor 1 covers ground the team may not fight on as well as searches told to ignore territory.
  if ((flags & LinkCostFlag::ignoreTerritory) != 0 || GetRoE(team, owner, RoE::hostileGround) == 0) return 1.0f;
  if ((flags & LinkCostFlag::enterEnemy) == 0) return 0.0f;
  if (linked == target) return kTerritoryEnemy;
  // The order of these tests matters: a secondary objective can be entered at factor 4 even
  // without a target, while other enemy objectives are closed then.
  if (linked->IsSecondary()) return kTerritoryDeep;
  if (target == nullptr) return 0.0f;
  const CampBaseClass* parent = GetParentObjective(linked);
  // An enemy objective costs 4 rather than 2 when its parent is not the target and is held by
  // another team.
  if (linked->GetParentId() != target->Id() && parent != nullptr && parent->GetTeam() != team) return kTerritoryDeep;
  return kTerritoryEnemy;
}

}  // namespace

float CellCosts::Cost(GridIndex x, GridIndex y, int movementType, int flags, int direction) const {
  // TableCost indexes its columns unchecked, so the type is tested first.
  if (movementType < 0 || movementType >= kMovementTypes) return kX;
  if (direction < 0 || direction > kSameCell) direction = kSameCell;
  // The cell is read once for its cover, relief, road and rail.
  const uint8_t cell = cells_.Byte(x, y);
  float cost = TableCost(cell, movementType);
  switch (movementType) {
    case MoveFoot:
    case MoveWheeled:
    case MoveTracked: cost = GroundCost(x, y, cell, cost, flags, direction); break;
    case MoveNaval: cost = NavalCost(x, y, cost); break;
    case MoveRail: cost = RailCost(x, y, cell, cost, flags); break;
    case MoveLowAir: cost *= kReliefFactor[ReliefOf(cell)]; break;
    default: break;
  }
  // Odd octants are diagonal and longer. The dearest open cell comes to 8 x 2 x 1.41 = 22.56, so
  // scaling does not push it past the limit of 50.
  return direction % 2 == 1 ? cost * kDiagonalFactor : cost;
}

float GetCellCost(GridIndex x, GridIndex y, int movementType, int flags, int direction) {
  return CellCosts().Cost(x, y, movementType, flags, direction);
}

int GetObjectiveLinkCost(CampBaseClass* from, CampBaseClass* target, int link, int movementType, int team, int flags) {
  if (from == nullptr || link < 0 || link >= from->NumLinks()) return kNoLinkCost;
  CampBaseClass* linked = from->GetLinkedObjective(link);
  if (linked == nullptr || GetRoE(team, linked->GetTeam(), RoE::enter) == 0) return kNoLinkCost;
  float factor = TerritoryFactor(linked, target, team, flags);
  if (factor == 0.0f) return kNoLinkCost;
  // Moving between objectives of allied owners carries no extra charge, even deep in enemy land.
  // This follows the refusal above, so it cannot reopen a link that was closed.
  if (GetRelations(linked->GetTeam(), from->GetTeam()) == Relation::allied) factor = 1.0f;
  // The rail flag wins over the road flag, and either replaces the unit's own movement type.
  const int slot = (flags & LinkCostFlag::rail) != 0 ? MoveRail : (flags & LinkCostFlag::road) != 0 ? 0 : movementType;
  if (slot < 0 || slot >= kMovementTypes) return kNoLinkCost;
  float cost = from->GetLinkCost(link, slot);
  // The cap keeps a scaled cost below 255, which means no link: 60 at factor 4 gives 240, while
  // 100 gives 254 instead of 400.
  if ((flags & LinkCostFlag::territoryScale) != 0 && cost < kNoLinkCost) cost = std::min(cost * factor, 254.0f);
  // Placed after the entry refusals, so no engineer is requested for an objective the team may not
  // enter.
  if (slot <= MoveTracked && TypeOf(linked) == MoveObjectiveType::bridge && linked->GetObjectiveStatus() == 0 &&
      (flags & LinkCostFlag::bridgesStand) == 0) {
    AskForEngineer(linked, team);
    return kNoLinkCost;
  }
  constexpr std::array<std::array<int, 2>, 4> kAlternatives = {
      {{LinkCostFlag::road, 0}, {LinkCostFlag::rail, MoveRail}, {LinkCostFlag::tryLowAir, MoveLowAir},
       {LinkCostFlag::tryNaval, MoveNaval}}};
  for (const auto& [flag, other] : kAlternatives) {
    // The cheapest allowed way wins: a closed link at 255 with a low-air cost of 30 and factor 2
    // comes to 60.
    if ((flags & flag) != 0) cost = std::min(cost, from->GetLinkCost(link, other) * factor);
  }
  return static_cast<int>(std::min(cost, static_cast<float>(kNoLinkCost)));
}

int GetRouteThreatCost(GridIndex x, GridIndex y, int kind, int team) {
  const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y);
  // Overflight is checked first, so a forbidden cell costs 32000 at every level, including level
  // 0.
  if (GetRoE(team, owner, RoE::overfly) == 0) return kForbiddenThreatCost;
  const std::vector<uint8_t>& threats = CurrentCampaign().ThreatGrid2;
  if (threats.empty()) return 0;
  const int blocksWide = GridWidth() / kOwnerBlock;
  const int block = (y / kOwnerBlock) * blocksWide + x / kOwnerBlock;
  // The column test stops a cell past the right edge from wrapping into the next row. The 100
  // equals the highest cost that level 1 can reach.
  if (x < 0 || y < 0 || x / kOwnerBlock >= blocksWide || block < 0 || static_cast<size_t>(block) >= threats.size()) return 100;
  const bool hostile = GetRelations(team, LocalGridTeam()) > Relation::neutral;
  // The low half holds threats that do not engage the local team, so it applies to teams hostile
  // to that team; others read the high half.
  const int nibble = hostile ? threats[static_cast<size_t>(block)] & 0x0F : threats[static_cast<size_t>(block)] >> 4;
  const int low = nibble & 3, high = (nibble >> 2) & 3;
  switch (kind) {
    case 0: return 0;
    case 1: {
      const bool attackable = owner != 0 && owner != kNoOwner && GetRoE(team, owner, RoE::airAttack) != 0;
      // A nibble of 9 means low 1 and high 2: level 1 then costs 2 x (2 + 14) = 32, or 42 over a
      // team that may be attacked, level 2 costs 56 and level 4 costs 30.
      return 2 * (high + 14 * low) + (attackable ? 10 : 0);
    }
    case 2: return 23 * high + 10 * low;
    case 4: return 15 * high;
    default: return 30 * high;
  }
}
