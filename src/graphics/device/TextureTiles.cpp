/*
 * Cuts a picture into tiles no larger than the device allows and makes a TextureHandle for each.
 * The plan is pure arithmetic; the making step walks it in order and stops at the first failure.
 */
#include "graphics/device/TextureTiles.h"

#include <algorithm>

#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TextureHandle.h"

std::vector<TextureTilePlan> PlanTextureTiles(int width, int height, int maxW, int maxH) {
  std::vector<TextureTilePlan> plan;
  // Sizes below 1 give an empty plan, for which MakeTextureTiles adds nothing and returns 0.
  if (width < 1 || height < 1 || maxW < 1 || maxH < 1) return plan;
  const int rows = (height + maxH - 1) / maxH, columns = (width + maxW - 1) / maxW;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      TextureTilePlan tile;
      tile.width = std::min(maxW, width - c * maxW);
      tile.height = std::min(maxH, height - r * maxH);
      // A 300 x 300 picture with a 256 limit gives four tiles; the last is 44 x 44 and starts at
      // 256 + 256 * 300 = 77056.
      tile.offset = static_cast<size_t>(c) * maxW + static_cast<size_t>(r) * maxH * width;
      plan.push_back(tile);
    }
  }
  return plan;
}

const char* TileErrorText(uint32_t code) {
  switch (code) {
    case kTileOutOfMemory: return "out of memory";
    case kTileFailure: return "unspecified failure";
    default: return "unknown error";
  }
}

uint32_t MakeTextureTiles(PaletteHandle& palette, const uint8_t* pixels, int width, int height, int maxW, int maxH,
                          const TileLoad& load, std::vector<std::unique_ptr<TextureHandle>>& into) {
  const std::vector<TextureTilePlan> plan = PlanTextureTiles(width, height, maxW, maxH);
  const char* name = plan.size() == 1 ? load.single : load.tiled;
  for (const TextureTilePlan& tile : plan) {
    auto texture = std::make_unique<TextureHandle>();
    // Attached first, since Create and Load both use the palette.
    palette.AttachToTexture(texture.get());
    TextureHandle* made = texture.get();
    // Listed before it is filled, so a tile that fails is also left for the caller to free.
    into.push_back(std::move(texture));
    if (!made->Create(name, load.flags, 8, tile.width, tile.height) ||
        !made->Load(load.keyColour, pixels + tile.offset, load.deferUpload, load.keepCallersBuffer, width)) {
      return kTileFailure;
    }
  }
  return 0;
}

void FreeTextureTiles(PaletteHandle* palette, std::vector<std::unique_ptr<TextureHandle>>& tiles) {
  if (palette != nullptr) {
    for (const std::unique_ptr<TextureHandle>& tile : tiles) palette->DetachFromTexture(tile.get());
  }
  tiles.clear();
}
