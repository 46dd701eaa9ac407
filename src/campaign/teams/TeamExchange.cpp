// The teams between machines: a joining machine is posted every team and its managers whole;
// a received copy updates the team held here.
#include <cstdio>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/teams/Team.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/messages/base/JoinDataBits.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Callers hand over only the entity and its destination. Reliable transmission is requested before
// the event is posted, since a joining machine waits until the teams have arrived.
void PostFullUpdate(VuEntity* entity, VuTargetEntity* target) {
  auto* update = new VuFullUpdateEvent(entity, target);
  update->RequestReliableTransmit();
  PostVuMessage(update);
}

// Every team held has its data: the join need not wait for teams any more.
void NoteTeamDataArrived() {
  // Empty slots are passed over, so only teams held here count. The first one without its data
  // ends the check, and the join goes on waiting.
  for (const TeamClass* team : TeamInfo) {
    if (team != nullptr && (team->GetFlags() & TeamFlag::dataArrived) == 0) return;
  }
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Received all teams, resetting CAMP_NEED_TEAM_DATA flag");
  CampaignCore& campaign = CurrentCampaign();
  // Both flags must be set: a remote request is running and teams are still awaited. Clearing
  // JoinData::teams below makes later team updates stop here, so the window is told once per
  // request and not for every update.
  if (!campaign.HasFlags(CampFlag::remoteRequest) || !campaign.HasFlags(JoinData::teams)) return;
  campaign.ClearFlags(JoinData::teams);
  platform::PostMessage(GameWindowHandle(), GameFlow::kJoinProgress, JoinData::teams, 0);
}

}  // namespace

void TeamClass::PostTeamData(VuTargetEntity* target) {
  // Without a target the update goes to the local session's game; without that either, nothing is
  // posted.
  if (target == nullptr && vuLocalSessionEntity != nullptr) target = vuLocalSessionEntity->Game();
  if (target == nullptr) return;
  const unsigned to = target->Id().creator;
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Posting team %d to 0x%08x", data_.number, to);
  PostFullUpdate(this, target);
  const struct {
    VortanEntity* manager;
    const char* line;
  } managers[] = {{AirManager, "Posting team-atm to 0x%08x"},
                  {GroundManager, "Posting team-gtm to 0x%08x"},
                  {NavalManager, "Posting team-ntm to 0x%08x"}};
  for (const auto& each : managers) {
    if (each.manager == nullptr) continue;
    LogPrint(LogCat::mp, LogLevel::mpjoin, each.line, to);
    PostFullUpdate(each.manager, target);
  }
}

int TeamClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  // The expanded data may be this very object, in which case there is nothing to copy.
  if (const auto* copy = dynamic_cast<const TeamClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    // The fields are listed by hand, so a new member of TeamData reaches a team held here only
    // when it is added to this list. Name, motto, flag picture, colour, equipment, pilot ranges,
    // replacement reserve and player rating are not in it.
    const TeamData& from = copy->data_;
    TeamData& to = data_;
    to.number = from.number;
    to.team = from.team;
    to.flags = from.flags;
    to.members = from.members;
    to.relations = from.relations;
    to.skill = from.skill;
    to.initiative = from.initiative;
    to.supplyReserve = from.supplyReserve;
    to.fuelReserve = from.fuelReserve;
    to.statistics = from.statistics;
    to.peakStatistics = from.peakStatistics;
    to.reinforcement = from.reinforcement;
    to.bonusTargets = from.bonusTargets;
    to.bonusTimes = from.bonusTimes;
    to.objectiveTypePriority = from.objectiveTypePriority;
    to.unitTypePriority = from.unitTypePriority;
    to.missionPriority = from.missionPriority;
    to.skillSettings = from.skillSettings;
    to.groundAction = from.groundAction;
    to.defence = from.defence;
    to.offensive = from.offensive;
    to.automaticPlanning = from.automaticPlanning;
  }
  const int result = VortanEntity::Handle(event);
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Received who: %d, retval: %d", data_.number, result);
  // Set after the copy, because the flags taken from the sender overwrite this bit. It must also
  // precede the check below, or the last team to arrive would still count as awaited.
  data_.flags |= TeamFlag::dataArrived;
  NoteTeamDataArrived();
  return result;
}
