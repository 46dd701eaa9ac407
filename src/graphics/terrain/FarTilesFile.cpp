/*
 * Turns a far palette and its tile counts into the bytes of FarTiles.PAL and back, refusing counts
 * whose sum a 32-bit tile index cannot hold.
 */
#include "graphics/terrain/FarTilesFile.h"

#include <limits>

#include "platform/ByteCursor.h"

std::vector<uint8_t> EncodeFarTilesPalette(const std::array<uint32_t, 256>& palette,
                                           const std::vector<int32_t>& counts) {
  std::vector<uint8_t> out(kFarPaletteBytes + 4 * counts.size());
  platform::ByteWriter writer(out.data(), out.size());
  for (const uint32_t entry : palette) writer.U32(entry);
  for (const int32_t count : counts) writer.S32(count);
  return out;
}

FarTilesResult DecodeFarTilesPalette(const uint8_t* bytes, size_t size, std::array<uint32_t, 256>& palette,
                                     int32_t& tileCount, std::string* fault) {
  tileCount = 0;
  if (size < kFarPaletteBytes) return FarTilesResult::noPalette;
  platform::ByteReader in(bytes, size);
  for (uint32_t& entry : palette) entry = in.U32();
  int64_t sum = 0;
  for (int n = 0; in.Left() >= 4; ++n) {
    const int32_t count = in.S32();
    // The sum is 64 bits wide, so it can be compared before it overflows: counts 2147483647 and 1
    // give 2147483648, the second is refused as "count 1", and tileCount stays 0.
    sum += count;
    if (count < 0 || sum > std::numeric_limits<int32_t>::max()) {
      if (fault != nullptr) *fault = "count " + std::to_string(n) + " (" + std::to_string(count) + ") is refused";
      return FarTilesResult::badCount;
    }
  }
  tileCount = static_cast<int32_t>(sum);
  return FarTilesResult::ok;
}
