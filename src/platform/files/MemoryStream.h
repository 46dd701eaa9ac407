#pragma once
// A write-only FILE* stream whose bytes stay in memory: every stdio output call (fwrite, fprintf,
// fputc, ftell) works on it unchanged, and no system call is made until the owner writes the
// bytes out in one piece.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace platform::fs {

class MemoryStream {
 public:
  MemoryStream();
  ~MemoryStream();
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  // Null when no stream could be made.
  FILE* File() const { return file_; }
  // Closes the stream and hands over every byte written; false (and no bytes) when a write failed
  // or the stream was never made.
  bool Take(std::vector<uint8_t>& bytes);

 private:
  void Close();

  FILE* file_ = nullptr;
  char* buffer_ = nullptr;
  size_t size_ = 0;
};

}  // namespace platform::fs
