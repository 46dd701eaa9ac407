/*
 * Finds a zip archive's end record, walks the central directory it points to, and judges whether a
 * header can be mounted. ReadZipDirectory locates the record with FindEndRecord, then lets
 * ReadHeader pull one header after another through a BlockReader and passes each to the visitor.
 * One entry object is refilled for each header, so a visitor must copy what it wants to keep.
 * ZipEntryProblem is separate: the walk does not call it, and the visitor is expected to.
 */
#include "resmgr/ZipDirectory.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/files/LowLevelFile.h"
#include "resmgr/ZipFormat.h"

namespace {

// An end record with the longest comment takes 22 + 65,535 = 65,557 bytes, which fits.
constexpr uint64_t kSearchLength = 66000;
constexpr uint64_t kBlock = 2048;

// Where the end record starts, or -1. The search covers the last min(size, 66,000) bytes,
// rounded up to whole blocks back from the end.
int64_t FindEndRecord(int descriptor, uint64_t fileSize) {
  if (fileSize < ZipEndRecord::kSize) return -1;
  uint64_t length = std::min(fileSize, kSearchLength);
  // Makes the read start on a block boundary. For 100,000 bytes the tail is 1,696 and 32 blocks
  // are added, so length is 67,232 and start is 32,768, or 16 × 2,048.
  if (fileSize > kBlock) {
    const uint64_t tail = fileSize % kBlock;
    const uint64_t blocks = length > tail ? (length - tail + kBlock - 1) / kBlock : 0;
    length = std::min(fileSize, tail + blocks * kBlock);
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  const uint64_t start = fileSize - length;
  if (platform::fs::ReadAt(descriptor, start, bytes.data(), bytes.size()) != static_cast<long long>(length)) return -1;
  // Runs backwards, so the signature nearest the end of the file wins. The index is signed to let
  // the loop end below zero, and the size test at the top keeps the subtraction from wrapping.
  for (int64_t at = static_cast<int64_t>(length - ZipEndRecord::kSize); at >= 0; --at) {
    if (platform::LoadU32LE(&bytes[static_cast<size_t>(at)]) == ZipSignature::end) return static_cast<int64_t>(start) + at;
  }
  return -1;
}

// Sequential reads through one block of the file, with skips inside the block kept in memory.
class BlockReader {
 public:
  BlockReader(int descriptor, uint64_t fileSize, uint64_t offset)
      : descriptor_(descriptor), fileSize_(fileSize), offset_(offset) {}

  bool Read(void* out, size_t length) {
    auto* bytes = static_cast<uint8_t*>(out);
    while (length > 0) {
      if (!Buffered() && !Fill()) return false;
      // At least 1, because the offset is inside the block here, so each pass makes progress.
      const size_t inBlock = static_cast<size_t>(blockOffset_ + blockLength_ - offset_);
      const size_t take = std::min(length, inBlock);
      std::memcpy(bytes, block_ + (offset_ - blockOffset_), take);
      bytes += take;
      length -= take;
      offset_ += take;
    }
    return true;
  }

  // Moves the offset without reading. Landing exactly on the end of the file is allowed; a later
  // read of one or more bytes then fails.
  bool Skip(uint64_t length) {
    offset_ += length;
    return offset_ <= fileSize_;
  }

 private:
  bool Buffered() const { return offset_ >= blockOffset_ && offset_ < blockOffset_ + blockLength_; }

  // Loads the aligned block around the offset: 5,000 loads from 4,096. The last block may come up
  // short, so Buffered decides whether the offset was really covered.
  bool Fill() {
    if (offset_ >= fileSize_) return false;
    blockOffset_ = offset_ - offset_ % kBlock;
    const long long got = platform::fs::ReadAt(descriptor_, blockOffset_, block_, kBlock);
    blockLength_ = got > 0 ? static_cast<uint64_t>(got) : 0;
    return Buffered();
  }

  int descriptor_;
  uint64_t fileSize_;
  uint64_t offset_;
  uint64_t blockOffset_ = 0;
  uint64_t blockLength_ = 0;
  uint8_t block_[kBlock];
};

bool ReadHeader(BlockReader& reader, ZipDirectoryEntry* entry) {
  uint8_t bytes[ZipCentralHeader::kSize];
  // The signature is checked alone first, so foreign bytes stop the walk before a full header is
  // read.
  if (!reader.Read(bytes, 4) || platform::LoadU32LE(bytes) != ZipSignature::central) return false;
  if (!reader.Read(bytes + 4, ZipCentralHeader::kSize - 4)) return false;
  const ZipCentralHeader header = ZipCentralHeader::Decode(bytes);
  const size_t kept = std::min<size_t>(header.nameLength, ZipDirectoryEntry::kMaxName);
  entry->name.assign(kept, '\0');
  if (!reader.Read(entry->name.data(), kept)) return false;
  entry->nameTruncated = kept < header.nameLength;
  // The cut part of a long name must be skipped too, or the next header would be read from the
  // wrong place: of 300 characters 260 are kept and 40 skipped.
  const uint64_t skipped = (header.nameLength - kept) + uint64_t{header.extraLength} + header.commentLength;
  if (!reader.Skip(skipped)) return false;
  entry->flags = header.flags;
  entry->method = header.method;
  entry->crc = header.crc;
  entry->compressedSize = header.compressedSize;
  entry->size = header.size;
  entry->headerOffset = header.headerOffset;
  return true;
}

}  // namespace

ZipDirectoryResult ReadZipDirectory(int descriptor, uint64_t fileSize,
                                    const std::function<bool(const ZipDirectoryEntry&)>& visit) {
  ZipDirectoryResult result;
  const int64_t endAt = FindEndRecord(descriptor, fileSize);
  if (endAt < 0) return result;
  result.endRecordFound = true;
  uint8_t bytes[ZipEndRecord::kSize];
  if (platform::fs::ReadAt(descriptor, static_cast<uint64_t>(endAt), bytes, sizeof bytes) !=
      static_cast<long long>(sizeof bytes)) {
    result.corrupt = true;
    return result;
  }
  const ZipEndRecord end = ZipEndRecord::Decode(bytes);
  BlockReader reader(descriptor, fileSize, end.directoryOffset);
  ZipDirectoryEntry entry;
  for (int i = 0; i < end.totalEntries; ++i) {
    if (!ReadHeader(reader, &entry)) {
      result.corrupt = true;
      break;
    }
    result.nameTruncated = result.nameTruncated || entry.nameTruncated;
    ++result.entries;
    // A stop by the visitor is not corruption, and the entry it stopped on is already counted.
    if (!visit(entry)) break;
  }
  return result;
}

const char* ZipEntryProblem(const ZipDirectoryEntry& entry, uint64_t fileSize) {
  if (entry.name.empty() || entry.name.find('\0') != std::string::npos) return "its name is empty or holds a zero byte";
  // Summed in 64 bits so that large 32-bit fields cannot wrap. The local name and extra field are
  // not known yet, so this is a lower bound; ZipOpenEntry tests the exact end.
  const uint64_t end = uint64_t{entry.headerOffset} + ZipLocalHeader::kSize + entry.compressedSize;
  if (end > fileSize) return "its data lie beyond the end of the archive";
  if (entry.method == ZipMethod::stored && entry.compressedSize != entry.size) {
    return "its stored and compressed sizes differ";
  }
  // Deflate cannot pack more than 1,032 bytes into one; more is a damaged or hostile header.
  if (entry.method == ZipMethod::deflate && uint64_t{entry.size} > uint64_t{entry.compressedSize} * 1032 + 65536) {
    // Ten compressed bytes allow 10 × 1,032 + 65,536 = 75,856, so a declared 80,000 is turned down
    // here.
    return "it declares more data than its compressed size can hold";
  }
  return nullptr;
}
