#pragma once
// A folder of a fuzz target's own, memory-backed when the machine has /dev/shm (every run rewrites
// its input file there), removed with everything in it at the end. The log is off meanwhile: bad
// input is the normal case here.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/LogFile.h"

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

 private:
  std::filesystem::path path_;
};
