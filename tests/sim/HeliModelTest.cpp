// The helicopter flight model: the simple model's limits and rates, the input shaping, the type
// records' special cases, the full model against momentum theory and a float64 transcription in
// python (scipy for the attitude), hover stability and random controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"

namespace {

// Flies HeliModel directly, mostly without an owner, and checks it against closed formulas, its
// type records and a Python reference. Step advances by the global gMajorFrameSec, so tests that
// depend on time hold a FrameLength, and the hover helpers rely on their caller having set 1/60 s.
// A usual run builds a model, places it, then calls SetControls and Step once per frame.
// HoverCollective finds the lift balance by bisection; its answer feeds the momentum theory test
// and is the first guess of TrimHover, whose trim the one-minute hover then flies. The random
// tests use fixed seeds, so a failure can be repeated.
constexpr float kDeg = 0.017453292f;

// Sets the sim frame length for one test.
class FrameLength {
 public:
  explicit FrameLength(float sec) : saved_(gMajorFrameSec) { gMajorFrameSec = sec; }
  // Restoring in the destructor also covers an ASSERT that returns early from the test. Copies are
  // deleted because each one would restore the global again when it died.
  ~FrameLength() { gMajorFrameSec = saved_; }
  FrameLength(const FrameLength&) = delete;
  FrameLength& operator=(const FrameLength&) = delete;

 private:
  float saved_;
};

// Switches the input to computer control, so SetControls passes the sticks through without dead
// bands. z points down: -500 is 500 ft up.
HeliModel ComputerModel(int type, SimBaseClass* owner = nullptr) {
  HeliModel m(owner, type);
  m.computerInput = 1;
  m.Place(1000.0, 2000.0, -500.0);
  return m;
}

// The controls are set again before every step, the way a frame loop would drive the model.
void Fly(HeliModel& m, int frames, float pitch, float roll, float collective, float pedal = 0.0f) {
  for (int i = 0; i < frames; ++i) {
    m.SetControls(pitch, roll, collective, pedal);
    m.Step();
  }
}

// A NaN or infinity spreads from one state variable to the others within a few frames, so callers
// check every frame and stop at the first bad one.
bool AllFinite(const HeliModel& m) {
  const double values[] = {m.x, m.y, m.z, m.u, m.v, m.w, m.p, m.q, m.r, m.phi, m.theta, m.psi, m.xdot, m.ydot,
                           m.zdot, m.a1, m.b1, m.vi, m.viTr, m.alpha, m.beta, m.gmma, m.mu, m.sigma, m.vcas, m.vt};
  for (const double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

TEST(HeliModelTest, TypesOutsideTheTableFlyTypeTwo) {
  // Tries both sides of the table. The stored type and the record must both fall back to 2, or
  // code that reads one would disagree with code that reads the other.
  for (const int asked : {-1, -100, 5, 9}) {
    const HeliModel m(nullptr, asked);
    EXPECT_EQ(m.type, 2) << asked;
    EXPECT_EQ(m.TypeData().type, 2) << asked;
  }
  for (int t = 0; t < kHeliTypeCount; ++t) EXPECT_EQ(HeliModel(nullptr, t).TypeData().type, t);
  const HeliModel m(nullptr, 0);
  EXPECT_EQ(m.computerInput, 0);
  // Weight in pounds over g in ft/s² gives slugs: 5401 / 32.177 is about 167.85.
  EXPECT_FLOAT_EQ(m.GetMass(), 5401.0f / 32.177f);
}

TEST(HeliModelTest, SimpleModelSettlesOnItsTargets) {
  const FrameLength frame(0.05f);
  struct Case {
    float pitch, roll, collective;
    float theta, phi, groundSpeed, zdot;
  };
  // Full stick asks for 15 degrees of pitch or 80 degrees of roll, and 303.8105 ft/s is 180 knots.
  // Collective 0.5 holds height, 1 climbs at 60 ft/s (negative zdot) and 0 sinks at 60.
  const Case cases[] = {
      {-1, 0, 0.5f, -15 * kDeg, 0, 303.8105f, 0},
      {1, 0, 0.5f, 15 * kDeg, 0, -303.8105f, 0},
      {0, 1, 1.0f, 0, 80 * kDeg, 0, -60},
      {0, 0, 0.0f, 0, 0, 0, 60},
      {0, -1, 0.5f, 0, -80 * kDeg, 0, 0},
  };
  for (const Case& c : cases) {
    HeliModel m = ComputerModel(4);
    // 400 frames of 0.05 s are 20 s, long enough for the lags to die out to within the tolerances
    // below.
    Fly(m, 400, c.pitch, c.roll, c.collective);
    EXPECT_NEAR(m.theta, c.theta, 1e-4) << c.pitch;
    EXPECT_NEAR(m.phi, c.phi, 1e-4) << c.roll;
    EXPECT_NEAR(m.zdot, c.zdot, 1e-4);
    // Along the heading, whatever it is.
    EXPECT_NEAR(m.xdot * std::cos(m.psi) + m.ydot * std::sin(m.psi), c.groundSpeed, 0.05) << c.pitch;
    // The simple model's airspeed keeps its sign: flying backwards at 303.8 ft/s reads -180 knots.
    EXPECT_NEAR(m.vcas, c.groundSpeed * 0.592474f, 0.05);
    EXPECT_NEAR(std::fabs(m.vcas), std::fabs(c.pitch) * 180.0f, 0.05);
    // The simple model does not turn velocities into body axes: u equals the world's xdot, and q
    // is the plain rate of the pitch angle.
    EXPECT_FLOAT_EQ(m.u, m.xdot);
    EXPECT_FLOAT_EQ(m.q, m.thetaDot);
  }
}

TEST(HeliModelTest, SimpleModelTurnsAtItsRateAndStopsWithTheStick) {
  const FrameLength frame(0.05f);
  HeliModel m = ComputerModel(4);
  Fly(m, 200, 0, 1, 0.5f);
  float before = m.psi;
  Fly(m, 1, 0, 1, 0.5f);
  // The remainder removes a full turn if the heading wrapped during this frame. Full roll stick
  // turns at 2.094395 rad/s, 120 degrees per second, so one frame moves it by about 0.105 rad.
  EXPECT_NEAR(std::remainder(m.psi - before, 6.2831845f), 2.094395f * 0.05f, 1e-5);
  EXPECT_NEAR(m.psiDot, 2.094395f, 1e-6);
  // Released: this frame's half of the rate cancels the last frame's half; later frames hold.
  Fly(m, 1, 0, 0, 0.5f);
  before = m.psi;
  for (int i = 0; i < 5; ++i) {
    Fly(m, 1, 0, 0, 0.5f);
    EXPECT_NEAR(m.psi, before, 1e-6) << i;
  }
}

TEST(HeliModelTest, SimpleModelWrapsTheHeading) {
  const FrameLength frame(0.05f);
  struct Case {
    float start, roll, expected;
  };
  // The first frame moves ψ by a quarter of the frame's ψ̇ (trapezoid from rest).
  const float move = 0.05f * 0.5f * 2.094395f * 0.01f;
  // The move is about 0.000524 rad. Starting 0.0002 short of a full turn it ends at 0.000324;
  // starting at 0.0002 and turning left it ends 0.000324 below a full turn.
  const Case cases[] = {
      {6.2831845f - 0.0002f, 0.01f, move - 0.0002f},
      {0.0002f, -0.01f, 6.2831845f + 0.0002f - move},
  };
  for (const Case& c : cases) {
    HeliModel m = ComputerModel(4);
    m.psi = c.start;
    Fly(m, 1, 0, c.roll, 0.5f);
    EXPECT_NEAR(m.psi, c.expected, 2e-6) << c.start;
    // The heading stays in a half-open range: 0 is allowed, a full turn is not.
    EXPECT_GE(m.psi, 0.0f);
    EXPECT_LT(m.psi, 6.2831845f);
  }
}

TEST(HeliModelTest, PlayerInputsHaveDeadBandsAndTheComputersDoNot) {
  struct Case {
    int computer;
    float pitch, roll, pedal;
    float P, R, D;
  };
  // The expected values fit dead bands of 0.05 in pitch, 0.15 in roll and 0.3 in pedal, with the
  // rest stretched so that full stick still gives 1: (0.525 - 0.05) / 0.95 = 0.5. Sign is kept,
  // and the collective has no band.
  const Case cases[] = {
      {1, 0.04f, 0.1f, 0.2f, 0.04f, 0.1f, 0.2f},
      {0, 0.04f, 0.1f, 0.2f, 0, 0, 0},
      {0, 0.525f, -0.575f, 0.65f, 0.5f, -0.5f, 0.5f},
      {0, -1, 1, -1, -1, 1, -1},
  };
  for (const Case& c : cases) {
    HeliModel m(nullptr, 0);
    m.computerInput = c.computer;
    m.SetControls(c.pitch, c.roll, 0.7f, c.pedal);
    EXPECT_NEAR(m.P, c.P, 1e-6);
    EXPECT_NEAR(m.R, c.R, 1e-6);
    EXPECT_NEAR(m.D, c.D, 1e-6);
    EXPECT_FLOAT_EQ(m.C, 0.7f);
    // The blade angles come from the shaped inputs plus a fixed offset: P = 0.5 gives B1 = -0.5 *
    // 12 - 1.9 = -7.9 degrees.
    EXPECT_NEAR(m.B1, (-c.P * 12 - 1.9f) * kDeg, 1e-6);
    EXPECT_NEAR(m.A1, (c.R * 6.5f - 0.2f) * kDeg, 1e-6);
    EXPECT_NEAR(m.theta0, 7.0f * kDeg, 1e-6);
    EXPECT_NEAR(m.theta0Tr, c.D * 18 * kDeg, 1e-6);
  }
}

TEST(HeliModelTest, TheModelWritesItsOwnersMatrixAndAngleTable) {
  const FrameLength frame(0.05f);
  // Declared before the model, so the owner outlives the pointer the model holds.
  SimBaseClass owner(0);
  HeliModel m = ComputerModel(4, &owner);
  // Pitch and roll together make all three angles nonzero, so swapped angles or a transposed
  // matrix would show.
  Fly(m, 30, -0.5f, 0.7f, 0.5f);
  float expected[3][3];
  BuildRotationMatrix(m.psi, m.theta, m.phi, expected);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(owner.DmxRows()[i][j], expected[i][j], 1e-6) << i << j;
  const float* table = owner.AngleTable();
  EXPECT_FLOAT_EQ(table[AngleEntry::sinPhi], std::sin(m.phi));
  EXPECT_FLOAT_EQ(table[AngleEntry::cosTheta], std::cos(m.theta));
  EXPECT_FLOAT_EQ(table[AngleEntry::sinGamma], std::sin(m.gmma));
  EXPECT_FLOAT_EQ(table[AngleEntry::cosSigma], std::cos(m.sigma));
}

TEST(HeliModelTest, TypeZeroAndTypeThreeHaveTheirOwnRotorConstants) {
  // Type 0: no cross-coupled flapping and an eighth of the hub stiffness.
  const HeliTypeData& d0 = HeliTypeRecord(0);
  const HeliConstants k0 = HeliModel(nullptr, 0).Constants();
  // Tip speed: 385 turns a minute on an 18 ft radius is about 726 ft/s.
  const double omegaR = 385.0 * 6.2831855 / 60.0 * 18.0;
  // The hub stiffness before the type's own factor; 0.00118845 is half the sea-level air density
  // of 0.0023769 slug/ft³.
  const double hub = omegaR * 5.7 * 0.5 * omegaR * 4 * 18 * 1.1 * 0.00118845 / 6;
  EXPECT_FLOAT_EQ(k0.F1, 0.0f);
  EXPECT_FLOAT_EQ(k0.F2, k0.lock);
  EXPECT_NEAR(k0.H2, hub / 8, hub * 1e-5);
  // Stations are in inches, the constants in feet.
  EXPECT_NEAR(k0.xHub, (d0.hubStation - d0.cgStation) / 12, 1e-6);
  // Types 2 and 3 share their rotor: type 3 keeps 0.8 of the hub stiffness.
  const HeliConstants k2 = HeliModel(nullptr, 2).Constants();
  const HeliConstants k3 = HeliModel(nullptr, 3).Constants();
  EXPECT_NEAR(k3.H2, 0.8f * k2.H2, k2.H2 * 1e-6);
  EXPECT_GT(k2.F1, 0.0f);
  // Only H2 is scaled; H1 stays equal, so the factor has not leaked into the shared rotor terms.
  EXPECT_FLOAT_EQ(k3.H1, k2.H1);
}

TEST(HeliModelTest, TypeThreeLeavesTheWakeOutAndYawsWithAFifthOfTheTorque) {
  struct Case {
    int type;
    bool wake;
    float torqueShare;
  };
  for (const Case c : {Case{2, true, 0.53f}, Case{3, false, 0.2f}, Case{0, true, 0.53f}}) {
    HeliModel m = ComputerModel(c.type);
    // Every velocity, rate and inflow is nonzero, so a wake term that reads zero was left out and
    // did not just vanish for lack of motion.
    m.u = 40, m.v = 5, m.w = 3, m.p = 0.05f, m.q = -0.04f, m.r = 0.1f, m.vi = 20, m.viTr = 10;
    m.SetControls(0.1f, -0.1f, 0.6f, 0.2f);
    // Saved before the sub-step, which integrates these fields; the terms were computed from the
    // values at its start.
    const float q = m.q, r = m.r, v = m.v;
    // Called directly instead of through Step, so Terms() holds exactly one evaluation at the
    // state set above.
    m.FullSubStep(0.01f);
    const HeliTerms& t = m.Terms();
    const HeliConstants& k = m.Constants();
    EXPECT_NEAR(t.Nq, c.torqueShare * t.torque, std::fabs(t.torque) * 1e-6) << c.type;
    if (c.wake) {
      EXPECT_NE(t.wv, 0.0f) << c.type;
      EXPECT_NE(t.Zfus, 0.0f) << c.type;
      // With the wake, the sideways flow at the fin is more than the body's own motion there; the
      // other branch expects that motion alone.
      EXPECT_NE(t.va, v - r * k.xVf) << c.type;
    } else {
      EXPECT_EQ(t.wv, 0.0f);
      EXPECT_EQ(t.eps, 0.0f);
      EXPECT_EQ(t.Zfus, 0.0f);
      EXPECT_FLOAT_EQ(t.wa, q * k.xHt);
      EXPECT_FLOAT_EQ(t.va, v - r * k.xVf);
    }
  }
}

// Finds the collective at which a freshly placed, level, still model neither climbs nor sinks
// over its first half second.
float HoverCollective(int type) {
  // Bisects on the sign of w: negative w is a climb, so the upper bound comes down. Forty halvings
  // shrink the 1.5 range to about 1e-12, beyond float resolution. The 30 frames are half a second
  // only while the caller holds the frame at 1/60 s.
  float low = 0.0f, high = 1.5f;
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (low + high);
    // A fresh model for each guess, with w cleared after placing, so the sign depends on the
    // collective alone.
    HeliModel m = ComputerModel(type);
    m.w = 0;
    Fly(m, 30, 0, 0, mid);
    (m.w < 0 ? high : low) = mid;
  }
  return 0.5f * (low + high);
}

TEST(HeliModelTest, HoverThrustAndInducedVelocityFollowMomentumTheory) {
  const FrameLength frame(1.0f / 60.0f);
  for (int type = 0; type <= 2; ++type) {
    const float collective = HoverCollective(type);
    HeliModel m = ComputerModel(type);
    m.w = 0;
    Fly(m, 30, 0, 0, collective);
    const HeliTypeData& d = m.TypeData();
    const double area = 3.14159265358979 * d.radius * d.radius;
    // Momentum theory in hover: induced velocity is the root of thrust over twice density times
    // disc area. For 5401 lb on an 18 ft radius that is about 33.4 ft/s.
    EXPECT_NEAR(m.vi, std::sqrt(m.T / (2 * 0.0023769 * area)), 0.02 * m.vi) << type;
    EXPECT_NEAR(m.T, d.weight, 0.05 * d.weight) << type;
  }
}

// Fields stand in the order in which the states file lists them, and Draw fills them by position,
// so a reordering must change all three places.
struct RandomState {
  int type;
  float x, y, z, phi, theta, psi, u, v, w, p, q, r, a1, b1, vi, viTr, pitch, roll, collective, pedal;
};

RandomState Draw(int type, std::mt19937& rng) {
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // Values in a braced list are evaluated left to right, so the seed fixes which draw goes to
  // which field. Pitch stays within 0.8 rad, away from the vertical where yaw and roll cannot be
  // told apart.
  return RandomState{type, in(-5e4f, 5e4f), in(-5e4f, 5e4f), in(-8000, -100), in(-1.2f, 1.2f), in(-0.8f, 0.8f),
                     in(-3, 3), in(-30, 120), in(-20, 20), in(-20, 20), in(-0.5f, 0.5f), in(-0.5f, 0.5f),
                     in(-0.5f, 0.5f), in(-0.05f, 0.05f), in(-0.05f, 0.05f), in(0, 30), in(0, 30), in(-1, 1),
                     in(-1, 1), in(0, 1), in(-1, 1)};
}

HeliModel FromState(const RandomState& s) {
  HeliModel m(nullptr, s.type);
  m.computerInput = 1;
  m.phi = s.phi, m.theta = s.theta, m.psi = s.psi;
  m.Place(s.x, s.y, s.z);
  // Written after Place, so that placing cannot disturb the drawn velocities.
  m.u = s.u, m.v = s.v, m.w = s.w, m.p = s.p, m.q = s.q, m.r = s.r;
  m.a1 = s.a1, m.b1 = s.b1, m.vi = s.vi, m.viTr = s.viTr;
  // The model keeps sines and cosines beside the angles; they must match the drawn attitude before
  // the first step reads them.
  m.sphi = std::sin(s.phi), m.cphi = std::cos(s.phi), m.sth = std::sin(s.theta), m.cth = std::cos(s.theta);
  m.spsi = std::sin(s.psi), m.cpsi = std::cos(s.psi);
  m.SetControls(s.pitch, s.roll, s.collective, s.pedal);
  return m;
}

// The order is a contract with the reference's columns, the names table and the index ranges that
// pick tolerances: 9 to 11 and 23 to 25 are angles, 17 to 20 are inflow and thrust.
std::vector<double> Outputs(const HeliModel& m) {
  return {m.x, m.y, m.z, m.u, m.v, m.w, m.p, m.q, m.r, m.phi, m.theta, m.psi, m.xdot, m.ydot, m.zdot, m.a1, m.b1,
          m.vi, m.viTr, m.T, m.Ttr, m.alpha, m.beta, m.gmma, m.mu, m.sigma, m.vcas, m.e0, m.e1, m.e2, m.e3};
}

// Parsing a line ends at the first field that is not a number. An error message from the tool thus
// gives short or empty rows, which the size checks catch.
std::vector<std::vector<double>> ReadRows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    rows.emplace_back();
    for (double v = 0; fields >> v;) rows.back().push_back(v);
  }
  return rows;
}

// Angles compared on the circle; everything else relative, with a floor for values near zero.
// The rotors' thrust and induced velocity come out of four passes of an iteration that can
// amplify the rounding of its float inputs a few times over: they get 3e-3.
bool Close(double ours, double theirs, bool angle, bool inflow) {
  // On the circle, 3.1415 and -3.1415 differ by about 0.0002, not 6.283. Below 0.1 the tolerance
  // stops shrinking, at 1e-4 or 3e-4, and a NaN fails the comparison.
  const double diff = angle ? std::remainder(ours - theirs, 2 * M_PI) : ours - theirs;
  return std::fabs(diff) <= (inflow ? 3e-3 : 1e-3) * std::max(std::fabs(theirs), 1e-1);
}

TEST(HeliModelTest, OneFrameMatchesAFloat64TranscriptionAndScipysAttitude) {
  const FrameLength frame(0.05f);
  std::mt19937 rng(165);
  TempFolder folder;
  std::vector<HeliModel> models;
  {
    // The inner scope closes and flushes the file before the script reads it.
    std::ofstream states(folder / "states");
    // Nine significant digits bring back every float exactly, so both sides start from the same
    // state.
    states.precision(9);
    // Twenty states per type, in order: the failure message recovers the type as i / 20.
    for (int type = 0; type <= 3; ++type) {
      for (int i = 0; i < 20; ++i) {
        const RandomState s = Draw(type, rng);
        models.push_back(FromState(s));
        states << s.type << ' ' << s.x << ' ' << s.y << ' ' << s.z << ' ' << s.phi << ' ' << s.theta << ' ' << s.psi
               << ' ' << s.u << ' ' << s.v << ' ' << s.w << ' ' << s.p << ' ' << s.q << ' ' << s.r << ' ' << s.a1
               << ' ' << s.b1 << ' ' << s.vi << ' ' << s.viTr << ' ' << s.pitch << ' ' << s.roll << ' '
               << s.collective << ' ' << s.pedal << ' ' << gMajorFrameSec << '\n';
      }
    }
  }
  std::ofstream quats(folder / "quats");
  quats.precision(9);
  for (HeliModel& m : models) {
    m.Step();
    quats << m.e0 << ' ' << m.e1 << ' ' << m.e2 << ' ' << m.e3 << '\n';
  }
  // This stream is still in scope when the tool runs, so it must be closed by hand.
  quats.close();
  const std::string script = "/usr/bin/python3 '" HELI_REFERENCE "' ";
  const auto reference = ReadRows(testsupport::RunTool(script + "step < '" + (folder / "states") + "'"));
  const auto euler = ReadRows(testsupport::RunTool(script + "euler < '" + (folder / "quats") + "'"));
  // Fatal checks, because the loop below indexes the rows by model number.
  ASSERT_EQ(reference.size(), models.size());
  ASSERT_EQ(euler.size(), models.size());
  const char* names[] = {"x", "y", "z", "u", "v", "w", "p", "q", "r", "phi", "theta", "psi", "xdot", "ydot", "zdot",
                         "a1", "b1", "vi", "viTr", "T", "Ttr", "alpha", "beta", "gamma", "mu", "sigma", "vcas",
                         "e0", "e1", "e2", "e3"};
  for (size_t i = 0; i < models.size(); ++i) {
    const std::vector<double> ours = Outputs(models[i]);
    ASSERT_EQ(reference[i].size(), ours.size()) << i;
    for (size_t j = 0; j < ours.size(); ++j) {
      const bool radians = (j >= 9 && j <= 11) || (j >= 23 && j <= 25);
      EXPECT_TRUE(Close(ours[j], reference[i][j], radians, j >= 17 && j <= 20))
          << "state " << i << " type " << i / 20 << ' ' << names[j] << ": " << ours[j] << " vs " << reference[i][j];
    }
    // scipy's yaw, pitch, roll of the model's quaternion are the model's ψ, θ, φ.
    EXPECT_NEAR(std::remainder(models[i].psi - euler[i][0], 2 * M_PI), 0.0, 1e-5) << i;
    EXPECT_NEAR(models[i].theta, euler[i][1], 1e-5) << i;
    EXPECT_NEAR(std::remainder(models[i].phi - euler[i][2], 2 * M_PI), 0.0, 1e-5) << i;
  }
}

// Pitch, roll, collective, pedal, roll angle and pitch angle at which a placed, still model keeps
// still: Newton's method on the body velocities and rates left after a quarter second.
struct Trim {
  double value[6];
};

// What remains of the motion after 15 frames, a quarter second at 1/60 s. It starts from a new
// model each time, so equal trims give equal residuals, as the difference quotients need. The
// factor 10 makes 0.01 rad/s count as much as 0.1 ft/s.
std::array<double, 6> Residual(int type, const Trim& t) {
  HeliModel m(nullptr, type);
  m.computerInput = 1;
  m.phi = static_cast<float>(t.value[4]), m.theta = static_cast<float>(t.value[5]);
  m.Place(1000.0, 2000.0, -500.0);
  m.w = 0;
  m.sphi = std::sin(m.phi), m.cphi = std::cos(m.phi), m.sth = std::sin(m.theta), m.cth = std::cos(m.theta);
  for (int i = 0; i < 15; ++i) {
    m.SetControls(static_cast<float>(t.value[0]), static_cast<float>(t.value[1]), static_cast<float>(t.value[2]),
                  static_cast<float>(t.value[3]));
    m.Step();
  }
  return {m.u, m.v, m.w, m.p * 10, m.q * 10, m.r * 10};
}

Trim TrimHover(int type) {
  Trim t{{0, 0, HoverCollective(type), 0, 0, 0}};
  for (int iteration = 0; iteration < 12; ++iteration) {
    const std::array<double, 6> f = Residual(type, t);
    // Six columns for the Jacobian and a seventh for the right-hand side, so row operations update
    // both together.
    double J[6][7];
    for (int j = 0; j < 6; ++j) {
      Trim moved = t;
      // Forward difference. The model works in floats, so a much smaller step would drown in
      // rounding.
      moved.value[j] += 1e-3;
      const std::array<double, 6> g = Residual(type, moved);
      for (int i = 0; i < 6; ++i) J[i][j] = (g[i] - f[i]) / 1e-3;
    }
    for (int i = 0; i < 6; ++i) J[i][6] = -f[i];
    // Gauss-Jordan elimination: the largest remaining entry becomes the pivot, and the column is
    // cleared above and below it, leaving a diagonal system.
    for (int c = 0; c < 6; ++c) {
      int pivot = c;
      for (int i = c + 1; i < 6; ++i)
        if (std::fabs(J[i][c]) > std::fabs(J[pivot][c])) pivot = i;
      std::swap(J[c], J[pivot]);
      for (int i = 0; i < 6; ++i) {
        if (i == c || J[c][c] == 0) continue;
        const double factor = J[i][c] / J[c][c];
        for (int k = c; k < 7; ++k) J[i][k] -= factor * J[c][k];
      }
    }
    // An unknown whose pivot is zero has no usable equation and keeps its value, which avoids
    // dividing by zero.
    for (int j = 0; j < 6; ++j) t.value[j] += J[j][j] == 0 ? 0 : J[j][6] / J[j][j];
  }
  return t;
}

TEST(HeliModelTest, TrimmedHoverHoldsItsPlaceForAMinute) {
  const FrameLength frame(1.0f / 60.0f);
  const Trim trim = TrimHover(2);
  HeliModel m(nullptr, 2);
  m.computerInput = 1;
  m.phi = static_cast<float>(trim.value[4]), m.theta = static_cast<float>(trim.value[5]);
  m.Place(1000.0, 2000.0, -500.0);
  m.w = 0;
  m.sphi = std::sin(m.phi), m.cphi = std::cos(m.phi), m.sth = std::sin(m.theta), m.cth = std::cos(m.theta);
  for (int i = 0; i < 60 * 60; ++i) {
    // The controls never change, so nothing corrects a drift: the trim and the model must hold the
    // hover by themselves.
    m.SetControls(static_cast<float>(trim.value[0]), static_cast<float>(trim.value[1]),
                  static_cast<float>(trim.value[2]), static_cast<float>(trim.value[3]));
    m.Step();
    ASSERT_TRUE(AllFinite(m)) << i;
  }
  EXPECT_LT(std::hypot(m.x - 1000.0, m.y - 2000.0, m.z + 500.0), 50.0);
}

TEST(HeliModelTest, TenMinutesOfRandomControlsStayFinite) {
  const FrameLength frame(1.0f / 20.0f);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> stick(-1, 1), lever(0, 1);
  for (int type = 0; type <= 3; ++type) {
    // computerInput stays at its default 0, so these controls pass through the player's dead
    // bands.
    HeliModel m(nullptr, type);
    m.Place(0, 0, -3000);
    float controls[4] = {};
    for (int i = 0; i < 20 * 600; ++i) {
      // New controls every 10 frames, half a second. The generator runs on across types, so each
      // type meets a different sequence.
      if (i % 10 == 0) controls[0] = stick(rng), controls[1] = stick(rng), controls[2] = lever(rng), controls[3] = stick(rng);
      m.SetControls(controls[0], controls[1], controls[2], controls[3]);
      m.Step();
      ASSERT_TRUE(AllFinite(m)) << "type " << type << " frame " << i;
      // No body rate may exceed one full turn per second.
      ASSERT_LE(std::max({std::fabs(m.p), std::fabs(m.q), std::fabs(m.r)}), 6.2831855f) << type << ' ' << i;
    }
  }
}

}  // namespace
