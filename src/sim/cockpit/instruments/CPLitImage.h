#pragma once
// Lit image data: what a cockpit piece draws through the 3D device. Each image (a light's state,
// a digit, a surface) is an 8-bit record cut from the cockpit art; CreateLitImages makes one
// device palette for the object and, per record, one texture, or a grid of tiles where the image
// is larger than the device's largest texture:
//   rows = ceil(height / maxH), columns = ceil(width / maxW), row after row, left to right;
//   tile (r, c) is min(maxW, width - c maxW) x min(maxH, height - r maxH) texels starting at
//   pixel c maxW + r maxH width of the record, row pitch width.
// It is all or nothing: an error frees every tile and the palette again.
#include <cstdint>
#include <memory>
#include <vector>

class ImageBuffer;
class PaletteHandle;
class TextureHandle;

inline constexpr uint32_t kLitOutOfMemory = 0x8007000Eu;  // E_OUTOFMEMORY
inline constexpr uint32_t kLitFailure = 0x80004005u;      // E_FAIL
inline constexpr uint32_t kLitKeyColour = 0xFFFF0000u;
inline constexpr uint32_t kLitFlagsTransparent = 224;
inline constexpr uint32_t kLitFlagsOpaque = 160;

// One image of an object: its size, its tiles once lit, its 8-bit pixels (row after row).
struct CPImageRecord {
  int width = 0, height = 0;
  std::vector<std::unique_ptr<TextureHandle>> tiles;
  std::vector<uint8_t> pixels;
};

struct LitTilePlan {
  int width = 0, height = 0;
  size_t offset = 0;  // first texel in the record's pixels
  bool operator==(const LitTilePlan&) const = default;
};
// The tiles of a width x height image on a device of maxW x maxH textures (one when it fits).
std::vector<LitTilePlan> PlanLitTiles(int width, int height, int maxW, int maxH);

// What a class calls its textures and its faults.
struct LitNames {
  const char* single = "";       // "CPLight"
  const char* tile = "";         // "CPLight - Tile"
  const char* coordinates = "";  // "CPLight::CreateLit - Light %d/%d error in coordinates", or empty
  const char* error = "";        // "CPLight::CreateLit - ID = %d, Error 0x%X (%s)\n"
  bool errorNamesId = false;     // the error message's first number is the object's idNum
};

// The message text of an error code.
const char* LitErrorText(uint32_t code);

// Builds the palette and the tiles of every record; 0, or the error code after the class's
// message (then palette and tiles are gone). Nothing happens without a device behind `image`.
uint32_t CreateLitImages(ImageBuffer* image, std::unique_ptr<PaletteHandle>& palette,
                         const std::vector<CPImageRecord*>& records, const LitNames& names, uint32_t flags, int idNum);
// Frees every tile (leaving the palette first) and empties the list.
void FreeLitTiles(PaletteHandle* palette, std::vector<std::unique_ptr<TextureHandle>>& tiles);
// Frees the tiles of every record, then the palette.
void FreeLitImages(std::unique_ptr<PaletteHandle>& palette, const std::vector<CPImageRecord*>& records);
