// A victory condition's row: made from the condition, kept in line with its target's kind, and
// the callbacks of its six columns.
#include "ui/screens/tactical/VictoryRow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/modes/VictoryCondition.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

using namespace tactical;

constexpr int32_t kDropDownImage = 50300;
constexpr int32_t kNumberWidth = 4;
constexpr int16_t kPointsLength = 6;
constexpr int kTargetText = 40, kNameText = 35;
// Two user number slots of the target button: the first holds the ID of its help text, the second
// is 1 when a click should also open the reconnaissance window.
constexpr int32_t kTargetHelpNumber = 1, kFeatureTargetNumber = 10;
// The tree's user numbers: the columns' offsets 0..5, the widths of the team, type, argument and
// points columns 11, 12, 14 and 15.
constexpr int32_t kWidthNumber = 10;
// Class data with this flag gives no feature name, so the target text shows the target alone.
constexpr uint16_t kNoNameFeature = 0x2;

enum class Kind { objective, flight, battalion, taskForce, other };

// A null entity counts as other, the kind for which FitType hides the type list.
Kind KindOf(const CampBaseClass* entity) {
  if (entity == nullptr) return Kind::other;
  if (entity->IsObjective()) return Kind::objective;
  if (entity->IsFlight()) return Kind::flight;
  if (entity->IsBattalion()) return Kind::battalion;
  if (entity->IsTaskForce()) return Kind::taskForce;
  return Kind::other;
}

CampBaseClass* TargetOf(const VictoryConditionClass& condition) { return FindCampEntityById(condition.GetTargetID()); }

// Zero both for a null entity and for one that is not a unit.
int AircraftOf(CampBaseClass* entity) {
  const UnitClass* unit = entity != nullptr ? entity->UnitObject() : nullptr;
  return unit != nullptr ? unit->CountVehicles() : 0;
}

void ShowItem(C_ListBox& list, int32_t item, bool shown) {
  if (C_Button* button = list.GetItem(item)) {
    shown ? button->SetFlagBitOff(C_BIT_INVISIBLE) : button->SetFlagBitOn(C_BIT_INVISIBLE);
  }
}

void Show(C_Base* control, bool shown) {
  if (control == nullptr) return;
  shown ? control->SetFlagBitOff(C_BIT_INVISIBLE) : control->SetFlagBitOn(C_BIT_INVISIBLE);
}

std::string FeatureName(const CampBaseClass& target, int feature) {
  const auto* objective = dynamic_cast<const ObjectiveClass*>(&target);
  // Covers a target that is not an objective, the -1 of a condition without a feature, and an
  // index past the objective's features. The empty result tells TargetText to add nothing.
  if (objective == nullptr || feature < 0 || feature >= objective->GetFeatureCount()) return {};
  const auto* data = static_cast<const FeatureClassData*>(GetClassDataPtr(objective->GetFeatureClassIndex(feature)));
  if (data == nullptr || (data->Flags & kNoNameFeature) != 0) return {};
  return data->Name();
}

std::string TargetText(const VictoryConditionClass& condition, CampBaseClass* target) {
  if (target == nullptr) return MenuText(kNoTargetText);
  std::string text;
  if (const UnitClass* unit = target->UnitObject(); unit != nullptr && target->IsFlight()) {
    text = GetFlightCallsignText(unit->GetCallsignId(), unit->GetCallsignNumber());
  } else {
    // Room for 35 characters and the terminating zero.
    char name[kNameText + 1] = {};
    target->GetName(name, sizeof name, 0);
    text = name;
  }
  if (condition.GetType() == VictoryType::destroyFeature) {
    if (const std::string feature = FeatureName(*target, condition.GetFeature()); !feature.empty()) text += ", " + feature;
  }
  // The limit applies to the joined text: a name of 35 characters and the separator of 2 leave 3
  // characters for the feature.
  if (text.size() > kTargetText) text.resize(kTargetText);
  return text;
}

// The kinds of result a target of the kind allows; the condition's type moved into them.
void FitType(VictoryConditionClass& condition, C_ListBox& types, Kind kind) {
  // Indexed by item ID, which runs from 1 to 5, so element 0 stays unused.
  bool shown[kTypes + 1] = {};
  int type = condition.GetType();
  switch (kind) {
    case Kind::objective:
      shown[1] = shown[2] = shown[5] = true;
      // A type that the new target cannot have is replaced, others are kept. A condition of type 3
      // moved to an objective becomes 5, while one of type 2 stays 2.
      if (type == 3 || type == 4) type = 5;
      break;
    case Kind::flight:
      shown[4] = true;
      type = 4;
      break;
    case Kind::battalion:
      shown[3] = true;
      type = 3;
      break;
    case Kind::taskForce:
      shown[2] = shown[5] = true;
      if (type == 1 || type == 3 || type == 4) type = 2;
      break;
    // The condition's type is left as it is; just the list disappears.
    case Kind::other: Show(&types, false); return;
  }
  for (int item = 1; item <= kTypes; ++item) ShowItem(types, item, shown[item]);
  condition.SetType(type);
  types.SetValue(type);
  Show(&types, true);
}

// The argument is a number of aircraft or a number of tenths depending on the type, so the item
// chain is changed along with it. The type must already be settled, which is why UpdateVictoryRow
// calls FitType first.
void FitArgument(VictoryConditionClass& condition, C_ListBox& arguments, CampBaseClass& target) {
  const VictoryItemLists& items = VictoryItems();
  const int type = condition.GetType();
  if (type == VictoryType::destroyVehicles) {
    arguments.SetItemList(items.aircraft);
    if (target.IsFlight()) {
      const int aircraft = AircraftOf(&target);
      int argument = condition.GetArgument();
      // For a flight, a value out of range starts again at 1: both 0 and 7 become 1. For other
      // targets the clamp below takes 7 to 4 instead.
      if (argument < 1 || argument > kMaxAircraft) argument = 1;
      for (int item = 1; item <= kMaxAircraft; ++item) ShowItem(arguments, item, item <= aircraft);
      condition.SetArgument(argument);
    }
    condition.SetArgument(std::clamp(condition.GetArgument(), 1, kMaxAircraft));
    arguments.SetValue(condition.GetArgument());
    Show(&arguments, true);
    return;
  }
  arguments.SetItemList(items.tenths);
  if (type == VictoryType::degradeUnit || type == VictoryType::damageObjective) {
    condition.SetArgument(std::clamp(condition.GetArgument(), 1, kMaxTenths));
    arguments.SetValue(condition.GetArgument());
    Show(&arguments, true);
    return;
  }
  // The remaining types have no argument to choose. The hidden list is put on its first item, but
  // the condition's own argument is not touched.
  arguments.SetValue(1);
  Show(&arguments, false);
}

// Looks the row up by the condition's number, the ID that AddRow gave its item. Null when there is
// no tree or no such row, which makes UpdateVictoryRow do nothing.
C_VictoryRow* RowOf(const VictoryConditionClass* condition) {
  C_TreeList* tree = VictoryTree();
  C_TreeList::Item* item = tree != nullptr && condition != nullptr ? tree->Find(condition->GetNumber()) : nullptr;
  return item != nullptr ? dynamic_cast<C_VictoryRow*>(item->control) : nullptr;
}

void SetupColumns(C_VictoryRow& row, const C_TreeList& tree, int32_t height) {
  const VictoryItemLists& items = VictoryItems();
  VictoryConditionClass& condition = *row.Condition();
  // The tree's own enabled bit decides whether the rows' list boxes can be used.
  const bool editing = (tree.GetFlags() & C_BIT_ENABLED) != 0;

  C_Text* number = row.GetLabel();
  number->SetID(-2);
  number->SetFixedWidth(kNumberWidth);
  number->SetFlagBitOn(C_BIT_RIGHT);
  number->SetText(std::to_string(condition.GetNumber()).c_str());

  // The three list boxes differ just in these values. The team list has no filter, because the
  // items of inactive teams are hidden when the chain is built.
  const struct {
    int column;
    C_ListBox::Node* items;
    int32_t value;
    C_CallbackFunction callback;
    C_ListBox::OpenFunction filter;
  } kLists[] = {{C_VictoryRow::team, items.teams, condition.GetTeam(), VictoryTeamCB, nullptr},
                {C_VictoryRow::type, items.types, condition.GetType(), VictoryTypeCB, VictoryTypeFilter},
                {C_VictoryRow::argument, condition.GetType() == VictoryType::destroyVehicles ? items.aircraft : items.tenths,
                 condition.GetArgument(), VictoryArgumentCB, VictoryArgumentFilter}};
  for (const auto& l : kLists) {
    C_ListBox* list = row.GetListBox(l.column);
    if (l.column == C_VictoryRow::team) list->SetDropDown(kDropDownImage);
    // The chain goes in before the value, since the value is the ID of one of its items.
    list->SetItemList(l.items);
    list->SetValue(l.value);
    list->SetCallback(l.callback);
    list->SetOpenFunction(l.filter);
    list->SetWH(static_cast<int32_t>(tree.GetUserNumber(kWidthNumber + l.column)), height);
    editing ? list->SetFlagBitOn(C_BIT_ENABLED) : list->SetFlagBitOff(C_BIT_ENABLED);
  }

  C_Button* target = row.GetButton();
  target->SetFlagBitOn(C_BIT_USELINE);
  target->SetUserNumber(kTargetHelpNumber, kTargetHelpText);
  target->SetCallback(VictoryTargetCB);

  C_EditBox* points = row.GetEditBox();
  points->Setup(C_VictoryRow::points, C_TYPE_INTEGER);
  points->SetMaxLen(kPointsLength);
  points->SetFlagBitOn(C_BIT_RIGHT | C_BIT_USEOUTLINE);
  points->SetMinInteger(-kMaxPoints);
  points->SetMaxInteger(kMaxPoints);
  points->SetInteger(condition.GetPoints());
  points->SetCallback(VictoryPointsCB);
  points->SetWH(static_cast<int32_t>(tree.GetUserNumber(kWidthNumber + C_VictoryRow::points)), height);

  // The callbacks receive a child control, not the row. This pointer is how C_VictoryRow::Of gets
  // from one to the other, so a child without it would have its events ignored.
  for (int n = 0; n < C_VictoryRow::kChildren; ++n) row.GetChild(n)->SetUserPtr(C_VictoryRow::kRowPointer, &row);
}

// Step 2 of an update, and a new row's target column.
void ShowTarget(C_VictoryRow& row, CampBaseClass* target) {
  VictoryConditionClass& condition = *row.Condition();
  C_Button* button = row.GetButton();
  const std::string text = TargetText(condition, target);
  button->SetText(0, text.c_str());
  button->SetText(1, text.c_str());
  // VictoryTargetCB reads this instead of the type, so it has to be set again whenever the target
  // column is redrawn.
  button->SetUserNumber(kFeatureTargetNumber, condition.GetType() == VictoryType::destroyFeature ? 1 : 0);
}

}  // namespace

C_VictoryRow* C_VictoryRow::Of(C_Base* control) {
  if (auto* row = dynamic_cast<C_VictoryRow*>(control)) return row;
  // The cast is unchecked: on a control that is not part of a row, this user pointer slot must be
  // null or hold a row.
  return control != nullptr ? static_cast<C_VictoryRow*>(control->GetUserPtr(kRowPointer)) : nullptr;
}

// The row is returned without a parent and belongs to the caller until the tree takes its item;
// AddRow does both steps. Null without a tree, because the font, offsets and widths are all read
// from it.
C_VictoryRow* MakeVictoryRow(VictoryConditionClass* condition) {
  C_TreeList* tree = VictoryTree();
  if (tree == nullptr || condition == nullptr) return nullptr;
  CampBaseClass* target = TargetOf(*condition);
  auto* row = new C_VictoryRow(condition);
  row->Setup(condition->GetNumber(), 0, gMainHandler);
  const int32_t font = tree->GetFont();
  // The height also sets the row's size: with 12, the columns are 14 high and the row 15.
  const int32_t fontHeight = gFontList != nullptr ? gFontList->FontHeight(font) : 12;
  SetupColumns(*row, *tree, fontHeight + 2);
  ShowTarget(*row, target);
  const int type = condition->GetType();
  // Until there is a target the allowed kinds are unknown, so both lists stay hidden. Once a
  // target is picked, UpdateVictoryRow shows them as its kind requires.
  Show(row->GetListBox(C_VictoryRow::type), target != nullptr);
  Show(row->GetListBox(C_VictoryRow::argument), target != nullptr && type >= 3 && type <= 5);
  for (int n = 0; n < C_VictoryRow::kChildren; ++n) {
    row->SetRowColumnX(static_cast<C_VictoryRow::Column>(n), static_cast<int32_t>(tree->GetUserNumber(n)));
  }
  row->SetFont(font);
  // The row ends where its last column ends: a points column at 500 with a width of 60 makes a row
  // 560 wide.
  const int32_t right = static_cast<int32_t>(tree->GetUserNumber(C_VictoryRow::points)) +
                        static_cast<int32_t>(tree->GetUserNumber(kWidthNumber + C_VictoryRow::points));
  row->SetWH(right, fontHeight + 3);
  row->SetCallback(VictoryRowCB);
  row->SetState(0);
  return row;
}

// Brings the row and the map icon in line with the condition after its target or type has changed.
// The condition itself may change too, as its type and argument are moved into what the target
// allows.
void UpdateVictoryRow(VictoryConditionClass* condition) {
  C_VictoryRow* row = RowOf(condition);
  if (row == nullptr || row->GetParent() == nullptr) return;
  CampBaseClass* target = TargetOf(*condition);
  // With no target, or one that can no longer be found, the row keeps what it showed before.
  if (target == nullptr) return;
  if (C_Map* map = gMapMgr) map->UpdateVictoryCondition(condition);
  ShowTarget(*row, target);
  const Kind kind = KindOf(target);
  // For example, a condition of type 5 given a flight becomes type 4 here, and FitArgument then
  // swaps the tenths for the aircraft counts.
  FitType(*condition, *row->GetListBox(C_VictoryRow::type), kind);
  FitArgument(*condition, *row->GetListBox(C_VictoryRow::argument), *target);
  row->Refresh();
}

void VictoryRowCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  // CurrentVictoryCondition takes the first row with a state other than zero, so a state left on
  // an earlier row could hide the one now chosen.
  if (C_TreeList* tree = VictoryTree()) tree->SetAllControlStates(0, tree->GetRoot());
  ClearEditorTool();
}

void VictoryTeamCB(int32_t, int16_t event, C_Base* control) {
  C_VictoryRow* row = C_VictoryRow::Of(control);
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || row == nullptr || list == nullptr) return;
  VictoryConditionClass& condition = *row->Condition();
  if (list->GetValue() != condition.GetTeam()) {
    // The map removes an icon by team and number, so this must run while the condition still has
    // its old team. The icon is then added again under the new one.
    if (C_Map* map = gMapMgr) map->RemoveVictoryCondition(condition.GetTeam(), condition.GetNumber());
    condition.SetTeam(list->GetValue());
    if (C_Map* map = gMapMgr) map->AddVictoryCondition(&condition);
  }
  RefreshScores();
}

void VictoryTypeCB(int32_t, int16_t event, C_Base* control) {
  C_VictoryRow* row = C_VictoryRow::Of(control);
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || row == nullptr || list == nullptr) return;
  VictoryConditionClass* condition = row->Condition();
  condition->SetType(list->GetValue());
  UpdateVictoryRow(condition);
  // The type is read back from the condition, not from the list, because UpdateVictoryRow may have
  // replaced the chosen one. For a type other than destroyFeature a feature picked earlier is
  // dropped.
  if (condition->GetType() != VictoryType::destroyFeature) {
    condition->SetFeature(-1);
    return;
  }
  // No feature yet, so the pick starts at once with the row's button holding the tool. A feature
  // from 0 up is kept and nothing opens.
  if (condition->GetFeature() < 0) {
    OpenVictoryRecon(condition);
    SetEditorTool(0, kRelease, row->GetButton());
  }
}

// The item buttons are shared between rows, so their visibility may still be that of another row
// and is set afresh from this condition. Types 1, 2 and 5 can be exchanged for one another, while
// 3 and 4 offer just themselves. Type 2 offers 1, 2 and 5, or 2 and 5 with the task force bit set.
void VictoryTypeFilter(C_ListBox* list) {
  C_VictoryRow* row = C_VictoryRow::Of(list);
  if (row == nullptr) return;
  const VictoryConditionClass& condition = *row->Condition();
  const int type = condition.GetType();
  for (int item = 1; item <= kTypes; ++item) {
    bool shown = item == type;
    if (type == 1 || type == 2 || type == 5) {
      shown = item == 5 || item == 2 || (item == 1 && (condition.GetFlags() & kTaskForceBit) == 0);
    }
    ShowItem(*list, item, shown);
  }
}

void VictoryTargetCB(int32_t, int16_t event, C_Base* control) {
  C_VictoryRow* row = C_VictoryRow::Of(control);
  if (event != kRelease || row == nullptr) return;
  // The window is opened before the tool is set, the same order as in VictoryTypeCB.
  if (row->GetButton()->GetUserNumber(kFeatureTargetNumber) != 0) OpenVictoryRecon(row->Condition());
  SetEditorTool(0, kRelease, row->GetButton());
}

void VictoryArgumentCB(int32_t, int16_t event, C_Base* control) {
  C_VictoryRow* row = C_VictoryRow::Of(control);
  auto* list = dynamic_cast<C_ListBox*>(control);
  // The item's ID is the argument itself, a count or a number of tenths, so it is stored
  // unchanged.
  if (event == C_TYPE_SELECT && row != nullptr && list != nullptr) row->Condition()->SetArgument(list->GetValue());
}

// Needed for the same reason as the type filter: the aircraft items are shared, and another
// flight's size may have set them. For a flight of two, items 1 and 2 are shown and 3 and 4
// hidden. Tenths are left alone, as they are never hidden one by one.
void VictoryArgumentFilter(C_ListBox* list) {
  C_VictoryRow* row = C_VictoryRow::Of(list);
  if (row == nullptr || row->Condition()->GetType() != VictoryType::destroyVehicles) return;
  CampBaseClass* target = TargetOf(*row->Condition());
  if (target == nullptr || !target->IsFlight()) return;
  const int aircraft = AircraftOf(target);
  for (int item = 1; item <= kMaxAircraft; ++item) ShowItem(*list, item, item <= aircraft);
}

void VictoryPointsCB(int32_t, int16_t event, C_Base* control) {
  C_VictoryRow* row = C_VictoryRow::Of(control);
  auto* box = dynamic_cast<C_EditBox*>(control);
  if ((event != 0 && event != C_EditBox::kTyped) || row == nullptr || box == nullptr) return;
  row->Condition()->SetPoints(box->GetInteger());
  // The team totals are built from the conditions' points, so they are shown again after each
  // change.
  RefreshScores();
}
