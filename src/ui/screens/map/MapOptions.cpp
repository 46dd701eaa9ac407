/*
 * Keeps the campaign map, the check marks of its pop-up menu and the saved option words in step. A
 * click on a layer item reaches an OnMap... callback, which reads the item's new check mark,
 * switches the layer on gMapMgr, stores the choice in gPlayerOptions and refreshes the map.
 * ApplyMapOptions goes the other way and pushes the stored words onto the map and the menu. Both
 * directions share the tables that pair menu items with layer bits. HookupCampaignMapMenu has to
 * run before clicks on the layer items reach the callbacks.
 */
#include "ui/screens/map/MapOptions.h"

#include <iterator>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"

int gMapThreatSide = 0;

namespace {

// Ties a menu item to the value handed to the map and stored in the option word. The value is a
// single-bit mask, except in kGroundLevelItems, where it is a plain level number.
struct ItemBit {
  int32_t item;
  uint32_t bit;
};

constexpr ItemBit kObjectiveItems[] = {{40085, 8192}, {86019, 2},   {86020, 1},    {86021, 4},   {86022, 8},
                                       {86023, 256},  {86024, 16},  {86025, 32},   {86026, 512}, {86027, 128},
                                       {86028, 64},   {86029, 1024}, {86049, 2048}, {86050, 4096}};
// The rows must stay in level order without gaps, because ApplyMapOptions uses the saved level as
// an index here. Level 2 gives row 2, item 86032.
constexpr ItemBit kGroundLevelItems[] = {{86030, 0}, {86031, 1}, {86032, 2}};
constexpr ItemBit kGroundItems[] = {{86033, 2}, {86034, 1}, {86035, 4}};
constexpr ItemBit kFlightItems[] = {{86037, 128}, {86039, 16}, {86040, 64}, {86041, 4}, {86042, 32}};
constexpr ItemBit kTaskForceItems[] = {{86043, 2}, {86044, 4}};
// Per threat kind: the enemy item and the friendly item.
constexpr int32_t kThreatItems[C_Map::kThreatKinds][2] = {{86045, 86052}, {86046, 86053}, {86047, 86054}, {86048, 86055}};
constexpr int32_t kThreatsOffItem = 86100;
constexpr int32_t kIdentifyItem = 86051, kLabelsItem = 86010, kBullseyeItem = 86124, kFrontLineItem = 86125;

// Returns a reference, so the setters below change gPlayerOptions itself. ApplyMapOptions copies
// the result instead.
MapOptionBits& Options() { return gPlayerOptions.MapOptions; }

// Returns the row rather than its bit because 0 is a valid value (the first ground level), so only
// a null pointer can mean that the item is not in the table.
template <size_t N>
const ItemBit* FindItem(const ItemBit (&table)[N], int32_t item) {
  for (const ItemBit& row : table) {
    if (row.item == item) return &row;
  }
  return nullptr;
}

// The reverse lookup for restoring check marks. It returns 0 for a bit without an item, and Check
// ignores item 0.
template <size_t N>
int32_t ItemOfBit(const ItemBit (&table)[N], uint32_t bit) {
  for (const ItemBit& row : table) {
    if (row.bit == bit) return row.item;
  }
  return 0;
}

// Bit 0 of the item state is the check mark; other state bits are masked off. Without a menu the
// item counts as unchecked.
bool Checked(C_PopupMenu* menu, int32_t item) { return menu != nullptr && (menu->GetItemState(item) & 1) != 0; }

void Check(C_PopupMenu* menu, int32_t item, bool on) {
  if (menu != nullptr && item != 0) menu->SetItemState(item, on ? 1 : 0);
}

void InvalidateMap() {
  if (gMapMgr != nullptr && gMapMgr->GetWindow() != nullptr) gMapMgr->GetWindow()->RefreshWindow();
}

// The switch is set before the redraw and RefreshFlights, so both run with the new value. Without
// a map it is still stored.
void SetIdentifySwitch(bool on) {
  gMapIdentifySwitch = on;
  InvalidateMap();
  if (gMapMgr != nullptr) gMapMgr->RefreshFlights();
}

void RefreshMap() {
  if (gMapMgr != nullptr) gMapMgr->Refresh();
}

C_PopupMenu* MapMenu() { return gPopupMgr != nullptr ? gPopupMgr->FindMenu(kMapMenuID) : nullptr; }

}  // namespace

int SaveMapOptions() { return gPlayerOptions.SaveOptions(LogBook.OptionsFile); }

// Sets the given bits and leaves the others alone. Each call writes the options file, so several
// bits are cheaper passed as one mask than in separate calls.
void SetMapObjectiveBits(uint32_t bits) {
  Options().objectives |= bits;
  SaveMapOptions();
}
void ClearMapObjectiveBits(uint32_t bits) {
  Options().objectives &= ~bits;
  SaveMapOptions();
}
// True when at least one of the given bits is set, not necessarily all of them: with objectives at
// 5, testing 6 gives 4 and so true. A mask of 0 gives false.
bool TestMapObjectiveBits(uint32_t bits) { return (Options().objectives & bits) != 0; }
void SetMapGroundBits(uint32_t bits) {
  Options().ground |= bits;
  SaveMapOptions();
}
void ClearMapGroundBits(uint32_t bits) {
  Options().ground &= ~bits;
  SaveMapOptions();
}
void SetMapTaskForceBits(uint32_t bits) {
  Options().taskForces |= bits;
  SaveMapOptions();
}
void ClearMapTaskForceBits(uint32_t bits) {
  Options().taskForces &= ~bits;
  SaveMapOptions();
}
void SetMapThreatBits(uint32_t bits) {
  Options().threats |= bits;
  SaveMapOptions();
}
void ClearMapThreatBits(uint32_t bits) {
  Options().threats &= ~bits;
  SaveMapOptions();
}
void SetMapFlightBits(uint32_t bits) {
  Options().flights |= bits;
  SaveMapOptions();
}
void ClearMapFlightBits(uint32_t bits) {
  Options().flights &= ~bits;
  SaveMapOptions();
}
void SetMapGroundLevel(uint32_t level) { Options().groundLevel = level; }
void SetMapBullseye(bool shown) { Options().bullseye = shown ? 1 : 0; }
void SetMapLabels(bool shown) { Options().labels = shown ? 1 : 0; }
void SetMapFrontLine(bool shown) { Options().frontLine = shown ? 1 : 0; }

// The menu has already flipped the check mark when this runs, so the mark is the wanted state.
// Checking 86021 finds bit 4, shows that layer and sets bit 4 in the objectives word.
void OnMapObjectiveItem(int32_t itemID, int16_t, C_PopupMenu* menu) {
  const ItemBit* row = FindItem(kObjectiveItems, itemID);
  if (row == nullptr || gMapMgr == nullptr) return;
  if (Checked(menu, itemID)) {
    gMapMgr->ShowObjectives(row->bit);
    SetMapObjectiveBits(row->bit);
  } else {
    gMapMgr->HideObjectives(row->bit);
    ClearMapObjectiveBits(row->bit);
  }
  RefreshMap();
}

// One callback serves five groups of items, and the first table that holds the item decides which
// layer call and option word are used. An item found nowhere returns without a refresh.
void OnMapUnitItem(int32_t itemID, int16_t, C_PopupMenu* menu) {
  if (gMapMgr == nullptr) return;
  const bool on = Checked(menu, itemID);
  if (const ItemBit* row = FindItem(kGroundLevelItems, itemID); row != nullptr) {
    // The ground levels are alternatives, so losing the check mark does nothing here; the newly
    // checked level sets the value.
    if (on) {
      gMapMgr->SetGroundLevel(static_cast<int>(row->bit));
      SetMapGroundLevel(row->bit);
    }
  } else if (const ItemBit* kind = FindItem(kGroundItems, itemID); kind != nullptr) {
    if (on) {
      gMapMgr->ShowGroundUnits(kind->bit);
      SetMapGroundBits(kind->bit);
    } else {
      gMapMgr->HideGroundUnits(kind->bit);
      ClearMapGroundBits(kind->bit);
    }
  } else if (const ItemBit* flight = FindItem(kFlightItems, itemID); flight != nullptr) {
    if (on) {
      gMapMgr->ShowFlights(flight->bit);
      SetMapFlightBits(flight->bit);
    } else {
      gMapMgr->HideFlights(flight->bit);
      ClearMapFlightBits(flight->bit);
    }
  } else if (const ItemBit* force = FindItem(kTaskForceItems, itemID); force != nullptr) {
    if (on) {
      gMapMgr->ShowTaskForces(force->bit);
      SetMapTaskForceBits(force->bit);
    } else {
      gMapMgr->HideTaskForces(force->bit);
      ClearMapTaskForceBits(force->bit);
    }
  } else if (itemID == kIdentifyItem) {
    SetIdentifySwitch(on);
    if (on) {
      SetMapFlightBits(MapOptionBits::kIdentifySwitch);
    } else {
      ClearMapFlightBits(MapOptionBits::kIdentifySwitch);
    }
  } else {
    return;
  }
  RefreshMap();
}

// The early return spares re-placing the circles of the whole map when the side has not changed.
void SetMapThreatSide(int side) {
  if (side == gMapThreatSide) return;
  gMapThreatSide = side;
  if (gUnitViewManager != nullptr) gUnitViewManager->PlaceThreatCircles();
}

// The item ID is ignored; the check marks of the whole threat group decide. The first one found
// wins, lower kinds first and enemy before friendly. With just 86054 checked, kind is 2 and side
// 1, so bit 4 is shown for the friendly side.
void OnMapThreatItem(int32_t, int16_t, C_PopupMenu* menu) {
  if (gMapMgr == nullptr) return;
  constexpr uint32_t kAllThreats = 15;
  for (int kind = 0; kind < C_Map::kThreatKinds; ++kind) {
    for (int side = 0; side < 2; ++side) {
      if (!Checked(menu, kThreatItems[kind][side])) continue;
      const uint32_t bit = 1u << kind;
      SetMapThreatSide(side);
      gMapMgr->ShowThreats(bit);
      // The old kind is cleared and the new one set in one assignment, so one kind at most is
      // stored and the file is written once.
      Options().threats = (Options().threats & ~kAllThreats) | bit;
      SaveMapOptions();
      RefreshMap();
      return;
    }
  }
  // Reached when no threat item is checked, as with the item that turns threats off. The side
  // falls back to enemy.
  SetMapThreatSide(0);
  gMapMgr->HideThreats(kAllThreats);
  ClearMapThreatBits(kAllThreats);
  RefreshMap();
}

void OnMapLabelsItem(int32_t itemID, int16_t, C_PopupMenu* menu) {
  if (gMapMgr == nullptr) return;
  const bool on = Checked(menu, itemID);
  on ? gMapMgr->ShowLabels() : gMapMgr->HideLabels();
  SetMapLabels(on);
  RefreshMap();
}

void OnMapBullseyeItem(int32_t itemID, int16_t, C_PopupMenu* menu) {
  if (gMapMgr == nullptr) return;
  const bool on = Checked(menu, itemID);
  on ? gMapMgr->ShowBullseye() : gMapMgr->HideBullseye();
  SetMapBullseye(on);
  RefreshMap();
}

void OnMapFrontLineItem(int32_t itemID, int16_t, C_PopupMenu* menu) {
  if (gMapMgr == nullptr) return;
  const bool on = Checked(menu, itemID);
  on ? gMapMgr->ShowFrontLine() : gMapMgr->HideFrontLine();
  SetMapFrontLine(on);
  RefreshMap();
}

void ApplyMapOptions() {
  C_PopupMenu* menu = MapMenu();
  if (menu == nullptr || gMapMgr == nullptr) return;
  // A copy, so the values being applied stay fixed even if a call below changes the stored
  // options.
  const MapOptionBits options = Options();
  C_Map& map = *gMapMgr;
  options.labels != 0 ? map.ShowLabels() : map.HideLabels();
  Check(menu, kLabelsItem, options.labels != 0);
  options.bullseye != 0 ? map.ShowBullseye() : map.HideBullseye();
  Check(menu, kBullseyeItem, options.bullseye != 0);
  options.frontLine != 0 ? map.ShowFrontLine() : map.HideFrontLine();
  Check(menu, kFrontLineItem, options.frontLine != 0);
  // Walks the 14 objective bits from 1 to 8192, each of which has a row in kObjectiveItems. A new
  // bit above 8192 needs this limit raised as well as a row. The lists of bits in the next three
  // loops must likewise follow their tables.
  for (uint32_t bit = 1; bit <= 8192; bit <<= 1) {
    const bool on = (options.objectives & bit) != 0;
    on ? map.ShowObjectives(bit) : map.HideObjectives(bit);
    Check(menu, ItemOfBit(kObjectiveItems, bit), on);
  }
  for (uint32_t bit : {1u, 2u, 4u}) {
    const bool on = (options.ground & bit) != 0;
    on ? map.ShowGroundUnits(bit) : map.HideGroundUnits(bit);
    Check(menu, ItemOfBit(kGroundItems, bit), on);
  }
  for (uint32_t bit : {16u, 32u, 64u, 128u, 4u}) {
    const bool on = (options.flights & bit) != 0;
    on ? map.ShowFlights(bit) : map.HideFlights(bit);
    Check(menu, ItemOfBit(kFlightItems, bit), on);
  }
  for (uint32_t bit : {2u, 4u}) {
    const bool on = (options.taskForces & bit) != 0;
    on ? map.ShowTaskForces(bit) : map.HideTaskForces(bit);
    Check(menu, ItemOfBit(kTaskForceItems, bit), on);
  }
  // The switch starts on whatever was saved.
  Check(menu, kIdentifyItem, true);
  SetIdentifySwitch(true);
  for (int kind = 0; kind < C_Map::kThreatKinds; ++kind) {
    const uint32_t bit = 1u << kind;
    const bool on = (options.threats & bit) != 0;
    Check(menu, kThreatItems[kind][0], on);
    if (on) map.ShowThreats(bit);
  }
  // A saved level outside the table is ignored, which keeps the index in range and leaves the
  // map's level and the menu untouched.
  if (options.groundLevel < std::size(kGroundLevelItems)) {
    Check(menu, kGroundLevelItems[options.groundLevel].item, true);
    map.SetGroundLevel(static_cast<int>(options.groundLevel));
  }
  // Runs the click handler by hand. The item was checked above, so this takes the "on" branch,
  // which stores the identify bit and writes the options file.
  if (g_nUnidentifiedInUI != 0) OnMapUnitItem(kIdentifyItem, 0, menu);
}

void ApplyMapOptionsIfReady() {
  if (gPopupMgr != nullptr && gMapMgr != nullptr && MapMenu() != nullptr) ApplyMapOptions();
}

// The tables drive the hookup, so a new row is connected without a change here. The item that
// turns threats off is in no table and is hooked by itself.
void HookupCampaignMapMenu() {
  C_PopupMenu* menu = MapMenu();
  if (menu == nullptr) return;
  for (const ItemBit& row : kObjectiveItems) menu->SetItemCallback(row.item, OnMapObjectiveItem);
  for (const ItemBit& row : kGroundLevelItems) menu->SetItemCallback(row.item, OnMapUnitItem);
  for (const ItemBit& row : kGroundItems) menu->SetItemCallback(row.item, OnMapUnitItem);
  for (const ItemBit& row : kFlightItems) menu->SetItemCallback(row.item, OnMapUnitItem);
  for (const ItemBit& row : kTaskForceItems) menu->SetItemCallback(row.item, OnMapUnitItem);
  if (g_nUnidentifiedInUI != 0) menu->SetItemCallback(kIdentifyItem, OnMapUnitItem);
  for (const auto& pair : kThreatItems) {
    for (int32_t item : pair) menu->SetItemCallback(item, OnMapThreatItem);
  }
  menu->SetItemCallback(kThreatsOffItem, OnMapThreatItem);
  menu->SetItemCallback(kLabelsItem, OnMapLabelsItem);
  menu->SetItemCallback(kBullseyeItem, OnMapBullseyeItem);
  menu->SetItemCallback(kFrontLineItem, OnMapFrontLineItem);
}
