// Reads: ParseKeyFileLine, LoadKeyFile
// The key file reader over arbitrary bytes: each line parsed and applied to the key map, and
// the whole text loaded as a key file from a scratch data folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "sim/input/Input.h"
#include "sim/input/KeyFile.h"

namespace {

// One scratch data folder per process, removed at exit.
struct ScratchFolder {
  ScratchFolder() : path("/tmp/calix-fuzz-keys-" + std::to_string(::getpid())) {
    std::filesystem::create_directories(path + "/config");
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  const std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder scratch;
  static const bool quiet = (TheLogFile.SetEnabled(false), true);  // every skipped line is logged
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  KeyFileLine line;
  if (ParseKeyFileLine(text.c_str(), line)) {
    ApplyKeyFileLine(line, "fuzz", 1);
    FormatKeyFileLine(line);
  }
  FILE* out = std::fopen((scratch.path + "/config/fuzz.key").c_str(), "wb");
  if (out == nullptr) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  gFolders.data = scratch.path;
  LoadKeyFile("fuzz");
  FreeKeyMaps();
  return 0;
}
