#pragma once
// UnitClass: what every campaign unit shares, on top of the campaign base entity (CampBase.h):
// flights, squadrons and packages (through AirUnitClass, AirUnit.h), battalions and brigades, and
// naval task forces. It holds the vehicle roster (16 slots of a 2-bit count), the unit flags, the
// destination, the paired cargo or carrier, the engaged target, the current tactic, the waypoint
// list (owned), and the unit's class data (shared, read-only). The subclasses answer most of the
// virtual questions below; this class gives the answers of a unit of no particular kind.
//
// A unit is never made as a plain UnitClass: NewUnit and NewUnitFromStream build the subclass the
// class-table entry names (UnitFactory.h). Its saved record, dirty part and the units file are in
// UnitData.h; detection, ranges and ratings in UnitDetection.cpp.
//
// Threads: units are read and changed by the campaign thread, the sim loop, the menus and the
// network code under "campCritical"; marks are made only on the owning machine.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/UnitFlags.h"
#include "vortlib/entities/GridCell.h"

class VuListIterator;
class CampPath;
class WayPointClass;
class TeamClass;
class VortanPrivateList;
struct UnitClassData;
struct VehicleClassData;
struct TacticData;
struct DamageReport;
struct CampaignVehicleRecord;
struct LoadoutStruct;

// The unit part's dirty bits: what changed since the last dirty update (UnitData.h).
namespace UnitChange {
enum : uint16_t {
  currentWaypoint = 0x1,
  roster = 0x4,
  flags = 0x8,
  destination = 0x10,
  cargo = 0x20,
  target = 0x40,
  moved = 0x80,
  tactic = 0x200,
  reinforcement = 0x800,
  waypoints = 0x2000,
  all = 0x2AFD,
};
}  // namespace UnitChange

// The support flights a package keeps for its flights (PackageClass's slots).
namespace PackageSupport {
enum : int { awacs = 1, jstar = 2, ecm = 3, tanker = 4 };
}

// The roster categories (the index of a team's roster sizes and skill levels).
namespace UnitCategory {
enum : int { air = 0, land = 1, specialLand = 2, naval = 3 };
}

// The class-table domains and the unit types within them.
namespace UnitDomain {
enum : uint8_t { air = 2, land = 3, sea = 4 };
}

// An aircraft's status in its slot.
namespace FlightAircraft {
enum : uint8_t { empty = 0, lostEjected = 1, lostKilled = 2, landed = 3, present = 4 };
}

// The flight part's dirty bits.
namespace FlightChange {
enum : uint16_t {
  heading = 0x001,
  package = 0x002,
  mission = 0x004,
  aircraftStatus = 0x008,
  crew = 0x010,  // player slots, then pilots
  statusBits = 0x020,
  assignedTarget = 0x040,
  loadout = 0x080,
  request = 0x100,  // request context, then requester
};
}

class UnitClass : public CampBaseClass {
 public:
  static constexpr int kSlots = 16;
  static constexpr int kDefaultOdds = 50;
  static constexpr CampaignTime kDefaultCheckInterval = 86400000;
  static constexpr int kNameLength = 30;
  // The unit part of the record without its waypoint records (UnitSave.cpp).
  static constexpr int kUnitPartSize = 47;

  // A new unit of the type (class-table index + 100): empty roster, no flags, no destination,
  // cargo or target; its name number is its campaign id; altitude 0.
  explicit UnitClass(uint16_t typeId);
  // A unit read from its saved record (UnitData.h); the reader fails on a bad record.
  UnitClass(platform::ByteReader& stream, int campaignVersion);
  // Frees the waypoints; a flight or task force that carries cargo kills it.
  ~UnitClass() override;

  // The record (UnitData.h).
  int SaveSize() const override;
  using CampBaseClass::Save;
  int Save(platform::ByteWriter& out) const override;
  using CampBaseClass::Handle;
  int Handle(VuFullUpdateEvent* event) override;

  // Kind and state.
  bool IsUnit() const override { return true; }
  // The kinds, by the class table's domain and type.
  bool IsFlight() const override;
  bool IsSquadron() const override;
  bool IsPackage() const override;
  bool IsBattalion() const override;
  bool IsBrigade() const override;
  bool IsTaskForce() const override;
  bool IsDead() const override { return (flags_ & UnitFlag::dead) != 0; }
  uint32_t GetUnitFlags() const override { return flags_; }
  int GetUnitType() const override;
  // The class data's movement type.
  int GetMovementType() const override;
  int CountVehicles() const override;

  // Roster. Slot i's count is (roster >> 2i) & 3; only the team's roster size of slots is used.
  uint32_t GetRoster() const { return roster_; }
  int GetNumVehicles(int slot) const;
  void SetRoster(uint32_t roster);
  // Slot 0..15, n 0..3 (more is held to 3).
  void SetSlotVehicles(int slot, int n);
  // Fills every used slot to the class data's full strength (real units and squadrons only).
  void InitRoster();
  int CountFullStrength() const;
  int CountElements() const;
  int GetSlotVehicleType(int slot) const;
  int GetUnitCategory() const;
  // The number of slots in use: the team's roster size for the category, 16 without a team.
  int UsedSlots() const;

  // Flags: each changes the bit only when it differs, then marks the flags word dirty with its
  // dirty-priority entry (the "Quiet" and unmarked ones only change the bit).
  void SetDead(bool on);
  void SetFlag4(bool on) { SetFlagQuietly(UnitFlag::ordered, on); }
  void SetFlag8(bool on) { SetFlagQuietly(UnitFlag::replan, on); }
  void SetFlag10(bool on) { SetFlagMarked(UnitFlag::commanded, on, 38); }
  void SetTopLevel(bool on);
  void SetEngaged(bool on) { SetFlagMarked(UnitFlag::engaged, on, 42); }
  void SetFlag80(bool on) { SetFlagMarked(UnitFlag::onSitePoints, on, 42); }
  void SetFlag400(bool on) { SetFlagMarked(UnitFlag::moving, on, 44); }
  void SetFlag800(bool on) { SetFlagQuietly(UnitFlag::airliftGivenUp, on); }
  void SetFlag1000(bool on) { SetFlagMarked(UnitFlag::airWeapons, on, 46); }
  void SetCargoPaired(bool on) { SetFlagMarked(UnitFlag::cargoPaired, on, 48); }
  void SetFlag4000(bool on) { SetFlagMarked(UnitFlag::canFire, on, 50); }
  void SetBroken(bool on);
  void SetBrokenQuiet(bool on) { SetFlagMarked(UnitFlag::broken, on, 54); }
  void SetFlag10000(bool on) { SetFlagQuietly(UnitFlag::brokeWithLosses, on); }
  void SetCargo(bool on);
  void SetFlag80000(bool on) { SetFlagQuietly(UnitFlag::mustAbort, on); }
  void SetFlag100000(bool on) { SetFlagMarked(UnitFlag::inPlay, on, 64); }
  void SetFlag100000Quiet(bool on) { SetFlagQuietly(UnitFlag::inPlay, on); }
  void SetFlag200000(bool on) { SetFlagMarked(UnitFlag::pilotsAssigned, on, 60); }
  void SetFlag200000Alt(bool on) { SetFlagMarked(UnitFlag::pilotsAssigned, on, 66); }
  void SetFlag400000(bool on) { SetFlagMarked(UnitFlag::diverted, on, 68); }
  void SetFlag800000(bool on) { SetFlagMarked(UnitFlag::supportInHand, on, 70); }
  void SetFlag800000Quiet(bool on) { SetFlagQuietly(UnitFlag::supportInHand, on); }
  void SetFlag1000000(bool on) { SetFlagMarked(UnitFlag::refuelAsked, on, 72); }
  void SetFlag1000000Quiet(bool on) { SetFlagQuietly(UnitFlag::refuelAsked, on); }
  void SetFlag2000000(bool on) { SetFlagMarked(UnitFlag::killThis, on, 90); }
  void SetFlag2000000Quiet(bool on) { SetFlagQuietly(UnitFlag::killThis, on); }
  void SetFlag4000000(bool on) override { SetFlagMarked(UnitFlag::assigned, on, 92); }
  void SetFlag4000000Always(bool on);
  void SetFlag8000000(bool on) { SetFlagQuietly(UnitFlag::detourEnded, on); }
  void SetUnitFlags(uint32_t flags);
  bool IsTopLevel() const { return (flags_ & UnitFlag::topLevel) != 0; }
  bool IsEngaged() const { return (flags_ & UnitFlag::engaged) != 0; }
  bool IsBroken() const { return (flags_ & UnitFlag::broken) != 0; }
  bool IsCargoPaired() const { return (flags_ & UnitFlag::cargoPaired) != 0; }
  bool IsInactive() const { return (flags_ & UnitFlag::inactive) != 0; }

  // Fields.
  CampaignTime GetLastCheck() const { return lastCheck_; }
  void SetLastCheck(CampaignTime time) { lastCheck_ = time; }
  // The destination cell (false when there is none).
  bool GetUnitDestination(GridIndex* x, GridIndex* y) const;
  void SetUnitDestination(GridIndex x, GridIndex y);
  void ClearUnitDestination();
  VU_ID GetCargoId() const { return cargoId_; }
  void SetCargoId(VU_ID id);
  VU_ID GetTargetId() const { return targetId_; }
  // Stores the entity's id (the null id for none); never marks.
  void SetTarget(const VuEntity* target) { targetId_ = target != nullptr ? target->Id() : vuNullId; }
  CampBaseClass* GetTarget() const;
  // The paired unit, only for a flight or task force that has the pairing.
  UnitClass* GetCargoUnit() const;
  uint8_t GetMoved() const { return moved_; }
  void SetMoved(uint8_t moved);
  uint8_t GetLosses() const { return losses_; }
  void SetLosses(uint8_t losses) { losses_ = losses; }
  uint8_t GetTactic() const { return tactic_; }
  void SetTactic(uint8_t tactic);
  uint16_t GetCurrentWaypointNum() const { return currentWaypoint_; }
  void SetCurrentWaypointNum(uint16_t number);
  uint16_t GetNameId() const { return nameId_; }
  void SetNameId(uint16_t number) { nameId_ = number; }
  uint16_t GetReinforcement() const { return reinforcement_; }
  void SetReinforcement(uint16_t level);
  int16_t GetOdds() const { return odds_; }
  void SetOdds(int16_t odds) { odds_ = odds; }
  uint32_t GetExtraWord() const { return extraWord_; }
  // The owning session, as unit data received from the host names it (no event).
  void TakeOwnerSession(VU_ID session) { SetOwnerIdQuietly(session); }
  int GetUnitAltitude() const;
  void SetUnitAltitude(int feet);
  virtual void SetUnitLocation(float x, float y, float z);

  // Class data.
  const UnitClassData* GetUnitClassData() const { return classData_; }
  const char* GetUnitClassName() const;
  int GetMaxSpeed() const;
  int GetCruiseSpeed() const;
  int GetCombatSpeed() const;
  int GetUnitRange() const;
  const uint8_t* GetDamageModifiers() const override;
  // The entry of the unit tactics table for the tactic number; null for none (UnitTactics.h).
  const TacticData* GetCurrentTactic() const;
  // The class of the same domain and type with the stype (the present sp first, then 1..9); the
  // class index, 0 when none (the type id becomes 100).
  int ChangeUnitType(int stype);
  // The unit takes the entity type and that type's class data (a dogfight flight's new plane, or
  // a type that arrived from the flight's owner).
  void TakeUnitType(uint16_t type);

  // Dirty marking of the unit part: on the owning machine and in the database only; ten times the
  // priority while deaggregated.
  void MakeUnitDirty(uint16_t bits, int priorityEntry);
  uint16_t UnitDirtyBits() const { return static_cast<uint16_t>(changes_.Pending()); }

  // The run-time TACAN channels the navigation's station list hands out: pair 0 a tanker flight's,
  // pair 1 a task force's; the channel (255 none) and the band letter ('X' or 'Y').
  uint8_t GetTacanChannel(int pair) const { return tacanChannel_[pair & 1]; }
  uint8_t GetTacanBand(int pair) const { return tacanBand_[pair & 1]; }
  void SetTacanChannel(int pair, uint8_t channel, uint8_t band) {
    tacanChannel_[pair & 1] = channel;
    tacanBand_[pair & 1] = band;
  }

  // Waypoints: the list the unit owns, 1-based current number.
  WayPointClass* GetFirstUnitWP() const { return wayPoints_; }
  WayPointClass* GetCurrentUnitWP() const;
  // Takes the chain over (the old one is freed).
  void SetWaypointList(WayPointClass* first);
  // Frees the list without marking anything (loading, replacing, the destructor).
  void DisposeWayPoints();
  // The owner's form: current number 0, every waypoint deleted under "campCritical"; when there
  // were any, the list (flights) and the current number are marked.
  void DisposeWaypoints();
  // Re-times the rest of the route from the current waypoint, from the unit's cell at its cruise
  // speed; a parent does the same for its elements.
  void RescheduleRoute();
  // One grid step toward the octant (8: none): when the time since the last move covers the step's
  // time, the unit enters the next cell (held in the map), counts the move and looks around
  // (DetectOnMove); a look that says no, or direction 8, puts it back: -1. 1 moved, 0 not yet (or
  // not an aggregated real unit). A direction above 8 only notes the time.
  int MoveStep(int direction);
  // The cost of entering the cell (toX, toY) from (fromX, fromY) for the unit's movement type, on
  // roads with tactic 1, with the extra cost flags (CellCostFlag).
  float GetMoveCost(GridIndex fromX, GridIndex fromY, GridIndex toX, GridIndex toY, int extraFlags) const;
  // The waypoint at the 1-based position; null for 0 or a short list.
  WayPointClass* GetCurrentWaypoint() const { return GetCurrentUnitWP(); }
  // The current number becomes the waypoint's position (one past the end when it is not in the
  // list); no list or no waypoint makes it 0 unmarked.
  void SetCurrentWaypoint(WayPointClass* waypoint);
  // On to the next waypoint: 0 when there is none.
  void AdvanceWaypoint();
  // A new waypoint (flags 0) at the end of the list; the first one becomes current. Then
  // SendWaypointUpdate. Returns it.
  WayPointClass* AddUnitWP(GridIndex x, GridIndex y, int altitudeFeet, float speed, CampaignTime arrival,
                           CampaignTime stationTime, uint8_t action);
  // The same inserted after the waypoint; without one, or without a list, as the new first.
  WayPointClass* AddWPAfter(WayPointClass* after, GridIndex x, GridIndex y, int altitudeFeet, float speed,
                            CampaignTime arrival, CampaignTime stationTime, uint8_t action);
  // Unlinks and frees the waypoint, under "campCritical"; then SendWaypointUpdate. Nothing for a
  // unit without waypoints.
  void DeleteUnitWP(WayPointClass* waypoint);
  // Movement: the destination of the unit or, while it has none and is active, of the nearest
  // parent that has one (-1, -1 for none).
  void GetDestination(GridIndex* x, GridIndex* y) const;
  bool AtDestination() const;
  // The speed that reaches the current waypoint on time (cells per hour, rounded), at most a
  // parent's formation cruise speed or another unit's maximum speed; a flight at least half of
  // that. Without a current waypoint, or once its arrival time has passed: that top speed.
  virtual int GetSpeedForSchedule() const;
  // Path searches with the unit's movement type and team: over the objective network within
  // "ObjGroundPathMaxSearch" steps, and over the grid within "GroundPathMax" steps (a land unit on
  // roads for tactic 1 or 3 or a long way, engineers across broken bridges). The searches' answers.
  int FindObjectivePath(CampPath* path, CampBaseClass* from, CampBaseClass* to) const;
  int FindGridPath(CampPath* path, GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) const;
  // Milliseconds between resupplies: a battalion 20 minutes with role 1, else 3 hours; a squadron
  // "ActionTimeOut" hours, halved while its team is on a full offensive; -1 (never) for others.
  int64_t GetSupplyInterval() const;
  // The taxi point of the airbase's point data a flight waits at before take-off: one stop point
  // out from the runway for each 10 s its take-off waypoint still lies ahead (one minute earlier in
  // a networked game); 0 for none, -2 when the airbase has no runway for it.
  int FindTakeoffPoint(CampBaseClass* airbase, bool deaggregating) const;
  // Picks up the unit the cargo id names (logged and skipped when it is missing); nothing while
  // already paired. Both become paired, the cargo carried, with the carrier's id as its cargo id.
  void LoadCargo();
  // Drops the cargo in the carrier's cell: both unpaired, the cargo's destination one cell
  // diagonally off the drop cell (on it at the map's edge), its last move now, the game told; an
  // aggregated flight says so on the radio. Nothing without a pairing; the carrier forgets the
  // cargo id even when the cargo is gone.
  void UnloadCargo();
  // A parent: the lowest cruise speed of its elements (9999 with a warning when none is below
  // 9001); any other unit its own.
  int GetFormationCruiseSpeed() const;
  // Writes the count (2 bytes) and the records; the bytes written (0 when they do not fit).
  int WriteWaypoints(platform::ByteWriter& out) const;
  int WaypointsSize() const;
  // Reads a count (2 bytes, 1 before version 71) and the records; the existing waypoint objects
  // take the new contents in list order. False (nothing changed) on a short or bad record.
  bool ReadWaypoints(platform::ByteReader& in, int campaignVersion);

  // Unit messages (game message 27, UnitMsgCode) about the unit, reliably: to the unit's owner
  // (looped back when that is this machine), with data 0..2 or all seven words; to the local
  // session's game; to the owner only when the unit has one. 1 sent, 0 not (no such session).
  int SendUnitMessage(VU_ID id, int code, int d0, int d1, int d2) const;
  int SendUnitMessageEx(VU_ID id, int code, int d0, int d1, int d2, uint32_t d3, uint32_t d4, uint32_t d5,
                        uint32_t d6) const;
  int SendUnitMessageToGame(VU_ID id, int code, int d0, int d1, int d2) const;
  int SendUnitMessageChecked(VU_ID id, int code, int d0, int d1, int d2) const;
  // A flight's changed waypoints: marked on the owner, sent to it (flight plan kind 0) elsewhere.
  void SendWaypointUpdate();
  // The answer to a request this unit made (a unit message code 3: the answer kind, a value, an
  // id): a package completes its planning with the named flight; a battalion with answer kind 32
  // takes the id as its carrier or cargo; other units ignore it.
  virtual void HandleRequestReceipt(int kind, int value, VU_ID id);
  // A ground unit's objective and orders (the battalions' and brigades' own; nothing here).
  virtual void SetUnitObjective(VU_ID objective);
  virtual void SetUnitOrders(int orders, VU_ID objective);
  // A friendly objective of the kind for the unit to fall back on (the ground kinds'); null for
  // none.
  virtual CampBaseClass* FindFriendlyObjective(int /*kind*/, int /*flags*/) { return nullptr; }

  // Names: ordinal, class name, kind word, at most 30 characters.
  char* GetName(char* buffer, int size, int flag) override;
  char* GetFullName(char* buffer, int size, int flag) override;
  char* GetDivisionName(char* buffer, int size, int flag) override;

  // Detection, ranges and ratings (UnitDetection.cpp).
  float GetRCSFactor() const override;
  float GetIRFactor() const override;
  int GetRadarType() const override;
  int GetHitChance(int mt, int range) override;
  int EstimateHitChance(int mt, int range) override;
  int CombatStrength(int mt, int range) override;
  int EstimateCombatStrength(int mt, int range) override;
  int GetBestWeaponRange(int mt, CampBaseClass* target) override;
  int GetClassWeaponRange(int mt) override { return GetWeaponRange(mt); }
  int GetWeaponRange(int mt) const;
  int GetDetectionRange(int mt) override;
  int GetRadarRange(int mt) override;
  int CanDetect(VortanEntity* target) override;
  int GetUnitRoleScore(int role, int kind, int flags);
  // The skill of the owner's team for the unit's category.
  float GetTeamSkillLevel() const;
  int GetNumberOfArcs() override;
  float GetArcRatio(int arc) override;
  float GetArcRange(int arc) override;
  void GetArcAngle(int arc, float* start, float* end) override;
  CampBaseClass* GetAirDefenseSite(int radius, bool withArcs);
  // Per vehicle slot.
  virtual int GetBestVehicleWeapon(int slot, const uint8_t* targetModifiers, int mt, int range, int* hardpoint);
  virtual int GetVehicleHitChance(int slot, int mt, int range);
  virtual int GetVehicleCombatStrength(int slot, int mt, int range);
  virtual int GetVehicleRange(int slot, int mt, CampBaseClass* target);
  virtual int GetWeaponId(int hardpoint, int slot);
  virtual int GetWeaponCount(int hardpoint, int slot);

  // The subclasses' operations, with a unit of no particular kind's answers.
  virtual void CheckPlayers() {}
  // Whether the unit may fire the weapon (class index) now.
  virtual int CanFireWeapon(int /*weapon*/) { return 1; }
  virtual void FreeFormationPoints() {}
  virtual int ScoreTarget(CampBaseClass*) { return 0; }
  virtual int MoveUnit(CampaignTime) { return 0; }
  virtual int DoCombat() { return 0; }
  virtual int ChooseTactic() { return 0; }
  virtual int CheckTactic(int) { return 1; }
  virtual bool IsParent() const { return false; }
  bool IsReal() const override { return false; }
  UnitClass* UnitObject() override { return this; }
  virtual float GetCombatStrengthFactor() const { return 1.0f; }
  virtual int GetUnitSpeed() const { return GetMaxSpeed(); }
  virtual int DetectOnMove() { return -1; }
  virtual int ChooseTarget() { return -1; }
  virtual CampaignTime GetMoveCheckInterval() const { return kDefaultCheckInterval; }
  virtual CampaignTime GetCombatCheckInterval() const { return kDefaultCheckInterval; }
  virtual int GetSupplyNeed() const { return 0; }
  virtual int GetFuelNeed() const { return 0; }
  virtual void Supply(int, int) {}
  // The unit's kind fills one vehicle's creation record (position, slot, pilot, weapons) before
  // the vehicle is made; remote when the record comes from another machine's data. Negative: the
  // unit cannot be placed and is not deaggregated.
  virtual int GetDeaggregationData(CampaignVehicleRecord* record, bool remote);
  virtual void SetYaw(float) {}
  virtual void SetLoadout(const void*, int);
  virtual int GetLoadoutCount() const { return 0; }
  virtual CampaignTime TimeSinceMove() const;
  virtual CampaignTime TimeSinceCombat() const { return 0; }
  virtual int GetUnitMission() const { return 0; }
  int GetUnitNormalRole() const override { return 0; }
  virtual int GetUnitRole() const { return 0; }
  virtual int GetUnitPriority() const { return 0; }
  virtual CampBaseClass* GetUnitSquadron() const { return nullptr; }
  virtual VU_ID GetUnitSquadronId() const { return vuNullId; }
  virtual CampBaseClass* GetUnitAirbase() const { return nullptr; }
  virtual VU_ID GetUnitAirbaseId() const { return vuNullId; }
  virtual int GetUnitSupply() const { return 0; }
  virtual int GetUnitMorale() const { return 0; }
  virtual int GetUnitStores(int) const { return 0; }
  virtual CampaignTime GetLastSupplyTime() const;
  virtual void SetLastSupplyTime(CampaignTime) {}
  int GetUnitOrders() const override { return 0; }
  virtual CampBaseClass* GetUnitObjective() const { return nullptr; }
  VU_ID GetUnitObjectiveID() const override { return vuNullId; }
  virtual int GetUnitDivision() const { return 0; }
  virtual int GetNextPathDirection() { return 8; }
  // The movement type for a link of an objective (ground units choose between two).
  virtual int GetLinkMovementType(const CampBaseClass*, int) const { return GetMovementType(); }
  virtual int HoldOrSurrender() { return 1; }
  virtual int CheckMorale() { return 0; }
  virtual UnitClass* GetUnitParent() const { return nullptr; }
  virtual VU_ID GetUnitParentId() const { return vuNullId; }
  virtual void SetUnitParent(UnitClass*) {}
  // The elements of a parent (packages and brigades), from 0.
  virtual UnitClass* GetElement(int) const { return nullptr; }
  virtual int GetElementCount() const { return 0; }
  // The sum of value(element) over the elements.
  template <class Value>
  int SumOverElements(Value value) const {
    int sum = 0;
    for (int i = 0; i < GetElementCount(); ++i) {
      if (UnitClass* element = GetElement(i); element != nullptr) sum += value(*element);
    }
    return sum;
  }
  virtual int UpdateFromElements() { return 0; }
  // A parent takes a unit as its element (packages and brigades).
  virtual void AddElement(UnitClass*) {}
  // A package's route point (0 assembly, 1 rejoin, 2 breakpoint, 3 turn point); false when the
  // unit has none.
  virtual bool GetRoutePoint(int, GridIndex*, GridIndex*) const { return false; }
  // The unit a package keeps in a support slot (PackageSupport); null id for none.
  virtual VU_ID GetPackageSupportId(int) const { return vuNullId; }
  // The hostile emitters near the unit's route, in a new list the caller empties and deletes; null
  // for units that fly no route of their own (only flights give any).
  virtual VortanPrivateList* GetRouteEmitters() const { return nullptr; }
  // Empties the player slots of a flight (after a load).
  virtual void ResetPlayerSlots() {}
  // The package's ECM support flight, when it is jamming (flights answer it).
  virtual UnitClass* GetPackageJammer() const { return nullptr; }

  // A flight's aircraft slots, fuel, loadouts and pilots, which the base's combat, damage and
  // deaggregation treat; other kinds have none (FlightClass answers, Flight.h).
  virtual uint8_t GetAircraftStatus(int) const { return FlightAircraft::empty; }
  virtual void SetAircraftStatus(int, uint8_t) {}
  virtual void MakeFlightDirty(uint16_t, int) {}
  virtual int32_t GetFuelUsed() const { return 0; }
  virtual void SetFuelUsed(int32_t) {}
  virtual void AddFuelUsed(int32_t) {}
  virtual int GetFuelMargin(int) const { return 0; }
  virtual const LoadoutStruct* GetLoadout(int) const { return nullptr; }
  virtual void SetLoadout(std::unique_ptr<LoadoutStruct[]> loadouts, int count);
  virtual void CheckFlightEnd(bool) {}
  virtual void ReturnToSquadron() {}
  virtual uint8_t GetCallsignId() const { return 0; }
  virtual uint8_t GetCallsignNumber() const { return 0; }
  virtual int16_t GetPilotSkill(int) const { return 0; }
  virtual int GetPlayerVoiceId() const { return 0; }
  virtual int PickComputerPilotSlot(int) const { return -1; }
  // A battalion keeps its place before it goes back to its aggregate form (Battalion.h).
  virtual void KeepPositionSnapshot() {}

  // Damage and morale (UnitDamage.cpp). Only the owning machine applies an attack: shot by shot,
  // vehicles lost, the break test, and the report (DamageReport.h) sent with the attack to every
  // machine, this one too; the others mirror it through DecodeDamageData. A bad report is logged
  // and ignored. The number of vehicles destroyed (ApplyDamage2: those that count as kills).
  int ApplyDamage(CampWeaponFireMsg* attack, int bonus) override;
  int ApplyDamage2(int damageType, int* strength, int where, int flags) override;
  int DecodeDamageData(const VU_BYTE* data, size_t size, CampBaseClass* shooter, DeathMsg* death) override;
  // 1 when the unit holds after an attack of the shots and losses; 0 when it broke or nothing was
  // tested (dead, no shots, no vehicles).
  int CheckBroken(int shots, int losses);
  // The best weapon of each vehicle slot against the target, its shots scaled by the supply, which
  // they use up; the number of weapons.
  int CollectWeapons(const uint8_t* modifiers, int movementType, int16_t* weapons, uint8_t* shots,
                     int range) override;
  // n vehicles added (to slots below full strength) or removed (n < 0) at random slots, at most 50
  // picks; the vehicles afterwards.
  int ChangeVehicles(int n);
  // Marks the unit dead (it stays in the lists until the update step removes it): a deaggregated
  // unit asks the host to reaggregate it, a flight returns to its squadron, a parent lets its
  // elements go, an element leaves its parent (which dies with its last element), and the local
  // player's references to it are cleared. Nothing for a dogfight vehicle that comes back.
  void KillUnit();
  // Deaggregation and reaggregation (UnitDeaggregation.cpp). Only the owning machine deaggregates
  // (one sim vehicle per roster vehicle through the sim's vehicle factory, kept in the component
  // list "UnitComp") and reaggregates (the survivors counted back into the roster, a flight's
  // loadouts, fuel and aircraft statuses taken back); it sends its deaggregation data
  // (DeaggregationData.h), reaggregation and ownership notices to the game, and the other machines
  // mirror them through the ...FromData forms. Without the sim's factory no vehicle is made and the
  // unit stays aggregated. A bad body from the wire is logged and ignored.
  // 1 when vehicles were made.
  int Deaggregate(VuTargetEntity* session) override;
  // 1 when reaggregated; 0 when not the owner, not deaggregated, or the session's player flight
  // while the player's vehicle exists.
  int Reaggregate(VuTargetEntity* session) override;
  // The surviving vehicles counted back into the roster (vehicles handed to the session when one
  // is given); 0 when the unit is dead or nothing survived (it is killed).
  int RecordCurrentState(VuTargetEntity* session, int reaggregating) override;
  int TransferOwnership(VuTargetEntity* session) override;
  void SendDeaggregateData(VuTargetEntity* target) override;
  void DeaggregateFromData(int size, const VU_BYTE* data) override;
  void ReaggregateFromData(int size, const VU_BYTE* data) override;
  void TransferOwnershipFromData(int size, const VU_BYTE* data) override;
  // The deaggregation data of the unit as it stands (owner and creator words given).
  std::vector<uint8_t> MakeDeaggregationData(uint32_t ownerWord, uint32_t creatorWord) const;
  // The sim driver wakes the components (only while the sim runs) or puts them to sleep.
  void Wake() override;
  void Sleep() override;
  // The unit's marker near the player, and its place in the sim driver's campaign objects.
  void InsertInSimLists(float x, float y) override;
  void RemoveFromSimLists() override;
  bool HasSimMarker() const { return simMarker_ != nullptr; }
  // The display's marker drawable, null for none.
  void* SimMarker() const { return simMarker_; }
  // The grid cell and rounded altitude (feet) of the component with the number (pilot or vehicle
  // slot), or of the unit itself for 255, an unknown number or an aggregated unit.
  void GetComponentGrid(int number, GridIndex* x, GridIndex* y) const;
  int GetComponentAltitude(int number) const;
  // Where the vehicles are made (the unit's own position here; kinds that move between cells
  // answer their own).
  virtual void GetUnitPosition3D(float* x, float* y, float* z) const;

  int GetAircraftHitBonus(int movementType) const override;
  int GetWaypointTargetFeature(VU_ID target) const override;

  // What the damage rules ask of the subclasses.
  virtual int ScoreEngagement(CampBaseClass*) { return 0; }
  virtual void SetUnitMorale(int) {}
  virtual void SetUnitSupply(int) {}
  virtual void RemoveAllElements() {}
  virtual void RemoveElement(UnitClass*) {}
  // The time of the last move step (MoveStep; flights and ground units keep their own).
  virtual void SetLastMove(CampaignTime) {}
  virtual void AddToLastMove(CampaignTime) {}
  // What a combat round asks of them.
  virtual void SetLastCombat(CampaignTime) {}
  virtual int GetFatigue() const { return 0; }
  virtual void SetFatigue(int) {}

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  struct Record;
  struct DirtyBlock;
  void SetFlagQuietly(uint32_t bit, bool on);
  void SetFlagMarked(uint32_t bit, bool on, int setEntry);
  void LinkClassData();
  const TeamClass* OwnerTeam() const;
  void TakeRecord(const Record& record);
  void TakeFlags(uint32_t flags);
  // A new chain read from a count and its records (owned by the caller; null for none); *ok false
  // with the reader failed on a bad count or a short record.
  WayPointClass* ReadWaypointChain(platform::ByteReader& in, int campaignVersion, bool* ok) const;
  // The existing waypoint objects take the chain's contents (the chain is freed or joined).
  void AdoptWaypoints(WayPointClass* first);
  void TakeDirtyBlock(DirtyBlock& block);
  void PostBrokenEvent() const;
  // The attack's sums over its weapons.
  struct AttackTally {
    int totalShots = 0;
    int losses = 0;
    int craters = 0;
  };
  // A flight or a battalion seeking targets takes a shooter that scores better than its target.
  void AutoEngage(CampBaseClass* shooter);
  int WeaponHitChance(CampBaseClass* shooter, int weapon, int d, int mt, int bonus, float playerFactor,
                      uint8_t* aim) const;
  void FireWeaponAt(CampBaseClass* shooter, int weapon, int count, int d, int mt, int bonus, float playerFactor,
                    uint8_t* aim, AttackTally* tally);
  // The aircraft status of a flight's pilot whose aircraft was destroyed.
  int PilotFate(int strength, int hp) const;
  // The radar site an air-defence battalion stands on (its arcs); null for other units.
  CampBaseClass* ArcSite();
  template <class Score>
  int BestOverLoadedWeapons(int slot, Score score);
  bool IsUsableAgainst(int weapon, int mt, const CampBaseClass* target) const;
  // Whether every weapon serves against the target of the movement type (no envelope to check).
  bool UsableAgainstAny(int mt, const CampBaseClass* target) const;
  // The kind word of the unit's domain and type; false for a combination without one.
  bool UnitKindText(char* buffer, int size) const;
  int EventNumberForBroken() const;

  // Stamped by the sim loop while the unit is deaggregated, read and set by the campaign thread.
  std::atomic<CampaignTime> lastCheck_{0};
  uint32_t roster_ = 0;
  // Set by the campaign thread while the sim loop's lists test it under the entity lock alone.
  std::atomic<uint32_t> flags_{0};
  int16_t destX_ = 0, destY_ = 0;  // plus one; 0 none
  VU_ID cargoId_;
  VU_ID targetId_;
  uint8_t moved_ = 0;
  uint8_t tacanChannel_[2] = {};
  uint8_t tacanBand_[2] = {};
  uint8_t losses_ = 0;
  uint8_t tactic_ = 0;
  uint16_t currentWaypoint_ = 0;
  uint16_t nameId_ = 0;
  uint16_t reinforcement_ = 0;
  int16_t odds_ = kDefaultOdds;
  uint32_t extraWord_ = 0;
  DirtyChangeWord changes_;
  const UnitClassData* classData_ = nullptr;
  WayPointClass* wayPoints_ = nullptr;
  // The report of the attack being applied (ApplyDamage's own), null between attacks.
  DamageReport* damageReport_ = nullptr;
  // The display's marker of the unit (InsertInSimLists), null for none.
  void* simMarker_ = nullptr;
  // Deaggregation's steps.
  VuLinkedList* NewComponentList();
  void DropComponents();
  void FillCommonRecord(CampaignVehicleRecord* record) const;
  void WakeOrSleepAfterDeaggregation(VU_ID session);
  void ApplyBubbleRules(float ratio);
  void EndFlightAfterRefusal();
};

// The vehicle class data of a class index; null for another kind of class.
const VehicleClassData* GetVehicleData(int vehicleClass);

// Walks of a campaign list that return only live units (class byte 6, not deleted).
UnitClass* GetFirstUnit(VuListIterator* iterator);
UnitClass* GetNextUnit(VuListIterator* iterator);
// The unit an entity is, or null.
UnitClass* AsUnit(VuEntity* entity);
// The same for a campaign entity, which answers without a type search.
UnitClass* AsUnit(CampBaseClass* entity);

// Land and sea units' combat strengths and best weapon ranges are kept per thread once worked out,
// and worked out again once the unit's class, roster or supply differ (units whose weapons load by
// chance excepted). Off, every question works them out: the reference the kept figures must match.
// Either way the figures kept so far are forgotten, as class data edited in place needs.
void SetWeaponFiguresKept(bool kept);
