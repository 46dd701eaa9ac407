/*
 * Keeps one table of plane rows in memory and draws on it to fill list boxes, to hook up and mark
 * menu items, and to answer look-ups by ID or by unit. The first load points gTable either at the
 * constant rows or at rows parsed from the campaign file, and later loads return at once while it
 * is set. The functions that walk the loaded table load it themselves, whereas PlaneTable and
 * PlaneTableIsBuiltIn report the present state without loading. Unloading clears the pointer, so
 * the next walk reads the file again.
 */
#include "ui/screens/data/PlaneTable.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/modes/Dogfight.h"
#include "resmgr/CampFile.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

// Row order matters, since look-ups take the first match. Row 0 has Type 0 but a real ID, so walks
// that stop at ID 0 pass over it; the last row is all zero and ends both kinds of walk.
const PlaneEntry kBuiltInPlanes[48] = {
    {0, 0, 0, 0, 21101, 0, 0, 0},        {1, 2, 1, 3, 21104, 1, 10066, 0},    {1, 3, 1, 5, 21117, 2, 10099, 0},
    {5, 1, 2, 4, 21180, 4, 10067, 0},    {5, 1, 3, 4, 21181, 5, 10067, 0},    {1, 11, 3, 1, 21167, 6, 10068, 0},
    {1, 11, 14, 1, 21169, 7, 10097, 0},  {1, 4, 1, 6, 21120, 419, 10125, 0},  {1, 4, 3, 6, 21122, 9, 10069, 0},
    {1, 11, 7, 1, 21172, 10, 10070, 0},  {5, 3, 2, 14, 21190, 11, 10071, 0},  {1, 3, 3, 5, 21119, 40, 10098, 0},
    {1, 5, 1, 7, 21128, 417, 10077, 0},  {1, 5, 2, 7, 21129, 42, 10072, 0},   {1, 6, 5, 8, 21134, 45, 10077, 0},
    {1, 2, 5, 3, 21108, 35, 10077, 0},   {1, 6, 6, 8, 21135, 46, 10078, 0},   {1, 6, 2, 8, 21131, 470, 10074, 0},
    {1, 6, 3, 8, 21132, 44, 10075, 0},   {1, 7, 2, 9, 21147, 56, 10075, 0},   {1, 7, 3, 9, 21148, 57, 10065, 1},
    {1, 7, 7, 9, 21149, 478, 10076, 0},  {1, 7, 6, 9, 21150, 59, 10076, 0},   {1, 6, 4, 8, 21133, 416, 10122, 0},
    {1, 7, 1, 9, 21146, 55, 10073, 0},   {1, 2, 6, 3, 21109, 36, 10072, 0},   {1, 2, 8, 3, 21111, 37, 10079, 0},
    {1, 11, 11, 1, 21176, 64, 10080, 0}, {5, 1, 5, 4, 21183, 65, 10081, 0},   {1, 10, 2, 13, 21161, 61, 10082, 0},
    {1, 10, 1, 13, 21160, 307, 10080, 0}, {1, 10, 4, 13, 21163, 62, 10083, 0}, {5, 2, 1, 12, 21187, 67, 10084, 0},
    {5, 1, 6, 4, 21184, 66, 10085, 0},   {1, 6, 10, 8, 21138, 49, 10086, 0},  {1, 6, 11, 8, 21139, 50, 10087, 0},
    {1, 6, 12, 8, 21140, 51, 10088, 0},  {1, 6, 13, 8, 21141, 52, 10089, 0},  {1, 6, 14, 8, 21142, 53, 10090, 0},
    {5, 2, 2, 12, 21188, 68, 10091, 0},  {1, 2, 12, 3, 21115, 39, 10092, 0},  {1, 6, 1, 8, 21145, 54, 10093, 0},
    {1, 4, 4, 6, 21124, 41, 10094, 0},   {1, 10, 5, 13, 21164, 63, 10094, 0}, {1, 4, 7, 6, 21127, 418, 10124, 0},
    {5, 3, 5, 14, 21193, 69, 10095, 0},  {5, 3, 6, 14, 21194, 70, 10096, 0},  {0, 0, 0, 0, 0, 0, 0, 0},
};

namespace {

// Row indexes run from 0 to 254, so FindPlaneIndex can return one in a uint8_t.
constexpr int kMaxRows = 255;
constexpr uint32_t kFlyFlag = 2;
constexpr uint32_t kEditFlag = 0x80000;  // the tactical engagement editor's edit mode

// Null means not loaded. Otherwise it points at kBuiltInPlanes or into gRead, so gRead must not
// grow or be reassigned while it is the table: a reallocation would leave this pointer dangling.
const PlaneEntry* gTable = nullptr;
std::vector<PlaneEntry> gRead;  // the rows read from the file, when they are the table

// Looks at the first character alone. A line holding just spaces is therefore not skipped: it
// reaches the parser, yields no fields and makes the whole file count as malformed.
bool Skipped(const char* line) { return line[0] == '\n' || line[0] == '\r' || line[0] == '#' || line[0] == '/' || line[0] == '\0'; }

void UseBuiltIn() {
  gRead.clear();
  gTable = kBuiltInPlanes;
}

void WriteBuiltIn() {
  // A file that can't be opened for writing is no error here, because the built-in rows are
  // already in use by then.
  FILE* file = OpenCampFile("teplanes", "lst", "w");
  if (file == nullptr) return;
  const std::vector<char> text = FormatTEPlanes(kBuiltInPlanes);
  std::fwrite(text.data(), 1, text.size(), file);
  CloseCampFile(file);
}

// The rows of the file; false for a line without its eight fields.
bool ReadRows(FILE* file, std::vector<PlaneEntry>* rows) {
  char line[128];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (Skipped(line)) continue;
    int type = 0, subType = 0, specific = 0, unitSubType = 0, playerAllowed = 0;
    long id = 0, text = 0, icon = 0;
    // The widths are upper limits matching the columns FormatTEPlanes writes. An ID may have five
    // digits at most: 211480 would be read as 21148, with the last 0 starting the text field. An
    // early end of the line gives a count below 8, or EOF, and both are refused.
    if (std::sscanf(line, "%7d %7d %8d %11d %5ld %4ld %8ld %1d", &type, &subType, &specific, &unitSubType, &id, &text,
                    &icon, &playerAllowed) < 8) {
      return false;
    }
    PlaneEntry row;
    // The four classification values keep their low 8 bits, so 257 in the file would become 1.
    row.Type = static_cast<uint8_t>(type);
    row.SubType = static_cast<uint8_t>(subType);
    row.Specific = static_cast<uint8_t>(specific);
    row.UnitSubType = static_cast<uint8_t>(unitSubType);
    row.ID = static_cast<int32_t>(id);
    row.text = static_cast<int32_t>(text);
    row.UnitIcon = static_cast<int32_t>(icon);
    row.PlayerAllowed = playerAllowed;
    rows->push_back(row);
  }
  return true;
}

// Loads the table if needed, then hands over each row from the given index until the visitor
// returns false, a row has ID 0 or the row limit is reached.
template <class Visit>
void ForEachRow(int from, Visit visit) {
  LoadTEPlanes();
  for (int i = from; i < kMaxRows && gTable[i].ID != 0; ++i) {
    if (!visit(i, gTable[i])) return;
  }
}

}  // namespace

const PlaneEntry* PlaneTable() { return gTable; }
bool PlaneTableIsBuiltIn() { return gTable == kBuiltInPlanes; }

std::vector<char> FormatTEPlanes(const PlaneEntry* table) {
  std::string text = "// Type SubType Specific UnitSubType    ID text UnitIcon PlayerAllowed\n";
  // There is no row limit here, so the table passed in must contain a row with ID 0.
  for (int i = 0; table[i].ID != 0; ++i) {
    const PlaneEntry& r = table[i];
    char line[128];
    // Uses the same field order and widths as the sscanf in ReadRows, and the heading starts with
    // "/", so ReadRows skips it when the text is read back.
    std::snprintf(line, sizeof line, "%7d %7d %8d %11d %5d %4d %8d %1d\n", r.Type, r.SubType, r.Specific, r.UnitSubType,
                  r.ID, r.text, r.UnitIcon, r.PlayerAllowed);
    text += line;
  }
  return std::vector<char>(text.begin(), text.end());
}

void LoadTEPlanes() {
  if (gTable != nullptr) return;
  FILE* file = OpenCampFile("teplanes", "lst", "r");
  // The second file name is a fallback for reading; WriteBuiltIn writes under the first name.
  if (file == nullptr) file = OpenCampFile("te-planes", "lst", "r");
  if (file == nullptr) {
    UseBuiltIn();
    // Written just when neither file opens. A malformed or empty file is left as it is on disk.
    WriteBuiltIn();
    return;
  }
  std::vector<PlaneEntry> rows;
  const bool good = ReadRows(file, &rows);
  CloseCampFile(file);
  // One bad line rejects the whole file: the rows read before it stay in the local vector and are
  // dropped.
  if (!good) {
    LogError("Bad format file teplanes.lst", 363, "dogfight", __DATE__);
    UseBuiltIn();
    return;
  }
  if (rows.empty()) {
    // A file without data lines would leave no table: the built-in one serves.
    LogDataFileProblem(LogCat::gui, true, "The plane list teplanes.lst holds no plane: the built-in list serves");
    UseBuiltIn();
    return;
  }
  // The value-initialized row has Type 0 and ID 0, which is the end mark the walks look for.
  rows.push_back(PlaneEntry{});
  // The pointer is taken after the move, once the rows have reached the vector that keeps them
  // alive.
  gRead = std::move(rows);
  gTable = gRead.data();
}

// Pointers obtained earlier from PlaneTable() into rows read from a file must not be used after
// this.
void UnloadTEPlanes() {
  gRead.clear();
  gTable = nullptr;
  TheDogfight.ClearRegenerationList();
}

// With the built-in table, 21148 gives 20. A result of 0 is ambiguous: 21101 sits in row 0, and an
// unknown ID gives 0 as well.
uint8_t FindPlaneIndex(int32_t id) {
  uint8_t found = 0;
  ForEachRow(0, [&](int i, const PlaneEntry& row) {
    if (row.ID != id) return true;
    found = static_cast<uint8_t>(i);
    return false;
  });
  return found;
}

int32_t FindPlaneIdForUnit(VuEntity* unit) {
  if (unit == nullptr || unit->EntityType() == nullptr) return 0;
  const uint8_t* k = unit->EntityType()->classInfo;
  int32_t found = 0;
  ForEachRow(0, [&](int, const PlaneEntry& row) {
    // Rows with a zero in either byte are passed over, so the placeholder row can't match a unit
    // whose bytes are zero. With the built-in table, sub-type 9 and specific 3 give 21148.
    if (row.UnitSubType == 0 || row.Specific == 0 || row.UnitSubType != k[VU_STYPE] || row.Specific != k[VU_SPTYPE]) {
      return true;
    }
    found = row.ID;
    return false;
  });
  return found;
}

int TeamHasSquadronType(int typeId, int team) {
  // The lock is held from the null test to the end of the walk, covering the shared unit list
  // throughout.
  const NamedLockGuard hold(campCritical);
  if (AllUnitList == nullptr) return 0;
  VuListIterator walk(AllUnitList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<CampBaseClass*>(entity);
    if (unit == nullptr || unit->GetTeam() != team || unit->IsDead() || unit->Type() != typeId) continue;
    const uint8_t* k = unit->EntityType()->classInfo;
    // The same 2, 6, 3 that FillPlaneListBox passes to FindClassIndex. The first living match on
    // the team ends the walk.
    if (k[VU_DOMAIN] == 2 && k[VU_CLASS] == 6 && k[VU_TYPE] == 3) return 1;
  }
  return 0;
}

void FillPlaneListBox(C_ListBox* list, bool helicoptersOnly) {
  if (list == nullptr) return;
  LoadTEPlanes();
  const bool editing = CurrentCampaign().HasFlags(kEditFlag);
  VortanSessionEntity* local = LocalSession();
  const int team = local != nullptr ? local->GetTeam() : 0;
  // Starts after the placeholder and stops at Type 0, not at ID 0 as ForEachRow does.
  for (int i = 1; i < kMaxRows && gTable[i].Type != 0; ++i) {
    const PlaneEntry& row = gTable[i];
    const int index = FindClassIndex(2, 6, 3, row.UnitSubType, row.Specific, 255, 255, 255);
    if (index == 0) continue;
    // The item's ID is the class index plus 100, not the row's ID: index 57 gives item 157.
    // TeamHasSquadronType compares this same number with a unit's Type().
    const int32_t id = index + 100;
    if (helicoptersOnly && row.Type != 5) continue;
    // In edit mode a plane is listed whether or not the team has it, and its fly flag is set or
    // cleared. Otherwise a squadron of the team is required and the flag is left alone.
    if (editing) {
      const char* label = gStringTable != nullptr ? gStringTable->GetString(row.text) : nullptr;
      list->AddItem(id, C_TYPE_ITEM, label != nullptr ? label : "");
      if (C_Button* item = list->GetItem(id); item != nullptr) {
        list->SetItemFlags(id, row.Allowed() ? (item->GetFlags() | kFlyFlag) : (item->GetFlags() & ~kFlyFlag));
      }
    } else if (TeamHasSquadronType(id, team) != 0) {
      const char* label = gStringTable != nullptr ? gStringTable->GetString(row.text) : nullptr;
      list->AddItem(id, C_TYPE_ITEM, label != nullptr ? label : "");
    }
  }
}

void MarkPlayerAllowedPlanes(C_ListBox* list) {
  if (list == nullptr) return;
  LoadTEPlanes();
  for (C_ListBox::Node* node = list->GetItemList(); node != nullptr; node = node->next) {
    if (node->item == nullptr) continue;
    const int32_t id = node->item->GetID();
    // The first row with the item's ID decides. This function can add the fly flag but doesn't
    // remove it, and items matching no row stay unchanged.
    for (int i = 0; i < kMaxRows && gTable[i].ID != 0; ++i) {
      if (gTable[i].ID != id) continue;
      if (gTable[i].Allowed()) list->SetItemFlags(id, node->item->GetFlags() | kFlyFlag);
      break;
    }
  }
}

void HookupPlaneMenuItems(C_PopupMenu* menu, void (*callback)(int32_t itemID, int16_t event, C_PopupMenu* menu)) {
  if (menu == nullptr) return;
  ForEachRow(0, [&](int, const PlaneEntry& row) {
    menu->SetItemCallback(row.ID, callback);
    return true;
  });
}

void MarkPlaneMenuItems(C_PopupMenu* menu) {
  if (menu == nullptr) return;
  // Handles both cases, so calling it again after the table changes also clears flags that no
  // longer apply.
  ForEachRow(0, [&](int, const PlaneEntry& row) {
    if (row.Allowed()) {
      menu->SetItemFlagBitOn(row.ID, kFlyFlag);
    } else {
      menu->SetItemFlagBitOff(row.ID, kFlyFlag);
    }
    return true;
  });
}
