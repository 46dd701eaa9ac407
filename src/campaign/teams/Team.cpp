/*
 * Keeps the table of team objects and the changes made to a team's state while the campaign runs.
 * A team takes its slot in InsertionCallback and gives it up in RemovalCallback, the destructor or
 * RemoveTeam; the lookups below go through that slot and fall back to a fixed answer when it is
 * empty. The priority and reserve setters store a value first and then mark it with MakeTeamDirty,
 * so that EncodeDirtyBlock sends it later. AddNewTeam ties the parts together: old team out, new
 * one built and related, inserted, then given its managers.
 */
#include "campaign/teams/Team.h"

#include <algorithm>
#include <cstring>

#include "app/log/NotBuiltYet.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampaignText.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/teams/TeamRelations.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/MissionRequest.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

std::array<TeamClass*, kNumTeams> TeamInfo{};

namespace {

// These two counts also bound the lookup in GetRoE. In the table, role 4 is allowed against
// hostile and war, role 9 only towards an allied team, and roles 0 and 6 never.
constexpr int kRoles = 13;
constexpr int kRelations = 6;

// Allowed (1) by role, then by relation 0 (none) to 5 (war).
constexpr uint8_t kRulesOfEngagement[kRoles][kRelations] = {
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 1, 1},
};

// The buffer must hold room + 1 bytes. The whole remainder is zeroed, so no piece of a longer
// earlier text survives: with room 20, a 25-character name keeps 20 characters and byte 20 is the
// terminator.
void CopyTerminated(char* out, size_t room, const char* text) {
  const size_t length = text != nullptr ? strnlen(text, room) : 0;
  std::memcpy(out, text, length);
  std::memset(out + length, 0, room + 1 - length);
}

}  // namespace

std::array<int16_t, 4> DefaultPilotRanges() {
  return {static_cast<int16_t>(gCampAIInputs.FirstColonel), static_cast<int16_t>(gCampAIInputs.FirstCommander),
          static_cast<int16_t>(gCampAIInputs.FirstWingman), static_cast<int16_t>(gCampAIInputs.LastWingman)};
}

TeamClass::TeamClass(uint16_t typeId, uint8_t teamNumber) : VortanEntity(typeId) {
  data_.number = teamNumber;
  data_.team = teamNumber;
  data_.flag = data_.colour = teamNumber;
  if (teamNumber < kNumTeams) data_.members[teamNumber] = 1;
  data_.relations.fill(Relation::neutral);
  if (teamNumber < kNumTeams) data_.relations[teamNumber] = Relation::allied;
  // AddNewTeam overwrites all eight relations before it inserts the team, so these defaults last
  // only for a team made without it.
  data_.relations[0] = Relation::none;
  data_.pilotRanges = DefaultPilotRanges();
  // The priorities are copied, so a later change to the set does not reach teams that already
  // exist.
  const PrioritySet& start = GetPrioritySet(kTeamStartPrioritySet);
  data_.objectiveTypePriority = start.objectiveTypes;
  data_.unitTypePriority = start.unitTypes;
  data_.missionPriority = start.missions;
  SetName(IndexedString(40 + teamNumber, TeamData::kNameSize).c_str());
  ReadDoctrine();
  if (vuLocalSessionEntity != nullptr && vuLocalSessionEntity->Game() != nullptr) {
    SetAssociation(vuLocalSessionEntity->Game()->Id());
  }
}

TeamClass::~TeamClass() {
  // The slot may already hold a successor of the same number, so it is cleared only if it still
  // points here.
  if (data_.number < kNumTeams && TeamInfo[data_.number] == this) TeamInfo[data_.number] = nullptr;
}

int TeamClass::InsertionCallback() {
  if (data_.number >= kNumTeams) return 0;
  TeamClass* existing = TeamInfo[data_.number];
  // The former holder goes first; should its removal empty the slot, the next line fills it again.
  if (existing != nullptr && existing != this && vuDatabase != nullptr) vuDatabase->Remove(existing);
  TeamInfo[data_.number] = this;
  return 0;
}

int TeamClass::RemovalCallback() {
  VortanEntity::RemovalCallback();
  if (data_.number < kNumTeams && TeamInfo[data_.number] == this) TeamInfo[data_.number] = nullptr;
  return 0;
}

void TeamClass::SetName(const char* name) { CopyTerminated(data_.name, TeamData::kNameSize, name); }
void TeamClass::SetMotto(const char* motto) { CopyTerminated(data_.motto, TeamData::kMottoSize, motto); }

int16_t TeamClass::GetRelationsWith(int country) const { return RelationTo(GetCountryTeam(country)); }

// The bits gather in changes_, from which EncodeDirtyBlock picks the blocks to send; a bit outside
// its known mask is dropped there.
void TeamClass::MakeTeamDirty(uint32_t bits, uint32_t score) { MarkDirtyPart(changes_, bits, DirtyPart::team, score); }

namespace {

template <size_t N>
bool StorePriority(std::array<uint8_t, N>& priorities, int index, uint8_t value) {
  // The range test must come before the read. An equal value returns false, so the setters do not
  // send what has not changed.
  if (index < 0 || static_cast<size_t>(index) >= N || priorities[static_cast<size_t>(index)] == value) return false;
  priorities[static_cast<size_t>(index)] = value;
  return true;
}

}  // namespace

void TeamClass::SetMissionPriority(int mission, uint8_t value) {
  if (StorePriority(data_.missionPriority, mission, value)) {
    MakeTeamDirty(kMissionPrioritiesChange, DirtyPriorityScore(kMissionPrioritySetPriority));
  }
}

void TeamClass::SetUnitTypePriority(int type, uint8_t value) {
  if (StorePriority(data_.unitTypePriority, type, value)) {
    MakeTeamDirty(kUnitTypePrioritiesChange, DirtyPriorityScore(kUnitTypePrioritySetPriority));
  }
}

void TeamClass::SetObjectiveTypePriority(int type, uint8_t value) {
  if (StorePriority(data_.objectiveTypePriority, type, value)) {
    MakeTeamDirty(kObjectiveTypePrioritiesChange, DirtyPriorityScore(kObjectiveTypePrioritySetPriority));
  }
}

// The array is marked before the caller writes, because writes through the pointer cannot be seen
// here. A pointer kept past the next sending does not mark later writes; fetch it again for each
// round of changes.
uint8_t* TeamClass::GetMissionPriorities() {
  MakeTeamDirty(kMissionPrioritiesChange, DirtyPriorityScore(kMissionPrioritiesReadPriority));
  return data_.missionPriority.data();
}

uint8_t* TeamClass::GetUnitTypePriorities() {
  MakeTeamDirty(kUnitTypePrioritiesChange, DirtyPriorityScore(kUnitTypePrioritiesReadPriority));
  return data_.unitTypePriority.data();
}

uint8_t* TeamClass::GetObjectiveTypePriorities() {
  MakeTeamDirty(kObjectiveTypePrioritiesChange, DirtyPriorityScore(kObjectiveTypePrioritiesReadPriority));
  return data_.objectiveTypePriority.data();
}

namespace {

void StoreReserve(TeamClass& team, uint16_t& reserve, int value, int priority) {
  // Clamping comes before the comparison: 70000 becomes 65535, and setting it a second time marks
  // nothing. The three reserves share one change bit, so a change to one sends all three.
  const auto stored = static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF));
  if (reserve == stored) return;
  reserve = stored;
  team.MakeTeamDirty(TeamClass::kReservesChange, DirtyPriorityScore(priority));
}

}  // namespace

void TeamClass::SetSupplyReserve(int value) {
  StoreReserve(*this, data_.supplyReserve, value, kSupplyReserveSetPriority);
}

void TeamClass::SetFuelReserve(int value) { StoreReserve(*this, data_.fuelReserve, value, kFuelReserveSetPriority); }

void TeamClass::SetReplacementReserve(int value) {
  StoreReserve(*this, data_.replacementReserve, value, kReplacementReserveSetPriority);
}

void TeamClass::SetGroundAction(const TeamGroundAction& action) {
  // There is no comparison here, so even an identical action is marked and sent again.
  data_.groundAction = action;
  MakeTeamDirty(kGroundActionChange, DirtyPriorityScore(kGroundActionReceivedPriority));
}

void ApplyStartOffBonus(TeamClass* team) {
  if (team == nullptr) return;
  const TeamData& data = team->Data();
  // Reserves are only ever raised: with 1000 in stock and a bonus of 500, the setter gets 1000
  // back, sees no change and marks nothing.
  team->SetSupplyReserve(std::max<int>(data.supplyReserve, gCampAIInputs.StartOffBonusSup));
  team->SetFuelReserve(std::max<int>(data.fuelReserve, gCampAIInputs.StartOffBonusFuel));
  team->SetReplacementReserve(std::max<int>(data.replacementReserve, gCampAIInputs.StartOffBonusRepl));
}

TeamClass* GetTeamObject(int country) { return country >= 0 && country < kNumTeams ? TeamInfo[country] : nullptr; }

int GetRoE(int teamA, int teamB, int role) {
  const TeamClass* team = GetTeamObject(teamA);
  // This comes before the range checks, so without a team object even an unknown role is allowed.
  if (team == nullptr) return 1;
  // Only the first team's view counts; the two directions are stored separately and may differ. A
  // second team outside the table reads as relation 0, so the first column decides.
  const int relation = team->RelationTo(teamB);
  if (role < 0 || role >= kRoles || relation < 0 || relation >= kRelations) return 0;
  return kRulesOfEngagement[role][relation];
}

int GetEnemyTeam(int team) {
  const TeamClass* own = GetTeamObject(team);
  if (own == nullptr) return 0;
  int hostile = 0;
  // War ends the search at once, while a hostile team is only remembered: hostile to 2 and 6 gives
  // 6, but war with 7 as well gives 7. Starting at 1 leaves 0 free to mean no enemy.
  for (int t = 1; t < kNumTeams; ++t) {
    if (own->RelationTo(t) == Relation::war) return t;
    if (own->RelationTo(t) == Relation::hostile) hostile = t;
  }
  return hostile;
}

float GetTeamSkill(int team, int k) {
  const TeamClass* own = GetTeamObject(team);
  if (own == nullptr || k < 0 || k > 3) return 1.0f;
  // Skills are stored as percentages; the starting 80 gives 0.8.
  return static_cast<float>(own->Data().skill[static_cast<size_t>(k)]) / 100.0f;
}

int GetTeamTextId(int team, int base, int index, int variant) {
  const TeamClass* own = GetTeamObject(team);
  // 3860 is 3820 + 20 * 2, so a missing team reads the same texts as flag 2. With base 0, index 1,
  // variant 1 and flag 3 the id is 6 + 3 + 3820 + 60 = 3889.
  if (own == nullptr) return base + 6 * index + 3 * variant + 3860;
  return base + 6 * index + 3 * variant + 3820 + 20 * own->Data().flag;
}

void RemoveTeam(int teamNumber) {
  TeamClass* team = GetTeamObject(teamNumber);
  if (team == nullptr) return;
  // The managers go while the team object is still valid. After the database removal the pointer
  // is only compared, not followed, since the object may be gone.
  RemoveTeamManagers(team);
  if (vuDatabase != nullptr) vuDatabase->Remove(team);
  if (TeamInfo[teamNumber] == team) TeamInfo[teamNumber] = nullptr;
}

void RemoveTeams() {
  for (int number = 0; number < kNumTeams; ++number) RemoveTeam(number);
}

void AddNewTeam(int teamNumber, int16_t relation) {
  if (teamNumber < 0 || teamNumber >= kNumTeams) return;
  RemoveTeam(teamNumber);
  const int typeIndex = FindClassIndex(1, 3, 1, 0, 0, 0, 0, 0);
  auto* team = new TeamClass(static_cast<uint16_t>(typeIndex + VU_LAST_ENTITY_TYPE), static_cast<uint8_t>(teamNumber));
  for (int other = 0; other < kNumTeams; ++other) {
    int16_t value = relation;
    // The own-team test comes first, so team 0 ends up allied with itself. For team 3 and relation
    // war, entry 0 is neutral, entry 3 allied and the rest war.
    if (other == teamNumber) {
      value = Relation::allied;
    } else if (teamNumber == 0 || other == 0) {
      value = Relation::neutral;
    }
    team->StoreRelation(other, value);
  }
  // A successful insert puts the team in its slot through InsertionCallback, and the managers are
  // made only after that. If the insert fails, the object still belongs to this function and is
  // deleted.
  if (vuDatabase == nullptr || vuDatabase->Insert(team) <= 0) {
    delete team;
    return;
  }
  NewTeamManagers(team);
}

void AddNewTeams(int16_t relation) {
  // All old teams leave before the first new one is built, so no new team shares the table with an
  // old one.
  RemoveTeams();
  for (int number = 0; number < kNumTeams; ++number) AddNewTeam(number, relation);
}

int TeamSkillIndex(int category) {
  switch (category) {
    case 0: return 0;
    case 2: return 1;
    case 3: return 3;
    default: return 2;
  }
}

int GetTeamRosterSize(int, int) {
  NotBuiltYet("TeamClass roster sizes");
  return 16;
}

// Every team is asked, each with the request's own priority.
int MissionRequestClass::RequestEnemyMission() {
  if (enemyTeam == 0) return -1;
  // Each pass restores the priority, so whatever RequestMission does to it for one team does not
  // carry over to the next.
  const int16_t saved = priority;
  // The loop counter is the request's own team member, so each request is made under the number of
  // the team being asked; it is left at 8 afterwards.
  for (team = 1; team < kNumTeams; ++team) {
    if (GetTeamObject(team) == nullptr) continue;
    priority = saved;
    RequestMission();
  }
  return 0;
}

char DefaultTeamNames[8][20] = {};

