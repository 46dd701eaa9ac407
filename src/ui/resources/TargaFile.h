#pragma once
// Targa images as the menus read them: true-colour, uncompressed (type 2) or run-length (type 10),
// 16, 24 or 32 bits a pixel, either row order. Every pixel becomes 15-bit colour (bit 15 zero, red
// in bits 10-14, green 5-9, blue 0-4); the rows come out bottom row first, like a bitmap's.
//
// The 18-byte header, little-endian:
//   Offset  Size  Field
//        0     1  ID length: that many bytes follow the header and are skipped
//        1     1  colour-map type (ignored)
//        2     1  image type: 2 or 10
//        3     5  colour-map first entry, length and entry size (ignored)
//        8     2  x origin (ignored)
//       10     2  y origin (ignored)
//       12     2  width
//       14     2  height
//       16     1  pixel depth: 16, 24 or 32
//       17     1  descriptor: bit 5 set when the first row in the file is the top row
// A run-length packet is a header byte and one pixel: with bit 7 set the pixel stands for
// (header & 0x7F) + 1 pixels, else (header & 0x7F) more pixels follow as they are. Packets may run
// across rows; what would pass the image's last pixel is cut off.
//
// Checks: a width or height of 0, sides beyond kMaxImageSide or more than kMaxImagePixels pixels
// are refused before anything is allocated, as are files too short to hold that many pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ByteFields.h"

struct TargaHeader {
  static constexpr size_t kSize = 18;
  static constexpr uint8_t kTrueColour = 2, kRunLength = 10;
  static constexpr uint8_t kTopFirst = 0x20;

  uint8_t idLength = 0;
  uint8_t colourMapType = 0;
  uint8_t imageType = kTrueColour;
  uint8_t colourMap[5] = {};
  uint16_t xOrigin = 0, yOrigin = 0;
  uint16_t width = 0, height = 0;
  uint8_t depth = 16;
  uint8_t descriptor = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(idLength);
    io.U8(colourMapType);
    io.U8(imageType);
    io.Bytes(colourMap, sizeof colourMap);
    io.U16(xOrigin);
    io.U16(yOrigin);
    io.U16(width);
    io.U16(height);
    io.U8(depth);
    io.U8(descriptor);
  }
};

// The bitmap header the reader fills beside the pixels: size 40, the image's width and height,
// 1 plane, 16 bits, no compression, 72 pixels a metre both ways.
struct UIBitmapHeader {
  uint32_t size = 0;
  int32_t width = 0, height = 0;
  uint16_t planes = 0, bitCount = 0;
  uint32_t compression = 0, imageSize = 0;
  int32_t xPixelsPerMeter = 0, yPixelsPerMeter = 0;
  uint32_t coloursUsed = 0, coloursImportant = 0;
};

// Reads a Targa file through the resource manager: 1 with width x height 15-bit pixels (bottom
// row first) and the header, else 0 (a missing file, a refused header, a short file).
int LoadTargaFile(const char* path, std::vector<uint16_t>& pixels, UIBitmapHeader& header);
// The same over a file's bytes.
int DecodeTargaFile(const uint8_t* bytes, size_t size, std::vector<uint16_t>& pixels, UIBitmapHeader& header);

// A 16-bit Targa file of 15-bit pixels given top row first, written top row first; run-length
// packets (within rows) when asked.
std::vector<uint8_t> EncodeTargaFile(int width, int height, const std::vector<uint16_t>& topFirst, bool runLength);
