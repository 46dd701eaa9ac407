// Instant action's objects: the player's flight and route, the waves' flights, the ground units.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/modes/InstantAction.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/FlightWeapons.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/ground/Battalion.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/Vu.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuMessage.h"

namespace {

constexpr uint8_t kWaypointAction = 11;
constexpr uint8_t kSweepMission = 7;
constexpr uint8_t kTankerMission = 28;
constexpr float kDegrees = 0.01745329f;
constexpr int32_t kTankerType = 39;  // "kc10"
constexpr float kRouteFeetPerSecond = 590.7426f;

// Class numbers start at 0 while entity types start at 100, hence the offset. The data kind is
// checked first because dataPtr may be cast to vehicle data only for that kind.
const VehicleClassData* VehicleOf(int vehicleClass) {
  const ClassTableEntry* entry = GetClassEntry(vehicleClass + 100);
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr);
}

// The callsign of the vehicle class of roster slot 0, marked used when one is free.
void GiveCallsign(FlightClass* flight) {
  const VehicleClassData* vehicle = VehicleOf(flight->GetSlotVehicleType(0));
  if (vehicle == nullptr) return;
  uint8_t id = vehicle->CallsignIndex, number = 0;
  // When no callsign is free, the flight still takes the vehicle's callsign index with the number
  // as GetCallsign left it, but nothing is marked as used.
  if (GetCallsign(&id, &number, vehicle->CallsignSlots)) MarkCallsignUsed(id, number);
  flight->SetCallsign(id, number);
}

// Ties the local session to the flight: aircraft slot 0 and pilot slot 4, the same pair
// CreateIAPlayerFlight stores in the flight. The full update is posted last so that it is made
// after all three changes.
void SharePlayerSession(FlightClass* flight) {
  VortanSessionEntity* local = LocalSession();
  if (local == nullptr) return;
  local->SetPlayerFlight(flight);
  local->SetAircraftSlot(0);
  local->SetPilotSlot(4);
  if (vuGlobalGroup != nullptr) PostVuMessage(new VuFullUpdateEvent(local, vuGlobalGroup));
}

// The cell at the bearing (degrees, after the player's heading octant) and distance (cells) from
// the reference cell.
void CellAt(GridIndex fromX, GridIndex fromY, float bearing, float distance, GridIndex* x, GridIndex* y) {
  // Bearing 0 points along grid y and 90 along grid x: from cell 100,100 a bearing of 90 and a
  // distance of 30 lead to 130,100. Offsets are rounded to whole cells.
  const float b = bearing * kDegrees;
  *x = static_cast<GridIndex>(fromX + std::lround(std::sin(b) * distance));
  *y = static_cast<GridIndex>(fromY + std::lround(std::cos(b) * distance));
}

// The point carries the current campaign time only until RouteIAFlight has the whole list timed.
WayPointClass* NewWaypoint(GridIndex x, GridIndex y, int altitude, uint32_t flags) {
  auto* point = new WayPointClass;
  point->SetWaypoint(x, y, altitude, 0.0f, CurrentCampaign().CurrentTime.load(), 0, kWaypointAction, flags);
  return point;
}

// The player's flight in the local session, or null.
FlightClass* SessionPlayerFlight() {
  VortanSessionEntity* local = LocalSession();
  return local != nullptr ? dynamic_cast<FlightClass*>(local->PlayerFlight()) : nullptr;
}

// A wave flight's aircraft: its roster, statuses and pilots of the object's skill.
void CrewIAFlight(FlightClass* flight, const IAObject& object) {
  const int n = object.Count();
  // A roster slot takes two aircraft, so three are split as 2 and 1. A count outside 1 to 4 sets
  // no vehicles.
  switch (n) {
    case 1: flight->SetSlotVehicles(0, 1); break;
    case 2: flight->SetSlotVehicles(0, 2); break;
    case 3: flight->SetSlotVehicles(0, 2); flight->SetSlotVehicles(1, 1); break;
    case 4: flight->SetSlotVehicles(0, 2); flight->SetSlotVehicles(1, 2); break;
    default: break;
  }
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    // The aircraft slots are filled from the front: with a count of 3, slots 0 to 2 are present
    // and slot 3 is empty.
    const bool present = slot < n;
    flight->SetAircraftStatus(slot, present ? FlightAircraft::present : FlightAircraft::empty);
    flight->SetPilot(slot, present ? static_cast<uint8_t>(object.Skill()) : FlightClass::kNone);
  }
  flight->SetAircraftAssigned(4);
  // The wave's pilots are its own: no squadron is asked for them, so the move pass keeps the flight.
  flight->SetFlag200000(true);
}

// Where a wave flight starts: its cell and altitude, the player's heading (degrees) and cell.
struct IAPlacement {
  GridIndex x = 0, y = 0;
  int altitude = 0;
  int heading = 0;
  GridIndex refX = 0, refY = 0;
};

// A wave flight's route: the start, the route points or the player's cell, then the end, timed
// from now.
void RouteIAFlight(FlightClass* flight, const IAObject& object, const IAPlacement& place, CampaignTime now) {
  const GridIndex x = place.x, y = place.y;
  const int altitude = place.altitude, heading = place.heading;
  WayPointClass* first = NewWaypoint(x, y, altitude, 0);
  WayPointClass* last = first;
  // Each leg starts at the previous point, but its bearing is measured from the player's heading
  // and not from the leg before. With heading 90, a start at 100,100 and legs of 0 degrees and 90
  // degrees over 10 cells each, the points are 110,100 and 110,90.
  GridIndex cx = x, cy = y;
  const int points = object.RoutePoints();
  if (points > 0) {
    // The count field has 8 bits and can hold up to 255, while the route arrays have ten entries.
    for (int i = 0; i < points && i < IAObject::kRoutePoints; ++i) {
      GridIndex nx = 0, ny = 0;
      CellAt(cx, cy, static_cast<float>(heading) + object.routeBearing[i], object.routeDistance[i], &nx, &ny);
      cx = nx;
      cy = ny;
      WayPointClass* point = NewWaypoint(cx, cy, static_cast<int>(std::lround(object.routeAltitude[i])), 0);
      last->SetNextWP(point);
      last = point;
    }
  } else {
    // Without route points the flight heads for the cell the player was in when the wave flight
    // was created; it does not follow the player afterwards.
    cx = place.refX;
    cy = place.refY;
    WayPointClass* point = NewWaypoint(cx, cy, altitude, 0);
    last->SetNextWP(point);
    last = point;
  }
  // The end shares the cell of the last point and differs from it in its flags. The list thus has
  // at least three points, so waypoint 2, made current below, exists.
  WayPointClass* end = NewWaypoint(cx, cy, altitude, 0x1001);
  last->SetNextWP(end);
  flight->SetWaypointList(first);
  flight->SetCurrentWaypointNum(2);
  // Runs once the list is linked to its end, so that the times cover every leg, from now on at the
  // flight's combat speed.
  SetWPTimes(first, now, static_cast<float>(flight->GetCombatSpeed()), 0);
}

// The weapons the object's flags ask for.
void ArmIAFlight(FlightClass* flight, const IAObject& object) {
  // The three weapon bits are independent, and a flight with several gets one LoadWeapons call for
  // each. The last call is made only when none of them is set.
  if ((object.flags & IAFlag::guns) != 0) LoadWeapons(flight, nullptr, nullptr, 5, 98, 0, 0);
  if ((object.flags & IAFlag::heat) != 0) LoadWeapons(flight, nullptr, nullptr, 5, 2, 0, 2);
  if ((object.flags & IAFlag::radar) != 0) LoadWeapons(flight, nullptr, nullptr, 5, 2, 0, 4);
  if ((object.flags & IAFlag::weapons) == 0) LoadWeapons(flight, nullptr, nullptr, 0, 0, 0, 0);
}

// The player's side's tanker serves the player's package, made when the player has none; false
// when no package can be made (the tanker is then not made either).
bool AttachIATanker(FlightClass* flight, FlightClass* player) {
  auto* package = dynamic_cast<PackageClass*>(player->FindPackage());
  if (package == nullptr) {
    package = dynamic_cast<PackageClass*>(NewUnit(2, 2, 0, 0, nullptr));
    if (package == nullptr) return false;
    package->Request().target = vuNullId;
    package->Request().mission = 0;
    package->SetOwner(1);
    // The player's flight refers to its package by id, so the package is put in the database where
    // that id can be looked up.
    vuDatabase->Insert(package);
    player->SetPackage(package->Id());
  }
  package->SetTankerId(flight->Id());
  // Replaces the mission that CreateIAFlight chose from the weapon bits.
  flight->SetUnitMission(kTankerMission);
  return true;
}

}  // namespace

// The defaults are read first, as they supply the class keys and the weapons used below. If no
// class or flight comes of them, state.playerFlight is left as it was. The flight is completed
// before it is inserted and shared with the session.
void CreateIAPlayerFlight() {
  InstantActionState& state = IAState();
  LoadIADefaults();
  const uint8_t* k = state.classKeys;
  const int index = FindClassIndex(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
  // Index 0 means that no class matches the keys.
  if (index == 0) {
    MonoPrint("Cannot create F16C Flight\n");
    return;
  }
  FlightClass* flight = NewFlight(static_cast<uint16_t>(index + 100), nullptr, nullptr);
  if (flight == nullptr) {
    MonoPrint("Cannot create FlightClass object\n");
    return;
  }
  state.playerFlight = flight;
  flight->SetOwner(1);
  // Grid x is taken from the world's Y and grid y from its X, so the two arguments look swapped
  // but are not.
  flight->SetGridLocation(FeetToGrid(state.positionY), FeetToGrid(state.positionX));
  flight->SetAltitude(10000.0f);
  flight->SetUnitMission(kSweepMission);
  flight->SetSlotVehicles(0, 1);
  flight->SetAircraftStatus(0, FlightAircraft::present);
  flight->SetPilot(0, 0);
  // Pilot slot 4 flies aircraft slot 0; SharePlayerSession gives the session the same numbers.
  flight->SetSlotPlayer(0, 4);
  for (int slot = 1; slot < FlightClass::kAircraft; ++slot) {
    flight->SetAircraftStatus(slot, FlightAircraft::empty);
    flight->SetPilot(slot, FlightClass::kNone);
  }
  flight->SetAircraftAssigned(4);
  GiveCallsign(flight);
  // One loadout serves the flight's single aircraft. All ten hardpoints are copied, and those the
  // defaults do not name keep id 0 and count 0. The array then belongs to the flight.
  auto loadout = std::make_unique<LoadoutStruct[]>(1);
  for (int h = 0; h < InstantActionState::kHardpoints; ++h) {
    loadout[0].WeaponID[h] = state.weapons[h].id;
    loadout[0].WeaponCount[h] = state.weapons[h].count;
  }
  flight->SetLoadout(std::move(loadout), 1);
  flight->SetFlag100000(true);
  vuDatabase->Insert(flight);
  SharePlayerSession(flight);
  VortanSessionEntity* local = LocalSession();
  // A pilot slot of 255 is passed when there is no local session.
  MissionEvaluationPrepare(flight, local != nullptr ? local->PilotSlot() : 255);
  state.waveLoaded = false;
}

// The start time is in seconds and the game clock in milliseconds: 43200 becomes 43200000.
void InitIAGameTime() { InitGameTime(static_cast<VU_TIME>(IAState().startTime) * 1000u); }

// Makes the player's flight if it does not exist yet, then lays a route from the start position
// over up to four nearby entities. Those are visited in order of their distance from the start,
// not from one another. Position, altitude and last move are set again here, so the flight matches
// the start even if the position or time changed after it was created.
void BuildIAPlayerRoute() {
  InstantActionState& state = IAState();
  if (state.playerFlight == nullptr) CreateIAPlayerFlight();
  FlightClass* flight = state.playerFlight;
  if (flight == nullptr) return;
  // The four nearest entities of class-table type 1 by a cheap distance measure.
  constexpr float kFar = 6076211.0f;
  // The two arrays run in step, nearest first. A free place holds kFar, so an entity that measures
  // kFar or more is never kept.
  std::array<float, 4> measure = {kFar, kFar, kFar, kFar};
  std::array<CampBaseClass*, 4> kept = {};
  if (AllCampList != nullptr) {
    VuHashIterator walk(AllCampList);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* camp = dynamic_cast<CampBaseClass*>(entity);
      if (camp == nullptr || camp == flight || camp->EntityType()->classInfo[VU_TYPE] != 1) continue;
      const float dx = std::fabs(camp->XPos() - state.positionX);
      const float dy = std::fabs(camp->YPos() - state.positionY);
      // The larger offset plus half the smaller one avoids a square root: offsets of 3000 and 4000
      // feet measure 5500 where the true distance is 5000. It serves only to rank the entities;
      // the leg times use DistanceXY.
      const float m = dx > dy ? dx + dy / 2.0f : dy + dx / 2.0f;
      for (size_t slot = 0; slot < kept.size(); ++slot) {
        if (measure[slot] > m) {
          // Moves the farther entries down from the back to open the place; the last one drops
          // out. Going from the front would copy one entry over all the others.
          for (size_t down = kept.size() - 1; down > slot; --down) {
            measure[down] = measure[down - 1];
            kept[down] = kept[down - 1];
          }
          measure[slot] = m;
          kept[slot] = camp;
          break;
        }
      }
    }
  }
  flight->SetGridLocation(FeetToGrid(state.positionY), FeetToGrid(state.positionX));
  flight->SetAltitude(10000.0f);
  CampaignTime time = static_cast<CampaignTime>(state.startTime) * 1000u;
  auto* first = new WayPointClass;
  // World heights count downwards, so the 10000 feet given to SetAltitude appear here as -10000.
  first->SetLocation(state.positionX, state.positionY, -10000.0f);
  first->SetWPArrive(time);
  first->SetWPDepartTime(time);
  first->SetWPAction(kWaypointAction);
  flight->SetWaypointList(first);
  WayPointClass* previous = first;
  float px = state.positionX, py = state.positionY;
  int count = 0;
  for (CampBaseClass* camp : kept) {
    // Entries are filled from the front, so the first null ends the list.
    if (camp == nullptr) break;
    ++count;
    const float feet = DistanceXY(px, py, camp->XPos(), camp->YPos());
    // Flying time is rounded to whole seconds before it becomes milliseconds: 5907 feet take 10
    // seconds and add 10000. The time runs on over the legs, so each arrival builds on the one
    // before.
    time += static_cast<CampaignTime>(std::lround(feet / kRouteFeetPerSecond)) * 1000u;
    auto* point = new WayPointClass;
    point->SetLocation(camp->XPos(), camp->YPos(), -10000.0f);
    point->SetWPArrive(time);
    point->SetWPDepartTime(time);
    point->SetWPAction(kWaypointAction);
    previous->SetNextWP(point);
    previous = point;
    px = camp->XPos();
    py = camp->YPos();
  }
  // Only the last point of the route gets these flags; with no entity found, the start point stays
  // without them.
  if (count > 0) previous->SetWPFlags(0x1040);
  if (count >= 2) {
    flight->SetCurrentWaypointNum(2);
  } else if (count == 1) {
    flight->SetCurrentWaypointNum(1);
  }
  flight->SetHeading(0);
  flight->SetLastMove(static_cast<CampaignTime>(state.startTime) * 1000u);
  flight->SetFlag100000(true);
  SharePlayerSession(flight);
}

void CreateIAObject(const IAObject& object) {
  // Type ids up to 44 belong to the aircraft table and higher ones to the ground table, so 39
  // becomes a flight and 65 a battalion.
  if (object.typeId > 44) {
    CreateIABattalion(object);
  } else {
    CreateIAFlight(object);
  }
}

// Turns the object record into a complete flight placed relative to the player. The type id gives
// the table row, the row's stype and sp give the class, and the class gives the flight. Without a
// row, a player flight or a class, nothing is created.
void CreateIAFlight(const IAObject& object) {
  const IAObjectRow* row = FindIAObject(ia_air_objects, object.typeId);
  if (row == nullptr) {
    MonoPrint("Cannot find Aircraft Type in Instant Action Object Table (ia_air_objects)");
    return;
  }
  FlightClass* player = SessionPlayerFlight();
  if (player == nullptr) return;
  GridIndex refX = 0, refY = 0;
  player->GetLocation(&refX, &refY);
  // The heading is an octant: 2 means 90 degrees, and an object bearing of 45 then puts the flight
  // at 135.
  const int heading = player->GetHeading() * 45;
  GridIndex x = 0, y = 0;
  CellAt(refX, refY, static_cast<float>(heading) + object.bearing, object.distance, &x, &y);
  MonoPrint("Create Flight %d,%d %d ", refX, refY, heading);
  const int index = FindClassIndex(2, 6, 1, row->stype, row->sp, 0, 0, 0);
  if (index == 0) {
    MonoPrint("Cannot create F16C Flight\n");
    return;
  }
  MonoPrint("=> %d,%d (%d Skill)\n", x, y, object.Skill());
  FlightClass* flight = NewFlight(static_cast<uint16_t>(index + 100), nullptr, nullptr);
  if (flight == nullptr) {
    MonoPrint("Cannot create FlightClass object\n");
    return;
  }
  flight->SetOwner(static_cast<uint8_t>(object.Side()));
  flight->SetGridLocation(x, y);
  const int altitude = static_cast<int>(std::lround(object.altitude));
  flight->SetAltitude(static_cast<float>(altitude));
  const bool armed = (object.flags & (IAFlag::radar | IAFlag::heat)) != 0;
  // Only radar or heat missiles earn the sweep mission. A flight with guns alone gets mission 0,
  // as a dumb one does.
  flight->SetUnitMission((object.flags & IAFlag::dumb) != 0 || !armed ? 0 : kSweepMission);
  CrewIAFlight(flight, object);
  GiveCallsign(flight);
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // The route needs the cell, altitude and heading worked out above, and both it and the last move
  // below use the same now, so the flight starts its route at the moment it is created.
  RouteIAFlight(flight, object, IAPlacement{x, y, altitude, heading, refX, refY}, now);
  ArmIAFlight(flight, object);
  flight->SetLastMove(now);
  if (object.typeId == kTankerType && object.Side() == 1 && !AttachIATanker(flight, player)) {
    // The flight is not in the database yet, so it is still owned here and can be deleted
    // directly.
    delete flight;
    return;
  }
  if ((object.flags & IAFlag::killThis) != 0) flight->SetFlag2000000Quiet(true);
  flight->SetFlag4000000Always(true);
  flight->SetFlag100000(true);
  // Inserted last, so that a walk over the database finds the flight with its crew, route, weapons
  // and flags already set.
  vuDatabase->Insert(flight);
}

// Places a ground unit relative to the player in the way CreateIAFlight places aircraft. Of the
// object only the type, the side, the bearing and the distance count; skill, weapon bits and route
// points are not read. A missing row is logged, while the other failures return without a word.
void CreateIABattalion(const IAObject& object) {
  const IAObjectRow* row = FindIAObject(ia_grnd_objects, object.typeId);
  if (row == nullptr) {
    MonoPrint("Cannot find Battalion Type in Instant Action Object Table (ia_grnd_objects)");
    return;
  }
  FlightClass* player = SessionPlayerFlight();
  if (player == nullptr) return;
  GridIndex refX = 0, refY = 0;
  int heading = 0;
  {
    // Once flown, the flight's place is the lead aircraft's, which the sim loop writes under this lock.
    const VuScopedLock entities;
    // Cell and heading are copied under one lock so that they belong together; everything after
    // works on the copies.
    player->GetLocation(&refX, &refY);
    heading = player->GetHeading();
  }
  GridIndex x = 0, y = 0;
  CellAt(refX, refY, static_cast<float>(heading * 45) + object.bearing, object.distance, &x, &y);
  // A cell with ground cover 0 takes no unit, so a call can end without creating one and the
  // caller is not told.
  if (GetGroundCover(x, y) == 0) return;
  const int index = FindClassIndex(3, 6, 1, row->stype, row->sp, 0, 0, 0);
  if (index == 0) return;
  BattalionClass* unit = NewBattalion(static_cast<uint16_t>(index + VU_LAST_ENTITY_TYPE), nullptr);
  if (unit == nullptr) return;
  unit->SetSupply(100);
  const InstantActionState& state = IAState();
  if (const VehicleClassData* vehicle = GetVehicleData(unit->GetSlotVehicleType(0)); vehicle != nullptr) {
    for (const int16_t weapon : vehicle->Weapon) {
      const ClassTableEntry* entry = GetClassEntry(static_cast<uint16_t>(GetWeaponClassIndex(weapon) + VU_LAST_ENTITY_TYPE));
      // A weapon index of 0 gives kind 0, which matches neither option.
      const int kind = weapon != 0 && entry != nullptr ? entry->Key(VU_TYPE) : 0;
      // One weapon of a kind that is switched off takes the supply of the whole battalion from 100
      // to 0. Only the vehicle in slot 0 is examined.
      if ((state.missileOption == 0 && kind == 6) || (state.gunOption == 0 && kind == 3)) unit->SetSupply(0);
    }
  }
  unit->SetOwner(object.Side());
  unit->SetGridLocation(x, y);
  if (CampBaseClass* near = FindNearestObjective(x, y, nullptr, 100); near != nullptr) {
    unit->SetUnitOrders(GroundOrders::airDefense, near->Id());
    // A unit of role 5 gets its own cell as destination every time, any other unit in two cases
    // out of three. In the remaining case the destination stays as the orders left it.
    if (unit->GetUnitNormalRole() == 5 || platform::Rand() % 3 != 0) unit->SetUnitDestination(x, y);
  }
  unit->InitRoster();
  unit->SetLastMove(static_cast<CampaignTime>(state.startTime) * 1000);
  unit->SetFlag100000(true);
  vuDatabase->Insert(unit);
  // Done after the insertion, and only for units that have a radar.
  if (unit->GetRadarType() != 0) {
    unit->SetRadarAlert(2);
    unit->SetEmitting(true);
  }
}

void CreateRandomIAGroundUnit() {
  // The order of the rows matters: only the first n can be drawn, so later rows come into play as
  // time passes and the wave number rises.
  static constexpr struct {
    int32_t typeId;
    float distance;
  } kRandomUnits[24] = {{65, 10}, {68, 10}, {63, 10}, {61, 15}, {69, 10}, {71, 15}, {72, 10}, {56, 10},
                        {66, 10}, {70, 10}, {57, 20}, {62, 15}, {64, 7},  {67, 10}, {59, 40}, {87, 15},
                        {58, 15}, {100, 10}, {85, 12}, {94, 10}, {50, 10}, {49, 30}, {88, 10}, {83, 10}};
  const InstantActionState& state = IAState();
  const int64_t elapsed = static_cast<int64_t>(CurrentCampaign().CurrentTime.load()) -
                          static_cast<int64_t>(state.startTime) * 1000;
  // Mode "m" opens one more row every 30 seconds and starts with 8, the other every 120 seconds
  // and starts with 4; each wave adds 4. One minute into wave 1 that makes 2 + 4 + 8 = 14 rows in
  // mode "m" and 0 + 4 + 4 = 8 otherwise.
  int64_t n = state.mode == 'm' ? elapsed / 30000 + state.waveNumber * 4 + 8 : elapsed / 120000 + state.waveNumber * 4 + 4;
  // The lower bound keeps the remainder below from dividing by zero if the clock is still before
  // the start time; the upper one is the number of rows.
  n = std::clamp<int64_t>(n, 1, 24);
  const auto& row = kRandomUnits[platform::Rand() % n];
  IAObject object;
  object.typeId = row.typeId;
  // Spreads the distance from 75 to 125 percent of the row's: for 40 cells, a random value of 0
  // gives 30 and 32767 gives 50.
  object.distance = (0.75f + static_cast<float>(platform::Rand()) * 0.5f / 32767.0f) * row.distance;
  // From -60 to 59 degrees off the player's heading, so the units appear ahead of the player.
  object.bearing = static_cast<float>(platform::Rand() % 120 - 60);
  object.SetSide(2);
  CreateIABattalion(object);
}
