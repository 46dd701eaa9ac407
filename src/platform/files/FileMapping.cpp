/*
 * Opens regular files for reads at given offsets and maps them whole into memory. A view takes the
 * descriptor and access mode from an open file while mapping, so the file must be opened first.
 * Opening or mapping again begins by releasing what the object held.
 */
#include "platform/files/FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/FileSystem.h"

namespace platform {

bool RandomAccessFile::Open(std::string_view path, FileAccess access) {
  Close();
  const int flags = (access == FileAccess::kReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  const std::string resolved = fs::ResolvePath(path);
  descriptor_ = ::open(resolved.c_str(), flags);
  if (descriptor_ < 0) return false;
  struct stat info {};
  // A folder can be opened read-only too, so the descriptor itself is checked for a regular file.
  if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return false;
  }
  access_ = access;
  ::posix_fadvise(descriptor_, 0, 0, POSIX_FADV_RANDOM);
  return true;
}

uint64_t RandomAccessFile::Size() const {
  struct stat info {};
  if (descriptor_ < 0 || ::fstat(descriptor_, &info) != 0) return 0;
  return static_cast<uint64_t>(info.st_size);
}

bool RandomAccessFile::ReadAt(uint64_t offset, void* buffer, size_t length) const {
  if (descriptor_ < 0 || offset > static_cast<uint64_t>(INT64_MAX)) return false;
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < length) {
    // One call may deliver less than asked: if 60 of 100 bytes arrive, the next turn asks for 40
    // at offset + 60. Interrupted calls are repeated; reaching the end early fails, with the
    // buffer possibly partly filled.
    const ssize_t got = ::pread(descriptor_, out + done, length - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

int RandomAccessFile::Close() {
  if (descriptor_ < 0) return -1;
  const int result = ::close(descriptor_);
  descriptor_ = -1;
  return result == 0 ? 0 : -1;
}

bool FileView::Map(const RandomAccessFile& file, uint64_t size) {
  Unmap();
  if (!file.IsOpen() || size == 0 || size > SIZE_MAX) return false;
  const bool writable = file.Access() == FileAccess::kReadWrite;
  void* view = ::mmap(nullptr, static_cast<size_t>(size), writable ? PROT_READ | PROT_WRITE : PROT_READ,
                      MAP_SHARED, file.Descriptor(), 0);
  // mmap reports failure with MAP_FAILED, not null. The members are set only after this check, so
  // Unmap finds either null or a live mapping.
  if (view == MAP_FAILED) return false;
  ::madvise(view, static_cast<size_t>(size), MADV_RANDOM);
  data_ = static_cast<uint8_t*>(view);
  size_ = size;
  return true;
}

void FileView::Unmap() {
  if (data_ != nullptr) ::munmap(data_, static_cast<size_t>(size_));
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
