// The tactical engagement's evaluation: kills, the victory conditions, the team points, the end
// of the game and its result, and the conditions a host hands a joining machine.
#include <algorithm>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/JoinDataHooks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MenuMessages.h"

namespace {

constexpr int kResultTextBase = 1150;

// The condition's target as a unit with a roster, or an objective with features; null otherwise.
UnitClass* TargetUnit(CampBaseClass* entity) {
  return entity != nullptr && entity->IsUnit() ? dynamic_cast<UnitClass*>(entity) : nullptr;
}
ObjectiveClass* TargetFeatures(CampBaseClass* entity) {
  return entity != nullptr && entity->IsObjective() ? dynamic_cast<ObjectiveClass*>(entity) : nullptr;
}
bool IsObjectiveTarget(const CampBaseClass* entity) { return entity != nullptr && entity->IsObjective(); }

// A feature without a class table entry has type 0, so all such features count as one kind.
int FeatureClassType(const ObjectiveClass& objective, int feature) {
  const ClassTableEntry* entry = GetClassEntry(objective.GetFeatureClassIndex(feature) + VU_LAST_ENTITY_TYPE);
  return entry != nullptr ? entry->Key(VU_TYPE) : 0;
}

// Any destroyed feature of the same kind will do, not just the one named: if features 2 and 5
// share a kind, the loss of 5 fulfils a condition on 2. An index outside the objective, such as
// -1, is never fulfilled.
bool FeatureKindDestroyed(const ObjectiveClass& objective, int feature) {
  if (feature < 0 || feature >= objective.GetFeatureCount()) return false;
  const int kind = FeatureClassType(objective, feature);
  for (int i = 0; i < objective.GetFeatureCount(); ++i) {
    if (FeatureClassType(objective, i) == kind && objective.GetFeatureStatus(i) == FeatureStatus::destroyed) return true;
  }
  return false;
}

// A unit of no roster counts as degraded.
bool Degraded(const UnitClass& unit, int argument) {
  const int full = unit.CountFullStrength();
  // Also keeps the division below from dividing by zero.
  if (full <= 0) return true;
  // Compares tenths of the full strength, rounded down. With argument 4 and 24 vehicles at full
  // strength, 16 left give 160 / 24 = 6, which is degraded; 17 left give 7, which is not.
  return 10 - argument >= unit.CountVehicles() * 10 / full;
}

// Zero means not yet taken. The count is that of the first look at the unit, so vehicles lost
// before it do not count as losses.
void TakeStartVehicles(VictoryConditionClass& condition, const UnitClass& unit) {
  if (condition.GetStartVehicles() == 0) condition.SetStartVehicles(unit.CountVehicles());
}

// Limits the messages to the campaign master of an online game; other machines and offline games
// send none.
bool NetworkedMaster() { return IsCampaignMaster() && CurrentCampaign().HasFlags(CampFlag::online); }

void SendVictoryMessage(uint8_t kind, int number, int achieved) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr) return;
  auto* message = new UISendMsg(vuLocalSession, game, false);
  message->fromId = vuLocalSession;
  message->kind = kind;
  message->a = number;
  message->b = achieved;
  VortanSendMessage(message, true);
}

}  // namespace

// Kills are matched by the campaign id in the condition's sub target, while the unit is looked up
// by its target id. A unit no longer found counts as killed outright. One still there must have
// lost enough vehicles: from 12 at the start with argument 4, 9 left clears the flag and 8 left
// sets it.
void TacticalMissionClass::RegisterUnitKill(uint16_t campId) {
  const VictoryLock hold;
  for (VictoryConditionClass* c = conditions_; c != nullptr; c = c->Next()) {
    if (c->IsAchieved() || c->GetType() != VictoryType::destroyVehicles || c->GetSubTarget() != campId) continue;
    CampBaseClass* target = FindCampEntityById(c->GetTargetID());
    const UnitClass* unit = TargetUnit(target);
    if (target != nullptr && unit == nullptr) continue;  // not a unit
    if (unit != nullptr) {
      TakeStartVehicles(*c, *unit);
      if (c->GetStartVehicles() - unit->CountVehicles() < c->GetArgument()) {
        c->ClearFlagBits(VictoryConditionClass::kKillRegistered);
        continue;
      }
    }
    c->SetFlagBits(VictoryConditionClass::kKillRegistered);
  }
}

// Tells whether the condition holds now, without marking it achieved. The caller holds the lock,
// since the start count of a vehicle condition may be written here.
bool TacticalMissionClass::CheckCondition(VictoryConditionClass& c) {
  CampBaseClass* target = FindCampEntityById(c.GetTargetID());
  switch (c.GetType()) {
    case VictoryType::capture: return IsObjectiveTarget(target) && target->GetTeam() == c.GetTeam();
    case VictoryType::destroyFeature: {
      const ObjectiveClass* objective = TargetFeatures(target);
      return objective != nullptr && FeatureKindDestroyed(*objective, c.GetFeature());
    }
    case VictoryType::degradeUnit: {
      // A unit that cannot be found counts as degraded, whereas a capture, feature or damage
      // condition without its target is not met.
      if (target == nullptr) return true;
      const UnitClass* unit = TargetUnit(target);
      return unit != nullptr && Degraded(*unit, c.GetArgument());
    }
    case VictoryType::destroyVehicles: {
      const bool killed = (c.GetFlags() & VictoryConditionClass::kKillRegistered) != 0;
      // With the unit gone there is nothing left to count, so the registered kill decides alone.
      if (target == nullptr) return killed;
      const UnitClass* unit = TargetUnit(target);
      if (unit == nullptr) return false;
      TakeStartVehicles(c, *unit);
      // Losses alone are not enough: the flag from RegisterUnitKill must be set as well.
      return killed && c.GetStartVehicles() - unit->CountVehicles() >= c.GetArgument();
    }
    case VictoryType::damageObjective:
      // Each step of the argument stands for 10 points of status: argument 3 needs a status of 70
      // or less.
      return IsObjectiveTarget(target) && target->GetObjectiveStatus() <= 100 - 10 * c.GetArgument();
    default: return false;
  }
}

void TacticalMissionClass::CheckVictoryConditions() {
  const VictoryLock hold;
  for (VictoryConditionClass* c = conditions_; c != nullptr; c = c->Next()) {
    // An achieved condition is not checked again, so an objective captured once still counts after
    // it is lost, and its message goes out only once.
    if (c->IsAchieved() || !CheckCondition(*c)) continue;
    c->SetAchieved(1);
    if (NetworkedMaster()) SendVictoryMessage(UISendKind::victoryCondition, c->GetNumber(), 1);
  }
}

// Starts from zero on each call, so repeated tallies do not add up. Conditions of a team outside
// 0..7 give points to nobody.
void TacticalMissionClass::TallyTeamPoints() {
  const VictoryLock hold;
  teamPoints_.fill(0);
  for (const VictoryConditionClass* c = conditions_; c != nullptr; c = c->Next()) {
    if (c->IsAchieved() && c->GetTeam() >= 0 && c->GetTeam() < kTeams) {
      teamPoints_[static_cast<size_t>(c->GetTeam())] += c->GetPoints();
    }
  }
}

void TacticalMissionClass::EndGame() {
  gameOver_ = 1;
  if (NetworkedMaster()) SendVictoryMessage(UISendKind::endEngagement, 0, 0);
}

// Works on the totals of the last TallyTeamPoints, which must run first to be current. Once the
// time limit is reached the game ends whatever the points. Before that it ends only if points are
// required and some team, not necessarily the player's, has them: with 20 required, totals of 10
// and 20 end it.
int TacticalMissionClass::CheckGameOver() {
  if (gameOver_ != 0) return 1;
  const CampaignCore& campaign = CurrentCampaign();
  if (campaign.CurrentTime.load() < static_cast<CampaignTime>(campaign.TETimeLimit)) {
    if (pointsRequired_ < 1) return 0;
    const bool reached = std::any_of(teamPoints_.begin(), teamPoints_.end(), [&](int p) { return p >= pointsRequired_; });
    if (!reached) return 0;
  }
  EndGame();
  return 1;
}

// Brings the conditions and totals up to date itself, so asking for the result can mark conditions
// achieved and send their messages.
int TacticalMissionClass::GetTEResult() {
  CheckVictoryConditions();
  TallyTeamPoints();
  const int a = GetTeamPoints(playerTeam_);
  // The best total among the other teams; starting at 0, it never goes negative.
  int b = 0;
  for (int t = 0; t < kTeams; ++t) {
    if (t != playerTeam_) b = std::max(b, teamPoints_[static_cast<size_t>(t)]);
  }
  const int c = pointsRequired_;
  const bool engagement = GetType() == TEType::engagement;
  // The player's team missed the required points: 4 if all others did too, else 6 for an
  // engagement and 7 for other types.
  if (a < c) return b < c ? 4 : (engagement ? 6 : 7);
  // Only the player's team reached them. If another did too, the totals decide: with 20 required,
  // 25 against 20 gives 2, a tie 3 and 20 against 25 gives 5.
  if (b < c) return engagement ? 1 : 0;
  if (b < a) return 2;
  return a < b ? 5 : 3;
}

void TERegisterKill(uint16_t campId) {
  if (TheTacticalMission != nullptr) TheTacticalMission->RegisterUnitKill(campId);
}

// The order matters: the tally counts what the check has just marked, and the end test reads the
// tally. Once the game is over the conditions are left as they stand.
int TEEvaluate() {
  TacticalMissionClass* mission = TheTacticalMission;
  if (mission == nullptr) return 0;
  if (mission->IsGameOver() != 0) return mission->IsGameOver();
  mission->CheckVictoryConditions();
  mission->TallyTeamPoints();
  return mission->CheckGameOver();
}

int GetTEResultText() {
  return TheTacticalMission != nullptr ? kResultTextBase + TheTacticalMission->GetTEResult() : 0;
}

void CheckTacticalVictoryConditions() { TEEvaluate(); }

bool GetVictoryConditions(VictoryConditions* out) {
  TacticalMissionClass* mission = TheTacticalMission;
  if (mission == nullptr) return false;
  out->missionValue = static_cast<uint32_t>(mission->GetPointsRequired());
  out->records.clear();
  // Covers the whole walk because the cursor is shared. The two cursor methods take the lock again
  // inside, so it has to allow nesting on one thread.
  const VictoryLock hold;
  for (VictoryConditionClass* c = mission->GetFirstVictoryCondition(); c != nullptr; c = mission->GetNextVictoryCondition()) {
    VictoryConditionRecord record;
    record.team = static_cast<uint32_t>(c->GetTeam());
    record.type = static_cast<uint32_t>(c->GetType());
    record.value = c->GetSubTarget();
    record.flags = static_cast<uint32_t>(c->GetFlags());
    record.target = c->GetTargetID();
    // A feature of -1 travels as 4294967295 and is cast back to -1 by ReplaceVictoryConditions.
    record.values[0] = static_cast<uint32_t>(c->GetFeature());
    record.values[1] = static_cast<uint32_t>(c->GetArgument());
    record.values[2] = static_cast<uint32_t>(c->GetPoints());
    record.values[3] = static_cast<uint32_t>(c->GetNumber());
    record.status = static_cast<uint32_t>(c->IsAchieved());
    out->records.push_back(record);
  }
  return true;
}

void ReplaceVictoryConditions(const VictoryConditions& conditions) {
  TacticalMissionClass* mission = TheTacticalMission;
  if (mission == nullptr) return;
  // One hold for deleting and refilling, so that no thread using the lock finds the list empty or
  // partly filled.
  const VictoryLock hold;
  mission->DeleteAllVictoryConditions();
  mission->SetPointsRequired(static_cast<int>(conditions.missionValue));
  for (const VictoryConditionRecord& record : conditions.records) {
    auto* c = new VictoryConditionClass(mission);
    c->SetTeam(static_cast<int>(record.team));
    c->SetType(static_cast<int>(record.type));
    c->SetSubTarget(record.value);
    c->SetFlags(static_cast<int>(record.flags));
    c->SetTargetID(record.target);
    c->SetFeature(static_cast<int>(record.values[0]));
    c->SetArgument(static_cast<int>(record.values[1]));
    c->SetPoints(static_cast<int>(record.values[2]));
    // Takes over the host's progress, so conditions achieved before the join count here as well.
    // The record's number in values[3] is not copied.
    c->SetAchieved(static_cast<int>(record.status));
  }
}

void SetVictoryConditionStatus(int number, int achieved) {
  TacticalMissionClass* mission = TheTacticalMission;
  if (mission == nullptr) return;
  {
    // The block ends the hold before the evaluation, which takes the lock for its own steps.
    const VictoryLock hold;
    for (VictoryConditionClass* c = mission->GetFirstVictoryCondition(); c != nullptr;
         c = mission->GetNextVictoryCondition()) {
      if (c->GetNumber() == number) c->SetAchieved(achieved);
    }
  }
  // Run at once, so the new status enters the team points and can end the game.
  TEEvaluate();
}
