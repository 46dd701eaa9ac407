#include "resmgr/ZipEntryReader.h"

#include <libdeflate.h>

#include <algorithm>
#include <cctype>
#include <new>

#include "platform/files/LowLevelFile.h"
#include "resmgr/ZipFormat.h"

namespace {

uint32_t Crc32(const uint8_t* data, size_t length) { return libdeflate_crc32(0, data, length); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A local name longer than this is not compared (a name the directory cut short).
constexpr size_t kLongestComparedName = 260;
// Stored entries up to this size are read into memory on their first opening (one read that
// also checks the CRC-32); a larger one is checked through a buffer the thread keeps and then read
// in place.
constexpr uint32_t kStoredInMemory = 16u << 20;
constexpr size_t kCheckBuffer = 1u << 20;
// How much the CRC-32 takes at a time while a stored entry is read: the bytes are still in the
// cache when they are summed.
constexpr size_t kReadPiece = 256u << 10;

// The local name must end in the directory's base name.
bool LocalNameFits(const ZipEntryRef& entry, std::string_view name) {
  if (name.size() < entry.baseName.size()) return false;
  return SameIgnoringCase(name.substr(name.size() - entry.baseName.size()), entry.baseName);
}

// The local header and its name come in one read.
ZipOpenError ReadLocalHeader(const ZipEntryRef& entry, ZipOpenedEntry* opened) {
  uint8_t bytes[ZipLocalHeader::kSize + kLongestComparedName];
  const long long got = platform::fs::ReadAt(entry.descriptor, entry.headerOffset, bytes, sizeof bytes);
  if (got < static_cast<long long>(ZipLocalHeader::kSize)) return ZipOpenError::unreadableHeader;
  const ZipLocalHeader local = ZipLocalHeader::Decode(bytes);
  if (local.signature != ZipSignature::local) return ZipOpenError::unreadableHeader;
  if (local.method != entry.method) return ZipOpenError::headerMismatch;
  opened->dataDescriptor = (local.flags & ZipFlag::dataDescriptor) != 0;
  if (!opened->dataDescriptor &&
      (local.crc != entry.crc || local.compressedSize != entry.compressedSize || local.size != entry.size)) {
    return ZipOpenError::headerMismatch;
  }
  if (local.nameLength <= kLongestComparedName) {
    if (got < static_cast<long long>(ZipLocalHeader::kSize + local.nameLength)) return ZipOpenError::headerMismatch;
    const std::string_view name(reinterpret_cast<const char*>(bytes + ZipLocalHeader::kSize), local.nameLength);
    if (!LocalNameFits(entry, name)) return ZipOpenError::headerMismatch;
  }
  opened->dataStart = static_cast<int64_t>(entry.headerOffset) + static_cast<int64_t>(ZipLocalHeader::kSize) +
                      local.nameLength + local.extraLength;
  if (static_cast<uint64_t>(opened->dataStart) + entry.compressedSize > entry.fileSize) {
    return ZipOpenError::outsideArchive;
  }
  return ZipOpenError::none;
}

// Reads `length` bytes from `offset` into `buffer` piece by piece, summing each piece into the
// CRC-32 as it arrives.
bool ReadSumming(int descriptor, uint64_t offset, uint8_t* buffer, size_t length, uint32_t* crc) {
  for (size_t done = 0; done < length;) {
    const size_t want = std::min(length - done, kReadPiece);
    if (platform::fs::ReadAt(descriptor, offset + done, buffer + done, want) != static_cast<long long>(want)) {
      return false;
    }
    *crc = libdeflate_crc32(*crc, buffer + done, want);
    done += want;
  }
  return true;
}

// The first opening of a stored entry: read whole into a block of its size (not cleared first),
// the CRC-32 checked as the bytes pass; the handle then reads from the block. A very large entry
// is checked through the thread's buffer instead and read in place.
ZipOpenError ReadStored(const ZipEntryRef& entry, ZipOpenedEntry* opened) {
  const auto offset = static_cast<uint64_t>(opened->dataStart);
  uint32_t crc = 0;
  if (entry.size <= kStoredInMemory) {
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[entry.size == 0 ? 1 : entry.size]);
    if (!block) return ZipOpenError::noMemory;
    if (!ReadSumming(entry.descriptor, offset, block.get(), entry.size, &crc)) return ZipOpenError::readFailed;
    if (crc != entry.crc) return ZipOpenError::badCrc;
    opened->inflated = std::move(block);
    return ZipOpenError::none;
  }
  thread_local std::unique_ptr<uint8_t[]> buffer;
  if (!buffer) buffer.reset(new (std::nothrow) uint8_t[kCheckBuffer]);
  if (!buffer) return ZipOpenError::noMemory;
  for (uint64_t done = 0; done < entry.size;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(entry.size - done, kCheckBuffer));
    if (!ReadSumming(entry.descriptor, offset + done, buffer.get(), want, &crc)) return ZipOpenError::readFailed;
    done += want;
  }
  return crc == entry.crc ? ZipOpenError::none : ZipOpenError::badCrc;
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// The whole compressed entry is read at once and decoded into a block of exactly its declared
// size; the decoder never writes past the block. Each thread keeps its decoder.
ZipOpenError Inflate(const ZipEntryRef& entry, ZipOpenedEntry* opened) {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor;
  if (!decompressor) decompressor.reset(libdeflate_alloc_decompressor());
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[entry.size == 0 ? 1 : entry.size]);
  std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[entry.compressedSize == 0 ? 1 : entry.compressedSize]);
  if (!block || !packed || !decompressor) return ZipOpenError::noMemory;
  if (platform::fs::ReadAt(entry.descriptor, static_cast<uint64_t>(opened->dataStart), packed.get(),
                           entry.compressedSize) != static_cast<long long>(entry.compressedSize)) {
    return ZipOpenError::readFailed;
  }
  size_t written = 0;
  const libdeflate_result result = libdeflate_deflate_decompress(decompressor.get(), packed.get(), entry.compressedSize,
                                                                 block.get(), entry.size, &written);
  if (result == LIBDEFLATE_INSUFFICIENT_SPACE) return ZipOpenError::tooLong;
  if (result != LIBDEFLATE_SUCCESS) return ZipOpenError::badData;
  if (written != entry.size) return ZipOpenError::tooShort;
  if (Crc32(block.get(), entry.size) != entry.crc) return ZipOpenError::badCrc;
  opened->inflated = std::move(block);
  return ZipOpenError::none;
}

}  // namespace

ZipOpenError ZipOpenEntry(const ZipEntryRef& entry, ZipOpenedEntry* opened) {
  if ((entry.flags & ZipFlag::encrypted) != 0) return ZipOpenError::encrypted;
  if (entry.method != ZipMethod::stored && entry.method != ZipMethod::deflate) return ZipOpenError::unsupportedMethod;
  const ZipOpenError header = ReadLocalHeader(entry, opened);
  if (header != ZipOpenError::none) return header;
  if (entry.method == ZipMethod::deflate) return Inflate(entry, opened);
  if (entry.compressedSize != entry.size) return ZipOpenError::headerMismatch;
  return entry.checkStored ? ReadStored(entry, opened) : ZipOpenError::none;
}

const char* ZipOpenErrorText(ZipOpenError error) {
  switch (error) {
    case ZipOpenError::none: return "no error";
    case ZipOpenError::unreadableHeader: return "its local header cannot be read";
    case ZipOpenError::headerMismatch: return "its local header disagrees with the central directory";
    case ZipOpenError::outsideArchive: return "its data run past the end of the archive";
    case ZipOpenError::unsupportedMethod: return "its compression method is not supported";
    case ZipOpenError::encrypted: return "it is encrypted";
    case ZipOpenError::noMemory: return "not enough memory to inflate it";
    case ZipOpenError::badData: return "its compressed data are damaged";
    case ZipOpenError::tooLong: return "it inflates to more than its declared size";
    case ZipOpenError::tooShort: return "it inflates to less than its declared size";
    case ZipOpenError::badCrc: return "its CRC-32 does not match";
    case ZipOpenError::readFailed: return "the archive cannot be read";
  }
  return "unknown error";
}
