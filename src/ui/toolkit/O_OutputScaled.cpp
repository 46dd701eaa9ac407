// A scaled image output: its row and column maps and its drawing.
#include <algorithm>

#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

using platform::Rect;

namespace {

constexpr int32_t kZoomLimit = 500;  // scales up to this repeat rows; above it they skip them
constexpr int32_t kOne = 1000;

// Every source position from first to last, each entered while the accumulator, lowered by 1000
// per position, is not above 0, and raised by the scale for each entry.
void BuildMap(std::vector<int32_t>& map, int32_t first, int32_t last, int32_t scale) {
  map.clear();
  int64_t accumulator = 0;
  for (int32_t source = first; source <= last; ++source) {
    accumulator -= kOne;
    while (accumulator <= 0) {
      map.push_back(source);
      accumulator += scale;
    }
  }
}

}  // namespace

void O_Output::BuildMaps(int32_t rowFirst, int32_t rowLast, int32_t columnFirst, int32_t columnLast) {
  BuildMap(rowMap_, rowFirst, rowLast, scale_);
  BuildMap(columnMap_, columnFirst, columnLast, scale_);
}

void O_Output::SetScale(int32_t scale) {
  if (scale <= 0) {
    // A scale of 0 would never raise the accumulator: no maps, nothing to draw.
    scale_ = 0;
    rowMap_.clear();
    columnMap_.clear();
    ready_ = 0;
    return;
  }
  const int32_t width = image_ != nullptr ? image_->GetW() : 0, height = image_ != nullptr ? image_->GetH() : 0;
  if (scale <= kZoomLimit) {
    // The view, held to the image.
    scale_ = scale;
    BuildMaps(std::max(view_.top, 0), std::min(view_.bottom, height - 1), std::max(view_.left, 0),
              std::min(view_.right, width - 1));
  } else {
    if (scale == scale_) return;
    scale_ = scale;
    BuildMaps(0, height - 1, 0, width - 1);
  }
  ready_ = image_ != nullptr ? 1 : 0;
}

void O_Output::DrawScaledOverlay(UISurface* surface, const uint8_t* overlay, const uint16_t* const* shades,
                                 const Rect* clip) {
  if (ready_ == 0 || kind_ != kScaledImage || surface == nullptr || overlay == nullptr || shades == nullptr) return;
  DrawScaled(surface, clip, overlay, shades);
}

void O_Output::DrawScaled(UISurface* surface, const Rect* clip, const uint8_t* overlay, const uint16_t* const* shades) {
  if (image_ == nullptr || scale_ <= 0 || clip == nullptr) return;
  Rect area = *clip;
  if (owner_ != nullptr && (owner_->GetFlags() & C_BIT_ABSOLUTE) == 0 && owner_->GetParent() != nullptr) {
    const Rect client = ClientArea();
    area = {std::max(area.left, client.left), std::max(area.top, client.top), std::min(area.right, client.right),
            std::min(area.bottom, client.bottom)};
  }
  if (area.Empty()) return;
  const int32_t x = WindowX() + area.left, y = WindowY() + area.top;
  const int32_t w = area.Width(), h = area.Height();
  if (scale_ <= kZoomLimit) {
    // The zoomed blit takes its maps from their first entry: entries before 0 move the start down.
    int64_t row = int64_t{area.top} - dest_.top, column = int64_t{area.left} - dest_.left;
    const int32_t skipRows = static_cast<int32_t>(std::clamp<int64_t>(-row, 0, h));
    const int32_t skipColumns = static_cast<int32_t>(std::clamp<int64_t>(-column, 0, w));
    row += skipRows;
    column += skipColumns;
    if (row >= static_cast<int64_t>(rowMap_.size()) || column >= static_cast<int64_t>(columnMap_.size())) return;
    const std::span<const int32_t> rows = std::span<const int32_t>(rowMap_).subspan(static_cast<size_t>(row));
    const std::span<const int32_t> columns =
        std::span<const int32_t>(columnMap_).subspan(static_cast<size_t>(column));
    if (overlay != nullptr) {
      image_->BlitZoomedShaded(surface, rows, columns, x + skipColumns, y + skipRows, w - skipColumns, h - skipRows,
                               overlay, shades);
    } else {
      image_->BlitZoomed(surface, rows, columns, x + skipColumns, y + skipRows, w - skipColumns, h - skipRows);
    }
    return;
  }
  const auto firstRow = static_cast<int32_t>(int64_t{view_.top} * kOne / scale_ + area.top - dest_.top);
  const auto firstColumn = static_cast<int32_t>(int64_t{view_.left} * kOne / scale_ + area.left - dest_.left);
  if (overlay != nullptr) {
    image_->BlitScaledShaded(surface, rowMap_, columnMap_, x, y, w, h, firstColumn, firstRow, overlay, shades);
  } else {
    image_->BlitScaled(surface, rowMap_, columnMap_, x, y, w, h, firstColumn, firstRow);
  }
}
