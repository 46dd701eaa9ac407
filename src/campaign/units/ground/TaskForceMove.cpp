// TaskForceClass on the move: the waypoint it steers for, the patrol a task force without
// waypoints makes up, staying in port, and the step by step move along the leg, turning one
// octant at a time.
#include <cmath>

#include "campaign/core/CampaignTime.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/ground/TaskForce.h"

namespace {

// A waypoint of the patrol: the rest of the route is re-timed when it is passed late.
constexpr uint32_t kRetimeFlag = 0x40;
constexpr uint8_t kPortType = 19;
constexpr float kPatrolSpeed = 60.0f;
constexpr CampaignTime kPatrolLeg = 1200000;  // 20 minutes
constexpr int kPatrolReach = 20;              // cells
constexpr float kDegreesToRadians = 0.01745329f;
constexpr int kNoOctant = 8;

// The bounds are tested first, so the ground cover is read only for cells on the map.
bool IsOpenWater(GridIndex x, GridIndex y) {
  return x >= 0 && y >= 0 && x < GridWidth() && y < GridHeight() && GetGroundCover(x, y) == 0;
}

int SquaredCellDistance(GridIndex ax, GridIndex ay, GridIndex bx, GridIndex by) {
  const int dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

}  // namespace

// A cell off the map counts as blocked: the search must never read outside the grid.
void FindPatrolTurnAround(GridIndex x, GridIndex y, GridIndex* tx, GridIndex* ty) {
  *tx = x, *ty = y;
  for (int bearing = 0; bearing < 360; bearing += 45) {
    // Bearing 0 runs along +y and 90 along +x. The casts cut the fraction: from x = 100 on bearing
    // 45, step 20 is 114.14 and gives cell 114.
    const float a = static_cast<float>(bearing) * kDegreesToRadians;
    for (int i = 0; i <= kPatrolReach; ++i) {
      *tx = static_cast<GridIndex>(static_cast<float>(x) + static_cast<float>(i) * std::sin(a));
      *ty = static_cast<GridIndex>(static_cast<float>(y) + static_cast<float>(i) * std::cos(a));
      if (!IsOpenWater(*tx, *ty)) break;
      if (i == kPatrolReach) return;
    }
  }
}

// A difference of up to 4 octants is turned directly, a larger one across the 7/0 seam. From 7 to
// 1 the difference is 6, so the next octant is 8, which wraps to 0; from 0 to 7 it is -1, and
// adding 8 before the remainder makes that 7.
int TurnTowards(int heading, int wanted) {
  int next = wanted;
  if (wanted > heading) {
    next = wanted - heading < 5 ? heading + 1 : heading - 1;
  } else if (wanted < heading) {
    next = heading - wanted < 5 ? heading - 1 : heading + 1;
  }
  return (next + 8) % 8;
}

WayPointClass* TaskForceClass::GetMoveWaypoint() {
  const CampaignTime now = GetCampaignTime();
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  WayPointClass* w = GetCurrentWaypoint();
  while (w != nullptr && w->GetWPDepartureTime() < now) {
    // A waypoint with flags is not given up when its time is over: it stays current until the task
    // force is on its cell or one of the eight around it (a diagonal neighbour is 1 + 1 = 2). One
    // without flags is passed on time alone.
    if (w->GetWPFlags() != 0 && SquaredCellDistance(x, y, w->GetWPX(), w->GetWPY()) > 2) break;
    if ((w->GetWPFlags() & kRetimeFlag) != 0) RescheduleRoute();
    w = w->GetNextWP();
    SetCurrentWaypoint(w);
  }
  return w;
}

void TaskForceClass::MakePatrol(GridIndex x, GridIndex y, CampaignTime now) {
  DisposeWaypoints();
  // All three waypoints carry the flag, so GetMoveWaypoint holds each until the task force has
  // come close to it.
  AddUnitWP(x, y, 0, kPatrolSpeed, now, 0, 0)->SetWPFlag(kRetimeFlag);
  GridIndex tx = 0, ty = 0;
  FindPatrolTurnAround(x, y, &tx, &ty);
  AddUnitWP(tx, ty, 0, kPatrolSpeed, now + kPatrolLeg, 0, 0)->SetWPFlag(kRetimeFlag);
  AddUnitWP(x, y, 0, kPatrolSpeed, now + 2 * kPatrolLeg, static_cast<CampaignTime>(-1), 0)->SetWPFlag(kRetimeFlag);
  SetCurrentWaypointNum(1);
}

int TaskForceClass::MoveUnit(CampaignTime now) {
  if (IsCarrier()) {
    if (GetFirstUnitWP() != nullptr) DisposeWaypoints();
    return 1;
  }
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  WayPointClass* w = GetMoveWaypoint();
  const CampBaseClass* port = FindNearestObjective(x, y, nullptr, 1);
  // Tested before the patrol is made, so a task force in port with no route, or on its last
  // waypoint, stays there. With a further waypoint to go it sails.
  if (port != nullptr && port->GetClassType() == kPortType && (w == nullptr || w->GetNextWP() == nullptr)) return 1;
  if (w == nullptr) {
    MakePatrol(x, y, now);
    w = GetCurrentWaypoint();
    if (w == nullptr) return 0;
  }
  if (w->GetWPX() == x && w->GetWPY() == y) return 0;
  // The course follows the line of the whole leg from the previous waypoint, not from the present
  // cell; the present cell stands in when there is no previous one.
  const WayPointClass* start = w->GetPrevWP();
  const GridIndex sx = start != nullptr ? start->GetWPX() : x;
  const GridIndex sy = start != nullptr ? start->GetWPY() : y;
  for (bool more = true; more;) {
    int wanted = DirectionAlongLine(sx, sy, w->GetWPX(), w->GetWPY(), x, y);
    if (wanted > 7) wanted = kNoOctant, more = false;
    const int direction = TurnTowards(heading_, wanted);
    if (MoveStep(direction) < 1) {
      more = false;
    } else {
      // The heading changes only after a step that succeeded, and the cell is read again so that
      // the next direction starts from where the task force now is.
      heading_ = static_cast<uint8_t>(direction);
      GetLocation(&x, &y);
    }
    // Checked after each step, so a long move does not put off combat; DoCombat resets the clock
    // this test reads.
    if (TimeSinceCombat() > GetCombatCheckInterval()) DoCombat();
  }
  return 0;
}
