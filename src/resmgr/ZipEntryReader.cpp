#include "resmgr/ZipEntryReader.h"

#include <libdeflate.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <cstring>
#include <new>
#include <vector>

#include "platform/LowLevelFile.h"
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

// The local name must end in the directory's base name (a name the directory cut short is not
// compared).
bool LocalNameFits(const ZipEntryRef& entry, const ZipLocalHeader& local) {
  if (local.nameLength > 260) return true;
  if (local.nameLength < entry.baseName.size()) return false;
  std::string name(local.nameLength, '\0');
  if (platform::fs::ReadAt(entry.descriptor, uint64_t{entry.headerOffset} + ZipLocalHeader::kSize, name.data(),
                           name.size()) != static_cast<long long>(name.size())) {
    return false;
  }
  return SameIgnoringCase(std::string_view(name).substr(name.size() - entry.baseName.size()), entry.baseName);
}

ZipOpenError ReadLocalHeader(const ZipEntryRef& entry, ZipOpenedEntry* opened) {
  uint8_t bytes[ZipLocalHeader::kSize];
  if (platform::fs::ReadAt(entry.descriptor, entry.headerOffset, bytes, sizeof bytes) !=
      static_cast<long long>(sizeof bytes)) {
    return ZipOpenError::unreadableHeader;
  }
  const ZipLocalHeader local = ZipLocalHeader::Decode(bytes);
  if (local.signature != ZipSignature::local) return ZipOpenError::unreadableHeader;
  if (local.method != entry.method) return ZipOpenError::headerMismatch;
  opened->dataDescriptor = (local.flags & ZipFlag::dataDescriptor) != 0;
  if (!opened->dataDescriptor &&
      (local.crc != entry.crc || local.compressedSize != entry.compressedSize || local.size != entry.size)) {
    return ZipOpenError::headerMismatch;
  }
  if (!LocalNameFits(entry, local)) return ZipOpenError::headerMismatch;
  opened->dataStart = static_cast<int64_t>(entry.headerOffset) + static_cast<int64_t>(ZipLocalHeader::kSize) +
                      local.nameLength + local.extraLength;
  if (static_cast<uint64_t>(opened->dataStart) + entry.compressedSize > entry.fileSize) {
    return ZipOpenError::outsideArchive;
  }
  return ZipOpenError::none;
}

ZipOpenError CheckStored(const ZipEntryRef& entry, const ZipOpenedEntry& opened) {
  std::vector<uint8_t> buffer(1 << 20);
  uint32_t crc = 0;
  uint64_t offset = static_cast<uint64_t>(opened.dataStart);
  uint64_t left = entry.size;
  while (left > 0) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
    if (platform::fs::ReadAt(entry.descriptor, offset, buffer.data(), want) != static_cast<long long>(want)) {
      return ZipOpenError::readFailed;
    }
    crc = libdeflate_crc32(crc, buffer.data(), want);
    offset += want;
    left -= want;
  }
  return crc == entry.crc ? ZipOpenError::none : ZipOpenError::badCrc;
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// The whole compressed entry is read at once and decoded into a block of exactly its declared
// size; the decoder never writes past the block.
ZipOpenError Inflate(const ZipEntryRef& entry, ZipOpenedEntry* opened) {
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[entry.size == 0 ? 1 : entry.size]);
  std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[entry.compressedSize == 0 ? 1 : entry.compressedSize]);
  std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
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
  return entry.checkStored ? CheckStored(entry, *opened) : ZipOpenError::none;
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
