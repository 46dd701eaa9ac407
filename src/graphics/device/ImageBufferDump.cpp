// Screen dumps: the back surface as a 24-bit BMP file.
//
//   File header (14 bytes):
//     offset  size  field
//     0       2     "BM"
//     2       4     file size: image size + 54
//     6       2     reserved, 0
//     8       2     reserved, 0
//     10      4     offset of the pixels: 54
//   Information header (40 bytes, from offset 14):
//     0       4     its size: 40
//     4       4     width
//     8       4     height (positive: rows stored bottom first)
//     12      2     planes: 1
//     14      2     bits per pixel: 24
//     16      4     compression: 0
//     20      4     image size: row size x height
//     24      16    resolutions and colour counts, 0
//   Pixels: each row blue, green, red per pixel, padded with zero bytes to a multiple of 4.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/log/LogFile.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"

namespace {

constexpr uint32_t kHeaderSize = 54;

void WriteHeader(uint8_t* header, int width, int height, uint32_t imageSize) {
  std::memset(header, 0, kHeaderSize);
  header[0] = 'B';
  header[1] = 'M';
  platform::StoreU32LE(header + 2, imageSize + kHeaderSize);
  platform::StoreU32LE(header + 10, kHeaderSize);
  uint8_t* info = header + 14;
  platform::StoreU32LE(info, 40);
  platform::StoreI32LE(info + 4, width);
  platform::StoreI32LE(info + 8, height);
  platform::StoreU16LE(info + 12, 1);
  platform::StoreU16LE(info + 14, 24);
  platform::StoreU32LE(info + 20, imageSize);
}

}  // namespace

bool ImageBuffer::ScreenDump(const char* baseName) {
  const std::string name = std::string(baseName) + ".bmp";
  const auto report = [&](const char* what) {
    LogPrint(LogCat::graphics, LogLevel::warn, "ImageBuffer::ScreenDump - %s (%s): %s\n", what, name.c_str(),
             std::strerror(errno));
    return false;
  };
  if (!ready_ || back_ == nullptr) {
    errno = ENODEV;
    return report("No image to dump.");
  }
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(name, "wb");
  if (!file) return report("Couldn't create screen dump file.");

  const int width = backDesc_.width, height = backDesc_.height;
  const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  const uint32_t imageSize = static_cast<uint32_t>(rowSize * static_cast<size_t>(height));
  uint8_t header[kHeaderSize];
  WriteHeader(header, width, height, imageSize);
  const auto fail = [&](const char* what) {
    const int error = errno;
    file.reset();
    platform::fs::RemoveFile(name);
    errno = error;
    return report(what);
  };
  if (std::fwrite(header, 1, sizeof header, file.get()) != sizeof header) return fail("Failed to write screen dump file.");

  const uint8_t* pixels = Lock();
  if (pixels == nullptr) {
    errno = EIO;
    return fail("Couldn't lock the screen.");
  }
  const uint32_t bits = backDesc_.format.bitCount;
  const uint32_t* palette = back_->Palette();
  std::vector<uint8_t> row(rowSize, 0);
  bool written = true;
  for (int y = height - 1; y >= 0 && written; --y) {
    const uint8_t* source = pixels + static_cast<ptrdiff_t>(y) * backDesc_.pitch;
    for (int x = 0; x < width; ++x) {
      uint32_t colour = 0;
      if (bits >= 16 && bits < 24) {
        colour = PixelToPixel32(platform::LoadU16LE(source + 2 * x));
      } else if (bits >= 32 && bits < 40) {
        colour = PixelToColour(platform::LoadU32LE(source + 4 * x));
      } else if (bits == 8 && palette != nullptr) {
        colour = palette[source[x]];
      }
      row[3 * static_cast<size_t>(x)] = static_cast<uint8_t>(colour >> 16);
      row[3 * static_cast<size_t>(x) + 1] = static_cast<uint8_t>(colour >> 8);
      row[3 * static_cast<size_t>(x) + 2] = static_cast<uint8_t>(colour);
    }
    written = std::fwrite(row.data(), 1, rowSize, file.get()) == rowSize;
  }
  Unlock();
  if (!written) return fail("Couldn't write screen dump file.");
  if (std::fclose(file.release()) != 0) {
    errno = EIO;
    return fail("Couldn't write screen dump file.");
  }
  return true;
}
