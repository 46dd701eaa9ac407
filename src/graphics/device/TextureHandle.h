#pragma once
// One texture on the current device: its surface, and the palette-index texels it was filled
// from, so that it can be filled again after a palette change or a lost surface.
//
// Texels are always 8-bit indices; Reload converts them on the CPU through the converted entries
// of the attached PaletteHandle into the surface's format (5-6-5, 1-5-5-5, 4-4-4-4, x888, 8888,
// or the indices themselves on a palettised surface), then fills the mip levels below from the
// top one. The conversion is one table lookup a texel (the key colour's replacement is folded
// into the table once a reload); the surface goes up to the GPU when it is next drawn.
//
// The creation and filling rules are those of Texture.h's module: the device and the formats
// chosen by Texture::SetupForDevice.
#include <cstdint>
#include <memory>

namespace platform::video {
class Surface;
}
class PaletteHandle;

// The flag bits of a Texture and of the handle made for it.
namespace TextureFlags {
enum : uint32_t { mipMapped = 0x1, chromaKey = 0x20, alpha = 0x40, palettised = 0x80 };
}
// How a handle's surface is meant to be used (Create's surface flags).
namespace TextureSurfaceFlags {
enum : uint32_t {
  dynamicHint = 0x01, staticHint = 0x02, notManaged = 0x04, videoMemory = 0x08, renderTarget = 0x10,
  displayFormat = 0x20,
};
}

class TextureHandle {
 public:
  // Surface formats by their codes; any other format gets kOtherFormat and is never filled.
  enum FormatCode : int {
    kOtherFormat = 0, kA8R8G8B8 = 2, kX8R8G8B8 = 3, kR5G6B5 = 4, kX1R5G5B5 = 5, kPalette8 = 7, kA1R5G5B5 = 8,
    kA4R4G4B4 = 10,
  };

  TextureHandle();
  // Releases the surface, leaves its palette handle and frees its own copy of the texels.
  ~TextureHandle();
  TextureHandle(const TextureHandle&) = delete;
  TextureHandle& operator=(const TextureHandle&) = delete;

  // Makes the surface. Sizes that are not powers of two are raised to the next one when the
  // texture is mip-mapped or the device demands it, and made square on a square-only device; a
  // mip-mapped texture gets `mipLevels` levels (0: the whole chain), at most the index of the
  // highest bit of the height. The name and the bits per pixel do not matter. False (logged)
  // when there is no device or the surface cannot be made: out of video memory, managed textures
  // are evicted and the surface asked for once more.
  bool Create(const char* name, uint32_t flags, int bitsPerPixel, int width, int height, uint32_t surfaceFlags = 0,
              int mipLevels = 0);
  // Takes the key colour (red in the low byte) and the texels, image height rows `sourcePitch`
  // bytes apart (-1: the image width). A palettised handle on a converting surface keeps the
  // texels for later reloads: the caller's buffer when `keepCallersBuffer`, else its own copy;
  // unless `deferUpload`, it converts them now. Any other handle converts them once and forgets
  // them. False when there are no texels or the conversion failed.
  bool Load(uint32_t keyColour, const uint8_t* texels, bool deferUpload = false, bool keepCallersBuffer = false,
            int sourcePitch = -1);
  // Converts the texels into the surface and refills the mip levels. True at once for a handle
  // without the palettised flag (its owner fills it).
  bool Reload();
  // A lost surface is restored and reloaded.
  void RestoreLost();
  // Zero texels, and the mip levels rebuilt.
  void Clear();

  void SetPalette(PaletteHandle* handle) { palette = handle; }
  void ClearPalette() { palette = nullptr; }
  bool OwnsTexels() const { return copy_ != nullptr; }

  std::shared_ptr<platform::video::Surface> surface;  // the texture surface, or none
  int formatCode = kOtherFormat;
  int imageWidth = 0, imageHeight = 0;  // as asked
  int width = 0, height = 0;            // the surface's, after rounding
  uint32_t flags = 0;                   // the creation flags' 16 low bits
  uint32_t chromaKey = 0;               // in the surface's format
  PaletteHandle* palette = nullptr;
  const uint8_t* texels = nullptr;
  int sourcePitch = -1;  // -1: the image width

 private:
  void FreeCopy();
  // Fills every mip level below the top from the one above it (or with the levels' colours
  // while g_bShowMipUsage is set).
  void BuildMipChain();
  void ConvertInto(uint8_t* pixels, int32_t pitch) const;

  std::unique_ptr<uint8_t[]> copy_;
};
