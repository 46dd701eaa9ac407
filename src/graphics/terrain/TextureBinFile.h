#pragma once
// Texture.BIN, the list of the near terrain textures in the theater's texture folder:
// little-endian, no magic and no version.
//
//   Offset  Size  Field
//        0     4  set count
//        4     4  kept value (read and kept, not used)
//   then per set:
//        0     4  tile count (16 addressable: the id's tile index has 4 bits)
//        4     4  default ground type (low byte used)
//   then per tile of the set:
//        0    20  name: image file name of the highest resolution, NUL-terminated
//       20     4  area count a
//       24     4  path count p
//       28  16 a  areas (TerrainArea)
//   28 + 16a  24 p  paths (TerrainPath)
//
// Area and path coordinates are feet from the tile's origin, x along the terrain's first axis
// (north) and y along the second.
//
// Decoding checks every count against the bytes left before anything is made for it, and every
// name: its terminator within the 20 bytes, not empty, no folder separator and no "..". A fault
// names the record ("set 3, tile 2: ...").
#include <cstdint>
#include <string>
#include <vector>

// Offset  Size  Field
//      0     4  ground type (int32)
//      4     4  radius, feet (float)
//      8     4  x, feet (float)
//     12     4  y, feet (float)
// A circle of ground of one type around (x, y).
struct TerrainArea {
  int32_t type = 0;
  float radius = 0.0f, x = 0.0f, y = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(type);
    io.F32(radius);
    io.F32(x);
    io.F32(y);
  }
};

// Offset  Size  Field
//      0     4  ground type (int32)
//      4     4  width, feet (float)
//      8    16  x1, y1, x2, y2, feet (floats)
// A strip of the given width along the segment from (x1, y1) to (x2, y2).
struct TerrainPath {
  int32_t type = 0;
  float width = 0.0f, x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(type);
    io.F32(width);
    io.F32(x1);
    io.F32(y1);
    io.F32(x2);
    io.F32(y2);
  }
};

inline constexpr size_t kTerrainTileNameSize = 20;

struct TerrainTileRecord {
  std::string name;
  std::vector<TerrainArea> areas;
  std::vector<TerrainPath> paths;
};

struct TerrainSetRecord {
  int32_t defaultType = 0;
  std::vector<TerrainTileRecord> tiles;
};

struct TextureBinFile {
  int32_t kept = 0;
  std::vector<TerrainSetRecord> sets;
};

// Empty when a name does not fit its 20 bytes with the terminator.
std::vector<uint8_t> EncodeTextureBin(const TextureBinFile& file);

enum class TextureBinResult {
  ok,
  noSetCount,  // the file is too short for the set count and the kept value
  badRecord,   // a count or a name the file cannot hold: `fault` says which
};
TextureBinResult DecodeTextureBin(const uint8_t* bytes, size_t size, TextureBinFile& file, std::string* fault);

// Whether a tile name can name a file of the texture folder: not empty, no separator, no "..".
bool TerrainTileNameIsSafe(const std::string& name);
