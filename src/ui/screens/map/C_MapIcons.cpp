// Which team's lists an entity's icon goes to, and what the icon of each kind of entity shows.
#include <cstdio>
#include <string>

#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/CompositeRows.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/EntityKindTables.h"
#include "ui/screens/map/MapIconContents.h"
#include "ui/text/C_StringTable.h"
#include "vu/base/VuEntityType.h"

int gMapPlayerTeam = 0;

namespace {

constexpr int kAllied = 1, kAtWar = 5;
// Label lengths of the kinds.
constexpr size_t kObjectiveLabel = 127, kGroundLabel = 49, kSquadronLabel = 39;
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
  C_MapIcon* list = MapIconListFor(*unit);
  if (list == nullptr) return nullptr;
  const std::string label = NameOf(*unit, kGroundLabel);
  // A battalion's icon carries its strength and, under it, the mark and number labels (a third
  // number of 100 asks for them; the update writes their texts).
  int32_t strength = 0, labels = 0;
  if (unit->IsBattalion()) {
    strength = UnitStrengthPercent(unit->CountVehicles(), unit->CountFullStrength());
    labels = 100;
    LogPrint(LogCat::gui, LogLevel::trace, "Adding battalion %s on map", label.c_str());
  }
  return list->AddIconToList(unit->GetCampID(), static_cast<int16_t>(unit->ClassByte(VU_STYPE)), KindIconImage(*unit),
                             MapX(*unit), MapY(*this, *unit), Draggable(), label.c_str(), 0, 0, labels, strength, 0, 0);
}

MapIconEntry* C_Map::AddFlight(UnitClass* flight, int viewingTeam) {
  if (flight == nullptr) return nullptr;
  const std::string label = flight->GetTeam() == viewingTeam ? NameOf(*flight, kObjectiveLabel) : FlightTypeName(*flight);
  const uint32_t kind = FlightKindOfSubType(flight->ClassByte(VU_STYPE));
  return AddIcon(MapIconListFor(*flight), flight->GetCampID(), static_cast<int16_t>(kind), KindIconImage(*flight),
                 MapX(*flight), MapY(*this, *flight), Draggable(), label.c_str());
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
