/*
 * Loads the settings from text files or the registry into fixed-size buffers, fills in default
 * folders and writes a subset back. TablesOf ties each key name to its buffer, and clearing,
 * loading and writing in both modes loop over that table. Init clears the values, finds the
 * settings folder, then loads. LoadTextFile records the folder it read from, and SaveTextFile
 * writes there again. ApplyDefaultFolders has to run after Init, because it builds the default
 * paths from the loaded baseDir, and it saves through the changed flag.
 */
#include "app/GlobalSettings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/log/LogFile.h"
#include "app/ProgramState.h"
#include "app/log/StaticInit.h"
#include "platform/Process.h"
#include "platform/desktop/MessageBox.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Registry.h"
#include "platform/files/TextLine.h"

GlobalSettings gGlobalSettings CALIX_STATIC_INIT(kInitGlobalSettings);
ProgramFolders gFolders CALIX_STATIC_INIT(kInitGlobalSettings);

namespace {

using File = GlobalSettings::File;

// Bits of the files that carry a key.
constexpr unsigned kInGlobal = 1u << static_cast<int>(File::global);
constexpr unsigned kInVersion = 1u << static_cast<int>(File::version);
constexpr unsigned kInOptions = 1u << static_cast<int>(File::options);
// A gr key is accepted from both global.cfg and options.cfg, but a gi key only from options.cfg.
// With the enum values 0, 1 and 2 the file bits are 1, 2 and 4, so this mask is 5.
constexpr unsigned kGrFiles = kInGlobal | kInOptions;
constexpr unsigned kGiFiles = kInOptions;

constexpr unsigned BitOf(File file) { return 1u << static_cast<int>(file); }

// Indexed by the numeric value of File, so the order must follow the enum; LoadTextFile also turns
// its loop index back into a File.
const char* const kFileNames[] = {"global.cfg", "version.cfg", "config\\options.cfg"};

// The keys of the settings over one GlobalSettings, const or not: name, buffer, the files that
// carry it. The same names serve as registry value names.
template <typename Settings>
struct KeyTables {
  // Makes the buffers const when the settings are const, so that the const FileText can use the
  // same table as the loaders.
  template <typename T>
  using Like = std::conditional_t<std::is_const_v<Settings>, const T, T>;
  struct Gs {
    const char* name;
    Like<char>* buffer;
    unsigned files;
  };
  struct Gr {
    const char* name;
    Like<uint8_t>* buffer;
    int size;
  };
  struct Gi {
    const char* name;
    Like<int32_t>* value;
  };
  // The array sizes must match the rows in TablesOf. A row too few would leave an entry with a
  // null name and buffer, which the loops over the table would then use.
  Gs gs[10];
  Gr gr[3];
  Gi gi[2];
};

// The table points into the given object and must not outlive it. A new key needs a row here, and
// the row order is the order in which FileText writes the lines.
template <typename Settings>
KeyTables<Settings> TablesOf(Settings& s) {
  return KeyTables<Settings>{
      {{"baseDir", s.baseDir, kInGlobal},
       {"curTheater", s.curTheater, kInGlobal | kInOptions},
       {"theaterDir", s.theaterDir, kInGlobal},
       {"misctexDir", s.misctexDir, kInGlobal},
       {"movieDir", s.movieDir, kInGlobal},
       {"objectDir", s.objectDir, kInGlobal},
       {"uiArtDir", s.uiArtDir, kInGlobal},
       {"uiSoundDir", s.uiSoundDir, kInGlobal},
       {"dataFilesVersion", s.dataFilesVersion, kInVersion},
       {"movieMode", s.movieMode, kInOptions}},
      {{"PilotCallsign", s.PilotCallsign, GlobalSettings::kCallsignSize},
       {"PilotName", s.PilotName, GlobalSettings::kPilotNameSize},
       {"initData", s.initData, GlobalSettings::kInitDataSize}},
      {{"HostIDX", &s.HostIDX}, {"SkipIntro", &s.SkipIntro}},
  };
}

// Cuts the text to 259 characters and always terminates it. The buffer must hold kFolderSize
// bytes, as every gs buffer and both folder members do, and must not overlap the text.
void CopyText(char* buffer, std::string_view text) {
  const size_t length = std::min(text.size(), static_cast<size_t>(GlobalSettings::kFolderSize - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

bool EndsInSeparator(std::string_view text) { return !text.empty() && (text.back() == '\\' || text.back() == '/'); }

// Takes off one separator at most, a slash as well as a backslash.
void RemoveTrailingBackslash(char* text) {
  const size_t length = std::strlen(text);
  if (EndsInSeparator(std::string_view(text, length))) text[length - 1] = '\0';
}

std::string Join(const char* folder, const char* name) { return std::string(folder) + "\\" + name; }

// A decimal number, or nothing when the text does not start with one.
std::optional<int32_t> ReadNumber(const char* text) {
  char* end = nullptr;
  // Parsing stops at the first character that is no digit, so "12abc" gives 12. A number too large
  // for 32 bits is clamped: 3000000000 becomes 2147483647.
  const long long value = std::strtoll(text, &end, 10);
  if (end == text) return std::nullopt;
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// The gr value "count b1 b2 ...": exactly the key's byte count, then that many hexadecimal bytes.
// Bytes read before a fault stay in the buffer.
bool ReadBytes(const char* value, uint8_t* buffer, int size) {
  char* end = nullptr;
  const long count = std::strtol(value, &end, 10);
  if (end == value || count != size) return false;
  for (int i = 0; i < size; ++i) {
    // Each read starts where the last one stopped, and strtol skips the blank between bytes. An
    // end that has not moved means that no digits were left, so a list that is too short is
    // refused.
    const char* start = end;
    const long byte = std::strtol(start, &end, 16);
    if (end == start || byte < 0 || byte > 255) return false;
    buffer[i] = static_cast<uint8_t>(byte);
  }
  return true;
}

// One key line of a file: the prefix as written, the key ignoring case up to "=". Empty when the
// line was taken, else what is wrong with it (the line then changes nothing, or, for a gr value,
// what was read before the fault).
std::string ReadKeyLine(const std::string& line, File file, KeyTables<GlobalSettings>& keys) {
  // The first "=" ends the key, so the value may itself contain "=". For "gs_baseDir=/x" it is at
  // index 10: the name is the 7 characters from index 3, and the value is "/x".
  const size_t equals = line.find('=');
  // The prefix takes three characters; with "=" any earlier, the length equals - 3 below would
  // wrap around.
  if (line.size() < 4 || equals == std::string::npos || equals < 3) {
    return "\"" + line + "\" is not a line of the form gs_<key>=<text>, gr_<key>=<bytes> or gi_<key>=<number>";
  }
  const std::string_view name = std::string_view(line).substr(3, equals - 3);
  const char* value = line.c_str() + equals + 1;
  const unsigned bit = BitOf(file);
  // Shared by every way of finding no match: an unknown prefix, an unknown key, or a known key in
  // a file that does not carry it, such as gs_movieMode in global.cfg.
  const std::string unknown = "\"" + line.substr(0, equals) + "\" is no key of this file";
  if (line.compare(0, 3, "gs_") == 0) {
    for (const auto& key : keys.gs) {
      if ((key.files & bit) != 0 && platform::fs::EqualsIgnoreCase(name, key.name)) {
        CopyText(key.buffer, value);
        return {};
      }
    }
  } else if (line.compare(0, 3, "gr_") == 0 && (kGrFiles & bit) != 0) {
    for (const auto& key : keys.gr) {
      if (!platform::fs::EqualsIgnoreCase(name, key.name)) continue;
      if (ReadBytes(value, key.buffer, key.size)) return {};
      LogPrint(LogCat::general, LogLevel::anytime, "GlobalSettings::LoadTextFile - can't read value of \"%s\"!",
               key.name);
      return std::string("the value of \"") + key.name + "\" is not its byte count " + std::to_string(key.size) +
             " and that many hexadecimal bytes";
    }
  } else if (line.compare(0, 3, "gi_") == 0 && (kGiFiles & bit) != 0) {
    for (const auto& key : keys.gi) {
      if (!platform::fs::EqualsIgnoreCase(name, key.name)) continue;
      const std::optional<int32_t> number = ReadNumber(value);
      if (!number) return std::string("the value of \"") + key.name + "\" is not a decimal number";
      *key.value = *number;
      return {};
    }
  }
  return unknown;
}

// Reads a file's key lines. A file that is empty, cut short (its last line without the line end
// every writer of these files gives it) or holds a line that is not one of its keys is named to
// the player: the settings it should have given keep their defaults.
void ReadFile(FILE* file, const std::string& path, File which, KeyTables<GlobalSettings>& keys) {
  platform::TextLine line;
  while (platform::ReadTextLine(file, line)) {
    // A faulty line is reported and reading goes on, so one bad line does not cost the settings
    // after it.
    const std::string problem = ReadKeyLine(line.text, which, keys);
    if (!problem.empty()) {
      LogDataFileProblem(LogCat::general, true, "%s, line %d: %s", path.c_str(), line.number, problem.c_str());
    }
    if (!line.ended) {
      LogDataFileProblem(LogCat::general, true, "%s, line %d: the last line has no line end: the file is cut short",
                         path.c_str(), line.number);
    }
  }
  if (line.number == 0) LogDataFileProblem(LogCat::general, true, "%s: the file is empty", path.c_str());
}

bool SameFolder(std::string_view a, std::string_view b) {
  return platform::fs::EqualsIgnoreCase(platform::fs::NativePath(a), platform::fs::NativePath(b));
}

}  // namespace

void GlobalSettings::Clear() {
  KeyTables<GlobalSettings> keys = TablesOf(*this);
  // Ending the text at its first byte is enough, because these buffers are read as terminated
  // strings; the gr buffers have no terminator and are zeroed in full.
  for (const auto& key : keys.gs) key.buffer[0] = '\0';
  for (const auto& key : keys.gr) std::memset(key.buffer, 0, static_cast<size_t>(key.size));
  for (const auto& key : keys.gi) *key.value = 0;
}

// The program's folder wins over the current one. When neither holds the file, settingsFolder_
// stays empty, which sends LoadTextFile to the registry's baseDir.
void GlobalSettings::FindSettingsFolder(std::string_view programFolder, std::string_view currentFolder) {
  const char* settingsFile = mode_ == kTextMode ? "global.cfg" : "calix.cfg";
  const auto holdsFile = [&](std::string_view folder) {
    return !folder.empty() && platform::fs::FileExists(std::string(folder) + "/" + settingsFile);
  };
  settingsFolder_[0] = '\0';
  if (holdsFile(programFolder)) {
    CopyText(settingsFolder_, programFolder);
  } else if (holdsFile(currentFolder)) {
    CopyText(settingsFolder_, currentFolder);
  }
  RemoveTrailingBackslash(settingsFolder_);
}

bool GlobalSettings::Init(int mode) {
  return Init(mode, platform::fs::ModuleFolder(), platform::fs::GetCurrentDirectory());
}

bool GlobalSettings::Init(int mode, std::string_view programFolder, std::string_view currentFolder) {
  // Mode 0 keeps the current mode, which starts out as kTextMode.
  if (mode != 0) mode_ = mode;
  Clear();
  FindSettingsFolder(programFolder, currentFolder);
  if (mode_ == kRegistryMode) return LoadRegistry();
  if (mode_ != kTextMode) return false;
  // Has to come before LoadTextFile, which uses this baseDir as its second place to look. A
  // gs_baseDir line in global.cfg then replaces it.
  if (const auto base = platform::registry::ReadString(kSettingsRegistryKey, "baseDir")) CopyText(baseDir, *base);
  return LoadTextFile() && baseDir[0] != '\0';
}

bool GlobalSettings::LoadRegistry() {
  // Without the key the load fails and the values stay as Clear left them. A single missing value
  // below is no failure, except for baseDir.
  if (!platform::registry::KeyExists(kSettingsRegistryKey)) return false;
  KeyTables<GlobalSettings> keys = TablesOf(*this);
  for (const auto& key : keys.gs) {
    if (const auto text = platform::registry::ReadString(kSettingsRegistryKey, key.name)) CopyText(key.buffer, *text);
  }
  for (const auto& key : keys.gr) {
    // An empty value ("b:") leaves the setting as it is.
    if (const auto bytes = platform::registry::ReadBinary(kSettingsRegistryKey, key.name); bytes && !bytes->empty()) {
      // A longer value is cut to the buffer's size; a shorter one fills only the front, and the
      // rest keeps the zeros from Clear.
      std::memcpy(key.buffer, bytes->data(), std::min(bytes->size(), static_cast<size_t>(key.size)));
    }
  }
  for (const auto& key : keys.gi) {
    if (const auto value = platform::registry::ReadDword(kSettingsRegistryKey, key.name)) {
      *key.value = static_cast<int32_t>(*value);
    }
  }
  return baseDir[0] != '\0';
}

bool GlobalSettings::LoadTextFile() {
  platform::fs::UniqueFile files[3];
  readFolder_[0] = '\0';
  // Only global.cfg decides whether a folder counts; the other two files may be missing. The
  // handles are dropped on failure, so files from a rejected folder are never read.
  const auto openIn = [&](const char* folder) {
    for (int i = 0; i < 3; ++i) files[i] = platform::fs::OpenUniqueFile(Join(folder, kFileNames[i]), "rt");
    if (files[0]) {
      CopyText(readFolder_, folder);
      return true;
    }
    for (auto& file : files) file.reset();
    return false;
  };
  if (settingsFolder_[0] == '\0' || !openIn(settingsFolder_)) {
    if (baseDir[0] != '\0') {
      const std::string registryBase = baseDir;
      openIn(registryBase.c_str());
    }
  }
  if (!files[0]) return false;

  KeyTables<GlobalSettings> keys = TablesOf(*this);
  // The order matters for keys carried by two files: options.cfg is read last, so its curTheater
  // and gr values replace those from global.cfg.
  for (int i = 0; i < 3; ++i) {
    const std::string shown = platform::fs::NativePath(Join(readFolder_, kFileNames[i]));
    if (files[i]) ReadFile(files[i].get(), shown, static_cast<File>(i), keys);
  }

  // Done before the comparison, so that a baseDir written with a final separator can still match
  // the folder without one.
  RemoveTrailingBackslash(baseDir);
  if (SameFolder(readFolder_, baseDir)) return true;
  // Large enough for the three folder texts of at most 259 characters each, 777 in all, plus the
  // fixed wording.
  char text[1200];
  std::snprintf(text, sizeof text,
                "Parameter baseDir=\"%s\" specified in \"%s\\%s\" does not point to \"%s\" directory. "
                "Are you sure you want to continue?",
                baseDir, readFolder_, kFileNames[0], readFolder_);
  const auto answer = platform::ShowMessageBox("Vortan warning", text, platform::MessageBoxIcon::kWarning,
                                               platform::MessageBoxButtons::kYesNo, platform::MessageBoxAnswer::kNo);
  // Any answer but Yes ends the program, so returning true here means the user accepted the
  // difference.
  if (answer != platform::MessageBoxAnswer::kYes) platform::ExitProcess(kExitStartFailed);
  return true;
}

// Writes the form that ReadKeyLine accepts, so saved text can be loaded again. Each line gets its
// line end, the last one too, since ReadFile reports a file without it as cut short.
std::string GlobalSettings::FileText(File file) const {
  const KeyTables<const GlobalSettings> keys = TablesOf(*this);
  const unsigned bit = BitOf(file);
  std::string text;
  char number[16];
  for (const auto& key : keys.gs) {
    if ((key.files & bit) != 0) text += std::string("gs_") + key.name + "=" + key.buffer + "\n";
  }
  if ((kGrFiles & bit) != 0) {
    for (const auto& key : keys.gr) {
      text += std::string("gr_") + key.name + "=" + std::to_string(key.size);
      for (int i = 0; i < key.size; ++i) {
        // Two hexadecimal digits per byte after the decimal count: a byte of 10 is written as "
        // 0A".
        std::snprintf(number, sizeof number, " %02X", key.buffer[i]);
        text += number;
      }
      text += "\n";
    }
  }
  if ((kGiFiles & bit) != 0) {
    for (const auto& key : keys.gi) text += std::string("gi_") + key.name + "=" + std::to_string(*key.value) + "\n";
  }
  return text;
}

bool GlobalSettings::Save() {
  if (!changed_) return false;
  const bool saved = mode_ == kRegistryMode ? SaveRegistry() : SaveTextFile();
  // Cleared only after a successful save, so a failed one is tried again at the next call.
  if (saved) changed_ = 0;
  return saved;
}

bool GlobalSettings::SaveRegistry() {
  bool ok = true;
  // An empty text is not written, so the value already in the registry stays. The &= does not
  // short-circuit: a failed write does not stop the ones after it.
  if (curTheater[0] != '\0') ok &= platform::registry::WriteString(kSettingsRegistryKey, "curTheater", curTheater);
  if (movieMode[0] != '\0') ok &= platform::registry::WriteString(kSettingsRegistryKey, "movieMode", movieMode);
  const KeyTables<const GlobalSettings> keys = TablesOf(std::as_const(*this));
  for (const auto& key : keys.gr) {
    ok &= platform::registry::WriteBinary(kSettingsRegistryKey, key.name,
                                          std::vector<uint8_t>(key.buffer, key.buffer + key.size));
  }
  for (const auto& key : keys.gi) {
    // The cast keeps the bit pattern, so -1 is stored as 0xFFFFFFFF and LoadRegistry turns it back
    // into -1.
    ok &= platform::registry::WriteDword(kSettingsRegistryKey, key.name, static_cast<uint32_t>(*key.value));
  }
  return ok;
}

// The new text goes to a file beside the old one first, so a failed write leaves the old options.
bool GlobalSettings::SaveTextFile() {
  // The options go back to the folder they were read from; baseDir is used only when no folder was
  // read.
  const char* folder = readFolder_[0] != '\0' ? readFolder_ : baseDir;
  if (folder[0] == '\0') return false;
  const std::string path = platform::fs::ResolvePath(Join(folder, kFileNames[static_cast<int>(File::options)]));
  const std::string temporary = path + ".new";
  const std::string text = FileText(File::options);
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(temporary, "wt");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // The close is checked too, because buffered text may reach the disk only then. It comes first
  // in the condition so that the file is closed even after a short write, and release keeps
  // UniqueFile from closing it again.
  if (std::fclose(file.release()) != 0 || !written) {
    platform::fs::RemoveFile(temporary);
    return false;
  }
  // Until this rename the old options file is untouched.
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

void ApplyDefaultFolders() {
  GlobalSettings& s = gGlobalSettings;
  bool defaulted = false;
  const std::string data = s.baseDir;
  // Fills only an empty buffer, so a loaded setting is never overwritten. With a baseDir of
  // "D:\calix" an empty theaterDir becomes "D:\calix\terrdata\korea".
  const auto defaultTo = [&](char* buffer, const std::string& value) {
    if (buffer[0] != '\0') return;
    CopyText(buffer, value);
    defaulted = true;
  };
  gFolders.data = data;
  defaultTo(s.curTheater, "Korea");
  defaultTo(s.theaterDir, data + "\\terrdata\\korea");
  defaultTo(s.objectDir, data + "\\terrdata\\objects");
  defaultTo(s.misctexDir, data + "\\terrdata\\misctex");
  defaultTo(s.movieDir, data);
  // A single character counts as unset here too, which defaultTo would have kept.
  if (std::strlen(s.movieMode) < 2) {
    CopyText(s.movieMode, "Hurry");
    defaulted = true;
  }
  defaultTo(s.uiArtDir, data);
  defaultTo(s.uiSoundDir, data);
  // The copies come after all defaults are applied, so that gFolders never receives an empty
  // setting that has a default.
  gFolders.theater = s.theaterDir;
  gFolders.object = gFolders.object3d = s.objectDir;
  gFolders.misctex = s.misctexDir;
  gFolders.movie = s.movieDir;
  gFolders.uiArt = s.uiArtDir;
  gFolders.uiArt1 = gFolders.uiArt2 = s.uiArtDir;
  gFolders.uiSound = s.uiSoundDir;
  gFolders.sound1 = gFolders.sound2 = data + "\\sounds";
  if (defaulted) {
    // Without the mark Save would return at once. Of the defaults only curTheater and movieMode
    // are stored; a folder missing from the settings is defaulted again at each start.
    s.MarkChanged();
    s.Save();
  }
}
