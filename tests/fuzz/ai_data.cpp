// Reads: FormationData::Read, ManeuverTable::Read
// The AI's two data readers over arbitrary bytes: the same file read as a formation table and as
// a maneuver table, through SimlibFile; each must come out read or refused, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "datafile/SimlibFile.h"
#include "fuzz/FuzzScratchFile.h"
#include "sim/ai/data/FormationData.h"
#include "sim/ai/data/ManeuverData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFile scratch("aidata");
  if (!scratch.Write(data, size)) return 0;
  const std::string& path = scratch.Path();
  std::string error;
  if (const std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read)); file != nullptr) {
    FormationData formations;
    if (formations.Read(*file, &error)) formations.FindFormation(1);
  }
  if (const std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read)); file != nullptr) {
    ManeuverTable table;
    if (table.Read(*file, &error)) table.CanEngage(1, 1, 0.5f, 3);
  }
  return 0;
}
