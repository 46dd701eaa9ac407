/*
 * Reads the ground and naval unit lists from text files and falls back to built-in tables when a
 * file gives no entries. UnitPalette::Load runs LoadList for each list, which tries the file, then
 * writes the built-in table out and returns it. One palette object is shared by the whole program,
 * and its lists stay empty until LoadTeUnits has run. PaletteClassIndex then turns an entry into a
 * class-table index.
 */
#include "ui/screens/editing/UnitPalette.h"

#include <array>
#include <initializer_list>

#include "app/log/LogFile.h"
#include "resmgr/CampFile.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kLineBuffer = 128;
constexpr int kBadFormatLine = 382;
constexpr const char* kBadFormatSource = ".\\te_units";
constexpr uint8_t kUnitClass = 6;
constexpr uint8_t kUnitType = 1;

// Only the first character counts. A comment mark after a leading blank is not skipped, and such a
// line then fails the number scan.
bool Skipped(const char* line) { return line[0] == '#' || line[0] == '/' || line[0] == '\r' || line[0] == '\n'; }

// The alternative is tried only when the first file cannot be opened. A first file that opens but
// is malformed or empty gives an empty list without a look at the second.
TeUnitList ReadListFile(const char* name, const char* alternative) {
  FILE* file = OpenCampFile(name, "lst", "r");
  if (file == nullptr && alternative != nullptr) file = OpenCampFile(alternative, "lst", "r");
  if (file == nullptr) return {};
  TeUnitList entries = ReadTeUnitsFile(file);
  CloseCampFile(file);
  return entries;
}

void WriteListFile(const char* name, const TeUnitList& entries, const std::vector<const char*>& header) {
  FILE* file = OpenCampFile(name, "lst", "w");
  if (file == nullptr) {
    LogPrint(LogCat::general, LogLevel::notice, "The unit list %s.lst could not be written\n", name);
    return;
  }
  WriteTeUnitsFile(file, entries, header);
  CloseCampFile(file);
}

// The built-in list is written under the first name, even when it was the alternative file that
// gave no entries. A failed write is only logged, and the built-in list is returned all the same.
TeUnitList LoadList(const char* name, const char* alternative, const TeUnitList& builtIn,
                    const std::vector<const char*>& header) {
  TeUnitList entries = ReadListFile(name, alternative);
  if (!entries.empty()) return entries;
  WriteListFile(name, builtIn, header);
  return builtIn;
}

TeUnitList Entries(std::initializer_list<std::array<int, 3>> rows) {
  TeUnitList entries;
  for (const auto& [group, subType, specific] : rows) {
    // The casts are needed because narrowing an int inside braces does not compile.
    entries.push_back({group, static_cast<uint8_t>(subType), static_cast<uint8_t>(specific)});
  }
  return entries;
}

}  // namespace

// Leaves the file open; the caller closes it.
TeUnitList ReadTeUnitsFile(FILE* file) {
  TeUnitList entries;
  char line[kLineBuffer];
  // A line longer than the buffer arrives in pieces, and each piece is then judged as a line of
  // its own.
  while (std::fgets(line, kLineBuffer, file) != nullptr) {
    if (Skipped(line)) continue;
    int group = 0, subType = 0, specific = 0;
    // Text after the third number is ignored, so a trailing remark on an entry line does no harm.
    if (std::sscanf(line, "%7d %7d %8d", &group, &subType, &specific) != 3) {
      LogError("Bad format file teunits.lst", kBadFormatLine, kBadFormatSource, __DATE__);
      // One bad line discards the entries already read, which makes LoadList use the built-in
      // list.
      return {};
    }
    // Only the low byte is kept: 258 becomes 2.
    entries.push_back({group, static_cast<uint8_t>(subType & 0xFF), static_cast<uint8_t>(specific & 0xFF)});
  }
  return entries;
}

// Uses the same field widths as the reader. Header lines must begin with a character that Skipped
// accepts, or the file will be rejected when it is read back.
void WriteTeUnitsFile(FILE* file, const TeUnitList& entries, const std::vector<const char*>& header) {
  for (const char* line : header) std::fprintf(file, "%s\n", line);
  for (const TeUnitEntry& entry : entries) {
    std::fprintf(file, "%7d %7d %8d\n", entry.group, entry.subType, entry.specific);
  }
}

// Built on the first call and kept, so the returned reference stays valid for later callers.
const TeUnitList& BuiltInGroundUnits() {
  static const TeUnitList list = Entries({
      {1, 3, 2},   {1, 3, 3},   {1, 3, 4},   {1, 1, 2},   {1, 1, 3},   {1, 6, 2},  {1, 7, 2},  {1, 9, 2},
      {1, 11, 2},  {1, 14, 2},  {2, 1, 1},   {2, 1, 4},   {2, 1, 5},   {2, 1, 6},  {2, 2, 3},  {2, 3, 1},
      {2, 3, 5},   {2, 6, 3},   {2, 7, 3},   {2, 9, 3},   {2, 9, 6},   {2, 10, 1}, {2, 11, 3}, {2, 11, 1},
      {2, 12, 4},  {2, 12, 1},  {2, 14, 1},  {3, 1, 14},  {3, 1, 8},   {3, 1, 9},  {3, 3, 6},  {3, 6, 4},
      {3, 7, 4},   {3, 8, 3},   {3, 9, 4},   {3, 11, 4},  {3, 14, 4},  {4, 1, 10}, {4, 1, 11}, {4, 1, 12},
      {4, 2, 1},   {4, 3, 7},   {4, 3, 8},   {4, 3, 9},   {4, 5, 2},   {4, 6, 5},  {4, 7, 5},  {4, 8, 2},
      {4, 9, 5},   {4, 12, 3},  {4, 12, 2},  {4, 11, 5},  {4, 10, 2},  {4, 10, 3}, {4, 10, 4}, {4, 14, 3},
      {5, 1, 7},   {5, 1, 13},  {5, 2, 2},   {5, 3, 10},  {5, 3, 11},  {5, 4, 1},  {5, 5, 1},  {5, 6, 1},
      {5, 7, 1},   {5, 8, 1},   {5, 9, 1},   {5, 10, 5},  {5, 11, 6},
  });
  return list;
}

const TeUnitList& BuiltInNavalUnits() {
  static const TeUnitList list =
      Entries({{2, 7, 1}, {5, 3, 3}, {5, 3, 4}, {5, 3, 5}, {5, 3, 6}, {5, 4, 3}, {5, 5, 3}, {4, 3, 7}, {1, 6, 1}});
  return list;
}

// The flag is set whether the entries came from a file or from the tables, so later calls never
// touch the files again.
void UnitPalette::Load() {
  if (loaded_) return;
  ground_ = LoadList("teunits", "te-units", BuiltInGroundUnits(), {"// Side SubType Specific"});
  naval_ = LoadList("te-navunits", nullptr, BuiltInNavalUnits(), {"// Naval Units", "// Side SubType Specific"});
  loaded_ = true;
}

// Hands out the palette without loading it; call LoadTeUnits first when the entries are needed.
UnitPalette& TheUnitPalette() {
  static UnitPalette palette;
  return palette;
}

void LoadTeUnits() { TheUnitPalette().Load(); }

// The sub-type and specific bytes complete a key whose class and type are fixed; the last three
// key values are passed as 0.
int PaletteClassIndex(uint8_t domain, const TeUnitEntry& entry) {
  return FindClassIndex(domain, kUnitClass, kUnitType, entry.subType, entry.specific, 0, 0, 0);
}
