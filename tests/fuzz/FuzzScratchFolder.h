#pragma once
// A folder of a fuzz target's own, memory-backed when the machine has /dev/shm (every run rewrites
// its input file there), removed with everything in it at the end. The log is off meanwhile: bad
// input is the normal case here.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/log/LogFile.h"

class FuzzScratchFolder {
 public:
  explicit FuzzScratchFolder(const std::string& tag) {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    path_ = base / ("calix-fuzz-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    TheLogFile.SetEnabled(false);
  }
  ~FuzzScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FuzzScratchFolder(const FuzzScratchFolder&) = delete;
  FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Writes the bytes as the whole file at the relative path ("/" between folders), making its
  // folders; the file's full path.
  std::string Write(const std::string& relative, const uint8_t* data, size_t size) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
  }
  std::string Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    return Write(relative, bytes.data(), bytes.size());
  }

 private:
  std::filesystem::path path_;
};
