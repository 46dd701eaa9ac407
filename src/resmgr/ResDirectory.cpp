// The directory of registered folders: the global table, the search order, the path table,
// registering folders from their listings, and finding names.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgrLocal.h"
#include "resmgr/ResPath.h"

namespace respath = platform::respath;

namespace {

// The path table index of a normalised folder, or -1.
int PathIndexOf(std::string_view folder) {
  // A linear search over the stored folder names, which end in a slash; `folder` must have that
  // form to match.
  const auto& paths = Res().paths;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (ResHashTable::SameName(paths[i].path, folder)) return static_cast<int>(i);
  }
  return -1;
}

// The closing slash lets ResDiskPathOf append a file name directly. The empty test comes first
// because back() on an empty string is undefined.
std::string DiskFolderOf(const std::string& folder) {
  std::string disk = platform::fs::ResolvePath(respath::Native(folder));
  if (disk.empty() || disk.back() != '/') disk += '/';
  return disk;
}

// Enters a new folder: its table in the global table, its path slot, first in the search order.
ResHashTable* EnterFolder(const std::string& folder, int buckets, bool listed) {
  ResState& res = Res();
  // Created before anything is registered, so a failure here leaves the global table, the paths
  // and the search order unchanged.
  std::unique_ptr<ResHashTable> table = ResHashTable::Create(folder, buckets);
  if (!table) {
    ResReportError(ResErr::noMemory, "hash_create", __LINE__);
    return nullptr;
  }
  ResEntry* entry = res.global->Add(folder, 0, ResAttr::directory);
  if (entry == nullptr) {
    ResReportError(ResErr::noMemory, "hash_add", __LINE__);
    return nullptr;
  }
  entry->drive = static_cast<uint8_t>(respath::DriveIndexOf(folder));
  // The slot is pushed two lines further down, so the size before the push is its index: with 3
  // paths the entry gets 3 and the push creates paths[3].
  entry->pathIndex = static_cast<int32_t>(res.paths.size());
  entry->child = std::move(table);
  res.paths.push_back({folder, DiskFolderOf(folder), listed});
  // The global entry owns the table and the search list holds a bare pointer to it. Going in at
  // the front makes the newest folder the first one searched.
  res.searchList.insert(res.searchList.begin(), entry->child.get());
  return entry->child.get();
}

uint32_t AttributesOf(const platform::fs::DirectoryEntry& item) {
  if (item.isDirectory) return ResAttr::directory;
  return item.readOnly ? ResAttr::readOnly : ResAttr::normal;
}

int CompareFolded(const std::string& a, const std::string& b) {
  const size_t length = std::min(a.size(), b.size());
  for (size_t i = 0; i < length; ++i) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    // When one name is a prefix of the other the shorter sorts first, so "abc" comes before
    // "ABCD".
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// A folder's listing sorted by name, as the folder tree is walked in a fixed order.
std::vector<platform::fs::DirectoryEntry> SortedListing(const std::string& disk) {
  std::vector<platform::fs::DirectoryEntry> items = platform::fs::ListDirectory(disk);
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    const int folded = CompareFolded(a.name, b.name);
    // Names equal but for case are ordered by their exact bytes, "A.txt" before "a.txt". This
    // fixes which of the two EnterListing meets first and therefore keeps.
    return folded != 0 ? folded < 0 : a.name < b.name;
  });
  return items;
}

int AddPath(const char* path, bool recursive);

// Enters the files of a listing (and, recursive, registers its sub-folders); false after a
// sub-folder failed.
bool EnterListing(ResHashTable& table, const std::string& folder, int pathIndex,
                  const std::vector<platform::fs::DirectoryEntry>& items, bool recursive) {
  bool ok = true;
  const auto drive = static_cast<uint8_t>(respath::DriveIndexOf(folder));
  for (const platform::fs::DirectoryEntry& item : items) {
    if (item.isDirectory) {
      // After one sub-folder fails the remaining ones are skipped, but the files of this folder
      // are still entered. The nested call may grow the path table, which is why this function
      // holds an index and not a reference to a slot.
      if (recursive && ok) ok = AddPath((folder + item.name + "\\").c_str(), true) != 0;
      continue;
    }
    if (table.Find(item.name) != nullptr) {
      // A name an archive supplied first keeps pointing into it; of two names differing only
      // in case on disk, the first stays.
      continue;
    }
    // Sizes are stored in 32 bits. A 5 GiB file is recorded as 0xFFFFFFFF, where a plain cast
    // would wrap it to 1 GiB.
    const uint32_t size = item.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(item.size);
    ResEntry* entry = table.Add(item.name, size, AttributesOf(item));
    if (entry == nullptr) {
      ResReportError(ResErr::noMemory, "hash_add", __LINE__);
      return false;
    }
    entry->drive = drive;
    entry->pathIndex = pathIndex;
  }
  return ok;
}

// Registers one folder and returns 1 or 0. The public functions take ResLock before calling it,
// and it calls itself through EnterListing for sub-folders. Each new folder becomes the current
// directory before its sub-folders are entered, so adding A with sub-folders B and C leaves C
// current.
int AddPath(const char* path, bool recursive) {
  ResState& res = Res();
  if (path == nullptr || *path == '\0') {
    ResReportError(ResErr::badParameter, "ResAddPath", __LINE__);
    return 0;
  }
  if (!res.global) {
    platform::DebugOutput("You must first call ResCreatePath()\n");
    ResReportError(ResErr::systemPathNotCreated, path, __LINE__);
    return 0;
  }
  const std::optional<std::string> normalised = respath::Normalise(path, ResBase());
  if (!normalised) {
    ResReportError(ResErr::cannotInterpretPath, path, __LINE__);
    return 0;
  }
  const std::string folder = respath::WithTrailingSlash(*normalised);
  int pathIndex = PathIndexOf(folder);
  // A folder already read from disk succeeds at once and is not read again, even when `recursive`
  // is set. One that ResEnsureFolder entered has a slot but is not listed, so it goes on to have
  // its disk files added.
  if (pathIndex >= 0 && res.paths[static_cast<size_t>(pathIndex)].listed) return 1;
  // The limit concerns new folders only; a known one reuses its slot.
  if (pathIndex < 0 && static_cast<int>(res.paths.size()) >= ResState::kPathLimit) {
    ResReportError(ResErr::tooManyDirectories, folder, __LINE__);
    return 0;
  }
  const std::string disk = DiskFolderOf(folder);
  if (!platform::fs::DirectoryExists(disk)) {
    ResReportError(ResErr::pathNotFound, folder, __LINE__);
    return 0;
  }
  const std::vector<platform::fs::DirectoryEntry> items = SortedListing(disk);

  ResHashTable* table = ResFolderTable(folder);
  const bool known = table != nullptr;
  // A known folder keeps its table, its place in the search order and the current directory; it
  // gains just the files found on disk.
  if (known) {
    ResPathSlot& slot = res.paths[static_cast<size_t>(pathIndex)];
    slot.listed = true;
    slot.disk = disk;
  } else {
    // The listing counts "." and ".." as the platform's listing would.
    const int buckets = std::max(10, static_cast<int>(static_cast<float>(items.size() + 2) * 1.15f));
    // For 100 items the size is 102 * 1.15, cut to 117 buckets; for 3 items the product is 5 and
    // the minimum of 10 applies.
    table = EnterFolder(folder, buckets, true);
    if (table == nullptr) return 0;
    pathIndex = static_cast<int>(res.paths.size()) - 1;
    res.currentDirectory = folder;
  }
  // When a sub-folder fails the result is 0, yet this folder stays registered and marked as
  // listed, with its files.
  const bool ok = EnterListing(*table, folder, pathIndex, items, recursive);
  ResMoveCdTablesLast();
  return ok ? 1 : 0;
}

}  // namespace

// The first folder searched serves as the base for normalising paths, and a lone backslash stands
// in while none is registered.
std::string ResBase() {
  const ResState& res = Res();
  return res.searchList.empty() ? std::string("\\") : std::string(res.searchList.front()->DirectoryName());
}

// Null covers three cases: no global table yet, a folder that is not registered, and an entry
// without a table.
ResHashTable* ResFolderTable(std::string_view folder) {
  ResState& res = Res();
  if (!res.global) return nullptr;
  ResEntry* entry = res.global->Find(folder);
  return entry != nullptr ? entry->child.get() : nullptr;
}

bool ResFolderListed(const ResHashTable* table) {
  const ResState& res = Res();
  // The table does not know its slot, so its name leads to the global entry, and that entry's
  // index to the slot.
  const ResEntry* folder = res.global ? res.global->Find(table->DirectoryName()) : nullptr;
  const ResPathSlot* slot = folder != nullptr ? ResPathOf(folder->pathIndex) : nullptr;
  return slot != nullptr && slot->listed;
}

// The pointer leads into the path vector, so it must not be kept while folders may be added.
const ResPathSlot* ResPathOf(int pathIndex) {
  const auto& paths = Res().paths;
  return pathIndex >= 0 && pathIndex < static_cast<int>(paths.size()) ? &paths[static_cast<size_t>(pathIndex)] : nullptr;
}

std::string ResDiskPathOf(const ResEntry& entry) {
  const ResPathSlot* folder = ResPathOf(entry.pathIndex);
  // An entry whose index has no slot gives its bare name.
  return (folder != nullptr ? folder->disk : std::string()) + entry.name;
}

// Needs the global table, so ResCreatePath must have succeeded first. At the path limit it returns
// null and reports nothing. The new folder is marked as not listed, which lets a later ResAddPath
// still read its files from disk.
ResHashTable* ResEnsureFolder(const std::string& folder) {
  ResState& res = Res();
  if (ResEntry* known = res.global->Find(folder)) return known->child.get();
  if (static_cast<int>(res.paths.size()) >= ResState::kPathLimit) return nullptr;
  return EnterFolder(folder, ResHashTable::kSmallBuckets, false);
}

ResEntry* ResCreateLooseEntry(const ResLookup& lookup, const char* name, const char* caller) {
  ResState& res = Res();
  // A lookup with a path names its own folder; otherwise the current directory is used. The suffix
  // form is given no table and ends in destinationUnknown.
  const std::string folder = lookup.form == ResLookup::Form::path ? lookup.folder : res.currentDirectory;
  ResHashTable* table = lookup.form == ResLookup::Form::suffix ? nullptr : ResFolderTable(folder);
  const ResEntry* folderEntry = res.global ? res.global->Find(folder) : nullptr;
  if (table == nullptr || folderEntry == nullptr || lookup.file.empty()) {
    ResReportError(ResErr::destinationUnknown, name, __LINE__);
    return nullptr;
  }
  ResEntry* entry = table->Add(lookup.file, 0, ResAttr::normal);
  if (entry == nullptr) {
    ResReportError(ResErr::unknownError, caller, __LINE__);
    return nullptr;
  }
  // With the folder's path index copied, ResDiskPathOf can build the new file's place on disk.
  entry->drive = folderEntry->drive;
  entry->pathIndex = folderEntry->pathIndex;
  return entry;
}

void ResForgetCreatedEntry(const ResEntry* entry) {
  const ResPathSlot* folder = entry != nullptr ? ResPathOf(entry->pathIndex) : nullptr;
  ResHashTable* table = folder != nullptr ? ResFolderTable(folder->path) : nullptr;
  // Compares addresses, so another entry of the same name stays. The caller's pointer is dead once
  // the entry has been removed.
  if (table != nullptr) table->RemoveIf([entry](const ResEntry& e) { return &e == entry; });
}

int ResCreatePath(const char* path, bool recursive) {
  ResLock lock;
  ResState& res = Res();
  // The search list goes first because its pointers lead into tables that the global table owns.
  // The earlier registrations are gone even if adding the new path then fails.
  res.searchList.clear();
  res.global.reset();
  // The path table goes with the tables: its folders are no longer registered.
  res.paths.clear();
  res.currentDirectory.clear();
  res.global = ResHashTable::Create("Global", ResHashTable::kSmallBuckets);
  if (!res.global) {
    ResReportError(ResErr::noMemory, "hash_create", __LINE__);
    return 0;
  }
  return AddPath(path, recursive);
}

int ResAddPath(const char* path, bool recursive) {
  ResLock lock;
  return AddPath(path, recursive);
}

int ResSetDirectory(const char* path) {
  ResLock lock;
  ResState& res = Res();
  if (path == nullptr || *path == '\0') {
    ResReportError(ResErr::badParameter, "ResSetDirectory", __LINE__);
    return 0;
  }
  if (!res.global) {
    ResReportError(ResErr::mustCreateSearchPath, path, __LINE__);
    return 0;
  }
  const std::optional<std::string> normalised = respath::Normalise(path, ResBase());
  ResHashTable* table = normalised ? ResFolderTable(respath::WithTrailingSlash(*normalised)) : nullptr;
  if (table == nullptr) {
    ResReportError(ResErr::pathNotFound, path, __LINE__);
    return 0;
  }
  // Runs before the chosen table is put in front, so that whatever it reorders, that table ends up
  // first.
  ResMoveCdTablesLast();
  auto& list = res.searchList;
  // Taken out before it is inserted again, so the table appears once in the list. A folder must
  // already be registered to get here; none is added.
  list.erase(std::remove(list.begin(), list.end(), table), list.end());
  list.insert(list.begin(), table);
  res.currentDirectory = table->DirectoryName();
  return 1;
}

void ResPurge(std::optional<int> archive, std::optional<int> drive, std::optional<int> pathIndex, const char* name) {
  ResLock lock;
  if (!archive && !drive && !pathIndex && name == nullptr) {
    ResReportError(ResErr::badParameter, "ResPurge", __LINE__);
    return;
  }
  // The given criteria are joined with "or": archive 2 with drive 3 also removes an entry of
  // archive 2 on drive 5. Names are compared exactly, with case. Only entries inside the searched
  // tables go; the folders stay registered.
  const auto matches = [&](const ResEntry& entry) {
    return (archive && entry.archive == *archive) || (drive && entry.drive == *drive) ||
           (pathIndex && entry.pathIndex == *pathIndex) || (name != nullptr && std::strcmp(entry.name, name) == 0);
  };
  for (ResHashTable* table : Res().searchList) table->RemoveIf(matches);
}

int ResCountDirectory(const char* directory, ResDirectoryRecord** records) {
  ResLock lock;
  ResState& res = Res();
  if (directory == nullptr || records == nullptr) {
    ResReportError(ResErr::badParameter, "ResCountDirectory", __LINE__);
    return -1;
  }
  *records = nullptr;
  const std::optional<std::string> normalised = respath::Normalise(directory, ResBase());
  const std::string disk = normalised ? DiskFolderOf(respath::WithTrailingSlash(*normalised)) : std::string();
  // A folder that is not on disk gives -1 without a report, unlike bad parameters or lack of
  // memory.
  if (!normalised || !platform::fs::DirectoryExists(disk)) return -1;
  const std::vector<platform::fs::DirectoryEntry> items = SortedListing(disk);
  // "." and ".." first, as the platform's listing has them; grown eight records at a time.
  const size_t count = items.size() + 2;
  // The count is rounded up to a multiple of eight: 9 items plus the two dot entries make 11, so
  // 16 records are allocated. The returned count stays 11.
  std::unique_ptr<ResDirectoryRecord[]> listing(new (std::nothrow) ResDirectoryRecord[(count + 7) / 8 * 8]);
  if (!listing) {
    ResReportError(ResErr::noMemory, "ResCountDirectory", __LINE__);
    return -1;
  }
  listing[0].attributes = listing[1].attributes = ResAttr::directory;
  std::snprintf(listing[0].name, sizeof listing[0].name, ".");
  std::snprintf(listing[1].name, sizeof listing[1].name, "..");
  for (size_t i = 0; i < items.size(); ++i) {
    ResDirectoryRecord& record = listing[i + 2];
    record.attributes = AttributesOf(items[i]);
    record.creationTime = items[i].changedSeconds;
    record.accessTime = items[i].accessedSeconds;
    record.writeTime = items[i].modifiedSeconds;
    record.size = items[i].size;
    // A name longer than the field is cut, and still ends in a NUL.
    std::snprintf(record.name, sizeof record.name, "%s", items[i].name.c_str());
  }
  *records = listing.get();
  // Moving the owner does not move the array, so the pointer just handed out stays valid until
  // ResCloseDirectory receives it.
  res.listings.push_back(std::move(listing));
  return static_cast<int>(count);
}

// The listing is found by its address, so the exact pointer from ResCountDirectory is needed; null
// or an unknown pointer removes nothing.
void ResCloseDirectory(ResDirectoryRecord* records) {
  ResLock lock;
  auto& listings = Res().listings;
  listings.erase(std::remove_if(listings.begin(), listings.end(),
                                [records](const std::unique_ptr<ResDirectoryRecord[]>& l) { return l.get() == records; }),
                 listings.end());
}
