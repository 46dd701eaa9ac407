// The missile data readers over arbitrary bytes: the same file read as the text form and as the
// binary form, through SimlibFile; the set must come out usable or refused, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "datafile/SimlibFile.h"
#include "fuzz/FuzzScratchFile.h"
#include "sim/weapons/MissileData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFile scratch("missile");
  if (!scratch.Write(data, size)) return 0;
  const std::string& path = scratch.Path();
  for (const bool binary : {false, true}) {
    const std::unique_ptr<SimlibFile> file(
        SimlibFile::Open(path.c_str(), SimlibFlag::read | (binary ? SimlibFlag::binary : 0)));
    if (file == nullptr) continue;
    MissileDataSet set;
    if (binary) {
      set.ReadBinary(*file);
    } else {
      set.ReadText(*file);
    }
  }
  return 0;
}
