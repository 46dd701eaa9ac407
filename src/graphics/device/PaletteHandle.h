#pragma once
// One device palette of 256 entries, a converted copy of its entries (0xAARRGGBB words) and the
// textures drawn through it. Loading new entries refills every attached texture, in the order
// they were attached: a relight costs one conversion of every attached texture's texels.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::video {
class Display;
class Palette;
}  // namespace platform::video
class TextureHandle;

class PaletteHandle {
 public:
  // The device palette is made on the display (8-bit, all 256 entries when the count is 256),
  // from zero entries; without a display there is none and loads change nothing.
  PaletteHandle(platform::video::Display* display, int entryCount);
  // Every attached texture forgets this palette.
  ~PaletteHandle();
  PaletteHandle(const PaletteHandle&) = delete;
  PaletteHandle& operator=(const PaletteHandle&) = delete;

  // Takes `count` entries (red in the low byte) from `first` into the device palette and the
  // converted entries, then reloads every attached texture.
  void Load(int first, int count, const uint32_t* entries);
  // Each texture at most once; it learns this palette.
  void AttachToTexture(TextureHandle* handle);
  void DetachFromTexture(TextureHandle* handle);

  const std::shared_ptr<platform::video::Palette>& DevicePalette() const { return devicePalette_; }
  // 0xAARRGGBB: red and blue swapped against the palette's order.
  const uint32_t* ConvertedEntries() const { return converted_.data(); }
  int EntryCount() const { return entryCount_; }
  const std::vector<TextureHandle*>& Attached() const { return attached_; }

 private:
  std::shared_ptr<platform::video::Palette> devicePalette_;
  std::vector<TextureHandle*> attached_;
  int entryCount_ = 0;
  std::array<uint32_t, 256> converted_{};
};
