/*
 * Holds a file's bytes in a buffer and serves reads from it through one position. Open only sizes
 * the buffer, so ReadAll must follow before the reads yield the file's bytes; OpenBuffer brings
 * its own bytes and needs neither.
 */
#include "datafile/MemoryFile.h"

#include <algorithm>
#include <cstring>

MemoryFile::~MemoryFile() { Close(); }

int MemoryFile::Open(const char* name) {
  Close();
  if (!file_.Open(name)) return -1;
  const long size = file_.Size();
  if (size <= 0) {
    file_.Close();
    return -1;
  }
  buffer_.assign(static_cast<size_t>(size), 0);
  name_ = name;
  return 1;
}

int MemoryFile::ReadAll() {
  size_t got = 0;
  while (got < buffer_.size()) {
    // One read may bring fewer bytes than asked for, so the loop goes on until the buffer is full
    // or a read brings nothing.
    const int n = file_.Read(buffer_.data() + got, buffer_.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  const bool complete = got == buffer_.size();
  // Without the trim, later reads would take the leftover zero fill for file data.
  buffer_.resize(got);
  position_ = 0;
  return complete ? 1 : 0;
}

void MemoryFile::OpenBuffer(std::vector<uint8_t> bytes, std::string name) {
  Close();
  buffer_ = std::move(bytes);
  name_ = std::move(name);
}

void MemoryFile::Close() {
  file_.Close();
  buffer_ = std::vector<uint8_t>();
  position_ = 0;
}

int MemoryFile::ReadByte() { return position_ < buffer_.size() ? buffer_[position_++] : -1; }

size_t MemoryFile::Read(void* buffer, size_t length) {
  const size_t count = std::min(length, BytesLeft());
  if (count > 0) std::memcpy(buffer, buffer_.data() + position_, count);
  position_ += count;
  return count;
}

int MemoryFile::Seek(int64_t offset, int origin) {
  int64_t base = 0;
  if (origin == 1) base = static_cast<int64_t>(position_);
  if (origin == 2) base = static_cast<int64_t>(buffer_.size());
  const int64_t size = static_cast<int64_t>(buffer_.size());
  // Offsets from files are 32-bit; anything larger lies past the end anyway.
  const int64_t target = base + std::clamp<int64_t>(offset, -(int64_t{1} << 40), int64_t{1} << 40);
  if (target < 0) {
    position_ = 0;
    return -1;
  }
  position_ = static_cast<size_t>(std::min(target, size));
  // With 100 bytes and position 90, offset 20 from origin 1 aims at 110: the position stops at 100
  // and the result is 1.
  return target >= size ? 1 : 0;
}
