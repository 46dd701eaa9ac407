#pragma once
// Reading a zip archive's central directory from an open descriptor: the end record is searched
// backwards over the last 66,000 bytes (so a comment of up to 65,535 bytes is allowed), then the
// headers are read in order through a 2,048-byte block buffer.
#include <cstdint>
#include <functional>
#include <string>

struct ZipDirectoryEntry {
  static constexpr size_t kMaxName = 260;

  std::string name;  // as stored ("/" separators), at most kMaxName characters
  bool nameTruncated = false;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint32_t compressedSize = 0;
  uint32_t size = 0;
  uint32_t headerOffset = 0;
};

struct ZipDirectoryResult {
  bool endRecordFound = false;  // false: not a zip archive (or cut off at its end)
  bool corrupt = false;         // the headers stopped before the end record's count
  bool nameTruncated = false;   // some name was longer than kMaxName
  int entries = 0;              // headers handed to the visitor
};

// Reads every header and hands it to the visitor, which returns false to stop.
ZipDirectoryResult ReadZipDirectory(int descriptor, uint64_t fileSize,
                                    const std::function<bool(const ZipDirectoryEntry&)>& visit);

// Why a header cannot be mounted in an archive of that size (a name with a zero byte, data that
// would lie outside the archive, sizes that contradict the method), or null when it can.
const char* ZipEntryProblem(const ZipDirectoryEntry& entry, uint64_t fileSize);
