// The ingress and egress legs of a route: to the package's assembly point and breakpoint, from the
// target to the rejoin point, the turn after the target, the split points and the package's copies.
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteBuilder.h"
#include "campaign/planning/RoutePackageLinks.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"

namespace {

// Altitude of the temporary target waypoint that BuildIngress plans towards; it is deleted when
// the leg is cut back.
constexpr int kTemporaryTargetFeet = 10000;
// A package keeps a leg's waypoints behind a count byte: no more are copied from it.
constexpr int kMaxLegWaypoints = 255;
constexpr int kSplitSample = 10;
constexpr double kSplitStartStep = 5.0;

namespace RoutePoint {
// Slots of the package's route points. BuildRouteAfterTakeoff asks for slots 0 and 1 by number
// before it copies a leg, so these values must not be reordered.
enum : int { assembly = 0, rejoin = 1, breakpoint = 2, turn = 3 };
}

WayPointClass* Neighbour(WayPointClass* w, bool backward) { return backward ? w->GetPrevWP() : w->GetNextWP(); }

// The cell `cells` from a toward b (each coordinate rounded by adding 0.5 and truncating).
void Toward(const WayPointClass& a, const WayPointClass& b, double cells, GridIndex* x, GridIndex* y) {
  const double length = a.DistanceTo(b);
  // Two waypoints on the same cell would divide by zero; the result is then a's own cell.
  const double f = length > 0.0 ? cells / length : 0.0;
  *x = static_cast<GridIndex>(a.GetWPX() + (b.GetWPX() - a.GetWPX()) * f + 0.5);
  *y = static_cast<GridIndex>(a.GetWPY() + (b.GetWPY() - a.GetWPY()) * f + 0.5);
}

bool HostileGround(GridIndex x, GridIndex y, int team) {
  const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y);
  // Unowned ground is not hostile. Owned ground is as soon as the relation ranks above friendly,
  // so allies' land passes.
  return owner != 0 && owner != kNoOwner && GetRelations(team, owner) > Relation::friendly;
}

// True when a split may not lie at the cell. With a minimum of 30, that means hostile ground, any
// threat at the home altitude's band, less than 30 cells to `end`, or a hostile nearer than 15
// cells.
bool SplitSampleUnsafe(const RouteBuild& build, GridIndex x, GridIndex y, const WayPointClass& end, int minimum) {
  if (HostileGround(x, y, build.team)) return true;
  if (GetRouteThreatCost(x, y, GetAltitudeLevel(build.profile.homeAltitude), build.team) > 0) return true;
  // Compares squares to spare the root, in 64 bits so that the product cannot overflow.
  if (GridDistanceSquared(x, y, end.GetWPX(), end.GetWPY()) < static_cast<int64_t>(minimum) * minimum) return true;
  return minimum / 2.0f > DistanceToNearestHostile(x, y, build.team, Relation::neutral, minimum);
}

// The last safe sample of the walk: its cell, the leg it lies on and how far along.
struct SafeSample {
  GridIndex x = 0, y = 0;
  WayPointClass* legStart = nullptr;
  WayPointClass* legEnd = nullptr;
  int offset = 0;
};

uint32_t Flags(const WayPointClass& w) { return w.GetWPFlags(); }

}  // namespace

// Steps along the legs until the first unsafe sample and keeps the one before it; safe ground
// beyond is not looked at. The split then becomes an existing waypoint where one fits, or else a
// new one. Null only when nothing was safe and `start` has no neighbour in the walking direction.
WayPointClass* FindSplitPoint(RouteBuild& build, WayPointClass* start, WayPointClass* end, bool backward, int minimum) {
  std::optional<SafeSample> safe;
  bool stopped = false;
  for (WayPointClass* a = start; a != end && !stopped; a = Neighbour(a, backward)) {
    WayPointClass* b = Neighbour(a, backward);
    if (b == nullptr) break;
    const int length = static_cast<int>(std::lround(a->DistanceTo(*b)));
    // Sampling starts afresh on each leg: one of 25 cells is tested at 0, 10 and 20, and the next
    // begins at its own 0.
    for (int offset = 0; offset <= length; offset += kSplitSample) {
      SafeSample sample{0, 0, a, b, offset};
      Toward(*a, *b, offset, &sample.x, &sample.y);
      if (SplitSampleUnsafe(build, sample.x, sample.y, *end, minimum)) {
        stopped = true;
        break;
      }
      safe = sample;
    }
  }
  // Nothing safe at all: the split happens where the walk began.
  if (!safe) {
    WayPointClass* next = Neighbour(start, backward);
    if (next == nullptr) return nullptr;
    safe = SafeSample{start->GetWPX(), start->GetWPY(), start, next, 0};
  }
  WayPointClass* reference = safe->legEnd;
  GridIndex cx = safe->x, cy = safe->y;
  // Offset 0 means the sample lies on a waypoint, which can serve as the split itself if it has no
  // action to lose.
  if (safe->offset == 0) {
    WayPointClass* a = safe->legStart;
    if (a->GetWPAction() == 0) {
      a->SetWPFlag(RouteFlag::split);
      return a;
    }
    // A waypoint with an action stays itself: the split lies a little along its leg.
    Toward(*a, *safe->legEnd, std::min(kSplitStartStep, static_cast<double>(a->DistanceTo(*safe->legEnd))), &cx, &cy);
  }
  // A new point this close to the leg's far end would only crowd it, so that waypoint takes the
  // split. Take-off and target are exempt, since they have roles of their own.
  if (GridDistance(cx, cy, reference->GetWPX(), reference->GetWPY()) < gCampAIInputs.MinAssemblyPtDist &&
      (Flags(*reference) & (RouteFlag::takeoff | RouteFlag::target)) == 0) {
    reference->SetWPFlag(RouteFlag::split);
    return reference;
  }
  // In route order the new point lies between the leg's two ends.
  WayPointClass* after = backward ? safe->legEnd : safe->legStart;
  // Left without a profile, because the callers set the action first and then update it.
  return AddRouteWaypoint(build, after, cx, cy, 0, 0, RouteFlag::split, false);
}

// Plans all the way to a temporary target, finds the assembly point and breakpoint on that path,
// then cuts off the rest. The target part later starts from the returned waypoint.
WayPointClass* BuildIngress(RouteBuild& build, WayPointClass* last) {
  const MissionRequestClass& request = *build.request;
  WayPointClass* target =
      AddRouteWaypoint(build, last, request.gridX, request.gridY, kTemporaryTargetFeet, 0, RouteFlag::target, false);
  // Nothing is cleaned up on failure: the waypoints hang in the route's list, which
  // BuildFlightRoute frees.
  if (!AvoidThreats(build, last, target)) return nullptr;
  WayPointClass* assembly = FindSplitPoint(build, last, target, false, gCampAIInputs.MinAssemblyPtDist);
  if (assembly == nullptr || assembly == target) return nullptr;
  assembly->SetWPAction(RouteAction::assemble);
  UpdateWaypointProfile(build.profile, assembly, false);
  if (build.package != nullptr) {
    SetPackageRoutePoint(build.package, RoutePoint::assembly, assembly->GetWPX(), assembly->GetWPY());
  }
  WayPointClass* end = assembly;
  if ((build.MissionFlags() & MissionFlagBit::noBreakpoint) == 0) {
    WayPointClass* breakpoint = BreakpointToward(build, assembly, target, 2 * gCampAIInputs.BreakpointDist);
    // Getting the target back means no sample came near enough; the leg then ends at the assembly
    // point.
    if (breakpoint != target) {
      breakpoint->SetWPFlag(RouteFlag::breakpoint);
      UpdateWaypointProfile(build.profile, breakpoint, false);
      if (build.package != nullptr) {
        SetPackageRoutePoint(build.package, RoutePoint::breakpoint, breakpoint->GetWPX(), breakpoint->GetWPY());
      }
      end = breakpoint;
    }
  }
  // Removes the temporary target with everything behind the end point, which would otherwise stay
  // in the middle of the route.
  DeleteAfter(end);
  return end;
}

// Mirrors the ingress with a temporary landing at the flight's cell. The split search walks
// backward from there towards the target, so the rejoin point is the earliest one on the way home
// from which the rest of the route tested safe.
WayPointClass* BuildEgress(RouteBuild& build, WayPointClass* last) {
  GridIndex fx = 0, fy = 0;
  build.FlightCell(&fx, &fy);
  WayPointClass* home =
      AddRouteWaypoint(build, last, fx, fy, 0, RouteAction::land, RouteFlag::pickup | RouteFlag::keepAltitude, false);
  if (!AvoidThreats(build, last, home)) return nullptr;
  WayPointClass* rejoin = FindSplitPoint(build, home, last, true, gCampAIInputs.MinAssemblyPtDist);
  if (rejoin == nullptr || rejoin == home) return nullptr;
  rejoin->SetWPFlag(RouteFlag::keepAltitude);
  rejoin->SetWPAction(RouteAction::rejoin);
  UpdateWaypointProfile(build.profile, rejoin, false);
  // Cleared after the profile update, so it ends up 0 whatever the update put there.
  rejoin->SetWPRouteAction(0);
  if (build.package != nullptr) {
    SetPackageRoutePoint(build.package, RoutePoint::rejoin, rejoin->GetWPX(), rejoin->GetWPY());
  }
  DeleteAfter(rejoin);
  return rejoin;
}

// Tries four turns off the outbound direction and takes the one with the least threat.
WayPointClass* EgressTurnPoint(RouteBuild& build, WayPointClass* targetWaypoint) {
  const MissionRequestClass& request = *build.request;
  int d = DirectionTo(request.gridX, request.gridY, targetWaypoint->GetWPX(), targetWaypoint->GetWPY());
  if (d == kSameCell) {
    const WayPointClass* before = targetWaypoint->GetPrevWP();
    const int back =
        before != nullptr ? DirectionTo(request.gridX, request.gridY, before->GetWPX(), before->GetWPY()) : kSameCell;
    // The target waypoint lies on the requested cell, so the approach gives the direction: with
    // the previous waypoint in octant 6, (6 + 4) % 8 = 2 carries straight on. Without one, octant
    // 0 is used.
    d = back == kSameCell ? 0 : (back + 4) % 8;
  }
  const int band = GetAltitudeLevel(build.profile.routeAltitude);
  const int distance = gCampAIInputs.BreakpointDist;
  GridIndex fx = 0, fy = 0;
  build.FlightCell(&fx, &fy);
  // In octants: 90 degrees to either side, then 135.
  constexpr int kTurns[4] = {2, -2, 3, -3};
  int best = 99999;
  GridIndex bx = targetWaypoint->GetWPX(), by = targetWaypoint->GetWPY();
  for (int i = 0; i < 4; ++i) {
    // The second modulo brings negative sums into range: octant 1 with turn -3 gives -2, then 6.
    const int octant = ((d + kTurns[i]) % 8 + 8) % 8;
    GridIndex x = 0, y = 0, ox = 0, oy = 0;
    OctantPoint(targetWaypoint->GetWPX(), targetWaypoint->GetWPY(), octant, distance, &x, &y);
    OctantPoint(x, y, octant, distance, &ox, &oy);
    // Threat is read at one and at two distances out. The index favours earlier turns: without any
    // threat the costs are 3, 4, 5 and 6, so the first wins. Equal sums go to the point nearer the
    // flight's cell.
    const int cost = GetRouteThreatCost(x, y, band, build.team) + GetRouteThreatCost(ox, oy, band, build.team) + i + 3;
    if (cost < best || (cost == best && GridDistanceSquared(x, y, fx, fy) < GridDistanceSquared(bx, by, fx, fy))) {
      best = cost;
      bx = x;
      by = y;
    }
  }
  return AddRouteWaypoint(build, targetWaypoint, bx, by, 0, 0, 0);
}

// Gives the flight waypoints of its own, so later changes to its route leave the package's leg
// alone.
WayPointClass* CopyPackageLeg(RouteBuild& build, WayPointClass* last, const WayPointClass* leg) {
  const bool cleared = (build.MissionFlags() & MissionFlagBit::clearedCopies) != 0;
  int copied = 0;
  for (const WayPointClass* source = leg; source != nullptr; source = source->GetNextWP(), ++copied) {
    if (copied == kMaxLegWaypoints) {
      LogPrint(LogCat::airtasking, LogLevel::warn, "Package leg of flt %d holds more than %d waypoints: the rest is left out\n",
               build.flight->GetCampID(), kMaxLegWaypoints);
      break;
    }
    auto* copy = new WayPointClass;
    copy->CloneWP(*source);
    if (cleared) {
      // For missions with this flag the copy departs at its station time and has no arrival time,
      // instead of keeping the source's values.
      copy->SetWPDepartTime(copy->GetWPStationTime());
      copy->SetWPArrive(0);
    }
    last->InsertAfter(copy);
    // Moving on to the copy keeps the leg's order; inserting after the same waypoint each time
    // would reverse it.
    last = copy;
    UpdateWaypointProfile(build.profile, copy, false);
  }
  return last;
}
