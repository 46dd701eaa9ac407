// The scaled blits of a palette image through row and column maps, plain and shaded.
#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/resources/BlitKernels.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/UISurface.h"

namespace {

// What a scaled blit draws once cut to the surface, the maps and the image: destination corner
// and size, and the map entries of its first row and column.
struct ScaledPlan {
  int32_t destX = 0, destY = 0, w = 0, h = 0;
  const int32_t* rows = nullptr;
  const int32_t* columns = nullptr;
};

// Cuts one axis: the destination to [0, limit), the entries to those the map has; false when
// nothing is left.
bool CutAxis(int32_t& dest, int32_t& size, int64_t first, size_t mapSize, int32_t limit, int64_t& entry) {
  entry = first;
  const int64_t lead = std::max<int64_t>({0, -int64_t{dest}, -first});
  dest += static_cast<int32_t>(lead);
  entry += lead;
  int64_t count = int64_t{size} - lead;
  count = std::min<int64_t>({count, int64_t{limit} - dest, static_cast<int64_t>(mapSize) - entry});
  size = static_cast<int32_t>(std::max<int64_t>(count, 0));
  return size > 0;
}

bool Plan(const UISurface* surface, const ResRecord* record, const C_ResFile* file, std::span<const int32_t> rowMap,
          std::span<const int32_t> columnMap, int32_t destX, int32_t destY, int32_t w, int32_t h, int64_t firstColumn,
          int64_t firstRow, ScaledPlan& plan) {
  if (surface == nullptr || surface->mem == nullptr || record == nullptr || !record->IsPaletteImage() ||
      file == nullptr || file->GetData() == nullptr) {
    return false;
  }
  int64_t column = 0, row = 0;
  if (!CutAxis(destX, w, firstColumn, columnMap.size(), surface->width, column) ||
      !CutAxis(destY, h, firstRow, rowMap.size(), surface->height, row)) {
    return false;
  }
  plan.columns = columnMap.data() + column;
  plan.rows = rowMap.data() + row;
  // Columns stop at the first entry outside the image; rows outside it are skipped when drawn.
  int32_t valid = 0;
  while (valid < w && plan.columns[valid] >= 0 && plan.columns[valid] < record->width) ++valid;
  plan = {destX, destY, valid, h, plan.rows, plan.columns};
  return valid > 0;
}

// Builds one destination row of source row `source` through the column map; `pick` turns the
// source pixel's position into the colour.
template <class Pick>
void BuildRow(uint16_t* out, const ScaledPlan& plan, int32_t source, int32_t imageW, Pick pick) {
  const size_t base = static_cast<size_t>(source) * static_cast<size_t>(imageW);
  for (int32_t c = 0; c < plan.w; ++c) out[c] = pick(base + static_cast<size_t>(plan.columns[c]));
}

template <class Pick>
void DrawScaled(UISurface* surface, const ScaledPlan& plan, int32_t imageW, int32_t imageH, Pick pick) {
  for (int32_t r = 0; r < plan.h; ++r) {
    const int32_t source = plan.rows[r];
    if (source < 0 || source >= imageH) continue;
    BuildRow(surface->mem + static_cast<ptrdiff_t>(plan.destY + r) * surface->pitch + plan.destX, plan, source, imageW,
             pick);
  }
}

// A source row that the next destination row repeats is built once into a cache row; every
// destination row of the cached source row copies it.
template <class Pick>
void DrawZoomed(UISurface* surface, const ScaledPlan& plan, int32_t imageW, int32_t imageH, Pick pick) {
  std::vector<uint16_t> cache(static_cast<size_t>(plan.w));
  int32_t cached = -1;
  for (int32_t r = 0; r < plan.h; ++r) {
    const int32_t source = plan.rows[r];
    if (source < 0 || source >= imageH) continue;
    uint16_t* out = surface->mem + static_cast<ptrdiff_t>(plan.destY + r) * surface->pitch + plan.destX;
    if (source != cached && r + 1 < plan.h && plan.rows[r + 1] == source) {
      BuildRow(cache.data(), plan, source, imageW, pick);
      cached = source;
    }
    if (source == cached) {
      std::memcpy(out, cache.data(), cache.size() * sizeof(uint16_t));
    } else {
      BuildRow(out, plan, source, imageW, pick);
    }
  }
}

// The colour of a pixel: its palette entry, or through the overlay its shade table's.
struct PaletteColour {
  PaletteColour(const C_ResEntry& entry)
      : pixels(entry.GetPixels()), palette(entry.GetPalette(), entry.GetReadablePaletteCount()) {}
  uint16_t operator()(size_t at) const { return static_cast<uint16_t>(palette.colours[pixels[at]]); }
  const uint8_t* pixels;
  blit::WidePalette palette;
};

// The shade tables hold one colour per palette entry; an index past them shows colour 0.
struct ShadedColour {
  ShadedColour(const C_ResEntry& entry, const uint8_t* overlay, const uint16_t* const* shades)
      : pixels(entry.GetPixels()), overlay(overlay), shades(shades), palette(entry.GetPalette()),
        count(entry.GetReadablePaletteCount()) {}
  uint16_t operator()(size_t at) const {
    const uint8_t index = pixels[at];
    if (index >= count) return 0;
    const uint16_t* table = shades[overlay[at] & 15];
    return (table != nullptr ? table : palette)[index];
  }
  const uint8_t* pixels;
  const uint8_t* overlay;
  const uint16_t* const* shades;
  const uint16_t* palette;
  size_t count;
};

}  // namespace

void C_ResEntry::BlitScaled(UISurface* surface, std::span<const int32_t> rowMap, std::span<const int32_t> columnMap,
                            int32_t destX, int32_t destY, int32_t w, int32_t h, int32_t firstColumn,
                            int32_t firstRow) const {
  ScaledPlan plan;
  if (!Plan(surface, record_, file_, rowMap, columnMap, destX, destY, w, h, firstColumn, firstRow, plan)) return;
  DrawScaled(surface, plan, record_->width, record_->height, PaletteColour(*this));
}

void C_ResEntry::BlitZoomed(UISurface* surface, std::span<const int32_t> rowMap, std::span<const int32_t> columnMap,
                            int32_t destX, int32_t destY, int32_t w, int32_t h) const {
  ScaledPlan plan;
  if (!Plan(surface, record_, file_, rowMap, columnMap, destX, destY, w, h, 0, 0, plan)) return;
  DrawZoomed(surface, plan, record_->width, record_->height, PaletteColour(*this));
}

void C_ResEntry::BlitScaledShaded(UISurface* surface, std::span<const int32_t> rowMap,
                                  std::span<const int32_t> columnMap, int32_t destX, int32_t destY, int32_t w,
                                  int32_t h, int32_t firstColumn, int32_t firstRow, const uint8_t* overlay,
                                  const uint16_t* const* shades) const {
  ScaledPlan plan;
  if (overlay == nullptr || shades == nullptr ||
      !Plan(surface, record_, file_, rowMap, columnMap, destX, destY, w, h, firstColumn, firstRow, plan)) {
    return;
  }
  DrawScaled(surface, plan, record_->width, record_->height, ShadedColour(*this, overlay, shades));
}

void C_ResEntry::BlitZoomedShaded(UISurface* surface, std::span<const int32_t> rowMap,
                                  std::span<const int32_t> columnMap, int32_t destX, int32_t destY, int32_t w,
                                  int32_t h, const uint8_t* overlay, const uint16_t* const* shades) const {
  ScaledPlan plan;
  if (overlay == nullptr || shades == nullptr ||
      !Plan(surface, record_, file_, rowMap, columnMap, destX, destY, w, h, 0, 0, plan)) {
    return;
  }
  DrawZoomed(surface, plan, record_->width, record_->height, ShadedColour(*this, overlay, shades));
}
