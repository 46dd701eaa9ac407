#pragma once
// A data set that has a text form and a binary form (ReadText and ReadBinary over a SimlibFile):
// the input is written to the scratch file and read as each form in turn. The set must come out
// whole or refused, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "datafile/SimlibFile.h"
#include "fuzz/FuzzScratchFile.h"

template <class Set>
void FuzzBothForms(const FuzzScratchFile& scratch, const uint8_t* data, size_t size) {
  if (!scratch.Write(data, size)) return;
  for (const bool binary : {false, true}) {
    const std::unique_ptr<SimlibFile> file(
        SimlibFile::Open(scratch.Path().c_str(), SimlibFlag::read | (binary ? SimlibFlag::binary : 0)));
    if (file == nullptr) continue;
    Set set;
    if (binary) {
      set.ReadBinary(*file);
    } else {
      set.ReadText(*file);
    }
  }
}
