#pragma once
// The package editing's place in the program: the menus' start registers its routines with the
// common package window buttons and the campaign map's pop-up (add flight 40083, new package
// 86112, edit package, the unit and squadron placement windows), and gives it the screens'
// rebuild of the map icons.
#include <cstdint>

#include "vu/base/VU_ID.h"

namespace editing {

inline constexpr int32_t kAddFlightItem = 40083, kNewPackageItem = 86112;
// The placement windows: ground unit, naval unit, squadron at the clicked airbase.
inline constexpr int32_t kGroundUnitItem = 86113, kNavalUnitItem = 86114, kSquadronItem = 18114;

// The engagement screens give their map icon rebuild and their current team.
void RegisterPackageEditing(void (*refreshMapIcons)(), int (*engagementTeam)());
// The map icons rebuilt by the routine registered (nothing before).
void RefreshEditedMapIcons();
// The campaign map pop-up's commands for the entity (null: the clicked place); false for an item
// that is not the package editing's.
bool RunMapMenuCommand(int32_t item, VU_ID entity);

}  // namespace editing
