// PCX, read as one run-length encoded 8-bit plane with a 256-colour palette (little-endian).
//
//   offset  size  field
//   0       1     manufacturer, must be 10
//   1       1     version, must be 5
//   2       1     encoding (not tested)
//   3       1     bits per pixel (not tested)
//   4       2     xmin
//   6       2     ymin
//   8       2     xmax
//   10      2     ymax
//   65      1     planes (not tested)
//   66      2     bytes per line (at least the width)
//   128     ...   rows, top first; a byte with both top bits set gives a count (low 6 bits) of
//                 the next byte, any other byte is itself; each row decodes to bytes-per-line
//                 bytes, of which the first width are pixels
//   then    1     12
//           768   palette: red, green, blue per entry
#include <cstring>

#include "datafile/ImageFile.h"
#include "platform/ByteOrder.h"

namespace {

constexpr size_t kPcxHeader = 128;

// One row of bytes-per-line bytes; false when the data end or a run passes the row.
bool DecodePcxRow(MemoryFile& file, std::vector<uint8_t>& row) {
  size_t filled = 0;
  while (filled < row.size()) {
    const int byte = file.ReadByte();
    if (byte < 0) return false;
    if ((byte & 0xC0) != 0xC0) {
      row[filled++] = static_cast<uint8_t>(byte);
      continue;
    }
    const size_t count = static_cast<size_t>(byte & 0x3F);
    const int value = file.ReadByte();
    if (value < 0 || count > row.size() - filled) return false;
    std::memset(row.data() + filled, value, count);
    filled += count;
  }
  return true;
}

}  // namespace

int ImageFile::ReadPcx() {
  uint8_t header[kPcxHeader];
  if (Read(header, sizeof header) != sizeof header || header[0] != 10 || header[1] != 5) return ImageResult::shortRead;
  const int width = platform::LoadU16LE(header + 8) - platform::LoadU16LE(header + 4) + 1;
  const int height = platform::LoadU16LE(header + 10) - platform::LoadU16LE(header + 6) + 1;
  const int bytesPerLine = platform::LoadU16LE(header + 66);
  if (const int result = CheckSize(width, height, ImageResult::shortRead); result != ImageResult::ok) return result;
  // Rows shorter than the image would leave pixels that no byte gives.
  if (bytesPerLine < width) return ImageResult::shortRead;
  // A run gives at most 63 bytes for two of the file's, a literal one for one: refuse before
  // allocating an image that the data cannot fill.
  const size_t leastRowBytes = 2 * (static_cast<size_t>(bytesPerLine) / 63) + (bytesPerLine % 63 != 0 ? 1 : 0);
  if (BytesLeft() < static_cast<uint64_t>(height) * leastRowBytes) return ImageResult::shortRead;
  MakePixels(width, height, 1);
  std::vector<uint8_t> row(static_cast<size_t>(bytesPerLine));
  for (int y = 0; y < height; ++y) {
    if (!DecodePcxRow(*this, row)) return ImageResult::shortRead;
    std::memcpy(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width), row.data(),
                static_cast<size_t>(width));
  }
  uint8_t rgb[768];
  if (ReadByte() != 12 || Read(rgb, sizeof rgb) != sizeof rgb) return ImageResult::noMemory;
  palette_.resize(256);
  for (size_t i = 0; i < 256; ++i) {
    palette_[i] = 0xFF000000u | uint32_t{rgb[3 * i + 2]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i];
  }
  return ImageResult::ok;
}
