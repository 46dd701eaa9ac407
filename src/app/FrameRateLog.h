#pragma once
// The per-frame performance log of "-logfps": while the sim runs, one line per frame goes to
// "framerate.csv" and every hundredth frame's line also to "fr_summary.csv" (and the debug
// output), both in the current folder. Both files start with the header line
//   Time, Rate, Max, Min, Avg, Sfx, Proc, Draw, Net in, Min In, Max In, Net Out, Min Out, Max Out
// and an empty line; each line then holds, over the last 100 frames (fewer at first): the
// milliseconds since the log was opened, this frame's rate, the highest, lowest and average
// rate (frames per second), the display's three counters, the bytes received per second and the
// fewest and most in one frame, and the same for the bytes sent. A frame of 0 ms has the rate 0,
// and every other figure that would divide by zero is 0 too.
//
// The sim loop's threads call these one at a time: StartLoop opens and closes, SimLoop records.
#include <cstdint>
#include <cstdio>

// Where the figures come from; each hook that is not set answers 0.
struct FrameRateLogSources {
  uint32_t (*milliseconds)() = nullptr;          // the timer (the tick count when not set)
  uint32_t (*bytesReceived)() = nullptr;         // the communications layer's running totals
  uint32_t (*bytesSent)() = nullptr;
  void (*displayCounters)(int& sfx, int& proc, int& draw) = nullptr;  // the out-the-window display's
};

class FrameRateLog {
 public:
  static constexpr int kSamples = 100;

  explicit FrameRateLog(const FrameRateLogSources& sources = {}) : sources_(sources) {}
  ~FrameRateLog() { Close(); }
  FrameRateLog(const FrameRateLog&) = delete;
  FrameRateLog& operator=(const FrameRateLog&) = delete;

  // Clears the samples; with `enabled` creates the two files in `folder` (empty: the current one).
  void Open(bool enabled, const char* folder = "");
  void Frame();
  void Close();
  void SetSources(const FrameRateLogSources& sources) { sources_ = sources; }

 private:
  struct Sample {
    uint32_t time, received, sent;
  };
  uint32_t Now() const;
  void WriteLine(FILE* file, const char* line) const;

  FrameRateLogSources sources_;
  FILE* rates_ = nullptr;
  FILE* summary_ = nullptr;
  Sample samples_[kSamples] = {};
  int index_ = 0;
  int count_ = 0;
  uint32_t previous_ = 0, opened_ = 0;
  uint32_t lastReceived_ = 0, lastSent_ = 0;
};

// The program's log, on "-logfps" only.
void FrameRateLogOpen();
void FrameRateLogFrame();
void FrameRateLogClose();
void SetFrameRateLogSources(const FrameRateLogSources& sources);
