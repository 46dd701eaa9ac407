// Reads: CheckTape, ACMITape::Import
// Tapes and recordings over arbitrary bytes. The first byte chooses: even, the rest is a tape that
// CheckTape judges, and every record of a tape it accepts is read where the header puts it; odd,
// the rest is a recording that the import converts, and the tape it writes must pass CheckTape.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzScratchFile.h"
#include "acmi/tape/ACMITape.h"
#include "acmi/tape/TapeCheck.h"
#include "platform/ByteFields.h"

namespace {

template <class Record>
void ReadTable(const uint8_t* data, int32_t offset, int32_t count, size_t recordSize) {
  for (int32_t i = 0; i < count; ++i) {
    platform::ByteReader in(data + offset + static_cast<size_t>(i) * recordSize, recordSize);
    Record record;
    platform::DecodeFields(record, in);
  }
}

void ReadAcceptedTape(const uint8_t* data, size_t size) {
  const TapeCheckResult result = CheckTape(data, size);
  if (!result.Valid()) return;
  const TapeHeader& h = result.header;
  ReadTable<TapeEntityRecord>(data, h.entityOffset, h.entityCount, kTapeEntitySize);
  ReadTable<TapeFeatureRecord>(data, h.featureOffset, h.featureCount, kTapeFeatureSize);
  ReadTable<TapeChainRecord>(data, h.positionOffset, h.positionCount, kTapeChainSize);
  ReadTable<TapeChainRecord>(data, h.entityEventOffset, h.entityEventCount, kTapeChainSize);
  ReadTable<TapeGeneralEvent>(data, h.generalEventOffset, h.generalEventCount, kTapeGeneralEventSize);
  ReadTable<TapeEndIndexEntry>(data, h.endIndexOffset, h.generalEventCount, kTapeEndIndexSize);
  ReadTable<TapeFeatureEvent>(data, h.featureEventOffset, h.featureEventCount, kTapeFeatureEventSize);
  if (result.hasTextEvents) ReadTable<TapeTextEvent>(data, h.textEventOffset, h.textEventCount, kTapeTextEventSize);
  if (result.hasCallsigns) {
    ReadTable<FlightCallsignEntry>(data, static_cast<int32_t>(result.callsignOffset), result.callsignCount,
                                   kFlightCallsignEntrySize);
  }
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return bytes;
  uint8_t chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(in);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFile recording("acmi-flt");
  static const FuzzScratchFile tape("acmi-vhs");
  if (size == 0) return 0;
  if ((data[0] & 1) == 0) {
    const std::vector<uint8_t> bytes(data + 1, data + size);  // its own allocation: overreads show
    ReadAcceptedTape(bytes.data(), bytes.size());
    return 0;
  }
  if (!recording.Write(data + 1, size - 1)) return 0;
  std::remove(tape.Path().c_str());
  ACMITape::Import(recording.Path(), tape.Path());
  const std::vector<uint8_t> written = ReadFile(tape.Path());
  if (!written.empty() && !CheckTape(written.data(), written.size()).Valid()) __builtin_trap();
  return 0;
}
