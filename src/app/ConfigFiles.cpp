/*
 * Loads the configuration variables from "set" lines and can write one back in the same form.
 * ReadConfigFiles locates the files and takes the log lines of calix.cfg in a first pass;
 * ParseWithCheck then opens each file for ParseConfigFile, which hands the lines to ParseSetLine.
 * The type prefix of the name picks the reader and the table in which the variable is found. A
 * value that differs from the one held goes through Report before it is stored. Names not in a
 * table and lines without a usable value change nothing.
 */
#include "app/ConfigFiles.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/CommandLine.h"
#include "app/ConfigTables.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TextLine.h"

namespace {

constexpr int kLineSize = 256;  // 255 characters and the terminator
constexpr const char* kCheckHeader =
    "//This file contains differences between parsed values and default .exe values.\n";

// Drops empty lines and lines of one character. The comment mark counts only in the first column;
// an indented "//" passes this test but begins with neither "set" nor "log ", so it has no effect.
bool Skipped(const char* line) { return std::strlen(line) < 2 || std::strncmp(line, "//", 2) == 0; }

const char* SkipBlanks(const char* text) {
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

constexpr size_t kPrefixSize = 3;  // "g_s", "g_f", "g_n", "g_b"

// A line of the form "set <name> <rest>": "set" begins the line, blanks may follow, the name runs
// to the next blank. The name may be of any length, also shorter than its type prefix.
struct SetLine {
  std::string name;
  // Points into the caller's line, so a SetLine must not outlive that buffer.
  const char* rest = nullptr;  // just after the name

  // compare stops at the end of a shorter name, so "g_" is simply unequal.
  bool HasPrefix(const char* prefix) const { return name.compare(0, kPrefixSize, prefix) == 0; }
  // The name after its type prefix, as the tables list it (empty when there is nothing after it).
  std::string_view Listed() const {
    // The view refers to name and is valid only while this SetLine exists. "g_nAutoSIM" gives
    // "AutoSIM".
    return name.size() > kPrefixSize ? std::string_view(name).substr(kPrefixSize) : std::string_view();
  }
};

std::optional<SetLine> ReadSetLine(const char* line) {
  // The word must be in lower case and start in the first column; no blank is required after it.
  if (std::strncmp(line, "set", 3) != 0) return std::nullopt;
  const char* start = SkipBlanks(line + 3);
  const char* end = start;
  while (*end != '\0' && !std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end == start) return std::nullopt;
  return SetLine{std::string(start, end), end};
}

// A decimal number as "%d" reads it: blanks, a sign, digits. Values beyond 32 bits saturate.
std::optional<int32_t> ReadDecimal(const char* text) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // Without digits there is no value and the variable stays as it was, unlike ReadNumber of the
  // command line, which gives 0.
  if (end == text) return std::nullopt;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// "0x" and hexadecimal digits after blanks, as " 0x%x" reads them; the low 32 bits are kept.
std::optional<uint32_t> ReadHexadecimal(const char* text) {
  const char* start = SkipBlanks(text);
  if (std::strncmp(start, "0x", 2) != 0) return std::nullopt;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(start + 2, &end, 16);
  // A bare "0x" has no value here; SetDecimal then reads its "0".
  if (end == start + 2) return std::nullopt;
  return static_cast<uint32_t>(value);
}

std::optional<float> ReadFloat(const char* text) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (end == text) return std::nullopt;
  return value;
}

// The attribute lets GCC and Clang check the arguments against the format string.
void Report(FILE* checkFile, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report(FILE* checkFile, const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (checkFile != nullptr) {
    std::fputs(text, checkFile);
  } else {
    // The finished text goes through "%s", so a percent sign in a configured value is not taken as
    // a format.
    LogPrint(LogCat::general, LogLevel::anytime | LogLevel::raw, "%s", text);
  }
}

// set g_s<name> "text": the text between the first and the second double quote of the line.
void SetText(const char* line, const SetLine& set, FILE* checkFile) {
  // The search covers the whole line, so anything between the name and the first quote is passed
  // over. Without a second quote the line has no effect.
  const char* open = std::strchr(line, '"');
  const char* close = open != nullptr ? std::strchr(open + 1, '"') : nullptr;
  if (close == nullptr) return;
  const ConfigTextEntry* entry = FindConfigEntry(ConfigTextTable(), set.Listed());
  if (entry == nullptr) return;
  // One character is kept back for the terminator, which the memcpy below copies along with the
  // text.
  const size_t length = std::min(static_cast<size_t>(close - open - 1), static_cast<size_t>(kConfigTextSize - 1));
  const std::string value(open + 1, length);
  // The "default" in a report is the value held just before this line. If calix.cfg changes a
  // variable from 1 to 2 and calixserver.cfg then to 3, the second report names 2 as the default.
  // The comparison must therefore come before the store.
  if (value != entry->variable) {
    Report(checkFile, "set g_s%s \"%s\"\t//default = \"%s\"\n", entry->name, value.c_str(), entry->variable);
  }
  std::memcpy(entry->variable, value.c_str(), value.size() + 1);
}

// True only when a listed variable was found and given the value.
bool SetFloat(const SetLine& set, FILE* checkFile) {
  const std::optional<float> value = ReadFloat(set.rest);
  if (!value) return false;
  if (const ConfigFloatEntry* entry = FindConfigEntry(ConfigFloatTable(), set.Listed())) {
    if (*value != *entry->variable) {
      Report(checkFile, "set g_f%s %f\t//default = %f\n", entry->name, static_cast<double>(*value),
             static_cast<double>(*entry->variable));
    }
    *entry->variable = *value;
    return true;
  }
  return false;
}

bool SetHexadecimal(const SetLine& set, FILE* checkFile) {
  const std::optional<uint32_t> value = ReadHexadecimal(set.rest);
  if (!value) return false;
  if (const ConfigIntEntry* entry = FindConfigEntry(ConfigIntTable(), set.Listed())) {
    // Compared as unsigned so that equal bits count as equal: a variable holding -1 matches
    // 0xffffffff.
    const auto old = static_cast<uint32_t>(*entry->variable);
    if (*value != old) Report(checkFile, "set g_n%s 0x%x\t//default = 0x%x\n", entry->name, *value, old);
    *entry->variable = static_cast<int32_t>(*value);
  }
  // A hexadecimal number ends the line here. If it went on, SetDecimal would read "0x10" as 0 and
  // overwrite the 16 just stored.
  return true;
}

void SetDecimal(const SetLine& set, FILE* checkFile) {
  const std::optional<int32_t> value = ReadDecimal(set.rest);
  if (!value) return;
  const std::string_view name = set.Listed();
  if (set.HasPrefix("g_b")) {
    if (const ConfigBoolEntry* entry = FindConfigEntry(ConfigBoolTable(), name)) {
      // The flag becomes 0 or 1 for the comparison and the report. Any non-zero number then turns
      // it on.
      const int old = *entry->variable ? 1 : 0;
      if (*value != old) Report(checkFile, "set g_b%s %d\t//default = %d\n", entry->name, *value, old);
      *entry->variable = *value != 0;
    }
  } else if (set.HasPrefix("g_n")) {
    if (const ConfigIntEntry* entry = FindConfigEntry(ConfigIntTable(), name)) {
      if (*value != *entry->variable) {
        Report(checkFile, "set g_n%s %d\t//default = %d\n", entry->name, *value, *entry->variable);
      }
      *entry->variable = *value;
    }
  }
}

// The forms are tried in this order and the first that applies ends the line; a float line whose
// name is not in its table goes on to the later forms, which never take a "g_f" name.
void ParseSetLine(const char* line, FILE* checkFile) {
  const std::optional<SetLine> set = ReadSetLine(line);
  if (!set) return;
  // Text lines end here even when nothing was set, so no number is looked for in them.
  if (set->HasPrefix("g_s")) {
    SetText(line, *set, checkFile);
    return;
  }
  if (set->HasPrefix("g_f") && SetFloat(*set, checkFile)) return;
  if (set->HasPrefix("g_n") && SetHexadecimal(*set, checkFile)) return;
  SetDecimal(*set, checkFile);
}

// Reads a "set" file; with the check flag its differences go to a new check file, or to the log
// when that cannot be created.
void ParseWithCheck(const std::string& path, const std::string& checkPath, bool check) {
  const platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(path, "rt");
  // A file that cannot be opened is passed over quietly, and no check file is created for it.
  if (!file) return;
  platform::fs::UniqueFile checkFile;
  if (check) {
    checkFile = platform::fs::OpenUniqueFile(checkPath, "wt");
    if (checkFile) {
      std::fputs(kCheckHeader, checkFile.get());
      std::fputs("\n", checkFile.get());
    } else {
      LogPrint(LogCat::general, LogLevel::warn, "ReadConfigFiles: can't create %s; differences go to the log",
               checkPath.c_str());
    }
  }
  // Without the check flag checkFile is still null, so Report sends the differences to the log.
  ParseConfigFile(file.get(), checkFile.get());
}

bool EndsInSeparator(std::string_view folder) {
  return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

}  // namespace

void ReadLogSettings(FILE* file) {
  platform::TextLine line;
  while (platform::ReadTextLine(file, line, kLineSize - 1)) {
    const char* text = line.text.c_str();
    if (Skipped(text)) continue;
    // The size test comes first because the view always spans four characters.
    if (line.text.size() >= 4 && platform::fs::EqualsIgnoreCase(std::string_view(text, 4), "log ")) {
      TheLogFile.Configure(text + 4);
    }
  }
}

void ParseConfigFile(FILE* file, FILE* checkFile) {
  platform::TextLine line;
  while (platform::ReadTextLine(file, line, kLineSize - 1)) {
    if (!Skipped(line.text.c_str())) ParseSetLine(line.text.c_str(), checkFile);
  }
}

void ReadConfigFiles(std::string_view programFile, std::string_view currentFolder, bool check) {
  if (programFile.size() < 2) return;
  const size_t separator = programFile.find_last_of("/\\");
  // A program name without a folder part gives no place to look, so no file is read at all.
  if (separator == std::string_view::npos) return;
  const std::string programFolder(programFile.substr(0, separator + 1));

  std::string config = programFolder + "calix.cfg";
  // Only calix.cfg falls back to the current folder. calixserver.cfg and both check files stay
  // with the program's folder.
  if (!platform::fs::FileExists(config) && currentFolder.size() >= 2) {
    config = std::string(currentFolder) + (EndsInSeparator(currentFolder) ? "" : "/") + "calix.cfg";
  }
  if (const platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(config, "rt")) {
    // Runs ahead of the "set" lines so that the log's filter is in place when their differences
    // are reported. ParseWithCheck opens the file anew and reads it from the start.
    ReadLogSettings(file.get());
    ParseWithCheck(config, programFolder + "checked_calix.txt", check);
  }

  // Read last, so its values replace those of calix.cfg.
  ParseWithCheck(programFolder + "calixserver.cfg", programFolder + "checked_calixserver.txt", check);
}

void ReadConfigFiles() {
  ReadConfigFiles(platform::fs::ModuleFileName(), platform::fs::GetCurrentDirectory(), gPreScan.checkConfig);
}

// Expects the full name with its prefix; one that is too short, has another prefix or is not
// listed gives an empty string. Integers come out in decimal even if they were set in hexadecimal,
// 0x10 as 16, and floats with six decimals, 0.5 as 0.500000.
std::string FormatConfigSetLine(std::string_view name) {
  if (name.size() < 3) return {};
  const std::string_view listed = name.substr(3);
  char text[512] = "";
  if (name.starts_with("g_s")) {
    if (const ConfigTextEntry* entry = FindConfigEntry(ConfigTextTable(), listed)) {
      std::snprintf(text, sizeof text, "set g_s%s \"%s\"", entry->name, entry->variable);
    }
  } else if (name.starts_with("g_f")) {
    if (const ConfigFloatEntry* entry = FindConfigEntry(ConfigFloatTable(), listed)) {
      std::snprintf(text, sizeof text, "set g_f%s %f", entry->name, static_cast<double>(*entry->variable));
    }
  } else if (name.starts_with("g_n")) {
    if (const ConfigIntEntry* entry = FindConfigEntry(ConfigIntTable(), listed)) {
      std::snprintf(text, sizeof text, "set g_n%s %d", entry->name, *entry->variable);
    }
  } else if (name.starts_with("g_b")) {
    if (const ConfigBoolEntry* entry = FindConfigEntry(ConfigBoolTable(), listed)) {
      std::snprintf(text, sizeof text, "set g_b%s %d", entry->name, *entry->variable ? 1 : 0);
    }
  }
  return text;
}
