#pragma once
// The air tasking order window: tree 1234000 lists the packages the air tasking manager built,
// grouped by the mission of their first flight, each package with its flights; list 1234001
// holds the flights of one package; button 15104 switches between the two (its user numbers 0
// and 1 are the clusters of the two lists). In the tactical engagement editor the tree holds
// every team's packages under a heading per team and a flight's mission can be changed from its
// row; elsewhere only the player's team is listed.
//
// Identifiers in tree 1234000:
//   team heading (editor only)  team | 0x20000000                       C_TYPE_ROOT, plain text
//   mission group               group | (team | 0x4000) << 16           C_TYPE_MENU, plain text
//   package                     the package's campaign id               C_TYPE_MENU, C_PackageItem
//   flight                      the flight's campaign id                C_TYPE_ITEM, C_FlightItem
//
// The unit view manager adds the rows (packages and flights whose unit flag 0x100000 is set);
// everything runs on the menu thread, the manager holding "campCritical" around the adds.
#include <cstdint>

#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class C_FlightItem;
class C_TreeList;
class C_Window;
class FlightClass;
class UnitClass;

inline constexpr int32_t kAtoTreeID = 1234000, kAtoFlightListID = 1234001, kAtoToggleID = 15104;
inline constexpr int32_t kPackageMenuID = 18348, kFlightMenuID = 18710;
inline constexpr int32_t kAtoTeamHeadingBit = 0x20000000, kAtoMissionLabelBit = 0x40000000;

// The mission group (1 .. 10) of a mission type and the group's text ID.
int MissionGroupOf(int mission);
int32_t MissionGroupText(int group);
// The identifiers of a team's heading and of one of its mission groups.
int32_t AtoTeamHeadingID(int team);
int32_t AtoMissionGroupID(int team, int group);

// The window's tree 1234000 and list 1234001 become the air tasking order's (either may be
// missing) and its button 15104 switches between them; the null window forgets them.
void SetupAirTaskingOrder(C_Window* window);
C_TreeList* AirTaskingOrderTree();
C_TreeList* PackageFlightList();

// The package's row under its mission group (and team heading in the editor), or null: no tree,
// another team's package outside the editor, no flight, a first flight on an Alert or ABORT
// mission. An existing row is returned as it is.
C_Base* AddPackageItem(UnitClass* package);
// The flight's row under its package's row, or null (no tree, another team outside the editor,
// Alert or ABORT, no package, the package not listed).
C_Base* AddFlightItem(UnitClass* flight);
// A flight's row for the tree (its font; the caller adds it).
C_FlightItem* MakeFlightItem(C_TreeList* tree, FlightClass* flight);
// List 1234001 holds the flights of the flight's package.
void FillPackageFlights(VU_ID flight);
// The team's heading shows the team's name again.
void UpdateTeamGroupName(int team);

// The selection of the air tasking order: the flight and the package picked (null ids when none).
extern VU_ID gSelectedAtoFlight;
extern VU_ID gSelectedPackage;

void FlightItemCB(int32_t id, int16_t event, C_Base* control);
void PackageItemCB(int32_t id, int16_t event, C_Base* control);
void AtoViewToggleCB(int32_t id, int16_t event, C_Base* control);
void MissionListCB(int32_t id, int16_t event, C_Base* control);
