/*
 * Checks the airframe's air data, load factors and weight bookkeeping against values worked out
 * independently. The atmosphere and airspeed tests compare the single-precision results with
 * double-precision reference functions, and the atmosphere also with a published table. Most tests
 * build an airframe without an owner, set its fields by hand, call one step and read the fields it
 * wrote, so the inputs must be set before the call. Units are feet, pounds, slugs and knots, and z
 * points down, so an altitude is stored as a negative z. The stores hooks are shared by the whole
 * process, and the test that sets them clears them again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeStores.h"

namespace {

constexpr double kFeetPerMetre = 1.0 / 0.3048;

// The standard atmosphere the formulas fit, evaluated in double precision.
struct Standard {
  // Ratios to sea level: theta of the temperature, sigma of the density. Their product is the
  // pressure ratio, which the tests call delta.
  double theta, sigma;
};

// Three layers: falling temperature up to and including 36,089 feet, constant temperature below
// 65,617, and slowly rising temperature from there on. The edges must match the airframe's, as the
// tests probe both sides of each.
Standard PartFormulas(double h) {
  if (h <= 36089.0) {
    const double theta = 1.0 - 6.875e-6 * h;
    return {theta, std::pow(theta, 4.255876)};
  }
  if (h < 65617.0) return {0.751865, 0.297076 * std::exp((36089.0 - h) * 4.806e-5)};
  return {h / 945374.0 + 0.682457, std::pow(h / 659515.0 + 0.978261, -35.16319)};
}

TEST(AirframeAirDataTest, TheAtmosphereFitsThePublishedStandardTable) {
  // The ICAO standard atmosphere (geopotential altitude): temperature K, pressure Pa, density
  // kg/m^3, speed of sound m/s.
  struct Row {
    double metres, temperature, pressure, density, sound;
  };
  // In feet, 11,000 m is 36,089.2 and 20,000 m is 65,616.8, so both rows fall just inside the
  // middle layer, one at each end.
  const Row table[] = {
      {0, 288.15, 101325.0, 1.2250, 340.29},
      {5000, 255.65, 54019.9, 0.73612, 320.53},
      {11000, 216.65, 22632.1, 0.36392, 295.07},  // the tropopause
      {15000, 216.65, 12044.6, 0.19367, 295.07},
      {20000, 216.65, 5474.89, 0.088035, 295.07},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.metres);
    float theta = 0, sigma = 0;
    const float delta = AirframeClass::StandardAtmosphere(static_cast<float>(row.metres * kFeetPerMetre), &theta, &sigma);
    EXPECT_NEAR(theta * 288.15, row.temperature, row.temperature * 0.005);
    EXPECT_NEAR(delta * 101325.0, row.pressure, row.pressure * 0.005);
    EXPECT_NEAR(sigma * 1.2250, row.density, row.density * 0.005);
    // The speed of sound goes with the square root of the temperature ratio. At 11,000 m: 1116.44
    // ft/s * sqrt(0.751865) = 968.1 ft/s, which is 295.07 m/s.
    EXPECT_NEAR(1116.44 * std::sqrt(theta) * 0.3048, row.sound, row.sound * 0.005);
  }
}

TEST(AirframeAirDataTest, TheAtmosphereIsExactlyItsFormulas) {
  for (double h : {0.0, 1000.0, 20000.0, 36089.0, 36090.0, 50000.0, 65616.0, 65617.0, 80000.0, 100000.0}) {
    float theta = 0, sigma = 0;
    const float delta = AirframeClass::StandardAtmosphere(static_cast<float>(h), &theta, &sigma);
    const Standard expected = PartFormulas(h);
    EXPECT_NEAR(theta, expected.theta, expected.theta * 2e-6) << h;
    // Density comes from a power or an exponential, which magnifies single-precision rounding, so
    // it is allowed ten times the relative error of the temperature.
    EXPECT_NEAR(sigma, expected.sigma, expected.sigma * 2e-5) << h;
    EXPECT_NEAR(delta, expected.theta * expected.sigma, expected.theta * expected.sigma * 2e-5) << h;
  }
  // The layers do not quite meet: 1 - 6.875e-6 * 36089 is 0.751888, while the middle layer holds
  // 0.751865. The two checks pin down which layer owns the edge.
  float theta = 0, sigma = 0;
  AirframeClass::StandardAtmosphere(36089.0f, &theta, &sigma);
  EXPECT_NEAR(theta, 0.751888f, 1e-6f);
  AirframeClass::StandardAtmosphere(36090.0f, &theta, &sigma);
  EXPECT_FLOAT_EQ(theta, 0.751865f);
}

// Mach number of a calibrated airspeed at a pressure ratio, from the isentropic and Rayleigh pitot
// relations in double precision (bisection on the supersonic one).
double ReferenceMach(double vcas, double delta) {
  const double v = vcas / 661.4785;
  // Impact pressure as a fraction of sea-level pressure, because calibrated airspeed is defined at
  // sea level. Dividing by delta below refers it to the pressure at altitude.
  const double qcP0 = v < 1.0 ? std::pow(1.0 + 0.2 * v * v, 3.5) - 1.0
                              : 166.921 * std::pow(v, 7.0) / std::pow(7.0 * v * v - 1.0, 2.5) - 1.0;
  const double qcP = qcP0 / delta;
  const double subsonic = std::sqrt(5.0 * (std::pow(qcP + 1.0, 2.0 / 7.0) - 1.0));
  // The subsonic relation holds up to Mach 1; a larger result just says that the supersonic one
  // must be solved instead.
  if (subsonic <= 1.0) return subsonic;
  double low = 1.0, high = 5.0;
  // The pitot ratio rises steadily with Mach number, so halving finds the one solution, and 200
  // halvings go well past double precision. The fastest case, 800 knots at 0.1, is about Mach 3.4
  // and stays below the upper bound of 5.
  for (int i = 0; i < 200; ++i) {
    const double m = (low + high) / 2.0;
    const double ratio = 166.921 * std::pow(m, 7.0) / std::pow(7.0 * m * m - 1.0, 2.5);
    (ratio < qcP + 1.0 ? low : high) = m;
  }
  return low;
}

TEST(AirframeAirDataTest, CalibratedToMachFollowsTheCompressibleFlowRelations) {
  for (double vcas : {100.0, 250.0, 400.0, 600.0, 800.0}) {
    for (double delta : {1.0, 0.5, 0.25, 0.1}) {
      const double expected = ReferenceMach(vcas, delta);
      EXPECT_NEAR(AirframeClass::CalcMach(static_cast<float>(vcas), static_cast<float>(delta)), expected, expected * 1e-3)
          << vcas << " knots at " << delta;
    }
  }
  // Slightly short of 1 because of the rounded constant 166.921: at exactly the speed of sound the
  // supersonic formula gives 1.892923, where the subsonic one gives 1.892929, and turning that
  // back into a Mach number loses 3e-6.
  EXPECT_NEAR(AirframeClass::CalcMach(661.4785f, 1.0f), 0.999997f, 2e-6f);
}

// Calibrated airspeed (knots) of a Mach number at a pressure ratio, in double precision.
double ReferenceCalibrated(double mach, double delta) {
  const double ratio = mach <= 1.0 ? std::pow(1.0 + 0.2 * mach * mach, 3.5)
                                   : 166.921 * std::pow(mach, 7.0) / std::pow(7.0 * mach * mach - 1.0, 2.5);
  // From the pressure at altitude back to sea level, the reverse of the division in ReferenceMach.
  const double qcP0 = (ratio - 1.0) * delta;
  double v = 661.4785 * std::sqrt(5.0 * (std::pow(qcP0 + 1.0, 2.0 / 7.0) - 1.0));
  // This branch depends on the calibrated speed, not on the Mach number. Mach 1.4 at 40,000 feet
  // has a supersonic pressure ratio of 3.05, yet comes out at about 459 knots and keeps the
  // subsonic result.
  if (v > 661.4785) {
    double low = 1.0, high = 5.0;
    for (int i = 0; i < 200; ++i) {
      const double m = (low + high) / 2.0;
      (166.921 * std::pow(m, 7.0) / std::pow(7.0 * m * m - 1.0, 2.5) < qcP0 + 1.0 ? low : high) = m;
    }
    v = low * 661.4785;
  }
  return v;
}

TEST(AirframeAirDataTest, AirDataFromAltitudeAndSpeed) {
  struct Case {
    float altitude, mach, tolerance;
  };
  for (const Case c : {Case{0, 0.3f, 0.001f}, Case{10000, 0.6f, 0.001f}, Case{30000, 0.85f, 0.001f},
                       Case{40000, 1.4f, 0.01f}}) {
    SCOPED_TRACE(c.altitude);
    AirframeClass af(nullptr);
    af.flags &= ~AirframeClass::InitialSpeedPending;
    af.z = -c.altitude;
    af.area = 300;
    // Weight in pounds over 32.177 ft/s^2 gives the mass in slugs.
    af.mass = 12000 / 32.177f;
    const Standard s = PartFormulas(c.altitude);
    // The true airspeed in ft/s that has the wanted Mach number at this altitude's temperature, so
    // Atmosphere() must arrive back at that number.
    af.vt = static_cast<float>(c.mach * 1116.44 * std::sqrt(s.theta));
    af.Atmosphere();
    EXPECT_NEAR(af.mach, c.mach, 1e-5f);
    EXPECT_NEAR(af.rho, s.sigma * 0.0023769, s.sigma * 0.0023769 * 1e-5);
    EXPECT_NEAR(af.qbar, 0.5f * af.rho * af.vt * af.vt, af.qbar * 1e-5f);
    EXPECT_NEAR(af.qsom, af.area * af.qbar / af.mass, af.qsom * 1e-5f);
    EXPECT_NEAR(af.qovt, af.qbar / af.vt, af.qovt * 1e-5f);
    const double calibrated = ReferenceCalibrated(c.mach, s.theta * s.sigma);
    EXPECT_NEAR(af.vcas, calibrated, calibrated * c.tolerance);
    // And back: the true airspeed of that calibrated airspeed at the altitude.
    EXPECT_NEAR(af.CalcTrueAirspeedKnots(af.vcas), af.vt * 0.592474f, af.vt * 0.592474f * c.tolerance);
  }
}

// With no speed, dynamic pressure over speed would be 0 / 0. The small floors checked here keep
// later divisions by these values finite.
TEST(AirframeAirDataTest, StandingStillKeepsTheAirDataPositive) {
  AirframeClass af(nullptr);
  af.flags &= ~AirframeClass::InitialSpeedPending;
  af.vt = 0.0f;
  af.Atmosphere();
  EXPECT_EQ(af.vcas, 0.001f);
  EXPECT_EQ(af.qbar, 0.001f);
  EXPECT_EQ(af.mach, 0.001f);
  EXPECT_EQ(af.qsom, 0.1f);
  EXPECT_EQ(af.qovt, 0.1f);
}

TEST(AirframeAirDataTest, LoadFactorsInLevelFlightAndASteadyCoordinatedTurn) {
  struct Case {
    const char* what;
    float bankDegrees;
  };
  for (const Case c : {Case{"level", 0.0f}, Case{"60 degree turn", 60.0f}, Case{"75 degree turn", 75.0f}}) {
    SCOPED_TRACE(c.what);
    AirframeClass af(nullptr);
    // In a coordinated turn the lift carries weight / cos(bank), the thrust cancels the drag, and
    // nothing acts sideways: the load factor along the lift is 1 / cos(bank) in every axis set.
    const float n = 1.0f / std::cos(c.bankDegrees * 0.01745329f);
    const float alpha = 4.0f * 0.01745329f;
    const float lift = n * 32.177f, drag = 0.1f * lift;
    af.zwaero = -lift, af.xwaero = -drag, af.xwprop = drag;
    af.zsaero = -lift, af.xsaero = -drag, af.xsprop = drag;
    // The body axes are tilted from the flight path by alpha. With the thrust below added, the
    // drag terms cancel and leave -lift * cos(alpha) along z and lift * sin(alpha) along x, hence
    // the body load factors expected further down.
    af.zaero = -lift * std::cos(alpha) - drag * std::sin(alpha), af.xaero = lift * std::sin(alpha) - drag * std::cos(alpha);
    // Thrust along the flight path, in body axes.
    af.xprop = drag * std::cos(alpha), af.zprop = drag * std::sin(alpha);
    af.Accelerometers();
    EXPECT_NEAR(af.nzcgw, n, 1e-5f);
    EXPECT_NEAR(af.nzcgs, n, 1e-5f);
    EXPECT_NEAR(af.nzcgb, n * std::cos(alpha), 1e-4f);
    EXPECT_NEAR(af.nxcgw, 0.0f, 1e-6f);
    EXPECT_NEAR(af.nycgs, 0.0f, 1e-6f);
    EXPECT_NEAR(af.nxcgb, n * std::sin(alpha), 1e-4f);
    // A second call with the same forces moves the first call's result into lastNzcgw.
    af.Accelerometers();
    EXPECT_NEAR(af.lastNzcgw, n, 1e-5f);
  }
}

// A force of 5 ft/s^2 is a load factor of 0.155. On the ground it is raised to 1; in the air the
// same force is reported as it is.
TEST(AirframeAirDataTest, OnTheGroundTheBodyLoadFactorIsAtLeastOne) {
  AirframeClass af(nullptr);
  af.flags &= ~AirframeClass::InAir;
  af.zaero = -5.0f;
  af.Accelerometers();
  EXPECT_EQ(af.nzcgb, 1.0f);
  af.flags |= AirframeClass::InAir;
  af.Accelerometers();
  EXPECT_NEAR(af.nzcgb, 5.0f / 32.177f, 1e-6f);
}

// A 9,000 lb airframe with 3,000 lb of fuel.
void Load(AirframeClass& af) {
  af.emptyWeight = 9000;
  af.fuel = 3000;
  af.weight = 12000;
  af.mass = 12000 / 32.177f;
}

// Arms to the left are negative and the moments add up: -2470, then 1530 with the bomb, unchanged
// by the pod, then -870 with the tank. The totals are checked after each store, so a wrong step is
// named.
TEST(AirframeAirDataTest, EachStoreKindLoadsAndReleases) {
  struct Store {
    const char* kind;
    float weight, drag, arm;
  };
  const Store stores[] = {{"missile on the left tip", 190, 1.5f, -13},
                          {"bomb under the right wing", 500, 4, 8},
                          {"pod on the centreline", 400, 3, 0},
                          {"empty fuel tank on the left", 300, 6, -8}};
  AirframeClass af(nullptr);
  Load(af);
  float weight = af.weight, drag = 0, moment = 0;
  for (const Store& s : stores) {
    af.AddWeight(s.weight, s.drag, s.arm);
    weight += s.weight, drag += s.drag, moment += s.weight * s.arm;
    EXPECT_FLOAT_EQ(af.weight, weight) << s.kind;
    EXPECT_FLOAT_EQ(af.mass, weight / 32.177f) << s.kind;
    EXPECT_FLOAT_EQ(af.dragIndex, drag) << s.kind;
    EXPECT_FLOAT_EQ(af.weightRatio, weight / 9000) << s.kind;
    EXPECT_FLOAT_EQ(af.lateralMoment, moment) << s.kind;
  }
  for (const Store& s : stores) {
    af.RemoveWeight(s.weight, s.drag, s.arm);
    weight -= s.weight, drag -= s.drag, moment -= s.weight * s.arm;
    // Releases are compared with a tolerance, as repeated float additions and subtractions need
    // not return to the exact start.
    EXPECT_NEAR(af.weight, weight, 1e-3f) << s.kind;
    EXPECT_NEAR(af.dragIndex, drag, 1e-5f) << s.kind;
    EXPECT_NEAR(af.lateralMoment, moment, 1e-3f) << s.kind;
  }
  EXPECT_NEAR(af.mass, 12000 / 32.177f, 1e-3f);
}

TEST(AirframeAirDataTest, ReleasesNeverTakeMoreThanTheStoresBrought) {
  AirframeClass af(nullptr);
  Load(af);
  af.AddWeight(500, 4, 2);
  // Asks for 2,000 lb where 500 were loaded. The weight stops at 12,000 instead of 10,500, the
  // drag at 0 instead of -6, and the moment loses just the 1,000 that the store had brought.
  af.RemoveWeight(2000, 10, 2);
  EXPECT_EQ(af.weight, 12000);  // empty weight plus fuel
  EXPECT_EQ(af.dragIndex, 0);
  EXPECT_FLOAT_EQ(af.lateralMoment, 0);
}

TEST(AirframeAirDataTest, FuelNeverGoesNegativeAndStopsAtTheCapacity) {
  AirframeClass af(nullptr);
  Load(af);
  // Draws 5,000 lb from 3,000: the fuel stops at 0, and the weight drops by the 3,000 that were
  // there, to the empty 9,000.
  EXPECT_TRUE(af.AddFuel(-5000));
  EXPECT_EQ(af.fuel, 0);
  EXPECT_EQ(af.weight, 9000);
  // No type data: the internal capacity is 0, and nothing more fits.
  EXPECT_FALSE(af.AddFuel(100));
  EXPECT_EQ(af.fuel, 0);
}

TEST(AirframeAirDataTest, ExternalTanksFillTheirSideOfTheStations) {
  // Nine stations (0 the gun): tanks on 2 (left), 5 (the middle) and 8 (right).
  AirframeStoresHooks hooks;
  hooks.stationCount = [](const SimMoverClass*) { return 9; };
  hooks.stationTankCapacity = [](const SimMoverClass*, int station) {
    return station == 2 ? 370.0f : station == 5 ? 300.0f : station == 8 ? 370.0f : 0.0f;
  };
  SetAirframeStoresHooks(hooks);
  AirframeClass af(nullptr);
  Load(af);
  std::array<float, 34> type{};
  type[2] = 4000;  // internal capacity, in the six internal tanks
  af.inputData = type.data();
  // The six capacities add up to the 4,000 lb of the type data, so both ways of stating the
  // internal capacity agree.
  for (const auto& [tank, capacity] : {std::pair{FwdRes, 300.0f}, std::pair{AftRes, 300.0f}, std::pair{Fwd1, 1000.0f},
                                        std::pair{Aft1, 1000.0f}, std::pair{WingFr, 700.0f}, std::pair{WingAl, 700.0f}}) {
    af.tankCapacity[tank] = capacity;
  }
  af.AddExternalTankFuel();
  EXPECT_EQ(af.tankCapacity[ExtLeft], 370);
  EXPECT_EQ(af.tankCapacity[ExtCentre], 300);
  EXPECT_EQ(af.tankCapacity[ExtRight], 370);
  // 4,000 lb inside and 1,040 lb in the tanks: 2,000 more fits, then it is topped up.
  EXPECT_TRUE(af.AddFuel(2000));
  EXPECT_EQ(af.weight, 14000);
  // False although part of it went in: 5,000 lb were aboard of 5,040, so 40 of the 100 are added
  // and the weight ends at 14,040.
  EXPECT_FALSE(af.AddFuel(100));
  EXPECT_EQ(af.fuel + af.externalFuel, 5040);
  EXPECT_EQ(af.weight, 14040);
  SetAirframeStoresHooks({});
  // With nine stations the middle is 5: lower numbers belong to the left tank, higher ones to the
  // right.
  EXPECT_EQ(ExternalTankOf(4, 9), ExtLeft);
  EXPECT_EQ(ExternalTankOf(5, 9), ExtCentre);
  EXPECT_EQ(ExternalTankOf(6, 9), ExtRight);
}

}  // namespace
