/*
 * Builds a zip archive in one growing buffer. Adding an entry appends its local header, name and
 * data at once and notes it in a list; Finish turns that list into the central directory, then
 * appends the end record and comment. Offsets are positions in the buffer, so it holds nothing but
 * the archive from byte 0.
 */
#include "resmgr/ZipWriter.h"

#include <zlib.h>

#include "resmgr/ZipFormat.h"

namespace {

constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr uint16_t kDosTime = 0;
constexpr uint32_t kFolderAttribute = 0x10;

uint32_t Crc32(std::string_view data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  return static_cast<uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

bool Deflate(std::string_view data, int level, std::string* out) {
  z_stream stream{};
  // Window bits of -15 ask zlib for raw Deflate, without its own header and checksum, as a zip
  // entry holds it.
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // Room for the worst case lets the single Z_FINISH call below run to the end; the string is then
  // cut to the bytes written.
  out->resize(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out->data());
  stream.avail_out = static_cast<uInt>(out->size());
  const int result = deflate(&stream, Z_FINISH);
  out->resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

}  // namespace

void ZipWriter::AddEntry(std::string_view name, uint16_t method, uint32_t crc, uint32_t size, std::string_view stored,
                         uint32_t externalAttributes) {
  // Built before anything is appended, so bytes_.size() is where the local header will start. A
  // first entry "a.txt" with 3 stored bytes gets offset 0 and fills 30 + 5 + 3 = 38 bytes; the
  // next gets 38.
  CentralEntry entry{std::string(name), method, crc, static_cast<uint32_t>(stored.size()), size,
                     static_cast<uint32_t>(bytes_.size()), externalAttributes};
  ZipLocalHeader local;
  local.method = method;
  local.time = kDosTime;
  local.date = kDosDate;
  local.crc = crc;
  local.compressedSize = entry.compressedSize;
  local.size = size;
  local.nameLength = static_cast<uint16_t>(name.size());
  local.Encode(bytes_);
  bytes_.insert(bytes_.end(), name.begin(), name.end());
  bytes_.insert(bytes_.end(), stored.begin(), stored.end());
  central_.push_back(std::move(entry));
}

void ZipWriter::AddStored(std::string_view name, std::string_view data) {
  AddEntry(name, ZipMethod::stored, Crc32(data), static_cast<uint32_t>(data.size()), data, 0);
}

bool ZipWriter::AddDeflated(std::string_view name, std::string_view data, int level) {
  std::string packed;
  // Packing comes first, so a failure leaves the archive unchanged.
  if (!Deflate(data, level, &packed)) return false;
  AddEntry(name, ZipMethod::deflate, Crc32(data), static_cast<uint32_t>(data.size()), packed, 0);
  return true;
}

void ZipWriter::AddFolder(std::string_view name) {
  std::string folder(name);
  if (folder.empty() || folder.back() != '/') folder += '/';
  AddEntry(folder, ZipMethod::stored, 0, 0, {}, kFolderAttribute);
}

void ZipWriter::SetComment(std::string_view comment) { comment_ = std::string(comment.substr(0, 0xFFFF)); }

std::vector<uint8_t> ZipWriter::Finish() {
  const auto directoryOffset = static_cast<uint32_t>(bytes_.size());
  for (const CentralEntry& entry : central_) {
    ZipCentralHeader header;
    header.method = entry.method;
    header.time = kDosTime;
    header.date = kDosDate;
    header.crc = entry.crc;
    header.compressedSize = entry.compressedSize;
    header.size = entry.size;
    header.nameLength = static_cast<uint16_t>(entry.name.size());
    header.externalAttributes = entry.externalAttributes;
    header.headerOffset = entry.headerOffset;
    header.Encode(bytes_);
    bytes_.insert(bytes_.end(), entry.name.begin(), entry.name.end());
  }
  ZipEndRecord end;
  end.diskEntries = end.totalEntries = static_cast<uint16_t>(central_.size());
  // Taken before the end record is appended, as the size covers only central headers and names: 46
  // + 5 = 51 for "a.txt" alone.
  end.directorySize = static_cast<uint32_t>(bytes_.size()) - directoryOffset;
  end.directoryOffset = directoryOffset;
  end.commentLength = static_cast<uint16_t>(comment_.size());
  end.Encode(bytes_);
  bytes_.insert(bytes_.end(), comment_.begin(), comment_.end());
  std::vector<uint8_t> archive = std::move(bytes_);
  // A moved-from vector's contents are unspecified; clearing it makes the next archive start at
  // offset 0.
  bytes_.clear();
  central_.clear();
  comment_.clear();
  return archive;
}
