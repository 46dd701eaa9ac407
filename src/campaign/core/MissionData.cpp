/*
 * Keeps one row of planning values per mission type in a global table that starts as the
 * compiled-in rows and is overwritten row by row from a text file. Loading reads the file of the
 * current name and hands its text to the parser, which checks each line's shape before storing it.
 * Formatting writes the same 22 columns, so its text can be parsed back. The table and the file
 * name are plain globals without a lock, so a load or a rename must not overlap with readers on
 * other threads.
 */
#include "campaign/core/MissionData.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "app/log/LogFile.h"
#include "resmgr/CampFile.h"

namespace {

// Rows are found by position, so their order must follow the mission numbers; the first value of
// each row repeats its index.
constexpr std::array<MissionDataEntry, kMissionDataRows> kBuiltIn{{
    {0, 0, 0, 3, 1, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00000000},  // None
    {1, 3, 1, 2, 8, 1, 0, 12, 100, 400, 200, 0, 15, 2, 5, 30, 0, 15, 15, 0, 0x22182201},  // Barcap
    {2, 3, 1, 2, 8, 1, 0, 12, 100, 400, 200, 0, 15, 2, 5, 30, 0, 15, 15, 0, 0x22182201},  // Barcap2
    {3, 2, 1, 2, 8, 2, 10, 12, 100, 400, 300, -60, 60, 2, 5, 30, 0, 1, 15, 0, 0x20082201},  // Havcap
    {4, 3, 1, 2, 8, 3, 0, 12, 100, 300, 200, -60, 15, 2, 5, 30, 0, 30, 15, 0, 0x22088001},  // Tarcap
    {5, 3, 1, 2, 8, 3, 10, 12, 50, 100, 100, 0, 15, 2, 5, 30, 0, 30, 15, 0, 0x22080001},  // Rescap
    {6, 3, 1, 1, 8, 1, 0, 12, 2, 10, 7, 0, 15, 2, 5, 30, 0, 30, 15, 0, 0x22182001},  // Ambushcap
    {7, 3, 1, 2, 6, 1, 11, 11, 100, 400, 200, 0, 0, 4, 5, 30, 0, 1, 30, 0, 0x02080001},  // Sweep
    {8, 3, 1, 1, 0, 3, 0, 0, 0, 10, 0, 0, 0, 2, 0, 10, 0, 1, 0, 0, 0x220c2000},  // Alert
    {9, 2, 1, 2, 4, 3, 0, 13, 100, 400, 200, 0, 0, 2, 0, 20, 0, 0, 0, 0, 0x26010000},  // Intercept
    {10, 2, 1, 3, 7, 2, 10, 10, 50, 600, 200, -60, 0, 2, 10, 20, 0, 1, 0, 0, 0x28028001},  // Escort
    {11, 2, 7, 3, 1, 2, 19, 19, 20, 120, 40, 0, 0, 4, 10, 40, 10, 1, 255, 0, 0x1002c04c},  // SeadStrike
    {12, 2, 7, 3, 7, 2, 19, 19, 20, 120, 40, -60, 0, 2, 10, 40, 0, 1, 0, 0, 0x38028004},  // SeadEscort
    {13, 1, 3, 3, 1, 3, 0, 17, 5, 120, 80, 0, 0, 4, 10, 40, 10, 1, 255, 0, 0x10024178},  // OCAStrike
    {14, 1, 3, 3, 1, 3, 0, 17, 5, 120, 50, 0, 0, 4, 10, 40, 10, 1, 255, 0, 0x10024168},  // Interdiction
    {15, 1, 3, 3, 1, 3, 0, 17, 5, 120, 80, 0, 0, 4, 10, 40, 10, 1, 255, 0, 0x10024179},  // Strike
    {16, 1, 3, 3, 1, 3, 0, 17, 5, 120, 80, 0, 0, 4, 10, 40, 10, 1, 255, 0, 0x1002c065},  // DeepStrike
    {17, 1, 3, 3, 1, 3, 0, 17, 5, 120, 80, 0, 0, 4, 10, 40, 0, 1, 255, 32, 0x1002c040},  // Stealth strike
    {18, 1, 5, 2, 1, 3, 0, 18, 200, 600, 300, 0, 0, 2, 10, 120, 10, 1, 255, 0, 0x10020170},  // StratBomb
    {19, 3, 15, 1, 3, 3, 0, 30, 5, 100, 50, 0, 30, 1, 5, 60, 7, 10, 20, 0, 0x20906302},  // FAC
    {20, 3, 4, 3, 3, 3, 0, 9, 2, 100, 50, 0, 15, 2, 5, 60, 7, 10, 20, 0, 0x22186b42},  // OnCallCAS
    {21, 2, 4, 3, 4, 3, 0, 14, 2, 100, 50, 0, 0, 2, 5, 60, 7, 15, 20, 0, 0x30006142},  // PrePlanCAS
    {22, 3, 4, 3, 4, 3, 0, 14, 2, 100, 50, 0, 0, 2, 0, 20, 7, 0, 0, 0, 0x26114102},  // CAS
    {23, 3, 4, 3, 8, 2, 16, 16, 5, 200, 100, 0, 0, 2, 5, 60, 0, 20, 30, 0, 0x00180243},  // SAD
    {24, 3, 4, 3, 8, 2, 0, 16, 5, 200, 100, 0, 5, 4, 5, 60, 0, 1, 30, 0, 0x00180043},  // Interdiction (vs supply/fuel only)
    {25, 3, 4, 3, 8, 2, 0, 16, 5, 200, 100, 0, 15, 4, 0, 60, 0, 1, 30, 0, 0x00184000},  // BAI
    {26, 3, 12, 2, 3, 3, 20, 20, 300, 400, 400, 0, 300, 1, 20, 120, 3, 50, 120, 0, 0x28202090},  // AWACS
    {27, 3, 13, 2, 3, 3, 20, 20, 300, 400, 400, 0, 300, 1, 20, 120, 3, 50, 120, 0, 0x28202090},  // JSTAR
    {28, 3, 14, 2, 3, 3, 24, 24, 100, 300, 200, 0, 300, 1, 20, 120, 3, 40, 120, 0, 0x28202090},  // TANKER
    {29, 1, 10, 1, 1, 3, 0, 21, 2, 600, 400, 0, 0, 2, 10, 40, 10, 1, 90, 0, 0x00000040},  // RECON
    {30, 1, 10, 3, 1, 3, 0, 21, 2, 200, 100, 120, 0, 2, 10, 40, 0, 1, 0, 0, 0x08024000},  // BDA
    {31, 3, 6, 2, 3, 3, 26, 26, 100, 500, 200, 0, 60, 1, 10, 60, 3, 30, 60, 0, 0x28002090},  // ECM
    {32, 2, 2, 1, 9, 2, 0, 25, 5, 25, 5, 0, 2, 4, 5, 40, 7, 1, 0, 128, 0x3142c090},  // AIRCAV
    {33, 3, 11, 2, 9, 1, 0, 7, 100, 300, 200, 0, 30, 1, 5, 40, 10, 1, 0, 0, 0x38622000},  // AIRLIFT
    {34, 3, 2, 1, 4, 3, 0, 22, 1, 25, 5, 0, 0, 1, 5, 40, 5, 1, 0, 128, 0x3000c050},  // SAR
    {35, 2, 8, 1, 8, 2, 23, 23, 5, 100, 50, 0, 0, 1, 5, 40, 7, 20, 0, 2, 0x38020080},  // ASW
    {36, 2, 9, 3, 1, 3, 0, 15, 5, 100, 80, 0, 0, 2, 10, 40, 10, 1, 0, 0, 0x18020050},  // ASHIP
    {37, 3, 10, 3, 4, 2, 21, 21, 100, 500, 50, 0, 30, 1, 10, 60, 7, 20, 60, 2, 0x08020080},  // PATROL
    {38, 3, 10, 1, 3, 3, 21, 21, 5, 25, 5, 0, 30, 2, 5, 60, 7, 10, 60, 136, 0x00940080},  // RECONPATROL
    {39, 3, 0, 1, 4, 0, 0, 0, 5, 500, 100, 0, 0, 0, 0, 60, 0, 0, 0, 0, 0x20000000},  // ABORT
    {40, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20000000},  // TRAINING
}};

// Serves as the print buffer when formatting and as the cut when parsing, where at most 1023
// characters of a line are kept.
constexpr size_t kLineRoom = 1024;
// The row number followed by the 21 stored fields, with the hexadecimal flags last.
constexpr int kColumns = 22;

std::string gMissionDataName = "mission";

}  // namespace

// The working copy that loads change, while the constant rows stay as they were. Its initialiser
// is a constant, so the table is already filled when other files' start-up code runs.
std::array<MissionDataEntry, kMissionDataRows> MissionDataTable = kBuiltIn;

const std::array<MissionDataEntry, kMissionDataRows>& BuiltInMissionData() { return kBuiltIn; }

// Null outside the table. The pointer leads into the live table, so a later load changes what its
// holder reads.
const MissionDataEntry* GetMissionData(int mission) {
  return mission >= 0 && mission < kMissionDataRows ? &MissionDataTable[static_cast<size_t>(mission)] : nullptr;
}

// An unknown mission gives 0, which is also the built-in skill of missions 0, 39 and 40; a caller
// that must tell them apart needs GetMissionData.
int MissionDataSkill(int mission) {
  const MissionDataEntry* row = GetMissionData(mission);
  return row != nullptr ? row->skill : 0;
}

// An empty name brings back the default. Nothing is read here; the name counts from the next load.
void SetMissionDataName(const std::string& name) { gMissionDataName = name.empty() ? "mission" : name; }
const std::string& MissionDataName() { return gMissionDataName; }

// The heading begins with a slash, so ParseMissionData skips it when the text is read back.
std::string FormatMissionData() {
  std::string text =
      "// No Type Target skill MissionProfile TargetProfile TargetDesc RouteWP TargetWP MinAlt MaxAlt MissionAlt "
      "Separation Loiter Str MinTime MaxTime Escort MinDist Min_Time Caps Flags\n";
  char line[kLineRoom];
  for (int no = 0; no < kMissionDataRows; ++no) {
    const MissionDataEntry& r = MissionDataTable[static_cast<size_t>(no)];
    // The first column is the loop index, not the row's Type, because the parser uses that number
    // to choose the row to fill.
    std::snprintf(line, sizeof line,
                  "%5d %4d %6d %5d %14d %13d %10d %7d %8d %6d %6d %10d %10d %6d %3d %7d %7d %6d %7d %8d %4d 0x%08x\n", no,
                  r.Type, r.Target, r.skill, r.MissionProfile, r.TargetProfile, r.TargetDesc, r.RouteWP, r.TargetWP,
                  r.MinAlt, r.MaxAlt, r.MissionAlt, r.Separation, r.Loiter, r.Str, r.MinTime, r.MaxTime, r.Escort,
                  r.MinDist, r.Min_Time, r.Caps, r.Flags);
    text += line;
  }
  return text;
}

namespace {

// The 22 numbers of a line, or false for a line of another shape.
bool ReadColumns(const std::string& line, std::array<long long, kColumns>& values) {
  std::istringstream in(line);
  std::string word;
  int count = 0;
  while (in >> word) {
    // A 23rd word rejects the line before it could be stored past the end of the array.
    if (count == kColumns) return false;
    // Only the flags column is read in base 16, and its prefix is optional: 0x22182201 and
    // 22182201 give the same value.
    const bool hex = count == kColumns - 1;
    const char* start = word.c_str();
    if (hex && (std::strncmp(start, "0x", 2) == 0 || std::strncmp(start, "0X", 2) == 0)) start += 2;
    char* end = nullptr;
    values[static_cast<size_t>(count)] = std::strtoll(start, &end, hex ? 16 : 10);
    // The whole word must be a number: "12a" fails, and so does a remark after the last column or
    // a prefix with no digits behind it.
    if (end == start || *end != '\0') return false;
    ++count;
  }
  return count == kColumns;
}

// Values are cut to their field's width, not clamped: 300 in a byte field becomes 44, while -60 in
// a 16-bit field becomes 65476 and then -60 again. Column 0 is not stored, as it only selected the
// row.
void StoreRow(MissionDataEntry& r, const std::array<long long, kColumns>& v) {
  auto byte = [&](int i) { return static_cast<uint8_t>(v[static_cast<size_t>(i)] & 0xFF); };
  auto word = [&](int i) { return static_cast<int16_t>(static_cast<uint16_t>(v[static_cast<size_t>(i)] & 0xFFFF)); };
  r.Type = byte(1), r.Target = byte(2), r.skill = byte(3), r.MissionProfile = byte(4), r.TargetProfile = byte(5);
  r.TargetDesc = byte(6), r.RouteWP = byte(7), r.TargetWP = byte(8);
  r.MinAlt = word(9), r.MaxAlt = word(10), r.MissionAlt = word(11), r.Separation = word(12), r.Loiter = word(13);
  r.Str = byte(14), r.MinTime = byte(15), r.MaxTime = byte(16), r.Escort = byte(17), r.MinDist = byte(18);
  r.Min_Time = byte(19), r.Caps = byte(20);
  r.Flags = static_cast<uint32_t>(v[21] & 0xFFFFFFFF);
}

}  // namespace

// Rows the text does not name keep their present values. When two lines name the same row the
// later one wins and both are counted, so the result is the number of lines taken, not of distinct
// rows.
int ParseMissionData(const std::string& text, const char* fileName) {
  int taken = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // The last line may lack its newline; the position then moves past the end of the text and the
    // loop stops.
    if (end == std::string::npos) end = text.size();
    // An overlong line loses its tail, but the next line still starts after the real newline, so
    // the remainder is not taken for a line of its own.
    std::string line = text.substr(at, std::min(end - at, kLineRoom - 1));
    at = end + 1;
    // The slash must be the very first character; a remark that is indented goes on to the column
    // check and is reported as a bad line. A lone carriage return is an empty line of a CRLF file.
    if (line.empty() || line[0] == '/' || line[0] == '\r') continue;
    // The column reader would skip the carriage return as white space; removing it keeps it out of
    // the logged line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::array<long long, kColumns> values{};
    if (!ReadColumns(line, values)) {
      LogPrint(LogCat::campaign, LogLevel::warn, "LoadMissionData: Bad line in %s: %s \n", fileName, line.c_str());
      continue;
    }
    // A well-formed line for a row outside the table is dropped without a warning and is not
    // counted.
    if (values[0] < 0 || values[0] >= kMissionDataRows) continue;
    StoreRow(MissionDataTable[static_cast<size_t>(values[0])], values);
    ++taken;
  }
  return taken;
}

// Returns 0 with the table untouched when no file could be read, and 1 otherwise, even if no line
// was taken. The built-in rows are not restored first, so a partial file is laid over whatever
// earlier loads left.
int LoadMissionData() {
  const CampFileBytes bytes = ReadCampFile(gMissionDataName.c_str(), "dat");
  if (!bytes) return 0;
  const std::string fileName = gMissionDataName + ".dat";
  ParseMissionData(std::string(bytes.data.get(), bytes.size), fileName.c_str());
  return 1;
}

bool SaveMissionData() {
  // The name is fixed here, so the name set for loading does not move the saved file. Binary mode
  // keeps the line ends as FormatMissionData wrote them.
  FILE* file = OpenCampFile("mission", "dat", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "SaveMissionData: mission.dat cannot be written\n");
    return false;
  }
  const std::string text = FormatMissionData();
  // A short write gives false, but the file is closed either way.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  CloseCampFile(file);
  return written;
}

// Names missions 0 to 40 by position, in the order of the built-in rows; 41 and numbers out of
// range give "OTHER". The strings are static, so callers may keep the pointer and must not free
// it.
const char* MissionTypeName(int mission) {
  static const char* const kNames[] = {"None", "Barcap", "Barcap2", "Havcap", "Tarcap", "Rescap", "Ambushcap", "Sweep",
                                       "Alert", "Intercept", "Escort", "SeadStrike", "SeadEscort", "OCAStrike",
                                       "Interdiction", "Strike", "DeepStrike", "Stealth strike", "StratBomb", "FAC",
                                       "OnCallCAS", "PrePlanCAS", "CAS", "SAD",
                                       "Interdiction (vs supply/fuel only)", "BAI", "AWACS", "JSTAR", "TANKER",
                                       "RECON", "BDA", "ECM", "AIRCAV", "AIRLIFT", "SAR", "ASW", "ASHIP", "PATROL",
                                       "RECONPATROL", "ABORT", "TRAINING", "OTHER"};
  return mission >= 0 && mission <= 41 ? kNames[mission] : "OTHER";
}
