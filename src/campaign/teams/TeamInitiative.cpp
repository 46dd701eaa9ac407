// A team's initiative, reinforcement level and statistics as the planners change them: every
// change is marked with its own dirty bit and priority, so it travels to the other machines.
#include <algorithm>

#include "app/log/LogFile.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamBonus.h"
#include "vortlib/classtable/ClassTable.h"

namespace {
constexpr int kLeastInitiative = 0, kMostInitiative = 100;
}  // namespace

int TeamClass::AddInitiative(int amount) {
  const int initiative = data_.initiative;
  // An amount of zero is not always idle: SetInitiative stores values without limits, and one
  // outside 0 to 100 is brought back and sent here. In range, 95 plus 10 stops at 100.
  if (amount == 0 && initiative >= kLeastInitiative && initiative <= kMostInitiative) return initiative;
  data_.initiative = static_cast<int16_t>(std::clamp(initiative + amount, kLeastInitiative, kMostInitiative));
  MakeTeamDirty(kInitiativeChange, DirtyPriorityScore(kInitiativeAddedPriority));
  return data_.initiative;
}

void TeamClass::SetInitiative(int value) {
  // Narrowed before the comparison, so the test is against the value that would really be stored.
  const auto stored = static_cast<int16_t>(value);
  if (data_.initiative == stored) return;
  data_.initiative = stored;
  MakeTeamDirty(kInitiativeChange, DirtyPriorityScore(kInitiativeSetPriority));
}

void TeamClass::AddReinforcement(int amount) {
  if (amount == 0) return;
  data_.reinforcement = static_cast<int16_t>(data_.reinforcement + amount);
  MakeTeamDirty(kReinforcementChange, DirtyPriorityScore(kReinforcementAddedPriority));
}

TeamStatistics& TeamClass::GetStatistics() {
  // The caller gets a reference it can write through, so the change is marked beforehand. Even a
  // plain read therefore marks the team dirty.
  MakeTeamDirty(kStatisticsChange, DirtyPriorityScore(kStatisticsReadPriority));
  return data_.statistics;
}

void TransferInitiative(int fromTeam, int toTeam, int amount) {
  TeamClass* from = GetTeamObject(fromTeam);
  TeamClass* to = GetTeamObject(toTeam);
  // Both teams must exist, or one side would gain or lose without the other. Each side is clamped
  // on its own, so the total is kept only while both stay within 0 to 100.
  if (from == nullptr || to == nullptr) return;
  LogPrint(LogCat::campaign, LogLevel::trace, "Transfering %d initiative from %d to %d.\n", amount, fromTeam, toTeam);
  to->AddInitiative(amount);
  from->AddInitiative(-amount);
}
