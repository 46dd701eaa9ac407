#pragma once
// What the campaign's parts ask of its planning: the ground tasking manager's records of the
// primary objectives and its engineers, the air tasking manager's mission requests
// (MissionRequest.h) and the evaluation of the player's mission. The
// planning plans with units, objectives and routes, so it lies above every other part of the
// campaign; it registers its answers when it starts (SetCampaignPlanningHooks). Until it does,
// each call does the least its caller needs and reports itself once as not built yet.
class CampBaseClass;
struct MissionRequestClass;

struct CampaignPlanningHooks {
  void (*rebuildPrimaryObjectiveData)() = nullptr;
  void (*sendEngineerToObjective)(int team, CampBaseClass* engineer, CampBaseClass* objective) = nullptr;
  int (*requestMission)(MissionRequestClass* request) = nullptr;
  void (*missionEvaluationFlightMoved)(CampBaseClass* flight) = nullptr;
  // Whether the team's ground tasking manager accepts the objective for the order: 1 yes, 0 no, -1
  // the team has no manager.
  int (*groundTaskingAccepts)(int team, int orders, CampBaseClass* objective) = nullptr;
};

void SetCampaignPlanningHooks(const CampaignPlanningHooks& hooks);
// The hooks as set, for a part that registers one answer and keeps the others.
CampaignPlanningHooks GetCampaignPlanningHooks();

// The ground tasking manager's records of the primary objectives, which it keeps with the
// campaign and rebuilds when the primary objectives change: drops the records of objectives that
// vanished or are no longer primary and adds records for new primary objectives.
void RebuildPrimaryObjectiveData();
// Asks the team's ground tasking manager to send the engineer to repair the objective.
void SendEngineerToObjective(int team, CampBaseClass* engineer, CampBaseClass* objective);
// What the campaign tells the evaluation of the player's mission as it happens: a flight of the
// mission moved to another cell (its dirty data arrived from its owner).
void MissionEvaluationFlightMoved(CampBaseClass* flight);
// Whether the team's ground tasking manager accepts the objective for the order (1 yes, 0 no); -1
// when the team has none, or while there is no planning.
int GroundTaskingAccepts(int team, int orders, CampBaseClass* objective);
