#include "resmgr/ZipEntryReader.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <cstring>
#include <new>
#include <vector>

#include "platform/LowLevelFile.h"
#include "resmgr/ZipFormat.h"

namespace {

constexpr size_t kWindow = 32768;
constexpr size_t kInputChunk = 20480;

struct InflateInput {
  int descriptor;
  uint64_t offset;
  uint64_t left;
  unsigned char* buffer;
  bool failed = false;
};

struct InflateOutput {
  uint8_t* block;
  uint32_t size;
  uint32_t written = 0;
  bool overflow = false;
};

unsigned ReadInput(void* context, unsigned char** chunk) {
  auto* in = static_cast<InflateInput*>(context);
  if (in->left == 0) return 0;
  const size_t want = static_cast<size_t>(std::min<uint64_t>(in->left, kInputChunk));
  const long long got = platform::fs::ReadAt(in->descriptor, in->offset, in->buffer, want);
  if (got <= 0) {
    in->failed = true;
    return 0;
  }
  in->offset += static_cast<uint64_t>(got);
  in->left -= static_cast<uint64_t>(got);
  *chunk = in->buffer;
  return static_cast<unsigned>(got);
}

int WriteOutput(void* context, unsigned char* piece, unsigned length) {
  auto* out = static_cast<InflateOutput*>(context);
  if (length > out->size - out->written) {
    out->overflow = true;
    return 1;
  }
  std::memcpy(out->block + out->written, piece, length);
  out->written += length;
  return 0;
}

uint32_t Crc32(const uint8_t* data, uint64_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (length > 0) {
    const auto piece = static_cast<uInt>(std::min<uint64_t>(length, 1u << 30));
    crc = crc32(crc, data, piece);
    data += piece;
    length -= piece;
  }
  return static_cast<uint32_t>(crc);
}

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
  std::vector<uint8_t> buffer(65536);
  uLong crc = crc32(0L, Z_NULL, 0);
  uint64_t offset = static_cast<uint64_t>(opened.dataStart);
  uint64_t left = entry.size;
  while (left > 0) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
    if (platform::fs::ReadAt(entry.descriptor, offset, buffer.data(), want) != static_cast<long long>(want)) {
      return ZipOpenError::readFailed;
    }
    crc = crc32(crc, buffer.data(), static_cast<uInt>(want));
    offset += want;
    left -= want;
  }
  return static_cast<uint32_t>(crc) == entry.crc ? ZipOpenError::none : ZipOpenError::badCrc;
}

ZipOpenError Inflate(const ZipEntryRef& entry, ZipOpenedEntry* opened) {
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[entry.size == 0 ? 1 : entry.size]);
  std::unique_ptr<unsigned char[]> work(new (std::nothrow) unsigned char[kWindow + kInputChunk]);
  if (!block || !work) return ZipOpenError::noMemory;

  z_stream stream{};
  if (inflateBackInit(&stream, 15, work.get()) != Z_OK) return ZipOpenError::noMemory;
  InflateInput input{entry.descriptor, static_cast<uint64_t>(opened->dataStart), entry.compressedSize,
                     work.get() + kWindow};
  InflateOutput output{block.get(), entry.size};
  const int result = inflateBack(&stream, ReadInput, &input, WriteOutput, &output);
  inflateBackEnd(&stream);

  if (output.overflow) return ZipOpenError::tooLong;
  if (input.failed) return ZipOpenError::readFailed;
  if (result == Z_MEM_ERROR) return ZipOpenError::noMemory;
  if (result != Z_STREAM_END) return ZipOpenError::badData;
  if (output.written != entry.size) return ZipOpenError::tooShort;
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
