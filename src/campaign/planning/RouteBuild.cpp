// The whole route of a flight, the steps its parts share, and the registration of route building
// with the campaign.
#include <cmath>

#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteBuilder.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/planning/RoutePackageLinks.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/air/Flight.h"

namespace {

constexpr uint8_t kAirCavalry = 32;
constexpr double kDiagonal = 0.707;
constexpr CampaignTime kMinute = 60000;

// Octants run in steps of 45 degrees, and the odd ones lie between the axes.
bool IsDiagonal(int octant) { return (octant & 1) != 0; }

// The waypoint of an entity's cell (take-off, landing, pick-up), its target the entity.
WayPointClass* EntityWaypoint(RouteBuild& build, WayPointClass* after, const CampBaseClass& entity, uint8_t action,
                              uint32_t flags) {
  GridIndex x = 0, y = 0;
  entity.GetLocation(&x, &y);
  // Added without a profile: each caller runs UpdateWaypointProfile itself, after the target and
  // any station time are set.
  WayPointClass* w = AddRouteWaypoint(build, after, x, y, 0, action, flags, false);
  w->SetWPTarget(entity.Id());
  return w;
}

// The route's steps after the take-off; false when one fails.
bool BuildRouteAfterTakeoff(RouteBuild& build, WayPointClass* last, const CampBaseClass& airbase) {
  const MissionRequestClass& request = *build.request;
  const bool legs = (build.MissionFlags() & MissionFlagBit::noLegs) == 0;
  if (legs) {
    if (request.mission == kAirCavalry) {
      CampBaseClass* cargo = FindUnitById(request.requester);
      if (cargo == nullptr) return false;
      last = EntityWaypoint(build, last, *cargo, RouteAction::pickup, RouteFlag::pickup);
      // Loiter is in minutes and a negative one counts as none: 5 becomes 300000.
      last->SetWPStationTime(static_cast<CampaignTime>(std::max<int>(build.mission->Loiter, 0)) * kMinute);
      UpdateWaypointProfile(build.profile, last, false);
    }
    GridIndex ax = 0, ay = 0;
    const WayPointClass* ingress = build.package != nullptr ? GetPackageIngress(build.package) : nullptr;
    // The shared leg is copied only when the package has both the waypoints and its assembly point
    // (route point 0). Otherwise this flight plans its own ingress, as the package's first flight
    // does.
    if (ingress != nullptr && build.package->GetRoutePoint(0, &ax, &ay)) {
      last = CopyPackageLeg(build, last, ingress);
    } else {
      last = BuildIngress(build, last);
    }
    if (last == nullptr) return false;
  }
  bool needsTurnPoint = false;
  last = BuildTargetPart(build, last, &needsTurnPoint);
  if (last == nullptr) return false;
  if (legs) {
    GridIndex rx = 0, ry = 0;
    const WayPointClass* egress = build.package != nullptr ? GetPackageEgress(build.package) : nullptr;
    if (egress != nullptr && build.package->GetRoutePoint(1, &rx, &ry)) {
      last = CopyPackageLeg(build, last, egress);
    } else {
      // Belongs only to an egress planned here, and must precede it, because BuildEgress starts
      // from the waypoint it is given.
      if (needsTurnPoint) last = EgressTurnPoint(build, last);
      last = BuildEgress(build, last);
    }
    if (last == nullptr) return false;
  }
  // BuildEgress cuts away the home waypoint it planned towards, so the real landing is added here
  // for copied and planned egresses alike.
  WayPointClass* landing = EntityWaypoint(build, last, airbase, RouteAction::land, RouteFlag::pickup | RouteFlag::keepAltitude);
  UpdateWaypointProfile(build.profile, landing, false);
  // Runs last because it needs the whole route up to the landing. Flights at other package
  // positions skip it.
  if (build.PlansForPackage()) SmoothRoute(build.first, landing, build.team);
  return true;
}

// Returns 1 once the flight has its new waypoint list. Every failure returns 0 before
// SetWaypointList, leaving the flight's present list in place.
int BuildFlightRoute(FlightClass* flight, MissionRequestClass* request, VU_ID airbaseId) {
  if (flight == nullptr || request == nullptr) return 0;
  CampBaseClass* airbase = FindCampEntityById(airbaseId);
  const MissionDataEntry* mission = GetMissionData(request->mission);
  if (airbase == nullptr || mission == nullptr) return 0;
  RouteBuild build;
  build.flight = flight;
  build.request = request;
  build.mission = mission;
  build.package = flight->FindPackage();
  build.team = flight->GetTeam();
  airbase->GetLocation(&build.homeX, &build.homeY);
  SetRouteProfile(build.profile, flight, *request);
  WayPointClass* takeoff = EntityWaypoint(build, nullptr, *airbase, RouteAction::takeoff, RouteFlag::takeoff);
  UpdateWaypointProfile(build.profile, takeoff, true);
  ResetRouteProfile(build.profile);
  // Takes ownership of the list from its head, so a failed step frees whatever was laid so far;
  // release() passes it to the flight. The head must not change after this, which holds because
  // every later waypoint is inserted after an existing one.
  WayPointList route(build.first);
  if (!BuildRouteAfterTakeoff(build, takeoff, *airbase)) return 0;
  flight->SetWaypointList(route.release());
  return 1;
}

}  // namespace

bool RouteBuild::PlansForPackage() const { return flight->GetPackagePosition() == 0; }

void RouteBuild::FlightCell(GridIndex* x, GridIndex* y) const {
  flight->GetLocation(x, y);
  // Cell (0, 0) is taken as a flight without a position yet, and the airbase stands in for it.
  if (*x == 0 && *y == 0) {
    *x = homeX;
    *y = homeY;
  }
}

WayPointClass* AddRouteWaypoint(RouteBuild& build, WayPointClass* after, GridIndex x, GridIndex y, int feet,
                                uint8_t action, uint32_t flags, bool profiled) {
  auto* w = new WayPointClass;
  w->SetWaypoint(x, y, feet, 0.0f, 0, 0, action, flags);
  if (after == nullptr) {
    // a->InsertAfter(b) puts b behind a, so here the old first waypoint ends up behind the new
    // one.
    if (build.first != nullptr) w->InsertAfter(build.first);
    build.first = w;
  } else {
    after->InsertAfter(w);
  }
  if (profiled) UpdateWaypointProfile(build.profile, w, false);
  return w;
}

void DeleteAfter(WayPointClass* point) {
  // The tail is fetched before the unlink, which would lose it, and unlinked before the deletion,
  // so that `point` does not keep a link to freed waypoints.
  WayPointClass* rest = point->GetNextWP();
  point->UnlinkNext();
  DeleteWPList(rest);
}

void OctantPoint(GridIndex x, GridIndex y, int octant, int cells, GridIndex* px, GridIndex* py) {
  // A diagonal step moves along both axes, so the count is shortened to cover about the same
  // distance: 10 cells become 7 on each axis, roughly 9.9 in a straight line.
  const int step = IsDiagonal(octant) ? static_cast<int>(std::lround(cells * kDiagonal)) : cells;
  *px = static_cast<GridIndex>(x + kOctantDx[static_cast<size_t>(octant)] * step);
  *py = static_cast<GridIndex>(y + kOctantDy[static_cast<size_t>(octant)] * step);
}

void AddRouteBuildingHooks(CampaignPlanningHooks& hooks) {
  // BuildFlightRoute is local to its source file, so the rest of the campaign reaches it through
  // this pointer.
  hooks.buildRoute = &BuildFlightRoute;
  hooks.buildDivertRoute = &BuildFlightDivertRoute;
  hooks.addRouteSupportWaypoints = &AddFlightSupportWaypoints;
  hooks.setRouteTimes = &LayRouteTimes;
}
