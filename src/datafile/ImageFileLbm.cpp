// IFF ILBM (planar) and PBM (chunky) images. Numbers are big-endian.
//
//   offset  size  field
//   0       4     "FORM"
//   4       4     length of the rest
//   8       4     form type: "PBM " chunky, anything else planar
//   12      ...   chunks: id (4), length n (4), n data bytes, a pad byte when n is odd
//
//   BMHD chunk (must come first):
//     offset  size  field
//     0       2     width
//     2       2     height
//     8       1     number of planes (1-8 read here)
//     9       1     masking: 1 = a mask plane follows each row's planes
//     10      1     compression: non-zero = ByteRun1
//   CMAP chunk: red, green, blue per entry (at most 256 entries used)
//   BODY chunk: the rows, top first. A planar row is, for each plane, the width's bits padded to a
//     whole 16-bit word (most significant bit = leftmost pixel), plus the mask plane's; a chunky
//     row is width bytes padded to an even count. ByteRun1: a count byte n < 128 copies the next n + 1 bytes,
//     128 is nothing, n > 128 repeats the next byte 257 - n times; runs never pass their row.
#include <algorithm>
#include <cstring>

#include "datafile/ImageFile.h"
#include "platform/ByteOrder.h"

namespace {

constexpr size_t kFormHeader = 12;
constexpr int kMaxPlanes = 8;

// Positions the file at the data of the first chunk with the id and gives its length; -1 when
// there is none.
int64_t FindChunk(MemoryFile& file, const char* id) {
  file.Seek(static_cast<int64_t>(kFormHeader), 0);
  uint8_t head[8];
  while (file.Read(head, sizeof head) == sizeof head) {
    const uint32_t length = platform::LoadU32BE(head + 4);
    if (std::memcmp(head, id, 4) == 0) return length;
    if (file.Seek(int64_t{length} + (length & 1), 1) != 0) break;
  }
  return -1;
}

// One source row, raw or ByteRun1; false when the data end early or a run passes the row.
bool ReadSourceRow(MemoryFile& file, bool compressed, std::vector<uint8_t>& row) {
  if (!compressed) return file.Read(row.data(), row.size()) == row.size();
  size_t filled = 0;
  while (filled < row.size()) {
    const int n = file.ReadByte();
    if (n < 0) return false;
    if (n < 128) {
      const size_t count = static_cast<size_t>(n) + 1;
      if (count > row.size() - filled || file.Read(row.data() + filled, count) != count) return false;
      filled += count;
    } else if (n > 128) {
      const size_t count = 257 - static_cast<size_t>(n);
      const int value = file.ReadByte();
      if (value < 0 || count > row.size() - filled) return false;
      std::memset(row.data() + filled, value, count);
      filled += count;
    }
  }
  return true;
}

void UnpackPlanes(const std::vector<uint8_t>& row, size_t bytesPerPlane, int planes, int width, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const size_t byte = static_cast<size_t>(x) / 8;
    const int bit = 7 - x % 8;
    uint8_t index = 0;
    for (int plane = 0; plane < planes; ++plane) {
      const uint8_t bits = row[static_cast<size_t>(plane) * bytesPerPlane + byte];
      if ((bits >> bit & 1) != 0) index |= static_cast<uint8_t>(1 << plane);
    }
    out[x] = index;
  }
}

}  // namespace

int ImageFile::ReadLbm() {
  uint8_t form[kFormHeader];
  if (Read(form, sizeof form) != sizeof form) return ImageResult::shortRead;
  const bool chunky = std::memcmp(form + 8, "PBM ", 4) == 0;

  uint8_t head[8], header[20] = {};
  if (Read(head, sizeof head) != sizeof head || std::memcmp(head, "BMHD", 4) != 0) return ImageResult::shortRead;
  const uint32_t headerLength = platform::LoadU32BE(head + 4);
  if (headerLength < 11 || Read(header, std::min<size_t>(headerLength, sizeof header)) < 11) {
    return ImageResult::shortRead;
  }
  const int width = platform::LoadU16BE(header), height = platform::LoadU16BE(header + 2);
  const int planes = header[8];
  const bool masked = header[9] == 1, compressed = header[10] != 0;
  if (planes < 1 || planes > kMaxPlanes) return ImageResult::shortRead;
  if (const int result = CheckSize(width, height, ImageResult::shortRead); result != ImageResult::ok) return result;

  const int64_t colourBytes = FindChunk(*this, "CMAP");
  if (colourBytes < 0) return ImageResult::shortRead;
  uint8_t rgb[768] = {};
  const size_t entries = Read(rgb, static_cast<size_t>(std::min<int64_t>(colourBytes, 768))) / 3;
  palette_.assign(256, 0);
  for (size_t i = 0; i < entries; ++i) {
    palette_[i] = uint32_t{rgb[3 * i + 2]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i];
  }

  if (FindChunk(*this, "BODY") < 0) return ImageResult::shortRead;
  const size_t bytesPerPlane = (static_cast<size_t>(width) + 15) / 16 * 2;
  const size_t rowBytes = chunky ? (static_cast<size_t>(width) + 1) & ~size_t{1}
                                 : bytesPerPlane * static_cast<size_t>(planes + (masked ? 1 : 0));
  // A compressed row takes at least two bytes for every 128 of its bytes: refuse before allocating
  // an image that the data cannot fill.
  const uint64_t leastBytes = static_cast<uint64_t>(height) * (compressed ? 2 * ((rowBytes + 127) / 128) : rowBytes);
  if (BytesLeft() < leastBytes) return ImageResult::shortRead;
  MakePixels(width, height, 1);
  std::vector<uint8_t> row(rowBytes);
  for (int y = 0; y < height; ++y) {
    if (!ReadSourceRow(*this, compressed, row)) return ImageResult::shortRead;
    uint8_t* out = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    if (chunky) {
      std::memcpy(out, row.data(), static_cast<size_t>(width));
    } else {
      UnpackPlanes(row, bytesPerPlane, planes, width, out);
    }
  }
  return ImageResult::ok;
}
