// Standard streams over resource files. A loose or disk file is an ordinary FILE*; an archive
// entry is a custom stream over a handle slot, whose position is where stdio's next buffer fill
// starts (stdio itself accounts for what it has buffered).
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "app/log/LogFile.h"
#include "platform/files/CustomStream.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgrLocal.h"
#include "resmgr/ResPath.h"

namespace {

// What a stream over an archive entry knows of its slot.
struct EntryCookie {
  int slot;
  uint32_t generation;
};

// The slot behind a cookie, or null once it was freed (by ResExit, say).
ResHandleSlot* SlotOf(const EntryCookie* cookie) {
  ResHandleSlot& slot = Res().handles[static_cast<size_t>(cookie->slot)];
  return !slot.Free() && slot.generation == cookie->generation ? &slot : nullptr;
}

long ReadEntry(void* context, char* buffer, size_t size) {
  ResLock lock;
  ResState& res = Res();
  const auto* cookie = static_cast<const EntryCookie*>(context);
  ResHandleSlot* slot = SlotOf(cookie);
  if (slot == nullptr) {
    ResReportError(ResErr::illegalHandle, "fread", __LINE__);
    return -1;
  }
  if (res.hooks.beforeFill != nullptr && size > 0) {
    const int supplied = res.hooks.beforeFill(cookie->slot);
    if (supplied == -1) return 0;
    if (supplied >= 0) {
      buffer[0] = static_cast<char>(supplied);
      return 1;
    }
  }
  if (slot->position >= slot->size) return 0;
  const uint64_t left = slot->size - slot->position;
  const size_t count = left < size ? static_cast<size_t>(left) : size;
  const long long got = ResReadSlot(*slot, buffer, count);
  if (got < 0) {
    ResCheckMediaAfterFailure(slot->drive);
    ResReportError(ResErr::problemReading, slot->name, __LINE__);
    return -1;
  }
  slot->position += static_cast<uint64_t>(got);
  return static_cast<long>(got);
}

// A target from 0 to the entry's size becomes the position; any other is refused and the
// position stays (unlike a disk file, which lets a seek pass its end).
int SeekEntry(void* context, int64_t* offset, int whence) {
  ResLock lock;
  ResHandleSlot* slot = SlotOf(static_cast<const EntryCookie*>(context));
  if (slot == nullptr) {
    ResReportError(ResErr::illegalHandle, whence == SEEK_CUR && *offset == 0 ? "ftell" : "fseek", __LINE__);
    return -1;
  }
  int64_t target;
  switch (whence) {
    case SEEK_SET: target = *offset; break;
    case SEEK_CUR: target = static_cast<int64_t>(slot->position) + *offset; break;
    case SEEK_END: target = static_cast<int64_t>(slot->size) + *offset; break;
    default: errno = EINVAL; return -1;
  }
  if (target < 0 || static_cast<uint64_t>(target) > slot->size) {
    errno = EINVAL;
    return -1;
  }
  slot->position = static_cast<uint64_t>(target);
  *offset = target;
  return 0;
}

int CloseEntry(void* context) {
  auto* cookie = static_cast<EntryCookie*>(context);
  {
    ResLock lock;
    ResState& res = Res();
    if (ResHandleSlot* slot = SlotOf(cookie)) {
      if (res.hooks.beforeClose != nullptr) res.hooks.beforeClose(cookie->slot);
      ResReleaseSlot(*slot);
    }
  }
  delete cookie;
  return 0;
}

FILE* OpenEntryStream(ResEntry& entry) {
  ResState& res = Res();
  const int handle = ResFreeHandleSlot();
  if (handle < 0) {
    ResReportError(ResErr::tooManyOpenFiles, "ResOpenFile", __LINE__);
    return nullptr;
  }
  ResHandleSlot& slot = res.handles[static_cast<size_t>(handle)];
  if (!ResOpenArchiveEntry(slot, entry, "ResFOpen")) {
    ResReleaseSlot(slot);
    return nullptr;
  }
  slot.flags = ResOpenFlag::binary;
  auto* cookie = new (std::nothrow) EntryCookie{handle, slot.generation};
  platform::CustomStreamFunctions functions;
  functions.read = ReadEntry;
  functions.seek = SeekEntry;
  functions.close = CloseEntry;
  FILE* stream = cookie != nullptr ? platform::OpenCustomStream(cookie, functions) : nullptr;
  if (stream == nullptr) {
    delete cookie;
    ResReleaseSlot(slot);
    ResReportError(ResErr::tooManyOpenFiles, "ResFOpen", __LINE__);
    return nullptr;
  }
  if (res.hooks.afterOpen != nullptr) res.hooks.afterOpen(handle);
  return stream;
}

FILE* OpenDiskStream(const std::string& path, const char* mode) {
  FILE* stream = platform::fs::OpenFile(path, mode);
  if (stream == nullptr) {
    const int error = errno;
    // Callers probe for optional files this way: a file that is not there is not worth a warning.
    ResReportError(error == EACCES || error == EPERM ? ResErr::fileSharing : ResErr::problemReading, path.c_str(),
                   __LINE__, "resmgr", error == ENOENT ? LogLevel::notice : LogLevel::warn);
    return nullptr;
  }
  // A device is no data file: read whole, as the loaders read images and animations, one such as
  // /dev/zero never ends.
  struct stat info {};
  const bool reading = std::strchr(mode, 'w') == nullptr && std::strchr(mode, 'a') == nullptr;
  if (reading && ::fstat(::fileno(stream), &info) == 0 &&
      (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISSOCK(info.st_mode))) {
    std::fclose(stream);
    ResReportError(ResErr::problemReading, path.c_str(), __LINE__, "resmgr", LogLevel::warn);
    return nullptr;
  }
  if (Res().hooks.afterOpen != nullptr) Res().hooks.afterOpen(-1);
  return stream;
}

}  // namespace

FILE* ResFOpen(const char* name, const char* mode, ResNameSource source) {
  ResLock lock;
  ResState& res = Res();
  if (name == nullptr || mode == nullptr) {
    ResReportError(ResErr::badParameter, "ResFOpen", __LINE__);
    return nullptr;
  }
  const bool writing = std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
  const ResLookup lookup = ResFindEntry(name, source);
  if (!lookup.interpretable) return nullptr;
  ResEntry* entry = lookup.entry;
  if (entry == nullptr && !writing) {
    // A folder that only an archive brought is not registered: the archive adds its own names
    // and must not hide the files that are on disk there.
    if ((lookup.table != nullptr && ResFolderListed(lookup.table)) || lookup.form == ResLookup::Form::suffix) {
      ResReportError(ResErr::fileNotFound, name, __LINE__);
      if (res.hooks.afterOpen != nullptr) res.hooks.afterOpen(-1);
      return nullptr;
    }
    // Outside the registered folders: straight from the disk.
    const std::string path = lookup.form == ResLookup::Form::path ? lookup.normalised : lookup.file;
    return OpenDiskStream(platform::respath::Native(path), mode);
  }
  ResEntry* created = nullptr;
  if (entry == nullptr && (entry = created = ResCreateLooseEntry(lookup, name, "ResFOpen - create")) == nullptr) {
    return nullptr;
  }
  if (entry->InArchive()) {
    if (writing) {
      ResReportError(ResErr::cannotWriteArchive, "ResFOpen", __LINE__);
      return nullptr;
    }
    return OpenEntryStream(*entry);
  }
  FILE* stream = OpenDiskStream(ResDiskPathOf(*entry), mode);
  if (stream == nullptr) ResForgetCreatedEntry(created);
  return stream;
}

int ResFClose(FILE* stream) {
  if (stream == nullptr) {
    ResLock lock;
    ResReportError(ResErr::badParameter, "ResFClose", __LINE__);
    return -1;
  }
  // Not under the lock: the stream's own functions take it, after stdio's lock of the stream.
  return std::fclose(stream) == 0 ? 0 : -1;
}

bool ResReplaceFile(const char* name, const void* data, size_t size, ResNameSource source) {
  ResLock lock;
  if (name == nullptr || (data == nullptr && size > 0)) {
    ResReportError(ResErr::badParameter, "ResReplaceFile", __LINE__);
    return false;
  }
  const ResLookup lookup = ResFindEntry(name, source);
  if (!lookup.interpretable) return false;
  ResEntry* entry = lookup.entry;
  ResEntry* created = nullptr;
  if (entry == nullptr && (entry = created = ResCreateLooseEntry(lookup, name, "ResReplaceFile")) == nullptr) {
    return false;
  }
  if (entry->InArchive()) {
    ResReportError(ResErr::cannotWriteArchive, "ResReplaceFile", __LINE__);
    return false;
  }
  const std::string path = ResDiskPathOf(*entry);
  if (platform::fs::ReplaceFile(path, data, size)) return true;
  if (created != nullptr) ResForgetCreatedEntry(created);
  ResReportError(ResErr::problemWriting, path.c_str(), __LINE__, "resmgr", LogLevel::warn);
  return false;
}
