/*
 * Keeps typed values as lines of an ini file, with no cache: a read or write loads the whole file
 * again. Readers go through ReadTyped, which finds the line, checks its type letter and returns
 * the text after it for them to parse. Writers turn their value into text and hand it to
 * WriteTyped, which edits the list of lines and replaces the file by a rename. One mutex covers
 * load, search and save together, so threads of this process do not lose each other's changes.
 */
#include "platform/files/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/files/FileSystem.h"

namespace platform::registry {
namespace {

std::mutex gMutex;


std::vector<std::string> ReadLines() {
  std::vector<std::string> lines;
  // A file that cannot be opened gives no lines, just like an empty one, so a first write starts
  // from an empty list.
  std::ifstream in(FilePath());
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool IsSection(const std::string& line, std::string_view key) {
  // The size test must come first: it guarantees two characters, so front() and back() are valid
  // even when the file has blank lines.
  return line.size() == key.size() + 2 && line.front() == '[' && line.back() == ']' &&
         fs::EqualsIgnoreCase(std::string_view(line).substr(1, key.size()), key);
}

// Index of the value line `name` inside section `key`, or -1; `sectionEnd` receives where the section ends.
long FindValue(const std::vector<std::string>& lines, std::string_view key, std::string_view name,
               long* sectionStart = nullptr, long* sectionEnd = nullptr) {
  long start = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsSection(lines[i], key)) {
      start = static_cast<long>(i);
      break;
    }
  }
  if (sectionStart) *sectionStart = start;
  if (start < 0) return -1;
  long end = start + 1;
  long found = -1;
  // The section runs to the next line starting with '[' or to the end of the file. The scan goes
  // on after a match because callers need that end; of duplicate names the first wins.
  for (; end < static_cast<long>(lines.size()) && !(lines[end].size() > 0 && lines[end][0] == '['); ++end) {
    const std::string& line = lines[end];
    const size_t eq = line.find('=');
    if (found < 0 && eq != std::string::npos && fs::EqualsIgnoreCase(std::string_view(line).substr(0, eq), name)) {
      found = end;
    }
  }
  if (sectionEnd) *sectionEnd = end;
  return found;
}

std::optional<std::string> ReadTyped(std::string_view key, std::string_view name, char type) {
  std::lock_guard lock(gMutex);
  const auto lines = ReadLines();
  const long at = FindValue(lines, key, name);
  if (at < 0) return std::nullopt;
  const std::string& line = lines[at];
  const size_t eq = line.find('=');
  // In "HostIDX=d:0" eq is 7, the type is at 8 and the value starts at 10. An empty value passes
  // and gives an empty string; a different type answers like a missing value.
  if (line.size() < eq + 3 || line[eq + 1] != type || line[eq + 2] != ':') return std::nullopt;
  return line.substr(eq + 3);
}

bool WriteTyped(std::string_view key, std::string_view name, char type, const std::string& value) {
  std::lock_guard lock(gMutex);
  auto lines = ReadLines();
  long start = -1, end = -1;
  const long at = FindValue(lines, key, name, &start, &end);
  std::string entry(name);
  entry.append("=").push_back(type);
  entry.append(":").append(value);
  if (at >= 0) {
    lines[at] = entry;
  } else if (start >= 0) {
    // `end` is the index just past the section, so the new entry stays inside it as its last line.
    lines.insert(lines.begin() + end, entry);
  } else {
    std::string section = "[";
    section.append(key).append("]");
    lines.push_back(std::move(section));
    lines.push_back(entry);
  }

  const std::string path = FilePath();
  const size_t slash = path.find_last_of('/');
  const std::string folder = path.substr(0, slash);
  fs::CreateDirectory(folder.substr(0, folder.find_last_of('/')));
  fs::CreateDirectory(folder);
  // The new text goes to a neighbouring file first: a failed write returns before the rename and
  // leaves the old registry untouched. The inner scope closes the stream before the rename.
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& line : lines) out << line << '\n';
    if (!out.flush()) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string FilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config != nullptr && *config != '\0') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home != nullptr ? home : ".") + "/.config";
  }
  return base + "/calix/registry.ini";
}

std::optional<std::string> ReadString(std::string_view key, std::string_view name) { return ReadTyped(key, name, 's'); }

std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) {
  const auto text = ReadTyped(key, name, 'b');
  if (!text || text->size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text->size(); i += 2) {
    char* end = nullptr;
    const std::string pair = text->substr(i, 2);
    const long value = std::strtol(pair.c_str(), &end, 16);
    // Both characters must be hex digits: for "4G" strtol stops after one, and the whole value is
    // refused.
    if (end != pair.c_str() + 2) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(value));
  }
  return bytes;
}

std::optional<uint32_t> ReadDword(std::string_view key, std::string_view name) {
  const auto text = ReadTyped(key, name, 'd');
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text->c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return static_cast<uint32_t>(value);
}

bool WriteString(std::string_view key, std::string_view name, std::string_view value) {
  std::string clean(value);
  for (char& c : clean) {
    // A value has to stay on one line, or reading would cut it at the break.
    if (c == '\n' || c == '\r') c = ' ';
  }
  return WriteTyped(key, name, 's', clean);
}

bool WriteBinary(std::string_view key, std::string_view name, const std::vector<uint8_t>& value) {
  std::string hex;
  char pair[3];
  for (const uint8_t byte : value) {
    std::snprintf(pair, sizeof pair, "%02X", byte);
    hex += pair;
  }
  return WriteTyped(key, name, 'b', hex);
}

bool WriteDword(std::string_view key, std::string_view name, uint32_t value) {
  return WriteTyped(key, name, 'd', std::to_string(value));
}

bool KeyExists(std::string_view key) {
  std::lock_guard lock(gMutex);
  long start = -1;
  FindValue(ReadLines(), key, "", &start);
  return start >= 0;
}

}  // namespace platform::registry
