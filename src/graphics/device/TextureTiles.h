#pragma once
// An 8-bit picture drawn through the 3D device as textures: one when it fits the device's largest
// texture, else a grid of tiles, which the render context's compose call takes in this order:
//   rows = ceil(height / maxH), columns = ceil(width / maxW), row after row, left to right;
//   tile (r, c) is min(maxW, width - c maxW) x min(maxH, height - r maxH) texels starting at
//   pixel c maxW + r maxH width of the picture, row pitch width.
// Each tile is attached to one palette the caller owns; freeing leaves the palette first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PaletteHandle;
class TextureHandle;

inline constexpr uint32_t kTileOutOfMemory = 0x8007000Eu;  // E_OUTOFMEMORY
inline constexpr uint32_t kTileFailure = 0x80004005u;      // E_FAIL

struct TextureTilePlan {
  int width = 0, height = 0;
  size_t offset = 0;  // first texel in the picture's pixels
  bool operator==(const TextureTilePlan&) const = default;
};
// The tiles of a width x height picture on a device of maxW x maxH textures (one when it fits).
std::vector<TextureTilePlan> PlanTextureTiles(int width, int height, int maxW, int maxH);

// The message text of an error code.
const char* TileErrorText(uint32_t code);

// How the tiles of a picture are made and filled.
struct TileLoad {
  const char* single = "";  // the texture's name when one tile holds the picture ("Cursor")
  const char* tiled = "";   // each tile's name otherwise ("Cursor - Tile")
  uint32_t flags = 0;       // TextureFlags
  uint32_t keyColour = 0;   // red in the low byte
  bool deferUpload = false, keepCallersBuffer = false;
};

// Makes one texture per tile of the width x height pixels (row pitch width), attached to the
// palette, and adds each to `into` as it is made; 0, or kTileFailure when one cannot be made or
// filled (the tiles made so far stay in `into` for the caller to free).
uint32_t MakeTextureTiles(PaletteHandle& palette, const uint8_t* pixels, int width, int height, int maxW, int maxH,
                          const TileLoad& load, std::vector<std::unique_ptr<TextureHandle>>& into);

// Frees every tile (leaving the palette first) and empties the list.
void FreeTextureTiles(PaletteHandle* palette, std::vector<std::unique_ptr<TextureHandle>>& tiles);
