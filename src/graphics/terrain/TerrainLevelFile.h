#pragma once
// The block files of one terrain level n in the terrain folder: little-endian, no header.
//
// Theater.o<n>: blocks along x x blocks along y int32 byte offsets into Theater.l<n>, x-major:
// the offset of block (bx, by) at index bx x (blocks along y) + by.
//
// Theater.l<n>: the blocks, each 256 posts of 16 x 16, x-major (post (px, py) of the block at
// index px x 16 + py), in one of two forms that the map's flag bit 0 chooses:
//
//   normal form, 7 bytes a post           extended form, 9 bytes a post
//   Offset  Size  Field                    Offset  Size  Field
//        0     2  texture id (uint16)           0     4  texture id (uint32)
//        2     2  height, feet up (int16)       4     2  height, feet up (int16)
//        4     1  colour index                  6     1  colour index
//        5     1  normal heading                7     1  normal heading
//        6     1  normal elevation              8     1  normal elevation
//
// A block is 1792 bytes in the normal form and 2304 in the extended form. The normal's heading
// byte h gives the angle h x 2 pi / 255.99 from x towards y, its elevation byte e the angle
// e x (pi / 2) / 255.99 above the horizontal (255 points up).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

inline constexpr int kBlockSide = 16;
inline constexpr int kPostsPerBlock = kBlockSide * kBlockSide;

struct TerrainFilePost {
  uint32_t textureId = 0;
  int16_t height = 0;
  uint8_t colour = 0, heading = 0, elevation = 0;
  bool extended = false;  // the form it is read and written in; not in the file

  template <class Io>
  constexpr void Fields(Io& io) {
    if (extended) {
      io.U32(textureId);
    } else {
      io.Check(textureId <= 0xFFFF);
      io.Via(textureId, [](uint32_t id) { return static_cast<uint16_t>(id); },
             [](uint16_t id) { return static_cast<uint32_t>(id); });
    }
    io.S16(height);
    io.U8(colour);
    io.U8(heading);
    io.U8(elevation);
  }
};

using TerrainFileBlock = std::array<TerrainFilePost, kPostsPerBlock>;

// Bytes of a post and of a block in a form.
size_t TerrainPostBytes(bool extended);
size_t TerrainBlockBytes(bool extended);

std::vector<uint8_t> EncodeBlockOffsets(const std::vector<int32_t>& offsets);
// Exactly `count` offsets; false when the file holds another number of bytes.
bool DecodeBlockOffsets(const uint8_t* bytes, size_t size, size_t count, std::vector<int32_t>& offsets);

// Appends the block's 256 posts; false (nothing appended) when an id does not fit the normal form.
bool EncodeTerrainBlock(const TerrainFileBlock& block, bool extended, std::vector<uint8_t>& out);
// Reads a block from the bytes of one block of the form; false when they are too few.
bool DecodeTerrainBlock(const uint8_t* bytes, size_t size, bool extended, TerrainFileBlock& block);

// The two files of a level whose posts a function gives, (px, py) in posts of the level: blocks
// written bx-major in file order, each offset the block's position. Empty files when an id does
// not fit the normal form.
struct TerrainLevelFiles {
  std::vector<uint8_t> offsets;  // Theater.o<n>
  std::vector<uint8_t> blocks;   // Theater.l<n>
};
TerrainLevelFiles EncodeTerrainLevel(int blocksX, int blocksY, bool extended,
                                     const std::function<TerrainFilePost(int px, int py)>& post);
