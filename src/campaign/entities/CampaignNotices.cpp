/*
 * Passes campaign damage upward by two separate ways: a hit goes to one registered function
 * pointer, an airbase's loss goes as a message to the team's air tasking manager.
 */
#include "campaign/entities/CampaignNotices.h"

#include "campaign/entities/CampBase.h"
#include "campaign/teams/Team.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/TaskingMessages.h"

namespace {

CampaignHitRecorder gHitRecorder = nullptr;

}  // namespace

void SetCampaignHitRecorder(CampaignHitRecorder recorder) { gHitRecorder = recorder; }

void RecordCampaignHit(const CampaignHit& hit) {
  if (gHitRecorder != nullptr) gHitRecorder(hit);
}

void SendAirbaseDamaged(const CampBaseClass* entity) {
  TeamClass* team = GetTeamObject(entity->GetTeam());
  VortanEntity* manager = team != nullptr ? team->AirManager : nullptr;
  if (manager == nullptr) return;
  // The message goes to the session that owns the manager, which need not be the local one; the
  // body names the entity by id.
  auto* message = new AirTaskingMsg(manager->Id(), SessionTarget(manager->OwnerId()), true);
  message->body.unit = entity->Id();
  message->body.team = entity->GetTeam();
  message->body.code = AirTaskingCode::airbaseDamaged;
  VortanSendMessage(message, true);
}
