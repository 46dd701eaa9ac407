// A flight's movement pass: the goal its tactic or its route gives, the cell-by-cell steps that
// turn at most an octant each, the fuel the pass burns, the climb or descent toward the
// waypoint's altitude (and the fall of a flight out of fuel), and the heading it ends facing.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kTakeoffAction = 1;
constexpr uint32_t kTargetPoint = 0x1, kHoldPoint = 0x40, kKeepAltitude = 0x800;
constexpr uint8_t kFirstStrike = 13, kLastStrike = 18;
constexpr CampaignTime kMsPerMinute = 60000, kRefuelRequestLife = 4000, kAbortArrival = 180000;
constexpr int kInterceptCells = 10;
constexpr int kTankerOffsetCells = 5;
constexpr int kFuelDescentFeet = 250;
constexpr float kClimbPerCellFeet = 1639.99f;
constexpr double kReachedSquared = 1.2;
constexpr double kRadiansPerDegree = 0.01745329;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kOctantOffset = 0.3839;
constexpr double kOctantsPerRadian = 1.273;
constexpr int kAirTargetClass = 5;

// The tactics the pass tells apart.
namespace Tactic {
enum : uint8_t { none = 0, joinTanker = 3, goHome = 7, route = 8, abort = 12 };
}

// How the flight faces at the end of the pass.
enum class Facing { none, octant, waypoint };

bool IsFighting(int tactic) { return tactic == 1 || tactic == 2 || tactic == 4 || tactic == 5; }

bool InsideMap(GridIndex x, GridIndex y) { return x >= 0 && y >= 0 && x < GridWidth() && y < GridHeight(); }

// Whether a point in feet lies on the map's cells (tested before it is turned into cells, which a
// point far off the map does not fit).
bool FeetInsideMap(float x, float y) {
  const float cellX = y / kGridCellFeet, cellY = x / kGridCellFeet;
  return cellX >= 0.0f && cellY >= 0.0f && cellX < static_cast<float>(GridWidth()) &&
         cellY < static_cast<float>(GridHeight());
}

int SquaredCells(GridIndex ax, GridIndex ay, GridIndex bx, GridIndex by) {
  const int dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

// The heading turned one octant toward the steering octant v (8: the turn the rule gives for it).
int TurnOneOctant(int heading, int v) {
  if (v == heading) return heading;
  int turned = heading;
  if (v > heading) turned = v - heading < 5 ? heading + 1 : heading - 1;
  if (v < heading) turned = heading - v < 5 ? heading - 1 : heading + 1;
  return (turned + 8) % 8;
}

bool Flying(const FlightClass& flight) { return (flight.GetUnitFlags() & UnitFlag::moving) != 0; }

bool IsLocalPlayersLiveFlight(const FlightClass* flight) {
  const auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  if (session == nullptr || session->PlayerFlight() != flight) return false;
  const auto* aircraft = dynamic_cast<const VortanEntity*>(session->PlayerEntity());
  return aircraft != nullptr && !aircraft->IsDead();
}

}  // namespace

// The goal of one pass: the cell, whether the route gives it, and how the flight faces.
struct FlightClass::MoveGoal {
  GridIndex x = 0, y = 0;
  bool followRoute = false;
  Facing facing = Facing::none;
};

int FlightClass::MoveUnit(CampaignTime) {
  if ((GetUnitFlags() & UnitFlag::inPlay) == 0) return 0;
  WayPointClass* current = GetCurrentUnitWP();
  if (current == nullptr) return IsAggregate() && Flying(*this) ? MoveWithoutRoute() : -1;
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  if (current->GetWPAction() == kTakeoffAction && TakeoffPhase(current, now) >= 0) return 0;
  if ((GetUnitFlags() & UnitFlag::pilotsAssigned) == 0) {
    SquadronClass* squadron = GetSquadron();
    if ((squadron == nullptr || squadron->AssignPilots(this) == 0) && !IsLocalPlayersLiveFlight(this)) {
      CancelFlight();
      return -1;
    }
  }
  SetFlag400(true);
  SetEmitting(true);
  if ((GetUnitFlags() & UnitFlag::refuelAsked) != 0 && now - GetRefuelRequestTime() > kRefuelRequestLife) {
    SetFlag1000000(false);
  }
  if (!IsAggregate()) return 0;

  WayPointClass* w = GetMoveWaypoint();
  if (w == nullptr) return IsDead() ? -1 : MoveWithoutRoute();
  const int tactic = StrikeTactic(ChooseTactic());
  const bool clamped = ClampIntoMap();

  MoveGoal goal;
  const int chosen = GoalByTactic(tactic, w, &goal);
  if (chosen != 1) return chosen;
  if (goal.followRoute) {
    w = GetCurrentUnitWP();
    if (w == nullptr) return -1;
  }
  return FlyToGoal(&goal, w, clamped);
}

// A flight whose route is over (its fight outlasted every waypoint it need not reach, say) still
// chooses its tactic each pass, so it neither keeps a fight it no longer has nor hangs where the
// route left it: it fights on while it has a target, and otherwise flies home and lands. One with
// no usable home (no squadron) holds where it is.
int FlightClass::MoveWithoutRoute() {
  const int tactic = StrikeTactic(ChooseTactic());
  const bool clamped = ClampIntoMap();
  MoveGoal goal;
  if (CampBaseClass* target = GetTarget(); IsFighting(tactic) && target != nullptr) {
    FightGoal(target, &goal);
  } else {
    CampBaseClass* home = GetUnitAirbase();
    if (IsAirbaseUsable(home) == 0) return -1;
    SetTactic(Tactic::goHome);
    GridIndex x = 0, y = 0;
    GetLocation(&x, &y);
    home->GetLocation(&goal.x, &goal.y);
    if (goal.x == x && goal.y == y) {
      LogPrint(LogCat::campaign, LogLevel::trace, "Flight %d: route over, landed home", GetCampID());
      SettleAircraftAndPilots(true, true);
      return -1;
    }
    goal.facing = Facing::octant;
  }
  return FlyToGoal(&goal, nullptr, clamped);
}

// The steps toward the goal, the fuel they burn, the climb or descent and the facing after them.
int FlightClass::FlyToGoal(MoveGoal* goal, WayPointClass* w, bool clamped) {
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  int moved = 0;
  if (goal->x != x || goal->y != y) {
    const CampaignTime before = lastMove_;
    const int stepped = StepTowards(goal, &w, clamped, &moved);
    if (stepped < 0) return stepped;
    if (moved > 0) {
      const UnitClassData* data = GetUnitClassData();
      const int64_t spent = std::min<int64_t>(static_cast<int64_t>(lastMove_ - before), kMsPerMinute);
      if (data != nullptr) AddFuelUsed(static_cast<int32_t>(data->Rate * spent / kMsPerMinute));
      MissionEvaluationFlightMoved(this);
    }
    if (!SettleAltitude(GetCurrentUnitWP(), moved)) return 0;
  }
  FaceAfterMove(static_cast<int>(goal->facing), GetCurrentUnitWP());
  const uint32_t aborting = UnitFlag::engaged | UnitFlag::cargoPaired | UnitFlag::brokeWithLosses;
  if ((GetUnitFlags() & aborting) == aborting) Abort();
  return 0;
}

int FlightClass::StrikeTactic(int tactic) const {
  const int mission = GetUnitMission();
  if (mission >= kFirstStrike && mission <= kLastStrike) {
    for (const WayPointClass* p = GetFirstUnitWP(); p != nullptr; p = p->GetNextWP()) {
      if ((p->GetWPFlags() & kTargetPoint) == 0) continue;
      const CampBaseClass* target = p->GetWPTarget();
      if (target != nullptr && target->GetTeam() == GetTeam()) tactic = Tactic::abort;
      break;
    }
  }
  if ((GetUnitFlags() & UnitFlag::mustAbort) != 0) tactic = Tactic::abort;
  return tactic;
}

bool FlightClass::ClampIntoMap() {
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  if (InsideMap(x, y)) return false;
  SetGridLocation(static_cast<GridIndex>(std::clamp<int>(x, 0, std::max(GridWidth() - 1, 0))),
                  static_cast<GridIndex>(std::clamp<int>(y, 0, std::max(GridHeight() - 1, 0))));
  LogPrint(LogCat::campaign, LogLevel::trace, "Had to move flight with ID %d into the map", GetCampID());
  return true;
}

int FlightClass::GoalByTactic(int tactic, WayPointClass* w, MoveGoal* goal) {
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  if (IsFighting(tactic)) {
    if (CampBaseClass* target = GetTarget(); target != nullptr) FightGoal(target, goal);
  } else if (tactic == Tactic::joinTanker) {
    auto* tanker = dynamic_cast<FlightClass*>(vuDatabase->Find(GetTankerId()));
    if (tanker == nullptr) {
      SetFlag1000000(false);
      return 0;
    }
    int d = tanker->GetHeading() - GetHeading();
    while (d > 4) d -= 8;
    while (d < -4) d += 8;
    const int offset = (tanker->GetHeading() + (d > 0 ? 6 : 2)) % 8;
    goal->x = static_cast<GridIndex>(x + kTankerOffsetCells * kOctantDx[offset]);
    goal->y = static_cast<GridIndex>(y + kTankerOffsetCells * kOctantDy[offset]);
    goal->facing = Facing::octant;
  } else if (tactic == Tactic::goHome) {
    CampBaseClass* home = GetUnitAirbase();
    if (IsAirbaseUsable(home) != 0) {
      home->GetLocation(&goal->x, &goal->y);
      if (goal->x == x && goal->y == y) {
        SettleAircraftAndPilots(true, true);
        return -1;
      }
    } else {
      Abort();
    }
    goal->facing = Facing::octant;
  } else if (tactic == Tactic::abort) {
    if (GetUnitMission() != FlightMission::abort) {
      Abort();
      DropAirToGroundStores();
      SetUnitMission(FlightMission::abort);
      SetTimeOnTarget(0);
      SkipToLandingWaypoint();
      WayPointClass* landing = GetCurrentUnitWP();
      if (landing == nullptr) {
        ReturnToSquadron();
        return -1;
      }
      landing->SetWPArrive(CurrentCampaign().CurrentTime.load() + kAbortArrival);
      GridIndex lx = 0, ly = 0;
      landing->GetWPLocation(&lx, &ly);
      SetUnitDestination(lx, ly);
      w = landing;
    }
    w->GetWPLocation(&goal->x, &goal->y);
    goal->followRoute = true;
    return 1;
  } else if (tactic != Tactic::none && tactic != Tactic::route) {
    w->GetWPLocation(&goal->x, &goal->y);
  }
  if (goal->x == 0 || goal->y == 0) RouteGoal(w, goal);
  return 1;
}

// The target's cell, or its intercept point when far; the cell ahead when on the target's.
void FlightClass::FightGoal(CampBaseClass* target, MoveGoal* goal) {
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  target->GetLocation(&goal->x, &goal->y);
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  if (target->IsUnit() && SquaredCells(x, y, goal->x, goal->y) > kInterceptCells * kInterceptCells &&
      GetInterceptPoint(target, &px, &py, &pz, false) != 0 && FeetInsideMap(px, py)) {
    goal->x = FeetToGrid(py);
    goal->y = FeetToGrid(px);
  }
  if (goal->x == x && goal->y == y && GetHeading() < kNoHeading) {
    goal->x = static_cast<GridIndex>(x + kOctantDx[GetHeading()]);
    goal->y = static_cast<GridIndex>(y + kOctantDy[GetHeading()]);
  }
  goal->facing = Facing::octant;
}

void FlightClass::RouteGoal(WayPointClass* w, MoveGoal* goal) const {
  w->GetWPLocation(&goal->x, &goal->y);
  goal->followRoute = true;
  goal->facing = Facing::waypoint;
  if (w->GetWPArrivalTime() > GetWaypointETA() && !IsBroken() && GetHeading() < kNoHeading) {
    // Early: hold away from the waypoint for a cell.
    GridIndex x = 0, y = 0;
    GetLocation(&x, &y);
    const int away = (GetHeading() + 4) % 8;
    goal->x = static_cast<GridIndex>(x + kOctantDx[away]);
    goal->y = static_cast<GridIndex>(y + kOctantDy[away]);
  }
}

int FlightClass::StepTowards(MoveGoal* goal, WayPointClass** w, bool clamped, int* moved) {
  GridIndex fromX = 0, fromY = 0;
  GetLocation(&fromX, &fromY);
  const WayPointClass* previous = goal->followRoute ? (*w)->GetPrevWP() : nullptr;
  if (previous != nullptr && ((*w)->GetWPFlags() & kHoldPoint) == 0) previous->GetWPLocation(&fromX, &fromY);
  for (bool more = true; more;) {
    GridIndex x = 0, y = 0;
    GetLocation(&x, &y);
    int v = DirectionAlongLine(fromX, fromY, goal->x, goal->y, x, y);
    if (v >= kNoHeading) {
      v = kNoHeading;
      more = false;
    }
    // A flight without a heading yet (just off the ground) faces the way it steers.
    const int octant = clamped || GetHeading() >= kNoHeading ? v : TurnOneOctant(GetHeading(), v);
    const bool stepped = MoveStep(octant) > 0;
    if (stepped) {
      ++*moved;
      GetLocation(&x, &y);
      if (goal->followRoute && SquaredCells(x, y, goal->x, goal->y) < kReachedSquared) {
        fromX = goal->x;
        fromY = goal->y;
        *w = GetMoveWaypoint();
        if (*w == nullptr) return -1;
        (*w)->GetWPLocation(&goal->x, &goal->y);
      }
      if (!InsideMap(x, y)) {
        SettleAircraftAndPilots(true, false);
        return -1;
      }
      SetHeading(static_cast<uint8_t>(octant));
    }
    if (TimeSinceCombat() > GetCombatCheckInterval()) DoCombat();
    if (!stepped) break;
  }
  return 0;
}

bool FlightClass::SettleAltitude(const WayPointClass* w, int moved) {
  const auto north = static_cast<float>(XPos()), east = static_cast<float>(YPos());
  const int altitude = GetUnitAltitude();
  if (GetFuelMargin(255) == 0) {
    const int lower = altitude - kFuelDescentFeet;
    if (TerrainMEA(north, east) >= static_cast<float>(lower)) {
      KillUnit();
      return false;
    }
    SetUnitAltitude(lower);
    return true;
  }
  if (w == nullptr || (w->GetWPFlags() & kKeepAltitude) != 0) return true;
  const float wanted = -AdjustForMEA(north, east, -static_cast<float>(w->GetWPAltitude()));
  const float reach = static_cast<float>(moved) * kClimbPerCellFeet;
  const float change = std::clamp(wanted - static_cast<float>(altitude), -reach, reach);
  SetUnitAltitude(static_cast<int>(static_cast<float>(altitude) + change));
  return true;
}

void FlightClass::FaceAfterMove(int facing, WayPointClass* w) {
  if (static_cast<Facing>(facing) == Facing::octant && GetHeading() < kNoHeading) {
    SetYPR(static_cast<float>(GetHeading() * 45 * kRadiansPerDegree), 0.0f, 0.0f);
  } else if (static_cast<Facing>(facing) == Facing::waypoint && w != nullptr) {
    float north = 0.0f, east = 0.0f, z = 0.0f;
    w->GetLocation(&north, &east, &z);
    double yaw = std::atan2(east - YPos(), north - XPos());
    if (yaw < 0.0) yaw += kTwoPi;
    SetYPR(static_cast<float>(yaw), 0.0f, 0.0f);
    // The octant as DirectionTo gives it, so that the next pass steers from the heading it faces.
    SetHeading(static_cast<uint8_t>(std::lrint((yaw + kOctantOffset) * kOctantsPerRadian) % 8));
  }
}

int FlightClass::DetectOnMove() { return IsEngaged() || GetMoved() % 5 != 0 ? ChooseTarget() : 0; }

int FlightClass::DropAirToGroundStores() {
  for (int i = 0; i < loadoutCount_; ++i) {
    LoadoutStruct& loadout = loadouts_[i];
    for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
      if (loadout.WeaponID[h] == 0 || GetWeaponHitChance(loadout.WeaponID[h], kAirTargetClass) > 0) continue;
      loadout.WeaponID[h] = 0;
      loadout.WeaponCount[h] = 0;
    }
  }
  if (loadoutCount_ > 0) MarkLoadoutDirty();
  return 1;
}

void FlightClass::CheckFlightEnd(bool mayKill) {
  if (!IsLocal() || IsDead()) return;
  if (!mayKill && CountVehicles() == 0) return;
  SettleAircraftAndPilots(false, true);
}
