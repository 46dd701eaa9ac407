// The sim maths library: limits, filters and integrators with their edge cases, table look-ups
// against direct evaluation, and the airspeed conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "sim/core/base/SimMath.h"

namespace {

TEST(SimMath, LimitDeadBandAndRounding) {
  struct LimitCase {
    float value, low, high, expected;
  };
  // In the last three rows the low limit 10 lies above the high limit 0. The high limit wins there
  // whatever the value, so 5, 20 and -20 all give 0; applying the two bounds in the other order
  // would give 10.
  for (const LimitCase& c : {LimitCase{5, 0, 10, 5}, LimitCase{-1, 0, 10, 0}, LimitCase{11, 0, 10, 10},
                             LimitCase{0, 0, 10, 0}, LimitCase{10, 0, 10, 10}, LimitCase{5, 10, 0, 0},
                             LimitCase{20, 10, 0, 0}, LimitCase{-20, 10, 0, 0}}) {
    EXPECT_EQ(Limit(c.value, c.low, c.high), c.expected) << c.value << " in " << c.low << ".." << c.high;
  }
  struct BandCase {
    float value, expected;
  };
  // The edges belong to the band, and outside it the result is measured from the nearer edge: 1.5
  // - 1.0 = 0.5 and -1.25 + 1.0 = -0.25. The output therefore has no jump where the band ends.
  for (const BandCase& c : {BandCase{0.5f, 0}, BandCase{-0.5f, 0}, BandCase{1.0f, 0}, BandCase{-1.0f, 0},
                            BandCase{1.5f, 0.5f}, BandCase{-1.25f, -0.25f}}) {
    EXPECT_FLOAT_EQ(DeadBand(c.value, -1.0f, 1.0f), c.expected) << c.value;
  }
  struct RoundCase {
    double x, expected;
  };
  // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding to even would give
  // 2 and -2.
  for (const RoundCase& c : {RoundCase{0.5, 1}, RoundCase{-0.5, -1}, RoundCase{0.49, 0}, RoundCase{2.5, 3},
                             RoundCase{-2.5, -3}, RoundCase{0.0, 0.0}}) {
    EXPECT_EQ(RoundNearest(c.x), c.expected) << c.x;
  }
  // -0.0 compares equal to 0.0, so the kept sign needs a check of its own.
  EXPECT_TRUE(std::signbit(RoundNearest(-0.0)));
  EXPECT_FLOAT_EQ(ExpF(1.0f), 2.7182817f);
  EXPECT_FLOAT_EQ(PowF(2.0f, 10.0f), 1024.0f);
}

TEST(SimMath, RateLimitHoldsTheRateAndGuardsAZeroStep) {
  float rate = 99.0f;
  // At most 5 per second for 0.5 s, a change of 2.5, although the input asks for 10. The rate
  // written back is the limited one, 5, and not the 20 asked for.
  EXPECT_FLOAT_EQ(RateLimit(10.0f, 0.0f, 5.0f, &rate, 0.5f), 2.5f);
  EXPECT_FLOAT_EQ(rate, 5.0f);
  EXPECT_FLOAT_EQ(RateLimit(-10.0f, 0.0f, 5.0f, &rate, 0.5f), -2.5f);
  EXPECT_FLOAT_EQ(rate, -5.0f);
  // A change of 1 in 0.5 s is a rate of 2, inside the limit, so the input is reached in one step
  // and the true rate is reported.
  EXPECT_FLOAT_EQ(RateLimit(1.0f, 0.0f, 5.0f, &rate, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(rate, 2.0f);
  // A step of 0 divides nothing: the value holds and the rate is 0.
  EXPECT_FLOAT_EQ(RateLimit(10.0f, 3.0f, 5.0f, &rate, 0.0f), 3.0f);
  EXPECT_FLOAT_EQ(rate, 0.0f);
  // The rate pointer may be null; the value still moves by 5 x 1 s, from 3 to 8.
  EXPECT_FLOAT_EQ(RateLimit(10.0f, 3.0f, 5.0f, nullptr, 1.0f), 8.0f);
}

TEST(SimMath, FirstOrderLagApproachesItsInput) {
  LagState state;
  float out = 0.0f;
  // 200 steps of 0.05 s are 10 s, or 20 time constants of 0.5 s, so what remains of the start is
  // far below the tolerance.
  for (int i = 0; i < 200; ++i) out = FirstOrderLag(1.0f, 0.5f, 0.05f, state);
  EXPECT_NEAR(out, 1.0f, 1e-4f);
  EXPECT_EQ(state.output, out);
  // The call leaves its history already moved on: the previous output and input equal the current
  // ones, ready for the next step.
  EXPECT_EQ(state.previousOutput, out);
  EXPECT_EQ(state.previousInput, 1.0f);
  EXPECT_EQ(state.input, 1.0f);
  // One step from rest: (1 + 0) (1 - q) / 2 with q = e^(-T/τ).
  LagState fresh;
  EXPECT_FLOAT_EQ(FirstOrderLag(1.0f, 1.0f, 0.1f, fresh), (1.0f - std::exp(-0.1f)) / 2.0f);
  // A time constant of 0 vanishes: the mean of the last two inputs, never a division by zero.
  LagState quick;
  quick.SetOutput(5.0f);
  // The old output 5 has no weight left, and the previous input is still 0, so the mean is (2 + 0)
  // / 2 = 1. The next call averages 2 and 2.
  EXPECT_FLOAT_EQ(FirstOrderLag(2.0f, 0.0f, 0.1f, quick), 1.0f);
  EXPECT_FLOAT_EQ(FirstOrderLag(2.0f, 0.0f, 0.1f, quick), 2.0f);
  EXPECT_TRUE(std::isfinite(FirstOrderLag(2.0f, 0.0f, 0.0f, quick)));
}

TEST(SimMath, IntegratorsIntegrate) {
  LagState trapezoid, adams;
  float t = 0.0f, a = 0.0f;
  // From the second step on both methods add 2 x 0.01 = 0.02, which makes 1.98 over 99 steps. The
  // first step adds 0.01 for the trapezoid and 0.03 for Adams-Bashforth, hence totals of 1.99 and
  // 2.01.
  for (int i = 0; i < 100; ++i) {
    t = IntegrateTrapezoid(2.0f, 0.01f, trapezoid);
    a = IntegrateAdamsBashforth(2.0f, 0.01f, adams);
  }
  // Trapezoid from rest: the first step averages 0 and 2.
  EXPECT_NEAR(t, 2.0f - 0.01f, 1e-4f);
  // Adams-Bashforth: the first step is (3 x 2 - 0) x T / 2.
  EXPECT_NEAR(a, 2.0f + 0.01f, 1e-4f);
}

TEST(SimMath, SecondOrderFiltersSettleAndKeepHistoryAsSpecified) {
  SecondOrderState leadLag, washout;
  int leadSteps = 0, washSteps = 0;
  float lead = 0.0f, wash = 0.0f;
  // 2000 steps of 0.02 s are 40 s, long against the lags of 0.5 and 0.8 s. By then the lead-lag
  // passes a constant input through unchanged and the washout has let it decay to 0.
  for (int i = 0; i < 2000; ++i) {
    lead = SecondOrderLeadLag(3.0f, 0.3f, 0.5f, 0.8f, 0.02f, leadLag, leadSteps);
    wash = SecondOrderWashout(3.0f, 0.3f, 0.5f, 0.8f, 0.02f, washout, washSteps);
  }
  EXPECT_NEAR(lead, 3.0f, 1e-3f);
  EXPECT_NEAR(wash, 0.0f, 1e-3f);
  EXPECT_EQ(leadSteps, 2000);

  // The first step keeps no history, the second one step of it.
  SecondOrderState state;
  // The caller owns the step count, which the filter raises by one a call. It must start at 0
  // together with a fresh state, as the handling of the history depends on it.
  int steps = 0;
  const float first = SecondOrderLeadLag(1.0f, 0.3f, 0.5f, 0.8f, 0.02f, state, steps);
  EXPECT_EQ(state.output1, 0.0f);
  EXPECT_EQ(state.input1, 0.0f);
  EXPECT_EQ(state.output, first);
  const float second = SecondOrderLeadLag(2.0f, 0.3f, 0.5f, 0.8f, 0.02f, state, steps);
  EXPECT_EQ(state.output1, second);
  EXPECT_EQ(state.input1, 2.0f);
  // The first output is not passed down: output1 was still 0 when this call moved it to output2.
  // After the third call output2 therefore holds the second output.
  EXPECT_EQ(state.output2, 0.0f);
  SecondOrderLeadLag(3.0f, 0.3f, 0.5f, 0.8f, 0.02f, state, steps);
  EXPECT_EQ(state.output2, second);
  EXPECT_EQ(state.input2, 2.0f);
}

TEST(SimMath, SecondOrderFiltersStayFiniteWithZeroTimeConstants) {
  struct Case {
    float lead, lag1, lag2, dt;
  };
  // The rows zero each time constant alone, then all three together, then the time step.
  for (const Case& c : {Case{0, 0.5f, 0.8f, 0.02f}, Case{0.3f, 0, 0.8f, 0.02f}, Case{0.3f, 0.5f, 0, 0.02f},
                        Case{0, 0, 0, 0.02f}, Case{0.3f, 0.5f, 0.8f, 0}}) {
    SecondOrderState a, b;
    int sa = 0, sb = 0;
    // Five calls get past the first steps, so the terms that use the older history are run too.
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(std::isfinite(SecondOrderLeadLag(1.0f, c.lead, c.lag1, c.lag2, c.dt, a, sa)));
      EXPECT_TRUE(std::isfinite(SecondOrderWashout(1.0f, c.lead, c.lag1, c.lag2, c.dt, b, sb)));
    }
  }
}

// Direct evaluation of a table: the interval found by walking, the linear blend of its corners.
float Direct1D(float x, const std::vector<float>& bp, const std::vector<float>& v) {
  x = std::fmin(std::fmax(x, bp.front()), bp.back());
  // Needs at least two breakpoints in rising order. The walk ends at the last interval at the
  // latest, so i + 1 stays inside; on axis1, x = 1 stops at i = 2 and blends a third of the way
  // from 0 to 3.
  size_t i = 0;
  while (i + 2 < bp.size() && x > bp[i + 1]) ++i;
  return v[i] + (x - bp[i]) * (v[i + 1] - v[i]) / (bp[i + 1] - bp[i]);
}

class SimTables : public ::testing::Test {
 protected:
  // The fixed seed repeats the same generator sequence for each test, so a failing point can be
  // found again.
  std::mt19937 random{20240611};
  const std::vector<float> axis1{-10.0f, -2.0f, 0.0f, 3.0f, 9.0f};
  const std::vector<float> axis2{0.0f, 1.0f, 4.0f};
  const std::vector<float> axis3{100.0f, 200.0f, 250.0f, 400.0f};
  // A function the tables sample exactly at their breakpoints, multilinear in each interval.
  static float F(float a, float b, float c) { return 2.0f * a - 3.0f * b + 0.5f * c + 7.0f; }

  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
};

TEST_F(SimTables, OneDimensionMatchesDirectEvaluationAndTheCachedIndexChangesNothing) {
  std::vector<float> values;
  for (float x : axis1) values.push_back(x * x);
  int cached = 0;
  // Three ways to start the search: cached carries the last interval over, stale begins at the
  // last interval of the axis, and fresh is set to 0 for each point.
  int stale = 3;
  for (int i = 0; i < 500; ++i) {
    // The range reaches 4 past both ends of the axis, so held values are drawn as well.
    const float x = Uniform(-14.0f, 13.0f);
    int fresh = 0;
    const float expected = Direct1D(x, axis1, values);
    EXPECT_NEAR(Table1D(x, axis1.data(), values.data(), 5, &cached), expected, 1e-3f) << x;
    EXPECT_NEAR(Table1D(x, axis1.data(), values.data(), 5, &fresh), expected, 1e-3f) << x;
    EXPECT_EQ(Table1D(x, axis1.data(), values.data(), 5, &stale), Table1D(x, axis1.data(), values.data(), 5, &fresh));
    EXPECT_GE(cached, 0);
    // Five breakpoints bound four intervals, so 3 is the highest valid index.
    EXPECT_LE(cached, 3);
  }
  // Past the ends the end values, no extrapolation; a remembered index past the axis is harmless.
  int index = 99;
  EXPECT_EQ(Table1D(-50.0f, axis1.data(), values.data(), 5, &index), values.front());
  EXPECT_EQ(Table1D(50.0f, axis1.data(), values.data(), 5, &index), values.back());
  EXPECT_EQ(index, 3);
}

TEST_F(SimTables, TwoAndThreeDimensionsMatchDirectEvaluationAtRandomPointsAndTheEnds) {
  std::vector<float> data2;
  for (float a : axis1) {
    for (float b : axis2) data2.push_back(F(a, b, 0.0f));
  }
  std::vector<float> data3;
  // The last axis varies fastest: the value for breakpoints (i, j, k) lies at (i x 3 + j) x 4 + k,
  // so (1, 2, 3) is element 23.
  for (float a : axis1) {
    for (float b : axis2) {
      for (float c : axis3) data3.push_back(F(a, b, c));
    }
  }
  // axis3 has three intervals, 0 to 2, so j3 = 3 also tries a remembered index that is out of
  // range.
  int i1 = 0, i2 = 0, j1 = 2, j2 = 1, j3 = 3;
  auto held = [](float x, const std::vector<float>& axis) { return std::fmin(std::fmax(x, axis.front()), axis.back()); };
  for (int i = 0; i < 500; ++i) {
    const float a = Uniform(-12.0f, 11.0f), b = Uniform(-1.0f, 5.0f), c = Uniform(50.0f, 450.0f);
    // F is linear in each argument, so blending the corners must give F itself at the held point,
    // and the tolerance only covers float rounding.
    EXPECT_NEAR(Table2D(a, b, axis1.data(), axis2.data(), data2.data(), 5, 3, &i1, &i2),
                F(held(a, axis1), held(b, axis2), 0.0f), 1e-3f);
    EXPECT_NEAR(Table3D(a, b, c, axis1.data(), axis2.data(), axis3.data(), data3.data(), 5, 3, 4, &j1, &j2, &j3),
                F(held(a, axis1), held(b, axis2), held(c, axis3)), 1e-3f);
  }
  // The corners and the ends of every axis.
  for (float a : {axis1.front(), axis1.back(), -100.0f, 100.0f}) {
    for (float b : {axis2.front(), axis2.back(), -100.0f, 100.0f}) {
      for (float c : {axis3.front(), axis3.back(), -1000.0f, 1000.0f}) {
        int k1 = 0, k2 = 0, k3 = 0;
        EXPECT_NEAR(Table3D(a, b, c, axis1.data(), axis2.data(), axis3.data(), data3.data(), 5, 3, 4, &k1, &k2, &k3),
                    F(held(a, axis1), held(b, axis2), held(c, axis3)), 1e-3f);
      }
      int k1 = 0, k2 = 0;
      EXPECT_NEAR(Table2D(a, b, axis1.data(), axis2.data(), data2.data(), 5, 3, &k1, &k2),
                  F(held(a, axis1), held(b, axis2), 0.0f), 1e-3f);
    }
  }
}

TEST_F(SimTables, AZeroWidthIntervalGivesAFiniteValue) {
  const float axis[] = {0.0f, 1.0f, 1.0f, 2.0f};
  std::vector<float> data(4 * 2 * 2, 1.0f);
  const float two[] = {0.0f, 1.0f};
  // With two values on each of the other axes, i x 4 is the first corner of breakpoint i; the
  // remaining corners stay 1. Breakpoints 1 and 2 are both 1.0, so the interval between them has
  // no width to divide by.
  for (int i = 0; i < 4; ++i) data[static_cast<size_t>(i * 4)] = static_cast<float>(i);
  int a = 0, b = 0, c = 0;
  for (float x : {0.5f, 1.0f, 1.5f}) {
    EXPECT_TRUE(std::isfinite(Table3D(x, 0.5f, 0.5f, axis, two, two, data.data(), 4, 2, 2, &a, &b, &c))) << x;
    EXPECT_TRUE(std::isfinite(Table1D(x, axis, axis, 4, &a))) << x;
  }
}

TEST(SimAirspeed, CalibratedAirspeedOverTheStandardAtmosphere) {
  // At sea level the calibrated airspeed is the true airspeed in knots.
  EXPECT_NEAR(CalcKIAS(1116.44f, 0.0f), 661.5f, 0.5f);
  for (float fps : {100.0f, 400.0f, 800.0f, 1500.0f}) {
    EXPECT_NEAR(CalcKIAS(fps, 0.0f), fps * kKnotsPerFootPerSecond, fps * kKnotsPerFootPerSecond * 0.005f) << fps;
  }
  EXPECT_EQ(CalcKIAS(0.0f, 20000.0f), 0.0f);
  // Higher, the same true airspeed reads less, the more the higher.
  EXPECT_LT(CalcKIAS(800.0f, 20000.0f), CalcKIAS(800.0f, 10000.0f));
  EXPECT_LT(CalcKIAS(800.0f, 40000.0f), CalcKIAS(800.0f, 30000.0f));
  // From 36089 ft on the isothermal layer: the temperature ratio stays 0.7519.
  const float justAbove = CalcKIAS(700.0f, 36090.0f), below = CalcKIAS(700.0f, 36088.0f);
  // The points lie 1 ft either side of the layer boundary, where the two temperature formulas have
  // to meet without a jump.
  EXPECT_NEAR(justAbove, below, 1.0f);
  // Knots and feet per second agree.
  for (float altitude : {0.0f, 15000.0f, 45000.0f}) {
    EXPECT_NEAR(TrueToCalibratedAirspeed(500.0f, static_cast<int32_t>(altitude)),
                CalcKIAS(500.0f / kKnotsPerFootPerSecond, altitude), 0.5f)
        << altitude;
  }
}

}  // namespace
