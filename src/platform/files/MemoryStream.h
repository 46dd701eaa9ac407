#pragma once
// A write-only FILE* stream whose bytes stay in memory: every stdio output call (fwrite, fprintf,
// fputc, fseek, ftell) works on it unchanged, and no system call is made until the owner writes
// the bytes out in one piece. The stream is unbuffered: a write that fails (WriteFaults.h) fails
// the stdio call that made it, and marks the stream's error.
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
  static long Write(void* cookie, const char* data, size_t size);
  static int Seek(void* cookie, int64_t* offset, int whence);
  void Close();

  FILE* file_ = nullptr;
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace platform::fs
