/*
 * Adds discs and 45-degree sectors to a bitmap of coverage counts. A fill clears the spans of the
 * rows the shape can touch, lets the circle stepping and straight runs write left and right edges,
 * and then adds the finished spans to the bitmap. Because edges are overwritten in the table
 * before any pixel is touched, a shape counts a pixel once however often its row is written.
 * SetTarget must have succeeded, and centre and radius must be set, before a fill.
 */
#include "ui/controls/map/CoverageRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The bitmap stays the caller's and must outlive the fills. Rows lie directly after one another,
// so width is also the distance between rows.
bool CoverageRaster::SetTarget(int8_t* bitmap, int32_t width, int32_t height) {
  if (bitmap == nullptr || width <= 0 || height <= 0 || height > kMaxRows) return false;
  target_ = bitmap;
  width_ = width;
  height_ = height;
  maxColumn_ = width - 1;
  maxRow_ = height - 1;
  return true;
}

void CoverageRaster::SetRadius(int32_t r) {
  radius_ = r;
  // Number of rows a 45-degree edge runs before it meets the arc: r x 0.7071, rounded. Radius 100
  // gives 71.
  diagonalSteps_ = static_cast<int32_t>(r * std::sqrt(2.0) * 0.5 + 0.5);
}

// Needs a target, since without one maxRow_ is -1 and the clamp's bounds are reversed. Centre row
// 3 with radius 10 on 100 rows gives rows 0 to 13. A circle wholly above or below keeps one edge
// row in the window, but its span stays empty and adds nothing.
void CoverageRaster::ClearSpans() {
  firstRow_ = std::clamp(centreY_ - radius_, 0, maxRow_);
  int32_t last = centreY_ + radius_;
  if (last < 0) last = 0;
  if (last > maxRow_) last = maxRow_;
  rowCount_ = last + 1 - firstRow_;
  firstOffset_ = static_cast<size_t>(firstRow_) * static_cast<size_t>(width_);
  for (int32_t row = firstRow_; row < firstRow_ + rowCount_; ++row) spans_[static_cast<size_t>(row)] = Span{};
}

// ---- Edge writers ----

void CoverageRaster::SetLeft(int32_t x, int32_t row) {
  // An edge beyond the right side leaves left at -1, which makes ApplySpans skip the row.
  if (!RowInside(row) || x >= width_) return;
  spans_[static_cast<size_t>(row)].left = std::max(x, 0);
}

void CoverageRaster::SetRight(int32_t x, int32_t row) {
  if (!RowInside(row) || x <= 0) return;
  spans_[static_cast<size_t>(row)].right = std::min(x, maxColumn_);
}

void CoverageRaster::SetLeftRaw(int32_t x, int32_t row) {
  if (RowInside(row)) spans_[static_cast<size_t>(row)].left = x;
}

void CoverageRaster::SetRightRaw(int32_t x, int32_t row) {
  if (RowInside(row)) spans_[static_cast<size_t>(row)].right = x;
}

void CoverageRaster::SetSpan(int32_t x, int32_t row, int32_t length) {
  if (!RowInside(row) || x >= width_ || x + length < 0) return;
  Span& span = spans_[static_cast<size_t>(row)];
  span.left = std::max(x, 0);
  span.right = std::min(x + length, maxColumn_);
}

void CoverageRaster::SetRaw(Edge edge, int32_t x, int32_t row) {
  if (edge == Edge::left) {
    SetLeftRaw(x, row);
  } else {
    SetRightRaw(x, row);
  }
}

void CoverageRaster::SetClamped(Edge edge, int32_t x, int32_t row) {
  if (edge == Edge::left) {
    SetLeft(x, row);
  } else {
    SetRight(x, row);
  }
}

// ---- Runs ----

void CoverageRaster::VerticalAbove(Edge edge, int32_t x, int32_t row) {
  // Clamped, not dropped: with the centre left of the bitmap, sectors 0 and 3 still need a left
  // edge, at column 0. The inner max keeps the clamp's bounds in order when no target is set.
  const int32_t value = std::clamp(x, 0, std::max(maxColumn_, 0));
  // Starts one row up because VerticalBelow takes the centre row; the two never write the same row
  // for one centre.
  for (int32_t k = 1; k <= radius_; ++k) SetRaw(edge, value, row - k);
}

void CoverageRaster::VerticalBelow(Edge edge, int32_t x, int32_t row) {
  const int32_t value = std::clamp(x, 0, std::max(maxColumn_, 0));
  for (int32_t k = 0; k <= radius_; ++k) SetRaw(edge, value, row + k);
}

void CoverageRaster::Diagonal(Edge edge, int32_t x, int32_t row, int32_t dx, int32_t dy) {
  for (int32_t k = 0; k < diagonalSteps_; ++k) SetClamped(edge, x + k * dx, row + k * dy);
}

// ---- Shapes ----

void CoverageRaster::FillDisc() {
  ClearSpans();
  const int32_t c = centreX_, r0 = centreY_;
  // Several steps can share one b, and later ones widen the row. Radius 5 visits (0,5), (1,5),
  // (2,5), (3,4) and (4,3), so the rows 5 above and below the centre end with columns c - 2 to c +
  // 2.
  Step([&](int32_t i, int32_t b) {
    SetSpan(c - i, r0 + b, 2 * i);
    SetSpan(c - i, r0 - b, 2 * i);
    SetSpan(c - b, r0 + i, 2 * b);
    SetSpan(c - b, r0 - i, 2 * b);
  });
  ApplySpans();
}

// The straight edges come first and the arc overwrites them where both reach a row. Sector 0 with
// radius 5 takes right edges c to c + 3 from the diagonal on rows 0 to 3, then the arc moves row 3
// to c + 4 and adds rows 4 and 5.
void CoverageRaster::SectorEdges(int32_t s) {
  const int32_t c = centreX_, r0 = centreY_;
  switch (s) {
    case 0:
      VerticalBelow(Edge::left, c, r0);
      Diagonal(Edge::right, c, r0, 1, 1);
      Step([&](int32_t i, int32_t b) { SetRight(c + i, r0 + b); });
      break;
    case 1:
      // The offsets start a sector beside its neighbour's diagonal, so the shared line is not
      // counted twice: on the row below the centre, sector 0 ends at c + 1 and this one begins at
      // c + 2. The centre row is shared out likewise among sectors 5, 0 and 2.
      Diagonal(Edge::left, c + 2, r0 + 1, 1, 1);
      Step([&](int32_t i, int32_t b) { SetRight(c + b, r0 + i); });
      break;
    case 2:
      Diagonal(Edge::left, c + 1, r0, 1, -1);
      Step([&](int32_t i, int32_t b) { SetRight(c + b, r0 - i); });
      break;
    case 3:
      VerticalAbove(Edge::left, c, r0);
      Diagonal(Edge::right, c, r0, 1, -1);
      Step([&](int32_t i, int32_t b) { SetRight(c + i, r0 - b); });
      break;
    case 4:
      VerticalAbove(Edge::right, c - 1, r0);
      Diagonal(Edge::left, c, r0, -1, -1);
      Step([&](int32_t i, int32_t b) { SetLeft(c - i, r0 - b); });
      break;
    case 5:
      Diagonal(Edge::right, c - 1, r0, -1, -1);
      Step([&](int32_t i, int32_t b) { SetLeft(c - b, r0 - i); });
      break;
    case 6:
      Diagonal(Edge::right, c - 2, r0 + 1, -1, 1);
      Step([&](int32_t i, int32_t b) { SetLeft(c - b, r0 + i); });
      break;
    case 7:
      VerticalBelow(Edge::right, c - 1, r0);
      Diagonal(Edge::left, c, r0, -1, 1);
      Step([&](int32_t i, int32_t b) { SetLeft(c - i, r0 + b); });
      break;
    default: break;
  }
}

void CoverageRaster::FillSector(int32_t sector) {
  ClearSpans();
  SectorEdges(sector);
  ApplySpans();
}

void CoverageRaster::ApplySpans() {
  int8_t* row = target_ + firstOffset_;
  for (int32_t n = 0; n < rowCount_; ++n, row += width_) {
    // The edges are copied out: the bitmap's bytes may alias anything, the table included.
    const int32_t left = spans_[static_cast<size_t>(firstRow_ + n)].left;
    const int32_t right = spans_[static_cast<size_t>(firstRow_ + n)].right;
    // A row with a missing or crossed edge is empty, as happens where a diagonal passes the arc.
    // Both edges belong to the span: 3 to 7 is 5 pixels.
    if (left < 0 || right - left < 0) continue;
    AddRun(row + left, right - left + 1);
  }
}

// Sixteen pixels at a time: a lane compared true is -1, so subtracting the comparison adds 1
// to every count below 8.
void CoverageRaster::AddRun(int8_t* pixels, int32_t count) {
  using Bytes16 = int8_t __attribute__((vector_size(16)));
  constexpr Bytes16 kLimit = {kMaxCount, kMaxCount, kMaxCount, kMaxCount, kMaxCount, kMaxCount, kMaxCount, kMaxCount,
                              kMaxCount, kMaxCount, kMaxCount, kMaxCount, kMaxCount, kMaxCount, kMaxCount, kMaxCount};
  int32_t x = 0;
  // A block is taken only while 16 pixels of the run remain, so nothing past it is read or
  // written. A run of 37 is two blocks and 5 single pixels. The memcpy allows any start address.
  for (; x + 16 <= count; x += 16) {
    Bytes16 lanes;
    std::memcpy(&lanes, pixels + x, sizeof lanes);
    lanes -= static_cast<Bytes16>(lanes < kLimit);
    std::memcpy(pixels + x, &lanes, sizeof lanes);
  }
  for (; x < count; ++x) {
    if (pixels[x] < kMaxCount) ++pixels[x];
  }
}
