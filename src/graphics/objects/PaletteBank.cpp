/*
 * Keeps the library's palettes in one array that ReadBank fills and Cleanup frees. The lighting
 * calls go through Get, which gives null for a number outside the array, so a wrong number changes
 * nothing.
 */
#include "graphics/objects/PaletteBank.h"

#include "graphics/device/Palette.h"
#include "graphics/objects/BankSection.h"
#include "platform/ByteFields.h"

namespace {
constexpr const char* kSource = "PalBank";
constexpr const char* kReadFailed = "Reading object palette bank:  %s";
static_assert(platform::FieldsSize(PaletteBankRecord{}) == PaletteBankClass::kRecordSize);
}  // namespace

int PaletteBankClass::nPalettes = 0;
std::unique_ptr<Palette[]> PaletteBankClass::PalettePool;

void PaletteBankClass::ReadBank(platform::ByteReader& file) {
  const int32_t count = ReadBankCount(file, kRecordSize, kReadFailed, kSource);
  PalettePool = std::make_unique<Palette[]>(static_cast<size_t>(count));
  nPalettes = count;
  for (int i = 0; i < count; ++i) {
    PaletteBankRecord record;
    platform::DecodeFields(record, file);
    PalettePool[static_cast<size_t>(i)].Setup(record.entries);
  }
}

Palette* PaletteBankClass::Get(int number) {
  return IsValidID(number) ? &PalettePool[static_cast<size_t>(number)] : nullptr;
}

void PaletteBankClass::LightPalette(int number, const LightColor& light) {
  if (Palette* palette = Get(number)) palette->Relight(light);
}

void PaletteBankClass::LightPaletteWithLights(int number, const LightColor& light) {
  if (Palette* palette = Get(number)) palette->RelightWithLights(light);
}

void PaletteBankClass::LightPaletteWithAlpha(int number, const LightColor& light) {
  if (Palette* palette = Get(number)) palette->RelightWithAlpha(light);
}

void PaletteBankClass::ReleaseDevicePalettes() {
  // Dropping the bank's reference frees the device palette only where nobody else holds one; the
  // second loop takes the reference back, so the counts end as they began.
  for (int i = 0; i < nPalettes; ++i) PalettePool[static_cast<size_t>(i)].Release();
  for (int i = 0; i < nPalettes; ++i) PalettePool[static_cast<size_t>(i)].AddRef();
}

void PaletteBankClass::Cleanup() {
  // The references go before the array does, and the zero count afterwards makes every number
  // invalid; a second call finds nothing to do.
  for (int i = 0; i < nPalettes; ++i) PalettePool[static_cast<size_t>(i)].Release();
  PalettePool.reset();
  nPalettes = 0;
}

std::vector<uint8_t> PaletteBankClass::EncodeBank(const std::vector<std::vector<uint32_t>>& palettes) {
  std::vector<uint8_t> out(4);
  platform::ByteWriter count(out.data(), out.size());
  count.S32(static_cast<int32_t>(palettes.size()));
  for (const std::vector<uint32_t>& palette : palettes) {
    PaletteBankRecord record;
    // A short palette is filled up with zeros and entries past 256 are left out; two palettes give
    // 4 + 2 * 1032 = 2068 bytes.
    for (size_t i = 0; i < 256 && i < palette.size(); ++i) record.entries[i] = palette[i];
    platform::AppendFields(record, out);
  }
  return out;
}
