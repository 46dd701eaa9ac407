/*
 * Measures each sim frame against the previous one and writes figures over a ring of the last 100
 * samples. Open sets the baselines and creates the files, Frame adds a sample and recalculates the
 * whole window, and Close ends the recording. The free functions drive one shared log, whose
 * sources should be set before it is opened so that baselines and later readings come from the
 * same counters.
 */
#include "app/FrameRateLog.h"

#include <algorithm>
#include <string>

#include "app/CommandLine.h"
#include "platform/DebugOutput.h"
#include "platform/Time.h"
#include "platform/files/FileSystem.h"

namespace {

constexpr const char* kHeader =
    "Time, Rate, Max, Min, Avg, Sfx, Proc, Draw, Net in, Min In, Max In, Net Out, Min Out, Max Out\n\n";

FrameRateLog& ProgramLog() {
  static FrameRateLog log;
  return log;
}

float PerSecond(double amount, double milliseconds) {
  return milliseconds > 0.0 ? static_cast<float>(amount * 1000.0 / milliseconds) : 0.0f;
}

FILE* Create(const char* folder, const char* name) {
  const std::string path = folder[0] != '\0' ? std::string(folder) + "/" + name : std::string(name);
  FILE* file = platform::fs::OpenFile(path, "w");
  if (file != nullptr) {
    // Flushed at once, so the header is on disk before the first frame; later lines are flushed
    // once per 100 frames.
    std::fputs(kHeader, file);
    std::fflush(file);
  }
  return file;
}

}  // namespace

uint32_t FrameRateLog::Now() const {
  return sources_.milliseconds != nullptr ? sources_.milliseconds() : platform::GetTickCount();
}

void FrameRateLog::Open(bool enabled, const char* folder) {
  Close();
  index_ = count_ = 0;
  std::fill(std::begin(samples_), std::end(samples_), Sample{});
  // The totals are running counts, so their present values are taken as the baseline and the first
  // frame counts only the traffic since opening.
  lastReceived_ = sources_.bytesReceived != nullptr ? sources_.bytesReceived() : 0;
  lastSent_ = sources_.bytesSent != nullptr ? sources_.bytesSent() : 0;
  if (!enabled) return;
  rates_ = Create(folder, "framerate.csv");
  summary_ = Create(folder, "fr_summary.csv");
  // Read after the files are created, so that work does not count towards the first frame.
  previous_ = opened_ = Now();
}

void FrameRateLog::Frame() {
  // A null file means the log is disabled, closed or could not be created, and the frame costs
  // nothing more.
  if (rates_ == nullptr) return;
  const uint32_t now = Now();
  const uint32_t received = sources_.bytesReceived != nullptr ? sources_.bytesReceived() : 0;
  const uint32_t sent = sources_.bytesSent != nullptr ? sources_.bytesSent() : 0;
  // Unsigned subtraction stays right when a counter wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  samples_[index_] = Sample{now - previous_, received - lastReceived_, sent - lastSent_};
  previous_ = now;
  lastReceived_ = received;
  lastSent_ = sent;
  count_ = std::min(count_ + 1, kSamples);

  // Slot 0 is a valid start for both extremes, as the first frame after Open fills it.
  Sample low = samples_[0], high = samples_[0];
  double timeSum = 0, receivedSum = 0, sentSum = 0;
  for (int i = 0; i < count_; ++i) {
    const Sample& s = samples_[i];
    low = {std::min(low.time, s.time), std::min(low.received, s.received), std::min(low.sent, s.sent)};
    high = {std::max(high.time, s.time), std::max(high.received, s.received), std::max(high.sent, s.sent)};
    timeSum += s.time;
    receivedSum += s.received;
    sentSum += s.sent;
  }
  int sfx = 0, proc = 0, draw = 0;
  if (sources_.displayCounters != nullptr) sources_.displayCounters(sfx, proc, draw);
  char line[512];
  // The shortest time gives the highest rate, so low.time comes first. The average divides frames
  // by total time: 100 frames in 2000 ms give 50.
  std::snprintf(line, sizeof line, "%d, %f, %f, %f, %f, %d, %d, %d, %f, %u, %u, %f, %u, %u\n",
                static_cast<int>(now - opened_), PerSecond(1, samples_[index_].time), PerSecond(1, low.time),
                PerSecond(1, high.time), PerSecond(count_, timeSum), sfx, proc, draw, PerSecond(receivedSum, timeSum),
                low.received, high.received, PerSecond(sentSum, timeSum), low.sent, high.sent);
  WriteLine(rates_, line);
  if (++index_ == kSamples) {
    platform::DebugOutput(line);
    WriteLine(summary_, line);
    index_ = 0;
    std::fflush(rates_);
    if (summary_ != nullptr) std::fflush(summary_);
  }
}

void FrameRateLog::WriteLine(FILE* file, const char* line) const {
  if (file != nullptr) std::fputs(line, file);
}

void FrameRateLog::Close() {
  for (FILE** file : {&rates_, &summary_}) {
    if (*file != nullptr) std::fclose(*file);
    *file = nullptr;
  }
}

void FrameRateLogOpen() { ProgramLog().Open(gCommandLine.logFps); }
void FrameRateLogFrame() { ProgramLog().Frame(); }
void FrameRateLogClose() { ProgramLog().Close(); }

void SetFrameRateLogSources(const FrameRateLogSources& sources) { ProgramLog().SetSources(sources); }
