#pragma once
// The texture module set up on the headless display, with the settings and player options the
// texture code reads put back after each test; and reading a texture surface's pixels back.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "LogCapture.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/Texture.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDevice3D.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

// Every level of the graphics category, written to a file of the test's own.
class GraphicsLog : public LogCapture {
 public:
  GraphicsLog() : LogCapture("graphics") { TheLogFile.Configure("graphics all"); }
};

class TextureFixture : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    saved_ = Saved::Take();
    SetupTextures();
  }
  void TearDown() override {
    Texture::CleanupForDevice();
    if (device_.Context() != nullptr && device_.Context()->Device() != nullptr) {
      device_.Context()->Device()->SetTextureFormats(kAllFormats);
    }
    saved_.Put();
    DisplayFixture::TearDown();
  }

  // Texture::SetupForDevice again, with the device offering `formats` and the player's texture
  // depth choice `depth`.
  void SetupTextures(const std::vector<platform::video::PixelFormat>& formats = kAllFormats, int depth = 2,
                     const char* path = "textures") {
    device_.Context()->Device()->SetTextureFormats(formats);
    gPlayerOptions.MapValue = depth;
    Texture::SetupForDevice(device_.Context(), path);
  }
  // The capability copy, for tests that stand in for devices with other texture rules.
  static D3DDeviceDesc& Caps() { return *const_cast<D3DDeviceDesc*>(Texture::DeviceCaps()); }

  // A palette handle on the display loaded with the entries (red in the low byte).
  std::unique_ptr<PaletteHandle> MakePalette(const std::vector<uint32_t>& entries) {
    auto palette = std::make_unique<PaletteHandle>(device_.Context()->DirectDraw().get(), 256);
    std::vector<uint32_t> all(entries);
    all.resize(256);
    palette->Load(0, 256, all.data());
    return palette;
  }

  // The pixels of a surface (or of a mip level of it), row by row, as words of its pixel size.
  static std::vector<uint32_t> SurfacePixels(platform::video::Surface& surface) {
    std::vector<uint32_t> pixels;
    uint8_t* memory = nullptr;
    if (Failed(surface.Lock(&memory))) return pixels;
    const auto& desc = surface.Desc();
    const uint32_t bytes = desc.format.BytesPerPixel();
    for (int y = 0; y < desc.height; ++y) {
      for (int x = 0; x < desc.width; ++x) {
        uint32_t value = 0;
        std::memcpy(&value, memory + y * desc.pitch + x * static_cast<int>(bytes), bytes);
        pixels.push_back(value);
      }
    }
    surface.Unlock();
    return pixels;
  }
  // The mip levels below a surface, top first.
  static std::vector<std::shared_ptr<platform::video::Surface>> MipLevels(platform::video::Surface& top) {
    std::vector<std::shared_ptr<platform::video::Surface>> levels;
    std::shared_ptr<platform::video::Surface> next;
    for (platform::video::Surface* at = &top; !Failed(at->GetAttachedSurface(platform::video::Caps::mipMap, next));
         at = next.get()) {
      levels.push_back(next);
    }
    return levels;
  }

  static inline const std::vector<platform::video::PixelFormat> kAllFormats = {
      platform::video::kFormat565,  platform::video::kFormat1555, platform::video::kFormat4444,
      platform::video::kFormatX888, platform::video::kFormat8888, platform::video::kFormatPalette8};

  struct Saved {
    int32_t mipMapCount, textureDepth;
    bool showMipUsage, nonPersistent, noIsBad;
    static Saved Take() {
      return Saved{g_nMipMapCount, gPlayerOptions.MapValue, g_bShowMipUsage, g_bEnableNonPersistentTextures, g_bNoIsBad};
    }
    void Put() const {
      g_nMipMapCount = mipMapCount;
      gPlayerOptions.MapValue = textureDepth;
      g_bShowMipUsage = showMipUsage;
      g_bEnableNonPersistentTextures = nonPersistent;
      g_bNoIsBad = noIsBad;
    }
  };
  Saved saved_{};
};
