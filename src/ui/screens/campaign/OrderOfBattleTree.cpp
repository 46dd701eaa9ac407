// The order-of-battle tree's rows: their making with their parents, their texts, strengths and
// order.
#include "ui/screens/campaign/OrderOfBattleTree.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <strings.h>
#include <unordered_map>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_EntityItem.h"
#include "ui/controls/C_SquadronItem.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/data/SquadronPlayers.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuDatabase.h"

namespace {

// Text ids handed to MenuString: the word after a row's percentage, and the words after a
// squadron's pilot and player counts.
constexpr int32_t kStatusText = 92, kPilotsText = 95, kPlayersText = 93;
constexpr int32_t kNameSize = 40;
constexpr uint32_t kLabelColour = 0xE0E0E0;

// Starts as kOobPlayersTeam, so until a team is set OrderOfBattleViewingTeam asks the local
// session again at each call.
int gViewingTeam = kOobPlayersTeam;
// All start false: a row added before its country's filter is turned on goes into the tree but
// stays invisible.
std::array<bool, kOobCountries> gFilters{};
// Keyed by campaign id. Each element carries a copy of its division's base, so the base survives
// the loss of single elements, and an element without one is recognised as new.
std::unordered_map<uint16_t, int> gDivisionBases;

const char* Text(int32_t id) { return MenuString(id); }

int TeamOfCountry(int country) { return GetCountryTeam(country); }

std::string NameOf(CampBaseClass& entity) {
  char name[kNameSize + 1] = {};
  entity.GetName(name, sizeof name, entity.IsObjective() ? 1 : 0);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented letters can have in a plain char.
  if (entity.IsObjective()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::string StatusText(int percent) {
  char text[64];
  std::snprintf(text, sizeof text, "%1d%% %s", percent, Text(kStatusText));
  return text;
}

std::string CountText(int n, const char* what) {
  char text[80];
  std::snprintf(text, sizeof text, "%1d %s", n, what);
  return text;
}

// A viewing team of -1 ends the test before GetRelations, so that call never gets a negative
// viewer and nothing is hidden. Otherwise a relation above 2 hides the exact strength.
bool HiddenEnemy(int team) {
  const int viewing = OrderOfBattleViewingTeam();
  return g_bHideEnemyOrders && viewing >= 0 && GetRelations(viewing, team) > 2;
}

// The lower bound of 1 avoids a division by zero for a unit with no full strength, and the cap
// covers one above it: 18 vehicles of 24 give 75, 30 of 24 give 125, shown as 100.
int UnitPercent(UnitClass& unit) {
  const int full = std::max(1, unit.CountFullStrength());
  return std::min(100, unit.CountVehicles() * 100 / full);
}

// Null for a missing database, a null id or an id that names no unit; the division loops below
// skip such elements instead of failing.
UnitClass* UnitOf(VU_ID id) {
  return vuDatabase != nullptr && id != VU_ID{} ? dynamic_cast<UnitClass*>(vuDatabase->Find(id)) : nullptr;
}

// A plain text row (a group's text, or the header's stand-in).
C_Text* MakeLabel(const C_TreeList& tree, int32_t id, const char* text) {
  auto* label = new C_Text();
  label->Setup(id, C_TYPE_NORMAL);
  label->SetFont(tree.GetFont());
  label->SetFixedWidth(kNameSize);
  label->SetText(text);
  label->SetFGColor(kLabelColour);
  return label;
}

// For controls the tree did not take. Cleanup must come before the delete, while the control still
// exists.
void Destroy(C_Base* control) {
  if (control == nullptr) return;
  control->Cleanup();
  delete control;
}

// Adds under the parent, or under the tree's root when the parent is null. On failure the item is
// deleted but the control is left alone: the caller still owns it and has to destroy it.
C_TreeList::Item* AddUnder(C_TreeList& tree, C_TreeList::Item* parent, int32_t id, int32_t type, C_Base* control) {
  C_TreeList::Item* item = tree.CreateItem(id, type, control);
  const int added = item == nullptr ? 0 : parent != nullptr ? tree.AddChildItem(parent, item) : tree.AddItem(tree.GetRoot(), item);
  if (added != 0) return item;
  delete item;
  return nullptr;
}

// Sets the flag either way, so the result does not depend on the state the control was made in.
void ShowIfFiltered(C_Base& control, int country) {
  if (OrderOfBattleFilter(country)) {
    control.SetFlagBitOff(C_BIT_INVISIBLE);
  } else {
    control.SetFlagBitOn(C_BIT_INVISIBLE);
  }
}

// The entity row of a unit, task force or objective, with its icon, name and status.
C_EntityItem* MakeEntityItem(C_TreeList& tree, CampBaseClass& entity, bool taskForce, bool adding) {
  auto* row = new C_EntityItem();
  const C_EntityItem::Layout& layout = taskForce ? C_EntityItem::kTaskForceLayout : C_EntityItem::kUnitLayout;
  row->Setup(entity.GetCampID(), C_TYPE_NORMAL, layout, 2);
  row->SetFont(tree.GetFont());
  const int32_t x = taskForce ? 40 : 15, textX = taskForce ? 84 : 35;
  row->SetIcon(x, TeamIconImage(entity));
  row->SetVUID(entity.Id());
  // User number 0 holds the owner country, not the team; UpdateOrderOfBattleItem writes it again
  // when the row is brought up to date.
  row->SetUserNumber(0, entity.GetOwner());
  // Worked out once for both the stored percentage and the text, so the two cannot disagree.
  const int percent = OrderOfBattlePercent(entity, adding);
  row->SetPercent(static_cast<uint8_t>(percent));
  row->SetText(0, textX, 0, NameOf(entity).c_str());
  row->SetText(1, textX, 15, StatusText(percent).c_str());
  row->SetCallback(OrderOfBattleItemCB);
  return row;
}

// Used both when the row is made and when it is updated, so a count added here shows up in both
// cases.
void FillSquadronTexts(C_SquadronItem& row, UnitClass& squadron) {
  const int players = SquadronPlayerCount(squadron.Id());
  const auto* pilots = dynamic_cast<SquadronClass*>(&squadron);
  const int available = pilots != nullptr ? pilots->CountAvailablePilots() : 0;
  row.SetVehicles(squadron.CountVehicles());
  row.SetPilots(available);
  row.SetPlayers(players);
  // The aircraft name comes from the vehicle type in slot 0 alone; without class data for it the
  // row shows the bare number.
  const VehicleClassData* aircraft = GetVehicleData(squadron.GetSlotVehicleType(0));
  row.SetText(C_SquadronItem::kAircraft, 54, 20,
              CountText(squadron.CountVehicles(), aircraft != nullptr ? aircraft->Name() : "").c_str());
  // The text counts players as pilots too, while SetPilots above gets only the available ones: 12
  // available and 2 players read as 14.
  row.SetText(C_SquadronItem::kPilots, 160, 20, CountText(available + players, Text(kPilotsText)).c_str());
  row.SetText(C_SquadronItem::kPlayers, 54, 35, CountText(players, Text(kPlayersText)).c_str());
}

C_SquadronItem* MakeSquadronItem(C_TreeList& tree, UnitClass& squadron) {
  auto* row = new C_SquadronItem();
  row->Setup(squadron.GetCampID(), C_TYPE_NORMAL);
  row->SetFont(tree.GetFont());
  row->SetIcon(23, ClassIconImage(squadron));
  row->SetVUID(squadron.Id());
  row->SetUserNumber(0, squadron.GetOwner());
  row->SetText(C_SquadronItem::kName, 54, 5, NameOf(squadron).c_str());
  FillSquadronTexts(*row, squadron);
  row->SetCallback(SquadronItemCB);
  return row;
}

// Chooses the row by the entity's kind. Any kind not listed gives null, and AddOrderOfBattleItem
// then adds nothing, even if the entity has a category.
C_Base* MakeRow(C_TreeList& tree, CampBaseClass& entity) {
  auto* unit = dynamic_cast<UnitClass*>(&entity);
  if (entity.IsSquadron() && unit != nullptr) return MakeSquadronItem(tree, *unit);
  if (entity.IsBattalion() || entity.IsBrigade()) return MakeEntityItem(tree, entity, false, true);
  if (entity.IsTaskForce()) return MakeEntityItem(tree, entity, true, true);
  if (entity.IsObjective()) return MakeEntityItem(tree, entity, false, true);
  return nullptr;
}

// A group row is made when its first objective arrives and found by its identifier afterwards, so
// a team has no rows for groups it holds nothing of.
C_TreeList::Item* ObjectiveGroup(C_TreeList& tree, C_TreeList::Item* header, int team, uint32_t group) {
  const int32_t id = OobGroupID(team, group);
  if (C_TreeList::Item* item = tree.Find(id)) return item;
  C_Text* label = MakeLabel(tree, id, Text(ObjectiveGroupText(group)));
  C_TreeList::Item* item = AddUnder(tree, header, id, C_TYPE_MENU, label);
  if (item == nullptr) Destroy(label);
  return item;
}

// Null in gives null out, so the result of a failed add can be passed straight in and is seen by
// ParentOf as a missing parent.
C_TreeList::Item* ItemOf(C_Base* control) {
  auto* row = dynamic_cast<C_EntityItem*>(control);
  return row != nullptr ? row->GetTreeItem() : nullptr;
}

// The division's row, made when missing; null when it cannot be.
C_TreeList::Item* DivisionParent(C_TreeList& tree, UnitClass& unit) {
  DivisionClass* division = GetDivisionOfUnit(&unit);
  if (division == nullptr) return nullptr;
  // The search uses the unit's own team. If it finds nothing, AddDivisionItem searches again under
  // the representative's team before making a row.
  if (C_TreeList::Item* item = tree.Find(OobDivisionID(TeamOfCountry(unit.GetOwner()), division->divisionId))) return item;
  return ItemOf(AddDivisionItem(division));
}

// A battalion's parent is taken only when it is a brigade; anything else (a damaged file, a
// message naming a battalion) leaves the battalion placed as one without a brigade.
UnitClass* ParentBrigade(UnitClass& battalion) {
  UnitClass* parent = battalion.GetUnitParent();
  if (parent == nullptr || parent->IsBrigade()) return parent;
  // One warning per run: the same battalion can come through here again at every add.
  static bool logged = false;
  if (!logged) {
    logged = true;
    LogPrint(LogCat::gui, LogLevel::warn, "order of battle: battalion %u names unit %u as its brigade, which is no brigade",
               static_cast<unsigned>(battalion.GetCampID()), static_cast<unsigned>(parent->GetCampID()));
  }
  return nullptr;
}

// Where the row goes; null when a parent is needed and cannot be added. *failed says which.
C_TreeList::Item* ParentOf(C_TreeList& tree, CampBaseClass& entity, C_TreeList::Item* header, const OobKind& kind,
                           bool* failed) {
  *failed = false;
  const int team = TeamOfCountry(entity.GetOwner());
  auto* unit = dynamic_cast<UnitClass*>(&entity);
  // Tested first, so an entity of this category goes under its group whatever else it is.
  // Objectives of other categories, such as an airbase shown under air, fall through to the
  // header.
  if (kind.category == kOobObjectives) {
    C_TreeList::Item* group = ObjectiveGroup(tree, header, team, kind.group);
    *failed = group == nullptr;
    return group;
  }
  if (unit != nullptr && entity.IsSquadron()) {
    // A squadron is never another squadron's base: two naming each other would add each other
    // without end.
    CampBaseClass* airbase = unit->GetUnitAirbase();
    if (airbase == nullptr || airbase == &entity || airbase->IsSquadron()) return header;
    C_TreeList::Item* base = tree.Find(airbase->GetCampID());
    // The base's row has to exist before the squadron can hang under it, so it is added here with
    // its own parents. That nested add may itself fail, which leaves the squadron out of the tree
    // too.
    if (base == nullptr) base = ItemOf(AddOrderOfBattleItem(airbase));
    *failed = base == nullptr;
    return base;
  }
  if (unit != nullptr && entity.IsBattalion()) {
    // The brigade is tried before the division: a battalion with a brigade hangs under that, and
    // only one without goes directly under the division below.
    if (UnitClass* brigade = ParentBrigade(*unit)) {
      C_TreeList::Item* parent = tree.Find(brigade->GetCampID());
      if (parent == nullptr) parent = ItemOf(AddOrderOfBattleItem(brigade));
      *failed = parent == nullptr;
      return parent;
    }
  }
  // Division number 0 means no division; such a brigade or battalion drops through to the land
  // header's level.
  if (unit != nullptr && (entity.IsBattalion() || entity.IsBrigade()) && unit->GetUnitDivision() != 0) {
    C_TreeList::Item* division = DivisionParent(tree, *unit);
    *failed = division == nullptr;
    return division;
  }
  return header;
}

// Gives an empty string, not null, for a missing item, control or text, so the comparison can read
// the first character unchecked.
const char* ItemText(const C_TreeList::Item* item) {
  if (item == nullptr || item->control == nullptr) return "";
  if (auto* row = dynamic_cast<const C_EntityItem*>(item->control)) return row->GetText(0);
  if (auto* label = dynamic_cast<const C_Text*>(item->control)) return label->GetText() != nullptr ? label->GetText() : "";
  return "";
}

bool DigitLed(const char* text) { return std::isdigit(static_cast<unsigned char>(text[0])) != 0; }

// The function argument picks what is summed: present vehicles for the percentage, full strengths
// for the stored base.
int SumVehicles(const DivisionClass& division, int (*value)(UnitClass&)) {
  int sum = 0;
  for (const VU_ID& id : division.units) {
    if (UnitClass* unit = UnitOf(id)) sum += value(*unit);
  }
  return sum;
}

void SetBaseOfAll(const DivisionClass& division, int base) {
  for (const VU_ID& id : division.units) {
    if (UnitClass* unit = UnitOf(id)) gDivisionBases[unit->GetCampID()] = base;
  }
}

// The division's percentage, the base grown by new elements (or cleared at 0 %).
int DivisionPercent(const DivisionClass& division) {
  int oldBase = 0, newVehicles = 0;
  bool someNew = false;
  for (const VU_ID& id : division.units) {
    UnitClass* unit = UnitOf(id);
    if (unit == nullptr) continue;
    const int base = DivisionBaseOf(*unit);
    // No stored base marks an element that joined after the base was set; its present vehicles are
    // what it adds.
    if (base == 0) {
      someNew = true;
      newVehicles += unit->CountVehicles();
    }
    oldBase = std::max(oldBase, base);
  }
  int base = oldBase;
  // Grows the base only when one exists and the newcomers have vehicles. With a base of 100 and a
  // new element of 20 vehicles it becomes 120 for all elements, so the next call no longer sees
  // the newcomer as new and does not add it twice.
  if (someNew && oldBase > 0 && oldBase + newVehicles > oldBase) {
    base = oldBase + newVehicles;
    SetBaseOfAll(division, base);
  }
  // Counts old and new elements alike: 90 vehicles against the grown base of 120 give 75.
  const int current = SumVehicles(division, [](UnitClass& u) { return u.CountVehicles(); });
  const int percent = std::min(100, current * 100 / std::max(1, base));
  // After this every element reads as having no base, and the growth above stays off until
  // StoreDivisionBase runs again.
  if (percent == 0) SetBaseOfAll(division, 0);
  return percent;
}

// Hides by the representative's team, without the spotting test that single units get in
// OrderOfBattlePercent.
int DivisionShownPercent(const DivisionClass& division, const UnitClass& representative) {
  const int percent = DivisionPercent(division);
  return HiddenEnemy(TeamOfCountry(representative.GetOwner())) ? CoarseStrength(percent) : percent;
}

}  // namespace

int32_t OobHeaderID(int team, uint32_t category) { return static_cast<int32_t>(static_cast<uint32_t>(team) << 24 | category); }
int32_t OobGroupID(int team, uint32_t group) { return static_cast<int32_t>(static_cast<uint32_t>(team) << 24 | group); }
// The cast to 16 bits keeps the division id out of the category and team bits: team 2, division 5
// gives 0x02010005.
int32_t OobDivisionID(int team, int divisionId) {
  return static_cast<int32_t>(static_cast<uint32_t>(team) << 24 | 0x10000u | static_cast<uint16_t>(divisionId));
}
// The low 16 bits must not be zero, because the air header of a team has the same 0x10000 bit with
// nothing below it: 0x02010000 is team 2's air header, 0x02010005 its division 5.
bool IsOobDivisionID(int32_t id) { return (id & 0xFF0000) == 0x10000 && (id & 0xFFFF) != 0; }

C_Window* OrderOfBattleWindow() { return gMainHandler != nullptr ? gMainHandler->FindWindow(kOobWindowID) : nullptr; }

C_TreeList* OrderOfBattleTree() {
  C_Window* window = OrderOfBattleWindow();
  return window != nullptr ? dynamic_cast<C_TreeList*>(window->FindControl(kOobTreeID)) : nullptr;
}

void SetOrderOfBattleViewingTeam(int team) { gViewingTeam = team; }

int OrderOfBattleViewingTeam() {
  if (gViewingTeam != kOobPlayersTeam) return gViewingTeam;
  const VortanSessionEntity* local = LocalSession();
  // Without a local session the answer is -1, which HiddenEnemy takes as seeing everything
  // exactly.
  return local != nullptr ? local->GetTeam() : -1;
}

bool OrderOfBattleFilter(int country) { return country >= 0 && country < kOobCountries && gFilters[static_cast<size_t>(country)]; }

void SetOrderOfBattleFilter(int country, bool on) {
  if (country >= 0 && country < kOobCountries) gFilters[static_cast<size_t>(country)] = on;
}

// Rounds down to the step below, so 60 gives 50 and 24 gives 10. Values of 9 and less pass
// unchanged, which keeps 0 distinct from a weak unit.
int CoarseStrength(int percent) {
  if (percent >= 100) return percent;
  if (percent >= 75) return 75;
  if (percent >= 50) return 50;
  if (percent >= 25) return 25;
  if (percent > 9) return 10;
  return percent;
}

int OrderOfBattlePercent(CampBaseClass& entity, bool adding) {
  if (entity.IsObjective()) return entity.GetObjectiveStatus();
  auto* unit = dynamic_cast<UnitClass*>(&entity);
  if (unit == nullptr) return 0;
  const int percent = UnitPercent(*unit);
  // On an add only battalions go on to the coarse rule; an update passes false, so every unit kind
  // is then subject to it.
  if (adding && !entity.IsBattalion()) return percent;
  const int viewing = OrderOfBattleViewingTeam();
  const bool spotted = viewing >= 0 && entity.IsSpottedBy(static_cast<uint8_t>(viewing));
  return HiddenEnemy(TeamOfCountry(entity.GetOwner())) && !spotted ? CoarseStrength(percent) : percent;
}

// Returns 1 when the new item belongs before the chain item, otherwise 0; equal items give 0, as
// does a null one.
int CompareOrderOfBattleItems(C_TreeList::Item* chainItem, C_TreeList::Item* newItem) {
  if (chainItem == nullptr || newItem == nullptr) return 0;
  if (newItem->type != chainItem->type) return newItem->type < chainItem->type ? 1 : 0;
  const char* a = ItemText(newItem);
  const char* b = ItemText(chainItem);
  const bool digitA = DigitLed(a), digitB = DigitLed(b);
  if (digitA != digitB) return digitA ? 1 : 0;
  // Compares by value so that "2nd" comes before "10th", which text order would reverse. Equal
  // numbers fall through to the text comparison.
  if (digitA) {
    const long na = std::strtol(a, nullptr, 10), nb = std::strtol(b, nullptr, 10);
    if (na != nb) return na < nb ? 1 : 0;
  }
  return strcasecmp(a, b) < 0 ? 1 : 0;
}

C_Base* AddOrderOfBattleItem(CampBaseClass* entity) {
  C_TreeList* tree = OrderOfBattleTree();
  if (tree == nullptr || entity == nullptr) return nullptr;
  const OobKind kind = OrderOfBattleKindOf(*entity);
  if (kind.category == 0) return nullptr;
  const int team = TeamOfCountry(entity->GetOwner());
  C_TreeList::Item* header = tree->Find(OobHeaderID(team, kind.category));
  // Checked before anything is allocated: without the header there is no place for the row.
  if (header == nullptr) return nullptr;
  if (C_TreeList::Item* item = tree->Find(entity->GetCampID())) return item->control;
  C_Base* control = MakeRow(*tree, *entity);
  if (control == nullptr) return nullptr;
  ShowIfFiltered(*control, entity->GetOwner());
  bool failed = false;
  // Can add other rows through a nested call to this function or AddDivisionItem. Those parents
  // stay in the tree even if this row then fails.
  C_TreeList::Item* parent = ParentOf(*tree, *entity, header, kind, &failed);
  C_TreeList::Item* item = failed ? nullptr : AddUnder(*tree, parent, entity->GetCampID(), C_TYPE_ITEM, control);
  if (item == nullptr) {
    Destroy(control);
    return nullptr;
  }
  // The cast is unchecked, so every control MakeRow returns must be a C_EntityItem. ItemOf depends
  // on the link set here to find a parent that was just added.
  static_cast<C_EntityItem*>(control)->SetTreeItem(item);
  return control;
}

UnitClass* DivisionRepresentative(const DivisionClass& division) {
  UnitClass* first = nullptr;
  for (const VU_ID& id : division.units) {
    UnitClass* unit = UnitOf(id);
    if (unit == nullptr) continue;
    // A matching sub-type wins at once; the first element found in the database is kept only as
    // the fallback.
    if (unit->ClassByte(VU_STYPE) == division.dominantType) return unit;
    if (first == nullptr) first = unit;
  }
  return first;
}

C_Base* AddDivisionItem(DivisionClass* division) {
  C_TreeList* tree = OrderOfBattleTree();
  UnitClass* representative = division != nullptr ? DivisionRepresentative(*division) : nullptr;
  if (tree == nullptr || representative == nullptr) return nullptr;
  const int team = TeamOfCountry(representative->GetOwner());
  C_TreeList::Item* header = tree->Find(OobHeaderID(team, kOobLand));
  if (header == nullptr) return nullptr;
  const int32_t id = OobDivisionID(team, division->divisionId);
  // An existing row is returned before a new one is made, so repeated calls from several elements
  // share one division row.
  if (C_TreeList::Item* item = tree->Find(id)) return item->control;
  auto* row = new C_EntityItem();
  row->Setup(id, C_TYPE_NORMAL, C_EntityItem::kUnitLayout, 2);
  row->SetFont(tree->GetFont());
  row->SetIcon(15, TeamIconImage(*representative));
  row->SetUserNumber(0, representative->GetOwner());
  char name[kNameSize + 1] = {};
  division->GetName(name, sizeof name, 0);
  const int percent = DivisionShownPercent(*division, *representative);
  row->SetPercent(static_cast<uint8_t>(percent));
  row->SetText(0, 35, 0, name);
  row->SetText(1, 35, 15, StatusText(percent).c_str());
  row->SetCallback(OrderOfBattleItemCB);
  ShowIfFiltered(*row, representative->GetOwner());
  C_TreeList::Item* item = AddUnder(*tree, header, id, C_TYPE_MENU, row);
  if (item == nullptr) {
    Destroy(row);
    return nullptr;
  }
  row->SetTreeItem(item);
  return row;
}

void UpdateOrderOfBattleItem(CampBaseClass* entity) {
  C_TreeList* tree = OrderOfBattleTree();
  C_TreeList::Item* item = tree != nullptr && entity != nullptr ? tree->Find(entity->GetCampID()) : nullptr;
  if (item == nullptr) return;
  auto* unit = dynamic_cast<UnitClass*>(entity);
  // Squadron rows are tried first because they have their own set of texts and no percentage; they
  // return before the strength code below.
  if (auto* squadron = dynamic_cast<C_SquadronItem*>(item->control); squadron != nullptr && unit != nullptr) {
    FillSquadronTexts(*squadron, *unit);
    squadron->Refresh();
    return;
  }
  auto* row = dynamic_cast<C_EntityItem*>(item->control);
  if (row == nullptr) return;
  row->SetUserNumber(0, entity->GetOwner());
  const int percent = OrderOfBattlePercent(*entity, false);
  row->SetPercent(static_cast<uint8_t>(percent));
  row->SetText(1, StatusText(percent).c_str());
  row->Refresh();
}

void UpdateDivisionItem(DivisionClass* division, UnitClass* representative) {
  C_TreeList* tree = OrderOfBattleTree();
  if (tree == nullptr || division == nullptr || representative == nullptr) return;
  // The identifier contains the team, so the row is found only while the representative's team is
  // the one it was added under.
  C_TreeList::Item* item = tree->Find(OobDivisionID(TeamOfCountry(representative->GetOwner()), division->divisionId));
  auto* row = item != nullptr ? dynamic_cast<C_EntityItem*>(item->control) : nullptr;
  if (row == nullptr) return;
  const int percent = DivisionShownPercent(*division, *representative);
  row->SetPercent(static_cast<uint8_t>(percent));
  row->SetText(1, StatusText(percent).c_str());
  row->Refresh();
}

// Elements of 48, 48 and 24 vehicles at full strength each get 120, replacing whatever base they
// had.
void StoreDivisionBase(const DivisionClass& division) {
  SetBaseOfAll(division, SumVehicles(division, [](UnitClass& u) { return u.CountFullStrength(); }));
}

// Uses find rather than the index operator, so asking about an unknown unit does not create an
// entry.
int DivisionBaseOf(const UnitClass& unit) {
  const auto found = gDivisionBases.find(unit.GetCampID());
  return found != gDivisionBases.end() ? found->second : 0;
}

void ForgetDivisionBases() { gDivisionBases.clear(); }
