// The threat along a route's legs and the ways around it: leg sums, grid searches laid out as
// waypoints, the smoothing of the result, and the route's threat check.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/CampPath.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteBuilder.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"

namespace {

constexpr int kLegSample = 6;
constexpr int kCheckSample = 5;
// The length in cells of one path step. The search request and PathToWaypoints must use the same
// value, or the waypoints would drift off the path that was found.
constexpr int kPathStep = 12;
constexpr int kPathSearchFlags = 8;
constexpr int kMaxSearches = 3;
constexpr int kThreatsInReach = 148;
constexpr double kSmoothMaxCos = 0.98481;  // 10 degrees
constexpr double kSmoothMinCos = -0.5;     // 120 degrees

// A leg is flown at the altitude of the waypoint it leads to, unless that waypoint keeps altitude;
// then the altitude of the leg's start counts.
int LegBand(const WayPointClass& a, const WayPointClass& b) {
  const WayPointClass& by = (b.GetWPFlags() & RouteFlag::keepAltitude) != 0 ? a : b;
  return GetAltitudeLevel(by.GetWPAltitude());
}

// The cell `offset` cells along the leg a-b (rounded).
void LegSample(const WayPointClass& a, const WayPointClass& b, double offset, double length, GridIndex* x,
               GridIndex* y) {
  const double dx = b.GetWPX() - a.GetWPX(), dy = b.GetWPY() - a.GetWPY();
  // A leg of length 0 yields its start cell and no division by zero. On a leg from 10,0 to 22,0 an
  // offset of 6 gives 16,0.
  const double f = length > 0.0 ? offset / length : 0.0;
  *x = static_cast<GridIndex>(std::floor(a.GetWPX() + dx * f + 0.5));
  *y = static_cast<GridIndex>(std::floor(a.GetWPY() + dy * f + 0.5));
}

// A leg's cost for smoothing: its length and the threat summed along it.
float LegCost(const WayPointClass& a, const WayPointClass& b, int team) {
  // Cells and threat points are added as equals. Mode 1 takes the sum, so a longer stretch under
  // threat costs more.
  return a.DistanceTo(b) + static_cast<float>(LegThreat(a, b, team, 1));
}

// The cosine of the angle at `at` between the directions to p and q. A neighbour on the same cell
// has no direction and gives 1, which TurnsEnough reads as no turn.
double CosineAt(const WayPointClass& at, const WayPointClass& p, const WayPointClass& q) {
  const double ux = p.GetWPX() - at.GetWPX(), uy = p.GetWPY() - at.GetWPY();
  const double vx = q.GetWPX() - at.GetWPX(), vy = q.GetWPY() - at.GetWPY();
  const double norms = std::hypot(ux, uy) * std::hypot(vx, vy);
  return norms > 0.0 ? (ux * vx + uy * vy) / norms : 1.0;
}

// True for angles between 10 and 120 degrees. The cosine falls as the angle grows, so the 10
// degree limit is the upper bound.
bool TurnsEnough(double cosine) { return cosine < kSmoothMaxCos && cosine > kSmoothMinCos; }

}  // namespace

// Turns a path into waypoints at its bends. x and y come in as the path's start and go out as its
// end, which gets no waypoint here; the caller lays one when it searches again.
WayPointClass* PathToWaypoints(RouteBuild& build, const CampPath& path, GridIndex* x, GridIndex* y, GridIndex tx,
                               GridIndex ty, WayPointClass* last) {
  int remembered = path.GetStep(0);
  int run = 0;
  for (int i = 0; i < path.GetLength(); ++i) {
    const int step = path.GetStep(i);
    if (step >= kSameCell) break;
    bool placed = false;
    if (step != remembered) {
      // A bend gets a waypoint only after two or more counted steps, so small zigzags are smoothed
      // over. With three steps one way and three another, the waypoint lands 36 cells in, before
      // the fourth step is taken. That step isn't counted, and the new direction is remembered at
      // the fifth.
      if (run >= 2) {
        WayPointClass* turn = AddRouteWaypoint(build, last, *x, *y, 0, 0, 0, false);
        ApplyPhaseProfile(build.profile, turn);
        last = turn;
        run = 0;
        placed = true;
      } else {
        remembered = step;
      }
    }
    *x = static_cast<GridIndex>(*x + kPathStep * kOctantDx[static_cast<size_t>(step)]);
    *y = static_cast<GridIndex>(*y + kPathStep * kOctantDy[static_cast<size_t>(step)]);
    if (!placed) ++run;
  }
  // An end less than one step from the target is moved onto it, since steps of 12 cells seldom hit
  // it and the caller tests for the exact cell. An offset of 8,8 (128 < 144) is moved, one of 12,0
  // isn't.
  if (GridDistanceSquared(*x, *y, tx, ty) < static_cast<int64_t>(kPathStep) * kPathStep) {
    *x = tx;
    *y = ty;
  }
  return last;
}

// Samples the leg every six cells from its start. Mode 0 gives the mean, mode 2 the highest sample
// and any other mode the sum.
int LegThreat(const WayPointClass& a, const WayPointClass& b, int team, int mode) {
  const int band = LegBand(a, b);
  const double length = a.DistanceTo(b);
  int total = 0, samples = 0;
  // The second condition forces one sample on a leg of length 0, which also keeps the mean from
  // dividing by zero. The end cell isn't sampled: a leg of 12 cells is read at 0 and 6.
  for (double offset = 0.0; offset < length || samples == 0; offset += kLegSample) {
    GridIndex x = 0, y = 0;
    LegSample(a, b, offset, length, &x, &y);
    const int threat = GetRouteThreatCost(x, y, band, team);
    total = mode == 2 ? std::max(total, threat) : total + threat;
    ++samples;
  }
  return mode == 0 ? total / samples : total;
}

// True means the leg may stay as it is or a way around was laid; false means that no path reached
// the target cell.
bool AvoidThreats(RouteBuild& build, WayPointClass* from, WayPointClass* to) {
  if (!build.PlansForPackage()) return true;
  // The highest single sample decides, so one bad cell on a long quiet leg is enough to start a
  // search.
  if (LegThreat(*from, *to, build.team, 2) <= gCampAIInputs.MinAvoidThreat) return true;
  // Must come before the search, which takes its threat level from the profile's current altitude
  // and applies the profile to each waypoint it lays.
  ResetRouteProfile(build.profile);
  return PathAroundThreats(build, from, to);
}

// Joins up to three searches, each starting where the one before ended, because a single search
// may stop short of the target. Waypoints laid before a failure stay in the route.
bool PathAroundThreats(RouteBuild& build, WayPointClass* from, WayPointClass* to) {
  PathRequest request;
  request.team = build.team;
  request.movementType = build.flight->IsHelicopter() ? MoveLowAir : MoveAir;
  request.flags = kPathSearchFlags;
  request.stepSize = kPathStep;
  request.threatKind = GetAltitudeLevel(build.profile.currentAltitude);
  request.maxSearch = gCampAIInputs.AirPathMax;
  GridIndex x = from->GetWPX(), y = from->GetWPY();
  const GridIndex tx = to->GetWPX(), ty = to->GetWPY();
  WayPointClass* last = from;
  for (int search = 1; search <= kMaxSearches; ++search) {
    CampPath path;
    const int found = GetGridPath(&path, x, y, tx, ty, request);
    LogPrint(LogCat::airtasking, LogLevel::debug, "Path search %d for flt %d from %d,%d: %d, %d steps\n", search,
             build.flight->GetCampID(), x, y, found, path.GetLength());
    if (found < 0) break;
    last = PathToWaypoints(build, path, &x, &y, tx, ty, last);
    if (x == tx && y == ty) return true;
    // An empty path moved nothing, so another search from the same cell would only repeat it.
    if (path.GetLength() == 0) break;
    // The next search starts where this one ended: a waypoint there keeps the legs on the paths.
    last = AddRouteWaypoint(build, last, x, y, 0, 0, 0, false);
    ApplyPhaseProfile(build.profile, last);
  }
  LogPrint(LogCat::airtasking, LogLevel::notice, "Failed to find a path for flt %d to target at %d,%d.\n",
           build.flight->GetCampID(), x, y);
  // Still true when from and to share a cell and the first search failed: there was no way to go.
  return x == tx && y == ty;
}

// Drops waypoints between first and last that don't pay for their detour. kept is the last
// waypoint that stays, and each pass judges the one behind it. Neither first nor last is removed.
void SmoothRoute(WayPointClass* first, const WayPointClass* last, int team) {
  WayPointClass* kept = first;
  while (kept != nullptr && kept != last) {
    WayPointClass* point = kept->GetNextWP();
    if (point == nullptr || point == last) break;
    WayPointClass* after = point->GetNextWP();
    // Waypoints with an action or any of the low eleven flag bits have a purpose beyond steering,
    // so they stay whatever they cost.
    if (after == nullptr || point->GetWPAction() != 0 || (point->GetWPFlags() & 0x7FF) != 0) {
      kept = point;
      continue;
    }
    const bool turns = TurnsEnough(CosineAt(*kept, *point, *after)) && TurnsEnough(CosineAt(*after, *point, *kept));
    // The way over the point is never shorter than the direct leg, so it wins only by less threat:
    // 50 cells with threat 10 beats 40 cells with threat 30. On a tie the point goes.
    const bool cheaper = LegCost(*kept, *point, team) + LegCost(*point, *after, team) < LegCost(*kept, *after, team);
    if (turns && cheaper) {
      kept = point;
    } else {
      // kept doesn't move on, so the next pass judges the new, longer leg from the same start. The
      // point must not be used after this.
      point->DeleteWP();
    }
  }
}

// Gathers the threat bits along the whole route, read every five cells at the altitude of each
// leg's end. Without a flight the result is 0.
int RouteThreatCheck(FlightClass* flight) {
  if (flight == nullptr) return 0;
  CombatantFilter any;
  VortanPrivateList threats("threats", &any);
  int bits = 0;
  for (const WayPointClass* a = flight->GetFirstUnitWP(); a != nullptr && a->GetNextWP() != nullptr; a = a->GetNextWP()) {
    const WayPointClass& b = *a->GetNextWP();
    const double length = a->DistanceTo(b);
    const auto rounded = static_cast<int>(std::lround(length));
    // The leg's end is left to the next leg, which starts there. A leg that rounds to 0 cells is
    // skipped.
    for (int offset = 0; offset < rounded; offset += kCheckSample) {
      GridIndex x = 0, y = 0;
      LegSample(*a, b, offset, length, &x, &y);
      bits |= CollectThreats(x, y, GetAltitudeLevel(b.GetWPAltitude()), flight->GetTeam(), kThreatsInReach, &threats);
      // With both bits set, further samples can't add to the answer.
      if (bits == 3) return bits;
    }
  }
  return bits;
}
