#include "campaign/planning/MissionRequests.h"

#include "app/LogFile.h"
#include "app/NotBuiltYet.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/teams/Team.h"
#include "vortlib/messages/TaskingMessages.h"
#include "vortlib/messages/VortanSendMessage.h"
#include "vu/VuSessionEntity.h"

int PostMissionRequest(MissionRequestClass& request) {
  if (request.mission == 0 || request.priority < 0) return -1;
  if (request.mission >= MissionRequestClass::kMissionTypes || request.team >= kNumTeams) {
    LogPrint(LogCat::campaign, LogLevel::warn, "RequestMission: refused mission %d for team %d\n", request.mission,
             request.team);
    return -1;
  }
  if (request.enemyTeam != 0 && GetRoE(request.team, request.enemyTeam, request.roeRole) == 0) return -1;
  const TeamClass* team = GetTeamObject(request.team);
  if (team == nullptr || team->AirManager == nullptr || (team->GetFlags() & TeamFlag::active) == 0) return -1;
  const int priority = request.ScorePriority();
  if (priority <= 0) return -1;
  auto* message = new MissionRequestMsg(team->AirManager->Id(), vuLocalSessionEntity, true);
  message->request = request;
  message->team = request.team;
  VortanSendMessage(message, false);
  return 0;
}

int MissionRequestClass::RequestEnemyMission() {
  if (enemyTeam == 0) return -1;
  const int16_t saved = priority;
  for (team = 1; team < kNumTeams; ++team) {
    if (GetTeamObject(team) == nullptr) continue;
    priority = saved;
    RequestMission();
  }
  return 0;
}

// Until the team's priorities score requests, a request keeps the priority its asker gave it.
int MissionRequestClass::ScorePriority() {
  NotBuiltYet("MissionRequestClass::ScorePriority");
  return priority;
}

void RegisterMissionRequests() {
  CampaignPlanningHooks hooks = GetCampaignPlanningHooks();
  hooks.requestMission = [](MissionRequestClass* request) { return PostMissionRequest(*request); };
  SetCampaignPlanningHooks(hooks);
}
