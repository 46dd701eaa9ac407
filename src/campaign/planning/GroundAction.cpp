// A team's ground action: with initiative enough it opens an offensive against the enemy primary
// objective it wants most on the ground, which every enemy answers with a defence of it; the
// action runs until its time-out, its strength is spent or its objective is gone.
#include <algorithm>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"

namespace {

constexpr int kGroundRole = 3;
constexpr uint32_t kFrontLineFlags = 0x7;
constexpr int kLeastInitiativeToHold = 40;

int OtherVehicles(const TeamData& data) { return data.statistics.aircraft + data.statistics.groundVehicles; }

// Only a result of 1 counts as leave to attack, and a team never may attack itself. The order of
// the arguments matters: attacker first.
bool MayAttack(int team, int other) { return other != team && GetRoE(team, other, kGroundRole) == 1; }

// The primary objective the team wants most on the ground: on a front line or held by a team it may
// attack, the first of the largest priorities above 0; null when none.
CampBaseClass* ChooseActionObjective(int team, int* priority) {
  CampBaseClass* chosen = nullptr;
  int best = 0;
  // A front line objective counts whoever holds it; elsewhere the holder must be open to attack.
  // The strict comparison below keeps the first of equal priorities and never picks a priority of
  // 0.
  ForEachCampEntityIn(POList, [&](CampBaseClass* objective) {
    const PrimaryObjectiveData* record = FindPrimaryObjectiveData(objective);
    if (record == nullptr) return;
    if ((objective->GetObjectiveFlags() & kFrontLineFlags) == 0 && GetRoE(team, objective->GetTeam(), kGroundRole) != 1) {
      return;
    }
    const int wanted = record->groundPriority[static_cast<size_t>(team)];
    if (wanted > best) {
      best = wanted;
      chosen = objective;
    }
  });
  *priority = best;
  return chosen;
}

// Fills in the team's own action first, since the defence given to each enemy afterwards copies
// its start, end, objective and tempo.
void StartOffensive(TeamClass* team, CampBaseClass* objective, int priority, CampaignTime now) {
  TeamData& data = team->Data();
  const int number = team->GetTeamNumber();
  const int initiative = data.initiative;
  TeamGroundAction& action = data.groundAction;
  action.type = initiative < gCampAIInputs.MinFullOffensiveInitiative ? GroundAction::offensive : GroundAction::fullOffensive;
  // The preparation time is added in clock units and the sum cut down to the whole hour, while the
  // time-out below is counted in hours: half an hour of preparation at 10:45 gives a start of
  // 11:00.
  action.start = (now + static_cast<CampaignTime>(gCampAIInputs.ActionPrepTime)) / kCampaignHour * kCampaignHour;
  action.end = now + static_cast<CampaignTime>(gCampAIInputs.ActionTimeOut) * kCampaignHour;
  action.objective = objective->Id();
  // Half the priority, held within a byte: priority 90 gives tempo 45.
  action.tempo = static_cast<uint8_t>(std::clamp(priority / 2, 0, 255));
  action.strength = static_cast<uint8_t>(std::clamp(initiative, 0, 255));
  // The reserve grows with initiative and vehicles: initiative 60 with 500 vehicles gives 30.
  // Taking the larger value below means that starting an offensive never lowers a reserve.
  const auto stock = static_cast<uint16_t>(std::clamp(initiative * OtherVehicles(data) / 1000, 0, 0xFFFF));
  data.supplyReserve = std::max(data.supplyReserve, stock);
  data.fuelReserve = std::max(data.fuelReserve, stock);
  ApplyStartOffBonus(team);
  team->MakeTeamDirty(TeamClass::kGroundActionChange, DirtyPriorityScore(TeamClass::kGroundActionStartedPriority));
  LogPrint(LogCat::campaign, LogLevel::trace, "Team %d starts a ground %s against objective %u (tempo %d).\n", number,
           action.type == GroundAction::offensive ? "offensive" : "full offensive", objective->GetCampID(), action.tempo);

  for (int other = 0; other < kNumTeams; ++other) {
    TeamClass* enemy = GetTeamObject(other);
    if (enemy == nullptr || !MayAttack(number, other)) continue;
    const TeamData& theirs = enemy->Data();
    // The same formula caps the enemy's reserves: initiative 40 with 500 vehicles leaves at most
    // 20, so a reserve of 50 drops to 20 and one of 10 stays.
    const int left = OtherVehicles(theirs) * theirs.initiative / 1000;
    enemy->SetSupplyReserve(std::min<int>(theirs.supplyReserve, left));
    enemy->SetFuelReserve(std::min<int>(theirs.fuelReserve, left));
    TeamGroundAction defence;
    defence.start = action.start;
    defence.end = action.end;
    defence.objective = action.objective;
    defence.type = GroundAction::defend;
    defence.tempo = action.tempo;
    // With strength 0 a defence always fails the strength test in PlanGroundAction, so it lasts by
    // the UnderOffensive check there, or until its end time passes.
    defence.strength = 0;
    enemy->SetGroundAction(defence);
  }
}

// Leaves the end time alone, because PlanGroundAction counts the rest before the next offensive
// from it; a caller that cuts an action short must set it first.
void EndAction(TeamClass* team, CampaignTime now) {
  TeamGroundAction& action = team->Data().groundAction;
  action.type = GroundAction::none;
  action.start = now;
  action.objective = vuNullId;
  action.tempo = 0;
  action.strength = 0;
  team->MakeTeamDirty(TeamClass::kGroundActionChange, DirtyPriorityScore(TeamClass::kGroundActionEndedPriority));
}

// Whether a team the defender may be attacked by runs an offensive.
bool UnderOffensive(int defender) {
  for (int other = 0; other < kNumTeams; ++other) {
    const TeamClass* attacker = GetTeamObject(other);
    // The question runs from the other team towards the defender, the reverse of the check in
    // StartOffensive. Any such offensive counts, whatever its objective.
    if (attacker == nullptr || !MayAttack(other, defender)) continue;
    const uint8_t type = attacker->Data().groundAction.type;
    if (type == GroundAction::offensive || type == GroundAction::fullOffensive) return true;
  }
  return false;
}

}  // namespace

// Runs one planning step for an active team that is local here. An idle team either opens an
// offensive or has its idle state renewed; a running action is kept or ended.
void PlanGroundAction(TeamClass* team) {
  if (team == nullptr || (team->GetFlags() & TeamFlag::active) == 0 || !team->IsLocal()) return;
  // These values are written into the shared inputs, so with the new initiative points on, they
  // replace whatever thresholds were there for every later reader.
  if (gCampAIInputs.NewInitiativePoints != 0) {
    gCampAIInputs.MinCounterAttackInitiative = 50;
    gCampAIInputs.MinFullOffensiveInitiative = 55;
  }
  TeamData& data = team->Data();
  TeamGroundAction& action = data.groundAction;
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // A timed-out action turns idle here and goes straight into the branch below, with its old end
  // time still marking where the rest begins.
  if (action.end < now) action.type = GroundAction::none;

  if (action.type == GroundAction::none) {
    // Widened to 64 bits before adding, so that a late end time cannot wrap round. An action that
    // ended at hour 10 with a rate of 4 allows the next from hour 14.
    const auto rested = static_cast<uint64_t>(action.end) + static_cast<uint64_t>(gCampAIInputs.ActionRate) * kCampaignHour;
    int priority = 0;
    CampBaseClass* objective = nullptr;
    if (POList != nullptr && data.initiative >= gCampAIInputs.MinCounterAttackInitiative && now >= rested) {
      objective = ChooseActionObjective(team->GetTeamNumber(), &priority);
    }
    if (objective != nullptr) {
      StartOffensive(team, objective, priority, now);
    } else {
      // Also reached on each pass in which an idle team finds nothing to attack, so the start time
      // moves on to now and the change is marked again.
      EndAction(team, now);
    }
    return;
  }

  bool goesOn = action.strength != 0 && FindCampEntityById(action.objective) != nullptr;
  if (gCampAIInputs.NewInitiativePoints != 0) goesOn = goesOn && data.initiative >= kLeastInitiativeToHold;
  if (goesOn) return;
  if (action.type == GroundAction::defend) {
    // The defence outlives its failed test above for as long as some team that may attack this one
    // is on the offensive.
    if (UnderOffensive(team->GetTeamNumber())) return;
  } else {
    // Moves the end up to now, so the rest is counted from the moment the offensive broke off and
    // not from its planned time-out.
    action.end = now;
  }
  EndAction(team, now);
}
