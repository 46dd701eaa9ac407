#pragma once
// The menus' animations: animation files by ID, named in image scripts by
//   [LOADANIM] ID; file
// The list itself (loading the files) comes with the animated controls; the outputs reach its
// entries here.
//
// Animation file, little-endian:
//   Offset  Size  Field
//        0     8  not read
//        8     4  width in pixels
//       12     4  height in pixels
//       16     4  frame count
//       20     2  coding: 0 raw, 1 to 4 run-length
//       22     2  bytes per pixel (2)
//       24     4  not read
//       28   ...  frames: a 32-bit byte count, then that many bytes
// Pixels are in the screen's layout once loaded.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ByteFields.h"

struct AnimFileHeader {
  static constexpr size_t kSize = 28;
  uint32_t width = 0, height = 0, frames = 0;
  uint16_t coding = 0, bytesPerPixel = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Reserved(8);
    io.U32(width);
    io.U32(height);
    io.U32(frames);
    io.U16(coding);
    io.U16(bytesPerPixel);
    io.Reserved(4);
  }
};

struct ANIM_RES {
  int32_t ID = 0;
  int32_t count = 0;
  std::vector<uint8_t> data;  // the file's bytes

  // The header of the data; false when the data are shorter than one.
  bool Header(AnimFileHeader& header) const {
    platform::ByteReader in(data.data(), data.size());
    return platform::DecodeWhole(header, in);
  }
};

class C_Handler;

class C_AnimList {
 public:
  // The animation of the ID, or null.
  ANIM_RES* Find(int32_t id);

  static int16_t FindKeyword(const char* text);
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler);
};

// The menus' animation list, made by the menu start-up; null while there is none.
extern C_AnimList* gAnimList;
