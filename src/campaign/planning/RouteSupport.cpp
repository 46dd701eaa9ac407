// What is added to a built route: tanker stops and the alternate airbase, and the new target of
// a diverted flight.
#include <algorithm>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteBuilder.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/planning/RoutePackageLinks.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr uint8_t kTankerMission = 28;
constexpr int kRefuelFeet = 20000;
constexpr uint32_t kAlternateFlags = 0xD00;
constexpr uint32_t kScramble = 0x40000000;
constexpr CampaignTime kGroundDelay = 60000;
constexpr int kAnyFuelSlot = 255;

WayPointClass* LastOf(WayPointClass* w) {
  while (w != nullptr && w->GetNextWP() != nullptr) w = w->GetNextWP();
  // Null only for an empty route.
  return w;
}

// A waypoint appended to the route, timed from the one before at cruise speed.
WayPointClass* Append(FlightClass* flight, GridIndex x, GridIndex y, int feet, uint8_t action, uint32_t flags) {
  // The end is looked up on each call, so a second append lands behind the first.
  WayPointClass* last = LastOf(flight->GetFirstUnitWP());
  if (last == nullptr) return nullptr;
  auto* w = new WayPointClass;
  const auto speed = static_cast<float>(flight->GetCruiseSpeed());
  w->SetWaypoint(x, y, feet, speed, 0, 0, action, flags);
  const int32_t leg = TimeToArrive(GridDistance(last->GetWPX(), last->GetWPY(), x, y), speed);
  // A negative leg counts as 0, so the arrival never precedes the previous departure. A departure
  // at 600,000 ms and a leg of 120,000 give 720,000.
  w->SetArrival(last->GetWPDepartureTime() + static_cast<CampaignTime>(std::max(leg, 0)));
  last->InsertAfter(w);
  return w;
}

// In cells; a setting of 50 reaches 200. It has to stay below 9999, the distance that stands for
// no tanker, or that answer would pass as within reach.
int TankerReach() { return 4 * gCampAIInputs.MaximumTankerDistance; }

// Walking from `from` (toward `stop`, backward or forward), the waypoint nearest a tanker on station
// at its own time; null when none is within reach. Waypoints with any of `skip` are passed over.
WayPointClass* NearestToTanker(int team, WayPointClass* from, const WayPointClass* stop, bool backward, uint32_t skip) {
  WayPointClass* best = nullptr;
  // One more than the reach, so that a tanker exactly at the limit still counts. On equal
  // distances the waypoint met first on the walk is kept.
  int bestDistance = TankerReach() + 1;
  for (WayPointClass* w = from; w != nullptr && w != stop; w = backward ? w->GetPrevWP() : w->GetNextWP()) {
    if ((w->GetWPFlags() & skip) != 0) continue;
    // Copies, because FindNearestActiveTanker overwrites all three with the tanker's station and
    // the end of its time there.
    GridIndex x = w->GetWPX(), y = w->GetWPY();
    CampaignTime time = w->GetWPArrivalTime();
    const int distance = FindNearestActiveTanker(team, &x, &y, &time);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = w;
    }
  }
  return best;
}

void MakeRefuelStop(WayPointClass* w) {
  // A waypoint that already has an action, such as the landing, keeps it and takes refuelling only
  // as its route action.
  if (w->GetWPAction() != 0) {
    w->SetWPRouteAction(RouteAction::refuel);
  } else {
    w->SetWPAction(RouteAction::refuel);
    w->SetWPRouteAction(RouteAction::refuel);
  }
}

// Fuel burned from the take-off to the waypoint (pounds).
int64_t FuelTo(const FlightClass& flight, const WayPointClass& w) {
  const UnitClassData* data = flight.GetUnitClassData();
  const WayPointClass* first = flight.GetFirstUnitWP();
  // This test keeps the subtraction below from running backward in time; such a waypoint counts as
  // no fuel burned.
  if (data == nullptr || first == nullptr || w.GetWPArrivalTime() <= first->GetWPDepartureTime()) return 0;
  // Only whole minutes count: at a rate of 80, a flight of 25.5 minutes burns 2,000. Widening
  // before the multiplication keeps long flights from overflowing.
  return static_cast<int64_t>(data->Rate) * ((w.GetWPArrivalTime() - first->GetWPDepartureTime()) / 60000);
}

}  // namespace

// Extends a finished, timed route at its end, as the tanker search and each appended leg use the
// times already laid. Only a team whose air manager is local does this; otherwise the route stays
// untouched.
void AddFlightSupportWaypoints(FlightClass* flight, MissionRequestClass* request) {
  if (flight == nullptr || request == nullptr || flight->GetFirstUnitWP() == nullptr) return;
  const TeamClass* team = GetTeamObject(flight->GetTeam());
  if (team == nullptr || team->AirManager == nullptr || !team->AirManager->IsLocal()) return;
  GridIndex x = request->gridX, y = request->gridY;
  CampaignTime time = request->timeOnTarget;
  // The tanker is sought from the first split point at its arrival time. A route without one uses
  // the request's target cell and time on target.
  for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & RouteFlag::split) == 0) continue;
    x = w->GetWPX();
    y = w->GetWPY();
    time = w->GetWPArrivalTime();
    break;
  }
  // On success x and y hold the tanker's station, which is where the refuel waypoint goes. A
  // tanker flight is excluded before the search is made.
  if (flight->GetUnitMission() != kTankerMission && FindNearestActiveTanker(flight->GetTeam(), &x, &y, &time) <= TankerReach()) {
    Append(flight, x, y, kRefuelFeet, RouteAction::refuel, RouteFlag::refuel);
  }
  // Comes after the refuel stop so that the alternate landing ends the route and is timed from
  // that stop when there is one.
  if (CampBaseClass* alternate = FindFlightAlternateAirbase(flight); alternate != nullptr) {
    GridIndex ax = 0, ay = 0;
    alternate->GetLocation(&ax, &ay);
    if (WayPointClass* landing = Append(flight, ax, ay, 0, RouteAction::land, kAlternateFlags); landing != nullptr) {
      landing->SetWPTarget(alternate->Id());
    }
  }
  flight->SendWaypointUpdate();
}

// Turns existing waypoints into refuel stops and adds none. Returns 1 when the flight needs no
// fuel or got a stop on the way home, and 0 for a null flight or when no tanker is within reach
// there.
int AddTankerWaypoint(FlightClass* flight) {
  if (flight == nullptr) return 0;
  LogPrint(LogCat::airtasking, LogLevel::debug, "AddTankerWaypoint for unit %d\n", flight->GetCampID());
  if (flight->GetTankerFuelNeeded() <= 0) {
    LogPrint(LogCat::airtasking, LogLevel::debug, "AddTankerWaypoint unit %d has fuel\n", flight->GetCampID());
    return 1;
  }
  WayPointClass* first = flight->GetFirstUnitWP();
  WayPointClass* landing = first;
  for (WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
    landing = w;
    // Stopping at the first landing leaves an alternate airbase appended behind it out of the
    // search. Without a landing the last waypoint is used.
    if (w->GetWPAction() == RouteAction::land) break;
  }
  const WayPointClass* target = nullptr;
  for (const WayPointClass* w = first; w != nullptr && target == nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & RouteFlag::target) != 0) target = w;
  }
  const int team = flight->GetTeam();
  // Walks back from the landing and stops short of the target. With no target waypoint the walk
  // runs back to the start of the route.
  WayPointClass* egress = NearestToTanker(team, landing, target, true, 0);
  if (egress == nullptr) return 0;
  MakeRefuelStop(egress);
  LogPrint(LogCat::airtasking, LogLevel::debug, "Made closest egress waypoint to tanker refuel waypoint for flight %d (Team %d)\n",
           flight->GetCampID(), team);
  const int margin = flight->GetFuelMargin(kAnyFuelSlot);
  // A second stop is needed when the fuel burned up to the first exceeds the margin: 3,500 against
  // 3,000 asks for one on the way in. A negative margin skips this step.
  if (margin >= 0 && FuelTo(*flight, *egress) > margin && first != nullptr) {
    LogPrint(LogCat::airtasking, LogLevel::debug, "Need ingress refueling for flight %d\n", flight->GetCampID());
    // Starts after the take-off and ends before the target, passing over attack-run waypoints.
    // Finding none here still leaves the egress stop and the result of 1.
    WayPointClass* ingress = NearestToTanker(team, first->GetNextWP(), target, false, RouteFlag::attackRun);
    if (ingress != nullptr) {
      MakeRefuelStop(ingress);
      LogPrint(LogCat::airtasking, LogLevel::debug,
               "Made closest ingress waypoint to tanker refuel waypoint for flight %d (Team %d)\n", flight->GetCampID(),
               team);
    }
  }
  flight->SendWaypointUpdate();
  return 1;
}

void RemoveDivertWaypoints(FlightClass* flight) {
  if (flight == nullptr) return;
  for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr;) {
    // Read before the deletion, since w cannot be followed afterwards.
    WayPointClass* next = w->GetNextWP();
    if ((w->GetWPFlags() & RouteFlag::divert) != 0) flight->DeleteUnitWP(w);
    w = next;
  }
}

// Sends the flight to a new target in one of three ways: as an override that leaves the route's
// waypoints in place, as a waypoint before the current one when airborne, or as one after it when
// still on the ground.
void BuildFlightDivertRoute(FlightClass* flight, MissionRequestClass* request) {
  if (flight == nullptr || request == nullptr) return;
  WayPointClass* current = flight->GetCurrentUnitWP();
  if (current == nullptr) {
    MonoPrint("Problem - airborne flight with no waypoints!n");
    return;
  }
  const MissionDataEntry* mission = GetMissionData(request->mission);
  if (mission == nullptr) return;
  RouteProfile profile;
  // Only the combat speed is used from this profile; it already includes a speed set by the
  // request where the mission allows that.
  SetRouteProfile(profile, flight, *request);
  auto* target = new WayPointClass;
  target->SetWaypoint(request->gridX, request->gridY, mission->MissionAlt * 100, profile.combatSpeed, 0, 0,
                      mission->TargetWP, current->GetWPFlags() | RouteFlag::divert | RouteFlag::target);
  target->SetWPTarget(request->target);
  // A feature index that is negative or not below kNoFeature is stored as kNoFeature, so the
  // narrowing cast sees only values in range.
  target->SetWPTargetBuilding(request->targetFeature >= 0 && request->targetFeature < WayPointClass::kNoFeature
                                  ? static_cast<uint8_t>(request->targetFeature)
                                  : WayPointClass::kNoFeature);
  // Requiring a previous waypoint makes the insertion below possible; a flight at the head of its
  // route is handled as if on the ground.
  const bool airborne = current->GetWPAction() != RouteAction::takeoff && current->GetPrevWP() != nullptr;
  if (airborne) {
    if ((mission->Flags & MissionFlagBit::rejoinRoute) != 0) {
      flight->SetAssignedTarget(request->target);
      flight->SetOverrideWaypoint(target, (request->flags & kScramble) != 0);
      // This branch does not insert the waypoint into the route, so it is deleted here. The other
      // two link it into the list and must not delete it.
      delete target;
      return;
    }
    // Inserting behind the previous waypoint puts the target ahead of the old current one, which
    // then follows it. Times are laid from the flight's present position, not from the waypoint
    // already passed.
    current->GetPrevWP()->InsertAfter(target);
    flight->SetCurrentWaypoint(target);
    GridIndex x = 0, y = 0;
    flight->GetLocation(&x, &y);
    SetWPTimesFrom(target, x, y, profile.combatSpeed, 0);
  } else {
    current->InsertAfter(target);
    // Off the ground in a minute, then to the new target and on.
    const int32_t leg = TimeToArrive(current->DistanceTo(*target), profile.combatSpeed);
    SetWPTimes(target, GetCampaignTime() + kGroundDelay + static_cast<CampaignTime>(std::max(leg, 0)), profile.combatSpeed, 0);
  }
  flight->SendWaypointUpdate();
}
