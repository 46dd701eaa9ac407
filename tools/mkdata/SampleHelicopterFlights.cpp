/*
 * Builds two helicopter flights from one squadron, each with two crewed aircraft, a gun load and a
 * timed route. Flight makes and crews the unit, Point makes single waypoints, and Route links them
 * and hands the chain to the flight. MakeSampleHelicopterFlights then adds what differs: position,
 * altitude, target and timetable. All times are offsets from the sample's start time, and a flight
 * that cannot be made or crewed ends the run with an exception.
 */
#include "SampleHelicopterFlights.h"

#include <memory>
#include <stdexcept>

#include "SampleSaves.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/messages/base/Loadout.h"

namespace {

constexpr uint16_t kFlightType = 544 + 100;  // the helicopter flight's class index (classes.txt) + 100
constexpr uint8_t kAirlift = 33, kBai = 25;  // missions (the mission table's order)
constexpr uint8_t kDropAction = 25;
constexpr uint16_t kCannon = 9;  // weapon record of the cannon (classes.txt)
constexpr uint8_t kCannonLoad = 50;
constexpr uint8_t kCallsign = 125;
constexpr int kCruiseFeet = 500;
constexpr CampaignTime kMinute = kCampaignMinute;

// Returns a new waypoint that is not linked to any other; Route does the linking.
WayPointClass* Point(int16_t x, int16_t y, int altitude, CampaignTime arrival, CampaignTime station, uint8_t action,
                     VU_ID target) {
  auto* point = new WayPointClass;
  point->SetWaypoint(x, y, altitude, 0.0f, arrival, station, action, 0);
  point->SetWPTarget(target);
  return point;
}

// The chain becomes the flight's route, its first waypoint current.
void Route(FlightClass& flight, std::initializer_list<WayPointClass*> points) {
  // Links each point to the one before it. The flight is given only the head of the chain, so the
  // list must hold at least one point.
  WayPointClass* previous = nullptr;
  for (WayPointClass* point : points) {
    if (previous != nullptr) previous->SetNextWP(point);
    previous = point;
  }
  flight.SetWaypointList(*points.begin());
  flight.SetCurrentWaypoint(*points.begin());
}

// A flight of the squadron's first two aircraft with their pilots, the cannon loaded.
FlightClass* Flight(SquadronClass& squadron, uint8_t mission, uint8_t callsignNumber) {
  FlightClass* flight = NewFlight(kFlightType, nullptr, &squadron);
  if (flight == nullptr) throw std::runtime_error("the sample's helicopter flight class makes no flight");
  flight->SetOwner(squadron.GetOwner());
  flight->SetUnitMission(mission);
  flight->SetPlannedMission(mission);
  // Every slot is written: the first two get one aircraft each, both from roster slot 0, and the
  // rest are marked empty. Pilots are cleared in all slots before AssignPilots fills them.
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    const bool present = slot < 2;
    flight->SetSlotVehicles(slot, present ? 1 : 0);
    flight->SetAircraftStatus(slot, present ? FlightAircraft::present : FlightAircraft::empty);
    flight->SetRosterSlot(slot, present ? 0 : FlightClass::kNone);
    flight->SetPilot(slot, FlightClass::kNone);
  }
  flight->SetAircraftAssigned(2);
  if (squadron.AssignPilots(flight) == 0) throw std::runtime_error("the sample's helicopter squadron has no pilots");
  flight->SetCallsign(kCallsign, callsignNumber);
  // A single loadout is handed over for the whole flight, hence the count of 1, and only its first
  // weapon entry is set.
  auto loadout = std::make_unique<LoadoutStruct[]>(1);
  loadout[0].WeaponID[0] = kCannon;
  loadout[0].WeaponCount[0] = kCannonLoad;
  flight->SetLoadout(std::move(loadout), 1);
  return flight;
}

}  // namespace

std::vector<UnitClass*> MakeSampleHelicopterFlights(SquadronClass& squadron, UnitClass& cargo, UnitClass& armour,
                                                    const SampleHelicopterSites& sites) {
  constexpr CampaignTime t = kSampleStartTime;
  FlightClass* transport = Flight(squadron, kAirlift, 1);
  transport->SetGridLocation(sites.airbase.x, sites.airbase.y);
  // A waypoint holds one action and one target, so each stop takes two points on the same cell:
  // the landing names the site, the next names the cargo. The times join up: landing at minute 8
  // with 2 minutes' stay leads to the pickup at 10, and landing at 16 to the drop at 18.
  Route(*transport, {Point(sites.airbase.x, sites.airbase.y, 0, t + 3 * kMinute, 0, RouteAction::takeoff, sites.airbase.id),
                     Point(sites.pickUp.x, sites.pickUp.y, 0, t + 8 * kMinute, 2 * kMinute, RouteAction::land, sites.pickUp.id),
                     Point(sites.pickUp.x, sites.pickUp.y, 0, t + 10 * kMinute, kMinute, RouteAction::pickup, cargo.Id()),
                     Point(sites.town.x, sites.town.y, 0, t + 16 * kMinute, 2 * kMinute, RouteAction::land, sites.town.id),
                     Point(sites.town.x, sites.town.y, 0, t + 18 * kMinute, 2 * kMinute, kDropAction, cargo.Id())});

  // West of the front, 13 cells short of the battalion.
  int16_t ax = 0, ay = 0;
  armour.GetLocation(&ax, &ay);
  // West is towards smaller x. With the battalion at x 40 the flight starts at 27 and its last
  // waypoint lies at 25, so the battalion needs an x of at least 15 to keep the route's cells from
  // going negative.
  const auto start = static_cast<int16_t>(ax - 13);
  FlightClass* attack = Flight(squadron, kBai, 2);
  attack->SetGridLocation(start, ay);
  // Matches the altitude of the first waypoint, which is due at the start time itself, so this
  // flight begins airborne with no takeoff point.
  attack->SetUnitAltitude(kCruiseFeet);
  attack->SetTarget(&armour);
  attack->SetMissionTargetId(armour.Id());
  // Reaches the battalion after 8 minutes, has 5 minutes on station there, and is due at the last
  // point, 2 cells west of its start, at minute 25.
  Route(*attack, {Point(start, ay, kCruiseFeet, t, 0, 0, vuNullId),
                  Point(ax, ay, kCruiseFeet, t + 8 * kMinute, 5 * kMinute, 0, armour.Id()),
                  Point(static_cast<int16_t>(start - 2), ay, kCruiseFeet, t + 25 * kMinute, 0, 0, vuNullId)});
  return {transport, attack};
}
