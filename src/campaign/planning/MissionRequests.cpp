/*
 * Builds air mission requests for strikes on threats, rescues and intercepts, scores them and
 * sends them to the team's air tasking manager. The builders fill in a request and call its
 * RequestMission, which the registered hook leads to PostMissionRequest. That checks the request,
 * has ScorePriority replace the caller's priority with the final score, and only then copies the
 * request into a message. The registrars at the end connect these functions to the planning and
 * controller hook tables, so they must run before anything asks through those tables.
 */
#include "campaign/planning/MissionRequests.h"

#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/AirUnit.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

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
  // These limits protect the lookups that follow, since ScorePriority uses the mission and the
  // team as array indexes without checking them again.
  if (request.mission >= MissionRequestClass::kMissionTypes || request.team >= kNumTeams) {
    LogPrint(LogCat::campaign, LogLevel::warn, "RequestMission: refused mission %d for team %d\n", request.mission,
             request.team);
    return -1;
  }
  // An enemy team of 0 means the request names no enemy, so there is no rule of engagement to ask
  // about.
  if (request.enemyTeam != 0 && GetRoE(request.team, request.enemyTeam, request.roeRole) == 0) return -1;
  const TeamClass* team = GetTeamObject(request.team);
  if (team == nullptr || team->AirManager == nullptr || (team->GetFlags() & TeamFlag::active) == 0) return -1;
  // Scoring writes the priority and the primary objective into the request itself. It has to come
  // before the copy into the message, and the caller's request is changed too.
  const int priority = request.ScorePriority();
  if (priority <= 0) return -1;
  auto* message = new MissionRequestMsg(team->AirManager->Id(), vuLocalSessionEntity, true);
  message->request = request;
  message->team = request.team;
  VortanSendMessage(message, false);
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
    // A combat strength below 1 means the threat cannot hit this movement type. It then counts
    // only if its detection range exceeds the visual one; otherwise it leaves no result bit
    // either.
    if (threat->EstimateCombatStrength(movementType, 0) < 1) {
      if (threat->GetDetectionRange(movementType) <= GetVisualDetectionRange(movementType)) continue;
      found |= ThreatFound::detects;
      request.mission = threat->IsObjective() ? kOcaStrike : kSeadStrike;
      request.contextCode = threat->IsObjective() ? 41 : 39;
    } else {
      // The bit is set before the tests below, so a threat that can engage is reported even when
      // it is an objective or the random draw passes it over, and no strike is posted.
      found |= ThreatFound::canEngage;
      if (!threat->IsUnit() || threat->ClassByte(VU_STYPE) != 1) continue;
      if (!threat->IsSpottedBy(static_cast<uint8_t>(team)) && platform::Rand() > 15999) continue;
      request.mission = kSeadStrike;
      request.contextCode = 39;
    }
    // A caller that only wants to look gets the bits gathered so far, and nothing is sent.
    if ((flags & kPostThreatStrikes) == 0) continue;
    request.team = static_cast<uint8_t>(team);
    request.enemyTeam = threat->GetTeam();
    threat->GetLocation(&request.gridX, &request.gridY);
    request.target = threat->Id();
    request.timeOnTarget = timeOnTarget;
    request.context = 2;
    request.flags = 0;
    request.roeRole = kAttackRole;
    // ScorePriority adds this as the caller's share of the sum. A priority of 255 becomes 25, and
    // one of 9 becomes 0, which can still be posted because only negative values are refused
    // beforehand.
    request.priority = static_cast<int16_t>(priority / 10);
    request.RequestMission();
  }
  return found;
}

int CallInOCAStrikes(const MissionRequestClass& request) {
  // The strikes posted below can be SEAD strikes themselves, so without this exit one such mission
  // could call for the next.
  if (request.mission == kSeadStrike) return 0;
  // The list is given the filter's address, so the filter is declared first: locals are destroyed
  // in reverse order, and it outlives the list.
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
  // The search gets the request itself, so the mission and the cell must be filled in by now. A
  // rescue already pending counts as success, and no second one is posted.
  if (FindPendingMission(request, request.team) != 0) return 1;
  const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, request.gridX, request.gridY);
  const int relation = GetRelations(owner, request.team);
  const bool friendly = owner == request.team || relation == Relation::allied || relation == Relation::friendly;
  // Distance matters only over ground that is neither the team's own nor held by an allied or
  // friendly team. On friendly ground the rescue is requested however far away the cell is.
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
  // The position and course come from the package's first element, while the whole package is the
  // target and gives the threat strength. Without a package, or with an empty one, the flight
  // itself leads.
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
  // With no current waypoint the second one of the route is used. If there is none either, the
  // approach keeps its initial value.
  if (next == nullptr && lead->GetFirstUnitWP() != nullptr) next = lead->GetFirstUnitWP()->GetNextWP();
  if (next != nullptr) {
    GridIndex x = 0, y = 0;
    next->GetWPLocation(&x, &y);
    request.approach = static_cast<int8_t>(DirectionTo(request.gridX, request.gridY, x, y));
  }
  // RequestMission answers 0 for success, so the result is turned round here to give 1 when
  // posted.
  return request.RequestMission() == 0 ? 1 : 0;
}

namespace {

constexpr uint8_t kSweep = 7;
constexpr int kTaskForcePriority = 19;

bool GroundAttackScaled(int mission) { return mission == 20 || mission == 21 || mission == 22 || mission == 25; }

// The target term of the score, and the primary objective it names (null when none): -1 when the
// team does not want the target's kind at all.
int TargetTerm(const MissionRequestClass& request, const TeamData& own, const PrioritySet* set, int d,
               CampBaseClass** primary) {
  CampBaseClass* target = FindCampEntityById(request.target);
  // A package is judged by its first element. If it has none, the target becomes null and the
  // mission's own priority is returned.
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr && unit->IsPackage()) {
    target = unit->GetElement(0);
  }
  if (target == nullptr) return d;
  if (auto* objective = dynamic_cast<ObjectiveClass*>(target); objective != nullptr) {
    // Types beyond the table share its last entry, which keeps the index in range.
    const size_t type = std::min<size_t>(objective->GetType(), TeamData::kObjectiveTypes - 1);
    if (own.objectiveTypePriority[type] == 0) return -1;
    const int p = set != nullptr ? set->objectiveTypes[type] : own.objectiveTypePriority[type];
    *primary = objective->GetPrimaryObjective();
    // Half of the type's priority is fixed and the other half grows with the objective's own: a
    // type priority of 80 and an objective priority of 50 give 40 + 50 * 40 / 100 = 60.
    return p / 2 + objective->GetObjectivePriority() * (p / 2) / 100;
  }
  auto* unit = dynamic_cast<UnitClass*>(target);
  if (unit == nullptr) return d;
  if (unit->ClassByte(VU_DOMAIN) == 3) {
    const size_t kind = std::min<size_t>(unit->ClassByte(VU_STYPE), TeamData::kUnitTypes - 1);
    if (own.unitTypePriority[kind] == 0) return -1;
    const int q = (set != nullptr ? set->unitTypes[kind] : own.unitTypePriority[kind]) / 2;
    // Here q is already half the priority. With q at 40, a weapon range of 20 gives (40 + 40) / 2
    // = 40, while for the other kinds 25 vehicles give 25 * 40 / 50 = 20.
    if (kind == 1) return (q + 2 * unit->GetWeaponRange(MoveAir)) / 2;
    return unit->CountVehicles() * q / 50;
  }
  if (unit->IsTaskForce()) {
    const int e = own.unitTypePriority[kTaskForcePriority];
    return e == 0 ? -1 : e;
  }
  return d;
}

}  // namespace

// Turns the caller's priority into a score from 0 to 255, or -1 for a refusal, and stores it in
// the request. The sum consists of a random part, the mission's priority, the caller's value,
// nearness to the objectives, the primary objective's priority and the target term.
int MissionRequestClass::ScorePriority() {
  const int old = priority;
  priority = 0;
  const auto refuse = [this] {
    priority = -1;
    return -1;
  };
  const TeamClass* team = GetTeamObject(this->team);
  const MissionDataEntry* data = GetMissionData(mission);
  if (team == nullptr || data == nullptr) return refuse();
  const TeamData& own = team->Data();
  // A scripted request takes its numbers from a priority set, but the team's own table keeps its
  // veto: a mission priority of 0 there refuses the request first.
  const PrioritySet* set = (flags & RequestFlag::scripted) != 0 ? &GetPrioritySet(prioritySet) : nullptr;
  if (own.missionPriority[mission] == 0) return refuse();
  int d = set != nullptr ? set->missions[mission] : own.missionPriority[mission];

  CampBaseClass* primary = nullptr;
  int e = TargetTerm(*this, own, set, d, &primary);
  if (e < 0) return refuse();
  // A target that is not an objective names no primary, so the nearest one to the request's cell
  // stands in.
  if (primary == nullptr) primary = FindNearestObjectiveInList(POList, gridX, gridY, nullptr);
  if (primary == nullptr) return refuse();
  const PrimaryObjectiveData* record = FindPrimaryObjectiveData(primary);
  if (record == nullptr) return refuse();
  // A player priority of 0 refuses the request, a positive one replaces the team's air priority,
  // and a negative one leaves the air priority in force.
  const int player = record->playerPriority[this->team];
  if (player == 0) return refuse();
  const int g = player > 0 ? player : record->airPriority[this->team];
  objective = primary->Id();

  int l = 0;
  if ((data->Flags & MissionFlag::doubleBasePriority) != 0) {
    l = 2 * d;
  } else {
    const int f = static_cast<int>(std::lround(NearestObjectiveDistance(gridX, gridY)));
    // Nearness is worth most close to an objective: 30 cells give 140, 50 give 100, 150 give 50,
    // and from 250 on nothing is added. The two slopes meet at 50, so there is no jump.
    if (f < 50) {
      l = (100 - f) * 2;
    } else if (f < 250) {
      l = 100 - (f - 50) / 2;
    }
    if (mission == kSweep && prioritySet == 0 && f > 100) return refuse();
  }
  if (GroundAttackScaled(mission) && enemyTeam != 0) {
    const TeamClass* enemy = GetTeamObject(enemyTeam);
    // An enemy without ground vehicles counts as one, where the ratio would divide by zero.
    const float theirs = std::max<float>(1.0f, enemy != nullptr ? enemy->Data().statistics.groundVehicles : 0);
    // The root softens the ratio of ground vehicles: 400 against 100 doubles both the target and
    // the mission term, and the reverse halves them.
    const float k = std::sqrt(static_cast<float>(own.statistics.groundVehicles) / theirs);
    e = static_cast<int>(std::lround(e * k));
    d = static_cast<int>(std::lround(d * k));
  }
  // The multiplication comes before the division, as 300 / 500 alone would be 0 in whole numbers.
  // A sum of 355 gives 213, and sums from 425 up end at the limit of 255. A result of 0 is refused
  // by PostMissionRequest.
  const int score = (platform::Rand() % 50 + d + old + l + g + e) * 300 / 500;
  priority = static_cast<int16_t>(std::clamp(score, 0, 255));
  return priority;
}

void AddMissionRequestHooks(CampaignPlanningHooks& hooks) {
  // The pointer is dereferenced without a test, so callers of this hook must pass a request.
  hooks.requestMission = [](MissionRequestClass* request) { return PostMissionRequest(*request); };
  hooks.requestRescue = [](CampBaseClass* flight) { return RequestSARMission(flight); };
}

void AddMissionRequestControllerHooks(ControllerHooks& controllers) {
  // The controllers' calls for help: an intercept of a threatening flight, a rescue of a crew.
  controllers.requestIntercept = [](int team, VuEntity* flight) {
    // An entity that is not of the campaign's base class becomes null in the cast, which both
    // request functions answer with 0. Scramble is 0 here, so the request goes out without the
    // scramble flag.
    RequestInterceptMission(dynamic_cast<CampBaseClass*>(flight), team, 0);
  };
  controllers.requestRescue = [](VuEntity* flight) { return RequestSARMission(dynamic_cast<CampBaseClass*>(flight)) == 1; };
}

void RegisterMissionRequests() {
  // Starts from the table in force and changes two entries, so hooks set earlier by others stay.
  // Starting from an empty table would drop them.
  ControllerHooks controllers = CurrentControllerHooks();
  AddMissionRequestControllerHooks(controllers);
  SetControllerHooks(controllers);
}
