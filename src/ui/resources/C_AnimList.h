#pragma once
// The menus' animations: animation files by ID, named in image scripts by
//   [LOADANIM] ID; file
// A file is read whole and checked before its pixels are converted to the screen's layout: the
// header, the frame count and every frame's byte count must fit the file, a raw frame must hold
// width x height pixels and a run-length frame's control words must stay inside the frame. A bad
// file is refused with a log line naming it; an ID already loaded keeps its first animation.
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
#include <memory>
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
  C_AnimList();
  ~C_AnimList();

  // The loaded animation, or null (refused, with a log line) for an ID in use, a file that does
  // not open or read, or a bad file.
  ANIM_RES* LoadAnim(int32_t id, const char* path);
  // The animation of the ID, or null.
  ANIM_RES* Find(int32_t id);
  void Cleanup();

  // Checks an animation file's bytes and converts its 15-bit pixels to the screen's layout in
  // place; false (nothing converted) when the file is bad, with the reason.
  static bool ConvertAnim(std::vector<uint8_t>& data, const char** reason);
  // An animation file of 15-bit frames (width x height pixels each, top row first), coding 0 raw
  // or 1 run-length (repeats of equal pixels, literals between, a row step per row).
  static std::vector<uint8_t> EncodeAnimFile(uint32_t width, uint32_t height,
                                             const std::vector<std::vector<uint16_t>>& frames, uint16_t coding);

  static int16_t FindKeyword(const char* text);
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler);

 private:
  std::vector<std::unique_ptr<ANIM_RES>> anims_;  // in loading order
};

// The menus' animation list, made by the menu start-up; null while there is none.
extern C_AnimList* gAnimList;
