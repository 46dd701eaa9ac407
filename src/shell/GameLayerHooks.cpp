// The game layer's tables, each filled from its parts and registered whole.
#include "shell/GameLayerHooks.h"

#include <vector>

#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/modes/CampaignEvents.h"
#include "campaign/modes/FlightSlotHooks.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/UnitFactory.h"
#include "app/ProgramState.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimBase.h"
#include "sim/avionics/Avionics.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/SensorsRegistration.h"
#include "sim/sfx/SfxHooks.h"
#include "ui/screens/campaign/CampaignEvents.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/planner/MunitionsWindow.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"
#include "ui/screens/tactical/TacticalScreens.h"

namespace {

constexpr int kFlyingState = 3;
constexpr int kCampaignOverCall = 180;

// The flying player's flight hears that the campaign is over; the evaluation notes the end.
void TellFlyingPlayer() {
  if (LocalFlyState() != kFlyingState) return;
  auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  auto* vehicle = session != nullptr ? dynamic_cast<VortanEntity*>(session->PlayerEntity()) : nullptr;
  VortanEntity* flight = vehicle != nullptr ? vehicle->GetCampaignObject() : nullptr;
  if (flight == nullptr || !flight->IsFlight()) return;
  if (RadioChatterMsg* call = CreateFlightRadioCall(flight, kCampaignOverCall, LocalGameTarget())) SendRadioChatter(call);
  NotBuiltYet("MissionEvaluationClass flight end at the campaign's end");
}

// A unit's objects in the sim end their mission: a flight's aircraft are marked, the others die.
void EndComponents(const UnitClass& unit) {
  VuLinkedList* components = unit.GetComponentList();
  if (components == nullptr) return;
  std::vector<VuScopedReference> objects;
  VuListIterator walk(components);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) objects.emplace_back(entity);
  for (const VuScopedReference& held : objects) {
    auto* object = dynamic_cast<SimBaseClass*>(held.Get());
    if (object == nullptr) continue;
    if (unit.IsFlight()) {
      object->MarkCampaignEnded();
    } else {
      object->SetDead(true);
    }
  }
}

// Every live unit must abort; the walk holds its units, as ending their objects changes the lists.
void EndUnits() {
  if (AllUnitList == nullptr) return;
  std::vector<VuScopedReference> units;
  VuListIterator walk(AllUnitList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) units.emplace_back(entity);
  for (const VuScopedReference& held : units) {
    auto* unit = dynamic_cast<UnitClass*>(held.Get());
    if (unit == nullptr || unit->IsDead()) continue;
    unit->SetFlag80000(true);
    EndComponents(*unit);
  }
}

// Objectives and units other machines send are made by the campaign's own factories; the join
// data's parts and the weather tell the game window while the menus run.
void AddShellGameHooks(VortanGameHooks& hooks) {
  hooks.createObjective = &CreateObjectiveFromRecord;
  hooks.createUnit = &CreateUnitFromRecord;
  hooks.createCampaignManager = &CreateCampManagerFromRecord;
  hooks.menusRunning = [] { return Program().menusRunning.load(); };
  // An entity a player now flies is labelled with the player's name.
  hooks.rebuildLabel = [](VuEntity* entity) {
    if (auto* object = dynamic_cast<SimBaseClass*>(entity)) SetLabel(object);
  };
}

void RegisterVortanGameHooks() {
  VortanGameHooks hooks;
  AddShellGameHooks(hooks);
  AddCountryTeamHooks(hooks);
  AddFlightSlotGameHooks(hooks);
  AddSimEntityFactory(hooks);
  AddCommsEventGameHooks(hooks);
  AddCommsScreenGameHooks(hooks);
  SetVortanGameHooks(hooks);
}

void RegisterSimMessageHooks() {
  SimMessageHooks hooks;
  AddSimMessageAnswers(hooks);
  AddAircraftMessageHooks(hooks);
  AddSensorMessageHooks(hooks);
  AddBrainMessageHooks(hooks);
  SetSimMessageHooks(hooks);
}

void RegisterDisplayMessageHooks() {
  DisplayMessageHooks hooks;
  AddSimDisplayMessageHooks(hooks);
  AddAvionicsDisplayMessageHooks(hooks);
  AddSfxDisplayMessageHooks(hooks);
  // Messages reach the screen only while the sim display is entered.
  hooks.showMessage = &ShowHookedMessage;
  SetDisplayMessageHooks(hooks);
}

void RegisterMenuMessageHooks() {
  MenuMessageHooks hooks;
  AddCommsManagerHooks(hooks);
  AddCommsEventMenuHooks(hooks);
  AddMunitionsMessageHooks(hooks);
  hooks.endCampaign = &ApplyCampaignEnd;
  hooks.setCampaignEvent = &StoreEventPlayed;
  hooks.setVictoryConditionStatus = &VictoryConditionReported;
  hooks.endTacticalEngagement = &TacticalGameOverReceived;
  hooks.showCampaignEventText = &QueueScriptedCampaignEvent;
  SetMenuMessageHooks(hooks);
}

}  // namespace

void ApplyCampaignEnd(uint8_t flag) {
  TheCampaign.EndGameState = flag;
  if (flag == 0) return;
  TellFlyingPlayer();
  EndUnits();
}

void RegisterGameLayerHooks() {
  RegisterVortanGameHooks();
  RegisterSimMessageHooks();
  RegisterDisplayMessageHooks();
  RegisterMenuMessageHooks();
}
