#pragma once
// Lit image data: what a cockpit piece draws through the 3D device. Each image (a light's state,
// a digit, a surface) is an 8-bit record cut from the cockpit art; CreateLitImages makes one
// device palette for the object and, per record, one texture, or a grid of tiles where the image
// is larger than the device's largest texture (graphics/device/TextureTiles.h).
// It is all or nothing: an error frees every tile and the palette again.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/device/TextureTiles.h"

class ImageBuffer;
class PaletteHandle;
class TextureHandle;

inline constexpr uint32_t kLitKeyColour = 0xFFFF0000u;
inline constexpr uint32_t kLitFlagsTransparent = 224;
inline constexpr uint32_t kLitFlagsOpaque = 160;

// One image of an object: its size, its tiles once lit, its 8-bit pixels (row after row).
struct CPImageRecord {
  int width = 0, height = 0;
  std::vector<std::unique_ptr<TextureHandle>> tiles;
  std::vector<uint8_t> pixels;
};

// What a class calls its textures and its faults.
struct LitNames {
  const char* single = "";       // "CPLight"
  const char* tile = "";         // "CPLight - Tile"
  const char* coordinates = "";  // "CPLight::CreateLit - Light %d/%d error in coordinates", or empty
  const char* error = "";        // "CPLight::CreateLit - ID = %d, Error 0x%X (%s)\n"
  bool errorNamesId = false;     // the error message's first number is the object's idNum
};

// Builds the palette and the tiles of every record; 0, or the error code after the class's
// message (then palette and tiles are gone). Nothing happens without a device behind `image`.
uint32_t CreateLitImages(ImageBuffer* image, std::unique_ptr<PaletteHandle>& palette,
                         const std::vector<CPImageRecord*>& records, const LitNames& names, uint32_t flags, int idNum);
// Frees the tiles of every record, then the palette.
void FreeLitImages(std::unique_ptr<PaletteHandle>& palette, const std::vector<CPImageRecord*>& records);
