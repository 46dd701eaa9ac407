/*
 * Collects values per line, turns them into pixel rows and joins neighbouring points with line
 * segments. AddPoint widens the value limits as points arrive, and CalcScale must run after the
 * last point and after the rectangle is set, because it stores the rows that Draw uses. Columns
 * are not stored: Draw derives them from the rectangle and count_.
 */
#include "ui/controls/map/C_Chart.h"

#include <algorithm>
#include <cmath>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The upper value rounded up to the chart's steps: 10 up to 100, 50 up to 500, 100 up to 1000,
// 500 up to 5000, 1000 above.
int32_t RoundUpper(int32_t u) {
  const int32_t step = u <= 100 ? 10 : u <= 500 ? 50 : u <= 1000 ? 100 : u <= 5000 ? 500 : 1000;
  // For 130 the step is 50 and the result 150; an exact multiple such as 100 stays as it is.
  return (u + step - 1) / step * step;
}

int32_t Nearest(float x) { return static_cast<int32_t>(std::lround(x)); }

}  // namespace

C_Chart::~C_Chart() { C_Chart::Cleanup(); }

void C_Chart::AddPoint(int16_t line, int16_t value) {
  if (line < 0 || line >= kLines) return;
  lines_[static_cast<size_t>(line)].push_back({value, 0});
  if (line == 1) ++count_;
  // With lower_ at its initial 0 this keeps it at 0. A lower_ of 50 from SetLowerValue drops to 30
  // when the value 30 arrives.
  lower_ = std::max(std::min(lower_, static_cast<int32_t>(value)), 0);
  upper_ = RoundUpper(std::max(upper_, static_cast<int32_t>(value)));
  SetReady(1);
}

void C_Chart::SetPlotRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
}

void C_Chart::SetTeamColor(int16_t line, uint32_t colour) {
  if (line >= 0 && line < kLines) colours_[static_cast<size_t>(line)] = colour;
}

// Rows are computed wide and held inside the plotting rectangle (and 16 bits) before they are
// stored, whatever rectangle and lower value the program wrote.
void C_Chart::CalcScale() {
  if (GetReady() == 0) return;
  const int32_t range = upper_ - lower_;
  // With rows 10 to 110 and values 0 to 50 the factor is 2, so the value 20 lies 40 above the
  // bottom, on row 70. An empty range gives factor 0, which puts the values on the bottom row and
  // avoids a division by zero.
  const float factor = range >= 1 ? static_cast<float>(bottom_ - top_) / static_cast<float>(range) : 0.0f;
  const int64_t low = std::max<int64_t>(std::min(top_, bottom_), INT16_MIN);
  const int64_t high = std::min<int64_t>(std::max(top_, bottom_), INT16_MAX);
  for (auto& line : lines_) {
    for (Point& point : line) {
      if (point.value < 0) {
        // Draw takes a negative row as a break in the line.
        point.y = -1;
        continue;
      }
      const double offset = std::trunc(static_cast<double>(static_cast<float>(point.value - lower_) * factor));
      const double row = static_cast<double>(bottom_) - offset;
      point.y = static_cast<int16_t>(std::clamp<double>(row, static_cast<double>(low), static_cast<double>(high)));
    }
  }
}

bool C_Chart::Drawable() const {
  return GetReady() != 0 && (GetFlags() & C_BIT_INVISIBLE) == 0 && GetParent() != nullptr && count_ != 0;
}

void C_Chart::Draw(UISurface* surface, const platform::Rect* clip) {
  if (!Drawable()) return;
  // Five points across 200 pixels lie 50 apart. The divisor is one less than the count, so a
  // single point needs its own case.
  const float step = count_ >= 2 ? static_cast<float>(right_ - left_) / static_cast<float>(count_ - 1)
                                 : static_cast<float>(right_ - left_);
  for (int n = 0; n < kLines; ++n) {
    const auto& line = lines_[static_cast<size_t>(n)];
    const uint32_t colour = colours_[static_cast<size_t>(n)];
    if (colour == 0 || line.empty()) continue;
    float x = static_cast<float>(left_);
    const Point* previous = &line.front();
    // A line with one point starts at index 0 and is joined to itself, giving a flat stroke one
    // step long.
    const size_t first = line.size() == 1 ? 0 : 1;
    for (size_t k = first; k < line.size(); ++k) {
      const Point& point = line[k];
      const float next = x + step;
      if (previous->y >= 0 && point.y >= 0) {
        GetParent()->DrawLine(surface, colour, Nearest(x), previous->y, Nearest(next), point.y, GetFlags(),
                              GetClient(), clip);
      }
      // Both previous and x advance across a gap too, so the points after it keep their own
      // columns.
      previous = &point;
      x = next;
    }
  }
}

void C_Chart::Refresh() {
  if (!Drawable()) return;
  GetParent()->SetUpdateRect(left_, top_, right_, bottom_, GetFlags(), GetClient());
}

void C_Chart::Cleanup() {
  // The points go but count_ and the limits stay; Draw passes over the emptied lines.
  for (auto& line : lines_) line.clear();
}
