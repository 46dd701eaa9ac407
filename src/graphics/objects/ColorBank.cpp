/*
 * Keeps four equally long colour tables in one vector and points ColorPool at the one in use.
 * ReadBank sizes and fills them, SetLight then recomputes the lit pair from the stored colours,
 * and SetColorMode only moves the pointer. Allocate and Cleanup invalidate table pointers taken
 * earlier.
 */
#include "graphics/objects/ColorBank.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/objects/BankSection.h"
#include "platform/ByteFields.h"

namespace {
constexpr const char* kSource = "ColorBank";
constexpr const char* kReadFailed = "Reading object color bank:  %s";
constexpr size_t kRecordSize = platform::FieldsSize(BankColor{});
static_assert(kRecordSize == 16);
}  // namespace

int ColorBankClass::nColors = 0;
int ColorBankClass::nDarkColors = 0;
std::vector<BankColor> ColorBankClass::tables_;
BankColor* ColorBankClass::ColorPool = nullptr;

BankColor* ColorBankClass::table(int n) {
  // The stride includes the spare entries: with 100 colours it is 144, so table 3 starts at entry
  // 432.
  return tables_.empty() ? nullptr : tables_.data() + static_cast<size_t>(n) * static_cast<size_t>(nColors + kSpareColors);
}

void ColorBankClass::Allocate(int colorCount) {
  nColors = std::max(colorCount, 0);
  tables_.assign(4 * static_cast<size_t>(nColors + kSpareColors), BankColor{});
  // The old pointer may refer to freed storage after the assign, so the current table goes back to
  // lit.
  ColorPool = Lit();
}

void ColorBankClass::ReadBank(platform::ByteReader& file) {
  const int32_t count = file.S32();
  const int32_t litCount = file.S32();
  if (file.Failed()) FailBankRead(kReadFailed, "the header ends early", kSource, __LINE__);
  // Checked after both counts are read, so Left() covers the records alone; 3 colours need 48
  // bytes.
  if (count < 0 || static_cast<uint64_t>(count) * kRecordSize > file.Left()) {
    FailBankRead(kReadFailed, "the colour count is more than the header holds", kSource, __LINE__);
  }
  Allocate(count);
  // Only colours that exist can follow the light.
  nDarkColors = std::clamp(litCount, 0, nColors);
  BankColor* stored = Stored();
  for (int i = 0; i < nColors; ++i) platform::DecodeFields(stored[i], file);
  for (int i = 0; i < nColors; ++i) {
    // Until SetLight is called, the lit colours equal the stored ones.
    Lit()[i] = stored[i];
    UnlitGreen()[i] = LitGreen()[i] = BankColor{0.0f, stored[i].g, 0.0f, stored[i].a};
  }
}

void ColorBankClass::SetLight(float r, float g, float b) {
  if (tables_.empty()) return;
  for (int i = 0; i < nDarkColors; ++i) {
    const BankColor& stored = Stored()[i];
    BankColor& lit = Lit()[i];
    // Scaling starts from the stored colour, so calls do not build up: 0.8 under light 0.5 and
    // then 0.25 ends at 0.2, not 0.1.
    lit.r = stored.r * r;
    lit.g = stored.g * g;
    lit.b = stored.b * b;
    // Only green changes here; ReadBank has already set red and blue to 0 and copied alpha.
    LitGreen()[i].g = lit.g;
  }
}

void ColorBankClass::SetColorMode(int mode) {
  switch (mode) {
    case kLit: ColorPool = Lit(); break;
    case kStored: ColorPool = Stored(); break;
    case kLitGreen: ColorPool = LitGreen(); break;
    case kUnlitGreen: ColorPool = UnlitGreen(); break;
    default: LogError("Bad color mode!", __LINE__, kSource, kBuildDate); break;
  }
}

void ColorBankClass::Cleanup() {
  tables_.clear();
  tables_.shrink_to_fit();
  nColors = nDarkColors = 0;
  ColorPool = nullptr;
}

std::vector<uint8_t> ColorBankClass::EncodeBank(const std::vector<BankColor>& colors, int litCount) {
  std::vector<uint8_t> out(8);
  platform::ByteWriter head(out.data(), out.size());
  head.S32(static_cast<int32_t>(colors.size()));
  head.S32(litCount);
  // Appending can move the buffer that head points into, so both counts are written first.
  for (const BankColor& color : colors) platform::AppendFields(color, out);
  return out;
}
