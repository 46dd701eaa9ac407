#include "campaign/planning/MissionRequests.h"

#include "app/LogFile.h"
#include "app/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/AirUnit.h"
#include "campaign/units/Flight.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/ControllerHooks.h"
#include "vortlib/messages/TaskingMessages.h"
#include "vortlib/messages/VortanSendMessage.h"
#include "vu/VuIterator.h"
#include "vu/VuSessionEntity.h"

namespace {

constexpr uint8_t kSeadStrike = 11;
constexpr uint8_t kOcaStrike = 13;
constexpr uint8_t kAttackRole = 8;
constexpr int kLowThreatAltitude = 1;
constexpr int kHighThreatAltitude = 3;
constexpr int kAirDefencesThatHit = 156;
constexpr uint8_t kBarcap = 1, kFac = 19, kSar = 34;
constexpr uint32_t kScrambleFlag = 0x40000000;

}  // namespace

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

int RequestStrikesOnThreats(int team, int priority, VuLinkedList* threats, int movementType, CampaignTime timeOnTarget,
                            int flags) {
  if (threats == nullptr) return 0;
  int found = 0;
  VuListIterator walk(threats);
  for (VuEntity* entry = walk.GetFirst(); entry != nullptr; entry = walk.GetNext()) {
    auto* threat = dynamic_cast<CampBaseClass*>(entry);
    if (threat == nullptr) continue;
    MissionRequestClass request;
    if (threat->EstimateCombatStrength(movementType, 0) < 1) {
      if (threat->GetDetectionRange(movementType) <= GetVisualDetectionRange(movementType)) continue;
      found |= ThreatFound::detects;
      request.mission = threat->IsObjective() ? kOcaStrike : kSeadStrike;
      request.contextCode = threat->IsObjective() ? 41 : 39;
    } else {
      found |= ThreatFound::canEngage;
      if (!threat->IsUnit() || threat->ClassByte(VU_STYPE) != 1) continue;
      if (!threat->IsSpottedBy(static_cast<uint8_t>(team)) && platform::Rand() > 15999) continue;
      request.mission = kSeadStrike;
      request.contextCode = 39;
    }
    if ((flags & kPostThreatStrikes) == 0) continue;
    request.team = static_cast<uint8_t>(team);
    request.enemyTeam = threat->GetTeam();
    threat->GetLocation(&request.gridX, &request.gridY);
    request.target = threat->Id();
    request.timeOnTarget = timeOnTarget;
    request.context = 2;
    request.flags = 0;
    request.roeRole = kAttackRole;
    request.priority = static_cast<int16_t>(priority / 10);
    request.RequestMission();
  }
  return found;
}

int CallInOCAStrikes(const MissionRequestClass& request) {
  if (request.mission == kSeadStrike) return 0;
  CombatantFilter any;
  VortanPrivateList oca("oca", &any);
  CollectThreats(request.gridX, request.gridY, kLowThreatAltitude, request.team, kAirDefencesThatHit, &oca);
  CollectThreats(request.gridX, request.gridY, kHighThreatAltitude, request.team, kAirDefencesThatHit, &oca);
  return RequestStrikesOnThreats(request.team, request.priority, &oca, MoveLowAir, request.timeOnTarget,
                                 kPostThreatStrikes);
}

int RequestSARMission(CampBaseClass* unit) {
  if (unit == nullptr) return 0;
  MissionRequestClass request;
  request.requester = unit->Id();
  request.team = unit->GetTeam();
  request.timeOnTarget = CurrentCampaign().CurrentTime.load();
  request.context = 0;
  request.mission = kSar;
  request.contextCode = 24;
  unit->GetLocation(&request.gridX, &request.gridY);
  if (FindPendingMission(request, request.team) != 0) return 1;
  const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, request.gridX, request.gridY);
  const int relation = GetRelations(owner, request.team);
  const bool friendly = owner == request.team || relation == Relation::allied || relation == Relation::friendly;
  if (!friendly && NearestObjectiveDistance(request.gridX, request.gridY) > gCampAIInputs.MaxSARDistance) return 0;
  request.RequestMission();
  return 1;
}

int RequestInterceptMission(CampBaseClass* enemyFlight, int team, int scramble) {
  auto* flight = dynamic_cast<FlightClass*>(enemyFlight);
  if (flight == nullptr || flight->IsHelicopter()) return 0;
  const int mission = flight->GetUnitMission();
  if (mission == kBarcap || mission == MissionType::barcap2 || mission == kFac) return 0;
  UnitClass* package = flight->FindPackage();
  UnitClass* lead = package != nullptr && package->GetElement(0) != nullptr ? package->GetElement(0) : flight;
  if (lead->IsBroken()) return 0;
  MissionRequestClass request;
  request.requester = flight->Id();
  request.target = package != nullptr ? package->Id() : vuNullId;
  request.enemyTeam = flight->GetTeam();
  request.team = static_cast<uint8_t>(team);
  request.timeOnTarget = CurrentCampaign().CurrentTime.load();
  request.context = 0;
  request.mission = MissionType::intercept;
  request.roeRole = kAttackRole;
  request.contextCode = 20;
  request.threatStrength = static_cast<int16_t>(GetUnitAttackRating(package != nullptr ? package : flight, MoveAir));
  lead->GetLocation(&request.gridX, &request.gridY);
  request.flags = RequestFlag::divert | (scramble == 1 ? kScrambleFlag : 0u);
  const WayPointClass* next = lead->GetCurrentUnitWP();
  if (next == nullptr && lead->GetFirstUnitWP() != nullptr) next = lead->GetFirstUnitWP()->GetNextWP();
  if (next != nullptr) {
    GridIndex x = 0, y = 0;
    next->GetWPLocation(&x, &y);
    request.approach = static_cast<int8_t>(DirectionTo(request.gridX, request.gridY, x, y));
  }
  return request.RequestMission() == 0 ? 1 : 0;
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
  // The controllers' calls for help: an intercept of a threatening flight, a rescue of a crew.
  ControllerHooks controllers = CurrentControllerHooks();
  controllers.requestIntercept = [](int team, VuEntity* flight) {
    RequestInterceptMission(dynamic_cast<CampBaseClass*>(flight), team, 0);
  };
  controllers.requestRescue = [](VuEntity* flight) { return RequestSARMission(dynamic_cast<CampBaseClass*>(flight)) == 1; };
  SetControllerHooks(&controllers);
}
