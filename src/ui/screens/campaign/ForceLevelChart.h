#pragma once
// The force-level view of the campaign screen (window 6253): seven line charts of the teams'
// strength over campaign time, read from the campaign's "frc" history file each time the view
// opens. Chart i is control 4441313 + i in window group 6230 + i; list 6266 picks the group shown.
//
// File: samples to its end, each time (u32 ms), count (u16) and count team records of 16 bytes
// (TeamStatistics' layout), little-endian. Read under "campCritical": the campaign appends to it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

class C_Base;
class C_Chart;

inline constexpr int kForceCharts = 7;
inline constexpr int32_t kFirstForceChart = 4441313, kFirstForceGroup = 6230;

struct ForceLevelSample {
  uint32_t time = 0;
  std::vector<std::array<uint8_t, 16>> teams;  // at most 8
};

// Every sample of the file; a missing count or team record is logged and read over.
std::vector<ForceLevelSample> ReadForceLevelSamples(FILE* file);
// The value that chart `chart` plots of a team record; -1 for a team that is not active.
int32_t ForceChartValue(const std::array<uint8_t, 16>& record, int chart);
// Adds the samples to the seven charts and sets their times (minutes).
void FillForceCharts(const std::vector<ForceLevelSample>& samples, const std::array<C_Chart*, kForceCharts>& charts);
// The axis labels from the chart's scale: upper, (upper - lower) / 2, lower.
void LabelForceChart(C_Chart& chart);

void ShowForceLevelsCB(int32_t id, int16_t event, C_Base* control);
void LoadForceLevelChart();
void ForceChartListCB(int32_t id, int16_t event, C_Base* control);
// The index of the group in 6230..6236, 0 when it is none of them.
int ForceChartIndex(int32_t group);
