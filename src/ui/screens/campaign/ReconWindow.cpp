/*
 * Fills the reconnaissance tree and keeps track of the chosen entry. Each of the three Show
 * functions empties the tree, adds entries for an area or for one entity, brings up the windows
 * and then selects the first entry as a click would. Clearing has to come first, because
 * ReconTree, reached through ClearTree, also renews the shared gReconTree that the later steps
 * use. The callbacks write the choice to gReconEntityID and gReconIndex.
 */
#include "ui/screens/campaign/ReconWindow.h"

#include <cmath>
#include <cstring>

#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_EntityItem.h"
#include "ui/controls/C_ReconItem.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vu/core/VuDatabase.h"

C_TreeList* gReconTree = nullptr;
VU_ID gReconEntityID;
int32_t gReconIndex = 0;

namespace {

constexpr int32_t kViewWindow = 18000, kTreeWindow = 18351, kTree = 18346;

// Looks the tree up afresh on each call and stores the result, even null, in gReconTree. The sort
// type and callback are set only when the pointer differs from the stored one, so repeated calls
// for the same tree leave them alone.
C_TreeList* ReconTree() {
  auto* tree = dynamic_cast<C_TreeList*>(screens::Find(kTreeWindow, kTree));
  if (tree != nullptr && tree != gReconTree) {
    tree->SetSortType(3);
    tree->SetSortCallback(ReconTreeCompare);
  }
  gReconTree = tree;
  return tree;
}

void ClearTree() {
  if (C_TreeList* tree = ReconTree()) tree->DeleteBranch(tree->GetRoot());
}

// Tests a square around the point, not a circle, with the edge excluded. With a range of 18000, an
// entity 17000 away on both axes is within, although its straight distance is about 24042.
bool Within(float x, float y, float range, const CampBaseClass& entity) {
  return std::fabs(x - entity.XPos()) < range && std::fabs(y - entity.YPos()) < range;
}

void ShowTreeWindow() {
  C_Window* window = screens::Find(kTreeWindow);
  if (window == nullptr || gMainHandler == nullptr) return;
  if (gReconTree != nullptr) gReconTree->RecalcSize();
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
  window->RefreshWindow();
}

void ShowViewWindow(bool show) {
  C_Window* window = screens::Find(kViewWindow);
  if (window == nullptr || gMainHandler == nullptr) return;
  window->ScanClientAreas();
  window->RefreshWindow();
  // Without show, the window's areas are still rescanned and redrawn, but it is neither opened nor
  // raised.
  if (!show) return;
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

// The first item of the tree (a header's first child) is chosen, as a click on it would.
void SelectFirstEntry() {
  if (gReconTree == nullptr) return;
  C_TreeList::Item* first = gReconTree->GetRoot();
  // A header without children leaves first null here, so nothing is selected and the globals keep
  // their earlier choice.
  if (first != nullptr && first->type == C_TYPE_MENU) first = first->child;
  if (first != nullptr && first->type == C_TYPE_ITEM && first->control != nullptr) {
    ReconItemCB(kTree, C_TYPE_LMOUSEUP, first->control);
  }
}

void OpenArea(float x, float y, float range, bool wrecks) {
  ClearTree();
  AddObjectivesNear(x, y, range);
  AddUnitsNear(x, y, range);
  if (wrecks) AddWrecksNear(x, y, range);
}

}  // namespace

void ShowReconArea(float x, float y, float range) {
  OpenArea(x, y, range, true);
  ShowViewWindow(true);
  ShowTreeWindow();
  SelectFirstEntry();
}

void ShowReconAreaNoPreload(float x, float y, float range) {
  OpenArea(x, y, range, false);
  ShowViewWindow(false);
  ShowTreeWindow();
  SelectFirstEntry();
}

void ShowReconEntity(VU_ID id) {
  auto* entity = vuDatabase != nullptr ? dynamic_cast<CampBaseClass*>(vuDatabase->Find(id)) : nullptr;
  // The tree is cleared only after the entity is found, so an unknown ID leaves the tree and both
  // windows as they were.
  if (entity == nullptr) return;
  ClearTree();
  if (auto* objective = dynamic_cast<ObjectiveClass*>(entity)) {
    AddObjectiveRecon(objective);
  } else if (auto* unit = dynamic_cast<UnitClass*>(entity)) {
    AddUnitRecon(unit);
  }
  AddWrecksNear(entity->XPos(), entity->YPos(), 18000.0f);
  ShowViewWindow(false);
  ShowTreeWindow();
  SelectFirstEntry();
}

void AddObjectivesNear(float x, float y, float range) {
  ForEachCampEntityIn(AllObjList, [&](CampBaseClass* entity) {
    auto* objective = dynamic_cast<ObjectiveClass*>(entity);
    if (objective != nullptr && Within(x, y, range, *objective)) AddObjectiveRecon(objective);
  });
}

void AddUnitsNear(float x, float y, float range) {
  ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit != nullptr && !unit->IsSquadron() && Within(x, y, range, *unit)) AddUnitRecon(unit);
  });
}

// Wrecks are objects of the 3D view only: they have no entry in the tree.
void AddWrecksNear(float, float, float) {}

void ReconItemCB(int32_t, int16_t event, C_Base* control) {
  auto* entry = dynamic_cast<C_ReconItem*>(control);
  if (event != C_TYPE_LMOUSEUP || entry == nullptr) return;
  gReconEntityID = entry->GetVUID();
  gReconIndex = entry->GetIndex();
  // All entries are switched off before the clicked one is switched on; the other order would
  // clear the new choice as well.
  if (gReconTree != nullptr) gReconTree->SetAllControlStates(0, gReconTree->GetRoot());
  entry->SetState(1);
}

void ReconHeaderCB(int32_t, int16_t event, C_Base* control) {
  auto* header = dynamic_cast<C_EntityItem*>(control);
  if (event != C_TYPE_LMOUSEUP || header == nullptr || header->GetTreeItem() == nullptr) return;
  gReconEntityID = header->GetVUID();
  // The header's own ID with index 0 stands when there is no child entry to choose; otherwise
  // ReconItemCB replaces both with the child's values.
  gReconIndex = 0;
  if (C_TreeList::Item* child = header->GetTreeItem()->child; child != nullptr && child->control != nullptr) {
    ReconItemCB(kTree, C_TYPE_LMOUSEUP, child->control);
  }
}

int ReconTreeCompare(C_TreeList::Item* a, C_TreeList::Item* b) {
  if (a == nullptr || b == nullptr) return 0;
  switch (a->type) {
    case C_TYPE_ROOT: return a->id > b->id ? 1 : 0;
    case C_TYPE_MENU: {
      const auto* x = dynamic_cast<const C_EntityItem*>(a->control);
      const auto* y = dynamic_cast<const C_EntityItem*>(b->control);
      if (x == nullptr || y == nullptr || x->GetText(0) == nullptr || y->GetText(0) == nullptr) return 0;
      return std::strcoll(x->GetText(0), y->GetText(0)) > 0 ? 1 : 0;
    }
    case C_TYPE_ITEM: {
      const auto* x = dynamic_cast<const C_ReconItem*>(a->control);
      const auto* y = dynamic_cast<const C_ReconItem*>(b->control);
      // The larger value goes first: with sort values of 10 for a and 30 for b the result is 1,
      // which places a after b. Equal values give 0.
      return x != nullptr && y != nullptr && x->GetSortValue() < y->GetSortValue() ? 1 : 0;
    }
    default: return 0;
  }
}
