/*
 * Turns campaign entities, group flags and team flag or colour numbers into the text IDs, image
 * IDs and colours the order of battle displays. The functions read constant tables and keep no
 * state of their own; images come from gImageList. Keys outside a table get 0, -1, null or an
 * empty value, so callers must be ready for these.
 */
#include "ui/screens/campaign/OrderOfBattleTables.h"

#include <array>
#include <iterator>

#include "campaign/entities/CampBase.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/ResRecord.h"
#include "ui/screens/map/EntityKindTables.h"
#include "vu/base/VuEntityType.h"

namespace {

constexpr std::pair<uint32_t, int32_t> kGroupTexts[] = {{1, 103},   {2, 104},   {4, 97},    {8, 105},
                                                        {16, 107},  {32, 108},  {64, 90},   {128, 110},
                                                        {256, 106}, {512, 109}, {1024, 111}};
constexpr uint32_t kSubTypeOrder[] = {0x2000, 2, 1, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 4096, 2048};

// Rows are colours 0 to 8. Rows 4 to 7 repeat the last two columns of rows 0 to 3, while the first
// two columns differ in every row.
constexpr int32_t kIconResources[9][4] = {
    {565120012, 565120013, 565122000, 565122001}, {565120004, 565120005, 565122002, 565122003},
    {565120000, 565120001, 565122004, 565122005}, {565120002, 565120003, 565122006, 565122007},
    {565120008, 565120009, 565122000, 565122001}, {565120014, 565120015, 565122002, 565122003},
    {565120010, 565120011, 565122004, 565122005}, {565120006, 565120007, 565122006, 565122007},
    {565121100, 565121101, 565123000, 565123001},
};

constexpr TeamFlagImages kFlagImages[7] = {{52006, 52000, 52046}, {52010, 52004, 52050}, {52011, 52005, 52051},
                                           {52009, 52003, 52049}, {52008, 52002, 52048}, {52007, 52001, 52047},
                                           {52037, 52032, 52038}};
constexpr uint32_t kTeamColours[7] = {0x008000, 0xFFA000, 0x18528C, 0x00A8FF, 0x00FFFF, 0x0000FF, 0x8C8439};

C_ResEntry* ImageIn(int32_t resource, int index) {
  // Index 0 or below means no image. An entry of another kind is also answered with null, so
  // callers only ever get an image.
  if (gImageList == nullptr || index <= 0) return nullptr;
  C_ResFile* file = gImageList->GetImageRes(resource);
  C_ResEntry* entry = file != nullptr ? file->Find(index) : nullptr;
  return entry != nullptr && entry->GetKind() == ResKind::kImage ? entry : nullptr;
}

}  // namespace

OobKind OrderOfBattleKindOf(const CampBaseClass& entity) {
  const int kind = entity.ClassByte(VU_CLASS);
  // The category alone describes a unit, so the second value stays 0. Objectives take both values
  // from their row in the kind table.
  if (kind == CampBaseClass::kUnitClass) return {GetUnitCategory(&entity), 0};
  if (kind != CampBaseClass::kObjectiveClass) return {};
  const int row = GetObjectiveKindIndex(&entity);
  if (row < 0) return {};
  const EntityKindRow& objective = ObjectiveKindTable()[static_cast<size_t>(row)];
  return {objective.category, objective.value};
}

int32_t ObjectiveGroupText(uint32_t group) {
  for (const auto& [flag, text] : kGroupTexts) {
    // The group must equal the flag, not just contain it: 1 gives text 103, but 3 gives 0.
    if (flag == group) return text;
  }
  return 0;
}

int ObjectiveGroupSubType(uint32_t group) {
  // The result is the place in the list, not the bit number: 0x2000 gives 0, 2 gives 1 and 1 gives
  // 2.
  for (size_t i = 0; i < std::size(kSubTypeOrder); ++i) {
    if (kSubTypeOrder[i] == group) return static_cast<int>(i);
  }
  return -1;
}

int32_t TeamIconResource(int colour, int column) {
  if (colour < 0 || colour > 8 || column < 0 || column > 3) return 0;
  return kIconResources[colour][column];
}

// Flags count from 1 and the table from 0, so flag 1 reads the first entry and flag 0 gets the
// default images.
TeamFlagImages TeamFlagImagesOf(int flag) { return flag >= 1 && flag <= 7 ? kFlagImages[flag - 1] : TeamFlagImages{}; }

uint32_t TeamColourOf(int colour) { return colour >= 1 && colour <= 7 ? kTeamColours[colour - 1] : 0; }

// The class data readers keep the icon index among the bytes they do not name yet.
int ClassIconIndex(const CampBaseClass&) { return 0; }

C_ResEntry* TeamIconImage(const CampBaseClass& entity) {
  const int team = GetCountryTeam(entity.GetOwner());
  const TeamClass* object = team < kNumTeams ? TeamInfo[static_cast<size_t>(team)] : nullptr;
  // A team without an object uses colour 0, the first row of the icon table.
  const int colour = object != nullptr ? object->Data().colour : 0;
  return ImageIn(TeamIconResource(colour, 0), ClassIconIndex(entity));
}

C_ResEntry* ClassIconImage(const CampBaseClass& entity) {
  const int index = ClassIconIndex(entity);
  return gImageList != nullptr && index > 0 ? gImageList->GetImage(index) : nullptr;
}
