/*
 * Scales a whole palette by the light colour through LitEntry, and separately overwrites its last
 * four entries with light colours; the second step has to follow the first, which rewrites all 256
 * entries.
 */
#include "graphics/terrain/TerrainPalette.h"

#include "graphics/device/Palette.h"

std::array<uint32_t, 256> RelitTerrainPalette(const std::array<uint32_t, 256>& palette, const float colour[3]) {
  const LightColor light{colour[0], colour[1], colour[2]};
  std::array<uint32_t, 256> lit;
  for (size_t i = 0; i < lit.size(); ++i) lit[i] = LitEntry(palette[i], light, 0);
  return lit;
}

void AddNightLights(std::array<uint32_t, 256>& palette, bool nightVision) {
  // Red in the low byte.
  static constexpr uint32_t kLights[4] = {0xFF9BAB73, 0xFF537FB7, 0xFF8BB3AB, 0xFFABABAB};
  for (int i = 0; i < 4; ++i) palette[static_cast<size_t>(252 + i)] = nightVision ? 0xFF00FF00u : kLights[i];
}
