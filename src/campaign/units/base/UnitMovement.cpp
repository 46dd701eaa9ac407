// UnitClass: the waypoint operations every unit kind uses, its destination and its formation's
// cruise speed.
#include <algorithm>
#include <cmath>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitCombat.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/connection/UIComms.h"
#include "vu/core/VuDatabase.h"

namespace {

// Both the starting value of the search for the slowest element and the answer when nothing brings
// the minimum below kWarpSpeed.
constexpr int kNoSpeed = 9999;
constexpr int kWarpSpeed = 9001;
// Directions 0 to 7 are steps to a neighbouring cell. MoveStep also indexes its octant tables with
// 8, so they need a ninth entry.
constexpr int kNoDirection = 8;

// The 1-based position of the waypoint in the chain; one past the end when it is not there.
uint16_t PositionOf(const WayPointClass* first, const WayPointClass* waypoint) {
  // Counting from 1 leaves 0 free to mean "no current waypoint". In a chain A, B, C, B gives 2 and
  // a waypoint that is not there gives 4.
  uint16_t n = 1;
  for (const WayPointClass* point = first; point != nullptr && point != waypoint; point = point->GetNextWP()) ++n;
  return n;
}

}  // namespace

void UnitClass::SetCurrentWaypoint(WayPointClass* waypoint) {
  if (wayPoints_ == nullptr || waypoint == nullptr) {
    currentWaypoint_ = 0;
    return;
  }
  const uint16_t number = PositionOf(wayPoints_, waypoint);
  // Choosing the waypoint that is already current marks nothing dirty.
  if (number == currentWaypoint_) return;
  currentWaypoint_ = number;
  MakeUnitDirty(UnitChange::currentWaypoint, 76);
}

void UnitClass::AdvanceWaypoint() {
  ++currentWaypoint_;
  // Running off the end resets the number to 0: with three waypoints, 3 becomes 4, finds nothing
  // and ends as 0. From 0, the next call starts again at 1.
  if (GetCurrentUnitWP() == nullptr) currentWaypoint_ = 0;
  MakeUnitDirty(UnitChange::currentWaypoint, 75);
}

// Appends at the end of the chain. The returned pointer is the linked waypoint itself, so a caller
// may adjust it but must not free it.
WayPointClass* UnitClass::AddUnitWP(GridIndex x, GridIndex y, int altitudeFeet, float speed, CampaignTime arrival,
                                    CampaignTime stationTime, uint8_t action) {
  auto* waypoint = new WayPointClass;
  waypoint->SetWaypoint(x, y, altitudeFeet, speed, arrival, stationTime, action, 0);
  if (wayPoints_ == nullptr) {
    wayPoints_ = waypoint;
    // The first waypoint of an empty route becomes the current one at once; later ones leave the
    // current number alone.
    SetCurrentWaypointNum(1);
  } else {
    WayPointClass* last = wayPoints_;
    while (last->GetNextWP() != nullptr) last = last->GetNextWP();
    last->InsertAfter(waypoint);
  }
  SendWaypointUpdate();
  return waypoint;
}

WayPointClass* UnitClass::AddWPAfter(WayPointClass* after, GridIndex x, GridIndex y, int altitudeFeet, float speed,
                                     CampaignTime arrival, CampaignTime stationTime, uint8_t action) {
  auto* waypoint = new WayPointClass;
  waypoint->SetWaypoint(x, y, altitudeFeet, speed, arrival, stationTime, action, 0);
  if (after != nullptr && wayPoints_ != nullptr) {
    after->InsertAfter(waypoint);
  } else {
    // With no waypoint to follow, the new one becomes the head and the old head is linked behind
    // it.
    if (wayPoints_ != nullptr) waypoint->InsertAfter(wayPoints_);
    wayPoints_ = waypoint;
  }
  SendWaypointUpdate();
  return waypoint;
}

void UnitClass::DeleteUnitWP(WayPointClass* waypoint) {
  {
    const NamedLockGuard campaign(campCritical);
    if (wayPoints_ == nullptr || waypoint == nullptr) return;
    // The head has to move on before DeleteWP, while the waypoint's next link can still be read.
    if (waypoint == wayPoints_) wayPoints_ = waypoint->GetNextWP();
    waypoint->DeleteWP();
  }
  // Sent after the inner block has released campCritical. The early return for an empty route or a
  // null waypoint sends nothing.
  SendWaypointUpdate();
}

// Destinations are stored plus one, so 0 on either axis means "not set": a stored (11, 21) is cell
// (10, 20). A unit without one takes its nearest parent's that has one. The climb stops at an
// inactive unit or at the top, and an axis still unset there yields 0 minus 1. Either output
// pointer may be null.
void UnitClass::GetDestination(GridIndex* x, GridIndex* y) const {
  const UnitClass* unit = this;
  while (unit->destX_ == 0 || unit->destY_ == 0) {
    const UnitClass* parent = unit->IsInactive() ? nullptr : unit->GetUnitParent();
    if (parent == nullptr) break;
    unit = parent;
  }
  if (x != nullptr) *x = static_cast<GridIndex>(unit->destX_ - 1);
  if (y != nullptr) *y = static_cast<GridIndex>(unit->destY_ - 1);
}

// Because GetDestination climbs to the parents, an element with no destination of its own is
// compared with its formation's.
bool UnitClass::AtDestination() const {
  GridIndex x = 0, y = 0, dx = 0, dy = 0;
  GetLocation(&x, &y);
  GetDestination(&dx, &dy);
  return x == dx && y == dy;
}

// A formation moves at the pace of its slowest element: cruise speeds 40, 25 and 60 give 25. A
// unit that is no parent, or has no elements, answers with its own speed.
int UnitClass::GetFormationCruiseSpeed() const {
  if (!IsParent() || GetElementCount() == 0) return GetCruiseSpeed();
  int lowest = kNoSpeed;
  for (int i = 0; i < GetElementCount(); ++i) {
    if (const UnitClass* element = GetElement(i); element != nullptr) lowest = std::min(lowest, element->GetCruiseSpeed());
  }
  if (lowest >= kWarpSpeed) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Warning: Unit %d exceeding maximum warp!\n", GetCampID());
    return kNoSpeed;
  }
  return lowest;
}

// Milliseconds between supplies, or -1 for a unit that is neither battalion nor squadron.
// Battalions of role 1 get 20 minutes, others 3 hours. A squadron's interval is ActionTimeOut in
// hours, halved during a full offensive: 4 hours becomes 7200000.
int64_t UnitClass::GetSupplyInterval() const {
  constexpr int64_t kHour = 3600000;
  if (IsBattalion()) return GetUnitRole() == 1 ? 1200000 : 3 * kHour;
  if (!IsSquadron()) return -1;
  int64_t interval = gCampAIInputs.ActionTimeOut * kHour;
  const TeamClass* team = OwnerTeam();
  if (team != nullptr && team->Data().groundAction.type == GroundAction::fullOffensive) interval /= 2;
  return interval;
}

void UnitClass::LoadCargo() {
  // The pairing flag makes a repeated call harmless. It is set last, so a cargo that was not found
  // leaves this unit unpaired and a later call can try again.
  if (IsCargoPaired()) return;
  UnitClass* cargo = AsUnit(vuDatabase != nullptr ? vuDatabase->Find(cargoId_) : nullptr);
  if (cargo == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Unit %d Cargo is missing!\n", GetCampID());
    return;
  }
  LogPrint(LogCat::campaign, LogLevel::notice, "Unit %d picking up unit %d.\n", GetCampID(), cargo->GetCampID());
  cargo->SetCargo(true);
  cargo->SetCargoPaired(true);
  // The link runs both ways: the carrier's cargo id names the cargo, and the cargo's names the
  // carrier.
  cargo->SetCargoId(Id());
  cargo->SendUnitMessageToGame(Id(), UnitMsgCode::cargo, 1, 0, 0);
  SetCargoPaired(true);
}

// The speed that reaches the current waypoint on time, capped at the unit's top speed. With 20
// cells to go and 1800000 ms left, it is 20 * 3600000 / 1800000 = 40 cells an hour.
int UnitClass::GetSpeedForSchedule() const {
  const int top = IsParent() ? GetFormationCruiseSpeed() : GetMaxSpeed();
  const WayPointClass* waypoint = GetCurrentUnitWP();
  if (waypoint == nullptr) return top;
  GridIndex x = 0, y = 0, wx = 0, wy = 0;
  GetLocation(&x, &y);
  waypoint->GetWPLocation(&wx, &wy);
  // Time is counted from the last move, not from now, because the unit's grid location dates from
  // that move.
  const int64_t lastMove = static_cast<int64_t>(CurrentCampaign().CurrentTime.load()) - TimeSinceMove();
  const int64_t arrival = waypoint->GetWPArrivalTime();
  // A unit that is due or late goes flat out; this also keeps the divisor below positive.
  if (lastMove >= arrival) return top;
  double speed = GridDistance(x, y, wx, wy) * 3600000.0 / static_cast<double>(arrival - lastMove);
  // A flight with time to spare still keeps at least half its top speed.
  if (IsFlight()) speed = std::max(speed, top / 2.0);
  return std::min(static_cast<int>(std::lround(speed)), top);
}

namespace {

constexpr int kEngineerRole = 7;
constexpr int kRoadTactic = 1, kColumnTactic = 3;
// Compared with a squared distance: 5 by 2 cells gives 29 and is not a long way, 6 by 0 gives 36
// and is.
constexpr int64_t kLongWaySquared = 30;

}  // namespace

int UnitClass::FindObjectivePath(CampPath* path, CampBaseClass* from, CampBaseClass* to) const {
  PathRequest request;
  request.team = GetTeam();
  request.movementType = GetMovementType();
  request.maxSearch = gCampAIInputs.ObjGroundPathMaxSearch;
  // The engineers' value is 13 with the 128 bit added. This assignment replaces the request's
  // default flags, whereas FindGridPath adds to them.
  if (ClassByte(VU_DOMAIN) == UnitDomain::land) request.flags = GetUnitNormalRole() == kEngineerRole ? 141 : 13;
  return GetObjectivePath(path, from, to, request);
}

int UnitClass::FindGridPath(CampPath* path, GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) const {
  PathRequest request;
  request.team = GetTeam();
  request.movementType = GetMovementType();
  request.maxSearch = gCampAIInputs.GroundPathMax;
  if (ClassByte(VU_DOMAIN) == UnitDomain::land) {
    if (GetTactic() == kRoadTactic || GetTactic() == kColumnTactic || GridDistanceSquared(x1, y1, x2, y2) > kLongWaySquared) {
      request.flags |= 9;
    }
    if (GetUnitNormalRole() == kEngineerRole) request.flags |= CellCostFlag::bridgesStand;
  }
  return GetGridPath(path, x1, y1, x2, y2, request);
}

namespace {
// The radio calls of a drop: the drop itself and the flight's report of it.
constexpr int kDropOffCall = 5, kDroppedOffCall = 6;
}  // namespace

void UnitClass::UnloadCargo() {
  if (!IsCargoPaired()) return;
  SetCargoPaired(false);
  // The id is copied before it is cleared, since the lookup needs it. Clearing first means a
  // carrier whose cargo has vanished still ends up empty.
  const VU_ID cargoId = cargoId_;
  cargoId_ = vuNullId;
  UnitClass* cargo = AsUnit(vuDatabase != nullptr ? vuDatabase->Find(cargoId) : nullptr);
  if (cargo == nullptr) return;
  if (IsFlight() && IsAggregate()) {
    for (const int call : {kDropOffCall, kDroppedOffCall}) {
      RadioChatterMsg* message = NewRadioCall(vuNullId, Id(), GetPlayerVoiceId(), call, LocalGameTarget());
      if (message != nullptr) SendRadioChatter(message);
    }
  }
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  LogPrint(LogCat::campaign, LogLevel::notice, "Unit %d dropping off unit %d at %d,%d.\n", GetCampID(),
           cargo->GetCampID(), x, y);
  cargo->SetCargoPaired(false);
  cargo->SetCargoId(vuNullId);
  cargo->SetCargo(false);
  cargo->SetGridLocation(x, y);
  // Stored plus one, (x, y) names the cell one step south-west of the drop cell.
  if (x != 0 && y != 0) {
    cargo->SetUnitDestination(static_cast<GridIndex>(x - 1), static_cast<GridIndex>(y - 1));
  } else {
    // On the west or south edge, one step further would fall below zero, so the drop cell itself
    // is passed.
    cargo->SetUnitDestination(x, y);
  }
  // Restarts the movement clock, so time spent aboard does not count towards the cargo's next
  // step.
  cargo->SetLastMove(CurrentCampaign().CurrentTime.load());
  cargo->SendUnitMessageToGame(Id(), UnitMsgCode::cargo, 0, 0, 0);
}

void UnitClass::DisposeWaypoints() {
  const bool had = wayPoints_ != nullptr;
  {
    const NamedLockGuard campaign(campCritical);
    // Reset under the same lock as the chain, so that a thread holding campCritical does not find
    // a number that refers to a disposed waypoint.
    currentWaypoint_ = 0;
    DisposeWayPoints();
  }
  if (!had) return;
  if (IsFlight()) MakeUnitDirty(UnitChange::waypoints, 77);
  MakeUnitDirty(UnitChange::currentWaypoint, 78);
}

void UnitClass::RescheduleRoute() {
  if (WayPointClass* current = GetCurrentUnitWP(); current != nullptr) {
    GridIndex x = 0, y = 0;
    GetLocation(&x, &y);
    SetWPTimesFrom(current, x, y, static_cast<float>(GetCruiseSpeed()), 0);
  }
  for (int i = 0; i < GetElementCount(); ++i) {
    // Passing over this unit itself prevents endless recursion. Elements are rescheduled even when
    // their parent has no current waypoint.
    if (UnitClass* element = GetElement(i); element != nullptr && element != this) element->RescheduleRoute();
  }
}

// Returns 1 after a step, 0 when no step was due or possible, and -1 when the unit was put back in
// its old cell. A direction above 8 just restarts the movement clock.
int UnitClass::MoveStep(int direction) {
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  if (direction > kNoDirection) {
    SetLastMove(now);
    return 0;
  }
  if (direction < 0 || !IsAggregate() || !IsReal()) return 0;
  const CampaignTime cost = GetMoveTime(this, direction);
  if (cost == 0 || TimeSinceMove() < cost) return 0;
  // Charging the cost, rather than setting the clock to now, keeps spare time: with 25 minutes
  // saved and a cost of 10, two calls can step and 5 minutes remain.
  AddToLastMove(cost);
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  // The clamp holds the unit on the map; the inner max keeps its upper bound from dropping below
  // zero when there is no grid.
  const auto nx = static_cast<GridIndex>(std::clamp(x + kOctantDx[direction], 0, std::max(GridWidth() - 1, 0)));
  const auto ny = static_cast<GridIndex>(std::clamp(y + kOctantDy[direction], 0, std::max(GridHeight() - 1, 0)));
  SetGridLocation(nx, ny);
  SetMoved(static_cast<uint8_t>(GetMoved() + 1));
  // Detection runs with the unit already in the new cell. If it is negative the location is
  // restored, but the time spent and the moved count stay.
  if (DetectOnMove() < 0 || direction == kNoDirection) {
    SetGridLocation(x, y);
    return -1;
  }
  if (IsBattalion()) FreeFormationPoints();
  return 1;
}

// The cost is that of the cell being entered; the starting cell matters only for the direction of
// travel.
float UnitClass::GetMoveCost(GridIndex fromX, GridIndex fromY, GridIndex toX, GridIndex toY, int extraFlags) const {
  const int flags = extraFlags | (GetTactic() == 1 ? CellCostFlag::roads : 0);
  return GetCellCost(toX, toY, GetMovementType(), flags, DirectionTo(fromX, fromY, toX, toY));
}

int UnitClass::FindTakeoffPoint(CampBaseClass* airbase, bool deaggregating) const {
  constexpr int kTakeoffAction = 1;
  constexpr int64_t kStepMs = 10000;
  constexpr int64_t kNetworkedTakeoffStart = 60000;
  if (airbase == nullptr) return -2;
  const WayPointClass* waypoint = GetCurrentUnitWP();
  int steps = 0;
  if (waypoint != nullptr && waypoint->GetWPAction() == kTakeoffAction) {
    int64_t departure = waypoint->GetWPArrivalTime();
    if (gCommsMgr != nullptr && gCommsMgr->Online()) departure -= kNetworkedTakeoffStart;
    const int64_t ahead = departure - static_cast<int64_t>(GetCampaignTime());
    // Steps are ten seconds each. A takeoff 300000 ms away in an online game loses 60000 and gives
    // 24 steps. A departure already past leaves 0, and the cap keeps the value within an int.
    if (ahead > 0) steps = static_cast<int>(std::min<int64_t>(ahead / kStepMs, 1 << 20));
  }
  return TakeoffStartPoint(airbase, const_cast<UnitClass*>(this), steps, deaggregating);
}
