#pragma once
// The team objects: eight country slots, each null or holding the TeamClass of that country. A
// team enters its slot when the entity database takes it and leaves it when the database lets it
// go. A country belongs to the team whose number its slot's team byte gives (GetCountryTeam,
// Find.h).
//
// A team carries its side's state as the planners see it: name and motto, member countries,
// relations and the rules of engagement that follow, priorities by objective type, unit type and
// mission, initiative, reserves, reinforcement level, the ground action, defence and offensive
// records, statistics, the player's rating, skills, doctrine, and its three tasking managers
// (CampManager.h). TeamFile.cpp reads and writes the teams file ("tea") and the team record.
//
// Threads: teams are campaign data, read and changed on the campaign thread and, under
// "campCritical", by the menus and the network code.
#include <array>
#include <cstdint>
#include <string>

#include "vortlib/entities/VortanEntity.h"
#include "vu/base/VuByteCursor.h"

inline constexpr int kNumTeams = 8;

// Relations between teams.
namespace Relation {
enum : int16_t { none = 0, allied = 1, friendly = 2, neutral = 3, hostile = 4, war = 5 };
}

// The team flags.
namespace TeamFlag {
enum : uint16_t { active = 0x1, spotsNaval = 0x2, dataArrived = 0x4, editorMade = 0x8 };
}

// The team dirty bit of a relation or membership change.
inline constexpr uint32_t kTeamRelationsChange = 1024;

// Ground action types.
namespace GroundAction {
enum : uint8_t { defend = 1, none = 2, offensive = 3, fullOffensive = 4 };
}

// A team's statistics (16 bytes): counts, then the supply and fuel percentages.
struct TeamStatistics {
  uint16_t airDefenseVehicles = 0, aircraft = 0, groundVehicles = 0, navalVehicles = 0;
  uint16_t supply = 0, fuel = 0, unused = 0;
  uint8_t supplyPercent = 100, fuelPercent = 100;

  template <class Io>
  constexpr void Fields(Io& io) {
    for (uint16_t* count : {&airDefenseVehicles, &aircraft, &groundVehicles, &navalVehicles, &supply, &fuel, &unused}) {
      io.U16(*count);
    }
    io.U8(supplyPercent);
    io.U8(fuelPercent);
  }
};

// Ground action record (19 bytes).
struct TeamGroundAction {
  uint32_t start = 0, end = 0;
  VU_ID objective;
  uint8_t type = 0, tempo = 0, strength = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(start);
    io.U32(end);
    RawIdField(io, objective);
    io.U8(type);
    io.U8(tempo);
    io.U8(strength);
  }
};

// Defence record (28 bytes): byte 24 (the ninth of the twelve after the objective) is the
// under-attack flag; the rest is zero.
struct TeamDefence {
  uint32_t start = 0, end = 0;
  VU_ID objective;
  std::array<uint8_t, 12> tail{};
  uint8_t UnderAttack() const { return tail[8]; }
  void SetUnderAttack(uint8_t on) { tail[8] = on; }

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(start);
    io.U32(end);
    RawIdField(io, objective);
    io.Bytes(tail.data(), tail.size());
  }
};

// Offensive record (28 bytes).
struct TeamOffensive {
  uint32_t start = 0, next = 0;
  VU_ID target, previousTarget;
  uint8_t level = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(start);
    io.U32(next);
    RawIdField(io, target);
    RawIdField(io, previousTarget);
    io.U8(level);
    io.Reserved(3);
  }
};

// What a team saves and sends (TeamFile.cpp draws the record).
struct TeamData {
  static constexpr int kObjectiveTypes = 36, kUnitTypes = 20, kMissions = 41, kBonuses = 20;
  static constexpr size_t kNameSize = 20, kMottoSize = 200;
  uint8_t number = 0;
  uint8_t team = 0;
  uint16_t flags = 0;
  std::array<uint8_t, kNumTeams> members{};
  std::array<int16_t, kNumTeams> relations{};
  std::array<int16_t, 4> pilotRanges{};  // first colonel, first commander, first wingman, last wingman
  std::array<uint8_t, 4> skill{80, 80, 80, 80};
  int16_t initiative = 50;
  uint16_t supplyReserve = 1000, fuelReserve = 1000, replacementReserve = 0;
  float playerRating = 0.0f;
  uint32_t lastRatingTime = 0;
  TeamStatistics statistics, peakStatistics;
  int16_t reinforcement = -1;
  std::array<VU_ID, kBonuses> bonusTargets{};
  std::array<uint32_t, kBonuses> bonusTimes{};
  std::array<uint8_t, kObjectiveTypes> objectiveTypePriority{};
  std::array<uint8_t, kUnitTypes> unitTypePriority{};
  std::array<uint8_t, kMissions> missionPriority{};
  std::array<uint8_t, 4> skillSettings{16, 16, 16, 16};
  uint8_t flag = 0, colour = 0, equipment = 0;
  char name[kNameSize + 1] = {};    // always ends
  char motto[kMottoSize + 1] = {};  // always ends
  TeamGroundAction groundAction;
  TeamDefence defence;
  TeamOffensive offensive;
  uint32_t automaticPlanning = 1;
};

class TeamClass : public VortanEntity {
 public:
  // The dirty-priority entries of a membership and of a relation change.
  static constexpr int kCountryTeamPriority = 10;
  static constexpr int kRelationsPriority = 11;
  // The team dirty bits of the three priority arrays, and the dirty-priority entries of setting one
  // value and of handing an array out for change.
  static constexpr uint32_t kMissionPrioritiesChange = 0x80, kUnitTypePrioritiesChange = 0x40,
                            kObjectiveTypePrioritiesChange = 0x20;
  static constexpr int kMissionPrioritySetPriority = 7, kMissionPrioritiesReadPriority = 8;
  static constexpr int kUnitTypePrioritySetPriority = 9, kUnitTypePrioritiesReadPriority = 10;
  static constexpr int kObjectiveTypePrioritySetPriority = 11, kObjectiveTypePrioritiesReadPriority = 12;
  // The team dirty bits of the reserves and of the ground action record, and the dirty-priority
  // entries of a ground action started, ended and handed over by another team, and of each reserve
  // set.
  static constexpr uint32_t kReservesChange = 0x04, kGroundActionChange = 0x10;
  static constexpr int kGroundActionStartedPriority = 0, kGroundActionEndedPriority = 1;
  static constexpr int kGroundActionReceivedPriority = 4;
  static constexpr int kFuelReserveSetPriority = 13, kSupplyReserveSetPriority = 14, kReplacementReserveSetPriority = 15;
  // The team dirty bits of the initiative, the reinforcement level and the statistics, and the
  // dirty-priority entries of an initiative added, a reinforcement added, an initiative set and
  // the statistics handed out for change.
  static constexpr uint32_t kInitiativeChange = 0x01, kReinforcementChange = 0x02, kStatisticsChange = 0x08;
  static constexpr int kInitiativeAddedPriority = 5, kReinforcementAddedPriority = 6;
  static constexpr int kInitiativeSetPriority = 16, kStatisticsReadPriority = 17;

  // A new team of the number: a member of itself only; relation 1 to itself, 3 to the others,
  // then 0 to team 0 (so team 0 starts with 0 to itself); name campaign text 40 + number;
  // priorities of priority set 5; the doctrine file read.
  TeamClass(uint16_t typeId, uint8_t teamNumber);
  // A team from its stream record (the network's full copy); the manager ids are dropped.
  TeamClass(platform::ByteReader& stream);
  ~TeamClass() override;

  void Wake() override {}
  void Sleep() override {}
  bool IsTeam() const override { return true; }
  uint8_t GetTeam() const override { return data_.team; }
  uint8_t GetCountry() const override { return data_.number; }
  int InsertionCallback() override;
  int RemovalCallback() override;
  // The stream record (776 bytes).
  int SaveSize() const override;
  using VortanEntity::Save;
  int Save(platform::ByteWriter& out) const override;

  uint8_t GetTeamNumber() const { return data_.number; }
  uint8_t GetTeamByte() const { return data_.team; }
  void SetTeamByte(uint8_t team) { data_.team = team; }
  uint16_t GetFlags() const { return data_.flags; }
  void SetFlags(uint16_t flags) { data_.flags = flags; }
  // The team's own ships-seen-by-allies flag (the spotting rule walks the allies).
  bool CanSpotNaval() const { return (data_.flags & TeamFlag::spotsNaval) != 0; }
  bool IsMember(int country) const { return country >= 0 && country < kNumTeams && data_.members[country] != 0; }
  void SetMember(int country, bool member) {
    if (country >= 0 && country < kNumTeams) data_.members[country] = member ? 1 : 0;
  }
  // The relation of this team to team t; 0 beyond the table.
  int16_t RelationTo(int team) const { return team >= 0 && team < kNumTeams ? data_.relations[team] : 0; }
  void StoreRelation(int team, int16_t value) {
    if (team >= 0 && team < kNumTeams) data_.relations[team] = value;
  }
  // The relation to the team the country belongs to.
  int16_t GetRelationsWith(int country) const;
  // Marks the team's part dirty (its block comes with the team data exchange).
  void MakeTeamDirty(uint32_t bits, uint32_t score);
  // The team and each of its managers to the target (null: the local session's game) as reliable
  // full updates: a joining machine's team data (TeamExchange.cpp).
  void PostTeamData(VuTargetEntity* target);
  // A received copy of the team: its shared state is taken (not the replacement reserve, the
  // player's rating, the pilot ranges, flag, colour, equipment, name or motto), the team's data
  // has arrived; once every team's has, a join that fetches a remote game's data no longer needs
  // the team data (0x2000000 cleared, 1039 posted with it).
  using VortanEntity::Handle;
  int Handle(VuFullUpdateEvent* event) override;

  // The priorities by mission (0..40), unit type (0..19) and objective type (0..35). A setter
  // stores the value and marks its array dirty only when the value changes (an index outside its
  // array is ignored); a getter marks its array dirty and hands it out for reading and changing
  // (the campaign screens).
  void SetMissionPriority(int mission, uint8_t value);
  void SetUnitTypePriority(int type, uint8_t value);
  void SetObjectiveTypePriority(int type, uint8_t value);
  uint8_t* GetMissionPriorities();
  uint8_t* GetUnitTypePriorities();
  uint8_t* GetObjectiveTypePriorities();
  // The reserves: a negative value stores 0; a change is stored and marked.
  void SetSupplyReserve(int value);
  void SetFuelReserve(int value);
  void SetReplacementReserve(int value);
  // Takes a ground action another team's planning gave this one and marks it.
  void SetGroundAction(const TeamGroundAction& action);
  // Initiative and reinforcements (TeamInitiative.cpp). AddInitiative: initiative + amount held
  // to 0..100 and marked, except that adding 0 to an initiative already within 0..100 changes
  // nothing; the initiative after. SetInitiative stores the value as given (not held to 0..100)
  // and marks it when it changes. AddReinforcement adds a non-zero amount to the level and marks it.
  int AddInitiative(int amount);
  void SetInitiative(int value);
  void AddReinforcement(int amount);
  // The statistics, marked for sending: the caller may change them.
  TeamStatistics& GetStatistics();
  // The team dirty bits marked and not yet sent.
  uint32_t PendingTeamChanges() const { return changes_.Pending(); }

  // Names, terminated within their 20 and 200 characters.
  const char* GetName() const { return data_.name; }
  // A mission's result (a rating, -20..20 from the screens) for the team at the objective: the
  // player's input to the war (ApplyPlayerInput), which moves the running mission-result value
  // (playerRating), initiative, reinforcements and bonuses. Defined with the player input in
  // campaign/planning, so callers link that library.
  void RecordMissionResult(VU_ID objective, int result);
  void SetName(const char* name);
  const char* GetMotto() const { return data_.motto; }
  void SetMotto(const char* motto);

  // The id and owner a teams file or a received copy gives.
  void TakeLoadedIds(VU_ID id, VU_ID owner);

  // Everything saved, for the team's own parts (initiative, statistics, planning, screens).
  TeamData& Data() { return data_; }
  const TeamData& Data() const { return data_; }

  // Doctrine (doctrine<number>.txt): a value and two chances.
  int32_t DoctrineValue = 0;
  float DoctrineChances[2] = {0.0f, 0.0f};
  void ReadDoctrine();

  // The tasking managers (CampManager.h); null until they enter the database.
  VortanEntity* AirManager = nullptr;
  VortanEntity* GroundManager = nullptr;
  VortanEntity* NavalManager = nullptr;

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  struct DirtyBlock;
  void TakeDirtyBlock(const DirtyBlock& block);

  TeamData data_;
  DirtyChangeWord changes_;
};

// An offensive's start: the team's supply, fuel and replacement reserves raised to at least the AI
// inputs' start-off bonuses.
void ApplyStartOffBonus(TeamClass* team);

// The pilot name ranges a new team takes: first colonel, first commander, first wingman, last
// wingman, from the AI inputs.
std::array<int16_t, 4> DefaultPilotRanges();

// The team table, indexed by country slot.
extern std::array<TeamClass*, kNumTeams> TeamInfo;
// The team object of a slot; null beyond the table or for an empty slot.
TeamClass* GetTeamObject(int country);

// The rules of engagement: whether team a may act against team b in the role (0..12), by a's
// relation to b; 1 when a has no team object.
int GetRoE(int teamA, int teamB, int role);
// The first team 1..7 at war with the team; failing that the last one hostile to it; else 0.
int GetEnemyTeam(int team);
// Skill level k (0..3) / 100; 1 (full strength) without a team.
float GetTeamSkill(int team, int k);
// The skill level a unit category (UnitCategory, Unit.h) uses: air the first, special land the
// second, naval the fourth, any other the third.
int TeamSkillIndex(int category);
// The number of roster slots the team's units of a category use: 16 until the teams' rosters
// come with the planning.
int GetTeamRosterSize(int team, int category);
// The campaign-text id of a team-specific word.
int GetTeamTextId(int team, int base, int index, int variant);
// The names teams are made with, by team number (the dogfight screen sets entries 1 to 4).
extern char DefaultTeamNames[8][20];

// Replaces the team of the number by a new one related by `relation` to the others (3 where
// either is team 0), with its tasking managers, in the entity database.
void AddNewTeam(int teamNumber, int16_t relation);
void AddNewTeams(int16_t relation);
void RemoveTeam(int teamNumber);
void RemoveTeams();
