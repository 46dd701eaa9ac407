#include "platform/files/MemoryStream.h"

#include <stdio.h>
#include <stdlib.h>

namespace platform::fs {

MemoryStream::MemoryStream() : file_(::open_memstream(&buffer_, &size_)) {}

MemoryStream::~MemoryStream() { Close(); }

void MemoryStream::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  ::free(buffer_);
  buffer_ = nullptr;
  size_ = 0;
}

bool MemoryStream::Take(std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (file_ == nullptr) return false;
  const bool failed = std::ferror(file_) != 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!failed && closed && buffer_ != nullptr) bytes.assign(buffer_, buffer_ + size_);
  const bool taken = !failed && closed;
  Close();
  return taken;
}

}  // namespace platform::fs
