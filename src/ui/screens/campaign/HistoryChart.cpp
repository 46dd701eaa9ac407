/*
 * Replays the recorded campaign history on the history window's map. LoadHistoryChart reads the
 * frames, builds one invisible icon plot for each, numbered from 1, and sets gPlayback to that
 * range. The button and slider callbacks change the direction, period or current frame in
 * gPlayback and the look of the buttons, but they do not swap the plots. HistoryPlaybackTimer does
 * that: it compares the current frame with the shown one, updates map, time text and slider, then
 * takes the next step. A load has to come first, since it sets the frame range that the others
 * move in.
 */
#include "ui/screens/campaign/HistoryChart.h"

#include <algorithm>
#include <cmath>

#include "app/NamedCriticalSection.h"
#include "vortlib/entities/GameThreads.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/teams/TeamRelations.h"
#include "resmgr/CampFile.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/map/C_IconPlot.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int32_t kHistoryWindow = 6202, kSlider = 6203, kTimeText = 200002, kDayText = 127;
constexpr int32_t kPlayButtons = -200;
// Both periods count timer runs, so the fast buttons step five times as often as the slow ones.
constexpr int32_t kSlowPeriod = 10, kFastPeriod = 2;
// The size of a record in the file. It is not sizeof(HistoryFrame::Unit), which has a padding byte
// after the team, so records are read as bytes and taken apart by offset.
constexpr size_t kUnitRecord = 5;
constexpr int kTeams = 8;
constexpr double kCellPixels = 0.36198;

// The one playback state shared by the callbacks and the timer. A difference between current and
// shown is the timer's signal to redraw.
HistoryPlayback gPlayback;

bool ReadBytes(FILE* file, void* bytes, size_t size) { return std::fread(bytes, 1, size, file) == size; }

// Measures by seeking to the end and back, so the caller goes on reading where it was. A failed
// tell or seek gives 0, which makes a frame with units look too short.
long BytesLeft(FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end - here;
}

// Joins the bytes as unsigned first and then reads them as signed: FE FF becomes 65534 and so -2.
int16_t I16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); }

// Relations 0 and 1 share one picture, and a relation outside 0 to 3 gets the default one.
int32_t TeamImage(int relation) {
  switch (relation) {
    case 0:
    case 1: return 50212;
    case 3: return 50220;
    case 2: return 50228;
    default: return 50204;
  }
}

void SetTimeText(C_Window& window, int32_t minutes) {
  auto* text = dynamic_cast<C_Text*>(window.FindControl(kTimeText));
  if (text == nullptr) return;
  char line[64];
  const char* day = MenuStringTableLoaded() ? MenuString(kDayText) : nullptr;
  // Days count from 1 and the hour is cut, not rounded: 1530 minutes give 1530 / 1440 + 1 = day 2
  // and 1530 / 60 % 24 = 1, shown as 01:00.
  std::snprintf(line, sizeof line, "%s%2ld  %02d:00", day != nullptr ? day : "", static_cast<long>(minutes / 1440 + 1),
                static_cast<int>(minutes / 60 % 24));
  text->SetText(line);
  text->Refresh();
}

void ReleasePlayButtons(C_Window* window) {
  if (window != nullptr) window->SetGroupState(kPlayButtons, 0);
}

void Play(C_Base* control, int16_t event, int32_t direction, int32_t period) {
  if (!screens::Released(event)) return;
  gPlayback.direction = direction;
  gPlayback.period = period;
  if (control == nullptr) return;
  // The whole group is released before this button is pressed. In the other order the release
  // would undo the press of a button belonging to the group.
  ReleasePlayButtons(control->GetParent());
  control->SetState(1);
  if (C_Window* window = control->GetParent()) window->RefreshWindow();
}

void Stop(C_Base* control) {
  gPlayback.direction = 0;
  if (control == nullptr) return;
  ReleasePlayButtons(control->GetParent());
  if (C_Window* window = control->GetParent()) window->RefreshWindow();
}

void PlaceSlider(C_Window& window) {
  auto* slider = dynamic_cast<C_Slider*>(window.FindControl(kSlider));
  if (slider == nullptr) return;
  const int32_t span = gPlayback.last - 2 - gPlayback.first;
  const int32_t range = slider->GetSliderMax() - slider->GetSliderMin();
  const int32_t at = span > 0 ? (gPlayback.current - gPlayback.first) * range / span : 0;
  slider->SetSliderPos(slider->GetSliderMin() + at);
  slider->Refresh();
}

}  // namespace

std::vector<HistoryFrame> ReadHistoryFrames(FILE* file) {
  std::vector<HistoryFrame> frames;
  uint8_t head[4];
  // Fewer than four bytes left count as the end of the file, so a cut time value ends the loop
  // without a log line.
  while (file != nullptr && ReadBytes(file, head, sizeof head)) {
    HistoryFrame frame;
    // The top byte is widened before its shift, because a byte of 0x80 or more moved up by 24 bits
    // does not fit a signed int.
    frame.time = static_cast<uint32_t>(head[0] | head[1] << 8 | head[2] << 16) | static_cast<uint32_t>(head[3]) << 24;
    uint8_t countBytes[2];
    if (!ReadBytes(file, countBytes, sizeof countBytes)) {
      LogPrint(LogCat::gui, LogLevel::warn, "The history file ends inside a frame's count\n");
      break;
    }
    const size_t count = static_cast<size_t>(countBytes[0] | countBytes[1] << 8);
    if (count == 0) continue;
    // Tested before the resize, so that a damaged count cannot ask for memory the file has no data
    // for. The frames read so far are still returned.
    if (static_cast<long>(count * kUnitRecord) > BytesLeft(file)) {
      LogPrint(LogCat::gui, LogLevel::warn, "The history file's frame at %u ms is short: %zu units announced\n", frame.time,
               count);
      break;
    }
    frame.units.resize(count);
    for (HistoryFrame::Unit& unit : frame.units) {
      uint8_t record[kUnitRecord];
      if (!ReadBytes(file, record, sizeof record)) break;
      unit.team = record[0];
      unit.x = I16(record + 1);
      unit.y = I16(record + 3);
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

HistoryPlayback& CurrentHistoryPlayback() { return gPlayback; }

// The countdown belongs to the caller and must be kept between runs. With period 10 and countdown
// 0, this run steps, sets 10 and leaves 9; nine more runs bring it to 0 and the next one steps
// again. While stopped, the countdown stays as it is.
bool StepHistoryPlayback(HistoryPlayback& playback, int32_t* countdown) {
  bool ended = false;
  if (playback.direction != 0) {
    if (*countdown < 1) {
      playback.current += playback.direction;
      if (playback.current >= playback.last) {
        // Stepping past the last frame ends playback, not reaching it: with last = 4, frame 3
        // stays for its full period, then the step to 4 is taken back to 3 and reported as the
        // end.
        playback.current = playback.last - 1;
        ended = true;
      } else if (playback.current < playback.first) {
        playback.current = playback.first;
        ended = true;
      }
      if (ended) playback.direction = 0;
      *countdown = playback.period;
    }
    --*countdown;
  }
  return ended;
}

int32_t HistorySliderFrame(const HistoryPlayback& playback, int32_t p, int32_t lo, int32_t hi) {
  if (hi - lo <= 0) return playback.current;
  // With ten frames (first 1, last 11) and a slider of 0 to 100, position 50 gives 50 * 9 / 100 +
  // 1 = 5, and position 100 gives 10, the last frame.
  const int32_t frame = (p - lo) * (playback.last - 2) / (hi - lo) + playback.first;
  // The inner max keeps the upper bound from falling below the lower one when there are no frames,
  // which std::clamp does not allow.
  return std::clamp(frame, playback.first, std::max(playback.first, playback.last - 1));
}

void LoadHistoryChart() {
  gPlayback = HistoryPlayback{};
  int32_t frameNumber = 1;
  C_Window* window = screens::Find(kHistoryWindow);
  if (window == nullptr) return;
  DeleteDynamicControls(window);
  // A large theater has twice the height in cells and half the scale, so both sizes fill the same
  // map picture.
  const bool large = TheCampaign.TheaterSizeY > 1024;
  const int32_t height = large ? 2048 : 1024, divisor = large ? 2 : 1;
  std::array<int32_t, C_IconPlot::kImages> images{};
  const int own = LocalSession() != nullptr ? LocalSession()->GetTeam() : 0;
  for (int team = 0; team < kTeams; ++team) images[static_cast<size_t>(team)] = TeamImage(GetRelations(own, team));
  std::vector<HistoryFrame> frames;
  {
    // The lock covers only opening, reading and closing. The controls are built afterwards from
    // the copy in memory, so the campaign is not held up by them.
    const NamedLockGuard hold(campCritical);
    FILE* file = OpenCampFile("tmp", "his", "rb");
    if (file == nullptr) return;
    frames = ReadHistoryFrames(file);
    CloseCampFile(file);
  }
  if (!frames.empty()) SetTimeText(*window, static_cast<int32_t>(frames.front().time / kCampaignMinute));
  for (const HistoryFrame& frame : frames) {
    auto* plot = new C_IconPlot();
    // Items are numbered with int16_t while a frame can announce up to 65535 units, so the plot
    // and the loop below both stop at INT16_MAX.
    plot->Setup(frameNumber, C_TYPE_NORMAL, static_cast<int16_t>(std::min<size_t>(frame.units.size(), INT16_MAX)));
    plot->SetFlagBitOn(C_BIT_INVISIBLE | C_BIT_REMOVE);
    plot->SetGroup(frameNumber);
    plot->SetClient(1);
    plot->SetUserNumber(0, static_cast<int32_t>(frame.time / kCampaignMinute));
    plot->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
    plot->imageIDs = images;
    for (size_t k = 0; k < frame.units.size() && k < static_cast<size_t>(INT16_MAX); ++k) {
      const HistoryFrame::Unit& unit = frame.units[k];
      const auto x = static_cast<int16_t>(static_cast<double>(unit.x) * kCellPixels / divisor);
      // The file counts y from the bottom and the window from the top, hence the subtraction. For
      // height 1024 and y 24, 1000 * 0.36198 is cut to 361.
      const auto y = static_cast<int16_t>(static_cast<int32_t>((height - unit.y) * kCellPixels) / divisor);
      plot->SetItem(static_cast<int16_t>(k), static_cast<int16_t>(unit.team % kTeams), x, y);
    }
    plot->SetReady(1);
    window->AddControl(plot);
    ++frameNumber;
  }
  gPlayback.direction = 0;
  gPlayback.first = 1;
  // One past the last plot, as frameNumber has already moved on. Ten frames give first 1 and last
  // 11.
  gPlayback.last = frameNumber;
  gPlayback.current = gPlayback.shown = 1;
  if (auto* slider = dynamic_cast<C_Slider*>(window->FindControl(kSlider))) {
    slider->SetSliderPos(slider->GetSliderMin());
    screens::Enable(slider, frames.size() >= 2);
  }
  window->ShowGroup(1);
  window->RefreshClient(1);
}

void ShowHistoryCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  LoadHistoryChart();
  if (control != nullptr && gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
}

void HistoryPlaySlowCB(int32_t, int16_t event, C_Base* control) { Play(control, event, 1, kSlowPeriod); }
void HistoryReverseSlowCB(int32_t, int16_t event, C_Base* control) { Play(control, event, -1, kSlowPeriod); }
void HistoryPlayCB(int32_t, int16_t event, C_Base* control) { Play(control, event, 1, kFastPeriod); }
void HistoryReverseCB(int32_t, int16_t event, C_Base* control) { Play(control, event, -1, kFastPeriod); }

void HistoryStepForwardCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  // Stopping first keeps the timer from adding a step of its own to this one.
  Stop(control);
  if (gPlayback.current < gPlayback.last - 1) ++gPlayback.current;
}

void HistoryStepBackCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  Stop(control);
  if (gPlayback.current > gPlayback.first) --gPlayback.current;
}

void HistoryStopCB(int32_t, int16_t event, C_Base* control) {
  if (screens::Released(event)) Stop(control);
}

void HistoryButtonCB(int32_t id, int16_t event, C_Base* control) {
  switch (id) {
    case 200004: return HistoryPlaySlowCB(id, event, control);
    case 200142: return HistoryReverseSlowCB(id, event, control);
    case 6211: return HistoryPlayCB(id, event, control);
    case 6208: return HistoryReverseCB(id, event, control);
    case 6212: return HistoryStepForwardCB(id, event, control);
    case 6209: return HistoryStepBackCB(id, event, control);
    case 200003: return HistoryStopCB(id, event, control);
    default: return;
  }
}

void HistorySliderCB(int32_t, int16_t event, C_Base* control) {
  auto* slider = dynamic_cast<C_Slider*>(control);
  if (event != C_TYPE_MOUSEMOVE || slider == nullptr) return;
  Stop(nullptr);
  ReleasePlayButtons(slider->GetParent());
  const int32_t p = slider->GetType() == C_TYPE_VERTICAL ? slider->GetSliderY() : slider->GetSliderX();
  gPlayback.current = HistorySliderFrame(gPlayback, p, slider->GetSliderMin(), slider->GetSliderMax());
}

// The display is brought up to date before the step is taken, so a step made in this run is seen
// in the next. The countdown is kept in user number 5 of the timer's control.
void HistoryPlaybackTimer(int32_t, int16_t, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (window == nullptr) return;
  if (gPlayback.current != gPlayback.shown) {
    {
      const C_WindowLock hold(window);
      window->HideGroup(gPlayback.shown);
      window->ShowGroup(gPlayback.current);
      gPlayback.shown = gPlayback.current;
      window->RefreshClient(control->GetClient());
    }
    if (C_Base* frame = window->FindControl(gPlayback.current)) SetTimeText(*window, frame->GetUserNumber(0));
    PlaceSlider(*window);
  }
  int32_t countdown = control->GetUserNumber(5);
  if (StepHistoryPlayback(gPlayback, &countdown)) {
    ReleasePlayButtons(window);
    window->RefreshWindow();
  }
  control->SetUserNumber(5, countdown);
}
