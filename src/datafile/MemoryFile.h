#pragma once
// A whole file in memory, read through the resource manager once and then decoded from the copy.
// Reads never go beyond the file's bytes: a read at the end yields what remains.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/RawFile.h"

class MemoryFile {
 public:
  MemoryFile() = default;
  virtual ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Opens the file and, when its size is positive, makes a zero-filled buffer of that size:
  // 1, else -1 with the file closed.
  int Open(const char* name);
  // Reads the whole file into the buffer: 1 when every byte came, else 0 (the buffer then holds
  // the bytes that did).
  int ReadAll();
  // Takes bytes that are already in memory instead of a file.
  void OpenBuffer(std::vector<uint8_t> bytes, std::string name = "memory");
  // Closes the file and frees the buffer.
  void Close();

  // The next byte, or -1 when none is left.
  int ReadByte();
  // Copies the smaller of length and the bytes left; returns the count.
  size_t Read(void* buffer, size_t length);
  // Origin 0 start, 1 current, 2 end. -1 when the target lies before the start (the pointer stops
  // at the start), 1 when at or past the end (it stops at the end), else 0.
  int Seek(int64_t offset, int origin);

  size_t BytesLeft() const { return buffer_.size() - position_; }
  size_t Position() const { return position_; }
  size_t FileSize() const { return buffer_.size(); }
  const std::string& Name() const { return name_; }

 private:
  RawFile file_;
  std::vector<uint8_t> buffer_;
  size_t position_ = 0;
  std::string name_;
};
