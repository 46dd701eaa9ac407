// Reads: ReadZipDirectory, ZipOpenEntry, ResFOpen (mounted archives)
// Fuzzes the zip reader: the input is written as an archive file, its central directory read,
// every entry opened (local header, inflate, CRC), then the same archive mounted through the
// resource manager and every entry read through a stream.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzScratchFolder.h"
#include "platform/files/LowLevelFile.h"
#include "resmgr/ResMgr.h"
#include "resmgr/ZipDirectory.h"
#include "resmgr/ZipEntryReader.h"

namespace {

// One archive file is rewritten for each input and read by two routes. ReadDirect parses it
// through a descriptor and returns the directory entries, and ReadMounted then asks the resource
// manager for streams under those same names. The static Scratch keeps the folder and the resource
// manager across inputs, so every successful attach is paired with a detach.
constexpr size_t kMaxEntries = 64;

struct Scratch {
  Scratch() : folder("zip"), archive((folder.Path() / "fuzz.zip").string()) {
    ResInit(nullptr);
    ResCreatePath(folder.Path().string().c_str(), false);
  }
  // The body runs before the members are destroyed, so the resource manager shuts down while the
  // folder still exists.
  ~Scratch() { ResExit(); }
  FuzzScratchFolder folder;
  std::string archive;
};

std::vector<ZipDirectoryEntry> ReadDirect(const std::string& path) {
  std::vector<ZipDirectoryEntry> entries;
  const int descriptor = platform::fs::OpenDescriptor(path, 0, 0, nullptr);
  if (descriptor < 0) return entries;
  const uint64_t size = platform::fs::RegularFileSize(descriptor).value_or(0);
  ReadZipDirectory(descriptor, size, [&](const ZipDirectoryEntry& entry) {
    entries.push_back(entry);
    // The entry is stored before the test, so the 64th is kept and the callback then returns
    // false.
    return entries.size() < kMaxEntries;
  });
  for (const ZipDirectoryEntry& entry : entries) {
    // A skipped entry stays in the returned list, so ReadMounted still asks for it by name.
    if (ZipEntryProblem(entry, size) != nullptr) continue;
    const size_t slash = entry.name.find_last_of('/');
    ZipEntryRef ref;
    ref.descriptor = descriptor;
    ref.fileSize = size;
    ref.headerOffset = entry.headerOffset;
    ref.compressedSize = entry.compressedSize;
    ref.size = entry.size;
    ref.crc = entry.crc;
    ref.method = entry.method;
    ref.flags = entry.flags;
    const std::string base = slash == std::string::npos ? entry.name : entry.name.substr(slash + 1);
    ref.baseName = base;
    ZipOpenedEntry opened;
    if (ZipOpenEntry(ref, &opened) == ZipOpenError::none && opened.inflated && entry.size > 0) {
      // The volatile read cannot be optimised away, so a buffer shorter than the stated size is
      // really touched at its last byte. The size test keeps size - 1 from wrapping at zero.
      volatile uint8_t last = opened.inflated[entry.size - 1];
      (void)last;
    }
  }
  platform::fs::CloseDescriptor(descriptor);
  return entries;
}

void ReadMounted(const Scratch& scratch, const std::vector<ZipDirectoryEntry>& entries) {
  const int archive = ResAttach(scratch.folder.Path().string().c_str(), scratch.archive.c_str(), false);
  if (archive < 0) return;
  char buffer[4096];
  for (const ZipDirectoryEntry& entry : entries) {
    const std::string name = scratch.folder.Path().string() + "/" + entry.name;
    FILE* stream = ResFOpen(name.c_str(), "rb", ResNameSource::data);
    if (stream == nullptr) continue;
    // Ends at the first short read: an entry of 8192 bytes takes three calls, returning 4096, 4096
    // and 0.
    while (std::fread(buffer, 1, sizeof buffer, stream) == sizeof buffer) {
    }
    std::fseek(stream, 7, SEEK_SET);
    std::fgets(buffer, sizeof buffer, stream);
    ResFClose(stream);
  }
  ResDetach(archive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  {
    // The inner scope closes the stream, so the bytes are flushed before ReadDirect opens the
    // file.
    std::ofstream out(scratch.archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::vector<ZipDirectoryEntry> entries = ReadDirect(scratch.archive);
  ReadMounted(scratch, entries);
  return 0;
}
