// BattalionClass::MoveUnit: the per-cycle move of a battalion. It keeps the orders and objective
// sensible, chooses a tactic, keeps the route and the grid path up to date and, while the
// battalion is held in aggregate form, steps it over the grid cell by cell as time allows.
#include <algorithm>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/Brigade.h"
#include "campaign/units/ground/GroundRoutes.h"
#include "campaign/units/ground/GroundTactics.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

constexpr int kRetreatTactic = 15, kAirliftTactic = 16, kFollowTactic = 18, kSupportTactic = 20, kHaltTactic = 28;
constexpr int kFallBackKind = 3, kRetreatKind = 1;
constexpr int kAirDefenceRole = 5, kRepairRole = 7, kAttackRole = 1;
constexpr CampaignTime kVegetateDelay = 60000;
constexpr CampaignTime kAirliftWait = 600000;
// Compared with GetMoved() by "greater than", so a count of 20 costs nothing yet; at 21
// StepOverGrid takes one supply point and restarts the count at 0.
constexpr int kMovesPerSupply = 20;
constexpr int kNoStep = CampPath::kNoStep;

bool Has(const UnitClass& unit, uint32_t flag) { return (unit.GetUnitFlags() & flag) != 0; }

// The previous element of the battalion's brigade when it is another battalion that also follows.
BattalionClass* Leader(BattalionClass& unit) {
  // Element 0 has nobody ahead of it, and a previous element with another tactic does not count
  // either. A null answer means the caller leaves destination and target cell as they are.
  if (unit.GetElementIndex() <= 0) return nullptr;
  auto* brigade = dynamic_cast<BrigadeClass*>(unit.GetUnitParent());
  UnitClass* previous = brigade != nullptr ? brigade->GetPrevElement(&unit) : nullptr;
  auto* leader = dynamic_cast<BattalionClass*>(previous);
  return leader != nullptr && leader != &unit && leader->GetTactic() == kFollowTactic ? leader : nullptr;
}

// Leaves x and y untouched when it answers false. Callers rely on that: they preload the cells
// with a fallback or fill one in afterwards.
bool WaypointCell(const UnitClass& unit, GridIndex* x, GridIndex* y) {
  const WayPointClass* w = unit.GetCurrentUnitWP();
  if (w == nullptr) return false;
  w->GetWPLocation(x, y);
  return true;
}

}  // namespace

int BattalionClass::ChooseTactic() { return BattalionChooseTactic(*this); }
int BattalionClass::CheckTactic(int tactic) { return BattalionCheckTactic(*this, tactic); }

// Works in a fixed order: objective, tactic, destination, route, next waypoint, grid path, steps.
// Each stage reads what the earlier ones settled, and a helper answering false ends the cycle. The
// result is 0 on each way out, so it tells the caller nothing about whether the battalion moved.
int BattalionClass::MoveUnit(CampaignTime now) {
  const bool commanded = Has(*this, UnitFlag::commanded);
  if (Has(*this, UnitFlag::onSitePoints) && !commanded) return 0;
  InvalidateTacticFacts();
  CampBaseClass* objective = nullptr;
  if (!TakeSensibleObjective(commanded, &objective)) return 0;
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  if (commanded) HoldTakenObjective(objective);
  if (AtDestination() && Has(*this, UnitFlag::killThis)) {
    SetFlag10(false);
    SetFlag2000000(false);
    SetFlag4(false);
  }
  // A commanded battalion keeps the tactic it has; the later stages still act on that tactic.
  if (!Has(*this, UnitFlag::commanded)) ChooseTactic();

  bool chosen = false;
  if (!TakeTacticDestination(x, y, &chosen)) return 0;
  // Skipped when the tactic has already picked a destination, because ChooseOrdersPosition would
  // overwrite it with the one belonging to the orders.
  if (!chosen && Has(*this, UnitFlag::positionWanted)) ChooseOrdersPosition();
  GridIndex dx = 0, dy = 0;
  GetDestination(&dx, &dy);
  RenewRoute(now);

  // The target cell starts as the final destination. TakeWaypointCell may narrow it to the current
  // waypoint, and TacticLetsMove may pull it back to the battalion's own cell, which means staying
  // put.
  GridIndex nx = dx, ny = dy;
  bool hadWaypoint = false;
  if (!(x == dx && y == dy)) {
    if (!TakeWaypointCell(x, y, &nx, &ny, &hadWaypoint)) return 0;
  } else {
    StandOnDestination();
  }
  if (!TacticLetsMove(now, x, y, &nx, &ny)) return 0;
  if (!KeepGridPath(now, x, y, nx, ny, objective)) return 0;
  // A battalion that is not aggregated gets its route and path maintained up to here, but is not
  // stepped over the grid.
  if (!IsAggregate()) return 0;
  StepOverGrid();
  // The location is read again because StepOverGrid may have changed it. The waypoint is passed
  // only if the target cell was reached and came from a waypoint rather than straight from the
  // destination.
  GetLocation(&x, &y);
  if (hadWaypoint && x == nx && y == ny) PassWaypoint();
  return 0;
}

bool BattalionClass::TakeSensibleObjective(bool commanded, CampBaseClass** objective) {
  *objective = GetUnitObjective();
  const bool topLevel = Has(*this, UnitFlag::topLevel);
  bool refused = false;
  // Only a top-level, uncommanded battalion in a campaign game can have its objective refused. In
  // other cases an existing objective stands, whatever the tasking rules say of it.
  if (*objective != nullptr && topLevel && !commanded && LocalGameType() == GameType::campaign) {
    // A repair battalion keeps a damaged objective with relations below 2 without asking
    // GroundTaskingAccepts. At status 99 it stays; at 100 the exception lapses and the normal test
    // decides.
    const bool repairing = GetUnitNormalRole() == kRepairRole &&
                           GetRelations(GetTeam(), (*objective)->GetTeam()) < 2 &&
                           (*objective)->GetObjectiveStatus() < 100;
    refused = !repairing && GroundTaskingAccepts(GetTeam(), GetUnitOrders(), *objective) == 0;
  }
  if (*objective != nullptr && !refused) return true;
  // Elements of a brigade get no fallback of their own: without an objective they go straight to
  // the waiting branch.
  CampBaseClass* fallBack = topLevel ? FindFriendlyObjective(kFallBackKind, 0) : nullptr;
  if (fallBack == nullptr) {
    LogPrint(LogCat::groundtasking, LogLevel::trace, "Error: Battalion %d not assigned! - vegitating instead.\n",
             GetCampID());
    // Moves the last check 60000 ms on from its old value, not from the present, and ends this
    // cycle.
    SetLastCheck(GetLastCheck() + kVegetateDelay);
    return false;
  }
  // SetUnitOrders replaces the objective as well as the orders, so the caller's pointer has to be
  // fetched again afterwards.
  SetUnitOrders(GroundOrders::reserve, fallBack->Id());
  *objective = GetUnitObjective();
  return true;
}

// Called for commanded battalions only, since these skip the refusal test in
// TakeSensibleObjective. Once an attack order has brought one to its destination, the objective's
// team is at relation 1 and tasking no longer accepts the order, it changes to a standing order on
// the same objective. The role picks it: 5 gives air defence, 7 repair, others defend.
void BattalionClass::HoldTakenObjective(CampBaseClass* objective) {
  const int orders = GetUnitOrders();
  if (objective != nullptr && AtDestination() &&
      (orders == GroundOrders::capture || orders == GroundOrders::assault || orders == GroundOrders::airborne) &&
      GetRelations(GetTeam(), objective->GetTeam()) == 1 && GroundTaskingAccepts(GetTeam(), orders, objective) == 0) {
    const int role = GetUnitNormalRole();
    const int order = role == kAirDefenceRole ? GroundOrders::airDefense
                      : role == kRepairRole   ? GroundOrders::repair
                                              : GroundOrders::defend;
    SetUnitOrders(order, objective->Id());
  }
}

bool BattalionClass::TakeTacticDestination(GridIndex x, GridIndex y, bool* chosen) {
  switch (GetTactic()) {
    case kRetreatTactic: {
      CampBaseClass* refuge = FindFriendlyObjective(kRetreatKind, 0);
      if (refuge == nullptr) {
        HoldOrSurrender();
        // HoldOrSurrender can leave the battalion dead, and then no later stage may plan or move
        // it.
        if (IsDead()) return false;
      } else {
        GridIndex rx = 0, ry = 0;
        refuge->GetLocation(&rx, &ry);
        CampPath route;
        // Only the first step of the route is used, so the retreat goes one neighbouring cell at a
        // time: from (10,10) with an octant offset of (1,0) the destination becomes (11,10). The
        // check against kNoStep also keeps the index inside the octant tables. Without a route the
        // old destination remains.
        if (FindGridPath(&route, x, y, rx, ry) >= 0 && route.GetLength() > 0 && route.GetStep(0) < kNoStep) {
          const int k = route.GetStep(0);
          SetUnitDestination(static_cast<GridIndex>(x + kOctantDx[static_cast<size_t>(k)]),
                             static_cast<GridIndex>(y + kOctantDy[static_cast<size_t>(k)]));
        }
        SetFlag1000000(true);
      }
      *chosen = true;
      return true;
    }
    case kSupportTactic:
      // The support position is sought only on a replan. If none is found, an uncommanded
      // battalion drops to reserve on the same objective and its move ends here.
      if (Has(*this, UnitFlag::replan) && MoveToSupportPosition(this) < 1 && !Has(*this, UnitFlag::commanded)) {
        SetUnitOrders(GroundOrders::reserve, GetUnitObjectiveID());
        return false;
      }
      return true;
    case kFollowTactic:
      if (BattalionClass* leader = Leader(*this); leader != nullptr) {
        GridIndex lx = 0, ly = 0;
        // Heads for where the leader is going; a leader without a waypoint is followed to the cell
        // it stands on.
        if (!WaypointCell(*leader, &lx, &ly)) leader->GetLocation(&lx, &ly);
        SetUnitDestination(lx, ly);
        SetFlag1000000(true);
        *chosen = true;
      }
      return true;
    default: return true;
  }
}

// Runs before the waypoint is read, so that no stage follows an outdated route. A replan only
// discards path and waypoints, leaving TakeWaypointCell to build new ones; an ended detour
// rebuilds them at once and restarts the move clock.
void BattalionClass::RenewRoute(CampaignTime now) {
  if (Has(*this, UnitFlag::replan)) {
    ClearPath();
    DisposeWaypoints();
    SetFlag8(false);
  }
  if (Has(*this, UnitFlag::detourEnded)) {
    ClearPath();
    DisposeWaypoints();
    BuildGroundWaypoints(this);
    SetLastMove(now);
    SetFlag8000000(false);
  }
}

void BattalionClass::StandOnDestination() {
  // The holding flag survives while the battalion is engaged, even on its destination.
  if (Has(*this, UnitFlag::holdingPosition) && !IsEngaged()) SetFlag200000(false);
  // With kNoHeading the battalion keeps the heading it arrived with.
  if (finalHeading_ != kNoHeading) heading_ = finalHeading_;
}

// On entry nx and ny hold the destination, on a true return the cell to head for next.
bool BattalionClass::TakeWaypointCell(GridIndex x, GridIndex y, GridIndex* nx, GridIndex* ny, bool* hadWaypoint) {
  const GridIndex dx = *nx, dy = *ny;
  if (GetCurrentUnitWP() == nullptr) {
    if (BuildGroundWaypoints(this) < 0) {
      // With no route to be had the objective is given up, so the next cycle looks for another
      // instead of retrying this one.
      SetUnitObjective(vuNullId);
      return false;
    }
  }
  if (!WaypointCell(*this, nx, ny)) {
    *nx = dx, *ny = dy;
    return true;
  }
  *hadWaypoint = true;
  // Already standing on the waypoint, so the next one is taken. If there is none, nx and ny still
  // hold the own cell and KeepGridPath treats the battalion as arrived.
  if (*nx == x && *ny == y) {
    AdvanceWaypoint();
    WaypointCell(*this, nx, ny);
    if (CampBaseClass* reached = GetObjectiveAt(*nx, *ny); reached != nullptr) lastObjective_ = reached->Id();
  }
  return true;
}

bool BattalionClass::TacticLetsMove(CampaignTime now, GridIndex x, GridIndex y, GridIndex* nx, GridIndex* ny) {
  switch (GetTactic()) {
    case kFollowTactic:
      if (BattalionClass* leader = Leader(*this); leader != nullptr) {
        GridIndex wx = 0, wy = 0, lx = 0, ly = 0;
        if (WaypointCell(*leader, &wx, &wy)) {
          leader->GetLocation(&lx, &ly);
          const int64_t near = GridDistanceSquared(x, y, lx, ly);
          // A follower waits while the squared distance to its leader is below 25: offsets of 3
          // and 3 give 18 and it waits, 3 and 4 give 25 and it may go. It also waits when it is
          // nearer the leader's waypoint than the leader, so that it does not overtake.
          if (near < 25 || GridDistanceSquared(x, y, wx, wy) < GridDistanceSquared(lx, ly, wx, wy)) *nx = x, *ny = y;
        }
      }
      return true;
    case kHaltTactic: *nx = x, *ny = y; return true;
    case kAirliftTactic:
      // With its own id as cargo the battalion stays out of grid movement. After more than 600000
      // ms since its last move it gives up the airlift, but still answers false, so it moves on
      // its own from the next cycle. Another id as cargo pins it to its cell.
      if (GetCargoId() == Id()) {
        if (now - GetLastMove() > kAirliftWait) {
          SetFlag800(true);
          SetTactic(0);
          SetCargoId(vuNullId);
        }
        return false;
      }
      if (GetCargoId() != vuNullId) *nx = x, *ny = y;
      return true;
    default: return true;
  }
}

bool BattalionClass::KeepGridPath(CampaignTime now, GridIndex x, GridIndex y, GridIndex nx, GridIndex ny,
                                  CampBaseClass* objective) {
  if (nx == x && ny == y) {
    if (GetUnitRole() == kAttackRole && objective != nullptr && GetRelations(GetTeam(), objective->GetTeam()) < 2) {
      SetFlag4(false);
      objective->SetArrivalFlag(false);
    }
    ClearPath();
    SetFlag400(false);
    return true;
  }
  SetFlag400(true);
  // A path in hand is followed without checking that it ends at nx, ny. Code that changes the
  // route must therefore call ClearPath, as RenewRoute does.
  if (path_.GetNextStep() != kNoStep) return true;
  CampPath found;
  if (FindGridPath(&found, x, y, nx, ny) < 0 || found.GetLength() == 0) {
    char name[64] = {};
    GetName(name, sizeof name, 0);
    LogPrint(LogCat::groundtasking, LogLevel::trace, "%s (%d) %d,%d couldn't find path to %d,%d @ %s\n", name,
             GetCampID(), x, y, nx, ny, GetTimeString(GetCampaignTime(), true).c_str());
    // Without a path the waypoints are rebuilt from the present cell and the search waits for the
    // next cycle.
    ClearPath();
    DisposeWaypoints();
    BuildGroundWaypoints(this);
    SetLastMove(now);
    return false;
  }
  path_ = found;
  return true;
}

void BattalionClass::StepOverGrid() {
  // One pass more than kMaxSteps, which leaves room for the closing pass that finds the path used
  // up.
  for (int guard = 0; guard <= CampPath::kMaxSteps; ++guard) {
    const int k = path_.GetNextStep();
    // A retreating battalion faces back the way it came: step 1 gives heading 5, step 6 gives
    // heading 2.
    if (k != kNoStep) heading_ = static_cast<uint8_t>(GetTactic() == kRetreatTactic ? (k + 4) % 8 : k);
    if (k < kNoStep) {
      // The path advances only after a successful step, so a step that fails now is tried again
      // next cycle.
      if (MoveStep(k) <= 0) break;
      path_.Advance();
      if (GetMoved() > kMovesPerSupply) {
        SetSupply(std::max(supply_ - 1, 0));
        SetMoved(0);
      }
      continue;
    }
    // Reached only when the path has run out. A battalion stopped midway by MoveStep leaves the
    // loop above and regains no fatigue.
    ClearPath();
    MoveStep(kNoStep);
    if (fatigue_ > 0) {
      // In reserve recovery is certain; under other orders it is a coin toss between 0 and 1. The
      // product is cut to a whole number, so a multiplier of 2.5 takes off 2 points and one of 0.8
      // none.
      const int m = GetUnitOrders() == GroundOrders::reserve ? 1 : platform::Rand() % 2;
      SetFatigue(std::max(fatigue_ - static_cast<int>(m * gCampAIInputs.TERegainRateMultiplier), 0));
    }
    break;
  }
}

// Counterpart of the advance in TakeWaypointCell: that one handles a cycle begun on the waypoint,
// this one a waypoint reached by stepping.
void BattalionClass::PassWaypoint() {
  AdvanceWaypoint();
  GridIndex wx = 0, wy = 0;
  if (WaypointCell(*this, &wx, &wy)) {
    if (CampBaseClass* reached = GetObjectiveAt(wx, wy); reached != nullptr) lastObjective_ = reached->Id();
  }
}
