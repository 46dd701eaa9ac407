// Reads: ParseConfigFile
// The "set" lines of calix.cfg: whatever the file holds, parsing changes only configuration
// variables, never overruns a text buffer and never crashes.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/ConfigFiles.h"
#include "app/ConfigTables.h"
#include "platform/files/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::fs::UniqueFile file(std::tmpfile());
  const platform::fs::UniqueFile check(std::tmpfile());
  if (!file || !check) return 0;
  std::fwrite(data, 1, size, file.get());
  std::rewind(file.get());
  ParseConfigFile(file.get(), check.get());
  for (const ConfigTextEntry& entry : ConfigTextTable()) {
    if (std::memchr(entry.variable, '\0', kConfigTextSize) == nullptr) std::abort();
  }
  ResetConfigVariables();
  return 0;
}
