/*
 * Finds a campaign file by name and kind, looking first among the kept string streams or in the
 * open archive, depending on the kind, and then in the kind's folder. CloseCampFile asks the same
 * sources in turn, so that each stream is closed by whoever owns it. The hooks and the kept
 * streams are shared state, each behind its own mutex. OpenCampFile, ReadCampFile and
 * CloseCampFile call the hooks on a copy, with no lock held.
 */
#include "resmgr/CampFile.h"

#include <array>
#include <cstring>
#include <mutex>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr const char* kSaveKinds[] = {"obj", "obd", "uni", "tea", "wth", "plt", "mil", "tri", "evl", "smd", "sqd", "pol"};
constexpr const char* kObjectKinds[] = {"ct",  "ini", "ucd", "ocd", "fcd", "vcd", "wcd", "rcd", "icd", "rwd", "vsd",
                                        "swd", "acd", "wld", "phd", "pd",  "fed", "ssd", "rkt", "ddp", "ui"};
constexpr const char* kStringKind = "wch";
constexpr size_t kKeptSlots = 4;

template <size_t N>
bool KindIn(const char* kind, const char* const (&kinds)[N]) {
  for (const char* listed : kinds) {
    if (platform::fs::EqualsIgnoreCase(kind, listed)) return true;
  }
  return false;
}

// Both the save and the campaign folder start as "<data>\Campaign\Save".
std::string SaveFolder() {
  return !gFolders.campaignSave.empty() ? gFolders.campaignSave : gFolders.data + "\\Campaign\\Save";
}

bool IsStringKind(const char* kind) { return platform::fs::EqualsIgnoreCase(kind, kStringKind); }

std::mutex gHooksLock;
CampArchiveHooks gHooks;

// Returns a copy so that the hooks run after gHooksLock is released; a hook may then call back
// into these functions without a deadlock.
CampArchiveHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

// The string files kept open, each with the name it was first opened under.
struct KeptFile {
  std::string name;
  FILE* file = nullptr;
};
std::mutex gKeptLock;
std::array<KeptFile, kKeptSlots> gKept;

// Everyone who opens the same name shares one stream and one position, so a new open also moves an
// earlier user back to the start.
FILE* FindKept(const char* name) {
  const std::lock_guard<std::mutex> hold(gKeptLock);
  for (KeptFile& kept : gKept) {
    if (kept.file != nullptr && platform::fs::EqualsIgnoreCase(kept.name, name)) {
      std::fseek(kept.file, 0, SEEK_SET);
      return kept.file;
    }
  }
  return nullptr;
}

// A fifth string file is not kept: it is an ordinary file that CloseCampFile closes.
void Keep(const char* name, FILE* file) {
  const std::lock_guard<std::mutex> hold(gKeptLock);
  for (KeptFile& kept : gKept) {
    if (kept.file == nullptr) {
      kept = {name, file};
      return;
    }
  }
}

// A null file would match a free slot, so CloseCampFile tests for null before asking.
bool IsKept(FILE* file) {
  const std::lock_guard<std::mutex> hold(gKeptLock);
  for (const KeptFile& kept : gKept) {
    if (kept.file == file) return true;
  }
  return false;
}

bool IsRead(const char* mode) { return mode[0] == 'r'; }

// The file in its kind's folder, passing the archive by.
FILE* OpenFolderFile(const char* name, const char* kind, const char* mode) {
  const std::string file = std::string(name) + "." + kind;
  // The check covers the joined name, so a separator or ".." inside `kind` is examined too.
  if (!ResDataNameIsSafe(file.c_str())) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Campaign file \"%s\" is refused: it names a place outside its folder\n",
             file.c_str());
    return nullptr;
  }
  // A mode such as "r+b" counts as a write below, since its '+' allows changing the file.
  const std::string path = CampFileFolder(kind) + "\\" + file;
  // Reads go through the directory (an archive may serve the file); writes go to the disk.
  return IsRead(mode) && std::strchr(mode, '+') == nullptr ? ResFOpen(path.c_str(), mode)
                                                           : platform::fs::OpenFile(path, mode);
}

// Reads `size` bytes at the stream's position into a new buffer with a NUL after them.
CampFileBytes ReadWhole(FILE* file, size_t size, const char* name, const char* kind) {
  CampFileBytes bytes;
  // The extra byte holds the NUL and is not counted in `size`. An empty file therefore gives
  // non-null data and tests true, while a short read gives an empty result that tests false.
  bytes.data = std::make_unique<char[]>(size + 1);
  bytes.size = size;
  if (std::fread(bytes.data.get(), 1, size, file) != size) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Campaign file %s.%s could not be read whole\n", name, kind);
    return {};
  }
  bytes.data[size] = '\0';
  return bytes;
}

CampFileBytes ReadFolderFile(const char* name, const char* kind) {
  FILE* file = OpenFolderFile(name, kind, "rb");
  if (file == nullptr) return {};
  CampFileBytes bytes;
  // Stays -1 when the end cannot be found, and the result is then empty, though the stream is
  // still closed.
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0) bytes = ReadWhole(file, static_cast<size_t>(size), name, kind);
  CloseCampFile(file);
  return bytes;
}

}  // namespace

void SetCampArchiveHooks(const CampArchiveHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
CampArchiveHooks CurrentCampArchiveHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

std::string CampFileFolder(const char* kind) {
  // Kinds in neither list end at the save folder as well, so at present only kObjectKinds leads
  // elsewhere.
  if (std::strcmp(kind, "cmp") == 0 || KindIn(kind, kSaveKinds)) return SaveFolder();
  if (KindIn(kind, kObjectKinds)) return gFolders.object;
  return SaveFolder();
}

FILE* OpenCampFile(const char* name, const char* kind, const char* mode) {
  if (name == nullptr || kind == nullptr || mode == nullptr) return nullptr;
  const bool strings = IsStringKind(kind);
  if (strings) {
    // The kept stream comes back in the mode of its first open, whatever `mode` asks for now.
    if (FILE* kept = FindKept(name)) return kept;
  } else {
    const CampArchiveHooks hooks = Hooks();
    uint32_t size = 0;
    FILE* entry = nullptr;
    // An append mode ("a") matches neither hook and goes to the folder. A hook that answers null
    // also lets the folder serve the request.
    if (IsRead(mode) && hooks.findEntry != nullptr) entry = hooks.findEntry(name, kind, &size);
    if (mode[0] == 'w' && hooks.beginEntry != nullptr) entry = hooks.beginEntry(name, kind);
    if (entry != nullptr) return entry;
  }
  FILE* file = OpenFolderFile(name, kind, mode);
  if (strings && file != nullptr) Keep(name, file);
  return file;
}

void CloseCampFile(FILE* file) {
  if (file == nullptr || IsKept(file)) return;
  const CampArchiveHooks hooks = Hooks();
  if (hooks.closeEntry != nullptr && hooks.closeEntry(file)) return;
  ResFClose(file);
}

// Pointers that OpenCampFile returned for kept string files are dead after this, so their users
// must be finished.
void CloseKeptFiles() {
  const std::lock_guard<std::mutex> hold(gKeptLock);
  for (KeptFile& kept : gKept) {
    if (kept.file != nullptr) ResFClose(kept.file);
    kept = {};
  }
}

CampFileBytes ReadCampFile(const char* name, const char* kind) {
  if (name == nullptr || kind == nullptr) return {};
  const CampArchiveHooks hooks = Hooks();
  uint32_t size = 0;
  // String kinds skip the archive and are read through a fresh stream, which leaves a kept
  // stream's position alone. For an archive entry the hook's size bounds the read, because the
  // stream is the archive's own.
  FILE* entry = !IsStringKind(kind) && hooks.findEntry != nullptr ? hooks.findEntry(name, kind, &size) : nullptr;
  if (entry != nullptr) return ReadWhole(entry, size, name, kind);
  return ReadFolderFile(name, kind);
}
