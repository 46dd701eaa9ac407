#pragma once
// One texture on the current device: its surface and what it was made from.
//
// Here the handle is the record the rendering context reads (the surface it binds and the sizes
// it maps texture coordinates with); creating, filling and refilling handles through their
// palettes belongs with the textures and palettes, which fill these fields.
#include <cstdint>
#include <memory>

namespace platform::video {
class Surface;
}
class PaletteHandle;

class TextureHandle {
 public:
  // Surface formats by their codes.
  enum FormatCode : int {
    kA8R8G8B8 = 2, kX8R8G8B8 = 3, kR5G6B5 = 4, kX1R5G5B5 = 5, kPalette8 = 7, kA1R5G5B5 = 8, kA4R4G4B4 = 10,
  };

  TextureHandle();
  ~TextureHandle();
  TextureHandle(const TextureHandle&) = delete;
  TextureHandle& operator=(const TextureHandle&) = delete;

  std::shared_ptr<platform::video::Surface> surface;  // the texture surface, or none
  int formatCode = 0;
  int imageWidth = 0, imageHeight = 0;  // as asked
  int width = 0, height = 0;            // the surface's, after rounding
  uint32_t flags = 0;
  uint32_t chromaKey = 0;
  PaletteHandle* palette = nullptr;
  uint8_t* texels = nullptr;
  bool ownsTexels = false;
  int sourcePitch = -1;  // -1: the image width
};
