#pragma once
// A reference-counted 256-entry colour table in file order (each entry the bytes red, green,
// blue, alpha: red in the low byte), from which a PaletteHandle is made when it is first drawn
// through, and which can be relit by a light colour. Relighting never changes the stored entries:
// a relit copy goes to the device palette, which refills every texture drawn through it.
#include <array>
#include <cstdint>
#include <memory>

class PaletteHandle;

// A light colour, each component 0 to 1.
struct LightColor {
  float r = 1.0f, g = 1.0f, b = 1.0f;
};

class Palette {
 public:
  Palette();
  ~Palette();
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;

  // Count 1 and the 256 entries.
  void Setup(const uint32_t* entries);
  void AddRef() { ++refCount_; }
  // The new count; at 0 the device palette goes (the caller deletes the Palette).
  int Release();
  // Loads the entries (the stored ones, or a relit copy) into the device palette, made on the
  // palette device of Texture::SetupForDevice when there is none; nothing without that device.
  void Activate(const uint32_t* entries);

  // Entry 0 kept, 1 to 255 times the light.
  void Relight(const LightColor& light);
  // Entries first to last (inclusive) times the light, the rest kept.
  void RelightRange(const LightColor& light, int first, int last);
  // As Relight, with entries 248 to 255 the lights' own colours at dusk and night (green in
  // night vision), unless the light's green is above 0.5.
  void RelightWithLights(const LightColor& light);
  // Entries 1 to 255 relit with alpha 0x26.
  void RelightWithAlpha(const LightColor& light);

  const uint32_t* Entries() const { return entries_.data(); }
  uint32_t* MutableEntries() { return entries_.data(); }
  PaletteHandle* Handle() const { return handle_.get(); }
  int RefCount() const { return refCount_; }

 private:
  std::array<uint32_t, 256> entries_{};
  std::unique_ptr<PaletteHandle> handle_;
  int refCount_ = 0;
};

// An entry (red in the low byte) with red, green and blue times the light, each product's
// fraction dropped; alpha given.
uint32_t LitEntry(uint32_t entry, const LightColor& light, uint32_t alpha);
