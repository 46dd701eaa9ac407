// Reading, linking and caching the class tables.
#include <algorithm>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassDataChecks.h"
#include "vortlib/classtable/ClassDataFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuxHooks.h"

namespace {

std::string FileName(const char* name, const char* kind) { return std::string(name) + "." + kind; }

// Returns false so that a failing step can fill in the problem and leave in one statement. The
// pointer is written through unchecked, so callers have to pass a real one.
bool Refuse(ClassTablesProblem* problem, const char* message, std::string detail) {
  problem->message = message;
  problem->detail = std::move(detail);
  return false;
}

// Reads the whole file into a frame and closes it before looking at the result, so the handle is
// released on failure too. The records are decoded only from a good frame; on a refusal the vector
// keeps what it held.
template <class Record>
bool ReadDataFile(const char* name, const char* kind, const char* message, std::vector<Record>& records,
                  ClassTablesProblem* problem, ClassDataHead head = ClassDataHead::shortCount, uint32_t* keptWord = nullptr) {
  FILE* file = OpenCampFile(name, kind, "rb");
  const ClassDataBytes frame = ReadClassDataBytes(file, Record::kRecordSize, head);
  CloseCampFile(file);
  if (!frame.ok) return Refuse(problem, message, FileName(name, kind) + ": " + frame.problem);
  records = DecodeClassRecords<Record>(frame);
  // Kept so that EncodeClassTableFiles can write the same head word back.
  if (keptWord != nullptr) *keptWord = frame.keptWord;
  return true;
}

// A missing table stays empty; the check of the required classes then stops the program.
bool ReadTable(const char* name, ClassTables& tables, ClassTablesProblem* problem) {
  FILE* file = OpenCampFile(name, "ct", "rb");
  if (file == nullptr) return true;
  const ClassDataBytes frame = ReadClassDataBytes(file, ClassTableEntry::kRecordSize, ClassDataHead::shortCount);
  CloseCampFile(file);
  if (!frame.ok) return Refuse(problem, "Failed to load class table", FileName(name, "ct") + ": " + frame.problem);
  tables.entries = DecodeClassRecords<ClassTableEntry>(frame);
  return true;
}

// The && chain stops at the first file that fails, so the problem names that one and later files
// are not opened. Tables read before it stay filled; clearing them is the caller's job. VCD and PD
// have the long head with an extra word, and EncodeClassTableFiles has to use the same head for
// each kind.
bool ReadDataFiles(const char* name, ClassTables& t, ClassTablesProblem* p) {
  return ReadDataFile(name, "UCD", "Failed to load unit data", t.units, p) &&
         ReadDataFile(name, "FED", "Failed to load feature entries", t.featureEntries, p) &&
         ReadDataFile(name, "OCD", "Failed to load objective data", t.objectives, p) &&
         ReadDataFile(name, "WCD", "Failed to load weapon data", t.weapons, p) &&
         ReadDataFile(name, "FCD", "Failed to load feature data", t.features, p) &&
         ReadDataFile(name, "VCD", "Failed to load vehicle data", t.vehicles, p, ClassDataHead::longCount,
                      &t.vehicleHeadWord) &&
         ReadDataFile(name, "WLD", "Failed to load weapon list", t.weaponLists, p) &&
         ReadDataFile(name, "PHD", "Failed to load point headers", t.pointHeaders, p) &&
         ReadDataFile(name, "PD", "Failed to load point data", t.points, p, ClassDataHead::longCount, &t.pointHeadWord) &&
         ReadDataFile(name, "RCD", "Failed to load radar data", t.radars, p) &&
         ReadDataFile(name, "ICD", "Failed to load IRST data", t.irsts, p) &&
         ReadDataFile(name, "rwd", "Failed to load Rwr data", t.rwrs, p) &&
         ReadDataFile(name, "vsd", "Failed to load Visual data", t.visuals, p) &&
         ReadDataFile(name, "SWD", "Failed to load SimWeapon data", t.simWeapons, p) &&
         ReadDataFile(name, "ACD", "Failed to load AC Definition data", t.aircraftDefinitions, p) &&
         ReadDataFile(name, "SSD", "Failed to load Squadron stores data", t.squadronStores, p) &&
         ReadDataFile(name, "RKT", "Failed to load Rocket data", t.rockets, p) &&
         ReadDataFile(name, "DDP", "Failed to load Dirty data priorities", t.dirtyPriorities, p);
}

// The icon substitutions may be missing: logged, and the table stays empty.
void ReadIconSubstitutions(const char* name, ClassTables& tables) {
  // A local problem keeps this failure away from the caller, whose load goes on.
  ClassTablesProblem problem;
  if (ReadDataFile(name, "UI", "Failed to load UI data", tables.iconSubstitutions, &problem)) return;
  const std::string text = problem.message + " (" + problem.detail + ")";
  LogError(text.c_str(), __LINE__, "Entity", kBuildDate);
  // The map loses its icon substitutions: the player hears of a file that is there but damaged.
  if (problem.detail.find(": not found") == std::string::npos) {
    // The test above depends on wording: ReadDataFile puts \": \" between file name and reason, so
    // a reason that starts with \"not found\" counts as a missing file. Rewording that reason in
    // the reader would make a merely absent file reach the player.
    LogDataFileProblem(LogCat::general, true, "%s; the map's icons are drawn without substitutions",
                       problem.detail.c_str());
  }
}

// Has no result to return: whatever happens to this file, the load goes on with the map as Reset
// and Read leave it.
void ReadVisIds(ClassTables& tables) {
  FILE* file = OpenCampFile("visid", "map", "rt");
  tables.visIds.Reset();
  tables.visIds.Read(file);
  CloseCampFile(file);
}

bool ReadRacks(ClassTables& tables, ClassTablesProblem* problem) {
  FILE* file = OpenCampFile("Rack", "dat", "rt");
  // Second try, directly in the object folder. If this fails as well, RackTable::Read takes the
  // null file as an empty table and succeeds, so a missing Rack.dat does not stop the load.
  if (file == nullptr) file = ResFOpen((gFolders.object + "\\Rack.dat").c_str(), "rt");
  std::string error;
  const bool read = tables.racks.Read(file, "Rack.dat", &error);
  if (file != nullptr) ResFClose(file);
  return read || Refuse(problem, "Failed to load rack data", error);
}

// Points entry j at record i of its kind and the record back at j. An index past the records is
// the class table's fault (the data file is whole by then): both files are named.
template <class Record>
bool LinkRecord(std::vector<Record>& records, ClassTableEntry& entry, size_t j, const std::string& tableName,
                const std::string& fileName, ClassTablesProblem* problem) {
  // With 40 records, indices 1 to 39 link and 40 is refused. Index 0 does not get here, as Link
  // skips it.
  if (entry.dataIndex >= records.size()) {
    return Refuse(problem, "Failed to load class table",
                  tableName + ", entry " + std::to_string(j) + ": names record " + std::to_string(entry.dataIndex) +
                      " of " + fileName + ", which holds " + std::to_string(records.size()) + " records");
  }
  Record& record = records[entry.dataIndex];
  // When several entries name the same record, the last of them in table order is the one the
  // record points back to.
  record.Index = static_cast<int16_t>(j);
  // The address of a vector element: once linked, the record arrays must not grow, shrink or be
  // reassigned, or the entries' pointers dangle. A copied ClassTables would still point into the
  // arrays of its source.
  entry.dataPtr = &record;
  return true;
}

// Needs the data files read first, since it points into their arrays. The first entry with a bad
// index ends the pass, leaving later entries unlinked.
bool Link(const char* name, ClassTables& t, ClassTablesProblem* p) {
  const std::string table = FileName(name, "ct");
  for (size_t j = 0; j < t.entries.size(); ++j) {
    ClassTableEntry& entry = t.entries[j];
    entry.dataPtr = nullptr;
    // Index 0 means no record, so the first record of each array is never reached through an
    // entry. That lets WeaponRecordOf use 0 for \"none\".
    if (entry.dataIndex == 0) continue;
    bool linked = true;
    switch (entry.dataType) {
      case ClassDataKind::feature: linked = LinkRecord(t.features, entry, j, table, FileName(name, "FCD"), p); break;
      case ClassDataKind::objective:
        linked = LinkRecord(t.objectives, entry, j, table, FileName(name, "OCD"), p);
        // Only ever raised, never reset here, so the tables have to come in cleared or a previous
        // theater's maximum would survive.
        if (entry.Key(VU_TYPE) > t.highestObjectiveType) t.highestObjectiveType = entry.Key(VU_TYPE);
        break;
      case ClassDataKind::unit: linked = LinkRecord(t.units, entry, j, table, FileName(name, "UCD"), p); break;
      case ClassDataKind::vehicle: linked = LinkRecord(t.vehicles, entry, j, table, FileName(name, "VCD"), p); break;
      case ClassDataKind::weapon: linked = LinkRecord(t.weapons, entry, j, table, FileName(name, "WCD"), p); break;
      default: break;
    }
    if (!linked) return false;
  }
  return true;
}

// A rack's own class is a class-table entry: one outside the table is named with both files (the
// stores find no class for the rack then).
void CheckRackClasses(const char* name, const ClassTables& t) {
  // Reports and lets the load go on. In a table of 500 entries a rack with class index 499 passes
  // and one with 500 is logged.
  for (int rack = 0; rack < t.racks.NumRacks(); ++rack) {
    const int32_t index = t.racks.GetRack(rack)->classIndex;
    if (index >= 0 && static_cast<size_t>(index) < t.entries.size()) continue;
    LogDataFileProblem(LogCat::weapon, true,
                       "Rack.dat, rack %d: class-table index %d lies outside the %zu entries of %s", rack, index,
                       t.entries.size(), FileName(name, "ct").c_str());
  }
}

// Works only after Link, because it recovers the record number from the linked pointer: an entry
// with dataIndex 12 points at weapons[12], and the subtraction gives 12 again.
int WeaponRecordOf(const ClassTables& tables, const uint8_t (&key)[8]) {
  const int index = FindClassEntry(tables, key);
  if (index < 0) return 0;
  const ClassTableEntry& entry = tables.entries[static_cast<size_t>(index)];
  if (entry.dataType != ClassDataKind::weapon || entry.dataPtr == nullptr) return 0;
  return static_cast<int>(static_cast<const WeaponClassData*>(entry.dataPtr) - tables.weapons.data());
}

bool FindRequired(const char* name, const ClassTables& tables, const uint8_t (&key)[8], const char* keyText,
                  const char* what, int* index, ClassTablesProblem* problem) {
  *index = FindClassEntry(tables, key);
  if (*index >= 0) return true;
  // An empty table also covers the missing .ct file that ReadTable let through, so the message
  // tells an absent table from one that lacks a single class.
  const std::string detail = tables.entries.empty() ? FileName(name, "ct") + ": not found or empty"
                                                    : FileName(name, "ct") + ": no " + what + " class (" + keyText + ")";
  return Refuse(problem, "Failed to load class table", detail);
}

bool Cache(const char* name, ClassTables& t, ClassTablesProblem* p) {
  ClassTableCache& c = t.cache;
  // These four are later used as subscripts without a check in ApplyFixedSettings, so a miss must
  // end the load here, while the classes below may be absent.
  if (!FindRequired(name, t, {1, 10}, "1, 10", "session", &c.sessionClass, p) ||
      !FindRequired(name, t, {1, 12}, "1, 12", "group", &c.groupClass, p) ||
      !FindRequired(name, t, {1, 11}, "1, 11", "game", &c.gameClass, p) ||
      !FindRequired(name, t, {1, 0, 1}, "1, 0, 1", "view-entity", &c.viewEntityClass, p)) {
    return false;
  }
  // FindClassEntry gives -1 on a miss; max turns that into 0, so the cached values are valid
  // subscripts in any table that got this far.
  c.domain1Class5 = std::max(FindClassEntry(t, {1, 5}), 0);
  c.landClass_3_7_4_8_6 = std::max(FindClassEntry(t, {3, 7, 4, 8, 6}), 0);
  // Index 534 exists only from 535 entries on.
  c.fixedClass534 = t.entries.size() > 534 ? 534 : 0;
  // Kind n goes into slot n - 1, so kinds 1 to 7 fill slots 0 to 6. The unset key bytes are 0 and
  // end the match after the fifth.
  for (uint8_t n = 1; n <= 7; ++n) c.rackWeapon[n - 1] = WeaponRecordOf(t, {1, 8, 4, 1, n});
  c.weapon_2_7_8_2_4 = WeaponRecordOf(t, {2, 7, 8, 2, 4});
  return true;
}

// A command-line value of 0 counts as not given and falls back to the configured one. The result
// is in thousandths: 30 becomes 30000.
uint32_t Seconds(int32_t commandLine, int32_t configured) {
  return static_cast<uint32_t>(commandLine != 0 ? commandLine : configured) * 1000u;
}

// The library's own classes: sessions, groups and games are global and owned by nobody's domain.
void ApplyFixedSettings(ClassTables& t) {
  // Overwrites what the file says for these classes, so editing these fields in the .ct has no
  // effect. Cache must have run, as its indices pick the entries.
  VuEntityType& session = t.entries[static_cast<size_t>(t.cache.sessionClass)].vuClassData;
  session.managementDomain = 0;
  session.global = 1;
  session.persistent = 1;
  session.dropTime = Seconds(gCommandLine.sessionTimeoutSeconds, g_nSessionTimeout);
  session.fullUpdateInterval = Seconds(gCommandLine.sessionUpdateSeconds, g_nSessionUpdateRate);

  VuEntityType& group = t.entries[static_cast<size_t>(t.cache.groupClass)].vuClassData;
  // Copied from the session, so the session's interval has to be set before this line.
  group.fullUpdateInterval = session.fullUpdateInterval;
  group.managementDomain = 0;
  group.global = 1;
  group.persistent = 0;

  VuEntityType& game = t.entries[static_cast<size_t>(t.cache.gameClass)].vuClassData;
  game.managementDomain = 0;
  game.global = 1;
  game.persistent = 0;
  // In the same unit as the result of Seconds: 15 seconds, with no option to change it.
  game.fullUpdateInterval = 15000;

  t.entries[static_cast<size_t>(t.cache.viewEntityClass)].vuClassData.secondDriverScale = 0.2f;
}

// Looks in gClassTables, not in the tables being read, and gives null for ids below the first
// class-table id or past the end.
const VuEntityType* TypeRecordOf(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

}  // namespace

// The order matters: Link needs the data files, Cache needs the linked weapon pointers, and the
// fixed settings need the cached indices. On false the tables may be partly filled or partly
// linked, so the caller has to discard them.
bool ReadClassTables(const char* name, ClassTables& tables, ClassTablesProblem* problem) {
  if (!ReadTable(name, tables, problem) || !ReadDataFiles(name, tables, problem)) return false;
  // The first header's value is replaced whatever the file holds; the test keeps an empty table
  // from being indexed.
  if (!tables.pointHeaders.empty()) tables.pointHeaders[0].directionY = 1.0f;
  ReadIconSubstitutions(name, tables);
  ReadVisIds(tables);
  if (!ReadRacks(tables, problem) || !Link(name, tables, problem) || !Cache(name, tables, problem) ||
      !CheckClassRecords(name, tables, problem)) {
    return false;
  }
  CheckRackClasses(name, tables);
  ApplyFixedSettings(tables);
  return true;
}

bool TryLoadClassTables(const char* name, ClassTablesProblem* problem) {
  gClassTables.Clear();
  if (!ReadClassTables(name, gClassTables, problem)) {
    // Clears again so that no reader meets entries without their records; the reason survives in
    // the caller's problem.
    gClassTables.Clear();
    return false;
  }
  // Set only after a full load. The hook reads the global tables at each call, so it needs no
  // change when they are replaced, and after a later failed load or an unload it finds no entry
  // and returns null.
  VuxSetClassEntryHook(&TypeRecordOf);
  LogPrint(LogCat::general, LogLevel::notice, "Loaded class table %s.ct: %zu classes\n", name,
           gClassTables.entries.size());
  return true;
}

void LoadClassTables(const char* name) {
  ClassTablesProblem problem;
  if (!TryLoadClassTables(name, &problem)) {
    const std::string text = problem.message + " (" + problem.detail + ")";
    ErrorExit(text.c_str(), __LINE__, "Entity", kBuildDate);
  }
}

// Entry and name pointers handed out earlier are invalid from here on.
void UnloadClassTables() { gClassTables.Clear(); }
