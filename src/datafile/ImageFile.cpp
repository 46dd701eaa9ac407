/*
 * Turns a file already read into memory into pixels and perhaps a palette. The type taken from the
 * name selects one reader, and Decode runs it between a reset of the old picture and the closing
 * of the file. The APL and TGA readers here go in a fixed order: header, CheckSize, bytes left,
 * MakePixels, then the copy. That way no size from a file leads to an allocation before it has
 * been tested.
 */
#include "datafile/ImageFile.h"

#include <cstring>
#include <new>

#include "app/log/LogFile.h"
#include "platform/ByteOrder.h"

int ImageFileTypeFromName(const char* name) {
  if (name == nullptr) return ImageType::none;
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr) return ImageType::none;
  char extension[4] = {};
  // Copies at most three characters, so "a.gifx" counts as GIF, while "a.gi" stays zero-padded and
  // matches nothing.
  for (int i = 0; i < 3 && dot[1 + i] != '\0'; ++i) {
    const char c = dot[1 + i];
    extension[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  static const char* const kExtensions[] = {"GIF", "LBM", "PCX", "BMP", "APL", "TGA"};
  for (int type = 0; type < 6; ++type) {
    // The position plus one is the ImageType value, so the table must keep the order of that enum:
    // "BMP" at 3 gives 4.
    if (std::strcmp(extension, kExtensions[type]) == 0) return type + 1;
  }
  return ImageType::none;
}

int ImageFile::Decode() {
  width_ = height_ = 0;
  bytesPerPixel_ = 1;
  palette_.clear();
  pixels_.clear();
  int result;
  try {
    result = Dispatch();
  } catch (const std::bad_alloc&) {
    // A failed allocation inside a reader, such as in MakePixels, ends as a result code and still
    // reaches Close below.
    result = ImageResult::noMemory;
  }
  if (result != ImageResult::ok) {
    // Assigning new vectors gives the memory back; clear() would keep the capacity.
    palette_ = std::vector<uint32_t>();
    pixels_ = std::vector<uint8_t>();
  }
  Close();
  return result;
}

int ImageFile::Dispatch() {
  switch (type_) {
    case ImageType::gif: return ReadGif();
    case ImageType::lbm: return ReadLbm();
    case ImageType::pcx: return ReadPcx();
    case ImageType::bmp: return ReadBmp();
    case ImageType::apl: return ReadApl();
    case ImageType::tga: return ReadTga();
    default: return ImageResult::noReader;
  }
}

// The caller passes the code its format uses for a bad header; a size that is too large gives
// noMemory for every format.
int ImageFile::CheckSize(int64_t width, int64_t height, int badHeaderCode) const {
  if (width < 1 || height < 1) {
    LogPrint(LogCat::general, LogLevel::warn, "Image %s: bad size %lld x %lld", Name().c_str(),
             static_cast<long long>(width), static_cast<long long>(height));
    return badHeaderCode;
  }
  // The side tests come first, so the 64-bit product cannot overflow. Both limits matter: 8192 x
  // 8192 is exactly kMaxImagePixels and passes, while 16384 x 16384 has legal sides but four times
  // too many pixels.
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
    LogPrint(LogCat::general, LogLevel::warn, "Image %s: %lld x %lld is too large", Name().c_str(),
             static_cast<long long>(width), static_cast<long long>(height));
    return ImageResult::noMemory;
  }
  return ImageResult::ok;
}

void ImageFile::MakePixels(int width, int height, int bytesPerPixel) {
  width_ = width;
  height_ = height;
  bytesPerPixel_ = bytesPerPixel;
  // Each factor is widened before multiplying, so the product is not computed in int.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel), 0);
}

// APL, the program's own format (little-endian):
//   offset  size         field
//   0       4            magic 198768
//   4       2            width
//   6       2            height
//   8       1024         palette: 256 entries of 4 bytes, taken as stored
//   1032    w x h        pixels, top row first
namespace {
constexpr uint32_t kAplMagic = 198768;
constexpr size_t kAplHeader = 8, kAplPalette = 1024;
}  // namespace

int ImageFile::ReadApl() {
  uint8_t header[kAplHeader];
  if (Read(header, sizeof header) != sizeof header || platform::LoadU32LE(header) != kAplMagic) {
    return ImageResult::badHeader;
  }
  const int width = platform::LoadU16LE(header + 4), height = platform::LoadU16LE(header + 6);
  if (const int result = CheckSize(width, height, ImageResult::badHeader); result != ImageResult::ok) return result;
  // Tested before allocating, and the reason the two reads below need no check of their own. A 320
  // x 200 image needs 1024 + 64000 = 65024 bytes here.
  if (BytesLeft() < kAplPalette + static_cast<size_t>(width) * static_cast<size_t>(height)) {
    LogPrint(LogCat::general, LogLevel::warn, "ReadAPL - BAD_READ (%s: %zu bytes after the header, where the palette and "
             "the %d x %d pixels need %zu: the file is cut short)", Name().c_str(), BytesLeft(), width, height,
             kAplPalette + static_cast<size_t>(width) * static_cast<size_t>(height));
    return ImageResult::shortRead;
  }
  MakePixels(width, height, 1);
  uint8_t palette[kAplPalette];
  Read(palette, sizeof palette);
  palette_.resize(256);
  for (int i = 0; i < 256; ++i) palette_[static_cast<size_t>(i)] = platform::LoadU32LE(palette + 4 * i);
  Read(pixels_.data(), pixels_.size());
  return ImageResult::ok;
}

std::vector<uint8_t> EncodeAplImage(int width, int height, const std::vector<uint32_t>& palette,
                                    const std::vector<uint8_t>& pixels) {
  // The palette area starts zeroed, so entries missing from a short palette are written as 0.
  // Entry 255 lies at 8 + 1020 = 1028, and the pixels follow at 1032.
  std::vector<uint8_t> bytes(kAplHeader + kAplPalette, 0);
  platform::StoreU32LE(bytes.data(), kAplMagic);
  // The field has 16 bits, so width and height must not exceed 65535.
  platform::StoreU16LE(bytes.data() + 4, static_cast<uint16_t>(width));
  platform::StoreU16LE(bytes.data() + 6, static_cast<uint16_t>(height));
  for (size_t i = 0; i < 256 && i < palette.size(); ++i) platform::StoreU32LE(bytes.data() + 8 + 4 * i, palette[i]);
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  return bytes;
}

// TGA header (little-endian); only uncompressed 24-bit true colour without colour map is read:
//   offset  size  field
//   0       1     identification field length
//   1       1     colour map type (must be 0)
//   2       1     image type (must be 2)
//   3       5     colour map description (first entry, length, entry size)
//   8       4     x and y origin
//   12      2     width
//   14      2     height
//   16      1     pixel depth (must be 24)
//   17      1     descriptor (row order; not used: rows are kept in file order)
//   18      ...   identification field, then w x h x 3 bytes blue, green, red
int ImageFile::ReadTga() {
  uint8_t header[18];
  if (Read(header, sizeof header) != sizeof header) return ImageResult::shortRead;
  if (header[1] != 0 || header[2] != 2 || header[16] != 24) return ImageResult::badHeader;
  // Steps over the identification field, counted from the end of the header: with a length of 10
  // the pixels start at offset 28. The size is still at hand in the copied header.
  Seek(header[0], 1);
  const int width = platform::LoadU16LE(header + 12), height = platform::LoadU16LE(header + 14);
  if (const int result = CheckSize(width, height, ImageResult::badHeader); result != ImageResult::ok) return result;
  if (BytesLeft() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return ImageResult::shortRead;
  MakePixels(width, height, 3);
  // Rows carry no padding and keep the file's order and colour bytes, so one read fills the whole
  // block.
  Read(pixels_.data(), pixels_.size());
  return ImageResult::ok;
}
