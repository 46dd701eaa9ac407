#pragma once
// The directory of the compressed campaign archive (CampArchive.h): what entries the archive holds
// and where their data lies. Read from and written to the end of the archive file.
//
// Directory (little-endian), at the offset that the archive's first 4 bytes give:
//   offset  size  field
//   0       4     entry count N (at most 32)
//   4       .     N entries, each:
//                   0      1   name length L (at most 254)
//                   1      L   entry name "<name>.<ext>", without terminator
//                   1+L    4   offset of the entry's data from the start of the file
//                   5+L    4   size of the entry's data in bytes
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct CampArchiveEntry {
  static constexpr size_t kMaxName = 254;

  std::string name;
  uint32_t offset = 0;
  uint32_t size = 0;

  // The entry's fields in file order (platform/ByteFields.h); a name read longer than kMaxName
  // is the directory's to refuse.
  template <class Io>
  void Fields(Io& io) {
    io.String8(name);
    io.U32(offset);
    io.U32(size);
  }
};

struct CampArchiveDirectory {
  static constexpr size_t kMaxEntries = 32;
  // The longest directory: the count and 32 entries with the longest names.
  static constexpr size_t kMaxSize = 4 + kMaxEntries * (1 + CampArchiveEntry::kMaxName + 8);

  std::vector<CampArchiveEntry> entries;

  size_t Size() const;
  std::vector<uint8_t> Encode() const;
  // Decodes the directory from `size` bytes. Every entry's data must lie in the data area of the
  // file, between the 4-byte header and `dataEnd` (where the directory starts); false with the
  // reason in `problem` ("entry 3 (save1.uni): 900 bytes at 40 lie outside the data, from 4 to 512", ...).
  bool Decode(const uint8_t* bytes, size_t size, uint32_t dataEnd, std::string* problem);
};
