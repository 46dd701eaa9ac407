#pragma once
// The campaign's text tables: every player-facing campaign text is an entry of the theater's
// string table ("Strings"), looked up by number; the objective names (ObjectiveNames.h) use the
// same two-file format. The helpers here append numbers and times; the names of entities, location
// phrases and event texts are CampaignTextFormat.h's.
//
// Text table files (opened by kind through OpenCampFile):
//   ".idx"  offset 0: N (16 bits); then the offsets (16 bits each, non-decreasing) of the entries
//           in the ".wch" file. The string table gives N offsets (entries 0 .. N-2, the last
//           offset the text's size); the name table gives N entries and N + 1 offsets.
//   ".wch"  the texts back to back, not terminated, 8-bit characters of the theater's language.
// A table whose index is short, whose offsets go backwards or whose last offset lies beyond its
// text is refused with a log line naming the file; the tables then keep what they held.
//
// Formats in table texts are never handed to printf: "#0".."#9" are substituted by the helpers.
// Entry numbers are checked: an entry the table lacks reads as an empty text.
//
// Threads: the tables are loaded when a theater is applied and read by the campaign thread and
// the menus under "campCritical".
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/core/CampaignTime.h"

// A text table in memory: offsets and text, both checked.
class TextTable {
 public:
  // How the index counts: the string table gives its offsets, the name table its entries.
  enum class Count { offsets, entries };

  bool Empty() const { return offsets_.empty(); }
  int EntryCount() const { return offsets_.empty() ? 0 : static_cast<int>(offsets_.size()) - 1; }
  // The entry's text; empty for an entry the table lacks.
  std::string_view Entry(int index) const;
  // Reads the index; false (logged with the file name) when it is malformed.
  bool SetIndex(const uint8_t* data, size_t size, Count count, const char* fileName);
  void SetText(std::string text) { text_ = std::move(text); }
  // Whether the last offset lies within the text; false (named with both files) when not.
  bool Fits(const char* textName, const char* indexName) const;
  const std::vector<uint16_t>& Offsets() const { return offsets_; }
  void Clear();

 private:
  std::vector<uint16_t> offsets_;
  std::string text_;
};

// The two files of a table of the given entries (the sample data and fixtures).
struct TextTableFiles {
  std::vector<uint8_t> index;
  std::vector<uint8_t> text;
};
// False when the texts exceed the 64 KiB that 16-bit offsets reach.
bool EncodeTextTable(const std::vector<std::string>& entries, TextTable::Count count, TextTableFiles* files);

// The language of the installation: 4 puts the type before a name and elides before vowels
// ("de"/"d'"), 5 to 7 put the type first, every other the name first; 1 keeps accented capitals.
int GetLanguageNumber();
void SetLanguageNumber(int language);

// The name tables filled at load, each entry cut to its length.
struct CampaignNameTables {
  std::array<std::string, 17> cameraViews;     // entries 270..286, 39 characters
  std::array<std::string, 41> missionTypes;    // 300..340, 19
  std::array<std::string, 50> waypointActions; // 350..399, 19
  std::vector<std::string> objectiveTypes;     // 500 + type, 19
  std::array<std::array<std::string, 20>, 3> kinds;  // 540.., 560.., 580..: air, land, sea, 19
  std::array<std::string, 8> teams;            // 40..47, 19
  std::array<std::string, 5> menus;            // 75..79, 19
  std::string unitCode;                        // 58, 39
};
const CampaignNameTables& NameTables();

// Loads "<name>.idx" and "<name>.wch" and fills the name tables; silently nothing when a file is
// missing, logged when one is malformed.
void LoadStringTable(const char* name);
void FreeStringTable();
bool StringTableLoaded();
// Entry index cut to size - 1 characters and terminated; empty for an entry not in the table.
char* ReadIndexedString(int index, char* buffer, int size);
std::string IndexedString(int index, size_t maxLength = 255);
void AppendIndexedString(int index, std::string& text);
// The kind name of domain 2, 3 or 4; any other domain gives the first air name.
std::string GetKindName(int domain, int kind);
// Lower-case letters become capitals; outside language 1, so do 224..253 (less 32).
void UpperCaseText(std::string& text);
// "%d" and the suffix entry 15 to 18; the buffer form writes at most 16 characters.
std::string FormatOrdinal(int n);
char* FormatOrdinal(int n, char* buffer);
// Entry 50 (with seconds) or 57 with the hours (modulo a day), minutes and seconds, 10 at most.
std::string GetTimeString(CampaignTime time, bool withSeconds);
void AppendNumber(int n, std::string& text);
void AppendFloat(float value, int precision, std::string& text);
void AppendTime(CampaignTime time, std::string& text, bool withSeconds);
// The text with "#d" replaced by argument d; stops when the running length passes maxLength. A
// "#d" beyond the arguments is dropped, and a "#" before any other character is kept.
std::string SubstituteText(size_t maxLength, std::string_view text, const std::vector<std::string>& arguments);
// Script files: skips empty lines and lines beginning with "/"; reads a whole line, keeps at most
// its first 255 characters without their leading blanks and line end, cut to size - 1.
void SkipBlankLines(FILE* file);
char* ReadScriptLine(FILE* file, char* buffer, int size);
