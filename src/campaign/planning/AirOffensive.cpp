/*
 * Chooses a primary objective for a team to attack from the air and posts a timed series of
 * mission requests against it and the primaries on the way there. PlanAirOffensive weighs aircraft
 * strength, scores the candidates, then calls RequestActionMissions for each approach primary and
 * last for the target, moving one running time forward between calls. The results live in the
 * team's offensive data, whose next time holds back further planning, and in the defending team's
 * defence data. The defence record takes its end from that next time, so next must be set first.
 */
#include "campaign/planning/AirOffensive.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"

namespace {

constexpr int kAttackRole = 8, kAirRole = 5;
constexpr uint8_t kOcaStrike = 13, kStrike = 15, kInterdiction = 14, kSeadStrike = 11, kSweep = 7;
constexpr CampaignTime kMinute = kCampaignMinute;
constexpr CampaignTime kOffensiveLead = 3600000, kApproachStep = 1200000, kNextOffensive = 1800000;
constexpr int kOffensiveSetPriority = 2, kDefenceSetPriority = 3;
constexpr uint32_t kOffensiveChange = 0x100, kDefenceChange = 0x200;

// The primary objective whose area holds an objective.
CampBaseClass* PrimaryOf(CampBaseClass* objective) {
  auto* real = dynamic_cast<ObjectiveClass*>(objective);
  return real != nullptr ? real->GetPrimaryObjective() : nullptr;
}

// Fills what the strikes, SEAD strikes and sweeps have in common; the caller adds mission, time on
// target and context code. The action type becomes the priority set, and as it is not 0 here,
// PlanAirOffensive leaves these requests out when it counts waiting requests for the package
// budget.
MissionRequestClass ActionRequest(int team, int actionType, CampBaseClass* target) {
  MissionRequestClass request;
  request.team = static_cast<uint8_t>(team);
  request.context = 3;
  request.roeRole = kAttackRole;
  request.flags = RequestFlag::scripted;
  request.prioritySet = static_cast<uint8_t>(actionType);
  request.targetFeature = 255;
  request.target = target->Id();
  request.enemyTeam = target->GetTeam();
  target->GetLocation(&request.gridX, &request.gridY);
  return request;
}

bool IsApproachKind(int kind) {
  return kind == 7 || kind == 10 || kind == 11 || kind == 17 || kind == 19 || kind == 20 || kind == 25;
}

}  // namespace

int RequestActionMissions(CampBaseClass* primary, int actionType, int team, CampaignTime time) {
  if (primary == nullptr || actionType == 0) return 0;
  const TeamClass* own = GetTeamObject(team);
  const VU_ID actionObjective = own != nullptr ? own->Data().groundAction.objective : vuNullId;
  int posted = 0;
  // Takes the request by value, so RequestMission works on a copy. The count goes up whatever
  // becomes of the request afterwards.
  const auto post = [&posted](MissionRequestClass request) {
    request.RequestMission();
    ++posted;
  };
  ForEachCampEntityIn(AllObjList, [&](CampBaseClass* objective) {
    // Only objectives with a status above 30 are worth a request, and only those of teams that the
    // rules of engagement let this team attack.
    if (objective->GetObjectiveStatus() <= 30 || GetRoE(team, objective->GetTeam(), kAttackRole) != 1) return;
    if (PrimaryOf(objective) != primary) return;
    const int kind = objective->GetClassType();
    MissionRequestClass request = ActionRequest(team, actionType, objective);
    // These kinds are struck under every action type; the two branches below add interdiction for
    // types 3 and 5 alone.
    if (kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 21) {
      // Kind 21's main-target feature is the package builder's to choose (255).
      request.mission = kind == 9 ? kStrike : kOcaStrike;
      request.timeOnTarget = time + 15 * kMinute;
      request.contextCode = actionType == 2 ? 56 : 53;
      post(request);
    } else if (actionType == 3 && (IsApproachKind(kind) || (kind == 6 && actionObjective == primary->Id()))) {
      // Kind 6 gets here only if the primary is also the objective of the team's own ground
      // action; the approach kinds need no such link.
      request.mission = kInterdiction;
      request.contextCode = 57;
      request.timeOnTarget = time + 25 * kMinute;
      post(request);
    } else if (actionType == 5 && kind == 13) {
      request.mission = kInterdiction;
      request.contextCode = 59;
      request.timeOnTarget = time + 25 * kMinute;
      post(request);
    }
  });
  ForEachCampEntityInHash(AirDefenseList, [&](CampBaseClass* unit) {
    if (GetRoE(team, unit->GetTeam(), kAttackRole) != 1 || unit->GetRadarRange(MoveAir) <= 0) return;
    int16_t x = 0, y = 0;
    unit->GetLocation(&x, &y);
    // An air defence unit belongs to the area of its nearest objective. With no objective near,
    // PrimaryOf gives null, which cannot equal the non-null primary, so the unit is skipped.
    if (PrimaryOf(FindNearestObjective(x, y, nullptr, 0)) != primary) return;
    MissionRequestClass request = ActionRequest(team, actionType, unit);
    request.mission = kSeadStrike;
    request.contextCode = 52;
    // Due 10 minutes before the strikes and 20 before the interdictions, so the radars are
    // attacked first.
    request.timeOnTarget = time + 5 * kMinute;
    post(request);
  });
  // One sweep for each wave: 5 minutes matches the SEAD strikes, 15 the strikes and 25 the
  // interdictions.
  for (const CampaignTime offset : {5 * kMinute, 15 * kMinute, 25 * kMinute}) {
    MissionRequestClass sweep = ActionRequest(team, actionType, primary);
    sweep.mission = kSweep;
    sweep.contextCode = 54;
    // The sweep keeps the primary's grid position from ActionRequest but names no target entity.
    sweep.target = vuNullId;
    sweep.priority = 0;
    sweep.timeOnTarget = time + offset;
    post(sweep);
  }
  return posted;
}

void PlanAirOffensive(TeamClass* team) {
  if (team == nullptr || (team->GetFlags() & TeamFlag::active) == 0 || !team->IsLocal()) return;
  TeamData& data = team->Data();
  const int number = team->GetTeamNumber();
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // Stands before the check of the next offensive so that an expired defence is cleared on every
  // call, even while the team's own offensive is still waiting.
  if (data.defence.end < now) data.defence.SetUnderAttack(0);
  if (now < data.offensive.next) return;

  if (AirTaskingManagerClass* manager = GetTeamAirTaskingManager(number); manager != nullptr) {
    int waiting = 0;
    for (const MissionRequestClass& request : manager->Requests()) {
      const MissionDataEntry* mission = GetMissionData(request.mission);
      if (request.prioritySet == 0 && mission != nullptr && (mission->Flags & MissionFlag::outsideBudget) == 0) {
        ++waiting;
      }
    }
    // The tempo works as a percentage, rounded down: 30 waiting requests at tempo 50 allow 15
    // packages, 10 at tempo 25 allow 2.
    manager->packageBudget = waiting * data.groundAction.tempo / 100;
    manager->packagesTasked = 0;
  }

  // Starts at 1 so that the ratio below never divides by zero when no enemy has aircraft.
  int enemyAircraft = 1;
  for (int other = 0; other < kNumTeams; ++other) {
    const TeamClass* them = GetTeamObject(other);
    if (them != nullptr && GetRoE(number, other, kAirRole) == 1) enemyAircraft += them->Data().statistics.aircraft;
  }
  const int ratio = data.statistics.aircraft * 100 / enemyAircraft;
  // Own aircraft as a percentage of the enemy's: up to 60 is level 1, 61 to 200 level 2, above
  // that level 3. With 100 against 149 the sum is 100 * 100 / 150 = 66, level 2.
  int level = ratio < 61 ? 1 : ratio < 201 ? 2 : 3;
  // Level 1 is too weak to attack unless the ground forces are on a full offensive and the ratio
  // is at least 41; it then counts as level 2. Returning here leaves the next time unchanged, so
  // the following call tries again.
  if (level == 1) {
    if (data.groundAction.type != GroundAction::fullOffensive || ratio < 41) return;
    level = 2;
  }

  CampBaseClass* target = nullptr;
  int best = -200;
  ForEachCampEntityIn(POList, [&](CampBaseClass* objective) {
    if (GetRoE(number, objective->GetTeam(), kAttackRole) != 1) return;
    const PrimaryObjectiveData* record = FindPrimaryObjectiveData(objective);
    if (record == nullptr) return;
    int score = PrimaryObjectivePriority(*record, number);
    if (objective->Id() == data.groundAction.objective) score += 50;
    // The last target is chosen again only when nothing better exists: a priority of 60 falls to
    // -140, still above the starting -200, while a priority of 0 falls to exactly -200 and is
    // refused.
    if (objective->Id() == data.offensive.previousTarget) score -= 200;
    if (score > best) {
      best = score;
      target = objective;
    }
  });
  if (target == nullptr) return;

  CampaignTime time = now + kOffensiveLead;
  data.offensive.start = time;
  data.offensive.level = static_cast<uint8_t>(level);
  data.offensive.target = data.offensive.previousTarget = target->Id();

  // The primary objectives within 60 cells of the way in from the front, every 30 cells from 20 on.
  int16_t tx = 0, ty = 0;
  target->GetLocation(&tx, &ty);
  std::vector<CampBaseClass*> approach;
  if (CampBaseClass* front = FindNearestObjectiveInList(FrontList, tx, ty, nullptr); front != nullptr) {
    int16_t fx = 0, fy = 0;
    front->GetLocation(&fx, &fy);
    const float length = GridDistance(fx, fy, tx, ty);
    const int reach = static_cast<int>(std::lround(length));
    // With a front 100 cells away the points lie at 20, 50 and 80 cells; with one nearer than 20
    // there is no approach at all.
    for (int d = 20; d <= reach && length > 0.0f; d += 30) {
      const auto px = static_cast<GridIndex>(fx + d * (tx - fx) / length + 0.5f);
      const auto py = static_cast<GridIndex>(fy + d * (ty - fy) / length + 0.5f);
      ForEachCampEntityIn(POList, [&](CampBaseClass* objective) {
        int16_t ox = 0, oy = 0;
        objective->GetLocation(&ox, &oy);
        if (objective == target || GridDistanceSquared(ox, oy, px, py) >= 3600) return;
        // The circles are wider than the step between their centres, so one primary can turn up at
        // several points; it must be listed once or it would be attacked twice.
        if (std::find(approach.begin(), approach.end(), objective) == approach.end()) approach.push_back(objective);
      });
    }
  }
  // The order decides which primary gets which time. Sorting by id makes it independent of how the
  // lists were walked, and also of the distance from the front.
  std::sort(approach.begin(), approach.end(),
            [](const CampBaseClass* a, const CampBaseClass* b) { return CompareEntityIds(a, b) > 0; });
  for (CampBaseClass* objective : approach) {
    RequestActionMissions(objective, 2, number, time);
    time += kApproachStep;
  }
  // By now time has moved one step for each approach primary. With two of them the target's time
  // is now + 3600000 + 2 * 1200000 = now + 6000000, and the next planning is due at now + 7800000.
  data.offensive.next = time + kNextOffensive;
  // The level doubles as the action type, so an offensive of level 2 brings strikes, SEAD strikes
  // and sweeps, and only level 3 adds interdiction.
  RequestActionMissions(target, level, number, time);
  team->MakeTeamDirty(kOffensiveChange, DirtyPriorityScore(kOffensiveSetPriority));

  if (TeamClass* defender = GetTeamObject(target->GetTeam()); defender != nullptr) {
    TeamData& theirs = defender->Data();
    theirs.defence.SetUnderAttack(1);
    theirs.defence.objective = target->Id();
    // The time of the attack on the target itself, later than the offensive's own start whenever
    // there are approach primaries.
    theirs.defence.start = time;
    theirs.defence.end = data.offensive.next;
    defender->MakeTeamDirty(kDefenceChange, DirtyPriorityScore(kDefenceSetPriority));
  }
}
