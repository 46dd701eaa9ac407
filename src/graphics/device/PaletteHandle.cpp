/*
 * Keeps a device palette, a red-blue swapped copy of its entries and the textures drawn through it
 * in step. Load fills the first two and then has the textures reload. The attached textures are
 * held as plain pointers that this class does not own, so a texture has to be detached before it
 * is destroyed.
 */
#include "graphics/device/PaletteHandle.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoPalette.h"

namespace video = platform::video;

namespace {

// Its own inverse, which is why Load can use it in both directions: 0xFF102040 becomes 0xFF402010
// and back again.
constexpr uint32_t SwapRedBlue(uint32_t entry) {
  return (entry & 0xFF00FF00u) | ((entry & 0xFFu) << 16) | ((entry >> 16) & 0xFFu);
}

}  // namespace

PaletteHandle::PaletteHandle(video::Display* display, int entryCount) {
  if (display == nullptr) {
    entryCount_ = entryCount;
    return;
  }
  uint32_t caps = video::PaletteCaps::bits8;
  if (entryCount == 256) caps |= video::PaletteCaps::allow256;
  const std::array<uint32_t, 256> zero{};
  if (const video::Result made = display->CreatePalette(caps, zero.data(), devicePalette_); Failed(made)) {
    LogPrint(LogCat::graphics, LogLevel::warn, "PaletteHandle - CreatePalette failed (%s)\n", video::ResultText(made));
    // entryCount_ stays 0 after a failed creation, unlike the case without a display, where the
    // requested count is kept.
    return;
  }
  entryCount_ = entryCount;
}

PaletteHandle::~PaletteHandle() {
  // Walks attached_ itself, so ClearPalette must not add to or remove from the list.
  for (TextureHandle* handle : attached_) handle->ClearPalette();
  attached_.clear();
}

void PaletteHandle::Load(int first, int count, const uint32_t* entries) {
  if (devicePalette_ == nullptr || entries == nullptr) return;
  first = std::clamp(first, 0, 256);
  // Keeps first + count within 256: first 250 with count 20 loads 6 entries.
  count = std::clamp(count, 0, 256 - first);
  std::array<uint32_t, 256> device;
  // The address tells the two cases apart. The handle's own table is read from index `first`,
  // whereas a caller's array is read from its start, its element 0 going to slot `first`.
  if (entries == converted_.data()) {
    // A refill from the converted entries: the device takes them back in the palette's order.
    for (int i = 0; i < count; ++i) device[static_cast<size_t>(i)] = SwapRedBlue(converted_[static_cast<size_t>(first + i)]);
  } else {
    std::copy(entries, entries + count, device.begin());
    for (int i = 0; i < count; ++i) converted_[static_cast<size_t>(first + i)] = SwapRedBlue(entries[i]);
  }
  if (Failed(devicePalette_->SetEntries(static_cast<uint32_t>(first), static_cast<uint32_t>(count), device.data()))) {
    return;
  }
  for (TextureHandle* handle : attached_) handle->Reload();
}

void PaletteHandle::AttachToTexture(TextureHandle* handle) {
  if (handle == nullptr || std::find(attached_.begin(), attached_.end(), handle) != attached_.end()) return;
  attached_.push_back(handle);
  handle->SetPalette(this);
}

void PaletteHandle::DetachFromTexture(TextureHandle* handle) {
  const auto found = std::find(attached_.begin(), attached_.end(), handle);
  // A texture that is not in the list is left alone, so one drawn through another palette does not
  // lose it here.
  if (found == attached_.end()) return;
  attached_.erase(found);
  handle->ClearPalette();
}
