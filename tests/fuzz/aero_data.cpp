// The aero data readers over arbitrary bytes: the same file read as the text form and as the
// binary form, through SimlibFile; the set must come out valid or refused, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/FuzzScratchFile.h"
#include "datafile/SimlibFile.h"
#include "sim/airframe/AeroData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFile scratch("aero");
  if (!scratch.Write(data, size)) return 0;
  const std::string& path = scratch.Path();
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
