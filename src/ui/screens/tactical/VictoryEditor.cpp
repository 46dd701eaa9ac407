// The editor's tree of victory conditions: rows made for the mission's conditions, conditions
// added (from the button or the map's pop-up) and deleted, the tree sorted by a column, and the
// points the mission requires.
#include <algorithm>
#include <vector>

#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_EditBox.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/screens/tactical/VictoryRow.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace tactical;

constexpr int16_t kSortByCompare = 3;

// Gives null both for a null item and for an item whose control is of another class, so callers
// need a single test.
C_VictoryRow* RowOfItem(const C_TreeList::Item* item) {
  return item != nullptr ? dynamic_cast<C_VictoryRow*>(item->control) : nullptr;
}

// The tree's size is recomputed before the window refreshes the client area, so a row just added
// or removed is already counted.
void Relayout(C_TreeList& tree) {
  tree.RecalcSize();
  if (C_Window* window = tree.GetParent()) window->RefreshClient(tree.GetClient());
  tree.Refresh();
}

// A row, its tree item at the end of the tree and its map icon.
void AddRow(C_TreeList& tree, VictoryConditionClass* condition) {
  C_VictoryRow* row = MakeVictoryRow(condition);
  // Nothing has been created for the tree yet, so there is nothing to undo. The map gets no icon
  // in this case either.
  if (row == nullptr) return;
  // The item's ID is the condition's number. RowOf in VictoryRow.cpp and DeleteVictoryConditionCB
  // find the row again by that number, so the two must stay equal.
  C_TreeList::Item* item = tree.CreateItem(condition->GetNumber(), C_TYPE_ITEM, row);
  row->SetParentWindow(tree.GetParent());
  row->SetClient(tree.GetClient());
  row->SetFlags(row->GetFlags() | (tree.GetFlags() & C_BIT_ABSOLUTE));
  row->SetParent(tree.GetParent());
  // Zero means that the tree did not take the item, so the item and the row are still owned here
  // and are freed. The condition is left alone: it is not the row's to delete.
  if (tree.AddItem(tree.GetRoot(), item) == 0) {
    delete item;
    row->Cleanup();
    delete row;
    return;
  }
  Relayout(tree);
  if (C_Map* map = gMapMgr) map->AddVictoryCondition(condition);
}

// Negative when a belongs before b. Team and type sort upwards, points downwards, and ties fall
// back to the number: by points, number 7 with 50 points comes before number 2 with 20, but with
// equal points number 2 comes first. Sorting by number uses the default case and goes straight to
// that last line.
int Compare(int32_t column, const VictoryConditionClass& a, const VictoryConditionClass& b) {
  switch (column) {
    case kSortByTeam:
      if (a.GetTeam() != b.GetTeam()) return a.GetTeam() < b.GetTeam() ? -1 : 1;
      break;
    case kSortByType:
      if (a.GetType() != b.GetType()) return a.GetType() < b.GetType() ? -1 : 1;
      break;
    case kSortByPoints:
      if (a.GetPoints() != b.GetPoints()) return a.GetPoints() > b.GetPoints() ? -1 : 1;
      break;
    default: break;
  }
  return a.GetNumber() < b.GetNumber() ? -1 : a.GetNumber() > b.GetNumber() ? 1 : 0;
}

}  // namespace

namespace tactical {

VictoryEditorState& VictoryEditor() {
  // One state for the whole program, built on the first call, so the chosen sort column outlives
  // the windows.
  static VictoryEditorState state;
  return state;
}

C_TreeList* VictoryTree() { return dynamic_cast<C_TreeList*>(Control(kVictoryMapWindow, kVictoryTree)); }

VictoryConditionClass* CurrentVictoryCondition() {
  C_TreeList* tree = VictoryTree();
  // Walks the top-level items alone, where AddRow puts the rows, and stops at the first row whose
  // state is not zero.
  for (C_TreeList::Item* item = tree != nullptr ? tree->GetRoot() : nullptr; item != nullptr; item = item->next) {
    if (C_VictoryRow* row = RowOfItem(item); row != nullptr && row->GetState() != 0) return row->Condition();
  }
  return nullptr;
}

}  // namespace tactical

void DeleteVictoryRows() {
  C_TreeList* tree = VictoryTree();
  if (tree == nullptr) return;
  // Of recognises a row's button by the row pointer stored on it, so a tool held by some other
  // control stays active. The test has to come before the branch is deleted, while that button
  // still exists.
  if (C_VictoryRow::Of(EditorTool().tool) != nullptr) ClearEditorTool();
  tree->DeleteBranch(tree->GetRoot());
}

void RebuildVictoryTree() {
  C_TreeList* tree = VictoryTree();
  if (tree == nullptr) return;
  // The old rows go before the mission and map are checked, so without either of them the tree
  // ends up empty rather than stale.
  DeleteVictoryRows();
  TacticalMissionClass* mission = TheTacticalMission;
  if (gMapMgr != nullptr && mission != nullptr) {
    std::vector<VictoryConditionClass*> conditions;
    {
      // The lock covers just the copying of the pointers; rows and icons are made after it is
      // released. GetNextVictoryCondition takes no argument, so the place in the list is kept by
      // the mission, and a second walk started inside this loop would disturb it.
      const VictoryLock hold;
      for (VictoryConditionClass* c = mission->GetFirstVictoryCondition(); c != nullptr;
           c = mission->GetNextVictoryCondition()) {
        conditions.push_back(c);
      }
    }
    for (VictoryConditionClass* condition : conditions) {
      AddRow(*tree, condition);
      // Has to follow AddRow, because the row is looked up in the tree by number. It may also
      // change the condition's type and argument to suit the target.
      UpdateVictoryRow(condition);
    }
  }
  Relayout(*tree);
}

void RefreshVictoryIcons() {
  TacticalMissionClass* mission = TheTacticalMission;
  C_Map* map = gMapMgr;
  if (mission == nullptr || map == nullptr) return;
  // Unlike RebuildVictoryTree, this holds the lock across the map calls, since each icon is
  // updated during the walk itself.
  const VictoryLock hold;
  for (VictoryConditionClass* c = mission->GetFirstVictoryCondition(); c != nullptr; c = mission->GetNextVictoryCondition()) {
    map->UpdateVictoryCondition(c);
  }
}

void AddVictoryConditionCB(int32_t, int16_t event, C_Base*) {
  TacticalMissionClass* mission = TheTacticalMission;
  if (event != kRelease || mission == nullptr) return;
  VictoryConditionClass* condition = new VictoryConditionClass(mission);
  // Set before AddRow, which reads the team both for the row's team list and for the map icon.
  condition->SetTeam(1);
  if (C_TreeList* tree = VictoryTree()) AddRow(*tree, condition);
  UpdateVictoryRow(condition);
  mission->SetPlayerTeam(1);
  mission->MarkVictoryListEdited();
  RefreshScores();
}

void AddVictoryConditionForEntity(VU_ID id) {
  TacticalMissionClass* mission = TheTacticalMission;
  CampBaseClass* entity = FindCampEntityById(id);
  if (mission == nullptr || entity == nullptr) return;
  // An argument of 10 is the top of the tenths list and stays for the kinds below that set no
  // argument of their own.
  int type = 0, argument = 10;
  if (entity->IsObjective()) {
    type = VictoryType::damageObjective;
  } else if (entity->IsFlight()) {
    type = VictoryType::destroyVehicles;
    // A flight of four asks for 4 aircraft. A count of 0 is raised to 1 by FitArgument once the
    // condition has a row.
    argument = entity->UnitObject() != nullptr ? entity->UnitObject()->CountVehicles() : 0;
  } else if (entity->IsTaskForce()) {
    type = VictoryType::destroyFeature;
  } else if (entity->IsBattalion()) {
    type = VictoryType::degradeUnit;
  } else {
    // Leaves before the condition is created, so an entity of another kind adds nothing to the
    // mission.
    return;
  }
  VictoryConditionClass* condition = new VictoryConditionClass(mission);
  condition->SetTeam(TacticalScreens().currentTeam);
  condition->SetTargetID(entity->Id());
  condition->SetSubTarget(entity->GetCampID());
  condition->SetType(type);
  condition->SetArgument(argument);
  // A negative feature means none chosen: FeatureName then gives no name, and VictoryTypeCB opens
  // the reconnaissance window to pick one.
  condition->SetFeature(-1);
  // VictoryTypeFilter reads this bit and leaves kind 1 out of the choices.
  if (entity->IsTaskForce()) condition->SetFlagBits(kTaskForceBit);
  // AddRow puts the icon on the map itself, so the map is called directly just when there is no
  // tree. Doing both would add the icon twice.
  if (C_TreeList* tree = VictoryTree()) {
    AddRow(*tree, condition);
  } else if (C_Map* map = gMapMgr) {
    map->AddVictoryCondition(condition);
  }
  UpdateVictoryRow(condition);
  RefreshScores();
}

void DeleteVictoryConditionCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  // The tool may hold the button of the row about to go, so it is put away first, even if it then
  // turns out that no row is current.
  ClearEditorTool();
  C_TreeList* tree = VictoryTree();
  VictoryConditionClass* condition = CurrentVictoryCondition();
  if (tree == nullptr || condition == nullptr) return;
  // The map and the tree both need the condition's number, and the row keeps a pointer to the
  // condition. The icon and the row therefore go first and the condition is deleted last.
  if (C_Map* map = gMapMgr) map->RemoveVictoryCondition(condition->GetTeam(), condition->GetNumber());
  tree->DeleteItemID(condition->GetNumber());
  delete condition;
  Relayout(*tree);
  RefreshScores();
}

// Returns 1 when the new item belongs before the one already in the chain, otherwise 0. Sorted by
// team, a new row of team 2 met with a chain row of team 3 gives 1, and the reverse gives 0. Items
// that are not rows give 0.
int CompareVictoryRows(C_TreeList::Item* chainItem, C_TreeList::Item* newItem) {
  const C_VictoryRow* chain = RowOfItem(chainItem);
  const C_VictoryRow* added = RowOfItem(newItem);
  if (chain == nullptr || added == nullptr) return 0;
  return Compare(VictoryEditor().sortColumn, *added->Condition(), *chain->Condition()) < 0 ? 1 : 0;
}

void SortVictoryTreeCB(int32_t id, int16_t event, C_Base*) {
  C_TreeList* tree = VictoryTree();
  if (event != kRelease || tree == nullptr) return;
  // The sort buttons' IDs are themselves the kSortBy values, so the ID is stored as the column
  // without translation.
  VictoryEditor().sortColumn = id;
  if (C_Window* window = tree->GetParent()) {
    // Held while the items are relinked and released before Relayout. Without a parent window the
    // column is remembered but the rows keep their order.
    const C_WindowLock lock(window);
    tree->SetSortType(kSortByCompare);
    tree->SetSortCallback(CompareVictoryRows);
    tree->ReorderBranch(tree->GetRoot());
  }
  Relayout(*tree);
}

void PointsRequiredCB(int32_t, int16_t event, C_Base* control) {
  auto* box = dynamic_cast<C_EditBox*>(control);
  if (event == C_EditBox::kTyped && box != nullptr && TheTacticalMission != nullptr) {
    TheTacticalMission->SetPointsRequired(box->GetInteger());
  }
}

void HookupVictoryButtons(C_Window* window) {
  if (window == nullptr) return;
  // The four sort buttons share one callback, which tells them apart by ID. A control the window
  // does not have is skipped.
  const struct {
    int32_t id;
    C_CallbackFunction callback;
  } kButtons[] = {{kAddConditionButton, AddVictoryConditionCB}, {kDeleteConditionButton, DeleteVictoryConditionCB},
                  {kPointsRequiredBox, PointsRequiredCB},       {kSortByNumber, SortVictoryTreeCB},
                  {kSortByTeam, SortVictoryTreeCB},             {kSortByType, SortVictoryTreeCB},
                  {kSortByPoints, SortVictoryTreeCB}};
  for (const auto& b : kButtons) {
    if (C_Base* control = window->FindControl(b.id)) control->SetCallback(b.callback);
  }
}
