// BMP, uncompressed 8-bit indexed or 24-bit (little-endian).
//
//   File header:
//     offset  size  field
//     0       2     "BM" (not tested)
//     10      4     offset of the pixels from the start of the file
//   Information header, from offset 14:
//     0       4     its size (40; larger headers carry more fields, which are skipped)
//     4       4     width
//     8       4     height (rows stored bottom first; a negative height is refused)
//     14      2     bits per pixel: 8 or 24
//     16      4     compression: must be 0
//     32      4     colours used (0: 256 for 8 bits)
//   Palette: colours-used entries of blue, green, red, reserved.
//   Pixels: at the offset of the file header when that lies after the palette, else right after
//     it; each row width x bytes-per-pixel bytes padded to a multiple of 4.
#include <algorithm>
#include <cstring>

#include "datafile/ImageFile.h"
#include "platform/ByteOrder.h"

namespace {

constexpr size_t kFileHeader = 14, kInfoHeader = 40;

}  // namespace

int ImageFile::ReadBmp() {
  uint8_t fileHeader[kFileHeader], info[kInfoHeader];
  if (Read(fileHeader, sizeof fileHeader) != sizeof fileHeader || Read(info, sizeof info) != sizeof info) {
    return ImageResult::shortRead;
  }
  const uint32_t infoSize = platform::LoadU32LE(info);
  const int32_t width = platform::LoadI32LE(info + 4), height = platform::LoadI32LE(info + 8);
  const int bits = platform::LoadU16LE(info + 14);
  const uint32_t coloursUsed = platform::LoadU32LE(info + 32);
  if (platform::LoadU32LE(info + 16) != 0) return ImageResult::compressedBmp;
  if (bits != 8 && bits != 24) return ImageResult::bmpDepth;
  if (infoSize < kInfoHeader) return ImageResult::shortRead;
  if (const int result = CheckSize(width, height, ImageResult::shortRead); result != ImageResult::ok) return result;
  Seek(int64_t{infoSize} - static_cast<int64_t>(kInfoHeader), 1);

  int64_t paletteEntries = coloursUsed;
  if (bits == 8) {
    if (paletteEntries == 0) paletteEntries = 256;
    const size_t kept = static_cast<size_t>(std::min<int64_t>(paletteEntries, 256));
    uint8_t bgrx[4 * 256];
    if (Read(bgrx, 4 * kept) != 4 * kept) return ImageResult::shortRead;
    palette_.assign(256, 0);
    for (size_t i = 0; i < kept; ++i) {
      palette_[i] = uint32_t{bgrx[4 * i]} << 16 | uint32_t{bgrx[4 * i + 1]} << 8 | bgrx[4 * i + 2];
    }
    paletteEntries -= static_cast<int64_t>(kept);
  }
  Seek(paletteEntries * 4, 1);
  const uint32_t pixelOffset = platform::LoadU32LE(fileHeader + 10);
  if (pixelOffset > Position() && pixelOffset < FileSize()) Seek(pixelOffset, 0);

  const int bytesPerPixel = bits / 8;
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
  const size_t stride = (rowBytes + 3) & ~size_t{3};
  if (BytesLeft() < stride * static_cast<size_t>(height)) return ImageResult::shortRead;
  MakePixels(width, height, bytesPerPixel);
  for (int stored = 0; stored < height; ++stored) {
    Read(pixels_.data() + static_cast<size_t>(height - 1 - stored) * rowBytes, rowBytes);
    Seek(static_cast<int64_t>(stride - rowBytes), 1);
  }
  return ImageResult::ok;
}
