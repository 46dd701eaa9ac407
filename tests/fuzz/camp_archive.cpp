// Reads: StartReadCampArchive, ReadCampFile, LZSSExpand
// Fuzzes the campaign archive's reader and the LZSS expander: the input is written as a saved
// game, its directory read and checked, every entry of the usual kinds read whole, and each entry
// that starts with a size expanded as the campaign's compressed blocks are.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "campaign/files/CampArchive.h"
#include "datafile/LZSS.h"
#include "platform/ByteOrder.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr uint32_t kLargestBlock = 1u << 20;
constexpr const char* kKinds[] = {"cmp", "obj", "obd", "uni", "tea", "ver", "te", "pst"};

struct Scratch {
  Scratch() : folder("cam") {
    gFolders.data = gFolders.campaignSave = folder.Path().string();
    ResInit(nullptr);
    RegisterCampArchive();
  }
  ~Scratch() { ResExit(); }
  FuzzScratchFolder folder;
};

void ExpandBlock(const CampFileBytes& entry) {
  if (entry.size < 4) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(entry.data.get());
  const uint32_t size = platform::LoadU32LE(bytes);
  if (size > kLargestBlock) return;
  std::vector<uint8_t> out(size);
  LZSSExpand(bytes + 4, entry.size - 4, out.data(), size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  {
    std::ofstream out(scratch.folder.Path() / "fuzz.cam", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (StartReadCampArchive(4, "fuzz")) {
    for (const char* kind : kKinds) ExpandBlock(ReadCampFile("fuzz", kind));
  }
  EndReadCampArchive();
  return 0;
}
