/*
 * Builds the tree of planned air missions, with packages under mission groups and flights under
 * packages, and a flat list of one package's flights. SetupAirTaskingOrder has to run first,
 * because each tree lookup starts from the window ID it stores. A package needs its row before its
 * flights can be added, since AddFlightItem finds the parent by campaign ID. Those IDs also
 * prevent duplicates: adding a listed unit again returns its existing control. Clicks on rows
 * store the selection in globals and, under conditions set in the callbacks, pass it to the map.
 */
#include "ui/screens/campaign/AirTaskingOrderTree.h"

#include <cstdio>
#include <string>

#include "campaign/Campaign.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/core/MissionCapability.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_FlightItem.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_PackageItem.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignScreenServices.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/map/C_Map.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

// Set by a click on a flight and emptied by a click on a package, so the two kinds of selection do
// not mix here.
VU_ID gSelectedAtoFlight{};
VU_ID gSelectedPackage{};

namespace {

// Mission numbers as GetUnitMission returns them. Flights on kAlert or kAbort get no row in the
// tree, and kBarcap2 is filed as kBarcap.
constexpr uint8_t kAlert = 8, kAbort = 39, kBarcap = 1, kBarcap2 = 2;
constexpr int kMissionTypes = 40;
// Unit flag that a package must carry before PackageItemCB draws its flights' routes.
constexpr uint32_t kPackageComplete = 0x100000;
constexpr uint32_t kLabelColour = 0xE0E0E0;
constexpr int32_t kNameWidth = 40;

// The window the trees were found in; they are looked up again on each use, since the handler
// may have deleted its windows since.
int32_t gAtoWindowID = 0;

// Null when no window was set up, the window is gone, or the control is not a tree list, so
// callers need only one test.
C_TreeList* FindAtoTree(int32_t control) {
  C_Window* window = gMainHandler != nullptr && gAtoWindowID != 0 ? gMainHandler->FindWindow(gAtoWindowID) : nullptr;
  return window != nullptr ? dynamic_cast<C_TreeList*>(window->FindControl(control)) : nullptr;
}

// Chooses between the two forms of the tree. While editing, all teams are listed under team
// headings and missions can be changed; otherwise only the player's team is listed, without
// headings.
bool EditingEngagement() { return TheCampaign.HasFlags(CampFlag::teEdit); }

// Without a local session the team is 0, and Listed then compares units with team 0.
int PlayerTeam() {
  const VortanSessionEntity* local = LocalSession();
  return local != nullptr ? local->GetTeam() : 0;
}


std::string HoursMinutes(CampaignTime time) {
  char text[16];
  // Whole days are dropped by the % 24, so 26 hours and 5 minutes reads 02:05.
  std::snprintf(text, sizeof text, "%02u:%02u", static_cast<unsigned>(time / kCampaignHour % 24),
                static_cast<unsigned>(time / kCampaignMinute % 60));
  return text;
}

std::string NameOf(CampBaseClass* entity) {
  // The zeroed buffer makes the result an empty string for a null entity.
  char name[kNameWidth + 1] = {};
  if (entity != nullptr) entity->GetName(name, sizeof name, 0);
  return name;
}

// Element 0 speaks for the whole package: its mission decides the group and the title. Null when
// the package is empty or that element is not a flight.
FlightClass* FirstFlight(UnitClass* package) {
  return package != nullptr ? dynamic_cast<FlightClass*>(package->GetElement(0)) : nullptr;
}

// A plain text row with the tree's font.
C_Text* MakeLabel(const C_TreeList& tree, int32_t id, const char* text, int32_t textID) {
  auto* label = new C_Text();
  label->Setup(id, C_TYPE_NORMAL);
  label->SetFont(tree.GetFont());
  label->SetFixedWidth(kNameWidth);
  // The text ID counts only when no text is given, so a caller that passes text may give 0 for it.
  if (text != nullptr) label->SetText(text);
  if (text == nullptr) label->SetTextID(textID);
  label->SetFGColor(kLabelColour);
  return label;
}

// The item, added under the parent (the top level for null); the control goes again when it fails.
C_TreeList::Item* AddRow(C_TreeList& tree, C_TreeList::Item* parent, int32_t id, int32_t type, C_Base* control) {
  // The tree takes the item on success. On failure both item and control are destroyed here, so
  // the caller must not touch its control again after a null result.
  C_TreeList::Item* item = tree.CreateItem(id, type, control);
  const int added = item == nullptr ? 0 : parent != nullptr ? tree.AddChildItem(parent, item) : tree.AddItem(tree.GetRoot(), item);
  if (added != 0) return item;
  delete item;
  control->Cleanup();
  delete control;
  return nullptr;
}

C_TreeList::Item* TeamHeading(C_TreeList& tree, int team) {
  const int32_t id = AtoTeamHeadingID(team);
  if (C_TreeList::Item* item = tree.Find(id)) return item;
  // The range is tested before the array is indexed; a team out of range or without an object
  // still gets a heading, with an empty label.
  const TeamClass* object = team >= 0 && team < kNumTeams ? TeamInfo[static_cast<size_t>(team)] : nullptr;
  return AddRow(tree, nullptr, id, C_TYPE_ROOT, MakeLabel(tree, id, object != nullptr ? object->GetName() : "", 0));
}

// Finds the group or creates it on first use. A null heading puts the group at the top level,
// which is the normal case outside engagement editing.
C_TreeList::Item* MissionGroup(C_TreeList& tree, C_TreeList::Item* heading, int team, int mission) {
  const int group = MissionGroupOf(mission);
  const int32_t id = AtoMissionGroupID(team, group);
  if (C_TreeList::Item* item = tree.Find(id)) return item;
  // The label's ID holds the mission that first opened the group, while the item's ID holds team
  // and group. Later missions of the same group reuse this label unchanged.
  C_Text* label = MakeLabel(tree, mission | kAtoMissionLabelBit, nullptr, MissionGroupText(group));
  return AddRow(tree, heading, id, C_TYPE_MENU, label);
}

std::string PackageTitle(UnitClass* package) {
  FlightClass* flight = FirstFlight(package);
  if (flight == nullptr) return "Error: Package doesn't have a flight";
  // The time in the title is the arrival at the first flight's first waypoint, not the time on
  // target. A package 12 due there at 06:30 gives "Pkg 12 - ", the mission name and "(06:30)".
  const WayPointClass* first = flight->GetFirstUnitWP();
  const std::string when = first != nullptr ? HoursMinutes(first->GetWPArrivalTime()) : "Unkn.";
  char title[128];
  std::snprintf(title, sizeof title, "Pkg %1d - %s (%s)", static_cast<int>(package->GetCampID()),
                MissionTypeName(flight->GetUnitMission()).c_str(), when.c_str());
  return title;
}

bool Listed(const UnitClass& unit) { return EditingEngagement() || unit.GetTeam() == PlayerTeam(); }

void FillMissionList(C_ListBox& list, FlightClass& flight) {
  const int own = flight.GetUnitMission();
  list.SetSort(true);
  if (EditingEngagement()) {
    // The aircraft as the package editor names it: the squadron's unit type.
    const CampBaseClass* squadron = flight.GetUnitSquadron();
    const int aircraft = squadron != nullptr ? squadron->Type() : 0;
    int first = 0;
    bool ownAllowed = false;
    // The upper bound is included, since mission numbers start at 1.
    for (int mission = 1; mission <= kMissionTypes; ++mission) {
      if (!CanFlyMission(aircraft, mission)) continue;
      list.AddItem(mission, C_TYPE_ITEM, MissionTypeName(mission).c_str());
      if (first == 0) first = mission;
      ownAllowed = ownAllowed || mission == own;
    }
    list.SortItems();
    // If the aircraft cannot fly the flight's own mission, the lowest permitted number is
    // selected, whatever the sorting by SortItems did. With own mission 5 and only 7 and 12
    // permitted, the list starts on 7.
    list.SetValue(ownAllowed ? own : first);
    list.SetFlagBitOn(C_BIT_ENABLED);
    // Attached after the value is set, so filling the list cannot reach MissionListCB and change
    // the flight.
    list.SetCallback(MissionListCB);
    return;
  }
  // Outside editing the list only displays the flight's own mission: one entry, disabled and
  // without a callback.
  list.AddItem(own, C_TYPE_ITEM, MissionTypeName(own).c_str());
  list.SetValue(own);
  list.SetFlagBitOff(C_BIT_ENABLED);
  list.SetCallback(nullptr);
}

// The row's texts: callsign, aircraft and squadron, time on target and airbase.
void FillFlightTexts(C_FlightItem& row, FlightClass& flight) {
  const VehicleClassData* aircraft = GetVehicleData(flight.GetSlotVehicleType(0));
  const char* type = aircraft != nullptr ? aircraft->Name() : "";
  // Callsign number 0 means that the flight has no callsign, and the aircraft's name is shown in
  // its place.
  const std::string callsign = flight.GetCallsignNumber() != 0
                                   ? GetFlightCallsignText(flight.GetCallsignId(), flight.GetCallsignNumber())
                                   : std::string(type);
  row.SetText(C_FlightItem::kCallsign, 190, 5, callsign.c_str());
  CampBaseClass* squadron = flight.GetUnitSquadron();
  const std::string squadronName = squadron != nullptr ? NameOf(squadron) : "Special Ops Squadron";
  char line[160];
  std::snprintf(line, sizeof line, "%1d %s  \"%s\"", flight.CountVehicles(), type, squadronName.c_str());
  row.SetText(C_FlightItem::kAircraft, 54, 20, line);
  auto* squadronUnit = dynamic_cast<UnitClass*>(squadron);
  CampBaseClass* airbase = squadronUnit != nullptr ? squadronUnit->GetUnitAirbase() : nullptr;
  // A flight without a squadron has no home base to ask for, so the target of its first waypoint
  // stands in. If that is null too, the fixed text below is used.
  if (squadron == nullptr && flight.GetFirstUnitWP() != nullptr) airbase = flight.GetFirstUnitWP()->GetWPTarget();
  const std::string base = airbase != nullptr ? NameOf(airbase) : "Special Ops Airbase";
  std::snprintf(line, sizeof line, "TOT %s   %s", HoursMinutes(flight.GetTimeOnTarget()).c_str(), base.c_str());
  row.SetText(C_FlightItem::kTimeOnTarget, 54, 35, line);
}

C_TreeList::Item* AddFlightRow(C_TreeList& tree, C_TreeList::Item* parent, FlightClass& flight) {
  C_FlightItem* row = MakeFlightItem(&tree, &flight);
  row->SetMenu(kFlightMenuID);
  row->SetCallback(FlightItemCB);
  C_TreeList::Item* item = AddRow(tree, parent, flight.GetCampID(), C_TYPE_ITEM, row);
  // The row may be touched only after this test, because AddRow has already deleted it when the
  // item is null. FlightItemCB later compares the stored item to learn which list the row belongs
  // to.
  if (item != nullptr) row->SetTreeItem(item);
  return item;
}

// Null for an empty id, without a database, or when the entity found is not a unit, so a stale
// selection does no harm to callers that test the result.
UnitClass* UnitOf(VU_ID id) {
  return id != VU_ID{} && vuDatabase != nullptr ? dynamic_cast<UnitClass*>(vuDatabase->Find(id)) : nullptr;
}

void LayOut(C_TreeList* tree) {
  if (tree == nullptr) return;
  tree->RecalcSize();
  if (C_Window* window = tree->GetParent()) window->RefreshClient(tree->GetClient());
}

}  // namespace

// Numbers without a case, such as 0, 32 and kAbort, fall into group 10, so each mission has a
// group.
int MissionGroupOf(int mission) {
  switch (mission) {
    case 4: case 7: case 10: case 13: return 1;
    case 15: case 16: case 17: case 18: return 2;
    case 14: case 23: case 24: case 25: return 3;
    case 11: case 12: return 4;
    case 19: case 20: case 21: case 22: return 5;
    case kBarcap: case kBarcap2: case 3: case 6: case kAlert: case 9: return 6;
    case 26: case 27: case 29: case 30: case 31: case 37: case 38: return 7;
    case 35: case 36: return 8;
    case 5: case 28: case 33: case 34: return 9;
    default: return 10;
  }
}

int32_t MissionGroupText(int group) {
  // Groups count from 1, so slot 0 only fills the gap. Group 2 gives text 87, and a group outside
  // 1 to 10 gets the text of group 10.
  static constexpr int32_t kTexts[] = {0, 81, 87, 82, 88, 83, 84, 85, 86, 89, 90};
  return group >= 1 && group <= 10 ? kTexts[group] : kTexts[10];
}

int32_t AtoTeamHeadingID(int team) { return team | kAtoTeamHeadingBit; }
// The group sits in the low 16 bits and the team, marked with 0x4000, in the high ones: team 2
// with group 6 gives 0x40020006. The shift binds tighter than the outer |, so only the team part
// moves.
int32_t AtoMissionGroupID(int team, int group) { return group | (team | 0x4000) << 16; }

void SetupAirTaskingOrder(C_Window* window) {
  // A null window resets the ID to 0, after which both tree lookups return null.
  gAtoWindowID = window != nullptr ? window->GetID() : 0;
  if (C_Base* toggle = window != nullptr ? window->FindControl(kAtoToggleID) : nullptr) toggle->SetCallback(AtoViewToggleCB);
}

C_TreeList* AirTaskingOrderTree() { return FindAtoTree(kAtoTreeID); }
C_TreeList* PackageFlightList() { return FindAtoTree(kAtoFlightListID); }

C_Base* AddPackageItem(UnitClass* package) {
  C_TreeList* tree = AirTaskingOrderTree();
  if (tree == nullptr || package == nullptr || !Listed(*package)) return nullptr;
  FlightClass* flight = FirstFlight(package);
  if (flight == nullptr) return nullptr;
  const int mission = flight->GetUnitMission();
  if (mission == kAbort || mission == kAlert) return nullptr;
  // A package that is already listed keeps its row as it is; the title is not rebuilt.
  if (C_TreeList::Item* item = tree->Find(package->GetCampID())) return item->control;
  const int team = package->GetTeam();
  C_TreeList::Item* heading = EditingEngagement() ? TeamHeading(*tree, team) : nullptr;
  // A null heading would make MissionGroup place the group at the top level, so a failed heading
  // has to end the call here.
  if (EditingEngagement() && heading == nullptr) return nullptr;
  // Both numbers belong to group 6, so the swap does not move the row; it only decides which
  // mission number goes into a new group's label ID.
  C_TreeList::Item* group = MissionGroup(*tree, heading, team, mission == kBarcap2 ? kBarcap : mission);
  if (group == nullptr) return nullptr;
  auto* row = new C_PackageItem();
  row->Setup(package->GetCampID(), C_TYPE_NORMAL);
  row->SetTitle(PackageTitle(package).c_str());
  row->SetVUID(package->Id());
  row->SetUserNumber(0, team);
  row->SetFont(tree->GetFont());
  row->SetMenu(kPackageMenuID);
  row->SetCallback(PackageItemCB);
  C_TreeList::Item* item = AddRow(*tree, group, package->GetCampID(), C_TYPE_MENU, row);
  return item != nullptr ? item->control : nullptr;
}

C_Base* AddFlightItem(UnitClass* unit) {
  C_TreeList* tree = AirTaskingOrderTree();
  auto* flight = dynamic_cast<FlightClass*>(unit);
  if (tree == nullptr || flight == nullptr || !Listed(*flight)) return nullptr;
  const int mission = flight->GetUnitMission();
  if (mission == kAlert || mission == kAbort) return nullptr;
  UnitClass* package = flight->FindPackage();
  if (package == nullptr) return nullptr;
  C_TreeList::Item* parent = tree->Find(package->GetCampID());
  // The flight is left out when its package has no row, so packages must be added first.
  if (parent == nullptr) return nullptr;
  if (C_TreeList::Item* item = tree->Find(flight->GetCampID())) return item->control;
  C_TreeList::Item* item = AddFlightRow(*tree, parent, *flight);
  return item != nullptr ? item->control : nullptr;
}

// The caller owns the new row until a tree takes it. The flight must not be null, while a null
// tree only means that the row gets no font from one.
C_FlightItem* MakeFlightItem(C_TreeList* tree, FlightClass* flight) {
  auto* row = new C_FlightItem();
  row->Setup(flight->GetCampID(), C_TYPE_NORMAL, flight->GetCampID(), gMainHandler);
  row->SetVUID(flight->Id());
  row->SetUserNumber(0, flight->GetTeam());
  row->SetIcon(23, ClassIconImage(*flight));
  FillFlightTexts(*row, *flight);
  if (C_ListBox* list = row->GetMissionList()) FillMissionList(*list, *flight);
  if (tree != nullptr) row->SetFont(tree->GetFont());
  return row;
}

void FillPackageFlights(VU_ID id) {
  C_TreeList* list = PackageFlightList();
  if (list == nullptr) return;
  {
    // Removing the old rows and adding the new ones happens under one lock, and the braces release
    // it before LayOut runs.
    OwnerLock hold(list);
    list->DeleteBranch(list->GetRoot());
    // An id that leads to no flight still leaves the list emptied, so rows of an earlier package
    // do not linger.
    auto* flight = dynamic_cast<FlightClass*>(UnitOf(id));
    UnitClass* package = flight != nullptr ? flight->FindPackage() : nullptr;
    for (int i = 0; package != nullptr && i < package->GetElementCount(); ++i) {
      // Rows are added without the team and mission filters of AddFlightItem, so flights on alert
      // or abort do appear in this list.
      if (auto* member = dynamic_cast<FlightClass*>(package->GetElement(i))) AddFlightRow(*list, nullptr, *member);
    }
  }
  LayOut(list);
}

void UpdateTeamGroupName(int team) {
  C_TreeList* tree = AirTaskingOrderTree();
  // Only the label of an existing heading is changed; a team without one gets none here.
  if (tree == nullptr || team < 0 || team >= kNumTeams || TeamInfo[static_cast<size_t>(team)] == nullptr) return;
  C_TreeList::Item* item = tree->Find(AtoTeamHeadingID(team));
  auto* label = item != nullptr ? dynamic_cast<C_Text*>(item->control) : nullptr;
  if (label == nullptr) return;
  label->SetText(TeamInfo[static_cast<size_t>(team)]->GetName());
  label->Refresh();
}

void FlightItemCB(int32_t, int16_t event, C_Base* control) {
  auto* row = dynamic_cast<C_FlightItem*>(control);
  if (event != C_TYPE_LMOUSEUP || row == nullptr) return;
  C_TreeList* tree = AirTaskingOrderTree();
  if (tree != nullptr) tree->SetAllControlStates(0, tree->GetRoot());
  row->SetState(1);
  const VU_ID id = row->GetVUID();
  // The tree and the flat list both use the campaign ID as row ID, so the ID alone cannot tell
  // them apart. Comparing the item pointers does, and the package row is marked only for a click
  // inside the tree.
  if (tree != nullptr && row->GetTreeItem() != nullptr && tree->Find(row->GetID()) == row->GetTreeItem()) {
    auto* flight = dynamic_cast<FlightClass*>(UnitOf(id));
    UnitClass* package = flight != nullptr ? flight->FindPackage() : nullptr;
    C_TreeList::Item* packageItem = package != nullptr ? tree->Find(package->GetCampID()) : nullptr;
    if (packageItem != nullptr && packageItem->control != nullptr) packageItem->control->SetState(1);
  }
  gSelectedAtoFlight = id;
  gCurrentFlightID = id;
  // Outside engagement editing a click only changes the selection; the map and the action lists
  // are left alone.
  if (!EditingEngagement()) return;
  gGameSelectedFlightID = id;
  C_Map* map = gMapMgr;
  if (map == nullptr) return;
  map->SetCurrentEntity(id);
  FillActionLists(UnitOf(id));
  // The bounds are read after the current entity has changed, so that the zoom follows the newly
  // selected flight.
  const auto& bounds = map->RouteBounds();
  map->ZoomToArea(bounds[0], bounds[1], bounds[2], bounds[3]);
  map->SetDirty(C_Map::kDirtyRefresh);
  map->Refresh();
}

void PackageItemCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  control->SetState(1);
  gSelectedAtoFlight = VU_ID{};
  auto* row = dynamic_cast<C_PackageItem*>(control);
  // A control that is not a package row may carry the package's id behind user pointer 6. Such a
  // click only sets the selection, and the function ends before it touches the map.
  const auto* pointed = row == nullptr ? static_cast<const VU_ID*>(control->GetUserPtr(6)) : nullptr;
  gSelectedPackage = row != nullptr ? row->GetVUID() : pointed != nullptr ? *pointed : VU_ID{};
  UnitClass* package = UnitOf(gSelectedPackage);
  C_Map* map = gMapMgr;
  if (row == nullptr || package == nullptr || map == nullptr) return;
  const bool show = row->GetToggle() != 0;
  // An incomplete package gets no routes drawn, but switching off is not held back, so routes can
  // be removed in either state.
  if (show && (package->GetUnitFlags() & kPackageComplete) == 0) return;
  for (int i = 0; i < package->GetElementCount(); ++i) {
    UnitClass* flight = package->GetElement(i);
    if (flight == nullptr) continue;
    if (show) {
      map->RefreshTeamWaypoints(flight->Id());
    } else {
      // A flight's waypoints are removed by its campaign ID shifted left by 8 bits: flight 5 gives
      // 1280.
      map->RemoveTeamWaypoints(flight->GetTeam(), static_cast<int32_t>(flight->GetCampID()) << 8);
      // The team is checked against the map's team count before it is used to look up the waypoint
      // layer.
      if (flight->GetTeam() < C_Map::kTeams && map->GetTeam(flight->GetTeam()).waypoints != nullptr) {
        map->GetTeam(flight->GetTeam()).waypoints->Refresh();
      }
    }
  }
}

void AtoViewToggleCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr || control->GetParent() == nullptr) return;
  C_Window* window = control->GetParent();
  const bool tree = control->GetState() != 0;
  // User number 0 names the cluster of the flat list and user number 1 that of the tree. A state
  // other than 0 shows the tree, so with 10 and 11 stored, cluster 10 is hidden and 11 shown.
  window->HideCluster(control->GetUserNumber(tree ? 0 : 1));
  window->ShowCluster(control->GetUserNumber(tree ? 1 : 0));
  C_TreeList* shown = tree ? AirTaskingOrderTree() : PackageFlightList();
  // The list coming into view is measured again before the window scans its client areas.
  if (shown != nullptr) shown->RecalcSize();
  window->ScanClientAreas();
  window->RefreshWindow();
}

void MissionListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr) return;
  // The list carries its flight's campaign ID as its own control ID, so the flight is looked up on
  // each choice and no pointer has to outlive it.
  auto* flight = dynamic_cast<FlightClass*>(FindCampEntityByCampId(static_cast<uint16_t>(list->GetID())));
  // The narrowing loses nothing, as the entries offered while editing run from 1 to 40.
  if (flight != nullptr) flight->SetUnitMission(static_cast<uint8_t>(list->GetValue()));
}
