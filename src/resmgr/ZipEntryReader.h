#pragma once
// Opening one entry of a mounted archive: its local header is read and checked against the
// central directory, then a Deflate entry is inflated whole (raw Deflate through libdeflate, which
// decodes a whole buffer into a block of known size), at most its declared size, and its CRC-32
// checked. A stored entry is read in place, except on its first opening: then it is read once
// into a block of its size, its CRC-32 summed as the bytes pass, and served from the block (an
// entry above 16 MB is checked through a buffer the thread keeps and read in place).
//
// Costs: two reads of the archive per opening (the local header with its name, then the data), no
// buffer cleared; a Deflate entry or a stored entry's first opening holds the entry in memory
// until the handle closes.
#include <cstdint>
#include <memory>
#include <string_view>

struct ZipEntryRef {
  int descriptor = -1;
  uint64_t fileSize = 0;  // of the archive
  uint32_t headerOffset = 0;
  uint32_t compressedSize = 0;
  uint32_t size = 0;
  uint32_t crc = 0;
  uint16_t method = 0;
  uint16_t flags = 0;
  std::string_view baseName;  // the entry's name after its last folder
  bool checkStored = true;    // a stored entry's first opening: read it into memory, checking its CRC-32
};

struct ZipOpenedEntry {
  int64_t dataStart = 0;                 // in the archive
  std::unique_ptr<uint8_t[]> inflated;   // the whole entry when it is served from memory
  bool dataDescriptor = false;           // sizes were in a trailing data descriptor
};

enum class ZipOpenError {
  none,
  unreadableHeader,   // the local header cannot be read or lacks its signature
  headerMismatch,     // the local header disagrees with the central directory
  outsideArchive,     // the data run past the end of the archive
  unsupportedMethod,  // neither stored nor Deflate
  encrypted,
  noMemory,
  badData,            // the Deflate stream is damaged or cut short
  tooLong,            // the entry inflates to more than its declared size
  tooShort,           // ... or to less
  badCrc,
  readFailed,
};

ZipOpenError ZipOpenEntry(const ZipEntryRef& entry, ZipOpenedEntry* opened);
const char* ZipOpenErrorText(ZipOpenError error);
