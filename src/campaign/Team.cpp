/*
 * Keeps TeamInfo in step with the lives of the team entities and answers, from the relations they
 * hold, who may act against whom. InsertionCallback fills a slot; RemovalCallback and the
 * destructor empty it, so lookups find a team only in between.
 */
#include "campaign/Team.h"

#include "campaign/Find.h"

std::array<TeamClass*, kNumTeams> TeamInfo{};

namespace {

constexpr int kRoles = 13;
constexpr int kRelations = 6;

// Allowed (1) by role, then by relation 0 (none) to 5 (war).
constexpr uint8_t kRulesOfEngagement[kRoles][kRelations] = {
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 1, 1},
};

}  // namespace

TeamClass::TeamClass(uint16_t typeId, uint8_t teamNumber)
    : VortanEntity(typeId), number_(teamNumber), team_(teamNumber) {
  if (number_ < kNumTeams) members_[number_] = 1;
  relations_.fill(Relation::neutral);
  if (number_ < kNumTeams) relations_[number_] = Relation::allied;
  relations_[0] = Relation::none;
}

TeamClass::~TeamClass() {
  // The slot is cleared only while it still points here: InsertionCallback overwrites it without
  // asking, so a newer team of the same number may hold it by now.
  if (number_ < kNumTeams && TeamInfo[number_] == this) TeamInfo[number_] = nullptr;
}

int TeamClass::InsertionCallback() {
  if (number_ < kNumTeams) TeamInfo[number_] = this;
  return 0;
}

int TeamClass::RemovalCallback() {
  if (number_ < kNumTeams && TeamInfo[number_] == this) TeamInfo[number_] = nullptr;
  return 0;
}

int16_t TeamClass::GetRelationsWith(int country) const { return RelationTo(GetCountryTeam(country)); }

void TeamClass::MakeTeamDirty(uint32_t bits, uint32_t score) { MarkDirtyPart(changes_, bits, DirtyPart::team, score); }

TeamClass* GetTeamObject(int country) { return country >= 0 && country < kNumTeams ? TeamInfo[country] : nullptr; }

int GetRoE(int teamA, int teamB, int role) {
  const TeamClass* team = GetTeamObject(teamA);
  // A missing team is answered before the role is checked. Otherwise the table decides: role 4 at
  // relation 4 gives 1, role 1 at the same relation gives 0.
  if (team == nullptr) return 1;
  const int relation = team->RelationTo(teamB);
  if (role < 0 || role >= kRoles || relation < 0 || relation >= kRelations) return 0;
  return kRulesOfEngagement[role][relation];
}
