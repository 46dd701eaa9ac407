// Reads: AeroDataSet::ReadText, AeroDataSet::ReadBinary
// The aero data readers over arbitrary bytes, as the text form and as the binary form.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzBothForms.h"
#include "sim/airframe/AeroData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFile scratch("aero");
  FuzzBothForms<AeroDataSet>(scratch, data, size);
  return 0;
}
