// Which items of the map's menus a clicked thing shows: the clicked thing resolved from the
// opening control, and the delete, reconnaissance, information, fly, battalion and squadron items.
#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/Countdown.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_TreeList.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/controls/map/C_TargetIconList.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/screens/shared/OrdinalText.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Turns an opening control into a key, the key into a view entry, and the entry into a campaign
// entity, then sets item flags from that entity's kind, owner, visibility and flight state. The
// item rules take the resolved target as a parameter, so one opening can resolve once and run
// several rules on the same result. Delete, recon, information and fly rules return without
// touching the menu when the air tasking window is absent, which leaves the flags set by the
// screen mode in place. ListAirbaseSquadrons also fills gAirbaseSquadrons, whose slots must stay
// in step with the squadron items on the menu.
constexpr uint16_t kTreeListCode = 0x400D;
constexpr int32_t kAirTaskingWindow = 15100, kAirTaskingToggle = 15104;
constexpr uint8_t kTakeoffAction = 1;
constexpr uint8_t kTankerRole = 12;
constexpr uint32_t kBattalionOrdersFlag = 0x10;
constexpr uint8_t kBattalionHeldOrder = 0x2;

// Without a local session the team falls back to 0, so Own then matches entities of team 0.
int PlayerTeam() {
  const VortanSessionEntity* session = LocalSession();
  return session != nullptr ? session->GetTeam() : 0;
}

bool Own(const CampBaseClass& entity) { return entity.GetTeam() == PlayerTeam(); }

// The key of the control's current item in the unit view manager's entries; -1 when it has none.
int32_t ControlKey(C_Base* control) {
  if (control == nullptr) return -1;
  switch (control->GetClassCode()) {
    case C_MapIcon::kClassCode: {
      auto* list = dynamic_cast<C_MapIcon*>(control);
      const MapIconEntry* icon = list != nullptr ? list->GetMouseOverIcon() : nullptr;
      // The icon under the mouse wins; the hit icon is the fallback when the mouse is over none.
      if (icon == nullptr && list != nullptr) icon = list->GetHitIcon();
      return icon != nullptr ? icon->ID : -1;
    }
    case C_TargetIconList::kClassCode: {
      auto* list = dynamic_cast<C_TargetIconList*>(control);
      const MapIconEntry* icon = list != nullptr ? list->GetLastItem() : nullptr;
      return icon != nullptr ? icon->ID : -1;
    }
    case kTreeListCode: {
      auto* tree = dynamic_cast<C_TreeList*>(control);
      const C_TreeList::Item* item = tree != nullptr ? tree->GetLastItem() : nullptr;
      // The low 24 bits of a tree item's id are the key, so bits above them must go before the
      // lookup: 0x0100012C gives 0x12C, which is 300.
      return item != nullptr ? (item->id & 0xFFFFFF) : -1;
    }
    case C_Waypoint::kClassCode: {
      // A route point's key is its unit's campaign id x 256 + its number.
      auto* route = dynamic_cast<C_Waypoint*>(control);
      const WaypointItem* item = route != nullptr ? route->GetLastItem() : nullptr;
      // The flag is cleared first so that it cannot survive the shift into the key. Point 5 of
      // unit 300 has ID 300 x 256 + 5 = 76805, and 76805 >> 8 gives 300 again.
      return item != nullptr ? ((item->ID & ~WaypointItem::kNotRoutePoint) >> 8) : -1;
    }
    default: return -1;
  }
}

// Rule 1 of the delete, recon and info items: a control without an icon entry shows the item
// while the air tasking window lists packages.
void ShowForNoEntry(C_PopupMenu* menu, int32_t item, C_Window& tasking) {
  C_Base* toggle = tasking.FindControl(kAirTaskingToggle);
  // A missing toggle counts as state 0, so the item is shown then as well.
  ShowMenuItem(menu, item, toggle == nullptr || toggle->GetState() == 0);
}

C_Window* AirTaskingWindow() {
  return gMainHandler != nullptr ? gMainHandler->FindWindow(kAirTaskingWindow) : nullptr;
}

// The comparison is strict: a flight due off at time 1000 still waits at 999 and no longer waits
// at 1000. A flight with no first waypoint, or whose first waypoint has another action, does not
// count as waiting.
bool FirstWaypointStillToLeave(const FlightClass& flight) {
  const WayPointClass* first = flight.GetFirstUnitWP();
  return first != nullptr && first->GetWPAction() == kTakeoffAction && GetCampaignTime() < first->GetWPDepartureTime();
}

// Scans every element slot because slots may be null; a gap does not end the search.
bool PackageHasPlayer(PackageClass& package) {
  for (int i = 0; i < PackageClass::kMaxElements; ++i) {
    if (VuEntity* element = package.GetElementByIndex(i); element != nullptr && IsPlayerInEntity(element)) return true;
  }
  return false;
}

bool GroundCommand(const CampBaseClass& entity) {
  return entity.IsBattalion() || entity.IsTaskForce() || entity.IsBrigade();
}

// These items are alternatives for one entity. Hiding the whole group first means a caller need
// only show the ones that apply, and nothing is left over from the previous opening.
void HideDeleteItems(C_PopupMenu* menu) {
  for (int32_t item : {MapItem::deleteUnit, MapItem::abortFlight, MapItem::cancelFlight, MapItem::unitType}) {
    ShowMenuItem(menu, item, false);
  }
}

// The squadron's line of menu 18216.
std::string SquadronLabel(UnitClass& squadron) {
  // Only the first vehicle type of the unit's class names the aircraft. Without class or vehicle
  // data the label stops after "FS" and carries no count.
  std::string text = OrdinalText(squadron.GetNameId());
  const UnitClassData* data = squadron.GetUnitClassData();
  const VehicleClassData* vehicle = data != nullptr ? GetVehicleData(data->VehicleType[0]) : nullptr;
  if (vehicle == nullptr) return text + " FS";
  char tail[64];
  // The count is padded to two places, so 6 vehicles give ",  6ac" and 18 give ", 18ac", each
  // followed by a line break.
  std::snprintf(tail, sizeof tail, ", %2dac\n", squadron.CountVehicles());
  return text + " FS - " + vehicle->NameText + tail;
}

// Team and airbase are tested here even though the manager's list may already be narrowed, because
// the fallback list in ForEachTeamSquadron is not tied to one team. A squadron without class data
// stays listable, since its role cannot be checked.
bool Listable(UnitClass& squadron, VU_ID airbase, int team) {
  if (!squadron.IsSquadron() || squadron.GetTeam() != team || squadron.GetUnitAirbaseId() != airbase) return false;
  if (!IsFlyableAircraft(&squadron)) return false;
  const UnitClassData* data = squadron.GetUnitClassData();
  return data == nullptr || data->Role != kTankerRole;
}

// The squadrons of the team at the airbase: the air tasking manager's list, or every air unit
// before its first schedule cycle has filed them.
template <typename F>
void ForEachTeamSquadron(int team, F&& f) {
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team);
  VuLinkedList* list = manager != nullptr ? manager->SquadronList() : nullptr;
  // An empty list is treated like a missing one; otherwise the airbase menu would show no
  // squadrons until the manager had filed some.
  if (list == nullptr || list->Count() == 0) list = AllAirList;
  if (list == nullptr) return;
  VuListIterator walk(list);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* unit = dynamic_cast<UnitClass*>(entity); unit != nullptr && !f(*unit)) return;
  }
}

}  // namespace

// Reads the campaign's own flag, not gMapMenuEditFlag, which SetEngagementMenus sets separately.
// The item rules here follow the former and the background and objective open handlers the latter.
bool InEngagementEdit() { return CurrentCampaign().HasFlags(CampFlag::teEdit); }

// Changes both flags together, unlike Show and Enable in MapMenus.cpp, which each change one. An
// item hidden here therefore stays disabled until something enables it, even if it is made visible
// again.
void ShowMenuItem(C_PopupMenu* menu, int32_t id, bool shown) {
  if (menu == nullptr) return;
  if (shown) {
    menu->SetItemFlagBitOn(id, C_BIT_ENABLED);
    menu->SetItemFlagBitOff(id, C_BIT_INVISIBLE);
  } else {
    menu->SetItemFlagBitOff(id, C_BIT_ENABLED);
    menu->SetItemFlagBitOn(id, C_BIT_INVISIBLE);
  }
}

MapMenuTarget ResolveMenuTarget(C_Base* control) {
  MapMenuTarget target;
  const int32_t key = ControlKey(control);
  // A negative key leaves the whole target empty, mapIcon included, so an icon list with no
  // current icon does not count as a map icon. Past this point the control cannot be null, because
  // a null control gives -1.
  if (key < 0 || gUnitViewManager == nullptr) return target;
  target.mapIcon = control->GetClassCode() == C_MapIcon::kClassCode;
  target.entry = gUnitViewManager->Find(key);
  if (target.entry != nullptr && vuDatabase != nullptr) {
    // The entity stays null when the database has no such id or holds something other than a
    // campaign entity. The entry is still set, so rules must test the two separately.
    target.entity = dynamic_cast<CampBaseClass*>(vuDatabase->Find(target.entry->Id()));
  }
  return target;
}

MapMenuTarget ClickedMenuTarget() {
  if (gPopupMgr == nullptr || gPopupMgr->GetReason() != C_PopupManager::kForControl) return {};
  return ResolveMenuTarget(gPopupMgr->GetControl());
}

// The view manager's answer takes precedence; the test on owner and spotting serves only while
// there is no manager.
bool MapTeamSees(CampBaseClass& entity) {
  if (gUnitViewManager != nullptr) return gUnitViewManager->Sees(entity);
  return entity.GetTeam() == gMapPlayerTeam || entity.IsSpottedBy(static_cast<uint8_t>(gMapPlayerTeam));
}

int RelationToMapTeam(const CampBaseClass& entity) {
  // A negative viewing team means none is chosen, and the map's player team stands in for it.
  const int team = gUnitViewManager != nullptr && gUnitViewManager->ViewingTeam() >= 0 ? gUnitViewManager->ViewingTeam()
                                                                                       : gMapPlayerTeam;
  return GetRelations(entity.GetTeam(), team);
}

void SetMenuDeleteItems(C_PopupMenu* menu, const MapMenuTarget& target) {
  C_Window* tasking = AirTaskingWindow();
  if (menu == nullptr || tasking == nullptr) return;
  if (target.entry == nullptr) {
    ShowForNoEntry(menu, MapItem::deleteUnit, *tasking);
    return;
  }
  CampBaseClass* entity = target.entity;
  const bool edit = InEngagementEdit();
  // In edit mode squadrons, packages, flights and ground commands of any team qualify. Outside it,
  // only flights and packages of the player's own team do. Either way the null test comes first,
  // so the code below may use the entity freely.
  const bool qualifies =
      entity != nullptr &&
      (edit ? entity->IsSquadron() || entity->IsPackage() || entity->IsFlight() || GroundCommand(*entity)
            : (entity->IsFlight() || entity->IsPackage()) && Own(*entity));
  if (!qualifies) {
    HideDeleteItems(menu);
    return;
  }
  if (!edit && entity->IsFlight()) {
    auto* flight = dynamic_cast<FlightClass*>(entity);
    HideDeleteItems(menu);
    // The group is already hidden at this point, so a flight with a player in it offers neither
    // cancel nor abort.
    if (IsPlayerInEntity(entity)) return;
    // Exactly one of the two is shown. With a departure at 1000, a click at 990 offers
    // cancelFlight and one at 1000 offers abortFlight. A flight without a usable takeoff waypoint
    // falls to abortFlight.
    const bool waiting = flight != nullptr && FirstWaypointStillToLeave(*flight);
    ShowMenuItem(menu, waiting ? MapItem::cancelFlight : MapItem::abortFlight, true);
    return;
  }
  if (edit) {
    const bool command = GroundCommand(*entity);
    HideDeleteItems(menu);
    ShowMenuItem(menu, MapItem::deleteUnit, true);
    ShowMenuItem(menu, MapItem::unitType, command);
    return;
  }
  auto* package = dynamic_cast<PackageClass*>(entity);
  // Only a package of the player's team gets here. Its delete item goes away as soon as one
  // element holds a player; the other items of the group are not touched.
  ShowMenuItem(menu, MapItem::deleteUnit, package == nullptr || !PackageHasPlayer(*package));
}

void SetMenuReconItem(C_PopupMenu* menu, const MapMenuTarget& target) {
  C_Window* tasking = AirTaskingWindow();
  if (menu == nullptr || tasking == nullptr) return;
  if (target.entry == nullptr) {
    ShowForNoEntry(menu, MapItem::recon, *tasking);
    return;
  }
  CampBaseClass* entity = target.entity;
  bool shown = false;
  if (entity != nullptr) {
    // Squadrons and ground commands get the item whether or not the map's team sees them; only
    // flights are tested for visibility. Objectives and packages match neither branch and end up
    // hidden.
    if (entity->IsSquadron() || GroundCommand(*entity)) {
      shown = true;
    } else if (entity->IsFlight()) {
      shown = InEngagementEdit() || MapTeamSees(*entity);
    }
  }
  ShowMenuItem(menu, MapItem::recon, shown);
}

void SetMenuInfoItem(C_PopupMenu* menu, const MapMenuTarget& target) {
  C_Window* tasking = AirTaskingWindow();
  if (menu == nullptr || tasking == nullptr) return;
  if (target.entry == nullptr) {
    ShowForNoEntry(menu, MapItem::info, *tasking);
    return;
  }
  CampBaseClass* entity = target.entity;
  const bool edit = InEngagementEdit();
  if (entity != nullptr && entity->IsObjective()) {
    // Any one of three conditions is enough: a relation below 3, edit mode, or the setting that
    // hides enemy orders being off. With that setting on and no editing, relation 2 shows the item
    // and relation 3 hides it.
    ShowMenuItem(menu, MapItem::info, RelationToMapTeam(*entity) < 3 || edit || !g_bHideEnemyOrders);
    return;
  }
  // Outside edit mode an unseen flight gives no information. In edit mode visibility is ignored,
  // and a null entity is caught by the test below instead.
  if (!edit && (entity == nullptr || (entity->IsFlight() && !MapTeamSees(*entity)))) {
    ShowMenuItem(menu, MapItem::info, false);
    return;
  }
  bool shown = entity != nullptr && (entity->IsSquadron() || entity->IsFlight() || GroundCommand(*entity));
  // The brigade limit differs from the objective one: relation 3 still shows the item and 4 hides
  // it, in edit mode too.
  if (shown && entity->IsBrigade() && RelationToMapTeam(*entity) > 3) shown = false;
  ShowMenuItem(menu, MapItem::info, shown);
}

void SetMenuFlyItem(C_PopupMenu* menu, const MapMenuTarget& target) {
  // Only the enabled flag is managed here, and only for map icons; for another kind of control the
  // item keeps its earlier state.
  if (menu == nullptr || !target.mapIcon || AirTaskingWindow() == nullptr) return;
  const CampBaseClass* entity = target.entity;
  bool enabled = entity != nullptr && entity->IsFlight() && !InEngagementEdit();
  if (enabled && g_bHideEnemyWP) enabled = Own(*entity);
  enabled ? menu->SetItemFlagBitOn(MapItem::fly, C_BIT_ENABLED) : menu->SetItemFlagBitOff(MapItem::fly, C_BIT_ENABLED);
}

void SetMenuBattalionItems(C_PopupMenu* menu, const MapMenuTarget& target) {
  if (menu == nullptr || !target.mapIcon) return;
  // Both items are hidden before the tests, so each early return below leaves them hidden rather
  // than as the last battalion had them.
  menu->SetItemFlagBitOn(MapItem::battalionHold, C_BIT_INVISIBLE);
  menu->SetItemFlagBitOn(MapItem::battalionToggle, C_BIT_INVISIBLE);
  auto* battalion = dynamic_cast<UnitClass*>(target.entity);
  const VortanSessionEntity* session = LocalSession();
  if (battalion == nullptr || !battalion->IsBattalion() || session == nullptr ||
      battalion->GetOwner() != session->Country() || (battalion->GetUnitFlags() & kBattalionOrdersFlag) == 0) {
    return;
  }
  menu->SetItemFlagBitOff(MapItem::battalionHold, C_BIT_INVISIBLE);
  menu->SetItemFlagBitOff(MapItem::battalionToggle, C_BIT_INVISIBLE);
  // Only one bit of the orders word matters: orders 0x3 contain 0x2 and set state 1, while 0x5 do
  // not and set state 0.
  const bool held = (static_cast<unsigned>(battalion->GetUnitOrders()) & kBattalionHeldOrder) != 0;
  menu->SetItemState(MapItem::battalionToggle, held ? 1 : 0);
}

void ListAirbaseSquadrons(C_PopupMenu* menu, const MapMenuTarget& target) {
  if (menu == nullptr) return;
  // These shared items are set before the squadron part because that part has several early
  // returns.
  if (g_bAirTaskFix) {
    SetMenuDeleteItems(menu, target);
    SetMenuReconItem(menu, target);
    SetMenuInfoItem(menu, target);
  }
  menu->SetItemFlagBitOff(MapItem::squadronHeader, C_BIT_ENABLED);
  // Slots and stored ids are cleared together, so a squadron from an earlier airbase cannot stay
  // behind a hidden item.
  for (int i = 0; i < kAirbaseSquadronItems; ++i) menu->SetItemFlagBitOn(MapItem::firstSquadron + i, C_BIT_INVISIBLE);
  gAirbaseSquadrons.fill(vuNullId);
  if (LocalGameType() == GameType::tacticalEngagement) {
    menu->SetItemFlagBitOn(MapItem::squadronHeader, C_BIT_INVISIBLE);
    return;
  }
  menu->SetItemFlagBitOff(MapItem::squadronHeader, C_BIT_INVISIBLE);
  auto* clicked = dynamic_cast<UnitClass*>(target.entity);
  if (!target.mapIcon || clicked == nullptr || !clicked->IsSquadron()) return;
  // With enemy waypoints hidden, the squadrons at another team's airbase are not listed unless the
  // engagement is being edited.
  if (!InEngagementEdit() && g_bHideEnemyWP && !Own(*clicked)) return;
  const VU_ID airbase = clicked->GetUnitAirbaseId();
  // Listable compares airbase ids for equality, so a null id here would match every squadron of
  // the team that has no airbase.
  if (airbase == vuNullId) return;
  int count = 0;
  // The item number and the array slot both come from count, which rises only for a listed
  // squadron. The third match uses item 500003 and slot 2; the eighth uses item 500008 and slot 7,
  // brings count to 8 and ends the walk, which keeps the array index in range.
  ForEachTeamSquadron(clicked->GetTeam(), [&](UnitClass& squadron) {
    if (!Listable(squadron, airbase, clicked->GetTeam())) return true;
    const int32_t item = MapItem::firstSquadron + count;
    menu->SetItemLabel(item, SquadronLabel(squadron).c_str());
    menu->SetItemFlagBitOff(item, C_BIT_INVISIBLE);
    gAirbaseSquadrons[static_cast<size_t>(count)] = squadron.Id();
    return ++count < kAirbaseSquadronItems;
  });
  // The header was disabled above, so it becomes enabled only when at least one squadron was
  // listed.
  if (count > 0) menu->SetItemFlagBitOn(MapItem::squadronHeader, C_BIT_ENABLED);
}
