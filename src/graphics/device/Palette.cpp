/*
 * Relights a stored 256-entry colour table and sends the result to the device palette. Each
 * relight method copies entries_, changes the copy through LitEntry and passes it to Activate,
 * which makes the PaletteHandle on first use and loads it. Since the copy starts from the stored
 * entries each time, successive lights replace one another instead of multiplying up.
 */
#include "graphics/device/Palette.h"

#include <algorithm>
#include <cstring>

#include "graphics/device/DXContext.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/Texture.h"
#include "graphics/device/TimeOfDayLight.h"

namespace {

constexpr LightColor kNightVisionLight{0.0f, 0.703125f, 0.0f};
// The colours of entries 248 to 255 at dusk and night: the lights' own.
constexpr uint32_t kLightColours[8] = {0xFF0000FF, 0xFF0F30BE, 0xFFFF0000, 0xFFAD0000,
                                       0xFFABD34C, 0xFF9BB432, 0xFF87C5F0, 0xFF61B2EA};

// The product is truncated, then clamped: 200 at 0.703125 is 140.625 and gives 140, while 255 at
// 1.5 is 382 and gives 255.
uint32_t Scaled(uint32_t channel, float factor) {
  // The light is meant to lie in 0 to 1; a brighter one saturates rather than spilling into the
  // next channel.
  const auto value = static_cast<int>(static_cast<float>(channel) * factor);
  return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

}  // namespace

// The entry's own alpha is ignored; callers that want to keep it pass entry >> 24. For example
// 0xFF204080 at half light with alpha 0xFF becomes 0xFF102040.
uint32_t LitEntry(uint32_t entry, const LightColor& light, uint32_t alpha) {
  return Scaled(entry & 0xFF, light.r) | Scaled((entry >> 8) & 0xFF, light.g) << 8 |
         Scaled((entry >> 16) & 0xFF, light.b) << 16 | alpha << 24;
}

Palette::Palette() = default;
Palette::~Palette() = default;

// Reads 256 words from `entries`, so a shorter table must be padded first. The count of 1 is the
// caller's own reference.
void Palette::Setup(const uint32_t* entries) {
  refCount_ = 1;
  std::memcpy(entries_.data(), entries, sizeof entries_);
}

int Palette::Release() {
  // Dropping the handle makes the attached textures forget the device palette before the caller
  // deletes this object.
  if (--refCount_ == 0) handle_.reset();
  return refCount_;
}

void Palette::Activate(const uint32_t* entries) {
  DXContext* device = Texture::PaletteDevice();
  if (device == nullptr) return;
  if (handle_ == nullptr) handle_ = std::make_unique<PaletteHandle>(device->DirectDraw().get(), 256);
  handle_->Load(0, 256, entries);
}

// Starts at 1 because entry 0 is the one Texture::LoadImage takes its chroma colour from.
void Palette::Relight(const LightColor& light) { RelightRange(light, 1, 255); }

void Palette::RelightRange(const LightColor& light, int first, int last) {
  std::array<uint32_t, 256> lit = entries_;
  // Out-of-range bounds are cut to the table: -3 to 300 becomes 0 to 255, which then includes
  // entry 0. If first is above last, the stored entries are loaded unlit.
  for (int i = std::max(first, 0); i <= std::min(last, 255); ++i) {
    const uint32_t entry = entries_[static_cast<size_t>(i)];
    lit[static_cast<size_t>(i)] = LitEntry(entry, light, entry >> 24);
  }
  Activate(lit.data());
}

void Palette::RelightWithLights(const LightColor& given) {
  const bool nightVision = CurrentTimeOfDayLight().nightVision;
  const LightColor light = nightVision ? kNightVisionLight : given;
  std::array<uint32_t, 256> lit = entries_;
  // Tests the light as given, not the one in use: the night-vision green of 0.703125 would pass
  // the 0.5 limit every time and the light entries would never get their own colours.
  const bool relightAll = given.g > 0.5f;
  for (int i = 1; i < 256; ++i) {
    const uint32_t entry = entries_[static_cast<size_t>(i)];
    if (i < 248 || relightAll) {
      lit[static_cast<size_t>(i)] = LitEntry(entry, light, entry >> 24);
    } else {
      lit[static_cast<size_t>(i)] = nightVision ? 0xFF00FF00u : kLightColours[i - 248];
    }
  }
  Activate(lit.data());
}

void Palette::RelightWithAlpha(const LightColor& given) {
  const LightColor light = CurrentTimeOfDayLight().nightVision ? kNightVisionLight : given;
  std::array<uint32_t, 256> lit = entries_;
  for (int i = 1; i < 256; ++i) lit[static_cast<size_t>(i)] = LitEntry(entries_[static_cast<size_t>(i)], light, 0x26);
  Activate(lit.data());
}
