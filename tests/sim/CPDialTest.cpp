// Needle dials: the calibration table, the clockwise rule, the needle's corners, the airspeed
// angle the Mach dial reads; log dials; tapes clipped at both ends of their strips; the corners
// and the ADI's symbol against a numpy transcription.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "CPInstrumentTestSupport.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "sim/cockpit/instruments/CPAdi.h"
#include "sim/cockpit/instruments/CPDial.h"
#include "sim/cockpit/instruments/CPIndicator.h"
#include "sim/cockpit/instruments/CPLogDial.h"
#include "sim/cockpit/panels/CockpitRecords.h"

namespace {

// Angles and values are paired by index. The rectangle is top, bottom, left, right, which puts the
// centre at (230, 130). Along the needle the tip lies 28 from the centre and the tail at -6, on
// the opposite side; the 3 sets the side corners.
CPDialRecord DialOf(std::vector<float> angles, std::vector<float> values, int slot = 14) {
  CPDialRecord r;
  r.listA = std::move(angles), r.listB = std::move(values);
  r.values[0] = 28, r.values[1] = -6, r.values[2] = 3;
  r.dial = {100, 160, 200, 260};
  r.callbackSlot = slot;
  return r;
}

// The rectangle must agree with the one in DialOf, since the expected points are worked out from
// the centre (230, 130).
CPObjectInit DialInit(TestCockpitHost& host, int slot = 14, float scale = 1.0f) {
  CPObjectInit init = InstrumentInit(host, {100, 160, 200, 260}, scale, 0, 0);
  init.callbackSlot = slot;
  return init;
}

TEST(CPDial, FollowsItsTableAlwaysClockwise) {
  struct Case {
    std::vector<float> angles, values;
    float value, angle;
  };
  const Case cases[] = {
      {{3.0f, 0.0f}, {0.0f, 100.0f}, 50.0f, 1.5f},
      {{0.0f, 3.0f}, {0.0f, 100.0f}, 50.0f, -1.6415927f},  // the long way round
      {{3.0f, 0.0f}, {0.0f, 100.0f}, 25.0f, 2.25f},
      {{1.0f, 0.5f, -2.0f}, {0.0f, 10.0f, 20.0f}, 15.0f, -0.75f},
      {{3.0f, 0.0f}, {0.0f, 100.0f}, -5.0f, 0.0f},  // pinned at an end: the angle reads 0
  };
  TestCockpitHost host;
  for (const Case& c : cases) {
    CPDial dial(DialInit(host), DialOf(c.angles, c.values));
    dial.value = c.value;
    dial.Update();
    // At 50 the first table gives 3 - 0.5 x 3 = 1.5. The second rises from 0 to 3, so the needle
    // goes down to 3 - 2 pi = -3.2832 instead, and half of that is -1.6416. In the three-point
    // table 15 is halfway from 0.5 to -2, which is -0.75.
    EXPECT_NEAR(dial.angle, c.angle, 1e-5f) << c.value;
  }
}

TEST(CPDial, PinsTheNeedleAtTheEndsOfItsTable) {
  TestCockpitHost host;
  CPDial dial(DialInit(host), DialOf({3.0f, 0.0f}, {0.0f, 100.0f}));
  dial.value = -20.0f;
  dial.Update();
  // Centre (230, 130); the first angle 3.0 radians: the tip to the left, a little up.
  EXPECT_EQ(dial.tip, (CPPoint{230 + static_cast<int>(std::lround(28 * std::cos(3.0f))),
                               130 - static_cast<int>(std::lround(28 * std::sin(3.0f)))}));
  dial.value = 500.0f;
  dial.Update();
  // 500 is past the last value, so the needle stands at the last angle, 0: the tip at 230 + 28 =
  // 258 and the tail at 230 - 6 = 224, both on the centre row.
  EXPECT_EQ(dial.tip, (CPPoint{258, 130}));
  EXPECT_EQ(dial.tail, (CPPoint{224, 130}));
}

TEST(CPDial, AValueInNoSegmentKeepsTheLastNeedle) {
  TestCockpitHost host;
  // The values run up to 50 and back to 20, so 10 falls in the first segment, 0 to 50, and gives
  // the needle a known position to keep.
  CPDial dial(DialInit(host), DialOf({0.0f, 1.0f, 2.0f}, {0.0f, 50.0f, 20.0f}));
  dial.value = 10.0f;
  dial.Update();
  const CPPoint before = dial.tip;
  // A value between the ends always crosses some segment; one that compares with nothing (a
  // callback's NaN) matches none and keeps the needle.
  dial.value = std::nanf("");
  dial.Update();
  EXPECT_EQ(dial.tip, before);
  // The angle is reset even though the corners are kept, so after such an update it no longer
  // describes the needle on the screen.
  EXPECT_EQ(dial.angle, 0.0f);
}

TEST(CPDial, TheAirspeedNeedlePublishesItsAngle) {
  TestCockpitHost host;
  CPDial airspeed(DialInit(host, CPDial::kAirspeedSlot), DialOf({1.5708f, -4.0841f}, {0.0f, 8.0f}, 34));
  CPDial other(DialInit(host, 14), DialOf({3.0f, 0.0f}, {0.0f, 100.0f}));
  airspeed.value = 4.0f;
  airspeed.Update();
  // The shared angle is static, so it is copied before the second dial updates and could change
  // it.
  const float published = CPDial::sharedAirspeedAngle;
  // The horizontal difference comes first in atan2, so the angle is measured from the vertical and
  // not from the x axis as dial.angle is. It is taken from the rounded pixel corners, hence the
  // exact comparison with the same integers.
  EXPECT_FLOAT_EQ(published, static_cast<float>(std::atan2(airspeed.tip.x - airspeed.tail.x,
                                                            airspeed.tip.y - airspeed.tail.y)));
  other.value = 10.0f;
  other.Update();
  EXPECT_EQ(CPDial::sharedAirspeedAngle, published) << "only slot 34 writes it";
}

TEST(CPDial, ScalesItsNeedleOntoTheScreen) {
  TestCockpitHost host;
  CPObjectInit init = DialInit(host, 14, 0.5f);
  // The offsets are added after scaling. Added before, the tip would land at (238 x 0.5, 106 x
  // 0.5) = (119, 53).
  init.xOffset = 8, init.yOffset = 4;
  CPDial dial(init, DialOf({1.5707964f, 0.0f}, {0.0f, 100.0f}));
  dial.value = 0.0f;
  dial.Update();
  // Centre (230, 130), the tip 28 up: (230 x 0.5 + 8, 102 x 0.5 + 4).
  EXPECT_EQ(dial.tip, (CPPoint{123, 55}));
}

// The first two numbers are the stops. The third is the angle at a value of 1 and the fourth the
// radians turned for each unit of the natural logarithm: angle = 2.0 - 0.5 x ln(value).
CPLogDialRecord LogDialOf(float minValue, float maxValue) {
  CPLogDialRecord r;
  r.dest = {0, 60, 0, 60};
  r.eToH[0] = minValue, r.eToH[1] = maxValue, r.eToH[2] = 2.0f, r.eToH[3] = 0.5f;
  r.i = 26, r.c = 0.3f, r.d = 0.25f;
  return r;
}

TEST(CPLogDial, PointsAtItsStartAngleForOneAndHoldsBetweenItsStops) {
  TestCockpitHost host;
  CPLogDial dial(InstrumentInit(host, {0, 60, 0, 60}), LogDialOf(0.5f, 100.0f));
  // ln(1) is 0, so the start angle comes out unchanged, whatever the slope.
  dial.value = 1.0f;
  dial.Update();
  EXPECT_FLOAT_EQ(dial.angle, 2.0f);
  EXPECT_EQ(dial.tip, (CPPoint{30 + static_cast<int>(std::lround(26 * std::cos(2.0f))),
                               30 - static_cast<int>(std::lround(26 * std::sin(2.0f)))}));
  dial.value = 1000.0f;
  dial.Update();
  // Update writes the held value back into the dial, so the 1000 is gone afterwards; the same
  // happens at the lower stop, where 0.1 becomes 0.5.
  EXPECT_FLOAT_EQ(dial.value, 100.0f);
  dial.value = 0.1f;
  dial.Update();
  EXPECT_FLOAT_EQ(dial.value, 0.5f);
}

TEST(CPLogDial, AStopAtOrBelowZeroStillHasALogarithm) {
  TestCockpitHost host;
  CPLogDial dial(InstrumentInit(host, {0, 60, 0, 60}), LogDialOf(-5.0f, 10.0f));
  dial.value = -10.0f;
  dial.Update();
  EXPECT_FLOAT_EQ(dial.value, -5.0f);
  EXPECT_TRUE(std::isfinite(dial.angle));
  // The value is held at -5, which has no logarithm, so 1e-6 takes its place: ln(1e-6) = -13.8155
  // and 2 + 6.9078 = 8.9078. Less one turn of 6.2832 that is 2.6246.
  const float expected = 2.0f - std::log(1e-6f) * 0.5f;
  EXPECT_NEAR(dial.angle, expected - 6.2831855f, 1e-4f) << "brought once into -pi..pi";
}

CPIndicatorRecord Tape(int orientation, float lo = 0.0f, float hi = 100.0f) {
  CPIndicatorRecord r;
  r.minimum = lo, r.maximum = hi, r.orientation = orientation;
  r.sources = {{0, 20, 100, 300}};  // the strip: x 100..300
  r.dests = {{50, 69, 400, 439}};   // a window 40 wide, 20 high
  r.minPositions = {120}, r.maxPositions = {280};
  // The vertical tape uses the same numbers with the axes exchanged, so both orientations share
  // one calculation.
  if (orientation == 0) r.sources = {{100, 300, 0, 20}}, r.dests = {{400, 439, 50, 69}};
  return r;
}

TEST(CPIndicator, ClipsAtBothEndsOfItsStrip) {
  struct Case {
    int orientation;
    float value;
    CockpitRect source, dest;
  };
  // pos = 1.6 value + 120; the window's half size 20.
  const Case cases[] = {
      {1, 50.0f, {0, 20, 180, 220}, {50, 69, 400, 439}},
      {1, 0.0f, {0, 20, 100, 140}, {50, 69, 400, 439}},       // left = 100: no clip yet
      {1, -50.0f, {0, 20, 100, 140}, {50, 69, 400, 439}},     // the value is held at its minimum
      {1, 100.0f, {0, 20, 260, 300}, {50, 69, 400, 439}},
      {0, 50.0f, {180, 220, 0, 20}, {400, 439, 50, 69}},
  };
  TestCockpitHost host;
  for (const Case& c : cases) {
    CPIndicator tape(InstrumentInit(host, {50, 69, 400, 439}), Tape(c.orientation));
    tape.values[0] = c.value;
    // The positions 120 and 280 over a range of 100 give 1.6 pixels for each unit. At 50 the
    // middle is 200 and the window 180..220; at 100 it is 280 and the window 260..300, which just
    // touches the end of the strip.
    tape.Update();
    EXPECT_EQ(tape.curSource[0], c.source) << c.value;
    EXPECT_EQ(tape.curDest[0], c.dest) << c.value;
  }
  CPIndicatorRecord low = Tape(1);
  low.minPositions = {110};  // pos at the minimum: 110, the window from 90
  CPIndicator clippedLow(InstrumentInit(host, {50, 69, 400, 439}), low);
  clippedLow.Update();
  // The window would be 90..130, but the strip begins at 100. The source loses those 10 pixels,
  // and the destination's left edge moves by the same 10 so that the remaining part keeps its
  // place and scale.
  EXPECT_EQ(clippedLow.curSource[0], (CockpitRect{0, 20, 100, 130}));
  EXPECT_EQ(clippedLow.curDest[0], (CockpitRect{50, 69, 410, 439})) << "moved right by the clipped 10";
  EXPECT_EQ(clippedLow.Destination(0), (CPScreenRect{410, 50, 440, 70}));
  CPIndicatorRecord high = Tape(1);
  high.maxPositions = {295};
  CPIndicator clippedHigh(InstrumentInit(host, {50, 69, 400, 439}), high);
  clippedHigh.values[0] = 100.0f;
  clippedHigh.Update();
  // The window 275..315 is cut at the strip's end, 300, leaving 25 pixels. curDest keeps its full
  // width, while Destination gives 400 + 25 = 425 as its right edge, so code that draws must take
  // the size from Destination.
  EXPECT_EQ(clippedHigh.curSource[0], (CockpitRect{0, 20, 275, 300}));
  EXPECT_EQ(clippedHigh.curDest[0], (CockpitRect{50, 69, 400, 439})) << "the destination stays";
  EXPECT_EQ(clippedHigh.Destination(0), (CPScreenRect{400, 50, 425, 70}));
}

TEST(CPIndicator, EqualStopsGiveNoSlopeAndUnevenListsTheShortestCount) {
  LogCapture log("cockpit");
  TestCockpitHost host;
  // With both stops at 5 the range is 0, and a slope worked out by division would not be finite;
  // it is set to 0 instead.
  CPIndicator flat(InstrumentInit(host, {50, 69, 400, 439}), Tape(1, 5.0f, 5.0f));
  flat.values[0] = 5.0f;
  flat.Update();
  EXPECT_EQ(flat.slope[0], 0.0f);
  EXPECT_EQ(flat.curSource[0].left, 120 - 20) << "the window stays at the minimum position";
  CPIndicatorRecord uneven = Tape(1);
  uneven.sources.push_back({0, 20, 100, 300});
  uneven.dests.push_back({80, 99, 400, 439});
  uneven.minPositions.push_back(120);
  const CPIndicator two(InstrumentInit(host, {50, 69, 400, 439}), uneven);
  // Sources, destinations and minimum positions now have two entries but the maximum positions
  // one, and the shortest list decides. A second tape would index past the end of that list.
  EXPECT_EQ(two.numTapes, 1);
  EXPECT_EQ(two.values.size(), 1u);
}

TEST(CPIndicator, ReportsSuspectStopsAndPositions) {
  LogCapture log("cockpit");
  TestCockpitHost host;
  CPObjectInit init = InstrumentInit(host, {50, 69, 400, 439});
  // Both numbers appear in the messages, so the texts below can be matched exactly. With callback
  // 10 a maximum of 9 is reported.
  init.idNum = 9, init.callbackSlot = 10;
  const CPIndicator nine(init, Tape(1, 0.0f, 9.0f));
  EXPECT_EQ(log.Count("CPIndicator::CPIndicator - Error in min/max values? (shouldn't maxval be 10?) idNum=9, callback=10"),
            1);
  CPIndicatorRecord outside = Tape(1);
  // 301 is one past the strip's right edge at 300. The tape at index 0 is reported as tape=1.
  outside.maxPositions = {301};
  const CPIndicator beyond(init, outside);
  EXPECT_EQ(log.Count("CPIndicator::CPIndicator - Error in min/max positions? idNum=9, callback=10, tape=1"), 1);
}

}  // namespace

namespace {

// Gives "x,y x,y" on one line without a trailing space. The result is compared with the tool's
// output as text, so the separators have to match it exactly.
std::string Points(std::initializer_list<CPPoint> points) {
  std::string text;
  for (const CPPoint& p : points) text += (text.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
  return text;
}

TEST(CPNeedles, CornersAndSymbolPointsMatchANumpyTranscription) {
  TestCockpitHost host;
  TempFolder folder;
  // Both streams grow in step: one line of input for the tool and one line of our points for each
  // case, in the same order.
  std::ostringstream cases, ours;
  // Nine significant digits are enough to read a float back unchanged, so the tool starts from the
  // same angle.
  cases.precision(9);
  for (const float scale : {1.0f, 0.78125f}) {
    CPObjectInit init = DialInit(host, 14, scale);
    init.xOffset = 3, init.yOffset = 11;
    CPDial dial(init, DialOf({3.927f, -0.785f}, {0.0f, 100.0f}));
    // The values stay inside the table. Beyond its ends the angle reads 0 while the needle stands
    // at the end angle, and the tool would be handed an angle that does not belong to the corners.
    for (const float value : {1.0f, 17.5f, 33.3f, 50.0f, 75.0f, 99.0f}) {
      dial.value = value;
      dial.Update();
      cases << "dial " << dial.cx << ' ' << dial.cy << " 28 -6 3 " << scale << " 3 11 " << dial.angle << '\n';
      ours << Points({dial.tip, dial.tail, dial.side1, dial.side2}) << '\n';
    }
    CPLogDialRecord r;
    // The angle falls from pi at 1 to about 0 at 100, since 0.68219 x ln(100) = 3.1416.
    r.eToH[0] = 1.0f, r.eToH[1] = 100.0f, r.eToH[2] = 3.1415927f, r.eToH[3] = 0.68219f;
    r.i = 26, r.c = 0.3f, r.d = 0.3f;
    CPLogDial logDial(InstrumentInit(host, {600, 660, 904, 964}, scale, 3, 11), r);
    for (const float value : {1.0f, 2.5f, 10.0f, 40.0f, 99.0f}) {
      logDial.value = value;
      logDial.Update();
      cases << "log " << logDial.cx << ' ' << logDial.cy << ' ' << logDial.length << " 0.3 0.3 " << logDial.angle << '\n';
      ours << Points({logDial.tip, logDial.side1, logDial.side2}) << '\n';
    }
    CPAdiRecord ball;
    ball.a = {0, 319, 256, 303};
    ball.dest = {530, 577, 488, 535};
    const CPAdi adi(InstrumentInit(host, ball.dest, scale, 3, 11), ball);
    cases << "symbol " << adi.width << ' ' << adi.height << ' ' << scale << ' ' << adi.destRect.left << ' '
          << adi.destRect.top << '\n';
    // The symbol's points are ready after construction; no update is needed before reading them.
    const CPPoint* s = adi.symbolPoints;
    ours << Points({s[0], s[1], s[2], s[3], s[4], s[5], s[6]}) << '\n';
  }
  const std::string input = folder / "cases.txt";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the tool opens it.
  std::ofstream(input) << cases.str();
  EXPECT_EQ(testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + NEEDLE_REFERENCE + " " + input), ours.str());
}

}  // namespace
