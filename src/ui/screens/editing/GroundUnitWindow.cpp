// The ground unit window (31006): a battalion of the ground palette placed at the clicked place and
// ordered there.
#include "campaign/core/CampaignTime.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/units/ground/Battalion.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/text/C_StringTable.h"
#include "ui/screens/editing/EditingMap.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/FindOrderTarget.h"
#include "ui/screens/editing/UnitWindowsLocal.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuDatabase.h"

namespace editing {

namespace {

// The list callbacks act on kSelect alone and the button callbacks on kLeftUp alone; they ignore
// every other event.
constexpr int16_t kSelect = 58, kLeftUp = 82;
constexpr int32_t kTitleText = 31016;
constexpr int kTitle = 578;
// Menu 86000: the ground units' level item, and the kind items (air defence, artillery-like, other).
constexpr int32_t kGroundLevelItem = 86032, kAirDefenceItem = 86034, kSupportItem = 86035, kOtherGroundItem = 86033;
constexpr int kAirDefenceRole = 5;

// Built once, on the first call. The record holds the addresses of the category and entry in
// Placement(), so code working through it changes the shared placement state, while the palette
// list is fetched through a function each time it is asked for.
const PaletteWindow& Ground() {
  static const PaletteWindow kind{kGroundUnitWindow, kGroundUnitGroup, 31007, kGroundPaletteDomain,
                                  []() -> const TeUnitList& { return TheUnitPalette().Ground(); },
                                  &Placement().groundCategory, &Placement().groundEntry, PlaceGroundUnitCB,
                                  CloseGroundUnitWindowCB, GroundCategoryListCB, GroundTypeListCB};
  return kind;
}

// The role is tested first, so an air defence unit with a UnitType of 5 to 7 still gets the air
// defence item. A unit without class data counts as other.
int32_t KindItem(const UnitClass& unit) {
  if (unit.GetUnitNormalRole() == kAirDefenceRole) return kAirDefenceItem;
  const UnitClassData* data = unit.GetUnitClassData();
  if (data != nullptr && data->UnitType >= 5 && data->UnitType <= 7) return kSupportItem;
  return kOtherGroundItem;
}

}  // namespace

void OpenGroundUnitWindow(CampBaseClass* entity, GridIndex x, GridIndex y) {
  C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(kGroundUnitWindow) : nullptr;
  if (window == nullptr) return;
  if (auto* title = dynamic_cast<C_Text*>(window->FindControl(kTitleText))) {
    const char* text = gStringTable != nullptr ? gStringTable->GetString(kTitle) : nullptr;
    title->SetText(text != nullptr ? text : "");
  }
  if (C_Base* place = window->FindControl(kPlaceUnitButton)) place->SetCallback(PlaceGroundUnitCB);
  for (const int32_t close : {kCloseUnitButton, int32_t{80001}}) {
    if (C_Base* control = window->FindControl(close)) control->SetCallback(CloseGroundUnitWindowCB);
  }
  OpenUnitWindow(Ground(), entity, x, y);
}

void HookupGroundUnitWindow(C_Window* window) { HookupUnitWindow(Ground(), window); }

// The list's new value becomes the category when the choice is shown again.
void GroundCategoryListCB(int32_t, int16_t event, C_Base*) {
  if (event == kSelect) ShowGroundUnitChoice();
}

void GroundTypeListCB(int32_t, int16_t event, C_Base* control) {
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (event != kSelect || list == nullptr) return;
  // Stored before the choice is shown, because the record from Ground() points at this field.
  Placement().groundEntry = EntryOfItem(list->GetValue());
  ShowGroundUnitChoice();
}

void ShowGroundUnitChoice() { ShowUnitChoice(Ground()); }

UnitClass* PlaceGroundUnit() {
  LoadTeUnits();
  const int classIndex = ChosenClassIndex(Ground());
  // Index 0 counts as no choice, just like a negative one, and nothing is created.
  if (classIndex <= 0) return nullptr;
  // Entity types are numbered from the class table index plus VU_LAST_ENTITY_TYPE, so index 7
  // becomes VU_LAST_ENTITY_TYPE + 7.
  BattalionClass* unit = NewBattalion(static_cast<uint16_t>(classIndex + VU_LAST_ENTITY_TYPE), nullptr);
  if (unit == nullptr) return nullptr;
  unit->SetOwner(static_cast<uint8_t>(CurrentTeam()));
  const EditingState& editing = Editing();
  const VU_ID clicked = Placement().clicked;
  GridIndex x = editing.x, y = editing.y;
  // The unit starts in the clicked grid cell unless an order target is found there; then it starts
  // at that target's own location.
  if (const CampBaseClass* at = FindOrderTarget(*unit, clicked, editing.x, editing.y)) at->GetLocation(&x, &y);
  unit->SetGridLocation(x, y);
  unit->SetUnitDestination(x, y);
  OrderUnitToLocation(unit, clicked, editing.x, editing.y);
  // The order may leave the unit without waypoints, so number 1 is made current only when a first
  // waypoint exists.
  if (unit->GetFirstUnitWP() != nullptr) unit->SetCurrentWaypointNum(1);
  unit->InitRoster();
  unit->SetFlag100000(true);
  // Inserted only after owner, position, orders and roster are set, so that a lookup in the
  // database doesn't meet a half-built unit.
  vuDatabase->Insert(unit);
  SpotByEveryTeam(*unit, 0);
  return unit;
}

void PlaceGroundUnitCB(int32_t, int16_t event, C_Base*) {
  if (event != kLeftUp) return;
  const UnitClass* unit = PlaceGroundUnit();
  // A failed placement returns before the group is hidden, so the window stays open for another
  // choice.
  if (unit == nullptr) return;
  if (gMainHandler != nullptr) gMainHandler->HideGroup(kGroundUnitGroup);
  // The level and kind items are switched on before the icons are refreshed, so that the refresh
  // already takes them into account.
  ShowMapMenuItem(kGroundLevelItem);
  ShowMapMenuItem(KindItem(*unit));
  ShowGroundUnitChoice();
  RefreshEditingMapIcons();
}

void CloseGroundUnitWindowCB(int32_t, int16_t event, C_Base*) {
  if (event != kLeftUp || gMainHandler == nullptr) return;
  // Closing only hides the group; the category and entry held in Placement() stay as they were.
  gMainHandler->HideGroup(kGroundUnitGroup);
}

}  // namespace editing
