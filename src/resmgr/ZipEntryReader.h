#pragma once
// Opening one entry of a mounted archive: its local header is read and checked against the
// central directory, then a stored entry is read in place and a Deflate entry is inflated whole
// (raw Deflate through libdeflate, which decodes a whole buffer into a block of known size), at
// most its declared size, and its CRC-32 checked.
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
  bool checkStored = true;    // read a stored entry once to check its CRC-32
};

struct ZipOpenedEntry {
  int64_t dataStart = 0;                 // in the archive
  std::unique_ptr<uint8_t[]> inflated;   // Deflate entries: the whole entry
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
