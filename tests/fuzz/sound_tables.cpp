// Reads: VoiceRangeTable::LoadFrom, LoadSfxTable
// The two tables sound reads at start-up. The first byte picks the file the rest of the input
// stands for (even: voicerange.dat, the voices' roles and countries; odd: zksndtbl.sfx, the
// sound-effect table). Whatever the bytes: nothing crashes or reads past them; every voice's mask
// holds only role and country bits, and a voice picked for a role and country has them; a table
// that loads from a file is written by its encoder as a file that loads to the same records.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "FuzzScratchFile.h"
#include "app/log/LogFile.h"
#include "sound/SfxTable.h"
#include "sound/VoiceRangeTable.h"

namespace {

constexpr int kVoices = 14;
constexpr int32_t kRoleAndCountryBits = 0xfff;

void Fail() { __builtin_trap(); }

void VoiceRanges(const FuzzScratchFile& file) {
  FILE* stream = std::fopen(file.Path().c_str(), "rt");
  if (stream == nullptr) return;
  VoiceRangeTable table;
  table.SetSize(kVoices);
  table.LoadFrom(stream);
  std::fclose(stream);
  if (table.Count() != kVoices) Fail();
  for (int voice = 0; voice < kVoices; ++voice) {
    if ((table.Mask(voice) & ~kRoleAndCountryBits) != 0) Fail();
  }
  for (const int32_t role : {0x1, 0x2, 0x8}) {
    for (int country = -1; country < 9; ++country) {
      const int voice = table.PickVoice(role, country);
      const int32_t wanted = role | (country >= 0 ? 0x10 << country : 0);
      if (voice < 0 || voice >= kVoices) Fail();
      // Voice 0 is also the answer when no voice qualifies.
      if (voice != 0 && (table.Mask(voice) & wanted) != wanted) Fail();
    }
  }
}

void EffectTable(const FuzzScratchFile& file) {
  LoadSfxTable(file.Path().c_str());
  if (SfxTable == nullptr || SfxTableCount < 0) Fail();
  if (SfxTable != BuiltInSfxTable()) {
    const std::vector<uint8_t> written = EncodeSfxTable(SfxTable, SfxTableCount);
    if (!file.Write(written.data(), written.size()) || LoadSfxTable(file.Path().c_str()) != 1 ||
        EncodeSfxTable(SfxTable, SfxTableCount) != written) {
      Fail();
    }
  }
  FreeSfxTable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFile file("sound");
  static const bool quiet = (TheLogFile.SetEnabled(false), true);
  (void)quiet;
  if (size < 1 || !file.Write(data + 1, size - 1)) return 0;
  if (data[0] % 2 == 0) {
    VoiceRanges(file);
  } else {
    EffectTable(file);
  }
  return 0;
}
