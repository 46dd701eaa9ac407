/*
 * Loads the radar data sets into one global table and answers lookups in it and in the radar class
 * data. InitRadarData reads the count, allocates the table once and fills each slot from a binary
 * or a text file. The same keyword rows drive the defaults, both readers and the text output. A
 * name or file that is refused is logged and its slot stays in place, so the sets after it keep
 * their indexes.
 */
#include "sim/sensors/RadarData.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/log/LogFile.h"
#include "datafile/KeywordFile.h"
#include "datafile/SimlibFile.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "sim/airframe/TypeList.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

RadarDataTableType RadarDataTable;

namespace {

// Includes the terminator, so a name may have up to 80 characters.
constexpr size_t kNameSize = 81;
// The 37 integers and 9 floats of RadarDataType. It must equal the number of named rows in kRows,
// because ReadSet compares the fields a binary file gave with it.
constexpr int kRadarFields = 46;

// Built from the same field list as the struct, so names and offsets follow any change to that
// list. The empty last row has a null name, which ends the loops over the table.
const KeywordRow kRows[] = {
#define RADAR_INT(name, tag, value) {#name, tag, KeywordType::integer, offsetof(RadarDataType, name), -1, value},
#define RADAR_FLOAT(name, tag, value) {#name, tag, KeywordType::real, offsetof(RadarDataType, name), -1, value},
#include "sim/sensors/RadarDataFields.def"
#undef RADAR_INT
#undef RADAR_FLOAT
    {}};

// The count of the list's first token; a missing, malformed, negative or too large one loads
// nothing.
int ReadSetCount(SimlibFile& list) {
  const char* token = list.GetNext();
  if (!list.TokenFound()) {
    LogDataFileProblem(LogCat::radar, true, "%s: the file is empty: no radar data is loaded", list.Path());
    return 0;
  }
  char* end = nullptr;
  const long count = std::strtol(token, &end, 10);
  // Refuses a token without digits and one with trailing characters, such as "12x". The upper
  // limit is that of the table's 16-bit count; a number too big for strtol comes back as the
  // largest or smallest long and fails the range test too.
  if (end == token || *end != '\0' || count < 0 || count > INT16_MAX) {
    LogDataFileProblem(LogCat::radar, true, "%s, line %d: \"%s\" is not a radar data count from 0 to %d",
                       list.Path(), list.LineNumber(), token, INT16_MAX);
    return 0;
  }
  return static_cast<int>(count);
}

// Whether a text set is whole: it has lines and its last one ends with a line end (a file cut
// short stops inside a line).
bool TextSetIsWhole(const std::string& path) {
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  // A file that cannot be opened is not reported as damaged.
  if (file == nullptr) return true;
  char line[256];
  int lines = 0;
  bool ended = true;
  while (file->ReadLine(line, sizeof line) == 0) {
    ++lines;
    ended = file->LineEnded();
  }
  return lines > 0 && ended;
}

// A binary set read over a record marked field by field, so that a field no item gave is known:
// every writer gives them all, so a missing one means the file is cut or damaged.
int ReadBinarySet(RadarDataType& set, SimlibFile& file, bool* clean) {
  RadarDataType marked;
  // Each four-byte field now reads 0xA5A5A5A5 until an item of the file overwrites it.
  std::memset(static_cast<void*>(&marked), 0xA5, sizeof marked);
  *clean = ReadBinaryKeywordFile(&marked, kRows, &file);
  int given = 0;
  auto* out = reinterpret_cast<char*>(&set);
  const auto* in = reinterpret_cast<const char*>(&marked);
  for (const KeywordRow* row = kRows; row->name != nullptr; ++row) {
    uint32_t word = 0;
    std::memcpy(&word, in + row->offset, sizeof word);
    // The marker is still there, so no item gave this field and the default already in the set
    // stays.
    if (word == 0xA5A5A5A5u) continue;
    // Integers and floats are both four bytes wide, so one raw copy serves either type.
    std::memcpy(out + row->offset, &word, sizeof word);
    ++given;
  }
  return given;
}

void ReadSet(RadarDataType& set, const std::string& folder, const std::string& name) {
  // The defaults go in first, so each early return below still leaves a complete set.
  ApplyKeywordDefaults(&set, kRows);
  // The names come from a data file: they name files in the folder and nothing else.
  if (platform::fs::SafeFileNameComponent(name) != name) {
    LogDataFileProblem(LogCat::radar, true, "Radar data \"%s\" refused: not a plain file name", name.c_str());
    return;
  }
  const std::string binary = folder + "\\" + name + ".brd";
  if (ResExistFile(binary.c_str())) {
    const std::unique_ptr<SimlibFile> file(SimlibFile::OpenFromArchive(binary.c_str(), SimlibFlag::read | SimlibFlag::binary));
    if (file != nullptr) {
      bool clean = false;
      const int given = ReadBinarySet(set, *file, &clean);
      // Damage is only logged: the fields that were given stay in the set. Once the binary file
      // has been opened the text file is not tried, but a binary file that fails to open falls
      // through to it.
      if (!clean || given != kRadarFields) {
        LogDataFileProblem(LogCat::radar, true, "%s is damaged: it gives %d of the %d radar data fields", binary.c_str(),
                           given, kRadarFields);
      }
      return;
    }
  }
  const std::string text = folder + "\\" + name + ".dat";
  // A set neither file gives keeps its defaults (the file layer has logged the failed open).
  if (const std::unique_ptr<SimlibFile> file(SimlibFile::Open(text.c_str(), SimlibFlag::read)); file != nullptr) {
    ParseKeywordFile(&set, kRows, file.get());
    // Runs after the parse and opens the file a second time, so the values already read are kept
    // even when the file is reported.
    if (!TextSetIsWhole(text)) {
      LogDataFileProblem(LogCat::radar, true, "%s is damaged: it is empty or ends inside a line", text.c_str());
    }
  }
}

}  // namespace

const KeywordRow* RadarDataRows() { return kRows; }

std::string RadarDataFolder() { return "sim\\radar"; }

void InitRadarData() {
  // Clearing first means that an unreadable list leaves an empty table, not the previous sets.
  FreeRadarData();
  const std::string folder = RadarDataFolder();
  const std::string path = folder + "\\radtypes.lst";
  const std::unique_ptr<SimlibFile> list(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  if (list == nullptr) {
    LogPrint(LogCat::radar, LogLevel::warn, "No radar data: %s cannot be read", path.c_str());
    return;
  }
  const int count = ReadSetCount(*list);
  // A count of 0 is valid here; RadarDataSet then returns null for every index.
  RadarDataTable.sets = std::make_unique<RadarDataType[]>(static_cast<size_t>(count));
  RadarDataTable.count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    RadarDataType& set = RadarDataTable.sets[static_cast<size_t>(i)];
    ApplyKeywordDefaults(&set, kRows);
    const ListedName listed = NextListedName(*list, kNameSize);
    if (listed.name.empty()) {
      LogDataFileProblem(LogCat::radar, true, "%s lists fewer radar data sets than its count of %d", path.c_str(), count);
      break;
    }
    if (listed.tooLong) {
      LogDataFileProblem(LogCat::radar, true, "%s, line %d: the name is longer than %zu characters", path.c_str(),
                         list->LineNumber(), kNameSize - 1);
      // The slot keeps its defaults and the next name goes to the next index, so the position in
      // the list remains the set's index.
      continue;
    }
    ReadSet(set, folder, listed.name);
  }
}

void FreeRadarData() {
  // Pointers obtained from RadarDataSet point into this array and must not be used after this.
  RadarDataTable.sets.reset();
  RadarDataTable.count = 0;
}

const RadarDataType* RadarDataSet(int index) {
  if (index < 0 || index >= RadarDataTable.count || RadarDataTable.sets == nullptr) return nullptr;
  return &RadarDataTable.sets[static_cast<size_t>(index)];
}

RadarDataRecord* RadarClassData(int radarType) {
  if (radarType < 0 || static_cast<size_t>(radarType) >= gClassTables.radars.size()) return nullptr;
  return &gClassTables.radars[static_cast<size_t>(radarType)];
}

float VehicleRadarScanHalfAngle(int vehicleClass) {
  const ClassTableEntry* entry = GetClassEntry(vehicleClass + VU_LAST_ENTITY_TYPE);
  // The entry's data pointer is untyped, so the kind must be checked before the cast to vehicle
  // data.
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle || entry->dataPtr == nullptr) return 0.0f;
  const auto* vehicle = static_cast<const VehicleClassData*>(entry->dataPtr);
  const RadarDataRecord* radar = RadarClassData(vehicle->RadarType);
  return radar != nullptr ? radar->ScanHalfAngle : 0.0f;
}

float RadarTypeRange(int radarType) {
  const RadarDataRecord* radar = RadarClassData(radarType);
  return radar != nullptr ? radar->NominalRange : 0.0f;
}

std::string FormatRadarDataText(const RadarDataType& set) {
  std::string text;
  const auto* base = reinterpret_cast<const char*>(&set);
  char line[96];
  for (const KeywordRow* row = kRows; row->name != nullptr; ++row) {
    if (row->type == KeywordType::integer) {
      int32_t value = 0;
      std::memcpy(&value, base + row->offset, sizeof value);
      std::snprintf(line, sizeof line, "%s %d\n", row->name, value);
    } else {
      float value = 0.0f;
      std::memcpy(&value, base + row->offset, sizeof value);
      // Nine significant digits are enough for a float to be read back with exactly the same
      // value.
      std::snprintf(line, sizeof line, "%s %.9g\n", row->name, static_cast<double>(value));
    }
    text += line;
  }
  return text;
}
