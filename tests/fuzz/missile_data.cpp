// Reads: MissileDataSet::ReadText, MissileDataSet::ReadBinary
// The missile data readers over arbitrary bytes, as the text form and as the binary form.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzBothForms.h"
#include "sim/weapons/MissileData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFile scratch("missile");
  FuzzBothForms<MissileDataSet>(scratch, data, size);
  return 0;
}
