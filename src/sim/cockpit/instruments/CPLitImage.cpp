/*
 * Turns an object's 8-bit image records into device textures that share one palette, and frees
 * them again. CreateLitImages makes the palette first, because the tiles are built with it, then
 * lights the records in order until one fails.
 */
#include "sim/cockpit/instruments/CPLitImage.h"

#include "app/log/LogFile.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TextureHandle.h"

void FreeLitImages(std::unique_ptr<PaletteHandle>& palette, const std::vector<CPImageRecord*>& records) {
  // The tiles go first because freeing them takes the palette, which must still exist.
  for (CPImageRecord* record : records) FreeTextureTiles(palette.get(), record->tiles);
  palette.reset();
}

namespace {

uint32_t LightRecord(PaletteHandle& palette, CPImageRecord& record, int maxW, int maxH, const LitNames& names,
                     uint32_t flags) {
  // MakeTextureTiles gets a bare pointer and a size, so a record with fewer than width x height
  // bytes is refused before it is read.
  if (record.pixels.size() < static_cast<size_t>(record.width) * record.height) return kTileFailure;
  TileLoad load;
  load.single = names.single;
  load.tiled = names.tile;
  load.flags = flags;
  load.keyColour = kLitKeyColour;
  return MakeTextureTiles(palette, record.pixels.data(), record.width, record.height, maxW, maxH, load, record.tiles);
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
    // An empty image is no error: it stays without tiles and the loop goes on. The message counts
    // images from 1.
    if (record.width < 1 || record.height < 1) {
      if (names.coordinates[0] != '\0') {
        LogPrint(LogCat::cockpit, LogLevel::warn, names.coordinates, idNum, static_cast<int>(i + 1));
      }
      continue;
    }
    code = LightRecord(*palette, record, maxW, maxH, names, flags);
  }
  if (code != 0) {
    // The arguments must match the class's format string, which starts with the idNum only when
    // errorNamesId is set.
    if (names.errorNamesId) {
      LogPrint(LogCat::cockpit, LogLevel::warn, names.error, idNum, code, TileErrorText(code));
    } else {
      LogPrint(LogCat::cockpit, LogLevel::warn, names.error, code, TileErrorText(code));
    }
    // If the third of five records fails, the tiles of the first two are freed here as well.
    FreeLitImages(palette, records);
  }
  return code;
}
