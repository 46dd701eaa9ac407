#pragma once
// A scratch file per fuzz process, removed at exit: the readers that take a file by name get each
// input through it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class FuzzScratchFile {
 public:
  explicit FuzzScratchFile(const char* name)
      : path_("/tmp/calix-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()) + ".bin") {}
  ~FuzzScratchFile() { std::remove(path_.c_str()); }
  FuzzScratchFile(const FuzzScratchFile&) = delete;
  FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;

  // Writes the input as the whole file; false when it cannot.
  bool Write(const uint8_t* data, size_t size) const {
    FILE* out = std::fopen(path_.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
