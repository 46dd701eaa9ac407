#pragma once
// Textures and palettes: what every texture the renderers, the cockpit and the menus draw is
// made of.
//
//   Texture        a square image read from an image file (palette indices), its Palette and its
//                  TextureHandle; many are static objects of other subsystems
//   Palette        a reference-counted 256-entry colour table (Palette.h), relit by light colours
//   PaletteHandle  the device palette made from it and the textures drawn through it
//   TextureHandle  one device texture, filled from palette indices (TextureHandle.h)
//
// Texels are always 8-bit palette indices, converted on the CPU into the format the device
// offers; textures are made square and power-of-two where the device (or mip-mapping) asks for
// it. The module state below is set once per device: the texture folder, the device, a copy of
// its capabilities and four texture formats chosen from the device's list by the player's
// texture depth choice (base, key, alpha and alpha-key; see TextureFormats.cpp).
//
// Cost: loading reads and decodes the file once; creating makes one surface and converts the
// texels once; a relight of a palette converts every texture attached to it again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/VideoFormat.h"

class DXContext;
class Palette;
class TextureHandle;
struct D3DDeviceDesc;

// The four formats textures are made in, by their flags (TextureFlags): base (neither alpha nor
// key), key, alpha, alpha-key. A slot the device offers nothing for has bit count 0.
struct TextureFormatSet {
  platform::video::PixelFormat base, key, alpha, alphaKey;
};

class Texture {
 public:
  Texture();
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Module set-up on a device: the texture folder (at most 254 characters; a longer one ends the
  // program with "Texture path name overflow!"), which gets a backslash when it has none; the
  // device; the capabilities and the four formats.
  static void SetupForDevice(DXContext* context, const char* path);
  static void CleanupForDevice();
  static bool IsSetup();
  static const std::string& TexturePath();
  static DXContext* CurrentDevice();
  // The device Palette::Activate makes device palettes on (cleared separately at clean-up).
  static DXContext* PaletteDevice();
  static const D3DDeviceDesc* DeviceCaps();
  static const TextureFormatSet& Formats();

  // Reads the image (with `prefixWithPath`, from the texture folder), its flags OR `extraFlags`.
  // The image must be square; its palette becomes the texture's Palette, unless the texture has
  // one already, which it then shares. False with a logged error: "Unrecognized image type",
  // "Failed texture open", "Failed texture read", "Texture isn't square".
  bool LoadImage(const char* fileName, uint32_t extraFlags = 0, bool prefixWithPath = true);
  // Makes the TextureHandle: palettised textures through their Palette's device palette.
  bool CreateTexture(const char* name);
  // LoadImage from the texture folder, then CreateTexture named by the file; false only when the
  // image failed.
  bool LoadAndCreate(const char* fileName, uint32_t extraFlags = 0);
  // Converts the image into the handle again; false without either.
  bool ReloadTexels();
  // The image goes; without a handle, the palette too.
  void FreeImage();
  // The handle goes; without an image, the palette too.
  void FreeTexture();
  void FreePalette();

  bool HasImage() const { return !image.empty(); }

  int size = 0;                 // width and height in texels
  std::vector<uint8_t> image;   // size x size palette indices, or none
  Palette* palette = nullptr;   // shared by reference count
  uint32_t flags = 0;           // TextureFlags
  uint32_t chromaColour = 0;    // red in the low byte
  std::unique_ptr<TextureHandle> handle;
};
