#pragma once
// Low-level files by descriptor, as the resource manager uses them: open with the platform's
// low-level flags, positioned reads that leave no shared file offset behind (so two entries of
// one archive never disturb each other), size, close, and the identity of a volume.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::fs {

// The low-level open flags; 0 is read-only.
namespace LowOpen {
enum : int { writeOnly = 0x1, readWrite = 0x2, append = 0x8, create = 0x100, binary = 0x8000 };
}  // namespace LowOpen

enum class OpenFailure { none, notFound, accessDenied, exists, other };

// Opens the path (resolved as ResolvePath does) with the flags and, when creating, the
// permission bits. The descriptor, or -1 with the reason.
int OpenDescriptor(std::string_view path, int flags, int permission, OpenFailure* failure);
// Opening in the manner of the game's "create file" call: what it may do to the file (read, write
// or both), what to do when the file exists or not, and the attributes a new file gets. Sharing
// has no counterpart here (every file may be opened by others), so the call takes none.
namespace CreateAccess {
enum : uint32_t { all = 0x10000000u, write = 0x40000000u, read = 0x80000000u };
}  // namespace CreateAccess
namespace CreateDisposition {
enum : uint32_t { createNew = 1, createAlways = 2, openExisting = 3, openAlways = 4, truncateExisting = 5 };
}  // namespace CreateDisposition
namespace CreateAttribute {
enum : uint32_t { readOnly = 0x1 };
}  // namespace CreateAttribute

// createNew fails when the file exists, createAlways empties an existing file, openExisting and
// truncateExisting (which empties it) fail when it does not, openAlways makes it when missing.
// The descriptor, or -1 with the reason (an unknown disposition is `other`).
int CreateDescriptor(std::string_view path, uint32_t access, uint32_t disposition, uint32_t attributes,
                     OpenFailure* failure);
// Reads up to `length` bytes at `offset`: the count (short only at the end of the file), or -1.
long long ReadAt(int descriptor, uint64_t offset, void* buffer, size_t length);
bool CloseDescriptor(int descriptor);
// Size of an open regular file; empty for anything else.
std::optional<uint64_t> RegularFileSize(int descriptor);

// A number that identifies the volume holding the path (changes when other media is mounted
// there); empty when it cannot be read.
std::optional<uint32_t> VolumeSerial(std::string_view path);

}  // namespace platform::fs
