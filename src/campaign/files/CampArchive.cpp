/*
 * Keeps one campaign archive open for reading (gRead) and one for writing (gWrite), and serves
 * both through the three hooks that RegisterCampArchive installs. A read start opens the file and
 * checks its directory; FindEntryHook then positions that one FILE at the wanted entry and lends
 * it out. A write start puts a placeholder header into a memory stream, BeginEntryHook lets
 * entries be appended behind it, and EndWriteCampArchive adds the directory, fills in the header
 * and replaces the file on disk. An entry's size is known only once it is closed, the next one
 * begins or the archive ends.
 */
#include "campaign/files/CampArchive.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/Version.h"
#include "campaign/files/CampArchiveDirectory.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"
#include "platform/files/MemoryStream.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "vortlib/VortanLibrary.h"

namespace {

// Also the offset of the first entry and the lowest offset a directory can have.
constexpr size_t kHeaderSize = 4;

struct ReadArchive {
  // Set by StartReadCampArchive even when it fails, so a failed start also needs
  // EndReadCampArchive before the next start is accepted.
  bool reading = false;
  FILE* file = nullptr;
  int kind = 0;
  std::string name;
  CampArchiveDirectory directory;
};

// The archive is built in memory and reaches its folder in one write at the end.
struct WriteArchive {
  bool writing = false;
  std::unique_ptr<platform::fs::MemoryStream> stream;
  FILE* file = nullptr;  // the stream's
  std::string path;
  CampArchiveDirectory directory;
  bool entryOpen = false;  // the last entry waits for CloseCampFile
  // Stays set until the next archive: a single refused entry makes EndWriteCampArchive fail, so an
  // archive that lacks an entry does not replace a complete one.
  bool failed = false;
};

// The hooks reach these from any thread; switching archives re-enters.
std::recursive_mutex gLock;
ReadArchive gRead;
WriteArchive gWrite;

std::string SaveFolder() { return CampFileFolder("cmp"); }

std::string TrainingFolder() { return !gFolders.training.empty() ? gFolders.training : SaveFolder(); }

std::string Join(const std::string& folder, const char* name, const char* extension) {
  return folder + "\\" + name + "." + extension;
}

// Probes with the same ResFOpen that the later read uses, so both look in the same places.
bool CanRead(const std::string& path) {
  FILE* file = ResFOpen(path.c_str(), "rb");
  if (file == nullptr) return false;
  ResFClose(file);
  return true;
}

bool SafeName(const char* name) {
  if (name != nullptr && ResDataNameIsSafe(name)) return true;
  LogPrint(LogCat::campaign, LogLevel::warn, "Campaign archive name \"%s\" is refused: it names a place outside its folder\n",
           name != nullptr ? name : "");
  return false;
}

void ReportCannotOpen(const std::string& path) {
  MonoPrint("Cannot Open %s\n", path.c_str());
  LogError("Cannot Open Campressed File\n", __LINE__, "CampArchive", kBuildDate);
}

// Leaves the position at the end, so the caller has to seek back before reading; -1 on failure.
long FileSize(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  return std::ftell(file);
}

// Reads and checks the header and the directory; false with the reason in `problem`.
bool ReadDirectory(FILE* file, CampArchiveDirectory* directory, std::string* problem) {
  const long size = FileSize(file);
  uint8_t header[kHeaderSize];
  // The smallest archive is 8 bytes, the offset and a count. The signed cast lets a size of -1
  // fail here too.
  if (size < static_cast<long>(kHeaderSize + 4) || std::fseek(file, 0, SEEK_SET) != 0 ||
      std::fread(header, 1, sizeof header, file) != sizeof header) {
    *problem = "it is shorter than an empty archive (" + std::to_string(size) + " bytes)";
    return false;
  }
  const uint32_t offset = platform::LoadU32LE(header);
  // The last 4 bytes must hold at least the count: in an 8-byte archive only offset 4 passes. The
  // size check above keeps the subtraction from wrapping.
  if (offset < kHeaderSize || offset > static_cast<unsigned long>(size) - 4) {
    *problem = "its directory offset " + std::to_string(offset) + " lies outside the file of " + std::to_string(size) +
               " bytes";
    return false;
  }
  // Bounded by kMaxSize, so a small offset in a large file does not pull all of its data into
  // memory.
  std::vector<uint8_t> bytes(std::min<size_t>(static_cast<size_t>(size) - offset, CampArchiveDirectory::kMaxSize));
  if (std::fseek(file, offset, SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    *problem = "its directory cannot be read";
    return false;
  }
  return directory->Decode(bytes.data(), bytes.size(), offset, problem);
}

// Leaves `reading`, `kind` and `name` as they are; after a damaged archive the hooks then find no
// file and return null.
void CloseReadFile() {
  if (gRead.file != nullptr) ResFClose(gRead.file);
  gRead.file = nullptr;
  gRead.directory.entries.clear();
}

// The entry begun last gets its size: the archive's end minus its offset.
void CompleteEntry() {
  // An entry that was already closed keeps its size when the next begins or the archive ends.
  if (!gWrite.entryOpen) return;
  gWrite.entryOpen = false;
  const long end = std::ftell(gWrite.file);
  CampArchiveEntry& entry = gWrite.directory.entries.back();
  if (end < 0 || static_cast<unsigned long>(end) < entry.offset || end > static_cast<long>(UINT32_MAX)) {
    gWrite.failed = true;
    return;
  }
  // An entry begun at offset 4 with the archive now ending at 104 gets size 100.
  entry.size = static_cast<uint32_t>(end) - entry.offset;
}

// Assigning a fresh state destroys the memory stream with whatever was not yet written to disk,
// and clears the flags and the path.
void CloseWriteFile() { gWrite = WriteArchive{}; }

// The directory at the end and its offset in front, written to "<archive>.tmp" and renamed over
// the archive once every byte reached the disk.
bool FinishFile() {
  // Has to run before Encode, or the last entry would go into the directory with size 0.
  CompleteEntry();
  // Taken before the directory is appended, because this position is the directory's offset.
  const long end = std::ftell(gWrite.file);
  if (gWrite.failed || end < 0 || end > static_cast<long>(UINT32_MAX)) return false;
  const std::vector<uint8_t> directory = gWrite.directory.Encode();
  bool ok = std::fwrite(directory.data(), 1, directory.size(), gWrite.file) == directory.size();
  std::vector<uint8_t> bytes;
  // Take stands first so that it runs even after a short write; the size check covers the header
  // store below.
  ok = gWrite.stream->Take(bytes) && ok && bytes.size() >= kHeaderSize;
  gWrite.file = nullptr;
  if (!ok) return false;
  // Replaces the placeholder: with one entry of 100 bytes the directory offset is 104.
  platform::StoreU32LE(bytes.data(), static_cast<uint32_t>(end));
  return platform::fs::ReplaceFileOnDisk(gWrite.path, ".tmp", bytes.data(), bytes.size());
}

// Reading another archive of the same kind when a request names one.
void SwitchArchive(const char* name) {
  // A name without a readable archive keeps the current one open, and the request is then matched
  // there by extension.
  if (platform::fs::EqualsIgnoreCase(name, gRead.name) || !CampArchiveExists(gRead.kind, name)) return;
  const int kind = gRead.kind;
  // Must come before the start, which refuses while `reading` is set. If the start fails, no file
  // is open and FindEntryHook returns null.
  EndReadCampArchive();
  StartReadCampArchive(kind, name);
}

// With two entries of the same extension the first in the directory is found. The pointer is valid
// until the archive is closed or switched.
const CampArchiveEntry* FindEntry(const std::string& name) {
  for (const CampArchiveEntry& entry : gRead.directory.entries) {
    if (CompareFileExtensions(entry.name.c_str(), name.c_str()) == 0) return &entry;
  }
  return nullptr;
}

// The returned file is the archive itself, placed at the entry's first byte: the caller must stop
// after `size` bytes, and the next find moves the position.
FILE* FindEntryHook(const char* name, const char* kind, uint32_t* size) {
  const std::lock_guard<std::recursive_mutex> hold(gLock);
  if (!gRead.reading) return nullptr;
  SwitchArchive(name);
  if (gRead.file == nullptr) return nullptr;
  const CampArchiveEntry* entry = FindEntry(std::string(name) + "." + kind);
  if (entry == nullptr || std::fseek(gRead.file, entry->offset, SEEK_SET) != 0) return nullptr;
  *size = entry->size;
  return gRead.file;
}

FILE* BeginEntryHook(const char* name, const char* kind) {
  const std::lock_guard<std::recursive_mutex> hold(gLock);
  if (!gWrite.writing || gWrite.file == nullptr) return nullptr;
  // Ends an entry its owner did not close. It must precede the push_back below, since
  // CompleteEntry sizes the last entry in the list.
  CompleteEntry();
  const std::string entryName = std::string(name) + "." + kind;
  const char* refusal = nullptr;
  if (gWrite.directory.entries.size() >= CampArchiveDirectory::kMaxEntries) refusal = "the archive holds 32 entries";
  if (entryName.size() > CampArchiveEntry::kMaxName) refusal = "the name is longer than 254 characters";
  const long end = std::ftell(gWrite.file);
  if (refusal == nullptr && (end < 0 || end > static_cast<long>(UINT32_MAX))) refusal = "the archive cannot grow";
  if (refusal != nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Campaign archive %s: %s is not written: %s\n", gWrite.path.c_str(),
             entryName.c_str(), refusal);
    gWrite.failed = true;
    return nullptr;
  }
  gWrite.directory.entries.push_back({entryName, static_cast<uint32_t>(end), 0});
  gWrite.entryOpen = true;
  return gWrite.file;
}

// True means the file belongs to an archive and stays open for further entries; false means it is
// not an archive's. A write failure noticed here shows only in the result of EndWriteCampArchive.
bool CloseEntryHook(FILE* file) {
  const std::lock_guard<std::recursive_mutex> hold(gLock);
  if (gRead.file != nullptr && file == gRead.file) return true;
  if (gWrite.file == nullptr || file != gWrite.file) return false;
  CompleteEntry();
  return true;
}

}  // namespace

// `name` must not be null. The last candidate is returned untested, so a missing training mission
// shows only when the path is opened.
std::string GetCampArchivePath(int kind, const char* name) {
  if (kind != GameType::tacticalEngagement) return Join(SaveFolder(), name, "cam");
  const std::string engagement = Join(SaveFolder(), name, "tac");
  if (CanRead(engagement)) return engagement;
  const std::string saved = Join(SaveFolder(), name, "trn");
  if (CanRead(saved)) return saved;
  return Join(TrainingFolder(), name, "trn");
}

// An engagement read from a ".trn" is saved as ".tac", which the next read of that name finds
// first.
std::string GetCampArchiveWritePath(int kind, const char* name) {
  return Join(SaveFolder(), name, kind == GameType::tacticalEngagement ? "tac" : "cam");
}

bool CampArchiveExists(int kind, const char* name) {
  return name != nullptr && ResDataNameIsSafe(name) && CanRead(GetCampArchivePath(kind, name));
}

// Works on its own file and directory, so an archive being read keeps its state and position.
bool CampArchiveIsWhole(int kind, const char* name, std::string* problem) {
  if (name == nullptr || !ResDataNameIsSafe(name)) {
    *problem = "the name leads outside its folder";
    return false;
  }
  FILE* file = ResFOpen(GetCampArchivePath(kind, name).c_str(), "rb");
  if (file == nullptr) {
    *problem = "it cannot be opened";
    return false;
  }
  CampArchiveDirectory directory;
  const bool whole = ReadDirectory(file, &directory, problem);
  ResFClose(file);
  return whole;
}

bool StartReadCampArchive(int kind, const char* name) {
  const std::lock_guard<std::recursive_mutex> hold(gLock);
  if (gRead.reading) {
    MonoPrint("Already Reading Campressed File\n");
    return false;
  }
  // A failed open leaves the flag set with no file: requests then come from the folders.
  gRead.reading = true;
  gRead.kind = kind;
  // Stored before the checks: after a failed open, requests for the same name do not make
  // SwitchArchive try again.
  gRead.name = name != nullptr ? name : "";
  if (!SafeName(name)) return false;
  const std::string path = GetCampArchivePath(kind, name);
  gRead.file = ResFOpen(path.c_str(), "rb");
  if (gRead.file == nullptr) {
    ReportCannotOpen(path);
    return false;
  }
  std::string problem;
  if (!ReadDirectory(gRead.file, &gRead.directory, &problem)) {
    LogDataFileProblem(LogCat::campaign, true, "Campaign archive %s is damaged: %s", path.c_str(), problem.c_str());
    CloseReadFile();
    return false;
  }
  return true;
}

void EndReadCampArchive() {
  const std::lock_guard<std::recursive_mutex> hold(gLock);
  CloseReadFile();
  gRead.reading = false;
}

// Unlike a read start, this drops an unfinished archive instead of refusing.
bool StartWriteCampArchive(int kind, const char* name) {
  const std::lock_guard<std::recursive_mutex> hold(gLock);
  CloseWriteFile();
  gWrite.writing = true;
  if (!SafeName(name)) return false;
  gWrite.path = GetCampArchiveWritePath(kind, name);
  gWrite.stream = std::make_unique<platform::fs::MemoryStream>();
  gWrite.file = gWrite.stream->File();
  if (gWrite.file == nullptr) {
    ReportCannotOpen(gWrite.path);
    return false;
  }
  // Reserves the first 4 bytes, so the first entry starts at offset 4; the real value is known
  // only in FinishFile.
  const uint8_t placeholder[kHeaderSize] = {};
  gWrite.failed = std::fwrite(placeholder, 1, sizeof placeholder, gWrite.file) != sizeof placeholder;
  return !gWrite.failed;
}

bool EndWriteCampArchive() {
  const std::lock_guard<std::recursive_mutex> hold(gLock);
  // No start came before, or it failed; the reset also clears `writing`.
  if (gWrite.file == nullptr) {
    gWrite = WriteArchive{};
    return false;
  }
  const bool written = FinishFile();
  if (!written) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Campaign archive %s could not be written; the previous one is kept\n",
             gWrite.path.c_str());
  }
  CloseWriteFile();
  return written;
}

void AbandonWriteCampArchive() {
  const std::lock_guard<std::recursive_mutex> hold(gLock);
  CloseWriteFile();
}

int CompareFileExtensions(const char* a, const char* b) {
  const char* dotA = std::strrchr(a, '.');
  const char* dotB = std::strrchr(b, '.');
  // tolower needs values in the unsigned char range, which a plain char above 127 may not be.
  const unsigned char* x = reinterpret_cast<const unsigned char*>(dotA != nullptr ? dotA : a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(dotB != nullptr ? dotB : b);
  for (;; ++x, ++y) {
    const int difference = std::tolower(*x) - std::tolower(*y);
    // A shorter extension differs at its terminator: ".ca" against ".cam" gives 0 - 109 = -109.
    if (difference != 0 || *x == '\0') return difference;
  }
}

// The hooks check for an open archive on each call, so one registration serves all later archives.
void RegisterCampArchive() {
  CampArchiveHooks hooks;
  hooks.findEntry = &FindEntryHook;
  hooks.beginEntry = &BeginEntryHook;
  hooks.closeEntry = &CloseEntryHook;
  SetCampArchiveHooks(hooks);
}
