/*
 * Reads the campaign's force history and builds seven hidden line charts from it, one for each
 * value taken from a team record. Opening the view runs LoadForceLevelChart: old charts go,
 * samples are read under the campaign lock, points are added, and only then are scales and labels
 * worked out. The list callback reads nothing again; it swaps the visible window group and copies
 * that chart's stored labels to the three shared label controls. gChosenGroup links the two paths,
 * as it names the group now shown.
 */
#include "ui/screens/campaign/ForceLevelChart.h"

#include <algorithm>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "vortlib/entities/GameThreads.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignTime.h"
#include "platform/Rect.h"
#include "resmgr/CampFile.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/map/C_Chart.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kForceWindow = 6253, kChartList = 6266, kUpperLabel = 6257, kMiddleLabel = 6256, kLowerLabel = 6254;
constexpr int32_t kStartText = 6258, kEndText = 6260, kDayText = 127;
constexpr size_t kTeams = 8, kRecordSize = 16;
constexpr uint8_t kInactiveTeam = 255;
constexpr uint32_t kTeamColours[kTeams] = {0x000000, 0xFF0000, 0xF5F502, 0x000000, 0x0098EC, 0x00FFFF, 0x0202F8, 0x000000};

// The group now on show. It must still hold the old value when ForceChartListCB hides that group.
int32_t gChosenGroup = kFirstForceGroup;

bool ReadBytes(FILE* file, void* bytes, size_t size) { return std::fread(bytes, 1, size, file) == size; }

// Low byte first: bytes 0x34, 0x12 give 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void SetLabel(C_Window& window, int32_t id, const char* text) {
  if (auto* label = dynamic_cast<C_Text*>(window.FindControl(id))) {
    label->SetText(text);
    label->Refresh();
  }
}

void ShowChartLabels(C_Window& window, const C_Chart& chart) {
  SetLabel(window, kUpperLabel, chart.labels[2].data());
  SetLabel(window, kMiddleLabel, chart.labels[1].data());
  SetLabel(window, kLowerLabel, chart.labels[0].data());
}

// Days count from 1 and the minutes are dropped: 1500 minutes give day 1500 / 1440 + 1 = 2 and
// hour 25 % 24 = 1, shown as "2 01:00" after the day word. Without the string table the word is
// empty.
void SetDayText(C_Window& window, int32_t id, int32_t minutes) {
  char text[64];
  const char* day = MenuStringTableLoaded() ? MenuString(kDayText) : nullptr;
  std::snprintf(text, sizeof text, "%s %1ld %02ld:00", day != nullptr ? day : "", static_cast<long>(minutes / 1440 + 1),
                static_cast<long>(minutes / 60 % 24));
  SetLabel(window, id, text);
}

C_Chart* NewChart(int i, const platform::Rect* area) {
  auto* chart = new C_Chart();
  chart->Setup(kFirstForceChart + i, C_TYPE_NORMAL);
  // One pixel less than the client area's width and height, to go with the offset of 1 in SetXY.
  // Without an area the chart is 1 by 1.
  const int32_t w = area != nullptr ? area->right - area->left - 1 : 1, h = area != nullptr ? area->bottom - area->top - 1 : 1;
  chart->SetXY(1, 1);
  chart->SetW(w);
  chart->SetH(h);
  chart->SetPlotRect(1, 1, w, h);
  chart->SetGroup(kFirstForceGroup + i);
  chart->SetClient(1);
  // Every chart starts hidden, as all seven share one place in the window; showing a group reveals
  // the chosen one.
  chart->SetFlagBitOn(C_BIT_INVISIBLE | C_BIT_REMOVE);
  chart->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  for (int16_t team = 0; team < static_cast<int16_t>(kTeams); ++team) chart->SetTeamColor(team, kTeamColours[team]);
  return chart;
}

}  // namespace

std::vector<ForceLevelSample> ReadForceLevelSamples(FILE* file) {
  std::vector<ForceLevelSample> samples;
  uint8_t head[4];
  // A clean end of file and a cut-off time both end the loop here, without a log line.
  while (file != nullptr && ReadBytes(file, head, sizeof head)) {
    ForceLevelSample sample;
    sample.time = static_cast<uint32_t>(head[0] | head[1] << 8 | head[2] << 16) | static_cast<uint32_t>(head[3]) << 24;
    uint8_t count[2];
    if (!ReadBytes(file, count, sizeof count)) {
      LogPrint(LogCat::gui, LogLevel::warn, "Error Reading Force Level\n");
      // The sample is dropped. A file that ends here makes the next read of a time fail, which
      // ends the loop.
      continue;
    }
    for (uint16_t j = 0; j < U16(count); ++j) {
      std::array<uint8_t, kRecordSize> record{};
      if (!ReadBytes(file, record.data(), record.size())) {
        LogPrint(LogCat::gui, LogLevel::warn, "Error Reading Force Level\n");
        // Leaves only the record loop: the sample is still stored with the teams read so far.
        break;
      }
      // Records past the eighth are read but not kept, so the file position stays right for the
      // next sample. With a count of 10, all 160 bytes are consumed and 8 records stored.
      if (sample.teams.size() < kTeams) sample.teams.push_back(record);
    }
    samples.push_back(std::move(sample));
  }
  return samples;
}

int32_t ForceChartValue(const std::array<uint8_t, 16>& record, int chart) {
  // Byte 14 has two uses: 255 marks the team as inactive for all charts, and any other value is
  // what chart 2 plots.
  if (record[14] == kInactiveTeam) return -1;
  switch (chart) {
    case 0: return U16(&record[0]);
    case 1: return U16(&record[6]);
    case 2: return record[14];
    case 3: return record[15];
    case 4: return U16(&record[12]);
    case 5: return U16(&record[2]);
    case 6: return U16(&record[4]);
    default: return -1;
  }
}

void FillForceCharts(const std::vector<ForceLevelSample>& samples, const std::array<C_Chart*, kForceCharts>& charts) {
  int32_t start = 0;
  for (size_t n = 0; n < samples.size(); ++n) {
    const auto minutes = static_cast<int32_t>(samples[n].time / kCampaignMinute);
    // The first sample fixes the left end of the time axis, and each later one moves the right
    // end, so the samples must be in time order.
    if (n == 0) start = minutes;
    for (int i = 0; i < kForceCharts; ++i) {
      C_Chart* chart = charts[static_cast<size_t>(i)];
      if (chart == nullptr) continue;
      chart->SetTimes(start, minutes);
      for (size_t j = 0; j < samples[n].teams.size(); ++j) {
        // Chart points are 16-bit signed while the file's values go up to 65535, so 40000 is
        // plotted as 32767 instead of turning negative. The -1 of an inactive team passes through
        // unchanged.
        const int32_t value = std::min<int32_t>(ForceChartValue(samples[n].teams[j], i), INT16_MAX);
        // The team number is the record's position in the sample, which also picks the colour set
        // in NewChart.
        chart->AddPoint(static_cast<int16_t>(j), static_cast<int16_t>(value));
      }
    }
  }
}

void LabelForceChart(C_Chart& chart) {
  const int32_t upper = chart.GetUpperValue(), lower = chart.GetLowerValue();
  std::snprintf(chart.labels[2].data(), C_Chart::kLabelSize, "%1ld", static_cast<long>(upper));
  std::snprintf(chart.labels[1].data(), C_Chart::kLabelSize, "%1ld", static_cast<long>((upper - lower) / 2));
  std::snprintf(chart.labels[0].data(), C_Chart::kLabelSize, "%1ld", static_cast<long>(lower));
}

// Group 6233 gives 3; 6229 and 6237 lie outside the range and give 0, so the result can always
// index the chart array.
int ForceChartIndex(int32_t group) {
  const int index = group - kFirstForceGroup;
  return index >= 0 && index < kForceCharts ? index : 0;
}

void LoadForceLevelChart() {
  C_Window* window = screens::Find(kForceWindow);
  if (window == nullptr) return;
  // Comes before the new charts are made, since they use the same control ids again. If the file
  // then cannot be opened, the window is left without charts.
  DeleteDynamicControls(window);
  std::vector<ForceLevelSample> samples;
  {
    // The lock covers only the reading; the charts are built from the copy in samples after it is
    // released. The early return releases it too.
    const NamedLockGuard hold(campCritical);
    FILE* file = OpenCampFile("tmp", "frc", "rb");
    if (file == nullptr) return;
    samples = ReadForceLevelSamples(file);
    CloseCampFile(file);
  }
  std::array<C_Chart*, kForceCharts> charts{};
  for (int i = 0; i < kForceCharts; ++i) charts[static_cast<size_t>(i)] = NewChart(i, window->ClientRect(1));
  FillForceCharts(samples, charts);
  for (C_Chart* chart : charts) {
    // The scale depends on all points, so it follows FillForceCharts, and the labels follow the
    // scale they print.
    chart->CalcScale();
    LabelForceChart(*chart);
  }
  // With no samples there is no start or end time, so both day texts keep their old content.
  if (!samples.empty()) {
    SetDayText(*window, kStartText, charts[0]->GetStartTime());
    SetDayText(*window, kEndText, charts[0]->GetEndTime());
  }
  const auto* list = dynamic_cast<const C_ListBox*>(window->FindControl(kChartList));
  gChosenGroup = list != nullptr ? list->GetValue() : kFirstForceGroup;
  ShowChartLabels(*window, *charts[static_cast<size_t>(ForceChartIndex(gChosenGroup))]);
  // Ownership is handed on only here; until then the charts are held by raw pointers alone, so a
  // return added above would leak them.
  for (C_Chart* chart : charts) window->AddControl(chart);
  window->ShowGroup(gChosenGroup);
  window->RefreshClient(1);
}

void ShowForceLevelsCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  // The charts are loaded before the window group is shown, so the view opens with the new data.
  LoadForceLevelChart();
  if (control != nullptr && gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
}

void ForceChartListCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT || control == nullptr) return;
  C_Window* window = control->GetParent();
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (window == nullptr || list == nullptr) return;
  // Must run before gChosenGroup changes, or the old chart would stay visible under the new one.
  window->HideGroup(gChosenGroup);
  gChosenGroup = list->GetValue();
  if (auto* chart = dynamic_cast<C_Chart*>(window->FindControl(kFirstForceChart + ForceChartIndex(gChosenGroup)))) {
    ShowChartLabels(*window, *chart);
  }
  window->ShowGroup(gChosenGroup);
  window->RefreshClient(1);
}
