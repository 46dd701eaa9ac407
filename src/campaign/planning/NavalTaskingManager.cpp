/*
 * Asks for an anti-ship strike on every task force the team's rules of engagement allow it to
 * attack, and supplies the three ways a naval manager is made. DoCalculations walks the real
 * units, fills a fresh request for each match, takes the briefing code from AntiShipContext and
 * posts the request. It keeps no record of what it has asked for, so a task force that still
 * qualifies is asked for again on the next pass.
 */
#include "campaign/planning/NavalTaskingManager.h"

#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"

namespace {

constexpr uint8_t kAntiShipMission = 36;
constexpr int kNavalRole = 10;
constexpr int kPortObjectiveType = 19;
constexpr int kNearObjectiveCells = 2;

// The briefing's context code for a strike on the task force: 63 a fleet of sub-type 9 or 10 in
// port, 62 another in port, 61 at sea.
uint8_t AntiShipContext(CampBaseClass* taskForce) {
  int16_t x = 0, y = 0;
  taskForce->GetLocation(&x, &y);
  CampBaseClass* near = FindNearestObjective(x, y, nullptr, kNearObjectiveCells);
  // Just the nearest objective is looked at: a port does not count when another kind of objective
  // lies closer to the ships.
  if (near == nullptr || near->GetClassType() != kPortObjectiveType) return 61;
  const uint8_t subType = taskForce->ClassByte(VU_STYPE);
  return subType == 9 || subType == 10 ? 63 : 62;
}

}  // namespace

void NavalTaskingManagerClass::DoCalculations() {
  ForEachRealUnit([this](CampBaseClass* unit) {
    if (!unit->IsTaskForce() || GetRoE(owner, unit->GetTeam(), kNavalRole) != 1) return;
    MissionRequestClass request;
    request.target = unit->Id();
    unit->GetLocation(&request.gridX, &request.gridY);
    request.team = owner;
    request.enemyTeam = unit->GetTeam();
    const CampaignTime now = CurrentCampaign().CurrentTime.load();
    // The campaign id is added to the random number before the remainder is taken: id 130 and a
    // roll of 45 give 175 % 60 = 55, so the strike is due in 85 minutes.
    const int minutes = (unit->GetCampID() + platform::Rand()) % 60;
    request.timeOnTarget = now + static_cast<CampaignTime>(minutes) * kCampaignMinute + 30 * kCampaignMinute;
    request.priority = 0;
    request.context = 0;
    request.targetFeature = 255;
    request.mission = kAntiShipMission;
    request.roeRole = kNavalRole;
    request.contextCode = AntiShipContext(unit);
    request.RequestMission();
  });
}

void RegisterNavalTaskingManager() {
  CampManagerMakers makers;
  makers.forTeam = [](uint16_t type, uint8_t team) -> CampManagerClass* {
    return new NavalTaskingManagerClass(type, team);
  };
  makers.fromStream = [](uint16_t, platform::ByteReader& stream) -> CampManagerClass* {
    return new NavalTaskingManagerClass(stream);
  };
  makers.fromFile = [](platform::ByteReader& file, int version) -> CampManagerClass* {
    return new NavalTaskingManagerClass(file, version);
  };
  SetCampManagerMakers(4, makers);
}
