#include "campaign/CampaignMessageAnswers.h"

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/evaluation/EvaluationHooks.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/UnitMessages.h"
#include "campaign/units/ground/GroundUnit.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"

namespace {

// The bullseye the game's owner chose; its name stays the one this machine has.
void TakeBullseye(int16_t x, int16_t y) { TheCampaign.SetBullseye(TheCampaign.BullseyeName, x, y); }

// Kind 0 sets the team's relation to the team of the index; kind 1 the membership byte of the
// index (1 when the value is 0). The ownership map is then rebuilt and the game window told.
void TakeTeamMessage(const TeamMsg& message) {
  if (message.kind == 0) {
    SetRelations(message.team, message.index, message.value);
  } else if (TeamClass* team = GetTeamObject(message.team); team != nullptr) {
    team->SetMember(message.index, message.value == 0);
  }
  TheCampaign.RebuildGridMap(1);
  platform::PostMessage(GameWindowHandle(), GameFlow::kRebuildGridMap, 0, 0);
}

// A player's hold on a battalion (1), its release (2), and the second hold set (3) or cleared (4)
// while held.
void TakeDontPlan(const DontPlanMsg& message) {
  auto* unit = dynamic_cast<GroundUnitClass*>(FindCampEntityByCampId(message.campId));
  if (unit == nullptr || !unit->IsBattalion()) return;
  const bool held = (unit->GetUnitFlags() & UnitFlag::commanded) != 0;
  switch (message.code) {
    case DontPlanCode::hold:
      unit->SetFlag10(true);
      if ((unit->GetUnitFlags() & UnitFlag::assigned) != 0) unit->SetFlag4000000(false);
      unit->SetFlag4(true);
      break;
    case DontPlanCode::release:
      if (!held) break;
      unit->SetSecondaryObjective(vuNullId);
      unit->SetFlag10(false);
      unit->SetFlag4(false);
      break;
    case DontPlanCode::setSecondHold:
    case DontPlanCode::clearSecondHold:
      if (held) unit->SetFlag2000000(message.code == DontPlanCode::setSecondHold);
      break;
    default: break;
  }
}

// The members of the flight a wingman order names, by slot.
int ComponentSlotOf(VuEntity* flight, VuEntity* member) {
  auto* unit = dynamic_cast<CampBaseClass*>(flight);
  auto* object = dynamic_cast<VortanEntity*>(member);
  return unit != nullptr && object != nullptr ? unit->GetComponentSlot(object) : -1;
}

VuEntity* ComponentInSlot(VuEntity* flight, int slot) {
  auto* unit = dynamic_cast<CampBaseClass*>(flight);
  return unit != nullptr ? unit->GetComponentBySlot(slot) : nullptr;
}

}  // namespace

void RegisterCampaignMessageHooks() {
  CampaignMessageHooks hooks;
  hooks.setBullseye = &TakeBullseye;
  hooks.teamMessage = &TakeTeamMessage;
  hooks.campaignEvent = &ReceiveCampaignEvent;
  hooks.dontPlan = &TakeDontPlan;
  hooks.componentSlot = &ComponentSlotOf;
  hooks.componentBySlot = &ComponentInSlot;
  AddUnitMessageHooks(hooks);
  AddObjectiveMessageHooks(hooks);
  AddAirTaskingMessageHooks(hooks);
  AddGroundTaskingMessageHooks(hooks);
  AddMissionEvaluationExchangeHooks(hooks);
  SetCampaignMessageHooks(hooks);
}
