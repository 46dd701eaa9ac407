// The route profile: altitudes and speeds per flight, the phase machine per waypoint, the climb
// limit.
#include "campaign/planning/RouteProfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "app/ConfigVars.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// In feet, like the two below. Aircraft and mission altitudes come in hundreds of feet and are
// multiplied by 100 before they meet these.
constexpr int kRefuelAltitude = 20000;
constexpr int kDefaultCeiling = 10000;
constexpr int kHelicopterAltitude = 100;
// In cells, like the two below.
constexpr int kNearTarget = 50;
constexpr int kTargetNearFront = 25;
constexpr int kHomeNearFront = 30;
constexpr int kLowRatePackages = 101;
// A team without an air tasking manager counts at a new manager's rate.
constexpr int kDefaultPackageRate = 500;
constexpr uint32_t kRequestedSpeedFlag = 0x20000;
constexpr uint8_t kRecon = 29;
constexpr uint8_t kReconJetType = 11;
constexpr int kPickSpread = 10;

// The aircraft's altitudes (hundreds of feet): highest, lowest, cruise.
struct AircraftAltitudes {
  int highest = 0, lowest = 0, cruise = 0;
};

AircraftAltitudes AltitudesOf(const FlightClass& flight) {
  // Slot 0's vehicle stands for the whole flight. Without class data all three altitudes are 0,
  // and SetRouteProfile then replaces the resulting zero ceiling with kDefaultCeiling.
  const VehicleClassData* vehicle = GetVehicleData(flight.GetSlotVehicleType(0));
  if (vehicle == nullptr) return {};
  return {vehicle->Altitudes[0], vehicle->Altitudes[1], vehicle->Altitudes[2]};
}

// The ceiling is applied last, so it wins when the floor lies above it: 3000 with floor 8000 and
// ceiling 5000 gives 5000.
int Clamp(int value, int floor, int ceiling) { return std::min(std::max(value, floor), ceiling); }

// To the nearest 500, so 12,300 becomes 12,500. Values up to 500 pass unchanged; otherwise a
// helicopter's 100 feet would round to 0.
int RoundTo500(int feet) { return feet > 500 ? (feet + 250) / 500 * 500 : feet; }

int PackageRate(int team) {
  const TeamClass* object = GetTeamObject(team);
  const auto* manager = object != nullptr ? dynamic_cast<const AirTaskingManagerClass*>(object->AirManager) : nullptr;
  // The default lies above kLowRatePackages, so a team without a manager resolves mission profile
  // 3 to the low profile.
  return manager != nullptr ? manager->airPackageRate : kDefaultPackageRate;
}

// The altitude of the profile (hundreds of feet): the aircraft's lowest, highest, or the mission's.
int ProfileAltitude(int profile, const AircraftAltitudes& aircraft, const MissionDataEntry& mission) {
  if (profile == 1) return aircraft.lowest;
  if (profile == 2) return aircraft.highest;
  return mission.MissionAlt;
}

void SetCombatSpeed(const RouteProfile& profile, WayPointClass* waypoint) {
  waypoint->SetWPSpeed(profile.combatSpeed);
  waypoint->SetWPFlag(RouteFlag::combatSpeed);
}

void SetRouteActionOfPhase(const RouteProfile& profile, WayPointClass* waypoint) {
  const int phase = profile.phase;
  const int reach = profile.routeReach;
  // The reach narrows the stretch as it grows: below 2 covers outbound to homebound, 2 covers
  // ingress to egress, 3 covers the target phase alone, and 4 or more covers nothing. Take-off and
  // landing get route action 0 whatever the reach.
  const bool flies = (phase == RoutePhase::target && reach < 4) ||
                     (phase >= RoutePhase::ingress && phase <= RoutePhase::egress && reach < 3) ||
                     (phase >= RoutePhase::outbound && phase <= RoutePhase::homebound && reach < 2);
  waypoint->SetWPRouteAction(flies ? static_cast<uint8_t>(profile.routeAction) : 0);
}

int AltitudeOfPhase(const RouteProfile& profile) {
  switch (profile.phase) {
    case RoutePhase::takeoff:
    case RoutePhase::landing: return 0;
    case RoutePhase::refuel: return kRefuelAltitude;
    case RoutePhase::ingress:
    case RoutePhase::breakpoint:
    case RoutePhase::turnPoint:
    case RoutePhase::egress: return profile.routeAltitude;
    case RoutePhase::target: return profile.targetAltitude;
    // Outbound, assembly, rejoin and homebound all fly at the home altitude.
    default: return profile.homeAltitude;
  }
}

// Moves the phase on by one waypoint, so it must see the waypoints in route order. The tests build
// on each other and a later one can override an earlier one. A plain route runs take-off 0,
// outbound 1, split point 2, ingress 4, target 6, egress 8, second split point 9, homebound 10,
// landing 11.
void NextPhase(RouteProfile& profile, const WayPointClass& waypoint, bool reset) {
  int& phase = profile.phase;
  if (reset) profile.pendingPhase = -1;
  // A split point applies to itself only; the phase it left pending takes over at the next
  // waypoint, before that waypoint's own action and flags are looked at.
  if (profile.pendingPhase >= 0) {
    phase = profile.pendingPhase;
    profile.pendingPhase = -1;
  }
  const uint8_t action = waypoint.GetWPAction();
  const uint32_t flags = waypoint.GetWPFlags();
  if (action == RouteAction::takeoff) {
    phase = RoutePhase::takeoff;
  } else if (phase == RoutePhase::takeoff) {
    phase = RoutePhase::outbound;
  }
  if (action == RouteAction::refuel) {
    phase = RoutePhase::refuel;
  } else if (phase == RoutePhase::refuel) {
    phase = RoutePhase::outbound;
  }
  // The same split flag marks both assembly and rejoin. The phase reached so far tells them apart:
  // before ingress it is assembly, after the target it is rejoin.
  if ((flags & RouteFlag::split) != 0 && phase < RoutePhase::ingress) {
    phase = RoutePhase::assembly;
    profile.pendingPhase = RoutePhase::ingress;
  }
  if ((flags & RouteFlag::breakpoint) != 0) phase = RoutePhase::breakpoint;
  // Tested after the breakpoint so that a waypoint with both flags counts as target. The phase
  // check keeps a take-off waypoint in the take-off phase even if it carries one of these flags.
  if ((flags & (RouteFlag::target | RouteFlag::attackRun | RouteFlag::orbitStart)) != 0 && phase > RoutePhase::takeoff) {
    phase = RoutePhase::target;
  } else if ((flags & RouteFlag::turnPoint) != 0) {
    phase = RoutePhase::turnPoint;
  } else if (phase == RoutePhase::target || phase == RoutePhase::turnPoint) {
    // The first waypoint after the target or turn point without such a flag starts the egress.
    // This must precede the split test below, which lets a split point directly after the target
    // become the rejoin.
    phase = RoutePhase::egress;
  }
  if ((flags & RouteFlag::split) != 0 && (phase == RoutePhase::egress || phase == RoutePhase::rejoin)) {
    phase = RoutePhase::rejoin;
    profile.pendingPhase = RoutePhase::homebound;
  }
  if (action == RouteAction::land) phase = RoutePhase::landing;
}

// The climb from the previous waypoint, held to the gradient; with `insert`, a waypoint on the
// previous one's cell first gets a step half way up.
void HoldClimb(WayPointClass* waypoint, bool insert) {
  WayPointClass* prev = waypoint->GetPrevWP();
  const int altitude = waypoint->GetWPAltitude();
  // Altitudes under 10 feet are left alone, so the descent to a landing at 0 is not held to the
  // gradient.
  if (prev == nullptr || altitude < 10) return;
  int delta = altitude - prev->GetWPAltitude();
  if (std::abs(delta) <= kGridCellFeet) return;
  // On a shared cell the distance is 0 and only one cell's height would be allowed. The extra step
  // gives the climb some ground to cover: from 2,000 to 12,000 feet it stands at 7,000, leaving
  // 5,000 to check against the step. A descent has a negative delta and puts the step at a lower
  // x.
  if (insert && prev->GetWPX() == waypoint->GetWPX() && prev->GetWPY() == waypoint->GetWPY()) {
    auto* step = new WayPointClass;
    step->SetWaypoint(static_cast<GridIndex>(prev->GetWPX() + FeetToGrid(static_cast<float>(delta))), prev->GetWPY(),
                      prev->GetWPAltitude() + delta / 2, waypoint->GetWPSpeed(), 0, 0, 0, 0);
    step->SetWPRouteAction(waypoint->GetWPRouteAction());
    prev->InsertAfter(step);
    prev = step;
    delta = altitude - prev->GetWPAltitude();
  }
  const double cells = GridDistance(prev->GetWPX(), prev->GetWPY(), waypoint->GetWPX(), waypoint->GetWPY());
  // The added cell guarantees an allowance even at distance 0. Over 4 cells the change may be 5
  // times the ratio times a cell's height.
  const int allowed = static_cast<int>(std::lround((cells + 1.0) * g_fClimbRatio * kGridCellFeet));
  if (std::abs(delta) <= allowed) return;
  const int cut = prev->GetWPAltitude() + (delta > 0 ? allowed : -allowed);
  // Integer division drops the last two digits: from 5,000 feet with 3,280 allowed, a steeper
  // climb ends at 8,200. The lower bound of 0 keeps a cut descent from going below zero.
  waypoint->SetWPAltitude(std::max(cut, 0) / 100 * 100);
}

}  // namespace

void SetRouteProfile(RouteProfile& profile, FlightClass* flight, const MissionRequestClass& request) {
  // Starting from defaults clears the phase and any pending phase left by an earlier route. A null
  // flight leaves the profile in that state.
  profile = RouteProfile{};
  if (flight == nullptr) return;
  profile.cruiseSpeed = static_cast<float>(flight->GetCruiseSpeed());
  profile.combatSpeed = static_cast<float>(flight->GetCombatSpeed());
  const AircraftAltitudes aircraft = AltitudesOf(*flight);
  const MissionDataEntry* mission = GetMissionData(request.mission);
  if (mission == nullptr) {
    profile.routeAltitude = profile.targetAltitude = profile.homeAltitude = aircraft.cruise * 100;
    profile.currentAltitude = profile.routeAltitude;
    return;
  }
  profile.routeReach = mission->TargetDesc;
  profile.routeAction = mission->RouteWP;
  if (request.speed != 0 && (mission->Flags & kRequestedSpeedFlag) != 0) profile.combatSpeed = request.speed;

  profile.profile = mission->MissionProfile;
  // Profile 3 is settled here by the team's package rate: 100 or less flies high, more flies low.
  // ProfileAltitude therefore never meets a 3 from this function.
  if (profile.profile == 3) profile.profile = PackageRate(flight->GetTeam()) < kLowRatePackages ? 2 : 1;

  int ceiling = std::min<int>(aircraft.highest, mission->MaxAlt) * 100;
  int floor = std::max<int>(mission->MinAlt, aircraft.lowest) * 100;
  if (ceiling == 0) ceiling = kDefaultCeiling;
  const bool helicopter = flight->IsHelicopter() && mission->MaxAlt > 0;
  // An equal floor and ceiling pins every later Clamp and makes PickRouteAltitude return at once.
  // This has to follow the default ceiling, which would otherwise be the value used.
  if (helicopter) floor = ceiling = kHelicopterAltitude;
  if (request.mission == kRecon && flight->ClassByte(VU_STYPE) == kReconJetType) {
    profile.profile = 2;
    floor = ceiling = aircraft.highest * 100;
  }

  GridIndex fx = 0, fy = 0;
  flight->GetLocation(&fx, &fy);
  const float toTarget = GridDistance(fx, fy, request.gridX, request.gridY);
  const int profileFeet = ProfileAltitude(profile.profile, aircraft, *mission) * 100;

  profile.targetAltitude = Clamp(profileFeet, floor, ceiling);
  // The preferred altitude is midway between the clamped profile altitude and the mission's:
  // 10,000 and 20,000 feet ask for 15,000. Mode 1 sums the threat of the five cells.
  if (mission->TargetProfile != 7 && mission->TargetProfile != 0) {
    profile.targetAltitude = PickRouteAltitude(request.gridX, request.gridY, flight->GetTeam(), floor, ceiling,
                                               (profile.targetAltitude + mission->MissionAlt * 100) / 2, 1);
  }
  // With the target close to the flight or to the front, the route legs take the target altitude
  // instead of the profile's own.
  if (toTarget < kNearTarget || NearestObjectiveDistance(request.gridX, request.gridY) < kTargetNearFront) {
    profile.routeAltitude = Clamp(profile.targetAltitude, floor, ceiling);
  } else {
    profile.routeAltitude = Clamp(profileFeet, floor, ceiling);
  }
  if (toTarget < kNearTarget) {
    profile.homeAltitude = profile.targetAltitude;
  } else if (NearestObjectiveDistance(fx, fy) < kHomeNearFront) {
    profile.homeAltitude = profile.routeAltitude;
  } else {
    profile.homeAltitude = aircraft.cruise * 100;
  }
  // A helicopter stays at its one altitude on every leg, home included.
  if (helicopter) profile.homeAltitude = kHelicopterAltitude;
  // Rounding comes last because the choices above copy altitudes from one another.
  profile.routeAltitude = RoundTo500(profile.routeAltitude);
  profile.targetAltitude = RoundTo500(profile.targetAltitude);
  profile.homeAltitude = RoundTo500(profile.homeAltitude);
}

int PickRouteAltitude(GridIndex x, GridIndex y, int team, int floor, int ceiling, int preferred, int mode) {
  if (floor == ceiling) return ceiling;
  const int low = GetAltitudeLevel(floor), high = GetAltitudeLevel(ceiling);
  const int wanted = GetAltitudeLevel(preferred);
  // Floor and ceiling share one band, so there is no threat to compare; the preferred altitude is
  // kept only if it falls in that band.
  if (low >= high) return wanted == high ? preferred : ceiling;
  static constexpr std::array<std::array<int, 2>, 5> kSpots = {{{0, 0}, {0, kPickSpread}, {kPickSpread, 0},
                                                                {0, -kPickSpread}, {-kPickSpread, 0}}};
  int best = 9999, bestBand = 2;
  for (int band = low; band <= high; ++band) {
    int total = 0;
    for (const auto& [dx, dy] : kSpots) {
      const int threat = GetRouteThreatCost(static_cast<GridIndex>(x + dx), static_cast<GridIndex>(y + dy), band, team);
      total = mode == 2 ? std::max(total, threat) : total + threat;
    }
    if (mode == 0) total /= static_cast<int>(kSpots.size());
    // The discount is taken off the finished total. In mode 1, the wanted band at 60 counts as 40,
    // and a neighbour at 45 counts as 35 and wins. In mode 0 totals are a fifth as large, so the
    // same discount weighs more.
    if (band == wanted) total -= 20;
    if (band == wanted - 1 || band == wanted + 1) total -= 10;
    // The strict comparison gives a tie to the lower band.
    if (total < best) {
      best = total;
      bestBand = band;
    }
  }
  if (bestBand == wanted) return preferred;
  if (bestBand == high) return ceiling;
  if (bestBand != low) return GetLevelAltitude(bestBand, x + y);
  return floor;
}

void UpdateWaypointProfile(RouteProfile& profile, WayPointClass* waypoint, bool reset) {
  if (waypoint == nullptr) return;
  NextPhase(profile, *waypoint, reset);
  const int phase = profile.phase;
  if (phase == RoutePhase::takeoff) {
    waypoint->SetWPSpeed(0.0f);
  } else if (phase >= RoutePhase::refuel && phase <= RoutePhase::rejoin) {
    SetCombatSpeed(profile, waypoint);
  } else {
    waypoint->SetWPSpeed(profile.cruiseSpeed);
  }
  // Speed and route action must be set before LimitClimb, because a waypoint it inserts copies
  // both from this one.
  SetRouteActionOfPhase(profile, waypoint);
  // This stays at the phase's full altitude even if the climb limit lowers the waypoint itself,
  // and later path points start from it.
  profile.currentAltitude = AltitudeOfPhase(profile);
  waypoint->SetWPAltitude(profile.currentAltitude);
  LimitClimb(waypoint);
  if (phase == RoutePhase::homebound || (phase >= RoutePhase::outbound && waypoint->GetWPAltitude() == 0)) {
    waypoint->SetWPFlag(RouteFlag::keepAltitude);
  }
}

// Reads the state without moving the phase on, so any number of path points can be laid between
// two waypoints. Unlike in UpdateWaypointProfile, the assembly phase flies at combat speed here.
void ApplyPhaseProfile(const RouteProfile& profile, WayPointClass* waypoint) {
  if (waypoint == nullptr) return;
  const int phase = profile.phase;
  if (phase == RoutePhase::takeoff) {
    waypoint->SetWPSpeed(0.0f);
  } else if (phase >= RoutePhase::assembly && phase <= RoutePhase::rejoin) {
    SetCombatSpeed(profile, waypoint);
  } else {
    waypoint->SetWPSpeed(profile.cruiseSpeed);
  }
  SetRouteActionOfPhase(profile, waypoint);
  waypoint->SetWPAltitude(profile.currentAltitude);
  CutClimb(waypoint);
}

void ResetRouteProfile(RouteProfile& profile) {
  // After the take-off waypoint the current altitude is 0, and after assembly it is the home
  // altitude; path points laid next would inherit that. In the other phases the altitude already
  // fits and is left as it is.
  if (profile.phase == RoutePhase::takeoff || profile.phase == RoutePhase::assembly) {
    profile.currentAltitude = profile.routeAltitude;
  } else if (profile.phase == RoutePhase::refuel) {
    profile.currentAltitude = kRefuelAltitude;
  }
}

void LimitClimb(WayPointClass* waypoint) {
  if (waypoint != nullptr) HoldClimb(waypoint, true);
}

void CutClimb(WayPointClass* waypoint) {
  if (waypoint != nullptr) HoldClimb(waypoint, false);
}
