#pragma once
// One record of a resource index (".idx"): the description of an image, a sound or another block
// of bytes kept in the data file (".rsc") beside it. Records follow one another in the index's
// records block; every record begins with its kind and a name, and the kind gives its size and
// the rest of its fields. All numbers little-endian.
//
// Image, kind 100, 60 bytes:
//   Offset  Size  Field
//        0     4  kind = 100
//        4    32  name (NUL-terminated, padded)
//       36     4  flags: 0x1 palette image (8-bit indices into 16-bit colours), 0x2 16-bit image,
//                 0x40000000 transparent (palette index 0, or the file's transparent colour)
//       40     2  centre x (signed; subtracted when the image is drawn centred)
//       42     2  centre y (signed)
//       44     2  width
//       46     2  height
//       48     4  offset of the pixels in the data block
//       52     4  number of palette colours
//       56     4  offset of the palette in the data block
//
// Sound, kind 101, 52 bytes:
//        0     4  kind = 101
//        4    32  name
//       36     4  flags: 0x4 play in a loop
//       40     4  channels: 2 stereo, else mono
//       44     4  offset of the sound (a RIFF WAVE image) in the data block
//       48     4  kept, not read
//
// Other, kind 102, 44 bytes:
//        0     4  kind = 102
//        4    32  name
//       36     4  offset of the bytes in the data block
//       40     4  kept, not read
//
// Colours in a data file are 5-5-5 (red in bits 10-14, green 5-9, blue 0-4) until the file
// converts them to the screen's layout.
#include <cstddef>
#include <cstdint>

#include "platform/ByteFields.h"

namespace ResKind {
constexpr uint32_t kImage = 100, kSound = 101, kFlat = 102;
}  // namespace ResKind

namespace ResFlag {
constexpr uint32_t kPalette = 0x1;             // image: 8-bit indices into a palette
constexpr uint32_t kPixels16 = 0x2;            // image: 16-bit pixels
constexpr uint32_t kLoop = 0x4;                // sound: play in a loop
constexpr uint32_t kTransparent = 0x40000000;  // image: skip transparent pixels when drawn
}  // namespace ResFlag

struct ResRecord {
  static constexpr size_t kNameSize = 32;
  static constexpr size_t kHeadSize = 4 + kNameSize;

  uint32_t kind = 0;
  char name[kNameSize] = {};
  uint32_t flags = 0;
  int16_t centerX = 0, centerY = 0;
  uint16_t width = 0, height = 0;
  uint32_t offset = 0;  // the pixels of an image, the sound of a sound, the bytes of another
  uint32_t paletteCount = 0;
  uint32_t paletteOffset = 0;
  uint32_t channels = 0;
  uint32_t spare = 0;  // the last, unread word of a sound or another record

  template <class Io>
  void Fields(Io& io) {
    io.U32(kind);
    io.Text(name, kNameSize);
    switch (kind) {
      case ResKind::kImage:
        io.U32(flags);
        io.S16(centerX);
        io.S16(centerY);
        io.U16(width);
        io.U16(height);
        io.U32(offset);
        io.U32(paletteCount);
        io.U32(paletteOffset);
        break;
      case ResKind::kSound:
        io.U32(flags);
        io.U32(channels);
        io.U32(offset);
        io.U32(spare);
        break;
      case ResKind::kFlat:
        io.U32(offset);
        io.U32(spare);
        break;
      default: break;
    }
  }

  // The bytes a record of the kind takes: 60, 52, 44, or 0 for a kind that ends the index.
  static size_t SizeOf(uint32_t kind) {
    if (kind != ResKind::kImage && kind != ResKind::kSound && kind != ResKind::kFlat) return 0;
    ResRecord record;
    record.kind = kind;
    return platform::FieldsSize(record);
  }

  // An image record of the flags and size (offsets 0), named when a name is given.
  static ResRecord Image(uint32_t flags, int32_t width, int32_t height, int32_t centerX = 0, int32_t centerY = 0,
                         const char* name = nullptr) {
    ResRecord record;
    record.kind = ResKind::kImage;
    for (size_t i = 0; name != nullptr && name[i] != '\0' && i + 1 < kNameSize; ++i) record.name[i] = name[i];
    record.flags = flags;
    record.centerX = static_cast<int16_t>(centerX);
    record.centerY = static_cast<int16_t>(centerY);
    record.width = static_cast<uint16_t>(width);
    record.height = static_cast<uint16_t>(height);
    return record;
  }

  bool IsImage() const { return kind == ResKind::kImage; }
  bool IsPaletteImage() const { return IsImage() && (flags & ResFlag::kPalette) != 0; }
  bool IsTransparent() const { return (flags & ResFlag::kTransparent) != 0; }
  // Pixels of an image: width x height bytes (palette image) or 16-bit values.
  size_t PixelBytes() const {
    return size_t{width} * height * (IsPaletteImage() ? 1 : 2);
  }
};
