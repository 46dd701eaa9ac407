#pragma once
// The far textures of the theater's texture folder: FarTiles.PAL and FarTiles.RAW.
//
// FarTiles.PAL
//   Offset  Size  Field
//        0  1024  256 palette entries of 4 bytes: red, green, blue, a fourth byte (ignored)
//     1024  4 n   little-endian int32 counts; their sum is the tile count. Any number may
//                 follow; reading stops at the first that has not all of its 4 bytes.
//
// FarTiles.RAW: tile i at bytes i x 1024 to i x 1024 + 1023, 32 rows of 32 palette indices, row
// after row; no header.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kFarTileSide = 32;
inline constexpr size_t kFarTileBytes = kFarTileSide * kFarTileSide;
inline constexpr size_t kFarPaletteBytes = 1024;

// The palette's entries are words with red in the low byte.
std::vector<uint8_t> EncodeFarTilesPalette(const std::array<uint32_t, 256>& palette, const std::vector<int32_t>& counts);

enum class FarTilesResult {
  ok,
  noPalette,  // fewer than 1024 bytes
  badCount,   // a negative count, or a sum beyond what a tile index can name: `fault` says which
};
// The palette and the sum of the counts.
FarTilesResult DecodeFarTilesPalette(const uint8_t* bytes, size_t size, std::array<uint32_t, 256>& palette,
                                     int32_t& tileCount, std::string* fault);
