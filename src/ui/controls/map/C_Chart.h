#pragma once
// A line chart of up to eight coloured lines over a common time axis (the force-level charts).
// The program writes the plotting rectangle, adds the points, calls CalcScale once after the
// last one, and sets each line's colour (0: the line is not drawn). A negative value is a gap:
// the line is broken on both sides of it. No lock: the chart is filled before it joins a window.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/toolkit/C_Base.h"

class C_Chart : public C_Base {
 public:
  static constexpr int kLines = 8;
  static constexpr int kLabelSize = 20;
  struct Point {
    int16_t value = 0;  // negative: no value
    int16_t y = 0;      // the plotted row, -1 for no value
  };

  C_Chart() = default;
  ~C_Chart() override;
  // The chart becomes ready with its first point.
  void Setup(int32_t id, int16_t type) {
    SetID(id);
    SetType(type);
  }

  // Lines outside 0..7 are ignored. Ready from the first point.
  void AddPoint(int16_t line, int16_t value);
  void CalcScale();
  void SetTeamColor(int16_t line, uint32_t colour);

  void SetPlotRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void SetLowerValue(int32_t value) { lower_ = value; }
  int32_t GetLowerValue() const { return lower_; }
  int32_t GetUpperValue() const { return upper_; }
  int16_t GetPointCount() const { return count_; }
  void SetTimes(int32_t start, int32_t end) {
    startTime_ = start;
    endTime_ = end;
  }
  int32_t GetStartTime() const { return startTime_; }
  int32_t GetEndTime() const { return endTime_; }
  const std::vector<Point>& GetLine(int line) const { return lines_[static_cast<size_t>(line)]; }
  // The axis label texts (lower, middle, upper), 19 characters at most.
  std::array<std::array<char, kLabelSize>, 3> labels{};

  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;

 private:
  bool Drawable() const;

  int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int32_t lower_ = 0, upper_ = 0;
  int16_t count_ = 0;
  int32_t startTime_ = 0, endTime_ = 0;
  std::array<uint32_t, kLines> colours_{};
  std::array<std::vector<Point>, kLines> lines_;
};
