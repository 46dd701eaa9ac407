#pragma once
// The palette bank of the object library: the 256-entry palettes the bank textures are drawn
// through, read from the header file (.HDR) at library set-up. Each starts without a device
// palette and with the bank's own reference, so that it lives until library clean-up; relighting
// goes through the Palette operations (graphics/device/Palette.h).
//
// Palette record (1032 bytes)
//   Offset  Size  Field
//        0  1024  256 entries, each the bytes red, green, blue, alpha
//     1024     4  run time: device palette handle (none)
//     1028     4  run time: reference count (1, the bank's own)
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ByteCursor.h"

class Palette;
struct LightColor;

struct PaletteBankRecord {
  uint32_t entries[256] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    for (uint32_t& entry : entries) io.U32(entry);
    io.Reserved(8);  // run time: the device palette and the reference count
  }
};

class PaletteBankClass {
 public:
  static constexpr size_t kRecordSize = 1032;

  // A section the header cannot hold ends the program ("Reading object palette bank:  %s").
  static void ReadBank(platform::ByteReader& file);
  static bool IsValidID(int number) { return number >= 0 && number < nPalettes; }
  // Palette::Relight, RelightWithLights and RelightWithAlpha of a valid palette; others nothing.
  static void LightPalette(int number, const LightColor& light);
  static void LightPaletteWithLights(int number, const LightColor& light);
  static void LightPaletteWithAlpha(int number, const LightColor& light);
  // Palettes that only the bank holds lose their device palettes (made again on next use).
  static void ReleaseDevicePalettes();
  static void Cleanup();

  static int PaletteCount() { return nPalettes; }
  static Palette* Get(int number);

  static std::vector<uint8_t> EncodeBank(const std::vector<std::vector<uint32_t>>& palettes);

 private:
  static int nPalettes;
  static std::unique_ptr<Palette[]> PalettePool;
};
