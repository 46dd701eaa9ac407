// The commands of the map's menus: the player's squadron and flight, the 3D and information
// windows, a unit's team, battalion orders and the tactical engagement editor's items.
#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_TreeList.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/controls/map/C_MapPanner.h"
#include "ui/controls/map/C_TargetIconList.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightPanel.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint8_t kPlayerFlightBit = 0x4;
constexpr uint32_t kBattalionOrdersFlag = 0x10;
constexpr float kEntityReconRadius = 6000.0f, kAreaReconRadius = 18000.0f;

void CloseMenu() {
  if (gPopupMgr != nullptr) gPopupMgr->CloseMenu();
}

// Null when there is no database, the ID is null, nothing has that ID or the entity is of another
// type, so callers need a single test.
template <typename T>
T* Find(VU_ID id) {
  return vuDatabase != nullptr && id != vuNullId ? dynamic_cast<T*>(vuDatabase->Find(id)) : nullptr;
}

bool Engagement() { return CurrentCampaign().HasFlags(CampFlag::tacticalEngagement); }

// The map is marked dirty before Refresh, so that the refresh already finds the mark.
void InvalidateMap() {
  if (gMapMgr != nullptr) gMapMgr->SetDirty(C_Map::kDirtyRefresh);
  if (gMapMgr != nullptr) gMapMgr->Refresh();
}

// The flight made the screens' selected one, as a click on its row does, under its panel's lock.
void SelectFlight(FlightClass& flight) {
  const int32_t windowId = Engagement() ? kTacticalGameWindow : kCampaignWindow;
  C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(windowId) : nullptr;
  // Held until LeaveCritical below. A return added in between would leave the panel locked.
  NamedCriticalSection* lock = window != nullptr ? window->EnterCritical() : nullptr;
  gCurrentFlightID = flight.Id();
  // A dead flight still becomes the current one and the commit buttons are updated, but it gets no
  // evaluation, list refresh or seat request.
  if (!flight.IsDead()) {
    if (MissionEvaluationClass* evaluation = TheMissionEvaluation(); evaluation != nullptr) {
      evaluation->PreMissionEval(&flight, 255);
    }
    RefreshFlightList(windowId);
    if (gMapMgr != nullptr) {
      gMapMgr->SetCurrentEntity(flight.Id());
      gMapMgr->Refresh();
    }
    // A seat is requested only when the setting asks for it, the flight does not carry the player
    // bit yet and the flight screens have not started.
    if (g_bSelectFlightWhenPicked && (flight.GetStatusBits() & kPlayerFlightBit) == 0 && !gFlightScreensStarted) {
      RequestAircraftSlot(&flight, 0, FirstFreePilotSlot(flight), 0, 0, true);
    }
  }
  C_Window::LeaveCritical(lock);
  UpdateFlightCommitButtons();
}

// The entity of the clicked control for the 3D view: outside the editor a flight only when the
// map's team sees it.
CampBaseClass* ReconEntity(const MapMenuTarget& target) {
  // Entities other than flights pass without a visibility test.
  CampBaseClass* entity = target.entity;
  if (entity == nullptr) return nullptr;
  if (!InEngagementEdit() && entity->IsFlight() && !MapTeamSees(*entity)) return nullptr;
  return entity;
}

// The entity's X axis points north and its Y axis east, so XPos is the north value. Swapping them
// would mirror the place shown.
void EntityFeet(const CampBaseClass& entity, float* north, float* east) {
  *north = entity.XPos();
  *east = entity.YPos();
}

// A click without an entity still reaches the hook, with the null ID, so the hook must accept it.
void EditorCommand(int32_t item) {
  const MapMenuTarget target = ClickedMenuTarget();
  const VU_ID id = target.entity != nullptr ? target.entity->Id() : vuNullId;
  if (const auto& hook = GetMapMenuHooks().editorCommand; hook) hook(item, id);
}

// Sends the order as a message and changes nothing on the battalion here. It does nothing unless
// the target is a battalion with the orders flag set and the local session is in a game.
void SendBattalionOrder(uint32_t code) {
  auto* battalion = dynamic_cast<UnitClass*>(ClickedMenuTarget().entity);
  if (battalion == nullptr || !battalion->IsBattalion() || (battalion->GetUnitFlags() & kBattalionOrdersFlag) == 0) return;
  VuSessionEntity* session = vuLocalSessionEntity;
  VuGameEntity* game = session != nullptr ? session->Game() : nullptr;
  if (game == nullptr) return;
  auto* message = new DontPlanMsg(session->Id(), game, false);
  // The fields are filled in before VortanSendMessage, since the message belongs to the messaging
  // code from that call on.
  message->campId = battalion->GetCampID();
  message->code = code;
  message->RequestReliableTransmit();
  VortanSendMessage(message, true);
}

}  // namespace

void SelectAirbaseSquadron(int32_t itemID, int16_t, C_PopupMenu*) {
  CloseMenu();
  // The item's distance from the first squadron item is the index into gAirbaseSquadrons:
  // firstSquadron + 2 picks entry 2. Items outside the range are ignored.
  const int i = itemID - MapItem::firstSquadron;
  if (i < 0 || i >= kAirbaseSquadronItems) return;
  SetPlayerSquadronById(gAirbaseSquadrons[static_cast<size_t>(i)]);
}

// An unknown ID leaves the squadron as it is, but the map is still refreshed. The session is
// changed before the flight lists are refreshed, so the lists are built for the new squadron.
void SetPlayerSquadronById(VU_ID id) {
  auto* squadron = Find<CampBaseClass>(id);
  if (squadron != nullptr) {
    if (VortanSessionEntity* session = LocalSession(); session != nullptr) {
      session->SetPlayerSquadron(squadron);
      RefreshFlightLists(true);
      // The rows follow the squadron: the old one's flights leave the list, the new one's come.
      if (gUnitViewManager != nullptr && !gUnitViewManager->InPass()) {
        gUnitViewManager->SetRefreshFlags(C_UnitViewManager::kFlightListChanged);
        gUnitViewManager->Refresh();
      }
    }
  }
  InvalidateMap();
}

void LeaveSquadron(int32_t, int16_t, C_PopupMenu*) {
  VortanSessionEntity* session = LocalSession();
  if (session == nullptr || session->PlayerSquadron() == nullptr) return;
  session->SetPlayerSquadron(nullptr);
  InvalidateMap();
}

// Goes back to the session's FirstSquadron, which need not be the squadron the player was in last.
void RejoinSquadron(int32_t, int16_t, C_PopupMenu*) {
  VortanSessionEntity* session = LocalSession();
  if (session == nullptr || session->FirstSquadron() == nullptr) return;
  session->SetPlayerSquadron(session->FirstSquadron());
  InvalidateMap();
}

void SelectPlayerFlight(int32_t, int16_t, C_PopupMenu*) {
  const MapMenuTarget target = ClickedMenuTarget();
  CloseMenu();
  auto* flight = dynamic_cast<FlightClass*>(target.entity);
  if (flight == nullptr) return;
  // In a campaign the player moves to the flight's squadron first. That refreshes the lists, so
  // the flight is selected after it. Other game types keep the squadron.
  if (LocalGameType() == GameType::campaign) SetPlayerSquadronById(flight->GetUnitSquadronId());
  SelectFlight(*flight);
}

// The two IDs are looked up independently: an unknown squadron does not stop the flight from being
// selected. Unlike SelectPlayerFlight, this sets the squadron in any game type.
void SelectPlayerFlightById(VU_ID flightId, VU_ID squadron) {
  SetPlayerSquadronById(squadron);
  if (auto* flight = Find<FlightClass>(flightId); flight != nullptr) SelectFlight(*flight);
}

// Opens the 3D view at a place found in one of three ways: from a waypoint, from the clicked point
// of the empty map or from an entity. The first two use the wide radius of 18000, an entity the
// narrow one of 6000.
void ReconAtEntity(int32_t, int16_t, C_PopupMenu*) {
  C_Base* control = gPopupMgr != nullptr && gPopupMgr->GetReason() == C_PopupManager::kForControl ? gPopupMgr->GetControl()
                                                                                                  : nullptr;
  CloseMenu();
  if (control == nullptr) return;
  float north = 0.0f, east = 0.0f, radius = kAreaReconRadius;
  const uint16_t code = control->GetClassCode();
  if (code == C_Waypoint::kClassCode) {
    auto* route = dynamic_cast<C_Waypoint*>(control);
    const WaypointItem* item = route != nullptr ? route->GetLastItem() : nullptr;
    if (item == nullptr) return;
    // worldy grows southwards, so it is subtracted from the control's user number 0 to get north.
    // With 3,000,000 there and a worldy of 1,000,000, north is 2,000,000.
    north = static_cast<float>(control->GetUserNumber(0)) - item->worldy;
    east = item->worldx;
  } else if (code == C_MapPanner::kClassCode) {
    // The scale is a divisor below, so a map without a positive scale opens nothing.
    if (gMapMgr == nullptr || gPopupMgr == nullptr || gMapMgr->ScreenScale() <= 0.0f) return;
    int32_t x = gPopupMgr->GetOpenX(), y = gPopupMgr->GetOpenY();
    gMapMgr->WindowToMap(&x, &y);
    // Pixels divided by the scale give feet, and y counts down from the top edge. At 0.001 pixels
    // per foot and a map height of 3,000,000 feet, the point x 500, y 200 becomes east 500,000 and
    // north 2,800,000.
    north = gMapMgr->MapHeightFeet() - static_cast<float>(y) / gMapMgr->ScreenScale();
    east = static_cast<float>(x) / gMapMgr->ScreenScale();
  } else {
    const CampBaseClass* entity = ReconEntity(ResolveMenuTarget(control));
    if (entity == nullptr) return;
    EntityFeet(*entity, &north, &east);
    radius = kEntityReconRadius;
  }
  if (const auto& hook = GetMapMenuHooks().openReconAt; hook) hook(north, east, radius);
}

void ReconOnEntity(int32_t, int16_t, C_PopupMenu*) {
  const MapMenuTarget target = ClickedMenuTarget();
  CloseMenu();
  if (target.entity == nullptr) return;
  if (const auto& hook = GetMapMenuHooks().openReconOn; hook) hook(target.entity->Id());
}

// Picks the window by the kind of entity, each with its own visibility rule, which the editor
// lifts. An objective needs a relation below 3. A flight or squadron is withheld only while
// g_bHideEnemyWP is set and the map's team does not see it. A task force opens the 3D view without
// a test.
void ShowEntityInfo(int32_t, int16_t, C_PopupMenu*) {
  const MapMenuTarget target = ClickedMenuTarget();
  CloseMenu();
  CampBaseClass* entity = target.entity;
  if (entity == nullptr) return;
  const bool edit = InEngagementEdit();
  const MapMenuHooks& hooks = GetMapMenuHooks();
  if (entity->IsObjective()) {
    if ((RelationToMapTeam(*entity) < 3 || edit) && hooks.showObjectiveInfo) hooks.showObjectiveInfo(entity->Id());
    return;
  }
  if (!entity->IsUnit()) return;
  if (entity->IsFlight() || entity->IsSquadron()) {
    if (g_bHideEnemyWP && !edit && !MapTeamSees(*entity)) return;
    if (hooks.showFlightInfo) hooks.showFlightInfo(entity->Id());
  } else if (entity->IsTaskForce()) {
    if (hooks.openReconOn) hooks.openReconOn(entity->Id());
  } else {
    // A relation of 2 or less always shows the window; from 3 upwards the map's team must see the
    // unit.
    if (RelationToMapTeam(*entity) > 2 && !edit && !MapTeamSees(*entity)) return;
    if (hooks.showGroundUnitInfo) hooks.showGroundUnitInfo(entity->Id());
  }
}

void SetEntityTeam(int32_t itemID, int16_t, C_PopupMenu*) {
  const MapMenuTarget target = ClickedMenuTarget();
  CloseMenu();
  if (target.entity == nullptr) return;
  // The country is the item's distance from the first team item, so firstTeam + 3 gives 3. An item
  // outside the team range gives country 0.
  const int country = itemID >= MapItem::firstTeam && itemID <= MapItem::lastTeam ? itemID - MapItem::firstTeam : 0;
  target.entity->SetOwner(static_cast<uint8_t>(country));
}

void BattalionOrderHold(int32_t, int16_t, C_PopupMenu*) {
  CloseMenu();
  SendBattalionOrder(DontPlanCode::release);
}

void BattalionOrderToggle(int32_t itemID, int16_t, C_PopupMenu* menu) {
  // The check mark is read before the menu closes and already shows the state after the click, so
  // a checked item sends the code that sets the hold.
  const bool checked = menu != nullptr && menu->GetItemState(itemID) != 0;
  CloseMenu();
  SendBattalionOrder(checked ? DontPlanCode::setSecondHold : DontPlanCode::clearSecondHold);
}

void OpenUnitTypeWindow(int32_t, int16_t, C_PopupMenu*) {
  const MapMenuTarget target = ClickedMenuTarget();
  CloseMenu();
  // Works only in the editor and only for a target that came from a map icon; the next line
  // narrows it to battalions and task forces.
  if (!InEngagementEdit() || !target.mapIcon || target.entity == nullptr) return;
  if (!target.entity->IsBattalion() && !target.entity->IsTaskForce()) return;
  if (const auto& hook = GetMapMenuHooks().openUnitTypeWindow; hook) hook(target.entity->Id());
}

// The three editor handlers do the same; the item ID passed on tells the hook which command was
// chosen.
void OnEditorItem(int32_t itemID, int16_t, C_PopupMenu*) { EditorCommand(itemID); }
void OnEditorItem2(int32_t itemID, int16_t, C_PopupMenu*) { EditorCommand(itemID); }
void OnEditorItem3(int32_t itemID, int16_t, C_PopupMenu*) { EditorCommand(itemID); }

// A target that is not a package is ignored, so the hook receives package IDs only.
void OnPackageEditItem(int32_t, int16_t, C_PopupMenu*) {
  const MapMenuTarget target = ClickedMenuTarget();
  CloseMenu();
  if (target.entity == nullptr || !target.entity->IsPackage()) return;
  if (const auto& hook = GetMapMenuHooks().editPackage; hook) hook(target.entity->Id());
}
