/*
 * Creates a texture's surface, fills it from palette indices and refills it when the palette
 * changes or the surface is lost. Create settles the size, the memory placement and the format,
 * and leaves the format code that Load needs to convert the key colour. Load then either holds on
 * to the texels or lends them to a single Reload, which locks the surface, converts through a
 * table of 256 pixels and rebuilds the mip levels. The order is therefore palette attached,
 * Create, Load, and after that Reload or RestoreLost as often as needed.
 */
#include "graphics/device/TextureHandle.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include "app/ConfigVars.h"
#include "app/crash/DebugPointers.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/Texture.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

namespace video = platform::video;
using video::Result;

namespace {

// Key colours arrive with red in the low byte while ToFormat expects blue there, so 0x000000FF
// (red) becomes 0x00FF0000. Alpha and green stay in place.
constexpr uint32_t SwapRedBlue(uint32_t colour) {
  return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

// A power of two at least as large (1 for 0 and below).
int NextPowerOfTwo(int value) {
  return value <= 1 ? 1 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

// Gives 8 for 256 and 7 for 255; Create uses it as the upper limit on requested mip levels.
int HighestBitIndex(int value) { return value <= 0 ? 0 : std::bit_width(static_cast<unsigned>(value)) - 1; }

int FormatCodeOf(const video::PixelFormat& format) {
  if (format == video::kFormat8888) return TextureHandle::kA8R8G8B8;
  if (format == video::kFormatX888) return TextureHandle::kX8R8G8B8;
  if (format == video::kFormat565) return TextureHandle::kR5G6B5;
  if (format == video::kFormat555) return TextureHandle::kX1R5G5B5;
  if (format == video::kFormatPalette8) return TextureHandle::kPalette8;
  if (format == video::kFormat1555) return TextureHandle::kA1R5G5B5;
  if (format == video::kFormat4444) return TextureHandle::kA4R4G4B4;
  return TextureHandle::kOtherFormat;
}

// A 0xAARRGGBB colour in a 16-bit format of the given code; the colour itself for the others.
uint32_t ToFormat(uint32_t argb, int code) {
  // Low bits are cut off, not rounded: 0xFFFF8040 in 5-6-5 is 31 << 11 | 32 << 5 | 8, which is
  // 0xFC08. Alpha in 1-5-5-5 is set from 128 upwards.
  const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  switch (code) {
    case TextureHandle::kR5G6B5: return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case TextureHandle::kX1R5G5B5: return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case TextureHandle::kA1R5G5B5: return (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case TextureHandle::kA4R4G4B4: return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
    default: return argb;
  }
}

// What a keyed texture shows where its key colour was: transparent mid-grey, so that filtering
// does not bleed the key colour into its neighbours.
uint32_t KeyReplacement(int code) {
  switch (code) {
    case TextureHandle::kA8R8G8B8:
    case TextureHandle::kX8R8G8B8: return 0x00808080;
    case TextureHandle::kA1R5G5B5: return 0x4210;
    case TextureHandle::kA4R4G4B4: return 0x0888;
    default: return 0;
  }
}

// Zero doubles as "no replacement", so on 5-6-5 and x-5-5-5 surfaces, which have no alpha, keyed
// texels keep their own colour.
bool HasKeyReplacement(int code) { return KeyReplacement(code) != 0; }

// The debug colours of mip levels 0 to 13 (red in the low byte).
constexpr uint32_t kMipLevelColours[14] = {0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                                           0xFF00FFFF, 0xFFFF00FF, 0xFF808080, 0xFF800000, 0xFF008000,
                                           0xFF000080, 0xFF808000, 0xFF008080, 0xFF800080};

// A colour (red in the low byte) as a pixel of the format: each channel's top bits in its mask.
uint32_t PixelOf(uint32_t colour, const video::PixelFormat& format) {
  if (format.palettized) return colour;
  const auto place = [](uint32_t value8, uint32_t mask) -> uint32_t {
    if (mask == 0) return 0;
    const int bits = std::popcount(mask);
    // Scales the 8-bit channel to the width of the mask: 0xFF under a 5-bit mask becomes 31, and
    // masks wider than 8 bits shift it up instead. countr_zero then moves it to the mask's lowest
    // bit.
    const uint32_t value = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return (value << std::countr_zero(mask)) & mask;
  };
  return place(colour & 0xFF, format.redMask) | place((colour >> 8) & 0xFF, format.greenMask) |
         place((colour >> 16) & 0xFF, format.blueMask) | place(colour >> 24, format.alphaMask);
}

// Converts rows of indices through a table of pixels of type Pixel.
template <class Pixel>
void ConvertRows(const uint8_t* source, int sourcePitch, uint8_t* target, int32_t targetPitch, int width, int height,
                 const Pixel* table) {
  // When both sides are packed without gaps, the picture is treated as one long row. Any padding
  // in either pitch has to be stepped over row by row.
  if (sourcePitch == width && targetPitch == width * static_cast<int32_t>(sizeof(Pixel))) {
    width *= height;
    height = 1;
  }
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = source + static_cast<ptrdiff_t>(y) * sourcePitch;
    uint8_t* to = target + static_cast<ptrdiff_t>(y) * targetPitch;
    for (int x = 0; x < width; ++x) std::memcpy(to + static_cast<size_t>(x) * sizeof(Pixel), &table[from[x]], sizeof(Pixel));
  }
}

// Locks the whole surface, restoring it once when it was lost.
Result LockSurface(video::Surface& surface, uint8_t** pixels) {
  Result locked = surface.Lock(pixels);
  if (locked == Result::surfaceLost && !Failed(surface.Restore())) locked = surface.Lock(pixels);
  return locked;
}

}  // namespace

TextureHandle::TextureHandle() = default;

TextureHandle::~TextureHandle() {
  if (!DebugIsBadReadPtr(surface.get(), sizeof(video::Surface))) surface.reset();
  // The palette handle tracks the textures drawn through it, so this one has to leave before its
  // memory goes.
  if (palette != nullptr) palette->DetachFromTexture(this);
  FreeCopy();
}

void TextureHandle::FreeCopy() {
  // Only a pointer into the handle's own copy is cleared; one to a caller's buffer stays as it is.
  if (copy_ != nullptr && texels == copy_.get()) texels = nullptr;
  copy_.reset();
}

bool TextureHandle::Create(const char* name, uint32_t createFlags, int, int imageW, int imageH, uint32_t surfaceFlags,
                           int mipLevels) {
  flags = createFlags & 0xFFFF;
  imageWidth = imageW;
  imageHeight = imageH;
  const D3DDeviceDesc* caps = Texture::DeviceCaps();
  DXContext* device = Texture::CurrentDevice();
  if (caps == nullptr || DebugIsBadReadPtr(caps, sizeof *caps) || device == nullptr || device->DirectDraw() == nullptr) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TextureHandle::Create - %s: no texture device\n", name);
    return false;
  }
  const bool mipMapped = (flags & TextureFlags::mipMapped) != 0;
  video::SurfaceRequest request;
  request.caps = video::Caps::texture;
  if (mipMapped) request.caps |= video::Caps::mipMap | video::Caps::complex;

  int w = imageW, h = imageH;
  const uint32_t textureCaps = caps->dpcTriCaps.textureCaps;
  // Rounding comes before squaring, so the square side is a power of two as well: a 100 x 60 image
  // becomes 128 x 64, then 128 x 128 on a square-only device.
  if (mipMapped || (textureCaps & TextureCaps::pow2) != 0) {
    w = NextPowerOfTwo(w);
    h = NextPowerOfTwo(h);
  }
  // For a height of 256 the limit is 8, so a request for 10 levels gets 8. The outer max keeps at
  // least one level for an image of height 1, whose highest bit index is 0.
  if (mipMapped && mipLevels > 0) request.mipLevels = std::max(1, std::min(mipLevels, HighestBitIndex(imageH)));
  if (w != h && (textureCaps & TextureCaps::squareOnly) != 0) w = h = std::max(w, h);
  request.width = w;
  request.height = h;

  // A render target overrides the caller's placement: it is unmanaged, in the display's format
  // unless the flags below pick another, and in video memory on a hardware device.
  if ((surfaceFlags & TextureSurfaceFlags::renderTarget) != 0) {
    surfaceFlags |= TextureSurfaceFlags::notManaged | TextureSurfaceFlags::displayFormat;
    if (device->DeviceKind() >= DXContext::kHardware) surfaceFlags |= TextureSurfaceFlags::videoMemory;
    request.caps |= video::Caps::device3D;
  }
  // Device kinds below hardware get system memory whatever the surface flags say. On hardware,
  // managed is the default, and the videoMemory flag counts only together with notManaged.
  if (device->DeviceKind() < DXContext::kHardware) {
    request.caps |= video::Caps::systemMemory;
  } else if ((surfaceFlags & TextureSurfaceFlags::notManaged) == 0) {
    request.caps2 |= video::Caps2::textureManage;
    if (g_bEnableNonPersistentTextures) request.caps2 |= video::Caps2::doNotPersist;
  } else if ((surfaceFlags & TextureSurfaceFlags::videoMemory) != 0) {
    request.caps |= video::Caps::videoMemory;
  }
  if ((surfaceFlags & TextureSurfaceFlags::staticHint) != 0) request.caps2 |= video::Caps2::hintStatic;
  if ((surfaceFlags & TextureSurfaceFlags::dynamicHint) != 0) request.caps2 |= video::Caps2::hintDynamic;

  const TextureFormatSet& formats = Texture::Formats();
  video::PixelFormat format = formats.base;
  // The palettised flag describes the source texels, not the surface: such a texture may land in
  // any of the four formats, and the display format is not considered for it.
  if ((flags & TextureFlags::palettised) != 0) {
    const bool alpha = (flags & TextureFlags::alpha) != 0, key = (flags & TextureFlags::chromaKey) != 0;
    format = alpha && key ? formats.alphaKey : alpha ? formats.alpha : key ? formats.key : formats.base;
  } else if (flags == TextureFlags::alpha) {
    format = formats.alpha;
  } else if ((surfaceFlags & TextureSurfaceFlags::displayFormat) != 0) {
    format = video::DisplayFormatOfDepth(static_cast<uint32_t>(device->DirectDraw()->GetDisplayMode().depth));
  }
  request.format = &format;

  // The handle lets go of its previous surface first, so that it does not hold two while the new
  // one is being made.
  surface.reset();
  video::Display& display = *device->DirectDraw();
  Result made = display.CreateSurface(request, surface);
  if (made == Result::outOfVideoMemory) {
    MonoPrint("TextureHandle::Create - EVICTING MANAGED TEXTURES !!\n");
    display.EvictManagedTextures();
    made = display.CreateSurface(request, surface);
  }
  if (Failed(made)) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TextureHandle::Create - %s: CreateSurface failed (%s)\n", name,
             video::ResultText(made));
    surface.reset();
    return false;
  }
  formatCode = FormatCodeOf(format);
  width = surface->Desc().width;
  height = surface->Desc().height;
  // Only a palette attached before Create is set on the surface here.
  if (formatCode == kPalette8 && palette != nullptr) surface->SetPalette(palette->DevicePalette());
  return true;
}

bool TextureHandle::Load(uint32_t keyColour, const uint8_t* source, bool deferUpload, bool keepCallersBuffer,
                         int pitch) {
  if (source == nullptr) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TextureHandle::Load - Can't load texture - no TexBuffer\n");
    return false;
  }
  // The key is stored in the surface's own format because ConvertInto compares it with converted
  // pixels. Create must have run first, as it sets formatCode.
  chromaKey = ToFormat(SwapRedBlue(keyColour), formatCode);
  sourcePitch = pitch == -1 ? imageWidth : pitch;
  if ((flags & TextureFlags::palettised) != 0 && formatCode != kPalette8) {
    // The old copy is freed before the source is read, so the source must not point into it.
    FreeCopy();
    if (keepCallersBuffer) {
      // The handle only borrows this buffer: the caller must keep it alive and in place for as
      // long as a reload may happen.
      texels = source;
    } else {
      // The last row ends at the image's width: a tile cut from a wider picture has no more.
      const size_t rows = static_cast<size_t>(std::max(imageHeight, 0));
      // A tile 44 wide and 10 high cut from a picture 300 wide needs 9 * 300 + 44 = 2744 bytes;
      // copying 10 * 300 could read past the end of the picture.
      const size_t bytes = rows == 0 ? 0
                                     : (rows - 1) * static_cast<size_t>(std::max(sourcePitch, 0)) +
                                           static_cast<size_t>(std::max(imageWidth, 0));
      copy_.reset(new (std::nothrow) uint8_t[bytes]);
      if (copy_ == nullptr) return false;
      std::memcpy(copy_.get(), source, bytes);
      texels = copy_.get();
    }
    // After a failed conversion neither the copy nor a caller's pointer is kept, so a later Reload
    // cannot use them.
    if (!deferUpload && !Reload()) {
      FreeCopy();
      texels = nullptr;
      return false;
    }
    return true;
  }
  FreeCopy();
  // The source is lent for this one call and the pointer is cleared whatever the result, so the
  // caller may free its buffer afterwards.
  texels = source;
  const bool reloaded = Reload();
  texels = nullptr;
  return reloaded;
}

void TextureHandle::ConvertInto(uint8_t* pixels, int32_t pitch) const {
  // The surface may be larger than the image after rounding, or differ from what was asked. Taking
  // the smaller size keeps both the reads and the writes in bounds; texels beyond the image are
  // not written.
  const int w = std::min(imageWidth, width), h = std::min(imageHeight, height);
  if (w <= 0 || h <= 0) return;
  if (formatCode == kPalette8) {
    for (int y = 0; y < h; ++y) {
      std::memcpy(pixels + static_cast<ptrdiff_t>(y) * pitch, texels + static_cast<ptrdiff_t>(y) * sourcePitch,
                  static_cast<size_t>(w));
    }
    return;
  }
  // Colour conversion needs an attached palette; without one the surface's contents are left
  // alone.
  if (palette == nullptr) return;
  const uint32_t* entries = palette->ConvertedEntries();
  // The key colour is only replaced on textures that have one.
  const bool keyed = (flags & TextureFlags::chromaKey) != 0 && HasKeyReplacement(formatCode);
  switch (formatCode) {
    case kA8R8G8B8:
    case kX8R8G8B8: {
      uint32_t table[256];
      // All 32 bits are compared, alpha included, so an entry with the key's red, green and blue
      // but another alpha is not replaced.
      for (int i = 0; i < 256; ++i) table[i] = keyed && entries[i] == chromaKey ? KeyReplacement(formatCode) : entries[i];
      ConvertRows(texels, sourcePitch, pixels, pitch, w, h, table);
      break;
    }
    case kR5G6B5:
    case kX1R5G5B5:
    case kA1R5G5B5:
    case kA4R4G4B4: {
      uint16_t table[256];
      for (int i = 0; i < 256; ++i) {
        // The comparison follows the reduction, so colours that merge with the key count as the
        // key: in 4-4-4-4, blue values 0xF0 and 0xFF both become 15.
        const uint32_t pixel = ToFormat(entries[i], formatCode);
        table[i] = static_cast<uint16_t>(keyed && pixel == chromaKey ? KeyReplacement(formatCode) : pixel);
      }
      ConvertRows(texels, sourcePitch, pixels, pitch, w, h, table);
      break;
    }
    default: break;
  }
}

bool TextureHandle::Reload() {
  if ((flags & TextureFlags::palettised) == 0) return true;
  if (texels == nullptr || surface == nullptr || DebugIsBadReadPtr(surface.get(), sizeof(video::Surface))) return false;
  if (sourcePitch < imageWidth) return false;  // rows would overlap past the texels' end
  uint8_t* pixels = nullptr;
  if (const Result locked = LockSurface(*surface, &pixels); Failed(locked)) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TextureHandle::Reload - Lock failed (%s)\n", video::ResultText(locked));
    return false;
  }
  ConvertInto(pixels, surface->Desc().pitch);
  // Unlocked before the mip levels are built, because they are blitted from this surface.
  surface->Unlock();
  if ((flags & TextureFlags::mipMapped) != 0) BuildMipChain();
  return true;
}

void TextureHandle::BuildMipChain() {
  if (surface == nullptr) return;
  if (g_bShowMipUsage) {
    int level = 0;
    // The walk stops after 14 levels at the latest, the size of the colour table.
    for (std::shared_ptr<video::Surface> at = surface; at != nullptr && level < 14; ++level) {
      at->Blt(nullptr, nullptr, nullptr, video::BltFlags::colorFill | video::BltFlags::wait,
              PixelOf(kMipLevelColours[level], at->Desc().format));
      std::shared_ptr<video::Surface> next;
      at->GetAttachedSurface(video::Caps::mipMap, next);
      at = next;
    }
    return;
  }
  std::shared_ptr<video::Surface> above = surface;
  // Each level is scaled from the one just filled, so the order must run from the top down. The
  // loop ends when no smaller level is attached; a failed blit leaves the remaining levels as they
  // were.
  for (std::shared_ptr<video::Surface> below; !Failed(above->GetAttachedSurface(video::Caps::mipMap, below));
       above = below) {
    if (const Result filled = below->Blt(nullptr, above.get(), nullptr, video::BltFlags::wait); Failed(filled)) {
      LogPrint(LogCat::graphics, LogLevel::warn, "TextureHandle - mip level Blt failed (%s)\n", video::ResultText(filled));
      return;
    }
  }
}

void TextureHandle::RestoreLost() {
  if (surface == nullptr || surface->IsLost() != Result::surfaceLost) return;
  // Restoring brings back the memory but not the picture, so the surface is filled again. That
  // depends on texels still held since Load.
  if (!Failed(surface->Restore())) Reload();
}

void TextureHandle::Clear() {
  if (surface == nullptr) return;
  uint8_t* pixels = nullptr;
  if (Failed(LockSurface(*surface, &pixels))) return;
  const video::SurfaceDesc& desc = surface->Desc();
  // Only the image's columns are cleared, over the surface's full height: an image 100 wide on a
  // 128-wide 16-bit surface clears 200 bytes a row. Held texels are untouched, so a later Reload
  // brings the picture back.
  const size_t rowBytes =
      static_cast<size_t>(std::clamp(imageWidth, 0, desc.width)) * desc.format.BytesPerPixel();
  if (rowBytes == static_cast<size_t>(desc.pitch)) {
    std::memset(pixels, 0, rowBytes * static_cast<size_t>(desc.height));
  } else {
    for (int y = 0; y < desc.height; ++y) std::memset(pixels + static_cast<ptrdiff_t>(y) * desc.pitch, 0, rowBytes);
  }
  surface->Unlock();
  if ((flags & TextureFlags::mipMapped) != 0) BuildMipChain();
}
