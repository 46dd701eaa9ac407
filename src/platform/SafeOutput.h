#pragma once
// Output that is safe inside a signal handler: no allocation, no locks, no stdio, no locale.
// Everything goes through write(2) from a fixed buffer of the writer's own.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace platform {

class SafeWriter {
 public:
  explicit SafeWriter(int fd) : fd_(fd) {}
  ~SafeWriter() { Flush(); }
  SafeWriter(const SafeWriter&) = delete;
  SafeWriter& operator=(const SafeWriter&) = delete;

  // A printf subset: %d %i %u %x %X %s %c %%, the flags "0" and "-", a width, the length
  // modifiers l and ll. A null %s prints "(null)".
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void VPrintf(const char* format, va_list arguments);
  void Text(const char* text);
  void Bytes(const void* data, size_t size);
  void Flush();
  // False once a write failed; later output is dropped.
  bool Ok() const { return ok_; }

 private:
  void Put(char c);
  void Number(uint64_t value, bool negative, int base, bool upper, int width, bool zero, bool left);

  int fd_;
  bool ok_ = true;
  size_t used_ = 0;
  char buffer_[512];
};

// Opens a file for writing from a signal handler: created when missing, emptied first or
// appended to; -1 on failure. SafeClose closes it.
int SafeCreateFile(const char* path, bool append);
void SafeClose(int fd);

// Formats into a buffer (always ended, cut to its size); returns the length written.
size_t SafeFormat(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Copies `size` bytes at `address` into `out` without faulting: false (and `out` untouched past
// what was copied) when any of it cannot be read. Ready after PrepareSafeCopy.
bool SafeCopy(void* out, const void* address, size_t size);
// Sets up what SafeCopy needs; called once, outside any signal handler.
void PrepareSafeCopy();

// Writes all of `size` bytes to fd from memory that may be partly unreadable: unreadable pages
// are written as zeros. False when the file cannot take them.
bool SafeWriteMemory(int fd, const void* address, size_t size);

}  // namespace platform
