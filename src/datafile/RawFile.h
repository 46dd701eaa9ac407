#pragma once
// A file opened through the resource manager by numbered handle, for the image readers.
#include <cstddef>
#include <cstdint>
#include <vector>

class RawFile {
 public:
  RawFile() = default;
  virtual ~RawFile();
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // Opens the name read-only and binary; true when a handle was obtained.
  bool Open(const char* name);
  void Close();
  bool IsOpen() const { return handle_ >= 0; }
  // The file's size, or -1.
  long Size() const;
  // Bytes read, 0 at the end, -1 on error.
  int Read(void* buffer, size_t length);

 private:
  int handle_ = -1;
};

// Reads the whole file into `bytes`: false when it cannot be opened, or a read fails (`bytes`
// then holds what came).
bool ReadRawFile(const char* name, std::vector<uint8_t>& bytes);
