// The items the victory rows' list boxes share: teams, kinds of result, tenths and aircraft
// counts. Each list is built once; list boxes are handed the chains and never free them.
#include "campaign/teams/Team.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/screens/tactical/VictoryRow.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"

namespace {

using namespace tactical;

constexpr const char* kNoTeam = "No Team";
constexpr uint32_t kItemColour = 0xE0E0E0, kItemSelectedColour = 0xFFFFFF;

// Both pointers are updated by reference, so a caller starts with two nulls and appends without
// walking the chain. The first node becomes the head, later ones hang on the last.
C_ListBox::Node* Append(C_ListBox::Node*& head, C_ListBox::Node*& last, C_Button* item) {
  auto* node = new C_ListBox::Node{item, nullptr};
  (head == nullptr ? head : last->next) = node;
  last = node;
  return node;
}

C_ListBox::Node* TextIdItems(int32_t firstId, int count, int32_t firstText) {
  C_ListBox::Node* head = nullptr;
  C_ListBox::Node* last = nullptr;
  // IDs and texts advance together: for the aircraft counts, items 1 to 4 take texts 215 to 218.
  for (int i = 0; i < count; ++i) Append(head, last, MakeTextIdListItem(firstId + i, firstText + i));
  return head;
}

C_ListBox::Node* TeamItems() {
  C_ListBox::Node* head = nullptr;
  C_ListBox::Node* last = nullptr;
  // Each slot gets an item whose ID is the team number. A slot without an active team is hidden
  // rather than left out, so a condition that names it still matches an item.
  for (int team = 0; team < kVictoryTeams; ++team) {
    const TeamClass* object = GetTeamObject(team);
    const bool active = object != nullptr && (object->GetFlags() & kTeamActive) != 0;
    C_Button* item = MakeTextListItem(team, active ? object->GetName() : kNoTeam);
    if (!active) item->SetFlagBitOn(C_BIT_INVISIBLE);
    Append(head, last, item);
  }
  return head;
}

void FreeItems(C_ListBox::Node*& list) {
  while (list != nullptr) {
    // Read before the node is deleted. As the list is passed by reference, it ends as null, which
    // lets BuildVictoryItemLists build it again.
    C_ListBox::Node* next = list->next;
    list->item->Cleanup();
    delete list->item;
    delete list;
    list = next;
  }
}

// Every row's team list takes the chain again.
void GiveTeamItems(C_TreeList::Item* item) {
  // Siblings are walked in the loop and children by recursion, so rows at any depth are reached.
  for (; item != nullptr; item = item->next) {
    if (auto* row = dynamic_cast<C_VictoryRow*>(item->control)) {
      if (C_ListBox* teams = row->GetListBox(C_VictoryRow::team)) teams->SetItemList(VictoryItems().teams);
    }
    GiveTeamItems(item->child);
  }
}

}  // namespace

namespace tactical {

VictoryItemLists& VictoryItems() {
  static VictoryItemLists lists;
  return lists;
}

C_Button* MakeTextListItem(int32_t id, const char* text) {
  auto* item = new C_Button();
  item->Setup(id, C_TYPE_RADIO, 0, 0);
  item->SetText(0, text != nullptr ? text : "");
  item->SetText(1, text != nullptr ? text : "");
  item->SetFgColor(0, kItemColour);
  item->SetFgColor(1, kItemSelectedColour);
  item->SetGroup(C_ListBox::kDropDownGroup);
  item->SetUserNumber(0, C_ListBox::kDropDownGroup);
  // With this bit off the list boxes leave the item alone, and FreeItems is what deletes it.
  item->SetFlagBitOff(C_BIT_REMOVE);
  return item;
}

C_Button* MakeTextIdListItem(int32_t id, int32_t textId) { return MakeTextListItem(id, MenuText(textId)); }

}  // namespace tactical

// Safe to repeat: a chain that exists is kept, so rows already holding it are undisturbed. Apart
// from the teams, the IDs start at 1, so a list's value is directly the type, the tenths or the
// aircraft count stored in the condition.
void BuildVictoryItemLists() {
  VictoryItemLists& lists = VictoryItems();
  if (lists.teams == nullptr) lists.teams = TeamItems();
  if (lists.types == nullptr) lists.types = TextIdItems(1, kTypes, kFirstTypeText);
  if (lists.tenths == nullptr) lists.tenths = TextIdItems(1, kMaxTenths, kFirstTenthsText);
  if (lists.aircraft == nullptr) lists.aircraft = TextIdItems(1, kMaxAircraft, kFirstAircraftText);
}

void RebuildTeamItemList() {
  // From FreeItems until GiveTeamItems has run, the rows' team lists point at deleted items. The
  // critical section keeps other threads that take it from using them in between.
  if (gMainHandler != nullptr) gMainHandler->EnterCritical();
  FreeItems(VictoryItems().teams);
  VictoryItems().teams = TeamItems();
  if (C_TreeList* tree = VictoryTree()) GiveTeamItems(tree->GetRoot());
  if (gMainHandler != nullptr) gMainHandler->LeaveCritical();
}

void FreeVictoryItemLists() {
  // The rows' list boxes hold the items: the rows go first.
  DeleteVictoryRows();
  VictoryItemLists& lists = VictoryItems();
  // The loop goes over the addresses of the members, so each one is set to null as its chain is
  // freed.
  for (C_ListBox::Node** list : {&lists.teams, &lists.types, &lists.tenths, &lists.aircraft}) FreeItems(*list);
}
