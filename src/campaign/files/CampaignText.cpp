/*
 * Loads the numbered campaign texts and serves them to code that builds messages. LoadStringTable
 * checks both files in a local TextTable, moves it into gStrings and then fills gNames with
 * shortened copies. Name tables, ordinals and times all look up their texts through IndexedString.
 * gStrings and gNames are plain globals that nothing here locks, so callers must hold the lock the
 * header names; only the language number is atomic.
 */
#include "campaign/files/CampaignText.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/ByteCursor.h"
#include "platform/files/TextLine.h"
#include "resmgr/CampFile.h"
#include "vortlib/classtable/ClassTable.h"

namespace {


// These names stand until a string table is loaded; the empty one fills the seventeenth place.
constexpr const char* kCameraDefaults[17] = {
    "FLY-BY CAMERA",         "CHASE CAMERA",          "ORBIT CAMERA",       "TOWER CAMERA",
    "SATELLITE CAMERA",      "WEAPON CAMERA",         "TARGET TO WEAPON CAMERA", "ENEMY AIRCRAFT CAMERA",
    "FRIENDLY AIRCRAFT CAMERA", "ENEMY GROUND UNIT CAMERA", "FRIENDLY GROUND UNIT CAMERA", "INCOMING MISSILE CAMERA",
    "TARGET CAMERA",         "TARGET TO SELF CAMERA", "ACTION CAMERA",      "RECORDING",
    ""};

CampaignNameTables DefaultNames() {
  CampaignNameTables names;
  for (size_t i = 0; i < names.cameraViews.size(); ++i) names.cameraViews[i] = kCameraDefaults[i];
  return names;
}

TextTable gStrings;
CampaignNameTables gNames = DefaultNames();
std::atomic<int> gLanguage{kVersionThird};

// Reads N consecutive entries from first on. Entries the table lacks become empty names, which
// overwrite the camera defaults too.
template <size_t N>
void Fill(std::array<std::string, N>& names, int first, size_t length) {
  for (size_t i = 0; i < N; ++i) names[i] = IndexedString(first + static_cast<int>(i), length);
}

void FillNameTables() {
  Fill(gNames.cameraViews, 270, 39);
  Fill(gNames.missionTypes, 300, 19);
  Fill(gNames.waypointActions, 350, 19);
  // The size comes from the class tables, so they must be loaded before the strings. The highest
  // type is itself an index, hence the + 1.
  gNames.objectiveTypes.assign(size_t{gClassTables.highestObjectiveType} + 1, std::string());
  for (size_t i = 0; i < gNames.objectiveTypes.size(); ++i) gNames.objectiveTypes[i] = IndexedString(500 + int(i), 19);
  for (int domain = 0; domain < 3; ++domain) Fill(gNames.kinds[static_cast<size_t>(domain)], 540 + 20 * domain, 19);
  Fill(gNames.teams, 40, 19);
  Fill(gNames.menus, 75, 19);
  gNames.unitCode = IndexedString(58, 39);
}

}  // namespace

std::string_view TextTable::Entry(int index) const {
  if (index < 0 || index >= EntryCount()) return {};
  // An entry runs from its own offset to the next one: offsets 0, 4, 9 make two entries, and entry
  // 1 is the 5 characters from 4 on.
  const size_t from = offsets_[static_cast<size_t>(index)], to = offsets_[static_cast<size_t>(index) + 1];
  // SetIndex never looks at the text, so the range is tested here for a table that has not passed
  // Fits.
  if (to > text_.size() || from > to) return {};
  return std::string_view(text_).substr(from, to - from);
}

bool TextTable::SetIndex(const uint8_t* data, size_t size, Count count, const char* fileName) {
  platform::ByteReader in(data, size);
  const uint16_t n = in.U16();
  // With N = 3, Count::entries means four offsets and Count::offsets means three, which bound only
  // two entries.
  const size_t offsets = count == Count::entries ? size_t{n} + 1 : size_t{n};
  if (in.Failed() || offsets == 0 || in.Left() < offsets * 2) {
    LogDataFileProblem(LogCat::campaign, true, "Text table \"%s\": the index names %zu offsets in %zu bytes: refused",
                       fileName, offsets, size);
    return false;
  }
  // Filled locally so that a refused index leaves offsets_ as it was.
  std::vector<uint16_t> read(offsets);
  for (size_t i = 0; i < offsets; ++i) {
    read[i] = in.U16();
    if (i > 0 && read[i] < read[i - 1]) {
      LogDataFileProblem(LogCat::campaign, true, "Text table \"%s\": offset %zu (%u) lies before offset %zu (%u): "
                         "refused", fileName, i, read[i], i - 1, read[i - 1]);
      return false;
    }
  }
  offsets_ = std::move(read);
  return true;
}

bool TextTable::Fits(const char* textName, const char* indexName) const {
  if (offsets_.empty() || offsets_.back() <= text_.size()) return true;
  // The index was read whole: the text file is the one that ends early (or is not the index's own).
  LogDataFileProblem(LogCat::campaign, true, "Text table \"%s\": %zu bytes, but %s says its texts end at %u (the "
                     "text file is cut short): refused", textName, text_.size(), indexName, offsets_.back());
  return false;
}

void TextTable::Clear() {
  offsets_.clear();
  text_.clear();
}

// The texts "ab" and "cde" give the offsets 0, 2, 5, and the index then starts with 2 when it
// counts entries or 3 when it counts offsets.
bool EncodeTextTable(const std::vector<std::string>& entries, TextTable::Count count, TextTableFiles* files) {
  files->text.clear();
  std::vector<uint16_t> offsets{0};
  for (const std::string& entry : entries) {
    files->text.insert(files->text.end(), entry.begin(), entry.end());
    if (files->text.size() > 0xFFFF) return false;
    offsets.push_back(static_cast<uint16_t>(files->text.size()));
  }
  const uint16_t n = static_cast<uint16_t>(count == TextTable::Count::entries ? entries.size() : offsets.size());
  files->index.assign(2 + 2 * offsets.size(), 0);
  platform::ByteWriter out(files->index.data(), files->index.size());
  out.U16(n);
  for (uint16_t offset : offsets) out.U16(offset);
  return !out.Failed();
}

int GetLanguageNumber() { return gLanguage.load(); }
void SetLanguageNumber(int language) { gLanguage.store(language); }

const CampaignNameTables& NameTables() { return gNames; }

void LoadStringTable(const char* name) {
  const CampFileBytes index = ReadCampFile(name, "idx");
  const CampFileBytes text = ReadCampFile(name, "wch");
  const std::string fileName = std::string(name) + ".idx", textName = std::string(name) + ".wch";
  if (!index || !text) {
    if (index || text) {
      LogDataFileProblem(LogCat::campaign, true, "Text table \"%s\": %s is missing beside it: the texts are not loaded",
                         (index ? fileName : textName).c_str(), (index ? textName : fileName).c_str());
    }
    return;
  }
  TextTable table;
  if (!table.SetIndex(reinterpret_cast<const uint8_t*>(index.data.get()), index.size, TextTable::Count::offsets,
                      fileName.c_str())) {
    return;
  }
  table.SetText(std::string(text.data.get(), text.size));
  if (!table.Fits(textName.c_str(), fileName.c_str())) return;
  // FillNameTables reads through gStrings, so the new table must be in place first. The returns
  // above all come before this line and leave the old texts and names standing.
  gStrings = std::move(table);
  FillNameTables();
}

// The name tables are copies and stay filled after this.
void FreeStringTable() { gStrings.Clear(); }

bool StringTableLoaded() { return !gStrings.Empty(); }

std::string IndexedString(int index, size_t maxLength) {
  std::string_view entry = gStrings.Entry(index);
  return std::string(entry.substr(0, std::min(entry.size(), maxLength)));
}

char* ReadIndexedString(int index, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return buffer;
  const std::string text = IndexedString(index, static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return buffer;
}

void AppendIndexedString(int index, std::string& text) { text += IndexedString(index, 255); }

std::string GetKindName(int domain, int kind) {
  const CampaignNameTables& names = NameTables();
  const size_t table = domain >= 2 && domain <= 4 ? static_cast<size_t>(domain - 2) : 0;
  // For an unknown domain the kind is overwritten, so even a kind out of range gives a name there;
  // in a known domain a kind outside 0 to 19 gives an empty text.
  if (domain < 2 || domain > 4) kind = 0;
  return kind >= 0 && kind < 20 ? names.kinds[table][static_cast<size_t>(kind)] : std::string();
}

void UpperCaseText(std::string& text) {
  const bool accents = GetLanguageNumber() != 1;
  for (char& c : text) {
    // Compared as unsigned, because 224 and above would be negative in a signed char.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 32);
    else if (accents && u >= 224 && u <= 253) c = static_cast<char>(u - 32);
  }
}

std::string FormatOrdinal(int n) {
  const int last = n % 10, lastTwo = n % 100;
  int suffix = 18;
  // The lastTwo tests send 11, 12 and 13 to entry 18, while 21 takes 15. In language 4 only 1
  // itself takes 15, and 21 takes 16.
  if (last == 1 && lastTwo != 11) suffix = GetLanguageNumber() == 4 && n != 1 ? 16 : 15;
  else if (last == 2 && lastTwo != 12) suffix = 16;
  else if (last == 3 && lastTwo != 13) suffix = 17;
  return std::to_string(n) + IndexedString(suffix);
}

std::string GetTimeString(CampaignTime time, bool withSeconds) {
  const CampaignTime ofDay = time % kCampaignDay;
  char parts[3][12];
  std::snprintf(parts[0], sizeof parts[0], "%2.2u", ofDay / kCampaignHour);
  std::snprintf(parts[1], sizeof parts[1], "%2.2u", ofDay % kCampaignHour / kCampaignMinute);
  std::snprintf(parts[2], sizeof parts[2], "%2.2u", ofDay % kCampaignMinute / 1000);
  // All three parts are passed either way; the placeholders in the entry decide which of them
  // appear.
  return SubstituteText(10, IndexedString(withSeconds ? 50 : 57), {parts[0], parts[1], parts[2]});
}

char* FormatOrdinal(int n, char* buffer) {
  if (buffer == nullptr) return buffer;
  // The 16 includes the terminator, so the caller's buffer must hold 16 bytes.
  std::snprintf(buffer, 16, "%s", FormatOrdinal(n).c_str());
  return buffer;
}

void AppendNumber(int n, std::string& text) { text += std::to_string(n); }

void AppendFloat(float value, int precision, std::string& text) {
  char buffer[64];
  const char* format = precision == 0 ? "%.0f" : precision == 2 ? "%.2f" : "%.1f";
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
  text += buffer;
}

void AppendTime(CampaignTime time, std::string& text, bool withSeconds) { text += GetTimeString(time, withSeconds); }

// The running length starts as the whole text's, and each placeholder swaps its two characters for
// its value. "#0:#1" with "07" and "30" stays at 5; under a limit of 4 it breaks off at "#0" and
// returns nothing. Only placeholders test the limit, so text without them is not cut.
std::string SubstituteText(size_t maxLength, std::string_view text, const std::vector<std::string>& arguments) {
  std::string out;
  size_t running = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#') {
      out += text[i];
      continue;
    }
    if (i + 1 >= text.size()) break;
    const char next = text[i + 1];
    if (next < '0' || next > '9') {
      out += text[i];
      continue;
    }
    ++i;
    const size_t argument = static_cast<size_t>(next - '0');
    // For a missing argument the const reference keeps the temporary empty string alive to the end
    // of the block.
    const std::string& value = argument < arguments.size() ? arguments[argument] : std::string();
    running = running + value.size() - 2;
    if (running > maxLength) break;
    out += value;
  }
  return out;
}

// After a comment line the inner loop has consumed the newline, so the outer step reads the next
// line's first character. A line that starts with a space counts as content and ends the skipping.
void SkipBlankLines(FILE* file) {
  if (file == nullptr) return;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c == '\n' || c == '\r') continue;
    if (c != '/') {
      std::ungetc(c, file);
      return;
    }
    while (c != EOF && c != '\n') c = std::fgetc(file);
  }
}

char* ReadScriptLine(FILE* file, char* buffer, int size) {
  if (file == nullptr || buffer == nullptr || size <= 0) return nullptr;
  platform::TextLine line;
  if (!platform::ReadTextLine(file, line, 255)) return nullptr;
  const char* start = line.text.c_str();
  while (*start == ' ' || *start == '\t') ++start;
  // Leading blanks are already passed here, so they take up none of the caller's size.
  size_t length = std::strcspn(start, "\r\n");
  length = std::min(length, static_cast<size_t>(size) - 1);
  std::memcpy(buffer, start, length);
  buffer[length] = '\0';
  return buffer;
}
