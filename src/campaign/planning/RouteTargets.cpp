// The target part of a route, shaped by the mission's target profile: a strike's target with its
// attack run and turn away, an orbit, a sweep around the target, an escort, a loiter.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/planning/RouteBuilder.h"
#include "campaign/planning/RoutePackageLinks.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// These numbers are compared with request.mission, except kOcaStrike, which is compared with the
// flight's own GetUnitMission().
constexpr uint8_t kFac = 19, kAwacs = 26, kJstar = 27, kTanker = 28, kEcm = 31, kOcaStrike = 13;
// Eight tries turned by pi/4 each cover the full circle once, so this count and the step in the
// orbit loop belong together.
constexpr int kOrbitTries = 8;
constexpr uint8_t kRunwayFeature = 11;
// The index of the package route point that holds the shared turn point. StrikeWaypoints both
// reads and writes it, so a change has to reach both calls.
constexpr int kTurnPoint = 3;
constexpr CampaignTime kMinute = 60000;

// The mission's Loiter is in minutes and the result in milliseconds: 30 gives 1800000. A negative
// Loiter counts as 0, so the cast can't turn it into a huge time.
CampaignTime LoiterTime(const RouteBuild& build) {
  return static_cast<CampaignTime>(std::max<int>(build.mission->Loiter, 0)) * kMinute;
}

// A waypoint at the target cell with the mission's target action, after `after`.
WayPointClass* TargetPoint(RouteBuild& build, WayPointClass* after, uint32_t flags, bool withTarget,
                           CampaignTime station = 0) {
  const MissionRequestClass& request = *build.request;
  auto* point = AddRouteWaypoint(build, after, request.gridX, request.gridY, 0, build.mission->TargetWP, flags, false);
  // The default of 0 means no stay here. The orbit puts its loiter on its second waypoint instead,
  // while profile 9 passes the loiter in.
  point->SetWPStationTime(station);
  if (withTarget) {
    point->SetWPTarget(request.target);
    // The feature is held to the range below kNoFeature before it is narrowed to a byte. Without
    // the test a value of 256 would wrap to 0 and name the first feature, and a negative one would
    // name some other.
    point->SetWPTargetBuilding(request.targetFeature >= 0 && request.targetFeature < WayPointClass::kNoFeature
                                   ? static_cast<uint8_t>(request.targetFeature)
                                   : WayPointClass::kNoFeature);
  }
  // The profile in build is shared by the waypoints of the route and changes as they are added, so
  // this call belongs in route order and after the waypoint's flags are set.
  UpdateWaypointProfile(build.profile, point, false);
  return point;
}

WayPointClass* TargetWaypoint(RouteBuild& build, WayPointClass* last) {
  return TargetPoint(build, last, RouteFlag::target, true);
}

// An orbit is two waypoints: the start on the target cell and a repeat point one pattern length
// away, which carries the loiter time. The rest of the method picks the direction of that leg and,
// for four missions, keeps its far end away from hostile units and land. The repeat point is
// returned, so whatever follows is chained after it.
WayPointClass* OrbitWaypoints(RouteBuild& build, WayPointClass* last) {
  const MissionRequestClass& request = *build.request;
  WayPointClass* start = TargetPoint(build, last, RouteFlag::target | RouteFlag::orbitStart, true);
  float d = BearingToFrontForTeam(request.gridX, request.gridY, build.team);
  // A negative bearing is replaced by 0, which points along +y, because x is taken from the sine
  // and y from the cosine.
  if (d < 0.0f) d = 0.0f;
  // Half a turn is added for this mission, so its leg starts out pointing away from the front
  // instead of toward it.
  if (request.mission == kFac) d += std::numbers::pi_v<float>;
  // A minimum of 0 means there is no distance to keep. Missions outside the switch stay with it
  // and accept the first cell tried.
  int length = gCampAIInputs.LoiterTurnDistance, minimum = 0;
  switch (request.mission) {
    case kAwacs: length = gCampAIInputs.AWACSPatternDistance, minimum = gCampAIInputs.MinimumAWACSDistance; break;
    case kJstar: length = gCampAIInputs.JSTARPatternDistance, minimum = gCampAIInputs.MinimumJSTARDistance; break;
    case kTanker: length = gCampAIInputs.TankerPatternDistance, minimum = gCampAIInputs.MinimumTankerDistance; break;
    case kEcm: length = gCampAIInputs.ECMPatternDistance, minimum = gCampAIInputs.MinimumECMDistance; break;
    default: break;
  }
  GridIndex x = request.gridX, y = request.gridY;
  // Each failed try turns the leg by 45 degrees. When all eight fail, x and y simply keep the last
  // cell tried, 315 degrees on from the first, so a repeat point is laid in any case.
  for (int attempt = 0; attempt < kOrbitTries; ++attempt, d += std::numbers::pi_v<float> / 4.0f) {
    // The cast drops the fraction. With gridX 100, a length of 20 and d at pi/4, x is 100 + 14.14,
    // which becomes 114.
    x = static_cast<GridIndex>(request.gridX + std::sin(d) * length);
    y = static_cast<GridIndex>(request.gridY + std::cos(d) * length);
    if (minimum == 0) break;
    // The search reaches twice the minimum, but only a distance below the minimum itself rejects
    // the cell.
    if (DistanceToNearestHostile(x, y, build.team, Relation::friendly, 2 * minimum) < minimum) continue;
    const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y);
    // Unowned cells are accepted as well as those of the team's friends. Land of any other owner
    // falls through to the next try.
    if (owner == 0 || owner == kNoOwner || GetRelations(build.team, owner) <= Relation::friendly) break;
  }
  // The repeat point carries orbitStart together with orbitRepeat, so code that looks for
  // orbitStart alone finds both ends of the pattern.
  auto* repeat = AddRouteWaypoint(build, start, x, y, 0, build.mission->TargetWP,
                                  RouteFlag::target | RouteFlag::orbitStart | RouteFlag::orbitRepeat, false);
  // Both ends name the same target. It is copied from the start, so the range check on the feature
  // made in TargetPoint holds here too.
  repeat->SetWPTarget(start->GetWPTargetID());
  repeat->SetWPTargetBuilding(start->GetWPTargetBuilding());
  repeat->SetWPStationTime(LoiterTime(build));
  UpdateWaypointProfile(build.profile, repeat, false);
  return repeat;
}

// Lays three target waypoints around the target at SweepRadius: a quarter turn to one side of the
// approach, straight on, and a quarter turn to the other side. Each may shift by one octant to
// find less threat. They are chained in that order and the third is returned.
WayPointClass* SweepWaypoints(RouteBuild& build, WayPointClass* last) {
  const MissionRequestClass& request = *build.request;
  GridIndex fx = 0, fy = 0;
  build.FlightCell(&fx, &fy);
  int approach = DirectionTo(fx, fy, request.gridX, request.gridY);
  // kSameCell is no octant, so a flight that already stands on the target cell approaches along
  // octant 0.
  if (approach == kSameCell) approach = 0;
  // Threat is read at the target altitude's level, not at the altitude the route has at this
  // moment.
  const int band = GetAltitudeLevel(build.profile.targetAltitude);
  std::vector<std::pair<GridIndex, GridIndex>> chosen;
  for (const int side : {-2, 0, 2}) {
    int best = 0x7FFFFFFF;
    GridIndex bx = request.gridX, by = request.gridY;
    constexpr int kTries[3] = {0, 1, -1};
    for (int t = 0; t < 3; ++t) {
      // The remainder of a negative number is negative in C++, hence the added 8. With approach 0,
      // side -2 and try -1 the sum is -3, and the result is octant 5.
      const int octant = ((approach + side + kTries[t]) % 8 + 8) % 8;
      GridIndex x = 0, y = 0;
      OctantPoint(request.gridX, request.gridY, octant, gCampAIInputs.SweepRadius, &x, &y);
      // Neighbouring sides can reach the same octant. With approach 2, side -2 tries octants 0, 1
      // and 7, and side 0 tries 2, 3 and 1, so octant 1 may be used already.
      const bool taken = std::find(chosen.begin(), chosen.end(), std::make_pair(x, y)) != chosen.end();
      // A used cell costs 100 but isn't ruled out: it still wins when the other cells cost more.
      // The added t favours the unshifted octant: threat 5 there against 4 at the first shift
      // gives 5 and 5, and the earlier one stays.
      const int cost = taken ? 100 : GetRouteThreatCost(x, y, band, build.team) + t;
      if (cost < best) {
        best = cost;
        bx = x;
        by = y;
      }
    }
    chosen.emplace_back(bx, by);
    // Reassigning last chains the next point behind this one. Passing the original waypoint each
    // time would reverse the order of the sweep.
    last = AddRouteWaypoint(build, last, bx, by, 0, build.mission->TargetWP, RouteFlag::target, false);
    last->SetWPTarget(request.target);
    last->SetWPTargetBuilding(request.targetFeature >= 0 && request.targetFeature < WayPointClass::kNoFeature
                                  ? static_cast<uint8_t>(request.targetFeature)
                                  : WayPointClass::kNoFeature);
    UpdateWaypointProfile(build.profile, last, false);
  }
  return last;
}

// The class-table type of the objective's feature; -1 for none.
int FeatureClassType(const ObjectiveClass& objective, int feature) {
  // Both tests come before the lookup, so GetFeatureClassIndex isn't asked for a feature at or
  // past the objective's count.
  if (feature == WayPointClass::kNoFeature || feature >= objective.GetFeatureCount()) return -1;
  // The feature's class index doesn't count the reserved types below VU_LAST_ENTITY_TYPE, so that
  // offset is added to get the class-table type. ClassName goes the other way and subtracts it.
  const ClassTableEntry* entry =
      GetClassEntry(static_cast<uint16_t>(objective.GetFeatureClassIndex(feature) + VU_LAST_ENTITY_TYPE));
  return entry != nullptr ? entry->vuClassData.classInfo[VU_TYPE] : -1;
}

// Used for the log lines of AttackRunStart only.
const char* ClassName(const ObjectiveClass& objective) {
  return GetClassDataName(objective.Type() - VU_LAST_ENTITY_TYPE);
}

// The runway heading (degrees, 0..359) of the objective's runway that holds the feature; -1 when
// none does.
int RunwayHeading(const ObjectiveClass& objective, int feature) {
  const ObjectiveClassData* data = objective.GetObjectiveClassData();
  if (data == nullptr) return -1;
  // The -1 also serves as the "not found yet" mark inside the callback. Once a heading is set, the
  // later headers return at once, so the first matching one wins.
  int heading = -1;
  ForEachPointHeader(data->FirstPointHeader, [&](int header) {
    const PointHeader* ph = GetPointHeader(header);
    // Only point headers of type 1 are looked at; the others in the list are passed over.
    if (heading >= 0 || ph == nullptr || ph->type != 1) return;
    for (const uint8_t f : ph->features) {
      // Empty slots are skipped before the comparison, so a feature number equal to kNoFeature
      // never matches. A stored heading of -10 becomes 350, which keeps real headings apart from
      // the -1 result.
      if (f != PointHeader::kNoFeature && f == feature) heading = ph->heading < 0 ? ph->heading + 360 : ph->heading;
    }
  });
  return heading;
}

// The point `distance` cells from the target along the heading, or the other way when that lies
// nearer the last waypoint (with both); a new waypoint after `last`.
WayPointClass* BreakpointOnHeading(RouteBuild& build, WayPointClass* last, const WayPointClass& target, int distance,
                                   int heading, bool both) {
  // Headings run clockwise from +y, so x takes the sine and y the cosine. For a target at 200,300,
  // heading 90 and distance 10 the two candidates are 210,300 and 190,300. A last waypoint at
  // 150,300 is 60 and 40 cells from them, so with both set the opposite one is used.
  const double rad = heading * std::numbers::pi / 180.0;
  const auto wx = static_cast<GridIndex>(target.GetWPX() + std::sin(rad) * distance);
  const auto wy = static_cast<GridIndex>(target.GetWPY() + std::cos(rad) * distance);
  const auto w1x = static_cast<GridIndex>(target.GetWPX() - std::sin(rad) * distance);
  const auto w1y = static_cast<GridIndex>(target.GetWPY() - std::cos(rad) * distance);
  const float toPrimary = GridDistance(last->GetWPX(), last->GetWPY(), wx, wy);
  const float toOpposite = GridDistance(last->GetWPX(), last->GetWPY(), w1x, w1y);
  LogPrint(LogCat::campaign, LogLevel::trace,
           "cx,cy= %d,%d, wx,wy= %d,%d, w1x,w1y= %d,%d, cwpdist= %f, cwp1dist= %f, heading= %d, wpdist= %f\n",
           target.GetWPX(), target.GetWPY(), wx, wy, w1x, w1y, toPrimary, toOpposite, heading,
           static_cast<double>(distance));
  // The primary direction is the default: it is used when both is false, however far it lies, and
  // it also wins a tie.
  GridIndex x = wx, y = wy;
  if (!both) {
    LogPrint(LogCat::campaign, LogLevel::trace, "Waypoint calculated @ %d,%d, heading= %d, wpdist= %f\n", x, y, heading,
             static_cast<double>(toPrimary));
  } else if (toPrimary <= toOpposite) {
    LogPrint(LogCat::campaign, LogLevel::trace, "Waypoint calculated in primary direction @ %d,%d, heading= %d, wpdist= %f\n",
             x, y, heading, static_cast<double>(toPrimary));
  } else {
    x = w1x;
    y = w1y;
    LogPrint(LogCat::campaign, LogLevel::trace,
             "Waypoint calculated in opposite direction @ %d,%d, headingOpp= %d, wp1dist= %f\n", x, y,
             (heading + 180) % 360, static_cast<double>(toOpposite));
  }
  // The target waypoint already follows last at this point, so inserting after last puts the new
  // one between the two.
  return AddRouteWaypoint(build, last, x, y, 0, 0, 0, false);
}

// The attack run's start before the target waypoint: along the runway for a strike on a runway
// (with "PlanOCARunwayIP"), else on the way in.
WayPointClass* AttackRunStart(RouteBuild& build, WayPointClass* last, WayPointClass* target) {
  const MissionRequestClass& request = *build.request;
  // Any case that fails below, such as no objective, another feature or no matching runway, logs
  // and falls through to the breakpoint on the way in.
  if (g_bPlanOCARunwayIP && build.flight->GetUnitMission() == kOcaStrike) {
    CampBaseClass* entity = target->GetWPTarget();
    // The cast gives null both for a missing target and for one that isn't an objective, so one
    // test covers the two.
    auto* objective = dynamic_cast<ObjectiveClass*>(entity);
    const int feature = target->GetWPTargetBuilding();
    if (objective == nullptr) {
      LogPrint(LogCat::campaign, LogLevel::trace, "No Target and OCA strike ???\n");
    } else {
      const int type = objective->GetClassType();
      const bool runway = FeatureClassType(*objective, feature) == kRunwayFeature;
      // The runway is looked up only for class types 1 and 2 with a runway feature as the target.
      // Otherwise the heading is -1 and the runway run is skipped.
      const int heading = (type == 1 || type == 2) && runway ? RunwayHeading(*objective, feature) : -1;
      if (heading >= 0) {
        LogPrint(LogCat::campaign, LogLevel::trace,
                 "OCA Strike: CampID= %d, Type= %s, VU_TYPE= %d, classInfo= %d, f= %d, Tnum= %d, TID= %d. tx,ty= %d,%d\n",
                 objective->GetCampID(), ClassName(*objective), type, objective->GetFeatureClassIndex(feature),
                 feature, objective->GetTeam(), objective->Type(), request.gridX, request.gridY);
        LogPrint(LogCat::campaign, LogLevel::trace, "Airbase/strip runway. runway FED= %d, runwyHdg= %d\n",
                 objective->GetFeatureClassIndex(feature), heading);
        // Either end of the runway will do, so both is set and the run starts from the one nearer
        // the last waypoint.
        return BreakpointOnHeading(build, last, *target, gCampAIInputs.BreakpointDist, heading, true);
      }
      LogPrint(LogCat::campaign, LogLevel::trace,
               "Target NOT airbase or airstrip, or runway feature. CampID= %d, Type= %s, f= %d, tx,ty= %d,%d\n",
               objective->GetCampID(), ClassName(*objective), feature, request.gridX, request.gridY);
    }
  }
  return BreakpointToward(build, last, target, gCampAIInputs.BreakpointDist);
}

// Lays the target first, then the start of the attack run before it, then the turn away behind it.
// The target must exist first because both ways of finding the run's start measure from it.
// Returns the target when the package already has a turn point, otherwise the new turn waypoint.
WayPointClass* StrikeWaypoints(RouteBuild& build, WayPointClass* last) {
  WayPointClass* target = TargetWaypoint(build, last);
  WayPointClass* run = AttackRunStart(build, last, target);
  // BreakpointToward may return an existing waypoint instead of a new one. Neither the target nor
  // last may take the attackRun flag, so they are skipped here.
  if (run != target && run != last) {
    run->SetWPFlag(RouteFlag::attackRun);
    UpdateWaypointProfile(build.profile, run, false);
    // The run comes before the target: the target flies the target's phase again.
    UpdateWaypointProfile(build.profile, target, false);
  }
  GridIndex px = 0, py = 0;
  // A point of 0,0 counts as not set. Once one flight has stored the package's turn point, later
  // flights get no turn waypoint from this method.
  const bool packageTurn = build.package != nullptr && build.package->GetRoutePoint(kTurnPoint, &px, &py) &&
                           (px != 0 || py != 0);
  if (packageTurn) return target;
  const MissionRequestClass& request = *build.request;
  // The heading over the target, from the run's start to the target. When the run is the target
  // itself both cells are the same and octant 0 stands in.
  int octant = DirectionTo(run->GetWPX(), run->GetWPY(), target->GetWPX(), target->GetWPY());
  if (octant == kSameCell) octant = 0;
  const int band = GetAltitudeLevel(build.profile.targetAltitude);
  GridIndex fx = 0, fy = 0;
  build.FlightCell(&fx, &fy);
  // Straight on, then 45 degrees to either side, then 90.
  constexpr int kTurns[5] = {0, 1, -1, 2, -2};
  int best = 0x7FFFFFFF;
  GridIndex bx = request.gridX, by = request.gridY;
  for (int i = 0; i < 5; ++i) {
    const int o = ((octant + kTurns[i]) % 8 + 8) % 8;
    GridIndex x = 0, y = 0, ox = 0, oy = 0;
    OctantPoint(target->GetWPX(), target->GetWPY(), o, gCampAIInputs.BreakpointDist, &x, &y);
    // A second cell, as far again in the same octant, is rated with the first, so a turn that
    // leads into threat further out costs more. Only the first cell becomes a waypoint.
    OctantPoint(x, y, o, gCampAIInputs.BreakpointDist, &ox, &oy);
    // Subtracting i favours the later, wider turns. With no threat anywhere the costs are 0, -1,
    // -2, -3 and -4, and the last entry wins.
    const int cost = GetRouteThreatCost(x, y, band, build.team) + GetRouteThreatCost(ox, oy, band, build.team) - i;
    // Equal costs go to the cell nearer the flight's own cell.
    if (cost < best || (cost == best && GridDistanceSquared(x, y, fx, fy) < GridDistanceSquared(bx, by, fx, fy))) {
      best = cost;
      bx = x;
      by = y;
    }
  }
  // Stored for the package's other flights, which find it in the test above.
  if (build.package != nullptr) SetPackageRoutePoint(build.package, kTurnPoint, bx, by);
  WayPointClass* turn = AddRouteWaypoint(build, target, bx, by, 0, 0, RouteFlag::turnPoint);
  return turn;
}

}  // namespace

// Walks the legs from `from` to the target in steps of at most one cell and stops at the first
// cell within distance of the target. On a straight leg of 30 cells with distance 10 that is the
// cell 20 cells along. A waypoint is inserted there unless the leg's start is close enough to
// serve.
WayPointClass* BreakpointToward(RouteBuild& build, WayPointClass* from, WayPointClass* target, int distance) {
  const GridIndex tx = target->GetWPX(), ty = target->GetWPY();
  for (WayPointClass* a = from; a != nullptr && a != target; a = a->GetNextWP()) {
    const WayPointClass* b = a->GetNextWP();
    // The chain ended without meeting the target. The target is returned then, which callers must
    // read as "no breakpoint", as they must when from is the target.
    if (b == nullptr) break;
    const double length = a->DistanceTo(*b);
    // At least one sample, so two waypoints on one cell don't divide by zero.
    const int samples = std::max(1, static_cast<int>(std::ceil(length)));
    for (int i = 0; i <= samples; ++i) {
      const double f = static_cast<double>(i) / samples;
      const auto x = static_cast<GridIndex>(std::floor(a->GetWPX() + (b->GetWPX() - a->GetWPX()) * f + 0.5));
      const auto y = static_cast<GridIndex>(std::floor(a->GetWPY() + (b->GetWPY() - a->GetWPY()) * f + 0.5));
      if (GridDistance(x, y, tx, ty) > static_cast<float>(distance)) continue;
      // Within two cells of the leg's start that waypoint is reused, which avoids a tiny leg. A
      // start already inside the distance is returned this way at the first sample.
      if (GridDistance(x, y, a->GetWPX(), a->GetWPY()) <= 2.0f) return a;
      return AddRouteWaypoint(build, a, x, y, 0, 0, 0, false);
    }
  }
  return target;
}

// Picks the waypoints for the mission's target profile and returns the last one of the route so
// far. It also tells the caller through needsTurnPoint whether the profile calls for a turn point;
// profiles 3 and 5 to 9 don't.
WayPointClass* BuildTargetPart(RouteBuild& build, WayPointClass* last, bool* needsTurnPoint) {
  const int profile = build.mission->TargetProfile;
  *needsTurnPoint = profile == 0 || profile == 1 || profile == 2 || profile == 4 || profile > 9;
  switch (profile) {
    case 1: return StrikeWaypoints(build, last);
    case 2:
    case 4: return TargetWaypoint(build, last);
    // Adds nothing and leaves the last waypoint's time alone, unlike the default case.
    case 5: return last;
    case 6: return SweepWaypoints(build, last);
    // The waypoint gets the target cell and action but no target entity or feature.
    case 7: return TargetPoint(build, last, RouteFlag::target, false);
    case 9: return TargetPoint(build, last, RouteFlag::target | RouteFlag::takeoff | RouteFlag::pickup, true, LoiterTime(build));
    case 3:
    case 8: return OrbitWaypoints(build, last);
    default:
      // No target waypoint is laid here, so the time on target goes to the last waypoint of the
      // route instead.
      last->SetArrival(build.request->timeOnTarget);
      return last;
  }
}
