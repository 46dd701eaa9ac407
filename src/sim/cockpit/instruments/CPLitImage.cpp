#include "sim/cockpit/instruments/CPLitImage.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TextureHandle.h"

std::vector<LitTilePlan> PlanLitTiles(int width, int height, int maxW, int maxH) {
  std::vector<LitTilePlan> plan;
  if (width < 1 || height < 1 || maxW < 1 || maxH < 1) return plan;
  const int rows = (height + maxH - 1) / maxH, columns = (width + maxW - 1) / maxW;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      LitTilePlan tile;
      tile.width = std::min(maxW, width - c * maxW);
      tile.height = std::min(maxH, height - r * maxH);
      tile.offset = static_cast<size_t>(c) * maxW + static_cast<size_t>(r) * maxH * width;
      plan.push_back(tile);
    }
  }
  return plan;
}

const char* LitErrorText(uint32_t code) {
  switch (code) {
    case kLitOutOfMemory: return "out of memory";
    case kLitFailure: return "unspecified failure";
    default: return "unknown error";
  }
}

void FreeLitTiles(PaletteHandle* palette, std::vector<std::unique_ptr<TextureHandle>>& tiles) {
  if (palette != nullptr) {
    for (const std::unique_ptr<TextureHandle>& tile : tiles) palette->DetachFromTexture(tile.get());
  }
  tiles.clear();
}

void FreeLitImages(std::unique_ptr<PaletteHandle>& palette, const std::vector<CPImageRecord*>& records) {
  for (CPImageRecord* record : records) FreeLitTiles(palette.get(), record->tiles);
  palette.reset();
}

namespace {

// One texture of a record's pixels; 0 or the error code.
uint32_t MakeTile(PaletteHandle& palette, const char* name, uint32_t flags, const uint8_t* texels, int width, int height,
                  int pitch, std::vector<std::unique_ptr<TextureHandle>>& into) {
  auto tile = std::make_unique<TextureHandle>();
  palette.AttachToTexture(tile.get());
  TextureHandle* made = tile.get();
  into.push_back(std::move(tile));
  if (!made->Create(name, flags, 8, width, height)) return kLitFailure;
  if (!made->Load(kLitKeyColour, texels, false, false, pitch)) return kLitFailure;
  return 0;
}

uint32_t LightRecord(PaletteHandle& palette, CPImageRecord& record, int maxW, int maxH, const LitNames& names,
                     uint32_t flags) {
  const std::vector<LitTilePlan> plan = PlanLitTiles(record.width, record.height, maxW, maxH);
  if (record.pixels.size() < static_cast<size_t>(record.width) * record.height) return kLitFailure;
  const char* name = plan.size() == 1 ? names.single : names.tile;
  for (const LitTilePlan& tile : plan) {
    const uint32_t code = MakeTile(palette, name, flags, record.pixels.data() + tile.offset, tile.width, tile.height,
                                   record.width, record.tiles);
    if (code != 0) return code;
  }
  return 0;
}

}  // namespace

uint32_t CreateLitImages(ImageBuffer* image, std::unique_ptr<PaletteHandle>& palette,
                         const std::vector<CPImageRecord*>& records, const LitNames& names, uint32_t flags, int idNum) {
  DisplayDevice* device = image != nullptr ? image->Device() : nullptr;
  if (device == nullptr || device->Context() == nullptr) return 0;
  const int maxW = static_cast<int>(device->GetMaxTextureWidth()), maxH = static_cast<int>(device->GetMaxTextureHeight());
  palette = std::make_unique<PaletteHandle>(device->Context()->DirectDraw().get(), 256);
  uint32_t code = 0;
  for (size_t i = 0; i < records.size() && code == 0; ++i) {
    CPImageRecord& record = *records[i];
    if (record.width < 1 || record.height < 1) {
      if (names.coordinates[0] != '\0') {
        LogPrint(LogCat::cockpit, LogLevel::warn, names.coordinates, idNum, static_cast<int>(i + 1));
      }
      continue;
    }
    code = LightRecord(*palette, record, maxW, maxH, names, flags);
  }
  if (code != 0) {
    if (names.errorNamesId) {
      LogPrint(LogCat::cockpit, LogLevel::warn, names.error, idNum, code, LitErrorText(code));
    } else {
      LogPrint(LogCat::cockpit, LogLevel::warn, names.error, code, LitErrorText(code));
    }
    FreeLitImages(palette, records);
  }
  return code;
}
