#pragma once
// The campaign map's layer options (MapOptionBits of the player options) and the map's own pop-up
// menu 86000 that switches them. The setters of the layer words write the pilot's options file at
// once; the ground level and the three switches are kept without writing it.
#include <cstdint>

class C_PopupMenu;

constexpr int32_t kMapMenuID = 86000;

// The side whose threats the threat layer shows: 0 enemy, 1 friendly.
extern int gMapThreatSide;
// A new side re-places the rings of every entity already on the map (the unit view manager's
// entries, under its locks), not only of those that change next.
void SetMapThreatSide(int side);

// Writes the pilot's options file; 1 when written.
int SaveMapOptions();
void SetMapObjectiveBits(uint32_t bits);
void ClearMapObjectiveBits(uint32_t bits);
bool TestMapObjectiveBits(uint32_t bits);
void SetMapGroundBits(uint32_t bits);
void ClearMapGroundBits(uint32_t bits);
void SetMapTaskForceBits(uint32_t bits);
void ClearMapTaskForceBits(uint32_t bits);
void SetMapThreatBits(uint32_t bits);
void ClearMapThreatBits(uint32_t bits);
void SetMapFlightBits(uint32_t bits);
void ClearMapFlightBits(uint32_t bits);
void SetMapGroundLevel(uint32_t level);
void SetMapBullseye(bool shown);
void SetMapLabels(bool shown);
void SetMapFrontLine(bool shown);

// The layer items of menu 86000 (the item's check state after the click decides).
void OnMapObjectiveItem(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnMapUnitItem(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnMapThreatItem(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnMapLabelsItem(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnMapBullseyeItem(int32_t itemID, int16_t event, C_PopupMenu* menu);
void OnMapFrontLineItem(int32_t itemID, int16_t event, C_PopupMenu* menu);

// The saved options onto the map and the menu's check marks; nothing without the pop-up manager,
// the map or menu 86000.
void ApplyMapOptions();
void ApplyMapOptionsIfReady();
// Hooks the layer items of menu 86000 to their callbacks; the identification item only while the
// setting g_nUnidentifiedInUI is not 0.
void HookupCampaignMapMenu();
