#pragma once
// The resource manager's own state and the helpers its files share. Not for other subsystems:
// they use ResMgr.h.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "resmgr/ResHashTable.h"
#include "resmgr/ResMgr.h"

struct ZipArchive;

// One numbered handle.
struct ResHandleSlot {
  int32_t descriptor = -1;  // -1 free; for archive entries the archive's (shared) descriptor
  int64_t start = 0;        // where the entry's data begin in that file
  uint64_t position = 0;    // read position within the entry
  uint32_t size = 0;
  uint32_t compressedSize = 0;  // non-zero only when inflated
  uint32_t attributes = 0;
  int32_t flags = 0;
  uint8_t drive = 0;
  bool ownsDescriptor = false;  // a loose file's own descriptor, closed with the slot
  bool inMemory = false;        // reads come from `inflated` (Deflate entries, a stored entry's first opening)
  bool archiveGone = false;     // its archive was detached: reads of a stored entry fail
  uint32_t generation = 0;      // counts the slot's uses, so a stale stream never reads a new one
  std::string name;             // full path of the opened file
  std::unique_ptr<uint8_t[]> inflated;

  bool Free() const { return descriptor == -1; }
  bool Inflated() const { return compressedSize != 0; }
};

// One registered folder of the path table.
struct ResPathSlot {
  std::string path;     // normalised, with a trailing "\"
  std::string disk;     // the folder as it exists on disk, native, with a trailing "/"
  bool listed = false;  // read from the disk by ResAddPath (not only created by an archive)
};

struct ResDriveSlot {
  char letter = '.';     // '.' when absent
  uint32_t type = 255;   // 3 fixed, 5 CD-ROM, 6 RAM; 255 absent
  std::string label = "unknown";
  uint32_t serial = 0;
};

struct ResState {
  static constexpr int kMaxPaths = 300;
  static constexpr int kPathLimit = 299;  // a new folder is refused once this many are held

  std::recursive_mutex lock;  // "multithread"
  platform::WindowHandle owner = nullptr;
  bool pathTableUsed = false;
  std::array<ResHandleSlot, kResMaxHandles> handles;
  std::unique_ptr<ResHashTable> global;
  std::vector<ResHashTable*> searchList;  // the tables, owned by the global table's entries
  std::vector<ResPathSlot> paths;
  std::vector<std::unique_ptr<ZipArchive>> archives;  // most recent first
  std::array<ResDriveSlot, 26> drives;
  int firstCdRom = -1;
  std::string currentDirectory;
  std::string startDirectory;
  std::vector<std::unique_ptr<ResDirectoryRecord[]>> listings;
  ResHooks hooks;
  int lastError = 0;
};

// The process's resource manager.
ResState& Res();

// Holds "multithread" for a scope.
class ResLock {
 public:
  ResLock();
  ~ResLock();
  ResLock(const ResLock&) = delete;
  ResLock& operator=(const ResLock&) = delete;
};

// Records the code as the last error, logs the message and, when an error hook says so, shows
// it. `name` is the file or operation concerned (null prints "???"); `source` and `line` name
// the reporting site.
// Records and logs an error (missing files at notice, everything else at warn unless `level` says).
void ResReportError(int code, const char* name, int line, const char* source = "resmgr", uint32_t level = 0);
inline void ResReportError(int code, const std::string& name, int line, const char* source = "resmgr") {
  ResReportError(code, name.c_str(), line, source);
}
// The text of an error as the message box would show it.
std::string ResErrorMessage(int code, const char* name, int line, const char* source);

// Where a name led.
struct ResLookup {
  enum class Form { bare, path, suffix };
  Form form = Form::bare;
  bool interpretable = true;    // false: the name could not be normalised (or was refused)
  ResEntry* entry = nullptr;
  ResHashTable* table = nullptr;  // the table where the search ended; null: folder unregistered
  std::string folder;             // path form: the normalised folder, with "\"
  std::string file;               // the file part
  std::string normalised;         // path form: the whole normalised name
};
// Finds a name (the caller holds the lock).
ResLookup ResFindEntry(std::string_view name, ResNameSource source);
// Enters a name that is about to be created as a loose file of its folder (a bare name: the
// current folder), which must be registered; null after reporting why not.
ResEntry* ResCreateLooseEntry(const ResLookup& lookup, const char* name, const char* caller);
// Takes back an entry made by ResCreateLooseEntry whose file could not be created.
void ResForgetCreatedEntry(const ResEntry* entry);
// The directory table of a normalised folder, or null.
ResHashTable* ResFolderTable(std::string_view folder);
// Whether a folder's table was read from the disk (registered), not only made by an archive.
bool ResFolderListed(const ResHashTable* table);
// The folder path (normalised key) of a path index, or empty.
const ResPathSlot* ResPathOf(int pathIndex);
// The disk path of a loose entry in a folder's table.
std::string ResDiskPathOf(const ResEntry& entry);
// The normalisation base: the folder first in the search order.
std::string ResBase();

// Registers a folder that an archive brings (no disk listing): the folder's table, created with
// 29 buckets when new; null when the path table is full or memory ran out.
ResHashTable* ResEnsureFolder(const std::string& folder);

int ResFreeHandleSlot();
// Frees a slot (its inflated data or its own descriptor) for the next use.
void ResReleaseSlot(ResHandleSlot& slot);
// Reads up to `count` bytes from the slot's position, which lies before its end, without moving
// it: the bytes read, or -1 (for the caller to report). An inflated entry is in memory and reads
// on after its archive is detached; a stored one reads the archive (in place, or from the copy its
// first opening made while checking its CRC-32) and fails once the archive is gone.
long long ResReadSlot(const ResHandleSlot& slot, void* buffer, size_t count);
// Opens an archive entry into a slot (holding the archive's lock); false after reporting why.
// `caller` names the operation in the reports.
bool ResOpenArchiveEntry(ResHandleSlot& slot, ResEntry& entry, const char* caller);
// Runs the media check after a failed read or open (quietly).
void ResCheckMediaAfterFailure(int drive);
// Moves the tables of folders on the first CD-ROM drive to the end of the search order.
void ResMoveCdTablesLast();
// Releases everything: handles, archives, tables, listings.
void ResReleaseAll();
