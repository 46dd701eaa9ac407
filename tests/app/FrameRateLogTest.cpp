/*
 * Drives FrameRateLog with a clock and byte counters that are plain globals, then checks the two
 * CSV files it writes. RunFrames moves the globals and calls Frame, and the sources read them back
 * through lambdas. A Python script works out the same frames on its own and compares each field,
 * so the expected numbers do not come from the C++ side. The globals keep their values between
 * tests, so the starting values that matter are set before a log is made.
 */
#include "app/FrameRateLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "platform/DebugOutput.h"

namespace {

// A clock and byte counters the test moves by hand.
uint32_t gNow = 0, gReceived = 0, gSent = 0;

// The lambdas capture nothing and read the globals when called, so a moved clock counts from the
// next Frame on. The fixed 7, 8 and 9 come out in the Sfx, Proc and Draw columns.
FrameRateLogSources Sources() {
  FrameRateLogSources sources;
  sources.milliseconds = [] { return gNow; };
  sources.bytesReceived = [] { return gReceived; };
  sources.bytesSent = [] { return gSent; };
  sources.displayCounters = [](int& sfx, int& proc, int& draw) { sfx = 7, proc = 8, draw = 9; };
  return sources;
}

// Frame i lasts 10 + i % 3 ms (0 ms for the first), receives 100 + i and sends 50 + 2 i bytes.
void RunFrames(FrameRateLog& log, int frames) {
  for (int i = 0; i < frames; ++i) {
    // After the first frame the steps are 11, 12, 10, 11 and so on, which makes the Time column
    // run 0, 11, 23, 33.
    gNow += i == 0 ? 0 : 10 + i % 3;
    gReceived += 100 + static_cast<uint32_t>(i);
    gSent += 50 + 2 * static_cast<uint32_t>(i);
    log.Frame();
  }
}

// Python's csv module reads the files back and recomputes every field from the same frames.
constexpr const char* kCheck = R"(
import csv, sys
def rows(path):
    with open(path, newline='') as f:
        lines = list(csv.reader(f, skipinitialspace=True))
    assert lines[0] == ['Time','Rate','Max','Min','Avg','Sfx','Proc','Draw','Net in','Min In','Max In','Net Out','Min Out','Max Out'], lines[0]
    assert lines[1] == [], lines[1]
    return lines[2:]
frames = int(sys.argv[3])
times = [0 if i == 0 else 10 + i % 3 for i in range(frames)]
rec = [100 + i for i in range(frames)]
snt = [50 + 2 * i for i in range(frames)]
def rate(ms): return 1000.0 / ms if ms else 0.0
def expect(i):
    w = list(range(i - 99, i + 1)) if i >= 99 else list(range(0, i + 1))
    t = [times[k] for k in w]; r = [rec[k] for k in w]; s = [snt[k] for k in w]
    total = sum(t)
    per = lambda a: a * 1000.0 / total if total else 0.0
    return [sum(times[:i + 1]), rate(times[i]), rate(min(t)), rate(max(t)), per(len(w)), 7, 8, 9,
            per(sum(r)), min(r), max(r), per(sum(s)), min(s), max(s)]
def same(row, want):
    assert len(row) == 14, row
    for got, w in zip(row, want):
        assert abs(float(got) - w) <= 1e-3 * max(1.0, abs(w)), (row, want)
lines = rows(sys.argv[1])
assert len(lines) == frames, len(lines)
for i, row in enumerate(lines): same(row, expect(i))
summary = rows(sys.argv[2])
assert len(summary) == frames // 100, len(summary)
for n, row in enumerate(summary):
    same(row, expect(100 * n + 99))
print('ok')
)";

TEST(FrameRateLogTest, EveryFieldReadBackWithPythonsCsvModule) {
  TempFolder folder;
  // The counters start above zero to show that the rows hold differences: after the first frame
  // gReceived is 1100, but the row must say 100.
  gNow = 5000, gReceived = 1000, gSent = 2000;
  {
    FrameRateLog log(Sources());
    log.Open(true, folder.Path().c_str());
    // One frame short of the 100 that make a summary row.
    RunFrames(log, 99);
    EXPECT_EQ(ReadLines(folder / "fr_summary.csv").size(), 2u);  // the header and its empty line only
  }
  gNow = 5000, gReceived = 1000, gSent = 2000;
  std::string debug;
  platform::SetDebugOutputSink([&](std::string_view text) { debug += text; });
  {
    FrameRateLog log(Sources());
    // Opens the same folder again. The script insists on exactly 250 rows, so the 99 from before
    // must have been replaced.
    log.Open(true, folder.Path().c_str());
    // Gives two summary rows, after frames 99 and 199; the last 50 frames add none. The debug
    // output gets two lines to match.
    RunFrames(log, 250);
  }
  // The sink refers to the local string, so it is taken out while that string still exists.
  platform::SetDebugOutputSink({});
  WriteFile(folder / "check.py", kCheck);
  // A failed assertion in the script prints no "ok", so comparing the output covers all the fields
  // at once.
  EXPECT_EQ(testsupport::RunTool("python3 '" + (folder / "check.py") + "' '" + (folder / "framerate.csv") + "' '" +
                                 (folder / "fr_summary.csv") + "' 250"),
            "ok\n");
  EXPECT_EQ(std::count(debug.begin(), debug.end(), '\n'), 2);
}

TEST(FrameRateLogTest, WithoutTheSwitchNothingIsWritten) {
  TempFolder folder;
  FrameRateLog log(Sources());
  log.Open(false, folder.Path().c_str());
  RunFrames(log, 3);
  log.Close();
  EXPECT_FALSE(std::filesystem::exists(folder / "framerate.csv"));
  EXPECT_FALSE(std::filesystem::exists(folder / "fr_summary.csv"));
}

TEST(FrameRateLogTest, FramesOfNoTimeDivideByNothing) {
  TempFolder folder;
  gNow = 100;
  FrameRateLog log(Sources());
  log.Open(true, folder.Path().c_str());
  log.Frame();
  log.Frame();
  log.Close();
  const std::vector<std::string> lines = ReadLines(folder / "framerate.csv");
  ASSERT_EQ(lines.size(), 4u);
  // The clock stands still at 100, so rates and averages must be written as 0 instead of dividing
  // by a zero time. The fourth line is the second frame's row, after the header, the empty line
  // and the first frame.
  EXPECT_EQ(lines[3].substr(0, 53), "0, 0.000000, 0.000000, 0.000000, 0.000000, 7, 8, 9, 0");
}

}  // namespace
