// The aero data readers over arbitrary bytes: the same file read as the text form and as the
// binary form, through SimlibFile; the set must come out valid or refused, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "datafile/SimlibFile.h"
#include "sim/airframe/AeroData.h"

namespace {

// One scratch file per process, removed at exit.
struct ScratchFile {
  ScratchFile() : path("/tmp/calix-fuzz-aero-" + std::to_string(::getpid()) + ".dat") {}
  ~ScratchFile() { std::remove(path.c_str()); }
  const std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  for (const bool binary : {false, true}) {
    const std::unique_ptr<SimlibFile> file(
        SimlibFile::Open(path.c_str(), SimlibFlag::read | (binary ? SimlibFlag::binary : 0)));
    if (file == nullptr) continue;
    AeroDataSet set;
    if (binary) {
      set.ReadBinary(*file);
    } else {
      set.ReadText(*file);
    }
  }
  return 0;
}
