#pragma once
// The records of the zip format that the reader and the writer share, little-endian. Each is
// described once by its field list (platform/ByteFields.h); Decode takes the record's kSize bytes,
// Encode appends them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ByteFields.h"

namespace ZipSignature {
enum : uint32_t { local = 0x04034B50, central = 0x02014B50, end = 0x06054B50 };
}  // namespace ZipSignature

namespace ZipMethod {
enum : uint16_t { stored = 0, deflate = 8 };
}  // namespace ZipMethod

namespace ZipFlag {
enum : uint16_t { encrypted = 0x1, dataDescriptor = 0x8 };
}  // namespace ZipFlag

// End of central directory record, 22 bytes (then the archive comment):
//   offset size field
//   0      4    signature 0x06054B50
//   4      2    number of this disk
//   6      2    disk where the central directory starts
//   8      2    entries on this disk
//   10     2    total entries
//   12     4    central directory size
//   16     4    central directory offset from the start of the file
//   20     2    comment length
struct ZipEndRecord {
  static constexpr size_t kSize = 22;
  uint32_t signature = ZipSignature::end;
  uint16_t disk = 0, directoryDisk = 0, diskEntries = 0, totalEntries = 0;
  uint32_t directorySize = 0, directoryOffset = 0;
  uint16_t commentLength = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(signature);
    io.U16(disk);
    io.U16(directoryDisk);
    io.U16(diskEntries);
    io.U16(totalEntries);
    io.U32(directorySize);
    io.U32(directoryOffset);
    io.U16(commentLength);
  }
  static ZipEndRecord Decode(const uint8_t* bytes);
  void Encode(std::vector<uint8_t>& out) const;
};

// Central directory header, 46 bytes (then name, extra field, comment):
//   offset size field
//   0      4    signature 0x02014B50
//   4      1    version made by          5  1  host system
//   6      1    version needed           7  1  host system needed
//   8      2    general purpose flags
//   10     2    method
//   12     2    modification time        14 2  modification date
//   16     4    CRC-32
//   20     4    compressed size
//   24     4    uncompressed size
//   28     2    name length
//   30     2    extra field length
//   32     2    comment length
//   34     2    disk number start
//   36     2    internal attributes
//   38     4    external attributes
//   42     4    offset of the local header
struct ZipCentralHeader {
  static constexpr size_t kSize = 46;
  uint32_t signature = ZipSignature::central;
  uint8_t versionMadeBy = 20, hostSystem = 0, versionNeeded = 20, hostNeeded = 0;
  uint16_t flags = 0, method = 0, time = 0, date = 0;
  uint32_t crc = 0, compressedSize = 0, size = 0;
  uint16_t nameLength = 0, extraLength = 0, commentLength = 0, diskStart = 0, internalAttributes = 0;
  uint32_t externalAttributes = 0, headerOffset = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(signature);
    io.U8(versionMadeBy);
    io.U8(hostSystem);
    io.U8(versionNeeded);
    io.U8(hostNeeded);
    io.U16(flags);
    io.U16(method);
    io.U16(time);
    io.U16(date);
    io.U32(crc);
    io.U32(compressedSize);
    io.U32(size);
    io.U16(nameLength);
    io.U16(extraLength);
    io.U16(commentLength);
    io.U16(diskStart);
    io.U16(internalAttributes);
    io.U32(externalAttributes);
    io.U32(headerOffset);
  }
  static ZipCentralHeader Decode(const uint8_t* bytes);
  void Encode(std::vector<uint8_t>& out) const;
};

// Local header, 30 bytes (then name, extra field, the data):
//   offset size field
//   0      4    signature 0x04034B50
//   4      2    version needed
//   6      2    general purpose flags (bit 3: sizes and CRC in a data descriptor after the data)
//   8      2    method
//   10     2    modification time        12 2  modification date
//   14     4    CRC-32
//   18     4    compressed size
//   22     4    uncompressed size
//   26     2    name length
//   28     2    extra field length
struct ZipLocalHeader {
  static constexpr size_t kSize = 30;
  uint32_t signature = ZipSignature::local;
  uint16_t versionNeeded = 20, flags = 0, method = 0, time = 0, date = 0;
  uint32_t crc = 0, compressedSize = 0, size = 0;
  uint16_t nameLength = 0, extraLength = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(signature);
    io.U16(versionNeeded);
    io.U16(flags);
    io.U16(method);
    io.U16(time);
    io.U16(date);
    io.U32(crc);
    io.U32(compressedSize);
    io.U32(size);
    io.U16(nameLength);
    io.U16(extraLength);
  }
  static ZipLocalHeader Decode(const uint8_t* bytes);
  void Encode(std::vector<uint8_t>& out) const;
};

static_assert(platform::FieldsSize(ZipEndRecord{}) == ZipEndRecord::kSize);
static_assert(platform::FieldsSize(ZipCentralHeader{}) == ZipCentralHeader::kSize);
static_assert(platform::FieldsSize(ZipLocalHeader{}) == ZipLocalHeader::kSize);

// A record from its kSize bytes, and the record appended to a buffer.
template <class Record>
Record DecodeZipRecord(const uint8_t* bytes) {
  Record record;
  platform::DecodeFields(record, bytes, Record::kSize);
  return record;
}

template <class Record>
void EncodeZipRecord(const Record& record, std::vector<uint8_t>& out) {
  static_cast<void>(platform::AppendFields(record, out));
}

