#pragma once
// The history view of the campaign screen (window 6202): a map that replays the ground units'
// positions frame by frame from the campaign's "his" history file, with play, reverse, step,
// stop and a slider (6203). Frame n is icon plot n in window group n; user number 0 holds its
// time in minutes.
//
// File: frames to its end, each time (u32 ms), count (u16) and count unit records of 5 bytes
// (team u8, x i16, y i16 in grid cells, y from the bottom), little-endian. Read under
// "campCritical": the campaign appends to it.
#include <cstdint>
#include <cstdio>
#include <vector>

class C_Base;

struct HistoryFrame {
  struct Unit {
    uint8_t team = 0;
    int16_t x = 0, y = 0;
  };
  uint32_t time = 0;
  std::vector<Unit> units;
};

// The frames of the file. A count larger than the bytes left ends the reading (logged) before
// anything is made of that frame; frames of no units are left out.
std::vector<HistoryFrame> ReadHistoryFrames(FILE* file);

// The playback: frames first..last - 1; direction +1, -1 or 0 (stopped); period = timer runs
// between steps.
struct HistoryPlayback {
  int32_t current = 0, shown = 0, first = 0, last = 0;
  int32_t direction = 0, period = 0;
};
HistoryPlayback& CurrentHistoryPlayback();
// One timer run's step: 1 when playback reached an end and stopped.
bool StepHistoryPlayback(HistoryPlayback& playback, int32_t* countdown);
// The frame of a slider position p within lo..hi.
int32_t HistorySliderFrame(const HistoryPlayback& playback, int32_t p, int32_t lo, int32_t hi);

void ShowHistoryCB(int32_t id, int16_t event, C_Base* control);
void LoadHistoryChart();
void HistoryPlaySlowCB(int32_t id, int16_t event, C_Base* control);
void HistoryReverseSlowCB(int32_t id, int16_t event, C_Base* control);
void HistoryPlayCB(int32_t id, int16_t event, C_Base* control);
void HistoryReverseCB(int32_t id, int16_t event, C_Base* control);
void HistoryStepForwardCB(int32_t id, int16_t event, C_Base* control);
void HistoryStepBackCB(int32_t id, int16_t event, C_Base* control);
void HistoryStopCB(int32_t id, int16_t event, C_Base* control);
// The playback buttons' common callback: the routine of the pressed button's ID.
void HistoryButtonCB(int32_t id, int16_t event, C_Base* control);
void HistorySliderCB(int32_t id, int16_t event, C_Base* control);
void HistoryPlaybackTimer(int32_t id, int16_t event, C_Base* control);
