#pragma once
// The plane table: the aircraft types the dogfight screen and the tactical engagement editor
// offer, with the classification bytes that find their squadron and flight classes, the ID of
// their list and menu items, their name text, icon and whether a player may fly them. Kept in
// "teplanes.lst" in the campaign folder, one row a line ("#" or "/" lines and blank lines
// skipped):
//
//   // Type SubType Specific UnitSubType    ID text UnitIcon PlayerAllowed
//         1       7        3           9 21148   57    10065 1
//
// Type 5 marks a helicopter, 0 ends the list boxes; ID 0 ends the table. Row 0 is a placeholder
// (list boxes start at row 1, menus and look-ups at row 0). Without a file the built-in table is
// used and written out; a malformed file, or one without a data line, gives the built-in table.
//
// Loaded on first use and kept until UnloadTEPlanes; look-ups walk at most 255 rows.
#include <cstdint>
#include <vector>

class C_ListBox;
class C_PopupMenu;
class VuEntity;

struct PlaneEntry {
  uint8_t Type = 0;
  uint8_t SubType = 0;
  uint8_t Specific = 0;
  uint8_t UnitSubType = 0;
  int32_t ID = 0;
  int32_t text = 0;
  int32_t UnitIcon = 0;
  int32_t PlayerAllowed = 0;
  bool Allowed() const { return (PlayerAllowed & 0xFF) != 0; }
};

// The table (ending with a row of Type 0 and ID 0); null before the first load.
const PlaneEntry* PlaneTable();
bool PlaneTableIsBuiltIn();
extern const PlaneEntry kBuiltInPlanes[48];

void LoadTEPlanes();
void UnloadTEPlanes();
// The row of the first plane with the ID; 0 when none.
uint8_t FindPlaneIndex(int32_t id);
// The ID of the first row whose sub-type and specific bytes equal the unit's; 0 when none.
int32_t FindPlaneIdForUnit(VuEntity* unit);
// The text of the table's file form, header line first, up to the first row of ID 0.
std::vector<char> FormatTEPlanes(const PlaneEntry* table);

void FillPlaneListBox(C_ListBox* list, bool helicoptersOnly);
int TeamHasSquadronType(int typeId, int team);
void MarkPlayerAllowedPlanes(C_ListBox* list);
void HookupPlaneMenuItems(C_PopupMenu* menu, void (*callback)(int32_t itemID, int16_t event, C_PopupMenu* menu));
// The items of the menu with the planes' IDs take the fly flag (2) when a player may fly the
// plane and lose it otherwise.
void MarkPlaneMenuItems(C_PopupMenu* menu);
