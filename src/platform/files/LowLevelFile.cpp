/*
 * Turns the portable open flags and the "create file" arguments into POSIX flags, then opens,
 * reads, sizes and closes files by bare descriptor. Both open calls resolve the path first and end
 * in OpenResolved, where errno becomes an OpenFailure. No state is kept between calls: the caller
 * owns the descriptor and hands it to CloseDescriptor.
 */
#include "platform/files/LowLevelFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/FileSystem.h"

namespace platform::fs {
namespace {

// readWrite wins when writeOnly is set too, and bits not tested here, such as binary, are dropped:
// 0x8102 gives O_RDWR | O_CREAT.
int NativeFlags(int flags) {
  int native = O_RDONLY;
  if ((flags & LowOpen::readWrite) != 0) {
    native = O_RDWR;
  } else if ((flags & LowOpen::writeOnly) != 0) {
    native = O_WRONLY;
  }
  if ((flags & LowOpen::append) != 0) native |= O_APPEND;
  if ((flags & LowOpen::create) != 0) native |= O_CREAT;
  return native;
}

OpenFailure FailureOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return OpenFailure::notFound;
    case EACCES:
    case EPERM:
    case EROFS: return OpenFailure::accessDenied;
    case EEXIST: return OpenFailure::exists;
    default: return OpenFailure::other;
  }
}

int CreateAccessFlags(uint32_t access) {
  const bool all = (access & CreateAccess::all) != 0;
  const bool read = all || (access & CreateAccess::read) != 0;
  const bool write = all || (access & CreateAccess::write) != 0;
  // An access with neither bit falls to O_RDONLY, so such an open still needs read permission on
  // the file.
  return read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
}

// The creation flags of a disposition, or -1 for one that is not known.
int DispositionFlags(uint32_t disposition) {
  switch (disposition) {
    case CreateDisposition::createNew: return O_CREAT | O_EXCL;
    case CreateDisposition::createAlways: return O_CREAT | O_TRUNC;
    case CreateDisposition::openExisting: return 0;
    case CreateDisposition::openAlways: return O_CREAT;
    case CreateDisposition::truncateExisting: return O_TRUNC;
    default: return -1;
  }
}

int OpenResolved(const std::string& path, int flags, mode_t permission, OpenFailure* failure) {
  int descriptor;
  do {
    // O_CLOEXEC keeps the descriptor out of programs this process starts. An open interrupted by a
    // signal is tried again and not reported as a failure.
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC, permission);
  } while (descriptor < 0 && errno == EINTR);
  if (failure != nullptr) *failure = descriptor < 0 ? FailureOf(errno) : OpenFailure::none;
  return descriptor;
}

}  // namespace

int CreateDescriptor(std::string_view path, uint32_t access, uint32_t disposition, uint32_t attributes,
                     OpenFailure* failure) {
  const int creation = DispositionFlags(disposition);
  if (creation < 0) {
    if (failure != nullptr) *failure = OpenFailure::other;
    return -1;
  }
  // These bits matter only when the open creates the file, and the process umask still clears some
  // of them.
  const mode_t permission = (attributes & CreateAttribute::readOnly) != 0 ? 0444 : 0666;
  return OpenResolved(ResolvePath(path), CreateAccessFlags(access) | creation, permission, failure);
}

int OpenDescriptor(std::string_view path, int flags, int permission, OpenFailure* failure) {
  return OpenResolved(ResolvePath(path), NativeFlags(flags), static_cast<mode_t>(permission), failure);
}

long long ReadAt(int descriptor, uint64_t offset, void* buffer, size_t length) {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < length) {
    // pread takes its own offset and may return fewer bytes than asked, so the loop continues from
    // offset + done. An error after some bytes were read still answers -1, and the partial count
    // is lost.
    const ssize_t got = ::pread(descriptor, out + done, length - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<long long>(done);
}

bool CloseDescriptor(int descriptor) { return descriptor >= 0 && ::close(descriptor) == 0; }

std::optional<uint64_t> RegularFileSize(int descriptor) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

std::optional<uint32_t> VolumeSerial(std::string_view path) {
  struct statvfs info {};
  if (::statvfs(ResolvePath(path).c_str(), &info) != 0) return std::nullopt;
  const auto id = static_cast<uint64_t>(info.f_fsid);
  // Folds both halves of the id into 32 bits so the upper half still counts: 0x0000000100000002
  // gives 3.
  return static_cast<uint32_t>(id ^ (id >> 32));
}

}  // namespace platform::fs
