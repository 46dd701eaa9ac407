#pragma once
// SquadronClass: the campaign's home of a group of aircraft of one type. It sits at an airbase (an
// objective or a carrier task force), owns the aircraft (the unit roster: 16 slots of 0 to 3
// aircraft), 48 pilots, a fuel stock, a stock of every weapon class and one busy schedule per
// roster slot. Flights borrow its aircraft and pilots for one mission and give back what survives:
// AssignPilots hands a flight's present aircraft their pilots, ReleaseFlightPilots takes them back.
//
// The squadron's record (behind the air unit's, SquadronRecord.cpp) and its dirty part
// (DirtyPart::squadron) are described there. Changes are marked (on the owning machine, in the
// database) only when a value really changes.
//
// Threads: squadrons are read and changed by the campaign thread, the menus and the network code
// under "campCritical"; only the owner's changes are sent.
#include <array>
#include <cstdint>

#include "campaign/core/CampVersion.h"
#include "campaign/units/air/AirUnit.h"
#include "campaign/units/base/UnitBuilder.h"
#include "vortlib/messages/base/Loadout.h"

class FlightClass;
struct MissionRequestClass;
struct TeamData;
struct SquadronStoresData;

// The pilot record (also its form inside the squadron record), 10 bytes:
// Offset  Size  Field
//      0     2  pilot id: signed index into the global pilot pool (negative: none)
//      2     1  skill and rating: low four bits the skill 0..4, high four bits the rating
//      3     1  status (PilotStatus)
//      4     1  air kills
//      5     1  ground kills
//      6     1  static kills
//      7     1  naval kills
//      8     2  missions flown (unsigned)
struct SquadronPilot {
  static constexpr int kSize = 10;
  int16_t pilotId = 0;
  uint8_t skillAndRating = 0;
  uint8_t status = 0;
  uint8_t airKills = 0;
  uint8_t groundKills = 0;
  uint8_t staticKills = 0;
  uint8_t navalKills = 0;
  uint16_t missionsFlown = 0;

  int Skill() const { return skillAndRating & 0x0F; }
  int Rating() const { return skillAndRating >> 4; }

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(pilotId);
    io.U8(skillAndRating);
    io.U8(status);
    io.U8(airKills);
    io.U8(groundKills);
    io.U8(staticKills);
    io.U8(navalKills);
    io.U16(missionsFlown);
  }
};

namespace PilotStatus {
enum : uint8_t {
  ready = 0,
  killed = 1,     // replaced at the next pilot update that has replacements
  missing = 2,    // returns, dies or stays missing at each pilot update
  returning = 3,  // ready at the next pilot update
  flying = 4,     // named by one aircraft slot of one flight
};
}  // namespace PilotStatus

// The kinds of kill a pilot and the squadron are credited with (AddPilotKill).
namespace PilotKill {
enum : int { air = 0, ground = 1, objective = 2, naval = 3, simVehicle = 5 };
}

// The squadron part's dirty bits (the order of the dirty block).
namespace SquadronChange {
enum : uint16_t {
  schedules = 0x0001,
  ratings = 0x0002,
  aircraftGiven = 0x0004,
  pilotsKilled = 0x0008,
  pilotsLost = 0x0010,
  reserved = 0x0020,
  missionsFlown = 0x0040,
  airKills = 0x0080,
  groundKills = 0x0100,
  navalKills = 0x0200,
  unused = 0x0400,  // carries nothing
  secondId = 0x0800,
  airbase = 0x1000,
  fuel = 0x2000,
  stores = 0x4000,
  lastReplacements = 0x8000,
};
}  // namespace SquadronChange

// What the pilot assignment did to a flight's pilot slots (the flight marks its pilots once per
// pilot given, with the lead's or the wingmen's priorities).
struct PilotAssignment {
  bool complete = false;  // every present aircraft has a pilot
  int leadsGiven = 0;     // slot 0 took the first ready pilot of 0..15
  int wingmenGiven = 0;   // slots that took the highest-numbered ready pilot
};

// The squadron part of the record: what a squadron saves, and what a full update copies
// (SquadronRecord.cpp draws its bytes and its version branches).
struct SquadronSaved {
  static constexpr int kStores = 600, kPilots = 48, kSlots = 16, kRatings = 16;
  int32_t fuel = 0;  // units of 100 pounds
  uint8_t specialty = 0;  // 0 none, 1 air-to-air, 2 air-to-ground
  std::array<uint8_t, kStores> stores{};
  std::array<SquadronPilot, kPilots> pilots{};
  std::array<uint32_t, kSlots> schedules{};
  VU_ID airbase;
  VU_ID secondId;
  std::array<uint8_t, kRatings> ratings{};
  uint16_t airKills = 0, groundKills = 0, staticKills = 0, navalKills = 0;
  uint16_t missionsFlown = 0;
  uint16_t reservedCounter = 0;
  uint8_t pilotsLost = 0;
  uint8_t pilotsKilled = 0;
  uint16_t patch = 0;
  int16_t textureSet = -1;
  int version = kCampDataVersion;  // of the data read; records are written in the current one

  template <class Io>
  constexpr void Fields(Io& io);
};

class SquadronClass : public AirUnitClass {
 public:
  static constexpr int kPilots = 48;
  static constexpr int kLeadPilots = 16;  // 0 the commander, 1..15 the flight leads
  static constexpr int kStores = 600;
  static constexpr int kRatings = 16;
  static constexpr int kFlightSlots = 4;
  static constexpr uint8_t kNoPilot = 255;
  static constexpr uint8_t kPresentAircraft = 4;  // a flight's aircraft status "present"
  static constexpr uint8_t kUnlimitedStock = 255;
  // The squadron part of the record.
  static constexpr int kSquadronPartSize = 1199;
  static constexpr int kInitialAlertInterval = 60;

  // A new squadron of the type (class index + 100): stores from the class's stores record, fuel
  // for one resupply interval, fresh pilots, top level, texture set -1.
  explicit SquadronClass(uint16_t typeId);
  // A squadron read from its saved record of campaign data of the version; the reader fails on a
  // short record (logged with the squadron and the byte).
  SquadronClass(platform::ByteReader& stream, int campaignVersion);
  // Puts the vehicles to sleep when the squadron is awake in the sim.
  ~SquadronClass() override;

  // The record.
  int SaveSize() const override;
  using AirUnitClass::Save;
  int Save(platform::ByteWriter& out) const override;
  using AirUnitClass::Handle;
  int Handle(VuFullUpdateEvent* event) override;

  // Everything saved, as the record holds it.
  const SquadronSaved& GetRecord() const { return record_; }

  // Unit answers.
  bool IsSquadron() const override { return true; }
  int CheckTactic(int) override { return 0; }
  // The class data's role byte; 0 without class data.
  int GetUnitNormalRole() const override;
  CampBaseClass* GetUnitAirbase() const override;
  VU_ID GetUnitAirbaseId() const override { return record_.airbase; }
  int GetUnitStores(int weapon) const override;
  CampaignTime GetLastSupplyTime() const override { return lastSupplyTime_; }
  // Sends every grounded flight of this squadron home (the flights' return to their squadron).
  void RemoveAllElements() override;

  // Accessors that mark the squadron part (only on a real change, except where said).
  void SetUnitAirbase(VU_ID id);
  // Fuel stock -= n for n not 0 (a negative n adds; the stock may go below 0).
  void AddFuelUsed(int n) override;
  void SetSquadronFuel(int32_t fuel);
  int32_t GetSquadronFuel() const { return record_.fuel; }
  // One stock byte of the weapon class index (0..599): 255 unlimited, else units of four.
  void SetUnitStores(int weapon, uint8_t level);
  // A flight's stores (one aircraft's loadout, its fuel in pounds, the number of aircraft) taken
  // from the stocks or given back: the weapons of each class but guns and the classes flagged 2
  // and 4 are totalled, count x aircraft, and the stock moves by a quarter of the total (rounded
  // away from zero), held to 0..254 (an unlimited 255 too); the fuel stock by fuel x aircraft /
  // 100, at least 0. A negative number of aircraft turns a take into a return (the loadout
  // screens give an old loadout back so). On a machine that does not own the squadron both are
  // sent to the owner instead (a flight plan of stores; a return carries the number negated).
  void TakeStores(const LoadoutStruct& stores, int32_t fuel, int aircraft);
  void ReturnStores(const LoadoutStruct& stores, int32_t fuel, int aircraft);
  // Cuts a loadout for the aircraft down to the counted weapons the stocks hold (a stock unit is
  // four weapons; an unlimited stock holds any number), hardpoint by hardpoint from the first, so
  // that the take that follows takes what the flight carries and its return can give back no more
  // than was taken. The number of weapons cut.
  int LimitToStock(LoadoutStruct* stores, int aircraft) const;
  // A weapon's stock as the loadout screens show it, 0..4: 4 for the stores record's three
  // always-stocked weapons, else the stock against the record's full level.
  int GetStoreLevel(int weapon) const;
  // What the squadron needs (held false) or holds (true): weapons in twentieths of the stock
  // units, fuel in units of 10000. Queries only: asking never moves the squadron.
  int SupplyNeed(bool held) const;
  int FuelNeed(bool held) const;
  int GetSupplyNeed() const override { return SupplyNeed(false); }
  int GetFuelNeed() const override { return FuelNeed(false); }
  // A delivery: fuel x 10000 into the stock, and every stocked weapon below its full level raised
  // by the delivered share of the need (unlimited ones back to 255).
  void Supply(int supply, int fuel) override;
  // The supply pass's relocation check before it asks the needs: on the owning machine's campaign
  // thread only, with "EnableABRelocation" set, the squadron's move (which may relocate or
  // disband it) runs.
  void RelocateBeforeSupply(CampaignTime now);
  // The look at its base (SquadronRelocation.cpp), on the owning machine: a squadron on an
  // overrun airbase is disbanded; one too near or too far from the front, or without a usable
  // base, moves to the best airbase of its side (1) or is disbanded when none will take it; a
  // fighter squadron asks for its alert aircraft. 0 when it did not move.
  int MoveUnit(CampaignTime elapsed) override;
  // The class's stores record (full levels and the always-stocked weapons); null without one.
  const SquadronStoresData* GetStoresRecord() const;
  void SetLastReplacements(uint8_t n);
  uint8_t GetLastReplacements() const { return lastReplacements_; }
  // Stored always, never marked.
  void SetSpecialty(uint8_t specialty) { record_.specialty = specialty; }
  uint8_t GetSpecialty() const { return record_.specialty; }
  void SetLastSupplyTime(CampaignTime time) override { lastSupplyTime_ = time; }
  int16_t GetTextureSet() const { return record_.textureSet; }
  void SetTextureSet(int16_t set) { record_.textureSet = set; }

  // Busy schedules per roster slot (0..15).
  // Shifts the slot's word right by one when it is not 0.
  void ShiftAircraftSchedule(int slot);
  // Ors bits in when one of them is new.
  void AddScheduleBits(int slot, uint32_t bits);
  // The packed busy interval: start x 65536 + end (16 bits each).
  void SetAircraftSchedule(int slot, uint16_t start, uint16_t end);
  uint32_t GetScheduleWord(int slot) const;
  // which 0: the interval start (high 16 bits); 1: the end (low 16 bits, signed); else -1.
  int GetAircraftSchedule(int slot, int which) const;
  // The free gap inside a slot's busy interval (minutes; 0 none); not saved.
  uint32_t GetHoleStart(int slot) const;
  uint32_t GetHoleEnd(int slot) const;
  void SetHole(int slot, uint32_t start, uint32_t end);

  // Counters and ratings.
  void SetRating(int skill, uint8_t value);
  uint8_t GetRating(int skill) const;
  void SetAircraftGiven(uint8_t n);
  uint8_t GetAircraftGiven() const { return aircraftGiven_; }
  void SetPilotsKilled(uint8_t n);
  uint8_t GetPilotsKilled() const { return record_.pilotsKilled; }
  void SetPilotsLost(uint8_t n);
  uint8_t GetPilotsLost() const { return record_.pilotsLost; }
  uint16_t GetAirKills() const { return record_.airKills; }
  uint16_t GetGroundKills() const { return record_.groundKills; }
  uint16_t GetStaticKills() const { return record_.staticKills; }
  uint16_t GetNavalKills() const { return record_.navalKills; }
  uint16_t GetMissionsFlown() const { return record_.missionsFlown; }
  // Raised by a unit message (kind 10, value 4); not marked.
  void AddMissionsFlown(int n) { record_.missionsFlown = static_cast<uint16_t>(record_.missionsFlown + n); }
  uint16_t GetPatch() const { return record_.patch; }
  void SetPatch(uint16_t patch) { record_.patch = patch; }
  VU_ID GetSecondId() const { return record_.secondId; }
  int32_t GetAlertInterval() const { return alertInterval_; }
  void SetAlertInterval(int32_t minutes) { alertInterval_ = minutes; }
  uint32_t GetLastAlertRequest() const { return lastAlertRequest_; }
  void SetLastAlertRequest(uint32_t minute) { lastAlertRequest_ = minute; }
  CampaignTime GetNextReadyTime() const { return nextReadyTime_; }
  void SetNextReadyTime(CampaignTime time) { nextReadyTime_ = time; }

  // Pilots.
  // Pilot i (0..47), or null for any other index.
  SquadronPilot* GetPilotData(int index);
  const SquadronPilot* GetPilotData(int index) const;
  // Fresh pilots from the team's name ranges; the squadron's name number picks the commanders
  // of three famous squadrons.
  void InitPilots();
  // At a supply: missing pilots return, die or stay missing; killed pilots are replaced while
  // there are replacements (r above 0).
  void UpdatePilots(int replacements);
  int CountAvailablePilots() const;  // ready or flying
  int CountFlyingPilots() const;
  // Credits pilot p (0..47) and the squadron with a kill of the kind (PilotKill); the counters
  // wrap; nothing is marked.
  void AddPilotKill(int pilot, int kind);

  // Pilot assignment over a flight's per-aircraft arrays (4 each): every present aircraft
  // (status 4) without a pilot (255) takes one; the chosen pilots fly. On a missing pilot the
  // result is not complete at once (pilots given so far stay given).
  PilotAssignment AssignPilotSlots(uint8_t* pilots, const uint8_t* aircraftStatus);
  // Every pilot named (not 255) becomes ready and its entry 255; the number released.
  int ReleasePilotSlots(uint8_t* pilots);
  // The same for a flight: its pilot array, its dirty marks and flag 0x200000; 1 on success, 0
  // when a pilot is missing (the caller cancels the flight).
  int AssignPilots(FlightClass* flight);
  void ReleaseFlightPilots(FlightClass* flight);

  // The number of aircraft free for the request's window; the chosen roster slots are written
  // into the request's slots.
  int GetAvailableAircraft(MissionRequestClass* request);
  // Hands a new flight its aircraft (copies of roster slots: the squadron's roster does not
  // change), books their schedules for the mission, empties its pilot slots and gives it a
  // callsign. The owner of the squadron is told every booked interval (unit message kind 4).
  void AssignAircraft(FlightClass* flight, MissionRequestClass* request);
  // A request's mission window in whole minutes, as the availability count and the hand-over
  // estimate it (travel at the squadron's or the request's speed, the mission's loiter and half
  // its divert time, and the turnaround).
  struct MissionWindow {
    uint32_t start = 0, end = 0;
  };
  MissionWindow EstimateMissionWindow(const MissionRequestClass& request) const;
  // The bit-mask scheme's upkeep at each air tasking period: every busy word moves one period
  // on; an empty roster slot is marked busy throughout so it never counts as free.
  void ShiftSchedules();

  // Dirty marking of the squadron part: on the owning machine and in the database only; ten
  // times the priority while deaggregated.
  void MakeSquadronDirty(uint16_t bits, int priorityEntry);
  uint16_t SquadronDirtyBits() const { return static_cast<uint16_t>(changes_.Pending()); }

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  struct DirtyBlock;
  void InitFromClassData();
  // Pilot i's fresh skill and id, as a new squadron draws them.
  void DrawPilot(int index, const TeamData& team);
  // What the version of a record read lacks, rebuilt.
  void MendOldRecord(int campaignVersion);
  void TakeDirtyBlock(const DirtyBlock& block);
  void MoveStores(const LoadoutStruct& stores, int32_t fuel, int aircraft);
  struct RelocationChoice;
  // The relocation steps: -1 disbanded, 1 moved (the airbase becomes the new one), 0 stayed.
  int ConsiderRelocation(CampBaseClass** airbase);
  bool IsRelocationCandidate(const CampBaseClass* objective) const;
  int ScoreAirbase(CampBaseClass* candidate, const CampBaseClass* airbase, float front, int* preScore) const;
  RelocationChoice ScoreAirbases(const CampBaseClass* airbase) const;
  void RequestAlertAircraft(const CampBaseClass* original, bool moved);
  bool ValidSlot(int slot) const { return slot >= 0 && slot < kSlots; }
  // Widens a roster slot's busy interval by the booked one, keeps or moves its hole, and tells
  // the owner.
  void BookInterval(int slot, const MissionWindow& booked, const MissionWindow& estimate);

  SquadronSaved record_;
  uint8_t aircraftGiven_ = 0;
  DirtyChangeWord changes_;
  CampaignTime lastSupplyTime_ = 0;
  uint8_t lastReplacements_ = 0;
  uint32_t lastAlertRequest_ = 0;
  std::array<uint32_t, kSlots> holeStart_{};
  std::array<uint32_t, kSlots> holeEnd_{};
  int32_t alertInterval_ = kInitialAlertInterval;
  CampaignTime nextReadyTime_ = 0;
};

// A new squadron of the type (class index + 100), numbered from the squadrons' own entity range
// (20005..30005), not yet in the database; null when the type is no squadron's. The sample data
// writer and the scenario builder make squadrons with it and then place and base them
// (SetGridLocation, SetOwner, SetUnitAirbase).
SquadronClass* NewSquadron(uint16_t typeId);
// The campaign script's relocation distances (cells): no relocation at or beyond the first front
// distance ("#MINSQUADRELOCATEDISTANCE", 999), and a new airbase beyond the second from the front
// ("#MINEVALUATEAIRBASEDISTANCE", 80).
void SetSquadronRelocationDistances(float minRelocate, float minEvaluate);
float GetMinSquadRelocateDistance();
float GetMinEvaluateAirbaseDistance();
// The squadron an entity is, or null.
SquadronClass* AsSquadron(VuEntity* entity);
// The unit factories' builder of squadrons (UnitFactory.h).
UnitBuilder SquadronBuilder();
