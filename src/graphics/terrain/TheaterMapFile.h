#pragma once
// Theater.map and Theater.MEA of a theater's terrain folder: little-endian, no magic, no version.
//
// Theater.map
//   Offset  Size  Field
//        0     4  feet per post, the post spacing of level 0 (float)
//        4     4  MEA width: cells along y (int32)
//        8     4  MEA height: cells along x (int32)
//       12     4  MEA scale: cells per foot (float)
//       16     4  level count n (int32)
//       20     4  near textured level: the last level whose posts carry near textures (int32)
//       24     4  far textured level: the coarsest level drawn with textures (int32)
//       28  1024  colour table: 256 x (red, green, blue, a fourth byte that is ignored)
//     1052   8 n  per level: blocks along y, blocks along x (int32 each)
//   then a tail whose fields are each there only when the file still holds their 4 bytes:
//   1052 + 8n  4  flags: bit 0 extended posts (9-byte posts in the block files), bit 1 large
//                 theater (int32)
//          +4  4  longitude of the origin, degrees (float)
//          +8  4  latitude of the origin, degrees (float)
//         +12  4  terrain ceiling: feet of the highest terrain, positive up (float)
//
// Theater.MEA: MEA height rows of MEA width int16 cells (minimum en-route altitudes in feet), the
// last row (the largest x) first and row 0 last.
//
// Decoding checks every value a reader sizes memory or divides by: the post spacing and the MEA
// scale must be positive numbers, the MEA grid 1 to 65536 cells a side and at most 2^24 cells,
// the level count 1 to 16, every level 1 to 32768 blocks a side and at most 2^22 blocks. A
// fault names the field and why.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kTerrainMaxLevels = 16;
inline constexpr int kTerrainMaxBlocksPerSide = 32768;
inline constexpr int64_t kTerrainMaxBlocksPerLevel = int64_t{1} << 22;
inline constexpr int kTerrainMaxMEASide = 65536;
inline constexpr int64_t kTerrainMaxMEACells = int64_t{1} << 24;
inline constexpr int32_t kMapFlagExtendedPosts = 1;
inline constexpr int32_t kMapFlagLargeTheater = 2;

struct TheaterMapHeader {
  float feetPerPost = 0.0f;
  int32_t meaWidth = 0, meaHeight = 0;
  float meaScale = 0.0f;
  int32_t levelCount = 0, nearTexturedLevel = 0, farTexturedLevel = 0;
  std::array<uint8_t, 1024> colours{};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(feetPerPost);
    io.S32(meaWidth);
    io.S32(meaHeight);
    io.F32(meaScale);
    io.S32(levelCount);
    io.S32(nearTexturedLevel);
    io.S32(farTexturedLevel);
    io.Bytes(colours.data(), colours.size());
  }
};

struct TerrainLevelBlocks {
  int32_t blocksY = 0, blocksX = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(blocksY);
    io.S32(blocksX);
  }
};

struct TheaterMapTail {
  int32_t flags = 0;
  float longitude = 0.0f, latitude = 0.0f, ceiling = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(flags);
    io.F32(longitude);
    io.F32(latitude);
    io.F32(ceiling);
  }
};

struct TheaterMapFile {
  TheaterMapHeader header;
  std::vector<TerrainLevelBlocks> levels;
  TheaterMapTail tail;
  // How many of the tail's four fields the file holds, in order (0: no tail).
  int tailFields = 0;
};

// The field a Theater.map fault lies in.
enum class TheaterMapField { none, feet, meaSize, levels, nearLevel, farLevel, colours, levelBlocks };

struct TheaterMapFault {
  TheaterMapField field = TheaterMapField::none;
  int level = -1;      // the level of a levelBlocks fault
  std::string reason;  // what is wrong, for the message
};

// Writes the header, one pair per level (the header's level count is taken from `levels`) and
// the first `tailFields` fields of the tail.
std::vector<uint8_t> EncodeTheaterMap(const TheaterMapFile& file);
bool DecodeTheaterMap(const uint8_t* bytes, size_t size, TheaterMapFile& file, TheaterMapFault& fault);

// `cells` holds row 0 first, `width` cells a row; rows are written last first.
std::vector<uint8_t> EncodeTheaterMEA(const std::vector<int16_t>& cells, int width, int height);
// Fills `cells` (row 0 first) from a file holding at least width x height cells; false when it
// holds fewer, with `fault` saying how many bytes it has.
bool DecodeTheaterMEA(const uint8_t* bytes, size_t size, int width, int height, std::vector<int16_t>& cells,
                      std::string* fault);
