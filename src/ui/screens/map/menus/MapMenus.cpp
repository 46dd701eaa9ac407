// The map's menus set up: each menu's open handler and item callbacks, the items every mode
// shows, and the open handlers that fit the items to the clicked thing.
#include "ui/screens/map/menus/MapMenus.h"

#include <initializer_list>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/teams/Team.h"
#include "ui/controls/C_TreeList.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/controls/map/C_TargetIconList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/map/MapOptions.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

// Binds the menus' callbacks, then keeps item state in two layers. SetCampaignMenus and
// SetEngagementMenus lay down a baseline for the screen and record the mode in the globals below.
// The open handlers adjust that baseline for the control under the click, partly from those
// globals and partly through the item rules, which look at the entity. An item that a handler does
// not touch keeps its earlier state, so a baseline must set whatever the other mode could have
// changed. Visibility and enabling are separate flags throughout.
int gMapMenuScreenMode = kCampaignScreenMode;
bool gMapMenuEditFlag = false;
std::array<VU_ID, kAirbaseSquadronItems> gAirbaseSquadrons{};
bool gMapDeleteConfirmed = false;
// Read when the engagement baseline is set and again at each opening of the objective menu, so a
// change shows at the next opening without setting the mode again.
bool gEditorExtraItems = false;

namespace {

MapMenuHooks gHooks;

constexpr int32_t kMapWindowForEditor = 40025;
constexpr uint16_t kTreeListCode = 0x400D;
constexpr int kMenuKindSecondObjectives = 2;

// The result may be null. Show and Enable accept that, so the mode functions can pass it straight
// on; the hook functions do not.
C_PopupMenu* Menu(int32_t id) { return gPopupMgr != nullptr ? gPopupMgr->FindMenu(id) : nullptr; }

// Leaves visibility alone: a disabled item can still be seen, and an enabled one can be hidden.
void Enable(C_PopupMenu* menu, int32_t item, bool on) {
  if (menu == nullptr) return;
  on ? menu->SetItemFlagBitOn(item, C_BIT_ENABLED) : menu->SetItemFlagBitOff(item, C_BIT_ENABLED);
}

// The flag is the inverse of the argument, since the toolkit stores invisibility: showing an item
// clears the bit.
void Show(C_PopupMenu* menu, int32_t item, bool on) {
  if (menu == nullptr) return;
  on ? menu->SetItemFlagBitOff(item, C_BIT_INVISIBLE) : menu->SetItemFlagBitOn(item, C_BIT_INVISIBLE);
}

// Applies Show or Enable, passed as f, to one item in several menus. The menus are looked up on
// each call, so no menu pointer is kept between calls.
void ForMenus(std::initializer_list<int32_t> menus, void (*f)(C_PopupMenu*, int32_t, bool), int32_t item, bool on) {
  for (int32_t id : menus) f(Menu(id), item, on);
}

// Needs a non-null menu, as do the Hook functions that call it; HookupMapMenus tests each menu
// before hooking it.
void Callbacks(C_PopupMenu* menu, std::initializer_list<int32_t> items, C_PopupMenu::ItemCallback callback) {
  for (int32_t item : items) menu->SetItemCallback(item, callback);
}

// Covers items 18122 to 18129, the first included, although NameTeamItems labels only those from
// 18123 on.
void TeamCallbacks(C_PopupMenu* menu) {
  for (int32_t item = MapItem::firstTeam; item <= MapItem::lastTeam; ++item) menu->SetItemCallback(item, SetEntityTeam);
}

// Item 18202 is bound to ReconOnEntity in this menu, while the unit menus bind the same number to
// ShowEntityInfo. Binding MapItem::info here as well would address the same item twice.
void HookObjectiveMenu(C_PopupMenu* menu) {
  menu->SetOpenCallback(OnObjectiveMenuOpen);
  Callbacks(menu, {MapItem::recon}, ReconAtEntity);
  Callbacks(menu, {MapItem::reconOn}, ReconOnEntity);
  Callbacks(menu, {MapItem::editorFirst, MapItem::editor86112, MapItem::editor86113, MapItem::editor18114, MapItem::editor86114},
            OnEditorItem);
  Callbacks(menu, {MapItem::editor86116}, OnEditorItem3);
  Callbacks(menu, {MapItem::editor86126, MapItem::editor86127}, OnEditorItem2);
  TeamCallbacks(menu);
}

void HookAirbaseMenu(C_PopupMenu* menu) {
  menu->SetOpenCallback(OnAirbaseMenuOpen);
  Callbacks(menu, {MapItem::recon}, ReconAtEntity);
  Callbacks(menu, {MapItem::editorFirst, MapItem::editor86112, MapItem::editor86113, MapItem::editor86114}, OnEditorItem);
  Callbacks(menu, {MapItem::info}, ShowEntityInfo);
  Callbacks(menu, {MapItem::deleteUnit}, DeleteEntityFromMenu);
  Callbacks(menu, {MapItem::editor86116}, OnEditorItem3);
  // One callback serves all slots; the item number less firstSquadron is the index at which
  // ListAirbaseSquadrons stored the squadron's id.
  for (int i = 0; i < kAirbaseSquadronItems; ++i) menu->SetItemCallback(MapItem::firstSquadron + i, SelectAirbaseSquadron);
}

// Shares its open handler with the flight menu. That works because the rules test the entity's
// kind: the hold and toggle items appear for battalions, and fly is enabled for flights.
void HookGroundMenu(C_PopupMenu* menu) {
  menu->SetOpenCallback(OnUnitMenuOpen);
  Callbacks(menu, {MapItem::recon}, ReconAtEntity);
  Callbacks(menu, {MapItem::battalionHold}, BattalionOrderHold);
  Callbacks(menu, {MapItem::battalionToggle}, BattalionOrderToggle);
  Callbacks(menu, {MapItem::editorFirst, MapItem::editor86112, MapItem::editor86113}, OnEditorItem);
  Callbacks(menu, {MapItem::info}, ShowEntityInfo);
  Callbacks(menu, {MapItem::deleteUnit}, DeleteEntityFromMenu);
  Callbacks(menu, {MapItem::unitType}, OpenUnitTypeWindow);
  Callbacks(menu, {MapItem::editor86116}, OnEditorItem3);
  TeamCallbacks(menu);
}

void HookFlightMenu(C_PopupMenu* menu) {
  menu->SetOpenCallback(OnUnitMenuOpen);
  Callbacks(menu, {MapItem::recon}, ReconAtEntity);
  Callbacks(menu, {MapItem::editorFirst, MapItem::editor86112, MapItem::editor86113, MapItem::editor86114}, OnEditorItem);
  Callbacks(menu, {MapItem::info}, ShowEntityInfo);
  // Delete, abort and cancel run the same command; which of them the user can pick is decided by
  // SetMenuDeleteItems when the menu opens.
  Callbacks(menu, {MapItem::deleteUnit, MapItem::abortFlight, MapItem::cancelFlight}, DeleteEntityFromMenu);
  Callbacks(menu, {MapItem::editor86116}, OnEditorItem3);
  TeamCallbacks(menu);
  Callbacks(menu, {MapItem::fly}, SelectPlayerFlight);
}

void HookPlayerMenu(C_PopupMenu* menu) {
  menu->SetOpenCallback(OnPlayerMenuOpen);
  Callbacks(menu, {MapItem::fly}, SelectPlayerFlight);
  Callbacks(menu, {MapItem::leaveSquadron}, LeaveSquadron);
  Callbacks(menu, {MapItem::rejoinSquadron}, RejoinSquadron);
}

// Uses its own open handler, which leaves out the fly and battalion rules that OnUnitMenuOpen
// applies.
void HookTaskForceMenu(C_PopupMenu* menu) {
  menu->SetOpenCallback(OnTaskForceMenuOpen);
  Callbacks(menu, {MapItem::recon}, ReconAtEntity);
  Callbacks(menu, {MapItem::editorFirst, MapItem::editor86112, MapItem::editor86113, MapItem::editor86114}, OnEditorItem);
  Callbacks(menu, {MapItem::info}, ShowEntityInfo);
  Callbacks(menu, {MapItem::deleteUnit}, DeleteEntityFromMenu);
  Callbacks(menu, {MapItem::unitType}, OpenUnitTypeWindow);
  Callbacks(menu, {MapItem::editor86116}, OnEditorItem3);
  TeamCallbacks(menu);
}

void HookPackageMenu(C_PopupMenu* menu) {
  menu->SetOpenCallback(OnPackageMenuOpen);
  Callbacks(menu, {MapItem::recon}, ReconAtEntity);
  Callbacks(menu, {MapItem::editPackage}, OnPackageEditItem);
  Callbacks(menu, {MapItem::deleteUnit}, DeleteEntityFromMenu);
  Callbacks(menu, {MapItem::editorFirst, MapItem::editor86112}, OnEditorItem);
  Callbacks(menu, {MapItem::editor86116}, OnEditorItem3);
}

void HookWaypointMenu(C_PopupMenu* menu) {
  menu->SetOpenCallback(OnWaypointMenuOpen);
  Callbacks(menu, {MapItem::insertWaypoint}, InsertWaypointAfter);
  Callbacks(menu, {MapItem::deleteWaypoint}, DeleteWaypoint);
  Callbacks(menu, {MapItem::recon}, ReconAtEntity);
  Callbacks(menu, {MapItem::holdFlag, MapItem::timeFlag}, SetWaypointFlag);
  Callbacks(menu, {MapItem::altitudeLow, MapItem::altitudeHigh}, SetWaypointAltitudeFlag);
  // The option items are numbered 1 to 8 without gaps, so a loop binds them all to one callback.
  for (int32_t item = MapItem::firstOption; item <= MapItem::lastOption; ++item) menu->SetItemCallback(item, SetWaypointOption);
  AddWaypointMenuItems(menu);
}

// Items 18123-18129 named after teams 1..7, hidden for a team that does not exist.
void NameTeamItems(C_PopupMenu* menu) {
  // Runs at each opening of a unit or task force menu, so changed names are picked up and a team
  // that has come into being is shown again. Team 0 is left out.
  for (int team = 1; team < kNumTeams; ++team) {
    // The team number is the offset from 18122, so team 3 is item 18125.
    const int32_t item = MapItem::firstTeam + team;
    const TeamClass* object = GetTeamObject(team);
    if (object == nullptr) {
      menu->SetItemFlagBitOn(item, C_BIT_INVISIBLE);
      continue;
    }
    menu->SetItemLabel(item, object->GetName());
    menu->SetItemFlagBitOff(item, C_BIT_INVISIBLE);
  }
}

// The two list controls mark this kind differently: the draw list by Type 1 on its current item,
// the icon list by type 2 on the control itself. A null or any other control answers false.
bool SecondKindObjective(C_Base* control) {
  if (control == nullptr) return false;
  if (control->GetClassCode() == C_TargetIconList::kClassCode) {
    auto* list = dynamic_cast<C_TargetIconList*>(control);
    const MapIconEntry* item = list != nullptr ? list->GetLastItem() : nullptr;
    return item != nullptr && item->Type == 1;
  }
  return control->GetClassCode() == C_MapIcon::kClassCode && control->GetType() == kMenuKindSecondObjectives;
}

void ShowEditorExtras(C_PopupMenu* menu, bool shown) {
  Show(menu, MapItem::editor86126, shown);
  Show(menu, MapItem::editor86127, shown);
}

}  // namespace

void SetMapMenuHooks(const MapMenuHooks& hooks) { gHooks = hooks; }
const MapMenuHooks& GetMapMenuHooks() { return gHooks; }

void HookupMapMenus() {
  HookupCampaignMapMenu();
  if (C_PopupMenu* menu = Menu(kMapBackgroundMenu); menu != nullptr) {
    menu->SetOpenCallback(OnMapMenuOpen);
    Callbacks(menu, {MapItem::recon}, ReconAtEntity);
    Callbacks(menu, {MapItem::editorFirst, MapItem::editor86112, MapItem::editor86113, MapItem::editor86114}, OnEditorItem);
  }
  // Pairs each menu id with the function that binds it. A menu that is not found is skipped, so
  // its absence does not stop the rest from being bound.
  const struct {
    int32_t id;
    void (*hook)(C_PopupMenu*);
  } kMenus[] = {{kObjectiveMenu, HookObjectiveMenu}, {kAirbaseMenu, HookAirbaseMenu},     {kGroundUnitMenu, HookGroundMenu},
                {kFlightMenu, HookFlightMenu},       {kPlayerMenu, HookPlayerMenu},       {kTaskForceMenu, HookTaskForceMenu},
                {kPackageMenu, HookPackageMenu},     {kWaypointMenu, HookWaypointMenu}};
  for (const auto& row : kMenus) {
    if (C_PopupMenu* menu = Menu(row.id); menu != nullptr) row.hook(menu);
  }
}

namespace {

// As a constexpr at namespace scope, the list's backing array lasts for the whole program, so it
// can be passed to ForMenus again and again. The airbase, player, package and waypoint menus are
// not in it and are handled separately.
constexpr std::initializer_list<int32_t> kFiveMenus = {kMapBackgroundMenu, kObjectiveMenu, kGroundUnitMenu, kTaskForceMenu,
                                                       kFlightMenu};

// Common baseline of both modes: a visible header over eight hidden slots. ListAirbaseSquadrons
// then decides the header and fills the slots at each opening.
void SetSquadronMenuItems() {
  C_PopupMenu* menu = Menu(kAirbaseMenu);
  Show(menu, MapItem::squadronHeader, true);
  Enable(menu, MapItem::squadronHeader, true);
  for (int i = 0; i < kAirbaseSquadronItems; ++i) Show(menu, MapItem::firstSquadron + i, false);
}

}  // namespace

void SetCampaignMenus() {
  gMapMenuScreenMode = kCampaignScreenMode;
  gMapMenuEditFlag = false;
  ForMenus(kFiveMenus, Enable, MapItem::editor86112, true);
  Show(Menu(kTaskForceMenu), MapItem::editor86112, true);
  // The editor's items are hidden rather than disabled, so whatever enabled state an earlier
  // engagement left on them does not matter while the campaign is on.
  ForMenus(kFiveMenus, Show, MapItem::editorFirst, false);
  for (int32_t item : {MapItem::editor86113, MapItem::editor86114}) {
    ForMenus({kMapBackgroundMenu, kObjectiveMenu, kGroundUnitMenu, kTaskForceMenu}, Show, item, false);
  }
  Show(Menu(kMapBackgroundMenu), MapItem::editorCamera, false);
  for (int32_t item : {MapItem::editor86116, MapItem::editor86117, MapItem::extra18130}) {
    ForMenus({kObjectiveMenu, kGroundUnitMenu, kTaskForceMenu, kFlightMenu}, Show, item, false);
  }
  for (int32_t item : {MapItem::objectiveSecondKind, MapItem::editor86126, MapItem::editor86127}) {
    Show(Menu(kObjectiveMenu), item, false);
  }
  // Hidden in the baseline only; with g_bAirTaskFix on, the rules run at opening may set these
  // items again for the clicked entity.
  for (int32_t item : {MapItem::deleteUnit, MapItem::unitType}) {
    ForMenus({kGroundUnitMenu, kTaskForceMenu}, Show, item, false);
  }
  Show(Menu(kFlightMenu), MapItem::deleteUnit, false);
  Show(Menu(kGroundUnitMenu), MapItem::battalionHold, false);
  Show(Menu(kGroundUnitMenu), MapItem::battalionToggle, false);
  // Only the enabled flag is set. With g_bAirTaskFix on, SetMenuDeleteItems later shows cancel or
  // abort, and SetMenuFlyItem settles the fly item for map icons.
  for (int32_t item : {MapItem::fly, MapItem::abortFlight, MapItem::cancelFlight}) Enable(Menu(kFlightMenu), item, true);
  C_PopupMenu* player = Menu(kPlayerMenu);
  // The player items are provisional, since OnPlayerMenuOpen sets their visibility again and
  // enables those it shows.
  Enable(player, MapItem::fly, false);
  Show(player, MapItem::leaveSquadron, false);
  Enable(player, MapItem::rejoinSquadron, true);
  Enable(Menu(kPackageMenu), MapItem::deleteUnit, true);
  Show(Menu(kPackageMenu), MapItem::extra18130, false);
  SetSquadronMenuItems();
}

// Most editing items are visible in both forms of the engagement but enabled only with edit true,
// so outside editing they appear greyed rather than missing. Items such as 86113 are hidden
// instead when edit is false.
void SetEngagementMenus(bool edit) {
  gMapMenuScreenMode = kEngagementScreenMode;
  gMapMenuEditFlag = edit;
  for (int32_t item : {MapItem::editorFirst, MapItem::editor86112}) {
    ForMenus(kFiveMenus, Show, item, true);
    ForMenus(kFiveMenus, Enable, item, true);
  }
  ForMenus(kFiveMenus, Enable, MapItem::editor86114, true);
  Show(Menu(kMapBackgroundMenu), MapItem::editorCamera, true);
  Show(Menu(kObjectiveMenu), MapItem::editor86116, true);
  ForMenus({kGroundUnitMenu, kTaskForceMenu, kFlightMenu}, Show, MapItem::deleteUnit, true);

  C_PopupMenu* objectives = Menu(kObjectiveMenu);
  Show(objectives, MapItem::editor86117, true);
  // Hidden until OnObjectiveMenuOpen finds that the click was on an objective of the second kind.
  Show(objectives, MapItem::objectiveSecondKind, false);
  Enable(objectives, MapItem::editor86116, edit);
  Enable(objectives, MapItem::editor86117, edit);
  Show(objectives, MapItem::editor86113, edit);
  ShowEditorExtras(objectives, edit && gEditorExtraItems);

  for (int32_t id : {kGroundUnitMenu, kTaskForceMenu}) {
    C_PopupMenu* menu = Menu(id);
    // Hidden even when editing, because it depends on the clicked unit; SetMenuDeleteItems shows
    // it for battalions, brigades and task forces in edit mode.
    Show(menu, MapItem::unitType, false);
    for (int32_t item : {MapItem::deleteUnit, MapItem::editor86116, MapItem::editor86117}) Enable(menu, item, edit);
    Show(menu, MapItem::editor86113, edit);
  }
  C_PopupMenu* flights = Menu(kFlightMenu);
  for (int32_t item : {MapItem::deleteUnit, MapItem::editor86116, MapItem::editor86117}) Enable(flights, item, edit);
  Show(flights, MapItem::editor86113, edit);
  // Abort and cancel are the opposite of delete: enabled while the engagement is played, disabled
  // while it is edited.
  Enable(flights, MapItem::abortFlight, !edit);
  Enable(flights, MapItem::cancelFlight, !edit);

  C_PopupMenu* player = Menu(kPlayerMenu);
  Enable(player, MapItem::fly, false);
  Enable(player, MapItem::leaveSquadron, false);
  Show(player, MapItem::rejoinSquadron, false);
  Show(Menu(kPackageMenu), MapItem::deleteUnit, true);
  // The item stays visible but answers only in edit mode, unless SetMenuDeleteItems sets it again
  // when the menu opens.
  Enable(Menu(kPackageMenu), MapItem::deleteUnit, edit);
  Enable(Menu(kDivisionMenu), MapItem::deleteUnit, edit);
  Enable(Menu(kDivisionMenu), MapItem::editor86117, edit);
  SetSquadronMenuItems();
}

void OnMapMenuOpen(C_PopupMenu* menu, C_Base* control) {
  if (menu == nullptr) return;
  // The test is on the window that holds the clicked control. It takes precedence over the edit
  // flag, so the editor's map window gets the narrower item set even during editing.
  const bool overEditorMap = control != nullptr && control->GetParent() != nullptr &&
                             control->GetParent()->GetID() == kMapWindowForEditor;
  if (overEditorMap) {
    Enable(menu, MapItem::editor86116, true);
    Enable(menu, MapItem::editorFirst, false);
    Enable(menu, MapItem::editor86112, false);
  } else if (gMapMenuEditFlag) {
    for (int32_t item : {MapItem::editor86116, MapItem::editorFirst, MapItem::editor86112, MapItem::editor86113,
                         MapItem::editor86114}) {
      Enable(menu, item, true);
    }
    // Leaves early because the two calls at the end would disable 86113 and 86114, which have just
    // been enabled.
    return;
  } else {
    Enable(menu, MapItem::editor86116, false);
    Enable(menu, MapItem::editorFirst, false);
    Enable(menu, MapItem::editor86112, true);
  }
  Enable(menu, MapItem::editor86113, false);
  Enable(menu, MapItem::editor86114, false);
}

void OnObjectiveMenuOpen(C_PopupMenu* menu, C_Base* control) {
  if (menu == nullptr) return;
  // Editing alone does not enable item 18114; the click must also be on an objective of the second
  // kind.
  const bool editing = gMapMenuScreenMode != kCampaignScreenMode && gMapMenuEditFlag;
  if (SecondKindObjective(control)) {
    Enable(menu, MapItem::objectiveSecondKind, true);
    Show(menu, MapItem::objectiveSecondKind, true);
    Enable(menu, MapItem::editor18114, editing);
  } else {
    // Both flags are set back explicitly, since the same menu may last have been opened over an
    // objective of the second kind.
    Enable(menu, MapItem::objectiveSecondKind, false);
    Show(menu, MapItem::objectiveSecondKind, false);
    Enable(menu, MapItem::editor18114, false);
  }
  ShowEditorExtras(menu, gMapMenuScreenMode == kEngagementScreenMode && gMapMenuEditFlag && gEditorExtraItems);
}

void OnUnitMenuOpen(C_PopupMenu* menu, C_Base* control) {
  if (menu == nullptr) return;
  // Resolved once from the control passed in and shared by the rules below, so they all judge the
  // same entity.
  const MapMenuTarget target = ResolveMenuTarget(control);
  SetMenuFlyItem(menu, target);
  SetMenuBattalionItems(menu, target);
  // With the setting off, the delete, recon and information items keep what the screen mode gave
  // them, whatever was clicked.
  if (g_bAirTaskFix) {
    SetMenuDeleteItems(menu, target);
    SetMenuReconItem(menu, target);
    SetMenuInfoItem(menu, target);
  }
  NameTeamItems(menu);
}

void OnTaskForceMenuOpen(C_PopupMenu* menu, C_Base* control) {
  if (menu == nullptr) return;
  const MapMenuTarget target = ResolveMenuTarget(control);
  if (g_bAirTaskFix) {
    SetMenuDeleteItems(menu, target);
    SetMenuReconItem(menu, target);
    SetMenuInfoItem(menu, target);
  }
  NameTeamItems(menu);
}

void OnPackageMenuOpen(C_PopupMenu* menu, C_Base* control) {
  // The target is looked up only when the rule will run; with g_bAirTaskFix off the package menu
  // keeps its baseline.
  if (menu != nullptr && g_bAirTaskFix) SetMenuDeleteItems(menu, ResolveMenuTarget(control));
}

void OnAirbaseMenuOpen(C_PopupMenu* menu, C_Base* control) { ListAirbaseSquadrons(menu, ResolveMenuTarget(control)); }

void OnPlayerMenuOpen(C_PopupMenu* menu, C_Base* control) {
  if (menu == nullptr) return;
  const VortanSessionEntity* session = LocalSession();
  if (LocalGameType() == GameType::campaign) {
    Show(menu, MapItem::fly, false);
    Show(menu, MapItem::leaveSquadron, false);
    Show(menu, MapItem::rejoinSquadron, true);
    const VuEntity* remembered = session != nullptr ? session->FirstSquadron() : nullptr;
    // Rejoining makes sense only when a first squadron is known and it is not the current one. The
    // null test must come first: a non-null remembered squadron also proves that session is not
    // null.
    Enable(menu, MapItem::rejoinSquadron, remembered != nullptr && remembered != session->PlayerSquadron());
    return;
  }
  Show(menu, MapItem::fly, true);
  Show(menu, MapItem::leaveSquadron, true);
  Show(menu, MapItem::rejoinSquadron, false);
  const bool hasSquadron = session != nullptr && session->PlayerSquadron() != nullptr;
  auto* tree = control != nullptr && control->GetClassCode() == kTreeListCode ? dynamic_cast<C_TreeList*>(control) : nullptr;
  // A flight can be taken only from a tree list with a current item, and only while the player has
  // no squadron. Fly and leaveSquadron are therefore never enabled together.
  Enable(menu, MapItem::fly, tree != nullptr && tree->GetLastItem() != nullptr && !hasSquadron);
  Enable(menu, MapItem::leaveSquadron, hasSquadron);
}
