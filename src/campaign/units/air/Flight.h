#pragma once
// FlightClass: one to four aircraft of one type that fly one mission together. A flight is made
// for a package out of a squadron (NewFlight), borrows the squadron's aircraft (roster slots) and
// pilots for the mission, carries its route as the unit's waypoint list, its weapons as loadouts,
// its fuel burned, its player slots, and the links to its package and squadron.
//
// Per aircraft slot 0..3 it keeps the squadron roster slot the aircraft came from, the pilot's
// index in the squadron (255 none), the aircraft's status (FlightAircraft below; only present
// aircraft count, deaggregate and talk) and the human's player slot (255 a computer pilot).
//
// The flight's record (FlightSave.cpp) follows the air unit's in the units file and full updates;
// its dirty part (DirtyPart::flight) carries the fields the owner changes in flight. Entity
// numbers come from the flights' own range (CampEntityNumbers.h).
//
// Threads: as every unit, under "campCritical"; marks only on the owning machine.
#include <cstdint>
#include <memory>

#include "campaign/map/WayPoint.h"
#include "campaign/units/air/AirUnit.h"
#include "campaign/units/base/UnitBuilder.h"
#include "vortlib/messages/base/Loadout.h"

class SquadronClass;
class VortanPrivateList;
struct CampaignVehicleRecord;
struct MissionRequestClass;
struct SquadronPilot;

// Missions the flight itself tells apart.
namespace FlightMission {
enum : uint8_t { fac = 19, awacs = 26, tanker = 28, ecm = 31, abort = 39 };
}

class FlightClass : public AirUnitClass {
 public:
  static constexpr int kAircraft = 4;
  static constexpr uint8_t kNone = 255;
  static constexpr uint8_t kNoHeading = 8;
  // The record after the air unit's, without its loadouts (FlightSave.cpp).
  static constexpr int kFixedPartSize = 331;

  // A new flight of the type (class index + 100) for the package and the squadron (either null).
  FlightClass(uint16_t typeId, UnitClass* package, SquadronClass* squadron);
  // A flight read from its record; the reader fails on a bad one (logged, naming the flight).
  FlightClass(platform::ByteReader& stream, int campaignVersion);
  // Puts the aircraft to sleep when awake in the sim; frees the loadouts.
  ~FlightClass() override;

  // The record (FlightSave.cpp).
  int SaveSize() const override;
  using AirUnitClass::Save;
  int Save(platform::ByteWriter& out) const override;
  using AirUnitClass::Handle;
  int Handle(VuFullUpdateEvent* event) override;
  // Leaving the database, the menus redraw.
  int RemovalCallback() override;

  // Kind.
  bool IsFlight() const override { return true; }
  bool IsReal() const override { return true; }
  // The first 32-bit word of the aircraft's definition record; 999 without one.
  int GetAircraftDataValue() const override;

  // The mission (FlightMission.cpp). Sets the flight up from a mission request (or diverts it): 3
  // on success; 1 no aircraft, 4 no route, 5 cannot be on time, 1000 no free take-off minute,
  // 1001 airbase without schedule, 1002 take-off outside the schedule. The caller deletes a
  // refused flight.
  int BuildMission(MissionRequestClass* request);
  // The waypoint to fly to now, advancing past the due ones; null when the route is done or a
  // waypoint's arrival step failed.
  WayPointClass* GetMoveWaypoint();
  // The first landing waypoint becomes current (the first waypoint without one).
  void SkipToLandingWaypoint();
  // Now plus the flight to the current waypoint at cruise speed; 86400000 without one.
  CampaignTime GetWaypointETA() const;
  // The own airbase nearest the route's end that is neither its target nor its take-off base, away
  // from the front; null for none.
  CampBaseClass* FindAlternateAirbase() const;
  // Back to the planned mission: the diversion's waypoints and target dropped.
  void EndDiversion();

  // Weapons: hardpoint h of the loadout of aircraft slot i (0 without loadouts).
  int GetWeaponId(int hardpoint, int slot) override;
  int GetWeaponCount(int hardpoint, int slot) override;
  // Loadout i, or loadout 0 when i is not below the count; null without loadouts.
  LoadoutStruct* GetLoadout(int slot);
  const LoadoutStruct* GetLoadout(int slot) const override;
  int GetLoadoutCount() const override { return loadoutCount_; }
  // Takes over `count` loadouts (1, or one per aircraft slot; at most 4); sets unit flag 0x1000
  // for air-to-air weapons; a machine that does not own the flight sends them to the owner.
  void SetLoadout(const void* loadouts, int count) override;
  void SetLoadout(std::unique_ptr<LoadoutStruct[]> loadouts, int count) override;
  void FreeLoadouts();
  void MarkLoadoutDirty() { MakeFlightDirty(FlightChange::loadout, 110); }

  // Fields.
  void SetLastMove(CampaignTime time) override { lastMove_ = time; }
  void AddToLastMove(CampaignTime time) override { lastMove_ += time; }
  void SetLastCombat(CampaignTime time) override { lastCombat_ = time; }
  CampaignTime GetLastMove() const { return lastMove_; }
  CampaignTime GetLastCombat() const { return lastCombat_; }
  int32_t GetFuelUsed() const override { return fuelUsed_; }
  void SetFuelUsed(int32_t pounds) override { fuelUsed_ = pounds; }
  void AddFuelUsed(int32_t pounds) override { fuelUsed_ += pounds; }
  int GetUnitMission() const override { return mission_; }
  // Registers the flight as a TACAN station while its mission is tanker.
  void SetUnitMission(uint8_t mission);
  uint8_t GetPlannedMission() const { return plannedMission_; }
  void SetPlannedMission(uint8_t mission) { plannedMission_ = mission; }
  // The mission's squadron skill (the mission data table).
  int GetUnitRole() const override;
  int GetUnitPriority() const override { return priority_; }
  void SetUnitPriority(uint8_t priority) { priority_ = priority; }
  uint8_t GetPackagePosition() const { return packagePosition_; }
  void SetPackagePosition(uint8_t position) { packagePosition_ = position; }
  CampaignTime GetTimeOnTarget() const { return timeOnTarget_; }
  void SetTimeOnTarget(CampaignTime time) { timeOnTarget_ = time; }
  CampaignTime GetEndOfTargetTime() const { return endOfTarget_; }
  void SetEndOfTargetTime(CampaignTime time) { endOfTarget_ = time; }
  CampaignTime GetRefuelRequestTime() const { return refuelRequest_; }
  void SetRefuelRequestTime(CampaignTime time) { refuelRequest_ = time; }
  VU_ID GetMissionTargetId() const { return missionTarget_; }
  CampBaseClass* GetMissionTarget() const;
  void SetMissionTargetId(VU_ID id) { missionTarget_ = id; }
  VU_ID GetAssignedTargetId() const { return assignedTarget_; }
  void SetAssignedTarget(VU_ID id);
  // Tells the crew the target is cleared (radio call), forgets it, the override waypoint and the
  // priority.
  void ClearAssignedTarget();
  VU_ID GetTankerId() const { return tankerId_; }
  void SetTankerId(VU_ID id) { tankerId_ = id; }
  uint8_t GetHeading() const { return heading_; }
  void SetHeading(uint8_t octant);
  uint8_t GetStatusBits() const { return statusBits_; }
  // replace: the byte becomes bits; else the bits are added.
  void SetStatusBits(uint8_t bits, bool replace);
  void ClearStatusBits(uint8_t bits);
  uint8_t GetRequestContext() const { return requestContext_; }
  VU_ID GetRequesterId() const { return requesterId_; }
  // The request that built the flight (context byte and requester), marked.
  void SetRequest(uint8_t context, VU_ID requester);
  int32_t GetTankerFuelNeeded() const { return tankerFuelNeeded_; }
  void SetTankerFuelNeeded(int32_t pounds) { tankerFuelNeeded_ = pounds; }
  // The player pilot slots the game's owner gives out for this flight: after the four computer
  // pilots' slots, one new number per seat given.
  uint8_t NewPlayerPilotSlot() { return ++lastPlayerSlot_; }
  uint8_t GetAircraftAssigned() const { return aircraftAssigned_; }
  void SetAircraftAssigned(uint8_t n) { aircraftAssigned_ = n; }
  uint8_t GetCallsignId() const override { return callsignId_; }
  uint8_t GetCallsignNumber() const override { return callsignNumber_; }
  void SetCallsign(uint8_t id, uint8_t number) {
    callsignId_ = id;
    callsignNumber_ = number;
  }
  VU_TIME GetLastAwacsWarning() const { return lastAwacsWarning_; }
  void SetLastAwacsWarning(VU_TIME time, VU_ID contact) {
    lastAwacsWarning_ = time;
    lastWarnedContact_ = contact;
  }
  VU_ID GetLastWarnedContact() const { return lastWarnedContact_; }
  void GetLastInterceptPoint(float* x, float* y) const {
    *x = interceptX_;
    *y = interceptY_;
  }
  void SetLastInterceptPoint(float x, float y) {
    interceptX_ = x;
    interceptY_ = y;
  }

  // The override waypoint: copied in (unset for null); with flag, its flags gain 0x20000.
  void SetOverrideWaypoint(const WayPointClass* point, bool flag);
  // The override waypoint, null while unset.
  WayPointClass* GetLoadoutRecord();
  bool HasOverrideWaypoint() const { return override_.GetWPAltitudeTens() != -1; }

  // Package and squadron.
  VU_ID GetPackageId() const { return packageId_; }
  void SetPackage(VU_ID id);
  UnitClass* FindPackage() const;
  UnitClass* GetUnitParent() const override { return FindPackage(); }
  VU_ID GetUnitParentId() const override { return packageId_; }
  void SetUnitParent(UnitClass* package) override;
  VU_ID GetSquadronId() const { return squadronId_; }
  void SetSquadronId(VU_ID id) { squadronId_ = id; }
  CampBaseClass* GetUnitSquadron() const override;
  VU_ID GetUnitSquadronId() const override { return squadronId_; }
  SquadronClass* GetSquadron() const;
  // Dissolves the flight into its squadron: its callsign freed, the weapons and fuel left back in
  // the squadron's stores ("LoadoutSquadStoreResupply"), every pilot ready, and a flight that is
  // not dead reported home and killed. With "RealisticAttrition" a dead flight keeps its pilots'
  // statuses.
  void ReturnToSquadron() override;

  // The flight's life (FlightLife.cpp).
  // The movement pass at the take-off waypoint: before the departure the pilots are asked for
  // once the pilot assignment window opens, the unit's clocks wait for it, and a campaign flight
  // whose target is gone cancels with its package (0, the pass ends); after it a held flight
  // waits a minute more and a flight whose airbase cannot be used is cancelled (0). -1: the
  // movement goes on.
  int TakeoffPhase(WayPointClass* takeoff, CampaignTime now);
  // Whether the flight may take off now (1) or must wait for its place in its airbase's queue.
  int CanTakeoff();
  // The wait before take-off, booked in the airbase's queue (its controller's time value): 0 not at
  // the take-off waypoint or a helicopter, -1 without a home airbase or without a place, 32000
  // from a carrier. *airbase the home airbase.
  int GetTakeoffDelay(CampBaseClass** airbase);
  // Whether the flight may use the airbase: a carrier always; an objective with a usable runway
  // (a helicopter needs none) whose team's rules of engagement allow it.
  int IsAirbaseUsable(CampBaseClass* airbase) const;
  // Sends the flight home: cargo dropped, the abort call, the mission evaluation told, marked
  // broken; the package's first flight takes the package's other flights with it.
  void Abort();
  // Each aircraft's pilot to its fate (ejected: missing; killed; landed: ready with its rating
  // updated; with force any other: ready and the aircraft gone), with the radio calls when asked,
  // the squadron's game told of the aircraft lost; then, when nothing is left or with force, the
  // flight returns to its squadron (1). Without force a flight with vehicles left stops with their
  // number; 0 without a squadron or on a machine that does not own the flight.
  int SettleAircraftAndPilots(bool force, bool calls);
  // The rating of the aircraft's pilot averaged over its missions with the score moved one step
  // toward its kills per mission; nothing for a pilot without missions.
  void UpdatePilotRating(int slot, int score);
  void SettleLostPilots();
  // One of the flight's sim aircraft has landed: its slot landed, its stores back to the squadron,
  // the aircraft removed; then the flight's state from its remaining vehicles.
  void RegisterLanding(VortanEntity* aircraft);
  // Cancels the flight (settles with force, no calls); 0 for the local player's own flight while
  // his aircraft is alive.
  int CancelFlight();
  // The end-of-flight check after losses or landings, on the owning machine: the pilots of lost
  // and landed aircraft meet their fates, and a flight with nothing left returns to its squadron;
  // without mayKill a flight with nothing left is left to its caller.
  void CheckFlightEnd(bool mayKill) override;
  // The target of the first waypoint.
  CampBaseClass* GetUnitAirbase() const override;
  VU_ID GetUnitAirbaseId() const override;
  // The package's route point (the package's own answer); zeros without a package.
  void GetPackageTarget(int which, GridIndex* x, GridIndex* y) const;
  // The package's support flights (null without a package or a unit in the slot).
  UnitClass* FindPackageTanker() const;
  UnitClass* FindPackageSupport1() const;
  UnitClass* FindPackageSupport2() const;
  // Looked up once and kept while the unit lives.
  UnitClass* FindPackageSupport3();
  // The package's live FAC flight; with mustControl, only when the package's mission role is 4.
  UnitClass* FindPackageFAC(bool mustControl) const;
  UnitClass* FindFlightController();
  // The package's jamming ECM flight.
  UnitClass* GetPackageJammer() const override;

  // Per aircraft slot (0..3; other slots answer none).
  uint8_t GetRosterSlot(int slot) const { return SlotByte(rosterSlot_, slot); }
  void SetRosterSlot(int slot, uint8_t rosterSlot) { SetSlotByte(rosterSlot_, slot, rosterSlot); }
  uint8_t GetPilot(int slot) const { return SlotByte(pilot_, slot); }
  void SetPilot(int slot, uint8_t pilot) { SetSlotByte(pilot_, slot, pilot); }
  uint8_t GetAircraftStatus(int slot) const override { return slot >= 0 && slot < kAircraft ? aircraftStatus_[slot] : 0; }
  void SetAircraftStatus(int slot, uint8_t status) override { SetSlotByte(aircraftStatus_, slot, status); }
  uint8_t GetSlotPlayer(int slot) const { return SlotByte(playerSlot_, slot); }
  void SetSlotPlayer(int slot, uint8_t player) { SetSlotByte(playerSlot_, slot, player); }
  // The target index the flight's planning gave the aircraft of a slot; -1 for none (the pilot's
  // brain clears it when it starts and when it sleeps). Kept in memory only.
  int32_t GetSlotAssignedTarget(int slot) const { return slot >= 0 && slot < kAircraft ? slotTarget_[slot] : -1; }
  void SetSlotAssignedTarget(int slot, int32_t index) {
    if (slot >= 0 && slot < kAircraft) slotTarget_[slot] = index;
  }
  // Every aircraft becomes computer-flown (after a load).
  void ResetPlayerSlots() override;
  // The squadron's record of the aircraft's pilot; null without a squadron or pilot.
  SquadronPilot* GetPilotRecord(int slot) const;
  // The pilot's skill of an aircraft slot: its record's skill, or the pilot index modulo 5
  // without one, held to 0..4.
  int16_t GetPilotSkill(int slot) const override;
  int GetPilotId(int slot) const;
  // n itself below 4, else the aircraft slot the player slot n flies; 0 when none.
  int GetAircraftSlotIndex(int n) const;
  int GetPilotCallNumber(int n) const;
  // The voice of the first aircraft from the slot on that has a pilot; 1 when none.
  int GetPilotVoiceId(int slot) const;
  int GetPlayerSlot() const;
  int GetPlayerCallNumber() const;
  int GetPlayerVoiceId() const override;
  // The n-th present aircraft's slot; 255 when fewer are present.
  int GetPresentSlot(int n) const;
  int CountPresentAircraft() const;
  int CountCrewedSlots() const;
  // A present, computer-flown aircraft's slot from a start slot given by the seed (random for 0).
  int PickComputerPilotSlot(int seed) const override;

  // One aircraft of the flight for deaggregation: the next present aircraft slot, its pilot's
  // skill, its place (at the airbase's take-off or parking point when its controller gives one,
  // else in formation around the flight), its weapons, fuel, texture set and route. The first
  // vehicle's call is the flight's check before deaggregation: -1 when the flight cannot start
  // now (no airbase, or one that cannot take it yet), -2 when the airbase's queue holds no place
  // for it and it is cancelled.
  int GetDeaggregationData(CampaignVehicleRecord* record, bool remote) override;
  // Movement and fuel (FlightMove.cpp).
  // Fuel in pounds: for n up to 255 of aircraft slot n (loadout 0 when n is not below the loadout
  // count), internal capacity and external tanks less the fuel used; above 255 also less what the
  // rest of the route burns, counting a refuelling point as a full load (0 when the flight cannot
  // reach it). Never below 0.
  int GetFuelMargin(int n) const override;
  // Whether under a twelfths of the internal fuel is burned, or more than (12 - a) twelfths are
  // left with the tanks.
  bool HasFuelFraction(int twelfths) const;
  // Now less the last move (which a first call sets to now, answering 0); now less the last
  // combat check, 0 when that is not earlier.
  CampaignTime TimeSinceMove() const override;
  CampaignTime TimeSinceCombat() const override;
  // The position in feet; nothing while the cell is the same and the altitude within 500 feet.
  void SetUnitLocation(float x, float y, float z) override;
  // The heading octant and the entity's yaw, only when the octant changes.
  void SetYaw(float yaw) override;
  // Where the flight is a second from now while its movement runs ahead of the sim clock: a
  // second's flight toward its waypoint, climbing toward its altitude; else where it is.
  void GetUnitPosition3D(float* x, float* y, float* z) const override;
  // Where the flight meets the target flying straight on at its speed (a target too slow or not
  // moving: its position); 0 when it cannot be caught. A point of the assigned target far from
  // the last one is kept, and (unless quiet) a sim target is called out.
  int GetInterceptPoint(VuEntity* target, float* x, float* y, float* z, bool quiet);
  // A tanker's answer: a tanker taking receivers becomes the flight's (refuel requested now).
  void RequestRefuel(VuEntity* tanker);
  // One movement pass on the owning machine (FlightMovePass.cpp): the take-off wait, the pilots,
  // the goal of the tactic (a target, a tanker, home, the abort's landing) or of the route, cell
  // steps turning an octant at most each while the movement time lasts, the fuel burned, the
  // altitude (a flight out of fuel sinks 250 feet a pass and dies at the terrain's minimum), the
  // heading. 0; -1 when the flight has no way to go or was dissolved.
  int MoveUnit(CampaignTime elapsed) override;
  // After a cell step: the target search when engaged, else every fifth cell (0 otherwise).
  int DetectOnMove() override;
  // Every hardpoint whose weapon cannot hit aircraft is emptied; 1.
  int DropAirToGroundStores();

  // Targets (FlightTargets.cpp). The full search, at most once per unit update step and only
  // while in play and airborne: air defences (role 7), air contacts within the detection range,
  // the route's target, players' aircraft, ground units (JSTAR and ground roles), the flight being
  // seen by emitters, the assigned target, an FAC's hand-off and the old target; the best by score
  // and then distance becomes the target, the odds follow the strengths, a new target chooses a
  // tactic. 1 with a target, else 0. It walks the proximity grid within the radius once.
  int ChooseTarget() override;
  // The interest of a target by the mission, the threat bits (CheckEngagement's) and the distance
  // in cells; 0 ignores it.
  int ScoreTarget(CampBaseClass* target, int engagement, float distance);
  int ScoreTarget(CampBaseClass* target) override { return ScoreTarget(target, 0, 0.0f); }
  // One candidate of the search, scored, with its spotting side effects (the teams' spots, the
  // intercept request of a team that newly sees the flight). *distance in cells; *engaged when the
  // flight can fire at a target worth it; *newly when the flight's team had not spotted it; *sum
  // adds the candidate's rating when it aims at this flight.
  int ScoreEngagement(CampBaseClass* candidate, float* distance, bool* engaged, bool* newly, int* sum);
  int ScoreEngagement(CampBaseClass* candidate) override;
  // The same for a player's sim aircraft, scored as its campaign flight.
  int EvaluateSimTarget(VortanEntity* aircraft, float* distance, bool* engaged, bool* newly);
  // The enemy emitters the flight's team has spotted within 40 cells of the route, each once, in a
  // new list the caller owns.
  VortanPrivateList* ListRouteThreats() const;
  // The enemy emitters the flight's team has spotted that can detect aircraft, within 40 km of a
  // point of the route (each leg sampled every km), each once (FlightRouteEmitters.cpp).
  VortanPrivateList* GetRouteEmitters() const override;
  // Whether a player flies the flight's lead aircraft.
  bool IsHumanLed() const;

  // Tactics (FlightTactics.cpp), from the air group of the unit tactics table.
  // The first air tactic that passes, stored (one past the group when none does); a new abort
  // tells the crew.
  int ChooseTactic() override;
  // The tactic's score when the flight passes its tests, else 0.
  int CheckTactic(int tactic) override;
  // Whether a loaded weapon of the flight suits its role (a close air target makes it a sweep).
  bool HasMissionWeapons();
  // The radar range for the movement type, or the visual one when that reaches farther, each
  // scaled by "FlightVisualBonus".
  int GetDetectionRange(int movementType) override;
  // The predicates the sim and the planning ask of flights.
  bool HasAirWeapons() const { return (GetUnitFlags() & UnitFlag::airWeapons) != 0; }
  bool IsAirThreat() const;
  bool IsEcmFlight() const { return GetUnitMission() == FlightMission::ecm; }
  bool IsSpecialAirThreat() const { return IsEcmFlight() && (GetStatusBits() & 0x04) != 0; }

  // Combat (FlightCombat.cpp). The periodic step: an engaged flight in play fires a campaign
  // combat round at a target ahead of it; one that lost its target is disengaged.
  int DoCombat() override;
  // The flight's own intervals: "FlightMoveCheckInterval" and "FlightCombatCheckInterval" seconds
  // (other air units move by "AirUpdateCheckInterval").
  CampaignTime GetMoveCheckInterval() const override;
  CampaignTime GetCombatCheckInterval() const override;
  // The weapons one attack fires: per present aircraft (or once for a shared loadout, times the
  // aircraft) its best weapon from the hardpoint holding the most, a mirror hardpoint firing the
  // same; the rounds leave the loadouts. The number of weapon entries filled.
  int CollectWeapons(const uint8_t* modifiers, int movementType, int16_t* weapons, uint8_t* shots,
                     int range) override;
  // The loaded weapon of the aircraft's loadout with the best score against the target (the first
  // hardpoint on ties); 0 and *hardpoint -1 for none.
  int GetBestVehicleWeapon(int slot, const uint8_t* targetModifiers, int mt, int range, int* hardpoint) override;

  // Dirty marking of the flight part: on the owning machine and in the database only; ten times
  // the priority while deaggregated.
  void MakeFlightDirty(uint16_t bits, int priorityEntry) override;
  uint16_t FlightDirtyBits() const { return static_cast<uint16_t>(changes_.Pending()); }

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  struct Record;
  struct DirtyBlock;
  using SlotBytes = uint8_t[kAircraft];
  static uint8_t SlotByte(const SlotBytes& bytes, int slot) {
    return slot >= 0 && slot < kAircraft ? bytes[slot] : kNone;
  }
  static void SetSlotByte(SlotBytes& bytes, int slot, uint8_t value) {
    if (slot >= 0 && slot < kAircraft) bytes[slot] = value;
  }
  struct MoveGoal;
  // The movement pass's steps (FlightMovePass.cpp).
  int StrikeTactic(int tactic) const;
  bool ClampIntoMap();
  int GoalByTactic(int tactic, WayPointClass* w, MoveGoal* goal);
  void FightGoal(CampBaseClass* target, MoveGoal* goal);
  int MoveWithoutRoute();
  int FlyToGoal(MoveGoal* goal, WayPointClass* w, bool clamped);
  void RouteGoal(WayPointClass* w, MoveGoal* goal) const;
  int StepTowards(MoveGoal* goal, WayPointClass** w, bool clamped, int* moved);
  bool SettleAltitude(const WayPointClass* w, int moved);
  void FaceAfterMove(int facing, WayPointClass* w);
  void InitLinks();
  int ExternalTankFuel(int slot) const;
  // The first vehicle's take-off point and heading; -1 (not now) or -2 (cancelled) as above.
  int FirstVehiclePoint(CampaignVehicleRecord* record, bool remote);
  int64_t RouteFuelLeft(int64_t fuel, int full, int burn) const;
  bool AtTakeoffWaypoint() const;
  void CancelWithPackage();
  void TakeRecord(Record& record);
  Record MakeRecord() const;
  void TakeDirtyBlock(DirtyBlock& block);
  void NoteTanker();
  // The package's unit in a support slot.
  UnitClass* PackageSupportUnit(int slot) const;

  DirtyChangeWord changes_;
  int32_t fuelUsed_ = 0;
  mutable CampaignTime lastMove_ = 0;
  CampaignTime lastCombat_ = 0;
  CampaignTime timeOnTarget_ = 0;
  CampaignTime endOfTarget_ = 0;
  CampaignTime refuelRequest_ = 0;
  VU_ID missionTarget_;
  VU_ID assignedTarget_;
  VU_ID tankerId_;
  WayPointClass override_;
  std::unique_ptr<LoadoutStruct[]> loadouts_;
  uint8_t loadoutCount_ = 0;
  uint8_t mission_ = 0;
  uint8_t plannedMission_ = 0;
  uint8_t heading_ = kNoHeading;
  uint8_t priority_ = 0;
  uint8_t packagePosition_ = 0;
  uint8_t statusBits_ = 0;
  uint8_t requestContext_ = 0;
  VU_ID packageId_;
  VU_ID squadronId_;
  VU_ID requesterId_;
  VU_TIME lastAwacsWarning_ = 0;
  VU_ID lastWarnedContact_;
  SlotBytes rosterSlot_ = {kNone, kNone, kNone, kNone};
  SlotBytes pilot_ = {kNone, kNone, kNone, kNone};
  SlotBytes aircraftStatus_ = {};
  SlotBytes playerSlot_ = {kNone, kNone, kNone, kNone};
  int32_t slotTarget_[kAircraft] = {-1, -1, -1, -1};
  uint8_t aircraftAssigned_ = 0;
  uint8_t lastPlayerSlot_ = kAircraft - 1;
  uint8_t callsignId_ = 0;
  uint8_t callsignNumber_ = 0;
  float interceptX_ = 0.0f, interceptY_ = 0.0f;
  // The package's third support unit: not looked up yet, none, or the unit's id.
  bool support3Looked_ = false;
  VU_ID support3_;
  int32_t tankerFuelNeeded_ = 0;
  // Set once the flight has given its aircraft, stores and pilots back (its death returns again).
  bool returned_ = false;
};

// The earliest time t >= 0 with a t^2 + b t + c = 0 (the linear root when a is 0); false when
// there is none.
bool InterceptTime(double a, double b, double c, double* t);

// A new flight of the class-table type for the package and squadron, numbered from the flights'
// range; not inserted in the database (the caller does).
FlightClass* NewFlight(uint16_t typeId, UnitClass* package, SquadronClass* squadron);
// The unit factories' builder of flights (UnitFactory.h).
UnitBuilder FlightBuilder();
