#pragma once
// Pixel formats, surface capabilities and results of the video layer (VideoSurface.h,
// VideoDisplay.h). Surfaces keep their pixels in CPU memory in one of these formats: 16-bit
// 5-6-5, 5-5-5 (x1555), 1-5-5-5, 4-4-4-4, 32-bit 8-8-8-8 (x888) and 8-bit palettised. A pixel
// is one little-endian word of its bit count; the masks say where each channel sits in it.
#include <cstdint>

#include "platform/Rect.h"

namespace platform::video {

struct PixelFormat {
  uint32_t bitCount = 0;
  uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
  bool palettized = false;

  uint32_t BytesPerPixel() const { return (bitCount + 7) / 8; }
  bool operator==(const PixelFormat&) const = default;
};

inline constexpr PixelFormat kFormat565{16, 0xF800, 0x07E0, 0x001F, 0, false};
inline constexpr PixelFormat kFormat555{16, 0x7C00, 0x03E0, 0x001F, 0, false};
inline constexpr PixelFormat kFormat1555{16, 0x7C00, 0x03E0, 0x001F, 0x8000, false};
inline constexpr PixelFormat kFormat4444{16, 0x0F00, 0x00F0, 0x000F, 0xF000, false};
inline constexpr PixelFormat kFormatX888{32, 0xFF0000, 0x00FF00, 0x0000FF, 0, false};
inline constexpr PixelFormat kFormat8888{32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, false};
inline constexpr PixelFormat kFormatPalette8{8, 0, 0, 0, 0, true};

struct DisplayMode {
  int width = 0, height = 0, depth = 0;
  bool operator==(const DisplayMode&) const = default;
};

// The display format of a mode's colour depth: 16 → 5-6-5, 32 → x888, 8 → palettised.
PixelFormat DisplayFormatOfDepth(uint32_t depth);

// Surface capability bits, asked for at creation and reported in a surface's description.
namespace Caps {
enum : uint32_t {
  backBuffer = 0x4,
  complex = 0x8,
  flip = 0x10,
  offscreenPlain = 0x40,
  primarySurface = 0x200,
  systemMemory = 0x800,
  texture = 0x1000,
  device3D = 0x2000,
  videoMemory = 0x4000,
  zBuffer = 0x20000,
  mipMap = 0x400000,  // a level of a mip chain (with complex: the chain's top)
  localVideoMemory = 0x10000000,
};
}  // namespace Caps

// Second capability bits of textures: how the owner means to use them. Recorded in the surface's
// description; surfaces live in CPU memory whatever they say.
namespace Caps2 {
enum : uint32_t { hintDynamic = 0x4, hintStatic = 0x8, textureManage = 0x10, doNotPersist = 0x200000 };
}  // namespace Caps2

// Results. Every failing call says why; ResultText names it for the log.
enum class Result : uint32_t {
  ok = 0,
  generic = 0x8A000001,
  invalidParams = 0x8A000002,
  invalidRect = 0x8A000003,
  invalidMode = 0x8A000004,
  outOfMemory = 0x8A000005,
  outOfVideoMemory = 0x8A000006,
  surfaceLost = 0x8A000007,
  surfaceBusy = 0x8A000008,
  wasStillDrawing = 0x8A000009,
  notFound = 0x8A00000A,
  cannotAttachSurface = 0x8A00000B,
  noCooperativeLevel = 0x8A00000C,
  unsupported = 0x8A00000D,
  noDevice = 0x8A00000E,
  notLocked = 0x8A00000F,
  inScene = 0x8A000010,     // a scene is begun already
  notInScene = 0x8A000011,  // no scene is begun
};

inline bool Failed(Result result) { return result != Result::ok; }
const char* ResultText(Result result);

}  // namespace platform::video
