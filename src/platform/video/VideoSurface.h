#pragma once
// A surface: a rectangle of pixels in CPU memory in one pixel format, made by a Display.
//
// Locking hands out the memory itself; blits copy between surfaces of the same pixel size,
// plain, colour-keyed or stretched, clipped to both surfaces. A surface that is presented or
// rendered into also has a GPU image (VideoGpu.h); each side is brought up to date from the
// other only when it is needed: a lock or a CPU blit reads back what the GPU drew, a present or
// a draw uploads only the rectangles the CPU changed since the last upload.
//
// Writing into the display's primary surface shows the result on screen: a flip or a blit into
// it presents (the display may gather writes that come within a few milliseconds into one
// present). Blits are done when the call returns, so the blit status never reports a blit still
// drawing.
//
// A mip-mapped texture (Caps::mipMap | Caps::complex) is a chain: each level is attached to the
// one above it, half its size, and found with GetAttachedSurface(Caps::mipMap). The levels go up
// to the GPU with the top one, as the levels of its one texture.
//
// A palettised surface draws through its palette: entries it was given, or a device palette it
// holds (VideoPalette.h), whose changes it picks up at its next upload.
//
// One thread uses a surface at a time; only the primary surface is also read by the present,
// under the display's lock.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Rect.h"
#include "platform/video/VideoBlit.h"
#include "platform/video/VideoFormat.h"
#include "platform/video/VideoGpu.h"

namespace platform {
class Window;
}

namespace platform::video {

class Display;
class Palette;

struct SurfaceDesc {
  int width = 0, height = 0;
  int32_t pitch = 0;
  PixelFormat format;
  uint32_t caps = 0;
  uint32_t caps2 = 0;      // Caps2 bits, as asked
  uint32_t zBitDepth = 0;  // Z-buffer surfaces
};

namespace BltFlags {
enum : uint32_t { colorFill = 0x400, keySrc = 0x8000, wait = 0x1000000 };
}
namespace BltFastFlags {
enum : uint32_t { srcColorKey = 0x1, wait = 0x10 };
}

class Surface {
 public:
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  const SurfaceDesc& Desc() const { return desc_; }
  Display& Owner() const { return *owner_; }
  bool IsPrimary() const { return (desc_.caps & Caps::primarySurface) != 0; }

  // The whole surface: surfaceLost, or surfaceBusy when it is locked already.
  Result Lock(uint8_t** pixels);
  Result Unlock();
  bool Locked() const { return locked_; }

  // `target` and `source` default to the whole surfaces; different sizes stretch. keySrc uses
  // the source's colour key; colorFill fills `target` with `fillPixel` (no source).
  Result Blt(const Rect* target, Surface* source, const Rect* sourceRect, uint32_t flags, uint32_t fillPixel = 0);
  Result BltFast(int x, int y, Surface* source, const Rect* sourceRect, uint32_t flags);
  Result GetBltStatus() const { return Result::ok; }
  // A flipping primary: exchanges its pixels with its attached back buffer and presents.
  Result Flip();

  void SetColorKey(ColorKey key);
  const ColorKey* SourceColorKey() const { return hasKey_ ? &key_ : nullptr; }
  // 256 entries, red in the low byte.
  Result SetPalette(const uint32_t* entries);
  // Draws through the device palette from now on (none: back to the entries given last).
  Result SetPalette(std::shared_ptr<video::Palette> palette);
  const uint32_t* Palette() const;
  const std::shared_ptr<video::Palette>& DevicePalette() const { return devicePalette_; }
  void SetClipper(Window* window) { clipperWindow_ = window; }
  Window* ClipperWindow() const { return clipperWindow_; }

  Result IsLost() const { return lost_ ? Result::surfaceLost : Result::ok; }
  // Restores the surface and, for the top of a mip chain, its levels.
  Result Restore();
  void MarkLost() { lost_ = true; }

  Result AddAttachedSurface(std::shared_ptr<Surface> surface);
  Result DeleteAttachedSurface(const Surface* surface);
  // The first attached surface whose caps include `caps`; notFound when none.
  Result GetAttachedSurface(uint32_t caps, std::shared_ptr<Surface>& found) const;
  void EnumAttachedSurfaces(const std::function<void(Surface&)>& visit) const;

  // The levels of a mip chain below this one (0 for a surface that is no chain's top).
  int MipLevelsBelow() const;

  // GPU side (inside the display's GL scope): the texture brought up to date; the surface
  // marked as drawn by the GPU (its CPU copy is read back at the next lock or blit).
  const gpu::Image* SyncToGpu();
  void MarkGpuWritten();
  gpu::Image& GpuImage() { return gpu_; }
  bool HasAttachedZBuffer() const;

  PixelView View() { return PixelView{pixels_.data(), desc_.pitch, desc_.width, desc_.height, desc_.format.BytesPerPixel()}; }

 private:
  friend class Display;
  Surface(std::shared_ptr<Display> owner, const SurfaceDesc& desc);
  void SyncToCpu();
  void CpuWritten(const Rect& rect);
  Result CheckUsable() const;
  void UploadMipLevels();
  // The levels of the mip chain below this top, each with its number (1 the first below).
  void ForEachMipLevel(const std::function<void(Surface& level, int number)>& visit) const;

  std::shared_ptr<Display> owner_;
  SurfaceDesc desc_;
  std::vector<uint8_t> pixels_;
  bool locked_ = false, lost_ = false;
  bool hasKey_ = false, hasPalette_ = false;
  ColorKey key_;
  std::vector<uint32_t> palette_;
  std::shared_ptr<video::Palette> devicePalette_;
  uint32_t uploadedPaletteGeneration_ = 0;
  Window* clipperWindow_ = nullptr;
  std::vector<std::shared_ptr<Surface>> attached_;
  gpu::Image gpu_;
  bool cpuValid_ = true, gpuValid_ = false;
  Rect dirty_;  // changed on the CPU since the last upload
  Surface* mipTop_ = nullptr;  // a mip level: the chain's top, told when the level changes
  bool mipLevelsDirty_ = false;
};

}  // namespace platform::video
