// Mounting zip archives over the resource manager's folders, detaching them, and opening their
// entries.
#include "resmgr/ZipArchive.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "platform/files/LowLevelFile.h"
#include "resmgr/ResMgrLocal.h"
#include "resmgr/ResPath.h"
#include "resmgr/ZipDirectory.h"
#include "resmgr/ZipEntryReader.h"
#include "resmgr/ZipFormat.h"

namespace respath = platform::respath;

namespace {

// ResAttach compares with a strict greater-than, so a path of exactly 256 characters still passes
// and one of 257 is refused.
constexpr size_t kMaxArchivePath = 256;

// Fills the tables from an archive's central directory.
class ArchiveMounter {
 public:
  ArchiveMounter(ZipArchive& archive, std::string mountFolder, bool replace)
      : archive_(archive), mount_(std::move(mountFolder)), replace_(replace) {}

  // True only after SelectFolder met a full path table. ReadArchive then undoes the whole mount,
  // whereas the other stops leave the entries entered so far in place.
  bool refused() const { return refused_; }

  // The visitor for ReadZipDirectory: true goes on to the next header, false ends the walk. A
  // skipped entry returns true, so one bad name or size does not cost the rest of the archive.
  bool Mount(const ZipDirectoryEntry& entry) {
    if (respath::ClimbsOut(entry.name)) {
      LogPrint(LogCat::general, LogLevel::warn, "Resource manager: %s: entry \"%s\" is refused: it names a place outside its folder\n",
               archive_.path.c_str(), entry.name.c_str());
      return true;
    }
    if (const char* problem = ZipEntryProblem(entry, archive_.fileSize)) {
      LogPrint(LogCat::general, LogLevel::warn, "Resource manager: %s: entry \"%s\" is not mounted: %s\n",
               archive_.path.c_str(), entry.name.c_str(), problem);
      return true;
    }
    const std::string full = mount_ + respath::Backslashed(entry.name);
    const respath::Split split = respath::SplitName(full);
    // Runs of entries from one folder reuse the table found for the first of them. The null test
    // forces a lookup for the very first entry and after a failed one.
    if (split.folder != folder_ || table_ == nullptr) {
      folder_ = split.folder;
      if (!SelectFolder()) return false;
    }
    // The test comes after SelectFolder, so a folder entry still enters its folder in the tables
    // even when no file follows it.
    if (split.file.empty()) return true;  // a folder entry
    ResEntry* target = table_->Find(split.file);
    // Without replace the earlier holder of a name keeps it, which also settles a name that occurs
    // twice in one archive: the first wins. With replace the last one does.
    if (target != nullptr && !replace_) return true;
    if (target == nullptr) target = table_->Add(split.file, entry.size, 0);
    if (target == nullptr) {
      ResReportError(ResErr::noMemory, "hash_add", __LINE__, "unzip");
      return false;
    }
    // The target may be an entry that described another file, so its fields are assigned afresh
    // rather than merged; old attribute bits do not survive.
    target->attributes = ResAttr::inUse;
    target->size = entry.size;
    target->compressedSize = entry.compressedSize;
    target->method = static_cast<int16_t>(entry.method);
    target->headerOffset = entry.headerOffset;
    // The descriptor ties the entry to its archive: ResOpenArchiveEntry looks the archive up by
    // it, and ResDetach purges by it.
    target->archive = archive_.descriptor;
    target->crc = entry.crc;
    target->zipFlags = entry.flags;
    // Cleared so that the first opening of a stored entry verifies its CRC-32, even if the entry
    // it replaces had been checked.
    target->checked = false;
    target->drive = static_cast<uint8_t>(respath::DriveIndexOf(full));
    target->pathIndex = pathIndex_;
    return true;
  }

 private:
  // Points table_ and pathIndex_ at folder_, entering the folder when it is new. Both stay in use
  // until an entry from a different folder arrives.
  bool SelectFolder() {
    ResState& res = Res();
    const bool known = res.global->Find(folder_) != nullptr;
    // Tested before ResEnsureFolder adds anything. A folder already known needs no new slot, so it
    // passes even when the table is full.
    if (!known && static_cast<int>(res.paths.size()) >= ResState::kPathLimit) {
      ResReportError(ResErr::tooManyDirectories, folder_, __LINE__, "unzip");
      refused_ = true;
      return false;
    }
    table_ = ResEnsureFolder(folder_);
    const ResEntry* folderEntry = res.global->Find(folder_);
    if (table_ == nullptr || folderEntry == nullptr) return false;  // known without a table, or no memory
    pathIndex_ = folderEntry->pathIndex;
    return true;
  }

  ZipArchive& archive_;
  std::string mount_;
  bool replace_;
  bool refused_ = false;
  std::string folder_;
  ResHashTable* table_ = nullptr;
  int pathIndex_ = -1;
};

// Opens the archive file: its descriptor and size, or false.
bool OpenArchiveFile(ZipArchive& archive, const std::string& normalisedPath) {
  platform::fs::OpenFailure failure;
  // Stored in the record at once, so if the size query below fails, the record's destructor still
  // closes the file.
  archive.descriptor = platform::fs::OpenDescriptor(respath::Native(normalisedPath),
                                                    platform::fs::LowOpen::binary, 0, &failure);
  if (archive.descriptor < 0) return false;
  const std::optional<uint64_t> size = platform::fs::RegularFileSize(archive.descriptor);
  if (!size) return false;
  archive.fileSize = *size;
  return true;
}

// The mount folder's table (created when new): null when the path table is full.
ResHashTable* MountFolder(const std::string& folder) {
  ResState& res = Res();
  // A folder that already has a table returns here and leaves the current directory alone; only
  // one that had to be ensured below becomes current.
  if (ResHashTable* table = ResFolderTable(folder)) return table;
  if (res.global->Find(folder) == nullptr && static_cast<int>(res.paths.size()) >= ResState::kPathLimit) {
    ResReportError(ResErr::tooManyDirectories, folder, __LINE__, "unzip");
    return nullptr;
  }
  ResHashTable* table = ResEnsureFolder(folder);
  if (table != nullptr) res.currentDirectory = folder;
  return table;
}

// Opens the archive and enters its central directory: the record, or null after reporting why.
std::unique_ptr<ZipArchive> ReadArchive(const char* archivePath, const std::string& path, const std::string& folder,
                                        bool replace) {
  // Owned from the start: each early return below destroys the record and thereby closes the
  // descriptor.
  auto archive = std::make_unique<ZipArchive>();
  archive->path = archivePath;
  archive->drive = static_cast<uint8_t>(respath::DriveIndexOf(path));
  archive->lock = ZipArchiveLock();
  if (!OpenArchiveFile(*archive, path)) {
    ResCheckMediaAfterFailure(archive->drive);
    ResReportError(ResErr::cannotOpenArchive, archivePath, __LINE__, "unzip");
    return nullptr;
  }
  // Entries go into the tables during the walk, before the archive joins the list of attached
  // ones.
  ArchiveMounter mounter(*archive, folder, replace);
  const ZipDirectoryResult read = ReadZipDirectory(
      archive->descriptor, archive->fileSize, [&mounter](const ZipDirectoryEntry& entry) { return mounter.Mount(entry); });
  if (!read.endRecordFound || mounter.refused()) {
    // Must run before the return closes the descriptor: entries left behind would carry a number
    // that the system can give to another file.
    ResPurge(archive->descriptor, std::nullopt, std::nullopt, nullptr);
    ResReportError(ResErr::cannotOpenArchive, archivePath, __LINE__, "unzip");
    return nullptr;
  }
  if (read.nameTruncated) {
    LogPrint(LogCat::general, LogLevel::warn, "Resource manager: %s: names longer than 260 characters were cut short\n",
             archivePath);
  }
  // Damage part way through is reported but not fatal: the entries read before it stay mounted.
  if (read.corrupt) {
    ResReportError(ResErr::corruptArchive, archivePath, __LINE__, "unzip");
    ResCheckMediaAfterFailure(archive->drive);
  }
  LogPrint(LogCat::general, LogLevel::notice, "Resource manager: %s mounted at %s (%d entries)\n", archivePath,
           folder.c_str(), read.entries);
  return archive;
}

// Why an entry did not open, in the log and as the last error.
void ReportOpenError(ZipOpenError error, const std::string& fullName, const ZipArchive& archive, int method) {
  LogPrint(LogCat::general, LogLevel::warn, "Resource manager: %s in %s cannot be opened: %s (method %d)\n",
           fullName.c_str(), archive.path.c_str(), ZipOpenErrorText(error), method);
  switch (error) {
    case ZipOpenError::unsupportedMethod:
    case ZipOpenError::encrypted: ResReportError(ResErr::unsupportedCompression, fullName, __LINE__, "unzip"); break;
    case ZipOpenError::noMemory: ResReportError(ResErr::noMemory, "Inflate", __LINE__, "unzip"); break;
    default:
      ResReportError(ResErr::corruptArchive, fullName, __LINE__, "unzip");
      // Only a failed read points at the medium, so the other errors skip the drive check.
      if (error == ZipOpenError::readFailed) ResCheckMediaAfterFailure(archive.drive);
      break;
  }
}

// Erasing the record destroys it, which closes the file; pointers from ResFindArchive to it dangle
// afterwards.
void RemoveArchive(int descriptor) {
  auto& list = Res().archives;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [descriptor](const std::unique_ptr<ZipArchive>& a) { return a->descriptor == descriptor; }),
             list.end());
}

// In-place reads of a detached archive must fail rather than read whatever file gets its number.
void OrphanHandles(int descriptor) {
  // Slots served from memory are flagged as well, since ResOpenArchiveEntry sets ownsDescriptor to
  // false for them too.
  for (ResHandleSlot& slot : Res().handles) {
    if (!slot.Free() && !slot.ownsDescriptor && slot.descriptor == descriptor) slot.archiveGone = true;
  }
}

}  // namespace

// Also runs for a record whose open failed, with a negative descriptor.
ZipArchive::~ZipArchive() { platform::fs::CloseDescriptor(descriptor); }

// The static is created on the first call and shared by all archives. Being recursive, it can be
// taken again by the thread that holds it.
std::recursive_mutex* ZipArchiveLock() {
  static std::recursive_mutex lock;
  return &lock;
}

// The list keeps ownership; the pointer holds until the archive is removed.
ZipArchive* ResFindArchive(int descriptor) {
  for (const auto& archive : Res().archives) {
    if (archive->descriptor == descriptor) return archive.get();
  }
  return nullptr;
}

// Returns the archive's descriptor, which the caller keeps for ResDetach, or -1 after reporting. A
// null mount directory means the current directory.
int ResAttach(const char* mountDirectory, const char* archivePath, bool replace) {
  ResLock lock;
  ResState& res = Res();
  if (archivePath == nullptr || std::char_traits<char>::length(archivePath) > kMaxArchivePath || !res.global) {
    ResReportError(ResErr::badParameter, "ResAttach", __LINE__, "unzip");
    return -1;
  }
  const std::string base = ResBase();
  const std::string given = mountDirectory != nullptr ? mountDirectory : res.currentDirectory;
  const std::optional<std::string> mount = respath::Normalise(respath::WithTrailingSlash(respath::Backslashed(given)), base);
  const std::optional<std::string> path = respath::Normalise(archivePath, base);
  if (!mount || !path) {
    ResReportError(ResErr::cannotInterpretPath, mount ? archivePath : given.c_str(), __LINE__, "unzip");
    return -1;
  }
  const std::string folder = respath::WithTrailingSlash(*mount);
  // Done before the archive is opened, so a full path table fails without touching the file.
  if (MountFolder(folder) == nullptr) return -1;

  std::unique_ptr<ZipArchive> archive = ReadArchive(archivePath, *path, folder, replace);
  if (!archive) return -1;
  const ResEntry* mountEntry = res.global->Find(folder);
  archive->mountPathIndex = mountEntry != nullptr ? mountEntry->pathIndex : -1;
  // Copied out first, because the move on the next line leaves the pointer null.
  const int descriptor = archive->descriptor;
  res.archives.insert(res.archives.begin(), std::move(archive));
  return descriptor;
}

// The order matters: entries are purged so no new opening finds them, open handles are flagged,
// and only then is the record removed and its descriptor closed.
void ResDetach(int descriptor) {
  ResLock lock;
  ZipArchive* archive = ResFindArchive(descriptor);
  if (archive == nullptr) {
    ResReportError(ResErr::unknownArchive, "ResDetach", __LINE__, "unzip");
    return;
  }
  {
    std::lock_guard archiveLock(*archive->lock);
    ResPurge(descriptor, std::nullopt, std::nullopt, nullptr);
  }
  OrphanHandles(descriptor);
  RemoveArchive(descriptor);
}

// Fills the slot only after the entry has opened; on failure the slot is left as it was.
bool ResOpenArchiveEntry(ResHandleSlot& slot, ResEntry& entry, const char* caller) {
  ZipArchive* archive = ResFindArchive(entry.archive);
  if (archive == nullptr) {
    ResReportError(ResErr::unknownError, caller, __LINE__, "unzip");
    return false;
  }
  std::lock_guard archiveLock(*archive->lock);
  ZipEntryRef ref;
  ref.descriptor = archive->descriptor;
  ref.fileSize = archive->fileSize;
  ref.headerOffset = static_cast<uint32_t>(entry.headerOffset);
  ref.compressedSize = entry.compressedSize;
  ref.size = entry.size;
  ref.crc = entry.crc;
  ref.method = static_cast<uint16_t>(entry.method);
  ref.flags = entry.zipFlags;
  ref.baseName = entry.name;
  // An entry that has passed its check once is not read into memory again but served in place.
  ref.checkStored = !entry.checked;
  ZipOpenedEntry opened;
  const ZipOpenError error = ZipOpenEntry(ref, &opened);
  const ResPathSlot* folder = ResPathOf(entry.pathIndex);
  const std::string fullName = (folder != nullptr ? folder->path : std::string()) + entry.name;
  // Only a report: the opening goes on and the result in error decides. The sizes used are those
  // from the central directory.
  if (opened.dataDescriptor) ResReportError(ResErr::corruptArchive, "Big problemo, read comment!", __LINE__, "unzip");
  if (error != ZipOpenError::none) {
    ReportOpenError(error, fullName, *archive, entry.method);
    return false;
  }
  // Set only after success, so a failed check is repeated next time. Deflate entries need no mark,
  // as each inflation checks the CRC-32.
  if (entry.method == ZipMethod::stored) entry.checked = true;
  slot.descriptor = archive->descriptor;
  slot.start = opened.dataStart;
  slot.position = 0;
  slot.size = entry.size;
  // Zero for a stored entry, even though its compressed size equals its size.
  slot.compressedSize = entry.method == ZipMethod::deflate ? entry.compressedSize : 0;
  slot.attributes = entry.attributes;
  slot.drive = entry.drive;
  slot.ownsDescriptor = false;
  // Must be read before the next line moves the block away; afterwards the pointer is null.
  slot.inMemory = opened.inflated != nullptr;
  slot.inflated = std::move(opened.inflated);
  slot.name = fullName;
  return true;
}
