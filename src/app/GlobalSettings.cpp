#include "app/GlobalSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/LogFile.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Registry.h"

GlobalSettings gGlobalSettings;
ProgramFolders gFolders;

namespace {

enum class FileOf { kGlobal, kVersion, kOptions };

// The folder-and-text keys: buffer, name, and which files carry them.
struct GsKey {
  const char* name;
  char* buffer;
  bool inGlobal, inVersion, inOptions;
};

struct GrKey {
  const char* name;
  uint8_t* buffer;
  int size;
};

struct GiKey {
  const char* name;
  int32_t* value;
};

struct KeyTables {
  GsKey gs[10];
  GrKey gr[3];
  GiKey gi[2];
};

KeyTables TablesOf(GlobalSettings& s) {
  return KeyTables{
      {{"baseDir", s.baseDir, true, false, false},
       {"curTheater", s.curTheater, true, false, true},
       {"theaterDir", s.theaterDir, true, false, false},
       {"misctexDir", s.misctexDir, true, false, false},
       {"movieDir", s.movieDir, true, false, false},
       {"objectDir", s.objectDir, true, false, false},
       {"uiArtDir", s.uiArtDir, true, false, false},
       {"uiSoundDir", s.uiSoundDir, true, false, false},
       {"dataFilesVersion", s.dataFilesVersion, false, true, false},
       {"movieMode", s.movieMode, false, false, true}},
      {{"PilotCallsign", s.PilotCallsign, GlobalSettings::kCallsignSize},
       {"PilotName", s.PilotName, GlobalSettings::kPilotNameSize},
       {"initData", s.initData, GlobalSettings::kInitDataSize}},
      {{"HostIDX", &s.HostIDX}, {"SkipIntro", &s.SkipIntro}},
  };
}

void CopyText(char* buffer, const std::string& text) {
  std::snprintf(buffer, GlobalSettings::kFolderSize, "%s", text.c_str());
}

void RemoveTrailingBackslash(char* text) {
  const size_t length = std::strlen(text);
  if (length > 0 && (text[length - 1] == '\\' || text[length - 1] == '/')) text[length - 1] = '\0';
}

std::string Join(const char* folder, const char* name) { return std::string(folder) + "\\" + name; }

// Reads the gr value "count b1 b2 ..." into the buffer; false when the count or the bytes are wrong.
bool ReadBytes(const char* value, const GrKey& key) {
  char* end = nullptr;
  const long count = std::strtol(value, &end, 10);
  if (end == value || count != key.size) return false;
  for (int i = 0; i < key.size; ++i) {
    const char* start = end;
    const long byte = std::strtol(start, &end, 16);
    if (end == start || byte < 0 || byte > 255) return false;
    key.buffer[i] = static_cast<uint8_t>(byte);
  }
  return true;
}

void ReadFile(FILE* file, FileOf which, KeyTables& keys) {
  char line[2048];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    line[std::strcspn(line, "\r\n")] = '\0';
    const char* equals = std::strchr(line, '=');
    if (equals == nullptr || std::strlen(line) < 4) continue;
    const std::string_view name(line + 3, static_cast<size_t>(equals - line - 3));
    const char* value = equals + 1;
    if (std::strncmp(line, "gs_", 3) == 0) {
      for (const GsKey& key : keys.gs) {
        const bool carried = (which == FileOf::kGlobal && key.inGlobal) ||
                             (which == FileOf::kVersion && key.inVersion) ||
                             (which == FileOf::kOptions && key.inOptions);
        if (carried && platform::fs::EqualsIgnoreCase(name, key.name)) CopyText(key.buffer, value);
      }
    } else if (std::strncmp(line, "gr_", 3) == 0 && which != FileOf::kVersion) {
      for (const GrKey& key : keys.gr) {
        if (platform::fs::EqualsIgnoreCase(name, key.name) && !ReadBytes(value, key)) {
          LogPrint(LogCat::general, LogLevel::anytime, "GlobalSettings::LoadTextFile - can't read value of \"%s\"!",
                   key.name);
        }
      }
    } else if (std::strncmp(line, "gi_", 3) == 0 && which == FileOf::kOptions) {
      for (const GiKey& key : keys.gi) {
        if (platform::fs::EqualsIgnoreCase(name, key.name)) *key.value = std::atoi(value);
      }
    }
  }
}

}  // namespace

void GlobalSettings::Clear() {
  for (const GsKey& key : TablesOf(*this).gs) key.buffer[0] = '\0';
  for (const GrKey& key : TablesOf(*this).gr) std::memset(key.buffer, 0, static_cast<size_t>(key.size));
  HostIDX = 0;
  SkipIntro = 0;
}

void GlobalSettings::FindSettingsFolder() {
  const char* settingsFile = mode_ == kTextMode ? "global.cfg" : "calix.cfg";
  settingsFolder_[0] = '\0';
  const std::string program = platform::fs::ModuleFolder();
  const std::string current = platform::fs::GetCurrentDirectory();
  if (!program.empty() && platform::fs::FileExists(program + "/" + settingsFile)) {
    CopyText(settingsFolder_, program);
  } else if (!current.empty() && platform::fs::FileExists(current + "/" + settingsFile)) {
    CopyText(settingsFolder_, current);
  }
  RemoveTrailingBackslash(settingsFolder_);
}

bool GlobalSettings::Init(int mode) {
  if (mode != 0) mode_ = mode;
  Clear();
  FindSettingsFolder();
  if (mode_ == kRegistryMode) return LoadRegistry();
  if (mode_ != kTextMode) return false;
  if (const auto base = platform::registry::ReadString(kSettingsRegistryKey, "baseDir")) CopyText(baseDir, *base);
  return LoadTextFile() && baseDir[0] != '\0';
}

bool GlobalSettings::LoadRegistry() {
  if (!platform::registry::KeyExists(kSettingsRegistryKey)) return false;
  KeyTables keys = TablesOf(*this);
  for (const GsKey& key : keys.gs) {
    if (const auto text = platform::registry::ReadString(kSettingsRegistryKey, key.name)) CopyText(key.buffer, *text);
  }
  for (const GrKey& key : keys.gr) {
    if (const auto bytes = platform::registry::ReadBinary(kSettingsRegistryKey, key.name)) {
      std::memcpy(key.buffer, bytes->data(), std::min(bytes->size(), static_cast<size_t>(key.size)));
    }
  }
  for (const GiKey& key : keys.gi) {
    if (const auto value = platform::registry::ReadDword(kSettingsRegistryKey, key.name)) {
      *key.value = static_cast<int32_t>(*value);
    }
  }
  return baseDir[0] != '\0';
}

bool GlobalSettings::LoadTextFile() {
  const char* names[] = {"global.cfg", "version.cfg", "config\\options.cfg"};
  FILE* files[3] = {nullptr, nullptr, nullptr};
  readFolder_[0] = '\0';
  const auto openIn = [&](const char* folder) {
    for (int i = 0; i < 3; ++i) files[i] = platform::fs::OpenFile(Join(folder, names[i]), "rt");
    if (files[0] != nullptr) {
      CopyText(readFolder_, folder);
      return true;
    }
    for (FILE*& file : files) {
      if (file != nullptr) std::fclose(file);
      file = nullptr;
    }
    return false;
  };
  if (settingsFolder_[0] == '\0' || !openIn(settingsFolder_)) {
    if (baseDir[0] != '\0') {
      const std::string registryBase = baseDir;
      openIn(registryBase.c_str());
    }
  }
  if (files[0] == nullptr) return false;

  KeyTables keys = TablesOf(*this);
  const FileOf kinds[] = {FileOf::kGlobal, FileOf::kVersion, FileOf::kOptions};
  for (int i = 0; i < 3; ++i) {
    if (files[i] == nullptr) continue;
    ReadFile(files[i], kinds[i], keys);
    std::fclose(files[i]);
  }

  RemoveTrailingBackslash(baseDir);
  if (platform::fs::EqualsIgnoreCase(readFolder_, baseDir)) return true;
  char text[1200];
  std::snprintf(text, sizeof text,
                "Parameter baseDir=\"%s\" specified in \"%s\\%s\" does not point to \"%s\" directory. "
                "Are you sure you want to continue?",
                baseDir, readFolder_, "global.cfg", readFolder_);
  const auto answer = platform::ShowMessageBox("Vortan warning", text, platform::MessageBoxIcon::kWarning,
                                               platform::MessageBoxButtons::kYesNo, platform::MessageBoxAnswer::kNo);
  if (answer != platform::MessageBoxAnswer::kYes) platform::ExitProcess(0);
  return true;
}

bool GlobalSettings::Save() {
  if (!changed_) return false;
  const bool saved = mode_ == kRegistryMode ? SaveRegistry() : SaveTextFile();
  if (saved) changed_ = 0;
  return saved;
}

bool GlobalSettings::SaveRegistry() {
  bool ok = true;
  if (curTheater[0] != '\0') ok &= platform::registry::WriteString(kSettingsRegistryKey, "curTheater", curTheater);
  if (movieMode[0] != '\0') ok &= platform::registry::WriteString(kSettingsRegistryKey, "movieMode", movieMode);
  for (const GrKey& key : TablesOf(*this).gr) {
    ok &= platform::registry::WriteBinary(kSettingsRegistryKey, key.name,
                                          std::vector<uint8_t>(key.buffer, key.buffer + key.size));
  }
  for (const GiKey& key : TablesOf(*this).gi) {
    ok &= platform::registry::WriteDword(kSettingsRegistryKey, key.name, static_cast<uint32_t>(*key.value));
  }
  return ok;
}

bool GlobalSettings::SaveTextFile() {
  const char* folder = readFolder_[0] != '\0' ? readFolder_ : baseDir;
  if (folder[0] == '\0') return false;
  FILE* file = platform::fs::OpenFile(Join(folder, "config\\options.cfg"), "wt");
  if (file == nullptr) return false;
  std::fprintf(file, "gs_%s=%s\n", "curTheater", curTheater);
  std::fprintf(file, "gs_%s=%s\n", "movieMode", movieMode);
  for (const GrKey& key : TablesOf(*this).gr) {
    std::fprintf(file, "gr_%s=%d", key.name, key.size);
    for (int i = 0; i < key.size; ++i) std::fprintf(file, " %02X", key.buffer[i]);
    std::fputc('\n', file);
  }
  for (const GiKey& key : TablesOf(*this).gi) std::fprintf(file, "gi_%s=%d\n", key.name, *key.value);
  return std::fclose(file) == 0;
}

void ApplyDefaultFolders() {
  GlobalSettings& s = gGlobalSettings;
  bool defaulted = false;
  const std::string data = s.baseDir;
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
  if (std::strlen(s.movieMode) < 2) {
    CopyText(s.movieMode, "Hurry");
    defaulted = true;
  }
  defaultTo(s.uiArtDir, data);
  defaultTo(s.uiSoundDir, data);
  gFolders.theater = s.theaterDir;
  gFolders.object = gFolders.object3d = s.objectDir;
  gFolders.misctex = s.misctexDir;
  gFolders.movie = s.movieDir;
  gFolders.uiArt = s.uiArtDir;
  gFolders.uiArt1 = gFolders.uiArt2 = s.uiArtDir;
  gFolders.uiSound = s.uiSoundDir;
  gFolders.sound1 = gFolders.sound2 = data + "\\sounds";
  if (defaulted) {
    s.MarkChanged();
    s.Save();
  }
}
