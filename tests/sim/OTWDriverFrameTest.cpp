// The display cycle's pieces: the frame-time filter, the device test, the end-of-flight fade.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sim/cockpit/OTWDriver.h"

namespace {

// Checks the arithmetic and decisions behind a display frame with plain numbers, without opening a
// display. Most of the helpers are static and take their whole state as arguments, some writing
// results back through pointers. FrameSeconds is the exception: it reads the frame time kept in
// the global driver.
TEST(OTWDriverFrameTest, TheFrameTimeAverageResetsAfterAPauseAndHasAFloor) {
  struct Case {
    uint32_t average, previous, now, expected;
  };
  // A previous time of 0, or a gap above 5000 ms, gives 66 whatever the average was. At exactly
  // 5000 the gap still counts: (7 x 40 + 5000) / 8 = 660. The last case works out at 73 / 8 = 9,
  // which is below 10 and becomes 5.
  for (const Case& c : {Case{40, 0, 1000, 66},          // the first cycle
                        Case{40, 1000, 7000, 66},       // 6 s apart
                        Case{40, 1000, 6001, 66},       // just over 5 s
                        Case{40, 1000, 6000, 660},      // 5 s exactly: in the average
                        Case{66, 1000, 1050, 64},       // (7 x 66 + 50) / 8
                        Case{12, 1000, 1003, 10},       // (84 + 3) / 8
                        Case{10, 1000, 1003, 5}}) {     // below 10: 5
    EXPECT_EQ(OTWDriverClass::SmoothedFrameTime(c.average, c.previous, c.now), c.expected)
        << c.average << " " << c.previous << " " << c.now;
  }
  // Cycles 3 ms apart drive it down to 5 and keep it there.
  uint32_t average = 66, clock = 1000;
  // Each result is fed back in as the next average. At 5 it holds: (35 + 3) / 8 gives 4, which is
  // raised to 5 again.
  for (int i = 0; i < 60; ++i, clock += 3) average = OTWDriverClass::SmoothedFrameTime(average, clock, clock + 3);
  EXPECT_EQ(average, 5u);
}

TEST(OTWDriverFrameTest, FrameSecondsAreLimited) {
  struct Case {
    uint32_t ms;
    float seconds;
  };
  // 5 ms is raised to 0.01 s and 900 ms cut to 0.5 s; 66 ms lies between the limits and is only
  // converted.
  for (const Case& c : {Case{5, 0.01f}, Case{66, 0.066f}, Case{900, 0.5f}}) {
    OTWDriver.frameTimeMs = c.ms;
    EXPECT_FLOAT_EQ(OTWDriver.FrameSeconds(), c.seconds) << c.ms;
  }
  // The driver is global, so the 900 from the last case must not stay behind.
  OTWDriver.frameTimeMs = 0;
}

TEST(OTWDriverFrameTest, ALostDeviceSkipsFramesOrWaitsAndIsRestoredBeforeTheNext) {
  struct Case {
    int answer;
    bool background;
    int stateBefore;
    bool draw, restore;
  };
  for (const Case& c : {Case{1, true, 0, false, false},   // lost: no frame, no flip
                        Case{1, true, 1, false, false},
                        Case{0, true, 1, true, true},     // back: restored, then drawn
                        Case{0, true, 0, true, false},
                        Case{1, false, 0, true, true},    // waited for: restored, then drawn
                        Case{0, false, 1, true, false}}) {
    int state = c.stateBefore;
    // Starts as the opposite of the expected answer, so the check fails if the function leaves it
    // unwritten.
    bool restore = !c.restore;
    EXPECT_EQ(OTWDriverClass::DeviceAllowsFrame(c.answer, c.background, &state, &restore), c.draw)
        << c.answer << " " << c.background << " " << c.stateBefore;
    EXPECT_EQ(restore, c.restore);
    // The new state is the device's answer even when the frame is drawn after a wait. That is why
    // the last case starts from 1 and still asks for no second restore.
    EXPECT_EQ(state, c.answer);
  }
}

TEST(OTWDriverFrameTest, ACameraThatIsNotANumberIsPutAtTheFixedPlace) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in[3];
    double out[3];
    bool replaced;
  };
  // Each coordinate is replaced on its own and the others keep their values; infinity counts as
  // not a number here.
  for (const Case& c : {Case{{nan, 2.0, 3.0}, {250000.0, 2.0, 3.0}, true},
                        Case{{1.0, -inf, 3.0}, {1.0, 250000.0, 3.0}, true},
                        Case{{1.0, 2.0, nan}, {1.0, 2.0, -10000.0}, true},
                        Case{{1.0, 2.0, -3.0}, {1.0, 2.0, -3.0}, false}}) {
    double p[3] = {c.in[0], c.in[1], c.in[2]};
    EXPECT_EQ(OTWDriverClass::SanitiseCamera(p), c.replaced);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], c.out[i]) << i;
  }
}

TEST(OTWDriverFrameTest, TheEndOfFlightFadeIsBlackWhenTheTimerRunsOut) {
  const uint32_t timer = 100000;
  struct Case {
    uint32_t now;
    float level;
  };
  // The level is the square of the share of the last 5000 ms that has passed: 2500 left gives 0.5
  // x 0.5 = 0.25, 500 left gives 0.9 x 0.9 = 0.81. Past the timer it stays at 1, though the
  // unsigned difference timer - now would wrap.
  for (const Case& c : {Case{timer - 5000, 0.0f}, Case{timer - 2500, 0.25f}, Case{timer - 500, 0.81f}, Case{timer, 1.0f},
                        Case{timer + 3000, 1.0f}}) {
    EXPECT_NEAR(OTWDriverClass::EndFlightFade(timer, c.now), c.level, 1e-5f) << c.now;
  }
}

}  // namespace
