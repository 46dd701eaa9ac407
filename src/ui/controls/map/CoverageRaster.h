#pragma once
// The scan-line rasteriser behind the map's range coverage: one shape at a time (a disc or one
// 45-degree sector of a circle) is written as one horizontal span per row into a span table by
// the midpoint circle stepping, then the spans are added into a one-byte-per-pixel bitmap whose
// bytes count the shapes covering each pixel (at most 8).
//
// The whole state lives in the object (the bitmap description, the current shape, the row window
// and the 4096-row span table), so two overlays can be filled at once with two objects. Every row
// index is compared with the bitmap's height before use, and a bitmap is at most 4096 rows high
// (SetTarget refuses a taller one). Nothing is written outside the bitmap.
//
// Sectors are numbered clockwise on the bitmap (rows grow downwards) from straight down:
//   0 down .. down-right   1 down-right .. right   2 right .. up-right   3 up-right .. up
//   4 up .. up-left        5 up-left .. left       6 left .. down-left   7 down-left .. down
#include <array>
#include <cstddef>
#include <cstdint>

class CoverageRaster {
 public:
  static constexpr int kMaxRows = 4096;
  static constexpr int8_t kMaxCount = 8;
  struct Span {
    int32_t left = -1, right = -1;  // -1: no span
  };

  // False (and nothing stored) for a null bitmap, no pixels or more than 4096 rows.
  bool SetTarget(int8_t* bitmap, int32_t width, int32_t height);
  void SetCentre(int32_t x, int32_t y) {
    centreX_ = x;
    centreY_ = y;
  }
  void SetRadius(int32_t r);
  int32_t Radius() const { return radius_; }
  int32_t DiagonalSteps() const { return diagonalSteps_; }

  void ClearSpans();
  void FillDisc();
  // Values outside 0..7 write no edges.
  void FillSector(int32_t sector);
  void ApplySpans();

  // The edge writers; each does nothing unless 0 <= row < height.
  void SetLeft(int32_t x, int32_t row);   // ignored when x >= width; left = max(x, 0)
  void SetRight(int32_t x, int32_t row);  // ignored when x <= 0; right = min(x, maxColumn)
  void SetLeftRaw(int32_t x, int32_t row);
  void SetRightRaw(int32_t x, int32_t row);
  // Ignored when x >= width or x + length < 0; left = max(x, 0), right = min(x + length, maxColumn).
  void SetSpan(int32_t x, int32_t row, int32_t length);

  int32_t FirstRow() const { return firstRow_; }
  int32_t RowCount() const { return rowCount_; }
  const Span& SpanAt(int32_t row) const { return spans_[static_cast<size_t>(row)]; }

 private:
  enum class Edge { left, right };
  bool RowInside(int32_t row) const { return row >= 0 && row < height_; }
  // The midpoint stepping: f(i, b) for each step.
  template <typename F>
  void Step(F&& f) const;
  // r rows above (row - 1 .. row - r) or r + 1 rows from the row down, x clamped once.
  void VerticalAbove(Edge edge, int32_t x, int32_t row);
  void VerticalBelow(Edge edge, int32_t x, int32_t row);
  void Diagonal(Edge edge, int32_t x, int32_t row, int32_t dx, int32_t dy);
  void SetRaw(Edge edge, int32_t x, int32_t row);
  void SetClamped(Edge edge, int32_t x, int32_t row);
  void SectorEdges(int32_t sector);
  // Raises each of the counts below 8 by one.
  static void AddRun(int8_t* pixels, int32_t count);

  int8_t* target_ = nullptr;
  int32_t width_ = 0, height_ = 0, maxColumn_ = -1, maxRow_ = -1;
  int32_t centreX_ = 0, centreY_ = 0, radius_ = 0, diagonalSteps_ = 0;
  int32_t firstRow_ = 0, rowCount_ = 0;
  size_t firstOffset_ = 0;
  std::array<Span, kMaxRows> spans_{};
};

template <typename F>
void CoverageRaster::Step(F&& f) const {
  int32_t i = 0, b = radius_, d = 1 - radius_, e = 5 - 2 * radius_;
  for (;;) {
    f(i, b);
    if (i >= b) return;
    if (d < 0) {
      d += 2 * i + 3;
      e += 2;
    } else {
      d += e;
      e += 4;
      --b;
    }
    ++i;
  }
}
