#include "ui/resources/TargaFile.h"

#include <algorithm>
#include <cstdio>

#include "datafile/ImageFile.h"
#include "resmgr/ResMgr.h"

namespace {

uint16_t To15Bits(const uint8_t* pixel, int bytes) {
  if (bytes == 2) return static_cast<uint16_t>((pixel[0] | pixel[1] << 8) & 0x7FFF);
  // Blue, green, red (and alpha, dropped): the top 5 bits of each.
  return static_cast<uint16_t>((pixel[2] >> 3) << 10 | (pixel[1] >> 3) << 5 | pixel[0] >> 3);
}

// Whether the header describes an image this reader takes, of a size it may allocate.
bool Acceptable(const TargaHeader& header) {
  if (header.imageType != TargaHeader::kTrueColour && header.imageType != TargaHeader::kRunLength) return false;
  if (header.depth != 16 && header.depth != 24 && header.depth != 32) return false;
  if (header.width == 0 || header.height == 0 || header.width > kMaxImageSide || header.height > kMaxImageSide) {
    return false;
  }
  return int64_t{header.width} * header.height <= kMaxImagePixels;
}

// The pixels in file order; false when the bytes run out first.
bool ReadPixels(const TargaHeader& header, platform::ByteReader& in, std::vector<uint16_t>& out) {
  const int bytes = header.depth / 8;
  const size_t count = size_t{header.width} * header.height;
  // The fewest bytes that can hold the pixels: all of them raw, or one 128-pixel run per packet.
  const size_t least = header.imageType == TargaHeader::kTrueColour ? count * bytes : (count + 127) / 128 * (1 + bytes);
  if (in.Left() < least) return false;
  out.assign(count, 0);
  uint8_t pixel[4];
  size_t stored = 0;
  if (header.imageType == TargaHeader::kTrueColour) {
    for (; stored < count; ++stored) {
      in.Bytes(pixel, static_cast<size_t>(bytes));
      out[stored] = To15Bits(pixel, bytes);
    }
    return !in.Failed();
  }
  while (stored < count) {
    const uint8_t packet = in.U8();
    const size_t length = std::min<size_t>((packet & 0x7F) + 1u, count - stored);
    if ((packet & 0x80) != 0) {
      in.Bytes(pixel, static_cast<size_t>(bytes));
      std::fill_n(out.begin() + static_cast<ptrdiff_t>(stored), length, To15Bits(pixel, bytes));
      stored += length;
    } else {
      for (size_t i = 0; i < length; ++i) {
        in.Bytes(pixel, static_cast<size_t>(bytes));
        out[stored++] = To15Bits(pixel, bytes);
      }
    }
    if (in.Failed()) return false;
  }
  return true;
}

UIBitmapHeader BitmapHeaderOf(const TargaHeader& header) {
  UIBitmapHeader bitmap;
  bitmap.size = 40;
  bitmap.width = header.width;
  bitmap.height = header.height;
  bitmap.planes = 1;
  bitmap.bitCount = 16;
  bitmap.xPixelsPerMeter = bitmap.yPixelsPerMeter = 72;
  return bitmap;
}

}  // namespace

int DecodeTargaFile(const uint8_t* bytes, size_t size, std::vector<uint16_t>& pixels, UIBitmapHeader& header) {
  platform::ByteReader in(bytes, size);
  TargaHeader targa;
  if (!platform::DecodeWhole(targa, in) || !Acceptable(targa)) return 0;
  in.Skip(targa.idLength);
  std::vector<uint16_t> read;
  if (in.Failed() || !ReadPixels(targa, in, read)) return 0;
  if ((targa.descriptor & TargaHeader::kTopFirst) != 0) {
    // Bottom row first, as a bitmap keeps them.
    for (size_t top = 0, bottom = targa.height - 1u; top < bottom; ++top, --bottom) {
      std::swap_ranges(read.begin() + static_cast<ptrdiff_t>(top * targa.width),
                       read.begin() + static_cast<ptrdiff_t>((top + 1) * targa.width),
                       read.begin() + static_cast<ptrdiff_t>(bottom * targa.width));
    }
  }
  pixels = std::move(read);
  header = BitmapHeaderOf(targa);
  return 1;
}

int LoadTargaFile(const char* path, std::vector<uint16_t>& pixels, UIBitmapHeader& header) {
  if (path == nullptr) return 0;
  FILE* in = ResFOpen(path, "rb");
  if (in == nullptr) return 0;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  ResFClose(in);
  return DecodeTargaFile(bytes.data(), bytes.size(), pixels, header);
}

namespace {

// Appends one row's packets: a run of 2 or more equal pixels as a run-length packet, the pixels
// between runs as raw packets, at most 128 pixels a packet.
void AppendRow(platform::ByteWriter& out, const uint16_t* row, int width) {
  int x = 0;
  while (x < width) {
    int run = 1;
    while (x + run < width && run < 128 && row[x + run] == row[x]) ++run;
    if (run >= 2) {
      out.U8(static_cast<uint8_t>(0x80 | (run - 1)));
      out.U16(row[x]);
      x += run;
      continue;
    }
    int raw = 1;
    while (x + raw < width && raw < 128 && !(x + raw + 1 < width && row[x + raw] == row[x + raw + 1])) ++raw;
    out.U8(static_cast<uint8_t>(raw - 1));
    for (int i = 0; i < raw; ++i) out.U16(row[x + i]);
    x += raw;
  }
}

}  // namespace

std::vector<uint8_t> EncodeTargaFile(int width, int height, const std::vector<uint16_t>& topFirst, bool runLength) {
  TargaHeader header;
  header.imageType = runLength ? TargaHeader::kRunLength : TargaHeader::kTrueColour;
  header.width = static_cast<uint16_t>(width);
  header.height = static_cast<uint16_t>(height);
  header.descriptor = TargaHeader::kTopFirst;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The most a file can take: every pixel in a raw packet of its own.
  std::vector<uint8_t> bytes(TargaHeader::kSize + pixels * 3);
  platform::ByteWriter out(bytes.data(), bytes.size());
  platform::EncodeWhole(header, out);
  for (int y = 0; y < height && pixels <= topFirst.size(); ++y) {
    const uint16_t* row = topFirst.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    if (runLength) {
      AppendRow(out, row, width);
    } else {
      for (int x = 0; x < width; ++x) out.U16(row[x]);
    }
  }
  bytes.resize(bytes.size() - out.Left());
  return bytes;
}
