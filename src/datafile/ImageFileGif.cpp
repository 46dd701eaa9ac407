// GIF87a/89a (little-endian).
//
//   Header and logical screen descriptor:
//     offset  size  field
//     0       3     "GIF" (the version that follows is not tested)
//     6       2     screen width
//     8       2     screen height
//     10      1     bit 7 global colour table; bits 0-2 its size s (2^(s+1) entries of 3 bytes)
//   Then blocks, each introduced by one byte:
//     ','  image descriptor (9 bytes), [local colour table], LZW code size byte, data sub-blocks
//            descriptor offset 4 width, 6 height, 8 flags (bit 7 local table, bits 0-2 its size,
//            bit 6 interlaced)
//     '!'  extension: label byte, then its blocks (skipped)
//     0    skipped
//     ';'  (or any other byte) the end
//   Data sub-blocks: a length byte n (0 ends them) and n bytes.
#include <array>
#include <cstring>
#include <iterator>
#include <memory>

#include "datafile/ImageFile.h"

namespace {

constexpr int kMaxCodes = 4096;

// Places decoded pixels row by row, in four passes when interlaced; rows beyond the image are
// dropped, as are pixels after the last row.
class RowWriter {
 public:
  RowWriter(std::vector<uint8_t>& pixels, int width, int height, bool interlaced)
      : pixels_(pixels), width_(width), height_(height), interlaced_(interlaced) {}

  void Put(uint8_t index) {
    if (row_ >= height_) return;
    pixels_[static_cast<size_t>(row_) * static_cast<size_t>(width_) + static_cast<size_t>(x_)] = index;
    if (++x_ < width_) return;
    x_ = 0;
    NextRow();
  }

 private:
  void NextRow() {
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    if (!interlaced_) {
      ++row_;
      return;
    }
    row_ += kStep[pass_];
    while (row_ >= height_ && pass_ < 3) {
      ++pass_;
      row_ = kStart[pass_];
    }
  }

  std::vector<uint8_t>& pixels_;
  const int width_, height_;
  const bool interlaced_;
  int x_ = 0, row_ = 0, pass_ = 0;
};

// Codes least significant bit first from the data sub-blocks.
class CodeReader {
 public:
  explicit CodeReader(MemoryFile& file) : file_(file) {}

  // The next code of the width, or -1 when the data ended.
  int Next(int width) {
    while (bits_ < width) {
      const int byte = NextByte();
      if (byte < 0) return -1;
      buffer_ |= static_cast<uint32_t>(byte) << bits_;
      bits_ += 8;
    }
    const int code = static_cast<int>(buffer_ & ((1u << width) - 1));
    buffer_ >>= width;
    bits_ -= width;
    return code;
  }

  // Skips what is left of the image's sub-blocks, up to and including their terminator.
  void SkipRest() {
    if (ended_) return;
    file_.Seek(blockLeft_, 1);
    for (int length = file_.ReadByte(); length > 0; length = file_.ReadByte()) file_.Seek(length, 1);
    ended_ = true;
  }

 private:
  int NextByte() {
    if (ended_) return -1;
    if (blockLeft_ == 0) {
      const int length = file_.ReadByte();
      if (length <= 0) {
        ended_ = true;
        return -1;
      }
      blockLeft_ = length;
    }
    --blockLeft_;
    return file_.ReadByte();
  }

  MemoryFile& file_;
  uint32_t buffer_ = 0;
  int bits_ = 0;
  int blockLeft_ = 0;
  bool ended_ = false;
};

struct LzwTable {
  std::array<uint16_t, kMaxCodes> prefix;
  std::array<uint8_t, kMaxCodes> suffix;
  std::array<uint8_t, kMaxCodes> first;  // first pixel of each code's string
};

// Writes the string of a code (which must exist) and returns its first pixel.
uint8_t EmitString(const LzwTable& table, int code, int clear, RowWriter& out) {
  std::array<uint8_t, kMaxCodes> stack;
  int depth = 0;
  while (code >= clear && depth < kMaxCodes) {
    stack[static_cast<size_t>(depth++)] = table.suffix[static_cast<size_t>(code)];
    code = table.prefix[static_cast<size_t>(code)];
  }
  const auto head = static_cast<uint8_t>(code);
  out.Put(head);
  while (depth > 0) out.Put(stack[static_cast<size_t>(--depth)]);
  return head;
}

int DecodeLzw(MemoryFile& file, int codeSize, RowWriter& out) {
  if (codeSize < 2 || codeSize > 8) return ImageResult::gifCodeSize;
  const int clear = 1 << codeSize, end = clear + 1;
  auto table = std::make_unique<LzwTable>();
  for (int i = 0; i < clear; ++i) {
    table->suffix[static_cast<size_t>(i)] = table->first[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  }
  CodeReader codes(file);
  int width = codeSize + 1, nextFree = clear + 2, previous = -1;
  for (;;) {
    const int code = codes.Next(width);
    if (code < 0) return ImageResult::gifDataEnded;
    if (code == clear) {
      width = codeSize + 1;
      nextFree = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) {
      codes.SkipRest();
      return ImageResult::ok;
    }
    if (code > nextFree) return ImageResult::gifBadCode;
    if (previous < 0) {
      if (code == nextFree) return ImageResult::gifBadFirstCode;
      out.Put(static_cast<uint8_t>(code));
      previous = code;
      continue;
    }
    uint8_t head;
    if (code == nextFree) {
      // The string of the previous code followed by its own first pixel.
      head = table->first[static_cast<size_t>(previous)];
      EmitString(*table, previous, clear, out);
      out.Put(head);
    } else {
      head = EmitString(*table, code, clear, out);
    }
    if (nextFree < kMaxCodes) {
      const auto slot = static_cast<size_t>(nextFree);
      table->prefix[slot] = static_cast<uint16_t>(previous);
      table->suffix[slot] = head;
      table->first[slot] = table->first[static_cast<size_t>(previous)];
      ++nextFree;
      if (nextFree == 1 << width && width < 12) ++width;
    }
    previous = code;
  }
}

}  // namespace

int ImageFile::ReadGifColourTable(int sizeBits) {
  const size_t entries = size_t{1} << (sizeBits + 1);
  uint8_t rgb[3 * 256];
  if (Read(rgb, 3 * entries) != 3 * entries) return ImageResult::shortRead;
  // Entries the table does not give stay opaque black.
  palette_.assign(256, 0xFF000000u);
  for (size_t i = 0; i < entries; ++i) {
    palette_[i] = 0xFF000000u | uint32_t{rgb[3 * i + 2]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i];
  }
  return ImageResult::ok;
}

int ImageFile::ReadGifImage() {
  uint8_t descriptor[9];
  if (Read(descriptor, sizeof descriptor) != sizeof descriptor) return ImageResult::shortRead;
  const int width = descriptor[4] | descriptor[5] << 8, height = descriptor[6] | descriptor[7] << 8;
  if (const int result = CheckSize(width, height, ImageResult::notGif); result != ImageResult::ok) return result;
  MakePixels(width, height, 1);
  if ((descriptor[8] & 0x80) != 0) {
    if (const int result = ReadGifColourTable(descriptor[8] & 7); result != ImageResult::ok) return result;
  }
  const int codeSize = ReadByte();
  if (codeSize < 0) return ImageResult::notGif;
  RowWriter out(pixels_, width, height, (descriptor[8] & 0x40) != 0);
  return DecodeLzw(*this, codeSize, out);
}

void ImageFile::SkipGifSubBlocks() {
  for (int length = ReadByte(); length > 0; length = ReadByte()) Seek(length, 1);
}

void ImageFile::SkipGifExtension() {
  switch (ReadByte()) {
    case 0xF9: Seek(6, 1); break;  // graphic control
    case 0x01:                     // plain text
      Seek(13, 1);
      SkipGifSubBlocks();
      break;
    case 0xFF:  // application
      Seek(12, 1);
      SkipGifSubBlocks();
      break;
    case 0xFE: SkipGifSubBlocks(); break;  // comment
    default: {
      const int length = ReadByte();
      if (length > 0) Seek(length, 1);
      break;
    }
  }
}

int ImageFile::ReadGif() {
  uint8_t screen[13];
  if (Read(screen, sizeof screen) != sizeof screen || std::memcmp(screen, "GIF", 3) != 0) return ImageResult::notGif;
  width_ = screen[6] | screen[7] << 8;
  height_ = screen[8] | screen[9] << 8;
  if ((screen[10] & 0x80) != 0) {
    if (const int result = ReadGifColourTable(screen[10] & 7); result != ImageResult::ok) return result;
  }
  bool haveImage = false;
  for (;;) {
    const int introducer = ReadByte();
    if (introducer == ',') {
      if (const int result = ReadGifImage(); result != ImageResult::ok) return result;
      haveImage = true;
    } else if (introducer == '!') {
      SkipGifExtension();
    } else if (introducer != 0) {
      // A file that ends without any image has nothing to give.
      return haveImage ? ImageResult::ok : ImageResult::gifDataEnded;
    }
  }
}

namespace {

// Writes codes least significant bit first into data sub-blocks of up to 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Put(int code, int width) {
    buffer_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      Byte(static_cast<uint8_t>(buffer_ & 0xFF));
      buffer_ >>= 8;
      bits_ -= 8;
    }
  }
  // Flushes the last bits and ends the sub-blocks.
  void Finish() {
    if (bits_ > 0) Byte(static_cast<uint8_t>(buffer_ & 0xFF));
    if (!block_.empty()) Flush();
    out_.push_back(0);
  }

 private:
  void Byte(uint8_t byte) {
    block_.push_back(byte);
    if (block_.size() == 255) Flush();
  }
  void Flush() {
    out_.push_back(static_cast<uint8_t>(block_.size()));
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_.clear();
  }

  std::vector<uint8_t>& out_;
  std::vector<uint8_t> block_;
  uint32_t buffer_ = 0;
  int bits_ = 0;
};

void PutU16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// LZW with 8-bit roots: the table maps (prefix code, next pixel) to a code.
void EncodeLzw(const std::vector<uint8_t>& pixels, std::vector<uint8_t>& out) {
  constexpr int kRootBits = 8, kClear = 1 << kRootBits, kEnd = kClear + 1;
  out.push_back(kRootBits);
  CodeWriter codes(out);
  std::vector<int16_t> next(static_cast<size_t>(kMaxCodes) * 256, -1);
  int width = kRootBits + 1, nextFree = kClear + 2;
  codes.Put(kClear, width);
  int prefix = pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    const uint8_t pixel = pixels[i];
    int16_t& slot = next[static_cast<size_t>(prefix) * 256 + pixel];
    if (slot >= 0) {
      prefix = slot;
      continue;
    }
    codes.Put(prefix, width);
    if (nextFree < kMaxCodes) {
      slot = static_cast<int16_t>(nextFree);
      // The decoder widens its codes once the code it will define next needs another bit.
      if (nextFree == 1 << width && width < 12) ++width;
      ++nextFree;
    } else {
      codes.Put(kClear, width);
      std::fill(next.begin(), next.end(), int16_t{-1});
      width = kRootBits + 1;
      nextFree = kClear + 2;
    }
    prefix = pixel;
  }
  codes.Put(prefix, width);
  codes.Put(kEnd, width);
  codes.Finish();
}

}  // namespace

std::vector<uint8_t> EncodeGifImage(int width, int height, const std::vector<uint32_t>& palette,
                                    const std::vector<uint8_t>& pixels, int transparentIndex) {
  if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return {};
  }
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  PutU16(out, width);
  PutU16(out, height);
  out.push_back(0xF7);  // a global table of 256 entries, 8 bits a colour
  out.push_back(0);     // background
  out.push_back(0);     // aspect
  for (size_t i = 0; i < 256; ++i) {
    const uint32_t entry = i < palette.size() ? palette[i] : 0;
    out.push_back(static_cast<uint8_t>(entry & 0xFF));
    out.push_back(static_cast<uint8_t>((entry >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>((entry >> 16) & 0xFF));
  }
  if (transparentIndex >= 0 && transparentIndex <= 255) {
    // Graphic control: block of 4, the transparency flag, no delay, the index, the terminator.
    const uint8_t control[] = {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(transparentIndex), 0};
    out.insert(out.end(), std::begin(control), std::end(control));
  }
  out.push_back(',');
  PutU16(out, 0);
  PutU16(out, 0);
  PutU16(out, width);
  PutU16(out, height);
  out.push_back(0);  // no local table, not interlaced
  EncodeLzw(pixels, out);
  out.push_back(';');
  return out;
}
