#pragma once
// The tables the order-of-battle tree sorts and draws entities by: the category and objective
// group of an entity, the group texts, the teams' icon resources, flag images and colours.
//
// Categories: 0x10000 air, 0x20000 land, 0x40000 naval, 0x80000 other objectives (the kind
// tables' categories). A unit's comes from its class-table entry (domain, class, type, sub-type),
// an objective's (class 4) from its type, which also gives its group; no row, no entry in the tree.
#include <cstdint>

class C_ResEntry;
class CampBaseClass;

inline constexpr uint32_t kOobAir = 0x10000, kOobLand = 0x20000, kOobNaval = 0x40000, kOobObjectives = 0x80000;
inline constexpr uint32_t kOobCategories[4] = {kOobAir, kOobLand, kOobNaval, kOobObjectives};

struct OobKind {
  uint32_t category = 0;  // 0: not shown
  uint32_t group = 0;     // objectives only
};
// The entity's row of the shared kind tables (EntityKindTables.h): a unit's category, an
// objective's category and group.
OobKind OrderOfBattleKindOf(const CampBaseClass& entity);

// The text ID of an objective group (0 when none) and an objective entry's sub-type: the place
// of its group in the sub-type list, -1 when absent.
int32_t ObjectiveGroupText(uint32_t group);
int ObjectiveGroupSubType(uint32_t group);

// The icon resource of a team colour (0 .. 8) in a column (0 .. 3); 0 outside the table.
int32_t TeamIconResource(int colour, int column);
// The images of a team button's states 0 and 1 and the generic pilot picture, by flag index 1..7
// (zeros outside).
struct TeamFlagImages {
  int32_t off = 0, on = 0, pilot = 0;
};
TeamFlagImages TeamFlagImagesOf(int flag);
// The colour of a colour index 1..7 as stored (24 bits); 0 outside.
uint32_t TeamColourOf(int colour);

// The icon index the entity's class data names for the menus' pictures (0: none).
int ClassIconIndex(const CampBaseClass& entity);
// The entity's icon in the icon resource of its owner's team colour (column 0); null when missing.
C_ResEntry* TeamIconImage(const CampBaseClass& entity);
// The image of the entity's icon index from the image list itself; null when missing.
C_ResEntry* ClassIconImage(const CampBaseClass& entity);
