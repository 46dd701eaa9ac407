/*
 * Backs a FILE* with a growing vector through fopencookie: stdio calls land in Write and Seek,
 * which get the object back as the cookie and share bytes_ and position_. The stream holds the
 * object's address, so the object must stay in place while the stream is open. Take ends the
 * stream, and File() is null afterwards.
 */
#include "platform/files/MemoryStream.h"

#include <errno.h>
#include <stdio.h>

#include <algorithm>
#include <cstring>

#include "platform/files/WriteFaults.h"

namespace platform::fs {

MemoryStream::MemoryStream() {
  cookie_io_functions_t functions{};
  functions.write = [](void* cookie, const char* data, size_t size) -> ssize_t { return Write(cookie, data, size); };
  functions.seek = [](void* cookie, off64_t* offset, int whence) -> int {
    int64_t position = *offset;
    const int result = Seek(cookie, &position, whence);
    *offset = position;
    return result;
  };
  file_ = ::fopencookie(this, "w", functions);
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
}

MemoryStream::~MemoryStream() { Close(); }

long MemoryStream::Write(void* cookie, const char* data, size_t size) {
  auto* stream = static_cast<MemoryStream*>(cookie);
  // A failed write answers 0, never a negative count: the C library's unbuffered path adds a
  // negative answer to what is left and reads past the caller's bytes.
  if (!WriteMaySucceed()) {
    errno = ENOSPC;
    return 0;
  }
  const size_t end = stream->position_ + size;
  // A write after a seek back overwrites in place. After a seek past the end, resize fills the gap
  // with zeros: 2 bytes at position 10 of a 4-byte stream make 12 bytes, with 4 to 9 zero.
  if (end > stream->bytes_.size()) stream->bytes_.resize(end);
  std::memcpy(stream->bytes_.data() + stream->position_, data, size);
  stream->position_ = end;
  return static_cast<long>(size);
}

int MemoryStream::Seek(void* cookie, int64_t* offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(cookie);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(stream->position_);
  if (whence == SEEK_END) base = static_cast<int64_t>(stream->bytes_.size());
  const int64_t target = base + *offset;
  if (target < 0) {
    errno = EINVAL;
    return -1;
  }
  stream->position_ = static_cast<size_t>(target);
  *offset = target;
  return 0;
}

void MemoryStream::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  bytes_.clear();
  position_ = 0;
}

bool MemoryStream::Take(std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (file_ == nullptr) return false;
  // The error mark must be read before fclose, which ends the life of the stream.
  const bool failed = std::ferror(file_) != 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  const bool taken = !failed && closed;
  if (taken) bytes.swap(bytes_);
  Close();
  return taken;
}

}  // namespace platform::fs
