// Reads: C_ResFile::LoadIndex, C_ResFile::LoadData, CSoundMgr::ParseWaveImage
// A resource file pair over arbitrary bytes: the first byte chooses the screen's layout (odd
// 5-6-5, even 5-5-5), the next two the index file's length; the index file follows, the data file
// is the rest. Every record that survives the checks is drawn every way an image can be, and a
// sound's bytes are parsed as a WAVE image, all inside small surfaces.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "sound/SoundMgr.h"
#include "sound/WaveFile.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/UISurface.h"

namespace {

void Write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Exercise(const C_ResEntry& entry, const C_ResFile& file) {
  std::vector<uint16_t> pixels(40 * 30, 0x1234);
  UISurface surface{pixels.data(), 40, 37, 30};
  if (entry.GetKind() == ResKind::kSound && entry.GetData() != nullptr) {
    WaveInfo wave;
    const auto left = static_cast<uint32_t>(file.GetDataSize() - entry.GetRecord()->offset);
    if (CSoundMgr::ParseWaveImage(entry.GetData(), left, wave) != 0 &&
        (wave.data < entry.GetData() || wave.data + wave.dataSize > entry.GetData() + left)) {
      __builtin_trap();
    }
    return;
  }
  if (entry.GetKind() != ResKind::kImage) return;
  // The reader keeps only images whose pixels lie in the data block, so the shading overlay below,
  // one byte a pixel, is never larger than the input.
  const ResRecord& record = *entry.GetRecord();
  if (uint64_t{record.offset} + record.PixelBytes() > file.GetDataSize()) __builtin_trap();
  entry.Blit(&surface, 0, 0, entry.GetW(), entry.GetH(), -3, -2);
  entry.Blit(&surface, 1, 1, 5, 5, 35, 27);
  entry.BlitTranslucent(&surface, 0, 0, 1000, 1000, 2, 2, 60, 40);
  const std::vector<int32_t> map = {0, 1, 1, 2, 3, 5, 8, 13, 21, 34};
  const std::vector<uint8_t> overlay(size_t{record.width} * record.height, 0x13);
  const uint16_t* shades[16] = {entry.GetPalette()};
  entry.BlitScaled(&surface, map, map, -1, 0, 50, 50, 0, 2);
  entry.BlitZoomed(&surface, map, map, 3, 3, 50, 50);
  entry.BlitZoomedShaded(&surface, map, map, 0, 0, 50, 50, overlay.data(), shades);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFolder scratch("resfile");
  if (size < 3) return 0;
  const bool screen565 = (data[0] & 1) != 0;
  const size_t indexSize = std::min<size_t>(size - 3, data[1] | data[2] << 8);
  Write(scratch.Path() / "pair.idx", data + 3, indexSize);
  Write(scratch.Path() / "pair.rsc", data + 3 + indexSize, size - 3 - indexSize);
  gFolders.uiArt = gFolders.data = scratch.Path().string();
  C_Hash ids;
  ids.Setup(64);
  C_ResFile file;
  if (screen565) file.SetColorShifts(11, 6, 0);
  file.SetTransparentColor(0xF81F);
  file.Open(1, "pair", &ids);
  file.LoadData();
  if (file.GetIndex() == nullptr) return 0;
  C_Hash::Cursor cursor;
  for (void* entry = file.GetIndex()->GetFirst(cursor); entry != nullptr; entry = file.GetIndex()->GetNext(cursor)) {
    Exercise(*static_cast<const C_ResEntry*>(entry), file);
  }
  return 0;
}
