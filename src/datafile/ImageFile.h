#pragma once
// Image files: a picture found through the resource manager becomes a width, a height, an
// optional 256-entry palette and a block of pixels. The reader is chosen by the name's extension:
// GIF, LBM (IFF ILBM and PBM), PCX, BMP, APL (the program's own) and TGA. Indexed images give one
// byte per pixel; 24-bit BMP and TGA give three, in the file's byte order (blue, green, red).
// Rows are packed without fill bytes; every reader but TGA delivers the top row first (TGA keeps
// the file's row order).
//
// Palette entries are 32-bit words blue << 16 | green << 8 | red, whose top byte is 0xFF for GIF
// and PCX and 0 for LBM and BMP; APL palettes are taken as stored.
//
// Use:
//   ImageFile image;
//   image.SetType(ImageFileTypeFromName(name));
//   if (image.Open(name) == 1 && image.ReadAll() == 1 && image.Decode() == 0) {
//     std::vector<uint8_t> pixels = image.TakePixels(); ...
//   }
//
// The whole file is read into memory first and decoded from there. Decoding costs one pass over
// the file and one allocation of the pixels. Sizes from a file are checked before anything is
// allocated or written: a width or height below 1 is a bad header, sides beyond kMaxImageSide or
// more than kMaxImagePixels pixels give kImageNoMemory, and runs that would pass their row fail.
#include <cstdint>
#include <vector>

#include "datafile/MemoryFile.h"

namespace ImageType {
enum : int { none = -1, gif = 1, lbm = 2, pcx = 3, bmp = 4, apl = 5, tga = 6 };
}  // namespace ImageType

// Results of ImageFile::Decode.
namespace ImageResult {
enum : int {
  ok = 0,
  notGif = 1,          // not a GIF, no code size, or a bad GIF size
  shortRead = 2,       // short read, bad PCX/BMP/LBM header, LBM without BMHD or CMAP, APL bad read, bad run
  gifDataEnded = 3,    // the GIF data ended before the end code, or the file holds no image
  gifBadCode = 4,
  gifBadFirstCode = 5,
  noMemory = 6,        // out of memory or too large, or a PCX without palette
  gifCodeSize = 7,
  compressedBmp = 9,
  bmpDepth = 10,
  badHeader = 11,      // bad APL or TGA header
  noReader = -1,
};
}  // namespace ImageResult

inline constexpr int kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{64} * 1024 * 1024;

// The image type of a name from the first three characters of its extension (the text after the
// last '.'), compared without regard to case: GIF 1, LBM 2, PCX 3, BMP 4, APL 5, TGA 6, else -1.
int ImageFileTypeFromName(const char* name);

class ImageFile : public MemoryFile {
 public:
  void SetType(int type) { type_ = type; }
  int Type() const { return type_; }

  // Decodes the file by its type, then closes it and frees its buffer: 0, or the reader's
  // failure code (ImageResult); on failure no pixels or palette are kept.
  int Decode();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 1 for indexed images, 3 for 24-bit ones.
  int BytesPerPixel() const { return bytesPerPixel_; }
  bool HasPalette() const { return !palette_.empty(); }
  const std::vector<uint32_t>& Palette() const { return palette_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // The caller takes the blocks over; the image keeps none.
  std::vector<uint32_t> TakePalette() { return std::move(palette_); }
  std::vector<uint8_t> TakePixels() { return std::move(pixels_); }

 private:
  int ReadGif();
  int ReadLbm();
  int ReadPcx();
  int ReadBmp();
  int ReadApl();
  int ReadTga();
  int Dispatch();

  // 0 when the size may be allocated, else the failure code (logged).
  int CheckSize(int64_t width, int64_t height, int badHeaderCode) const;
  // The zero-filled pixel block of a checked size.
  void MakePixels(int width, int height, int bytesPerPixel);
  // GIF pieces (ImageFileGif.cpp).
  int ReadGifColourTable(int sizeBits);
  int ReadGifImage();
  void SkipGifExtension();
  void SkipGifSubBlocks();

  int type_ = ImageType::none;
  int width_ = 0, height_ = 0;
  int bytesPerPixel_ = 1;
  std::vector<uint32_t> palette_;
  std::vector<uint8_t> pixels_;
};

// Writes a GIF89a image: a 256-entry global colour table from the palette (red in the low byte;
// the top byte is not written) and one image of width x height indices, LZW-coded with 8-bit
// roots (a clear code whenever the 4096 codes are used up). A transparent index of 0 to 255 adds a
// graphic control block naming it (readers that know the block show those pixels as
// transparent). Empty when the sizes do not fit a GIF (1 to 65535) or the pixels are not width x
// height bytes.
std::vector<uint8_t> EncodeGifImage(int width, int height, const std::vector<uint32_t>& palette,
                                    const std::vector<uint8_t>& pixels, int transparentIndex = -1);

// Writes an APL image: the program's own format, which no outside tool writes. The palette must
// hold 256 entries and the pixels width x height bytes.
std::vector<uint8_t> EncodeAplImage(int width, int height, const std::vector<uint32_t>& palette,
                                    const std::vector<uint8_t>& pixels);
