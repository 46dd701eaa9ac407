#pragma once
// The team objects: eight country slots, each null or holding the TeamClass of that country. A
// team enters its slot when the entity database takes it and leaves it when the database lets it
// go. A country belongs to the team whose number its slot's team byte gives (GetCountryTeam,
// Find.h).
//
// Of the team this holds what membership, relations and the rules of engagement need: the team
// number, the team a country belongs to, the team flags, the members and the relations. The rest
// of the team (names, priorities, initiative, reserves, the tasking managers, its record and the
// teams file) comes with the team's own work, as does its dirty block: SetRelations and
// TransferCountryToTeam already mark the team part.
#include <array>
#include <cstdint>

#include "vortlib/VortanEntity.h"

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

class TeamClass : public VortanEntity {
 public:
  // The dirty-priority entries of a membership and of a relation change.
  static constexpr int kCountryTeamPriority = 10;
  static constexpr int kRelationsPriority = 11;

  // A new team of the number: a member of itself only; relation 1 to itself, 3 to the others,
  // then 0 to team 0 (so team 0 starts with 0 to itself).
  TeamClass(uint16_t typeId, uint8_t teamNumber);
  ~TeamClass() override;

  void Wake() override {}
  void Sleep() override {}
  bool IsTeam() const override { return true; }
  uint8_t GetTeam() const override { return team_; }
  uint8_t GetCountry() const override { return number_; }
  int InsertionCallback() override;
  int RemovalCallback() override;

  uint8_t GetTeamNumber() const { return number_; }
  uint8_t GetTeamByte() const { return team_; }
  void SetTeamByte(uint8_t team) { team_ = team; }
  uint16_t GetFlags() const { return flags_; }
  void SetFlags(uint16_t flags) { flags_ = flags; }
  bool CanSpotNaval() const { return (flags_ & TeamFlag::spotsNaval) != 0; }
  bool IsMember(int country) const { return country >= 0 && country < kNumTeams && members_[country] != 0; }
  void SetMember(int country, bool member) { members_[country] = member ? 1 : 0; }
  // The relation of this team to team t; 0 beyond the table.
  int16_t RelationTo(int team) const { return team >= 0 && team < kNumTeams ? relations_[team] : 0; }
  void StoreRelation(int team, int16_t value) { relations_[team] = value; }
  // The relation to the team the country belongs to.
  int16_t GetRelationsWith(int country) const;
  // Marks the team's part dirty (its block comes with the team's record).
  void MakeTeamDirty(uint32_t bits, uint32_t score);

 private:
  uint8_t number_;
  uint8_t team_;
  uint16_t flags_ = 0;
  std::array<uint8_t, kNumTeams> members_{};
  std::array<int16_t, kNumTeams> relations_{};
  DirtyChangeWord changes_;
};

// The team table, indexed by country slot.
extern std::array<TeamClass*, kNumTeams> TeamInfo;
// The team object of a slot; null beyond the table or for an empty slot.
TeamClass* GetTeamObject(int country);

// The rules of engagement: whether team a may act against team b in the role (0..12), by a's
// relation to b; 1 when a has no team object.
int GetRoE(int teamA, int teamB, int role);
