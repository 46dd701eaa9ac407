#pragma once
// The campaign map's pop-up menus for what a right click lands on: objectives (18199), squadrons
// at an airbase (18216), ground units (18200), flights (18710), the player's items (18712), task
// forces (18197), packages (18348) and waypoints (18198), besides the map background's menu 86000
// (whose layer items MapOptions.h owns). HookupMapMenus sets each menu's open handler and item
// callbacks once; SetCampaignMenus and SetEngagementMenus set the items every opening of the
// screen's mode shows; each open handler then decides, for the clicked thing, which items are
// shown and enabled; the item callbacks carry out the commands.
//
// The clicked thing is the control the pop-up manager opened the menu over (reason 101 only): a
// map icon list, the map's draw list, a tree list or a route control, whose current item gives
// a campaign id, looked up in the unit view manager's entries (C_UnitViewManager.h) and then in
// the entity database. A command whose entity is not found does nothing.
//
// The windows that items open (the 3D view, the squadron, unit and objective windows) and the
// tactical engagement editor's commands are reached through MapMenuHooks, which the program's
// start-up fills; a hook left unset does nothing.
//
// Main thread only, inside menu callbacks.
#include <array>
#include <cstdint>
#include <functional>

#include "vu/base/VU_ID.h"

class C_Base;
class C_PopupMenu;
class C_UnitViewEntry;
class CampBaseClass;
class FlightClass;
class PackageClass;
class WayPointClass;

inline constexpr int32_t kMapBackgroundMenu = 86000, kObjectiveMenu = 18199, kAirbaseMenu = 18216,
                         kGroundUnitMenu = 18200, kFlightMenu = 18710, kPlayerMenu = 18712, kTaskForceMenu = 18197,
                         kPackageMenu = 18348, kWaypointMenu = 18198, kDivisionMenu = 18350;

// Items.
namespace MapItem {
enum : int32_t {
  recon = 86111,
  reconOn = 18202,  // in 18199; elsewhere the information item
  info = 18202,
  deleteUnit = 18204,
  cancelFlight = 18358,  // a flight still to take off
  abortFlight = 18357,   // a flight in the air
  unitType = 18218,
  battalionHold = 18355,
  battalionToggle = 18356,
  fly = 500009,
  leaveSquadron = 500010,
  rejoinSquadron = 500011,
  squadronHeader = 500000,
  firstSquadron = 500001,
  firstTeam = 18122,
  lastTeam = 18129,
  editPackage = 18349,
  objectiveSecondKind = 86118,
  editorFirst = 40083,
  editorCamera = 40085,
  editor86112 = 86112,
  editor86113 = 86113,
  editor86114 = 86114,
  editor18114 = 18114,
  editor86116 = 86116,
  editor86117 = 86117,
  editor86126 = 86126,
  editor86127 = 86127,
  extra18130 = 18130,
  // Waypoint menu.
  insertWaypoint = 18115,
  deleteWaypoint = 18112,
  waypointInfo = 18105,
  holdFlag = 18106,
  timeFlag = 18107,
  altitudeLow = 13059,
  altitudeHigh = 13060,
  tacticMenu = 18110,
  actionMenu = 18111,
  firstOption = 1,
  lastOption = 8,
  firstTactic = 256,
  firstAction = 512,
};
}  // namespace MapItem

inline constexpr int kAirbaseSquadronItems = 8;
inline constexpr int kWaypointActions = 31;
// The tactic items of the waypoint menu, in menu order.
inline constexpr std::array<int32_t, 10> kWaypointTacticItems = {256, 267, 266, 275, 272, 276, 280, 282, 279, 277};
// The texts of the tactic and action items (the string table's): tactic item i has text
// kTacticTextBase + (its ID - 256), action a text kActionTextBase + a.
inline constexpr int32_t kTacticTextBase = 1471, kActionTextBase = 1440;

struct MapMenuHooks {
  // The 3D view window (18000) over a point (north, east in feet) within a radius, and on an
  // entity.
  std::function<void(float north, float east, float radius)> openReconAt;
  std::function<void(VU_ID entity)> openReconOn;
  // The objective window, a flight's or squadron's window, a ground unit's window.
  std::function<void(VU_ID objective)> showObjectiveInfo;
  std::function<void(VU_ID unit)> showFlightInfo;
  std::function<void(VU_ID unit)> showGroundUnitInfo;
  // The tactical engagement editor: its command for an item with the entity (the null id when
  // none), its package window, and its unit type window for a battalion or task force.
  std::function<void(int32_t item, VU_ID entity)> editorCommand;
  std::function<void(VU_ID package)> editPackage;
  std::function<void(VU_ID unit)> openUnitTypeWindow;
};
void SetMapMenuHooks(const MapMenuHooks& hooks);
const MapMenuHooks& GetMapMenuHooks();

// The menus' mode words: the screen (1 campaign, 2 tactical engagement) and the engagement's edit
// flag; the squadrons menu 18216 lists; the confirmed delete between the question and the second
// call.
inline constexpr int kCampaignScreenMode = 1, kEngagementScreenMode = 2;
extern int gMapMenuScreenMode;
extern bool gMapMenuEditFlag;
extern std::array<VU_ID, kAirbaseSquadronItems> gAirbaseSquadrons;
extern bool gMapDeleteConfirmed;
// The tactical engagement editor's extra items (86126, 86127) switch.
extern bool gEditorExtraItems;

// ---- Set-up and modes (MapMenus.cpp) ----
void HookupMapMenus();
void SetCampaignMenus();
void SetEngagementMenus(bool edit);

// ---- The clicked thing (MapMenuRules.cpp) ----
struct MapMenuTarget {
  C_UnitViewEntry* entry = nullptr;  // null: the control gives no icon entry
  CampBaseClass* entity = nullptr;   // null when the entry's entity is not found
  bool mapIcon = false;              // the control is a map icon list
};
// The entry and entity of a control by its type; empty for another control.
MapMenuTarget ResolveMenuTarget(C_Base* control);
// The pop-up manager's control at reason 101; empty otherwise.
MapMenuTarget ClickedMenuTarget();
// Whether the entity is seen by the map's team (its own or spotted; everything without a team).
bool MapTeamSees(CampBaseClass& entity);
// The owner's relation to the map's team.
int RelationToMapTeam(const CampBaseClass& entity);
bool InEngagementEdit();

// ---- Item rules (MapMenuRules.cpp) ----
void SetMenuDeleteItems(C_PopupMenu* menu, const MapMenuTarget& target);
void SetMenuReconItem(C_PopupMenu* menu, const MapMenuTarget& target);
void SetMenuInfoItem(C_PopupMenu* menu, const MapMenuTarget& target);
void SetMenuFlyItem(C_PopupMenu* menu, const MapMenuTarget& target);
void SetMenuBattalionItems(C_PopupMenu* menu, const MapMenuTarget& target);
void ListAirbaseSquadrons(C_PopupMenu* menu, const MapMenuTarget& target);
// Item (id) shown and enabled, or hidden and disabled.
void ShowMenuItem(C_PopupMenu* menu, int32_t id, bool shown);

// ---- Open handlers (MapMenus.cpp) ----
void OnMapMenuOpen(C_PopupMenu* menu, C_Base* control);
void OnObjectiveMenuOpen(C_PopupMenu* menu, C_Base* control);
void OnUnitMenuOpen(C_PopupMenu* menu, C_Base* control);
void OnTaskForceMenuOpen(C_PopupMenu* menu, C_Base* control);
void OnPackageMenuOpen(C_PopupMenu* menu, C_Base* control);
void OnAirbaseMenuOpen(C_PopupMenu* menu, C_Base* control);
void OnPlayerMenuOpen(C_PopupMenu* menu, C_Base* control);
void OnWaypointMenuOpen(C_PopupMenu* menu, C_Base* control);

// ---- Commands (MapMenuCommands.cpp) ----
void SelectAirbaseSquadron(int32_t itemID, int16_t event, C_PopupMenu* menu);
void SetPlayerSquadronById(VU_ID id);
void LeaveSquadron(int32_t itemID, int16_t event, C_PopupMenu* menu);
void RejoinSquadron(int32_t itemID, int16_t event, C_PopupMenu* menu);
void SelectPlayerFlight(int32_t itemID, int16_t event, C_PopupMenu* menu);
// The flight chosen from the lists, with its squadron made the player's.
void SelectPlayerFlightById(VU_ID flight, VU_ID squadron);
void ReconAtEntity(int32_t itemID, int16_t event, C_PopupMenu* menu);
void ReconOnEntity(int32_t itemID, int16_t event, C_PopupMenu* menu);
void ShowEntityInfo(int32_t itemID, int16_t event, C_PopupMenu* menu);
void SetEntityTeam(int32_t itemID, int16_t event, C_PopupMenu* menu);
void BattalionOrderHold(int32_t itemID, int16_t event, C_PopupMenu* menu);
void BattalionOrderToggle(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OpenUnitTypeWindow(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnEditorItem(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnEditorItem2(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnEditorItem3(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnPackageEditItem(int32_t itemID, int16_t event, C_PopupMenu* menu);

// ---- Waypoints (MapWaypointMenu.cpp) ----
// The clicked route point's flight and waypoint (null when the click was not on one).
WayPointClass* FindMenuWaypoint(FlightClass** flight = nullptr);
void SetWaypointFlag(int32_t itemID, int16_t event, C_PopupMenu* menu);
void SetWaypointAltitudeFlag(int32_t itemID, int16_t event, C_PopupMenu* menu);
void SetWaypointOption(int32_t itemID, int16_t event, C_PopupMenu* menu);
void SetWaypointTactic(int32_t itemID, int16_t event, C_PopupMenu* menu);
void SetWaypointAction(int32_t itemID, int16_t event, C_PopupMenu* menu);
void InsertWaypointAfter(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteWaypoint(int32_t itemID, int16_t event, C_PopupMenu* menu);
// The tactic and action radio items added to the waypoint menu.
void AddWaypointMenuItems(C_PopupMenu* menu);

// ---- Deleting (MapDelete.cpp) ----
void DeleteEntityFromMenu(int32_t itemID, int16_t event, C_PopupMenu* menu);
void ConfirmDeleteTarget(int32_t id, int16_t event, C_Base* control);
// The delete of an entity resolved from the menu (its view entry, and the control the menu opened
// over: for a tree list the flight's item goes from the tree too).
void DeleteMenuEntity(CampBaseClass* entity, C_UnitViewEntry* entry, C_Base* control);
// 1 when the package was deleted; 0 with the refusal shown when one of its flights has taken off
// (then nothing is deleted).
int DeletePackage(PackageClass* package);
