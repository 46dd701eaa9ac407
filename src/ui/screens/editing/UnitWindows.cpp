// What the ground and naval unit windows share: the category list, the unit list of a palette
// group and the composition lines, the working position, and the placing of a new unit.
#include "ui/screens/editing/UnitWindows.h"

#include <cstdio>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampaignText.h"
#include "campaign/teams/Team.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/UnitPalette.h"
#include "ui/screens/editing/UnitWindowsLocal.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

namespace editing {

namespace {

constexpr int kCompositionLines = 8;
// The category list's items and the campaign texts that name them.
constexpr struct {
  int text;
  // The item value is the palette group number, which FillUnitList compares with each entry's
  // group. The array order is the order in which items are added.
  int32_t item;
} kCategories[] = {{670, 5}, {671, 4}, {672, 1}, {673, 3}, {674, 2}};

C_Window* FindWindow(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }

// Returns null for a missing window, a missing control or a control of another kind, so callers
// need a single check.
C_ListBox* List(C_Window* window, int32_t id) {
  return window != nullptr ? dynamic_cast<C_ListBox*>(window->FindControl(id)) : nullptr;
}

void ShowLine(C_Window* window, int32_t id, const std::string& text) {
  auto* line = window != nullptr ? dynamic_cast<C_Text*>(window->FindControl(id)) : nullptr;
  if (line == nullptr) return;
  line->SetText(text.c_str());
  line->Refresh();
}

// Class indexes start after VU_LAST_ENTITY_TYPE in the class table. The data kind is tested before
// the cast, because the data pointer does not tell what it points to.
const char* VehicleName(int vehicleClass) {
  const ClassTableEntry* entry = GetClassEntry(vehicleClass + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr)->NameText;
}

// The list's label of a palette unit: its name and its first vehicle's; empty when the unit's
// first vehicle has no data.
std::string UnitLabel(const UnitClassData& unit) {
  const char* vehicle = VehicleName(unit.VehicleType[0]);
  if (vehicle == nullptr) return {};
  char label[96];
  // Longer labels are cut to 95 characters and the terminator.
  std::snprintf(label, sizeof label, "%s - %s", unit.NameText, vehicle);
  return label;
}

// Adds the group's units and, when no entry is chosen, chooses the first one added. The caller
// resets the entry to -1 beforehand if the new category should pick its own first unit.
void FillUnitList(const PaletteWindow& kind, C_ListBox& list, int category) {
  list.RemoveAllItems();
  const TeUnitList& palette = kind.palette();
  for (size_t i = 0; i < palette.size(); ++i) {
    if (palette[i].group != category) continue;
    const UnitClassData* unit = UnitDataOfClass(PaletteClassIndex(kind.domain, palette[i]));
    const std::string label = unit != nullptr ? UnitLabel(*unit) : std::string();
    // Units without data or a named first vehicle are left out. The items hold palette positions,
    // not list rows, so a gap does not shift the later ones.
    if (label.empty()) continue;
    list.AddItem(EntryItem(static_cast<int>(i)), 0, label.c_str());
    if (*kind.entry < 0) *kind.entry = static_cast<int>(i);
  }
}

}  // namespace

// Palette position 0 becomes item 1, and EntryOfItem(1) gives 0 again. The two must change
// together.
int32_t EntryItem(int entry) { return entry + 1; }
int EntryOfItem(int32_t item) { return item - 1; }

UnitPlacementState& Placement() {
  static UnitPlacementState state;
  return state;
}

int DefaultUnitCategory(int flag) {
  switch (flag) {
    case 4: return 4;
    case 5: return 1;
    case 2: return 3;
    case 6: return 2;
    default: return 5;
  }
}

const UnitClassData* UnitDataOfClass(int classIndex) {
  // PaletteClassIndex reports an unknown class as 0, so it is turned away here before the offset
  // makes it look like a table position.
  if (classIndex <= 0) return nullptr;
  const ClassTableEntry* entry = GetClassEntry(classIndex + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->dataType != ClassDataKind::unit) return nullptr;
  return static_cast<const UnitClassData*>(entry->dataPtr);
}

// Adds up slots that hold the same vehicle class, at the place where the class first appears.
// Slots (A, 4), (B, 2), (A, 3) give (A, 7), (B, 2).
std::vector<std::pair<int, int>> UnitComposition(const UnitClassData& unit) {
  std::vector<std::pair<int, int>> kinds;
  for (int slot = 0; slot < kClassSlots; ++slot) {
    const int vehicle = unit.VehicleType[slot];
    const int count = unit.NumElements[slot];
    // An empty slot is passed over and does not end the walk, so later slots still count.
    if (vehicle == 0 || count == 0) continue;
    bool counted = false;
    for (auto& [kindClass, total] : kinds) {
      if (kindClass != vehicle) continue;
      total += count;
      counted = true;
    }
    if (!counted) kinds.emplace_back(vehicle, count);
  }
  return kinds;
}

const UnitClassData* ChosenUnitData(const PaletteWindow& kind) {
  const TeUnitList& palette = kind.palette();
  // Both ends are checked, since the entry is -1 when nothing is chosen and an index must stay
  // below the palette's size.
  if (*kind.entry < 0 || static_cast<size_t>(*kind.entry) >= palette.size()) return nullptr;
  return UnitDataOfClass(PaletteClassIndex(kind.domain, palette[static_cast<size_t>(*kind.entry)]));
}

int ChosenClassIndex(const PaletteWindow& kind) {
  const TeUnitList& palette = kind.palette();
  if (*kind.entry < 0 || static_cast<size_t>(*kind.entry) >= palette.size()) return 0;
  return PaletteClassIndex(kind.domain, palette[static_cast<size_t>(*kind.entry)]);
}

// Brings the window in line with the category list and the stored choice: it refills the unit list
// when needed, selects the entry, then writes the composition lines. Without a category list the
// category is -1.
void ShowUnitChoice(const PaletteWindow& kind) {
  // The palette must be loaded before the entries are looked up; repeated calls return at once.
  LoadTeUnits();
  C_Window* window = FindWindow(kind.window);
  C_ListBox* categories = List(window, kUnitCategoryList);
  const int category = categories != nullptr ? categories->GetValue() : -1;
  C_ListBox* units = List(window, kUnitTypeList);
  // An unchanged category with a chosen entry keeps its list, so picking another unit does not
  // rebuild it or lose the selection.
  if (category != *kind.category || *kind.entry < 0) {
    *kind.category = category;
    *kind.entry = -1;
    if (units != nullptr) FillUnitList(kind, *units, category);
  }
  if (units != nullptr) {
    if (*kind.entry >= 0) units->SetValue(EntryItem(*kind.entry));
    units->Refresh();
  }
  const UnitClassData* unit = ChosenUnitData(kind);
  const std::vector<std::pair<int, int>> composition = unit != nullptr ? UnitComposition(*unit) : std::vector<std::pair<int, int>>{};
  // All eight lines are written each time, with empty text past the last vehicle kind, so nothing
  // of the previous unit remains. Kinds beyond the eighth are not shown.
  for (int k = 0; k < kCompositionLines; ++k) {
    std::string line;
    if (static_cast<size_t>(k) < composition.size()) {
      const auto& [vehicle, count] = composition[static_cast<size_t>(k)];
      const char* name = VehicleName(vehicle);
      char text[64];
      std::snprintf(text, sizeof text, "%d x %s", count, name != nullptr ? name : "");
      line = text;
    }
    // The text controls must have consecutive ids starting at firstCompositionText.
    ShowLine(window, kind.firstCompositionText + k, line);
  }
}

// Attaches the callbacks of the given window kind and fills the category list with the campaign
// texts.
void HookupUnitWindow(const PaletteWindow& kind, C_Window* window) {
  if (window == nullptr) return;
  if (C_Base* place = window->FindControl(kPlaceUnitButton)) place->SetCallback(kind.place);
  for (const int32_t close : {kCloseUnitButton, int32_t{80001}, int32_t{80004}}) {
    if (C_Base* control = window->FindControl(close)) control->SetCallback(kind.close);
  }
  if (C_ListBox* categories = List(window, kUnitCategoryList)) {
    categories->SetCallback(kind.categoryList);
    // Emptied first, so hooking the window up again does not double the categories.
    categories->RemoveAllItems();
    for (const auto& [text, item] : kCategories) {
      std::string label;
      AppendIndexedString(text, label);
      categories->AddItem(item, 0, label.c_str());
    }
  }
  if (C_ListBox* units = List(window, kUnitTypeList)) units->SetCallback(kind.typeList);
}

void OpenUnitWindow(const PaletteWindow& kind, CampBaseClass* entity, GridIndex x, GridIndex y) {
  EditingState& editing = Editing();
  editing.x = x;
  editing.y = y;
  // Cleared at each opening, so a click on open ground does not keep the objective of an earlier
  // click.
  Placement().clicked = VU_ID{};
  if (entity != nullptr && entity->IsObjective()) {
    // A clicked objective replaces the passed position with its own location.
    entity->GetLocation(&editing.x, &editing.y);
    Placement().clicked = entity->Id();
  }
  C_Window* window = FindWindow(kind.window);
  if (C_ListBox* categories = List(window, kUnitCategoryList)) {
    const TeamClass* team = GetTeamObject(CurrentTeam());
    const int fallback = DefaultUnitCategory(team != nullptr ? team->Data().flag : 0);
    // A category chosen earlier wins over the team's default. At the first opening the stored
    // value is -1, so a team with flag 5 starts with category 1.
    categories->SetValue(*kind.category > 0 ? *kind.category : fallback);
    categories->Refresh();
  }
  if (C_ListBox* units = List(window, kUnitTypeList); units != nullptr && *kind.category > 0 && *kind.entry >= 0) {
    units->SetValue(EntryItem(*kind.entry));
  }
  // Must follow the category list's SetValue, because ShowUnitChoice reads the category from that
  // list. The group is shown once the content is in place.
  ShowUnitChoice(kind);
  if (gMainHandler != nullptr) gMainHandler->ShowGroup(kind.group);
}

// Marks the unit as spotted for team numbers 0 to 7, all with the same time.
void SpotByEveryTeam(CampBaseClass& unit, CampaignTime time) {
  for (uint8_t team = 0; team < 8; ++team) unit.SetSpotted(team, time, false);
}

}  // namespace editing
