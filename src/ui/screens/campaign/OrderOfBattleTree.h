#pragma once
// The order-of-battle window (17003): tree 18340 shows every team's forces under a header per
// team and category: airbases with their squadrons, divisions with their brigades and
// battalions, task forces and the other objectives by group, each row with an icon, a name and a
// strength or status. Filter buttons show or hide teams (18311, 18313, ... 18325, colour boxes
// beside them) and categories (18307 air, 18308 land, 18309 naval, 18310 objectives); 18336
// centres the map on the selected row and 18335 opens its information window.
//
// Identifiers (unique in the tree):
//   category header   team << 24 | category                    C_TYPE_MENU
//   objective group   team << 24 | group flag                  C_TYPE_MENU
//   division          team << 24 | 0x10000 | division id       C_TYPE_MENU
//   unit, squadron, task force, objective: its campaign id     C_TYPE_ITEM
// The team is the team of the entity's owner country.
//
// The unit view manager decides when an entity gets, keeps or loses its row and calls the adds
// and updates here; all of it runs on the menu thread under the toolkit's window lock (and
// "campCritical" during the manager's pass).
#include <cstdint>

#include "ui/controls/C_TreeList.h"
#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class C_EntityItem;
class C_Window;
class CampBaseClass;
class DivisionClass;
class UnitClass;

inline constexpr int32_t kOobWindowID = 17003, kOobTreeID = 18340;
inline constexpr int32_t kOobGotoButton = 18336, kOobInfoButton = 18335;
inline constexpr int32_t kOobFirstTeamButton = 18311, kOobFirstCategoryButton = 18307;
inline constexpr int kOobCountries = 8;
inline constexpr int32_t kOobHeaderImages = 200100;  // air, land, naval, objectives: + 0 .. 3

int32_t OobHeaderID(int team, uint32_t category);
int32_t OobGroupID(int team, uint32_t group);
int32_t OobDivisionID(int team, int divisionId);
bool IsOobDivisionID(int32_t id);

// Window 17003 and its tree (through the main handler); null when absent.
C_Window* OrderOfBattleWindow();
C_TreeList* OrderOfBattleTree();

// The team the tree shows others against: -1 sees everything exactly; kOobPlayersTeam (the
// default) takes the local session's team.
inline constexpr int kOobPlayersTeam = -2;
void SetOrderOfBattleViewingTeam(int team);
int OrderOfBattleViewingTeam();

// Per-country filter flags: true while the country's team button is pressed.
bool OrderOfBattleFilter(int country);
void SetOrderOfBattleFilter(int country, bool on);

// The entity's row (and, as needed, its parents'), or null: no category, no header yet (the
// entity waits for SetupOrderOfBattle), a kind the tree does not show, a parent that cannot be
// added. An existing row is returned as it is.
C_Base* AddOrderOfBattleItem(CampBaseClass* entity);
// The division's row under its representative's land header, or null (no elements, no header).
C_Base* AddDivisionItem(DivisionClass* division);
// An existing row's owner, counts and texts again.
void UpdateOrderOfBattleItem(CampBaseClass* entity);
void UpdateDivisionItem(DivisionClass* division, UnitClass* representative);
// The element that stands for a division: the first of the division's kind, else the first.
UnitClass* DivisionRepresentative(const DivisionClass& division);

// The division base the strength of a division is measured against, kept by each element:
// StoreDivisionBase gives every element the sum of the elements' full strengths (the unit view
// manager does it when it first meets the division).
void StoreDivisionBase(const DivisionClass& division);
int DivisionBaseOf(const UnitClass& unit);
void ForgetDivisionBases();

// The percentage shown for an entity, coarse for an unspotted enemy while enemy orders are
// hidden (g_bHideEnemyOrders); brigades are exact on their first add.
int OrderOfBattlePercent(CampBaseClass& entity, bool adding);
// 75, 50, 25 or 10 for a percentage below 100, or the percentage itself.
int CoarseStrength(int percent);
// The tree's order (sort mode 3): menus before items; a digit-led text before another; two
// digit-led texts by their number; else case-insensitive text order.
int CompareOrderOfBattleItems(C_TreeList::Item* chainItem, C_TreeList::Item* newItem);

// The window's team buttons, colour boxes, filter flags and category headers, its buttons and
// tree hooked to the callbacks below; the window redrawn.
void SetupOrderOfBattle();
// The selection: an entity (null id for none) and a division identifier (0 for none).
extern VU_ID gSelectedOobEntity;
extern int32_t gSelectedOobDivision;

void TeamFilterCB(int32_t id, int16_t event, C_Base* control);
void CategoryFilterCB(int32_t id, int16_t event, C_Base* control);
void OrderOfBattleItemCB(int32_t id, int16_t event, C_Base* control);
void SquadronItemCB(int32_t id, int16_t event, C_Base* control);
void GotoUnitCB(int32_t id, int16_t event, C_Base* control);
void UnitInfoCB(int32_t id, int16_t event, C_Base* control);
void RefreshTreeCB(int32_t id, int16_t event, C_Base* control);
