#pragma once
// The editor's unit windows: the ground unit window (31006, group 32000) and the naval unit window
// (31041, group 33000) place a unit of the palette (UnitPalette.h) at the clicked place; their
// category list 13536 picks one of the five palette groups, list 31005 the unit ("<unit> - <first
// vehicle>"), and eight lines show the chosen unit's vehicles ("<count> x <vehicle>"). A ground
// unit is ordered to the place (OrderUnitToLocation) and spotted by every team with time 0; a naval
// unit only put there, spotted at the campaign's time. The category and unit chosen stay for the
// program's run; a new category takes its first unit. Menu thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "vortlib/entities/GridCell.h"
#include "vu/base/VU_ID.h"

class C_Base;
class C_Window;
class CampBaseClass;
class UnitClass;
struct UnitClassData;

namespace editing {

inline constexpr int32_t kGroundUnitWindow = 31006, kGroundUnitGroup = 32000;
inline constexpr int32_t kNavalUnitWindow = 31041, kNavalUnitGroup = 33000;
inline constexpr int32_t kUnitCategoryList = 13536, kUnitTypeList = 31005;
inline constexpr int32_t kPlaceUnitButton = 31001, kCloseUnitButton = 31002;

// The windows' choices: the category (1..5, -1 none yet) and the palette entry (-1 none) of each,
// and the entity clicked (an objective; null id otherwise).
struct UnitPlacementState {
  int groundCategory = -1, groundEntry = -1;
  int navalCategory = -1, navalEntry = -1;
  VU_ID clicked;
};
UnitPlacementState& Placement();

// The unit list's item of a palette entry and back: entry + 1, as the list takes no item 0.
int32_t EntryItem(int entry);
int EntryOfItem(int32_t item);

// The category a team of the flag number starts with.
int DefaultUnitCategory(int flag);

// The vehicles of a unit class by vehicle class, in slot order: (vehicle class, count).
std::vector<std::pair<int, int>> UnitComposition(const UnitClassData& unit);
// The unit class data of a class index, or null.
const UnitClassData* UnitDataOfClass(int classIndex);

void OpenGroundUnitWindow(CampBaseClass* entity, GridIndex x, GridIndex y);
void HookupGroundUnitWindow(C_Window* window);
void GroundCategoryListCB(int32_t id, int16_t event, C_Base* control);
void GroundTypeListCB(int32_t id, int16_t event, C_Base* control);
void ShowGroundUnitChoice();
// Places the chosen ground unit; the unit, or null when nothing was placed.
UnitClass* PlaceGroundUnit();
void PlaceGroundUnitCB(int32_t id, int16_t event, C_Base* control);
void CloseGroundUnitWindowCB(int32_t id, int16_t event, C_Base* control);

void OpenNavalUnitWindow(CampBaseClass* entity, GridIndex x, GridIndex y);
void HookupNavalUnitWindow(C_Window* window);
void NavalCategoryListCB(int32_t id, int16_t event, C_Base* control);
void NavalTypeListCB(int32_t id, int16_t event, C_Base* control);
void ShowNavalUnitChoice();
UnitClass* PlaceNavalUnit();
void PlaceNavalUnitCB(int32_t id, int16_t event, C_Base* control);
void CloseNavalUnitWindowCB(int32_t id, int16_t event, C_Base* control);

}  // namespace editing
