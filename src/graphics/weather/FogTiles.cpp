/*
 * Loads four sets of cloud tiles, keeps them lit by the time of day and hands out the one a tile
 * code asks for. All state sits in one static record: setup fills it and registers a time
 * callback, which relights palettes and the two layer colours, and cleanup undoes both. Whether
 * green or normal tiles are served is decided at lookup from the night vision tables.
 */
#include "graphics/weather/FogTiles.h"

#include <array>
#include <cstdio>

#include "app/log/LogFile.h"
#include "graphics/device/Palette.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/NightVisionTables.h"
#include "graphics/weather/CloudNoise.h"

namespace {

constexpr uint32_t kFogTileFlags = 0xa1;

using TileSet = std::array<Texture, kFogTileCount>;

struct FogTileState {
  TileSet top, bottom, greenTop, greenBottom;
  // Keeps the time callback registered at most once, and released only if it was registered.
  bool registered = false;
  OTWColor bright{0.9f, 0.9f, 0.9f}, dark{0.4f, 0.4f, 0.4f};
};
FogTileState gTiles;

void TimeCallback(void*) { RelightFogTiles(); }

// A set sharing the palette of its first tile.
void LoadSet(TileSet& set, const char* pattern) {
  char name[32];
  for (int n = 0; n < kFogTileCount; ++n) {
    std::snprintf(name, sizeof name, pattern, n + 1);
    Texture& tile = set[static_cast<size_t>(n)];
    if (n != 0) tile.palette = set[0].palette;  // shared: a load that succeeds counts the reference
    if (!tile.LoadImage(name, kFogTileFlags)) {
      // A failed load took no reference, so the borrowed pointer is dropped before ReleaseSet
      // could release it.
      if (n != 0) tile.palette = nullptr;
      LogPrint(LogCat::graphics, LogLevel::notice, "Couldn't load the fog tile %s", name);
      continue;
    }
    tile.CreateTexture(name);
  }
}

void ReleaseSet(TileSet& set) {
  for (Texture& tile : set) {
    tile.FreeTexture();
    tile.FreeImage();
  }
}

void LightSet(TileSet& set, const LightColor& light) {
  // One relight reaches every tile that shares this palette; it is null when the first tile has
  // none.
  if (set[0].palette != nullptr) set[0].palette->Relight(light);
}

}  // namespace

void SetupFogTiles() {
  LoadSet(gTiles.top, "FogTileT%02d.APL");
  LoadSet(gTiles.bottom, "FogTileB%02d.APL");
  LoadSet(gTiles.greenTop, "FogTileGT%02d.GIF");
  LoadSet(gTiles.greenBottom, "FogTileGB%02d.GIF");
  BuildCloudNoise();
  RelightFogTiles();
  if (!gTiles.registered) TheTimeManager.RegisterTimeUpdateCB(&TimeCallback, nullptr);
  gTiles.registered = true;
}

void CleanupFogTiles() {
  if (gTiles.registered) TheTimeManager.ReleaseTimeUpdateCB(&TimeCallback, nullptr);
  gTiles.registered = false;
  for (TileSet* set : {&gTiles.top, &gTiles.bottom, &gTiles.greenTop, &gTiles.greenBottom}) ReleaseSet(*set);
}

void SetFogTileGreenMode(bool on) { SelectNightVisionTables(on); }
bool FogTileGreenMode() { return NightVisionTablesSelected(); }

void RelightFogTiles() {
  const OTWColor c = CurrentOTWEnvironment().Color(OTWColorName::kLight);
  // Light of 0.5 in red gives 0.45 bright and 0.2 dark.
  gTiles.bright = {0.9f * c.r, 0.9f * c.g, 0.9f * c.b};
  gTiles.dark = {0.4f * c.r, 0.4f * c.g, 0.4f * c.b};
  const LightColor light{c.r, c.g, c.b};
  LightSet(gTiles.top, light);
  LightSet(gTiles.greenTop, light);
}

const Texture* FogTile(int code, bool top) {
  if (code < 1 || code > kFogTileCount) return nullptr;
  const bool green = NightVisionTablesSelected();
  const TileSet& set = top ? (green ? gTiles.greenTop : gTiles.top) : (green ? gTiles.greenBottom : gTiles.bottom);
  // Codes start at 1, so code 19 is element 18. A tile whose load failed still gives a non-null
  // pointer.
  return &set[static_cast<size_t>(code - 1)];
}

OTWColor FogBrightColour() { return gTiles.bright; }
OTWColor FogDarkColour() { return gTiles.dark; }
