// Numbered handles: opening, reading, sizing and closing files by name, and the existence test.
#include <climits>
#include <cstring>

#include "platform/files/LowLevelFile.h"
#include "resmgr/ResMgrLocal.h"
#include "resmgr/ResPath.h"

namespace {

// The create flag counts as writing, so opening an existing archive entry with create is refused
// even if nothing would be written. The binary flag is left out because it is harmless for
// reading.
constexpr int kWriteFlags = ResOpenFlag::writeOnly | ResOpenFlag::readWrite | ResOpenFlag::append | ResOpenFlag::create;

// The slot of a handle that is open, or null after reporting why not.
ResHandleSlot* OpenSlot(int handle, const char* operation) {
  // The range is tested before the index is used, so a handle of -1 from a failed open is reported
  // as a bad parameter and not looked up.
  if (handle < 0 || handle >= kResMaxHandles) {
    ResReportError(ResErr::badParameter, operation, __LINE__);
    return nullptr;
  }
  ResHandleSlot& slot = Res().handles[static_cast<size_t>(handle)];
  if (slot.Free()) {
    ResReportError(ResErr::illegalHandle, operation, __LINE__);
    return nullptr;
  }
  return &slot;
}

// Opens the entry's file on disk and fills the slot from it. The slot is written only once a
// descriptor is held, so a failed open leaves its fields as they were.
bool OpenLooseFile(ResHandleSlot& slot, ResEntry& entry, int flags) {
  const std::string path = ResDiskPathOf(entry);
  platform::fs::OpenFailure failure;
  const int descriptor = platform::fs::OpenDescriptor(path, flags, 0666, &failure);
  if (descriptor < 0) {
    ResReportError(failure == platform::fs::OpenFailure::accessDenied ? ResErr::fileSharing : ResErr::fileNotFound,
                   path, __LINE__);
    ResCheckMediaAfterFailure(entry.drive);
    return false;
  }
  // The file may have changed since its folder was listed: its size now is what can be read.
  const std::optional<uint64_t> size = platform::fs::RegularFileSize(descriptor);
  // Sizes are held in 32 bits, so a file of 5 GiB is entered as 4294967295 bytes. If the size
  // cannot be read, the one already in the entry stays.
  if (size) entry.size = *size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(*size);
  slot.descriptor = descriptor;
  // The slot owns this descriptor, which makes ResReleaseSlot close it.
  slot.ownsDescriptor = true;
  slot.start = 0;
  slot.position = 0;
  slot.size = entry.size;
  slot.attributes = entry.attributes;
  slot.drive = entry.drive;
  const ResPathSlot* folder = ResPathOf(entry.pathIndex);
  slot.name = (folder != nullptr ? folder->path : std::string()) + entry.name;
  return true;
}

}  // namespace

// Claims a slot number, finds or creates the entry, then fills the slot by one of two ways,
// archive or loose file. The free slot is sought before the name, so a full handle table fails
// before a create could add an entry to the directory.
int ResOpenFile(const char* name, int flags, ResNameSource source) {
  ResLock lock;
  ResState& res = Res();
  if (name == nullptr) {
    ResReportError(ResErr::badParameter, "ResOpenFile", __LINE__);
    return -1;
  }
  const int handle = ResFreeHandleSlot();
  if (handle < 0) {
    ResReportError(ResErr::tooManyOpenFiles, name, __LINE__);
    return -1;
  }
  const ResLookup lookup = ResFindEntry(name, source);
  if (!lookup.interpretable) return -1;
  ResEntry* entry = lookup.entry;
  ResEntry* created = nullptr;
  if (entry == nullptr) {
    if ((flags & ResOpenFlag::create) == 0) {
      ResReportError(ResErr::fileNotFound, name, __LINE__);
      return -1;
    }
    // The new entry is remembered in created so that it can be withdrawn if the file then fails to
    // open; for a name that was already listed, created stays null.
    if ((entry = created = ResCreateLooseEntry(lookup, name, "ResOpen - create")) == nullptr) return -1;
  }
  // This test comes before the slot is touched, so returning here leaves nothing to release.
  if (entry->InArchive() && (flags & kWriteFlags) != 0) {
    ResReportError(ResErr::cannotWriteArchive, name, __LINE__);
    return -1;
  }
  ResHandleSlot& slot = res.handles[static_cast<size_t>(handle)];
  const bool opened = entry->InArchive() ? ResOpenArchiveEntry(slot, *entry, "ResOpenFile")
                                         : OpenLooseFile(slot, *entry, flags);
  if (!opened) {
    // A failed open may have filled part of the slot, so it is reset before the handle number can
    // be given out again.
    ResReleaseSlot(slot);
    ResForgetCreatedEntry(created);
    return -1;
  }
  slot.flags = flags;
  // The hook runs last, with the slot complete and the lock still held.
  if (res.hooks.afterOpen != nullptr) res.hooks.afterOpen(handle);
  return handle;
}

// Reads at the slot's position without moving it. The caller must keep count within size -
// position: the memory branch copies without a check of its own.
long long ResReadSlot(const ResHandleSlot& slot, void* buffer, size_t count) {
  // With its archive gone, a slot can only go on if its data was inflated into memory, since there
  // is no file left to read from.
  if (slot.archiveGone && !slot.Inflated()) return -1;
  if (slot.inMemory) {
    std::memcpy(buffer, slot.inflated.get() + slot.position, count);
    return static_cast<long long>(count);
  }
  // The position counts from the start of the entry: with start 5000 and position 100, the read
  // begins at byte 5100 of the file. Loose files have start 0.
  return platform::fs::ReadAt(slot.descriptor, static_cast<uint64_t>(slot.start) + slot.position, buffer, count);
}

int ResReadFile(int handle, void* buffer, size_t length) {
  ResLock lock;
  ResState& res = Res();
  if (buffer == nullptr) {
    ResReportError(ResErr::badParameter, "ResReadFile", __LINE__);
    return -1;
  }
  ResHandleSlot* slot = OpenSlot(handle, "ResReadFile");
  if (slot == nullptr) return -1;
  // The hook is called before the end test, so it also runs for a read that returns 0.
  if (res.hooks.beforeRead != nullptr) res.hooks.beforeRead(handle);
  if (slot->position >= slot->size) return 0;
  // The count is the smallest of what is left, what was asked for and INT_MAX, the last so that it
  // fits the return type. With size 1000, position 900 and length 300, 100 bytes are read.
  uint64_t count = slot->size - slot->position;
  if (count > length) count = length;
  if (count > INT_MAX) count = INT_MAX;
  const long long got = ResReadSlot(*slot, buffer, static_cast<size_t>(count));
  if (got < 0) {
    ResCheckMediaAfterFailure(slot->drive);
    ResReportError(ResErr::problemReading, slot->name, __LINE__);
    return -1;
  }
  // The position moves by the bytes received, not those requested, so after a short read the next
  // call carries on at the right place.
  count = static_cast<uint64_t>(got);
  slot->position += count;
  return static_cast<int>(count);
}

long ResSizeFile(int handle) {
  ResLock lock;
  const ResHandleSlot* slot = OpenSlot(handle, "ResSizeFile");
  // This is the size recorded in the slot at open; later growth of the file on disk does not show
  // here.
  return slot != nullptr ? static_cast<long>(slot->size) : -1;
}

int ResCloseFile(int handle) {
  ResLock lock;
  ResState& res = Res();
  ResHandleSlot* slot = OpenSlot(handle, "ResCloseFile");
  if (slot == nullptr) return 0;
  // The hook runs while the slot is still filled, so the handle is valid inside it. Afterwards the
  // slot is free, and closing the same handle again reports an illegal handle and returns 0.
  if (res.hooks.beforeClose != nullptr) res.hooks.beforeClose(handle);
  ResReleaseSlot(*slot);
  return 1;
}

bool ResExistFile(const char* name, ResNameSource source) {
  ResLock lock;
  if (name == nullptr) {
    ResReportError(ResErr::badParameter, "ResExistFile", __LINE__);
    return false;
  }
  // A name that is simply absent gives false without a report from this function, unlike a failed
  // open.
  return ResFindEntry(name, source).entry != nullptr;
}
