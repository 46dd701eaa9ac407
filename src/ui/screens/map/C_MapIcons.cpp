// Which team's lists an entity's icon goes to, and what the icon of each kind of entity shows.
#include <cstdio>
#include <string>

#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/CompositeRows.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/EntityKindTables.h"
#include "ui/screens/map/MapIconContents.h"
#include "ui/text/C_StringTable.h"
#include "vortlib/entities/GridCell.h"
#include "vu/base/VuEntityType.h"

int gMapPlayerTeam = 0;

namespace {

constexpr int kAllied = 1, kAtWar = 5;
// Label lengths of the kinds.
constexpr size_t kObjectiveLabel = 127, kGroundLabel = 49, kSquadronLabel = 39, kDivisionLabel = 39;
// Icon group bits: the ground or task force kind, and the task force group.
constexpr uint32_t kGroundKindBits = 0xFFF, kTaskForceGroup = 0x8000000;
constexpr int32_t kSquadronImage = 10117, kPackageImage = 10118;
constexpr int32_t kPackageText = 91;

std::string NameOf(CampBaseClass& entity, size_t longest) {
  char name[160] = {};
  entity.GetName(name, sizeof name, 0);
  std::string text = name;
  if (text.size() > longest) text.resize(longest);
  return text;
}

// North up: (east feet, map height - north feet).
float MapX(const CampBaseClass& entity) { return static_cast<float>(entity.YPos()); }
float MapY(const C_Map& map, const CampBaseClass& entity) { return map.MapHeightFeet() - static_cast<float>(entity.XPos()); }

int16_t Draggable() { return TheCampaign.HasFlags(CampFlag::teEdit) ? 1 : 0; }

// Relation colouring: the special squadron mode in a campaign, or in a tactical engagement that
// is not being edited.
bool RelationColouring() {
  if (!SpecialSquadronMode) return false;
  if (TheCampaign.HasFlags(CampFlag::tacticalEngagement)) return !TheCampaign.HasFlags(CampFlag::teEdit);
  return !TheCampaign.HasFlags(CampFlag::noCampaignModel);
}

// The numbers a ground unit's icon is made with.
struct GroundIconNumbers {
  int32_t first = 0, second = 0;  // the left and right number labels
  int32_t strength = 0;           // a battalion's: its lower number, count and user value
  int32_t imageSet = 0;
};

// Level 1 (brigades) shows the unit's own number; level 2 (battalions) its parent's and its own.
// A battalion's image set starts as the icon's update keeps it: odd under a player's order
// (unit flag 0x10), one more pair up while engaged (0x40).
GroundIconNumbers GroundNumbers(UnitClass& unit, int level) {
  GroundIconNumbers numbers;
  if (level == 1) {
    numbers.first = unit.GetNameId();
  } else if (level == 2) {
    const UnitClass* parent = unit.GetUnitParent();
    numbers.first = parent != nullptr ? parent->GetNameId() : 0;
    numbers.second = unit.GetNameId();
  }
  if (unit.IsBattalion()) {
    numbers.strength = UnitStrengthPercent(unit.CountVehicles(), unit.CountFullStrength());
    const uint32_t flags = unit.GetUnitFlags();
    numbers.imageSet = ((flags & UnitFlag::commanded) != 0 ? 1 : 0) | ((flags & UnitFlag::engaged) != 0 ? 2 : 0);
  }
  return numbers;
}

// The division's first element of its dominant type, else its first element.
UnitClass* DivisionElement(DivisionClass& division) {
  UnitClass* first = division.GetFirstElement();
  for (UnitClass* unit = first; unit != nullptr; unit = division.GetNextElement()) {
    if (unit->ClassByte(VU_STYPE) == division.dominantType) return unit;
  }
  return first;
}

}  // namespace

int C_Map::IconTeamIndex(int team) {
  const bool relations = RelationColouring();
  gMapRelationColours = relations;
  if (!relations) return team;
  const int relation = GetRelations(gMapPlayerTeam, team);
  return relation == kAllied ? 0 : relation == kAtWar ? 1 : 2;
}

MapIconEntry* C_Map::AddIcon(C_MapIcon* list, int32_t id, int16_t type, int32_t image, float x, float y, int16_t drag,
                             const char* label) {
  if (list == nullptr) return nullptr;
  return list->AddIconToList(id, type, image, x, y, drag, label, 0, 0, 0, 0, 0, 0);
}

MapIconEntry* C_Map::AddObjective(CampBaseClass* objective) {
  if (objective == nullptr) return nullptr;
  const uint32_t category = GetEntityGroupFlag(objective);
  if (category == 0 || ObjectiveIndex(category) < 0) return nullptr;
  const std::string label = NameOf(*objective, kObjectiveLabel);
  return AddIcon(MapIconListFor(*objective), objective->GetCampID(), static_cast<int16_t>(category), KindIconImage(*objective),
                 MapX(*objective), MapY(*this, *objective), 0, label.c_str());
}

MapIconEntry* C_Map::AddGroundUnit(UnitClass* unit) {
  if (unit == nullptr) return nullptr;
  const uint32_t group = GetUnitIconGroup(unit);
  const int team = IconTeamIndex(unit->GetTeam());
  if (team < 0 || team >= kTeams) return nullptr;
  const Team& lists = teams_[static_cast<size_t>(team)];
  const std::string label = NameOf(*unit, kGroundLabel);
  GroundIconNumbers numbers;
  C_MapIcon* list = nullptr;
  if ((group & kGroundLevelMask) != 0) {
    const int kind = GroundKindIndex(group & kGroundKindBits), level = GroundLevelIndex(group);
    if (lists.ground == nullptr || kind < 0 || level < 0) return nullptr;
    list = lists.ground->lists[static_cast<size_t>(kind)][static_cast<size_t>(level)].get();
    numbers = GroundNumbers(*unit, level);
    if (unit->IsBattalion()) LogPrint(LogCat::gui, LogLevel::trace, "Adding battalion %s on map", label.c_str());
  } else if ((group & kTaskForceGroup) != 0) {
    const int kind = TaskForceIndex(group & kGroundKindBits);
    if (lists.taskForces == nullptr || kind < 0) return nullptr;
    list = lists.taskForces->lists[static_cast<size_t>(kind)].get();
  }
  if (list == nullptr) return nullptr;
  return list->AddIconToList(unit->GetCampID(), static_cast<int16_t>(unit->ClassByte(VU_STYPE)), KindIconImage(*unit),
                             MapX(*unit), MapY(*this, *unit), Draggable(), label.c_str(), numbers.first, numbers.second,
                             numbers.strength, numbers.strength, numbers.imageSet, numbers.strength);
}

MapIconEntry* C_Map::AddDivision(DivisionClass* division) {
  if (division == nullptr) return nullptr;
  UnitClass* element = DivisionElement(*division);
  if (element == nullptr) return nullptr;
  const int kind = GroundKindIndex(GetIconGroupBySubType(division->dominantType) & kGroundKindBits);
  const int team = IconTeamIndex(division->Team());
  if (kind < 0 || team < 0 || team >= kTeams || teams_[static_cast<size_t>(team)].ground == nullptr) return nullptr;
  constexpr size_t kDivisionLevel = 0;
  C_MapIcon* list = teams_[static_cast<size_t>(team)].ground->lists[static_cast<size_t>(kind)][kDivisionLevel].get();
  const int32_t key = C_UnitViewManager::kDivisionKey | static_cast<uint16_t>(division->divisionId);
  if (list == nullptr || list->FindIcon(key) != nullptr) return nullptr;
  int vehicles = 0, full = 0;
  for (UnitClass* unit = division->GetFirstElement(); unit != nullptr; unit = division->GetNextElement()) {
    vehicles += unit->CountVehicles();
    full += unit->CountFullStrength();
  }
  char name[80] = {};
  division->GetName(name, sizeof name, 0);
  std::string label = name;
  if (label.size() > kDivisionLabel) label.resize(kDivisionLabel);
  // Grid x is east, grid y north (north up on the map).
  const float x = GridToFeet(division->centreX);
  const float y = heightFeet_ - GridToFeet(division->centreY);
  // The number label shows the division's number (its thousands, the team, are dropped there).
  return list->AddIconToList(key, 0, kDivisionIconImage, x, y, 0, label.c_str(), division->divisionId, 0, 0,
                             UnitStrengthPercent(vehicles, full), 0, 0);
}

MapIconEntry* C_Map::AddFlight(UnitClass* flight, int viewingTeam) {
  if (flight == nullptr) return nullptr;
  const std::string label = flight->GetTeam() == viewingTeam ? NameOf(*flight, kObjectiveLabel) : FlightTypeName(*flight);
  const uint32_t kind = FlightKindOfSubType(flight->ClassByte(VU_STYPE));
  // The list's eight image sets are the eight headings; "no heading" (8) takes the first.
  const auto* asFlight = dynamic_cast<const FlightClass*>(flight);
  const int32_t imageSet = asFlight != nullptr ? asFlight->GetHeading() & 7 : 0;
  C_MapIcon* list = MapIconListFor(*flight);
  if (list == nullptr) return nullptr;
  return list->AddIconToList(flight->GetCampID(), static_cast<int16_t>(kind), KindIconImage(*flight), MapX(*flight),
                             MapY(*this, *flight), Draggable(), label.c_str(), 0, 0, 0, 0, imageSet, 0);
}

MapIconEntry* C_Map::AddSquadron(UnitClass* squadron) {
  if (squadron == nullptr) return nullptr;
  const std::string label = NameOf(*squadron, kSquadronLabel);
  CampBaseClass* base = squadron->GetUnitAirbase();
  const std::string where = base == nullptr ? "Unknown" : base->IsObjective() ? NameOf(*base, kObjectiveLabel)
                                                          : base->IsUnit()    ? "Unit"
                                                                              : "Unknown";
  LogPrint(LogCat::gui, LogLevel::trace, "Adding %s to %s on map", label.c_str(), where.c_str());
  return AddIcon(MapIconListFor(*squadron), squadron->GetCampID(), static_cast<int16_t>(GetEntityGroupFlag(squadron)),
                 kSquadronImage, MapX(*squadron), MapY(*this, *squadron), 0, label.c_str());
}

MapIconEntry* C_Map::AddPackage(UnitClass* package) {
  if (package == nullptr) return nullptr;
  const char* text = gStringTable != nullptr ? gStringTable->GetString(kPackageText) : nullptr;
  char label[80];
  std::snprintf(label, sizeof label, "%s %1ld", text != nullptr ? text : "", static_cast<long>(package->GetCampID()));
  return AddIcon(MapIconListFor(*package), package->GetCampID(), static_cast<int16_t>(GetEntityGroupFlag(package)),
                 kPackageImage, MapX(*package), MapY(*this, *package), 0, label);
}
