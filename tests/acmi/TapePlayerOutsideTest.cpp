// The player's interpolation against the independent player tape_player.py: every entity at 500
// random play times (reached by seeking, as the viewer does), on a synthetic tape of turns, spins
// and wrapping angles, and on the outside reader's own hand-made tape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TapePlayerFixture.h"

namespace acmitest {
namespace {

constexpr int kAircraftType = TypeOf(gamelayer::aircraft);

std::string Player() { return std::string("/usr/bin/python3 ") + CALIX_TEST_SOURCE + "/tape_player.py "; }

// The four aircraft start at 1, 3, 5 and 7 seconds and each lasts about 12 seconds, so at many
// play times some exist and others do not. The fixed seed repeats the same jitter on every run.
TapeBuilder TurnsAndSpins() {
  TapeBuilder tape;
  std::mt19937 random(173);
  std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
  for (int n = 0; n < 4; ++n) {
    TapeEntity e;
    e.uid = n + 1, e.type = kAircraftType, e.flags = kTapeAircraft;
    const float t0 = 1.0f + 2.0f * static_cast<float>(n);
    for (int k = 0; k < 60; ++k) {
      TapePosition p;
      // Halving leaves at most 0.01 s of jitter against a step of 0.2 s, so times keep rising.
      // Records 3, 10, 17 and so on stay exactly on the grid.
      p.time = t0 + 0.2f * static_cast<float>(k) + (k % 7 == 3 ? 0.0f : jitter(random) * 0.5f);
      const double a = 0.15 * k * (n + 1);
      p.x = static_cast<float>(250000.0 + 4000.0 * n + 3000.0 * std::sin(a));
      p.y = static_cast<float>(-120000.0 + 3000.0 * (1.0 - std::cos(a)));
      p.z = -9000.0f - 25.0f * static_cast<float>(k) * static_cast<float>(n);
      // Yaw sweeps through the wrap; pitch and roll spin round several times.
      p.yaw = static_cast<float>(std::remainder(5.8 + 0.21 * k * (n + 1), 2.0 * std::numbers::pi));
      // remainder folds angles into -pi to pi: at k = 8 a pitch of 3.2 becomes about -3.08, so
      // neighbouring records can differ by almost a full turn.
      p.pitch = static_cast<float>(std::remainder(0.4 * k, 2.0 * std::numbers::pi));
      p.roll = static_cast<float>(std::remainder(-0.7 * k, 2.0 * std::numbers::pi));
      e.positions.push_back(p);
      // The twin has the same time, which makes an interval of zero length that interpolation must
      // not divide by.
      if (n == 2 && k == 20) e.positions.push_back(p);  // a snapshot's twin record
    }
    tape.entities.push_back(e);
  }
  // With speed 0 its 17 records share one place, so there is no movement to derive a value from.
  TapeEntity still = Straight(9, kAircraftType, kTapeAircraft, 2.0f, 10.0f, 0.5f, 0.0f, 1000.0f);
  tape.entities.push_back(still);
  return tape;
}

class TapePlayerOutsideTest : public TapePlayerTest {
 protected:
  // Compares every entity at 500 random times each with the outside player.
  void CompareAtRandomTimes(ACMITapePlayer& player, const std::string& tapePath) {
    std::mt19937 random(18104);
    // Stays 0.1 s short of the end; the max below keeps the range valid for a tape shorter than
    // that.
    const float first = player.StartTime(), last = player.StartTime() + player.TotalTime() - 0.1f;
    std::uniform_real_distribution<float> when(first, std::max(first, last));
    std::vector<float> times(500);
    for (float& t : times) t = when(random);
    // Ascending order lets the player move forward from sample to sample.
    std::sort(times.begin(), times.end());
    struct Sample {
      int entity;
      float now;
      float v[9];
      int exists;
    };
    std::vector<Sample> samples;
    for (const float t : times) {
      // One Update may not reach the target, so it is repeated until the clock matches exactly.
      // The cap stops an endless loop; a missed target does no harm, as the sample records the
      // time actually reached.
      for (int i = 0; i < 10000 && player.Now() != t; ++i) player.Update(t);
      for (int e = 0; e < player.EntityCount(); ++e) {
        Sample s{};
        s.entity = e;
        s.now = player.Now();
        s.exists = player.Interpolate(e, &s.v[0], &s.v[1], &s.v[2], &s.v[3], &s.v[4], &s.v[5], &s.v[6], &s.v[7], &s.v[8]);
        samples.push_back(s);
      }
    }
    const std::string timesPath = folder_ / "times.txt";
    {
      // The enclosing block closes the stream, so the file is complete before the outside player
      // reads it.
      std::ofstream out(timesPath);
      char line[64];
      for (const Sample& s : samples) {
        // Nine significant digits bring a float back exactly, so both players work at the same
        // time.
        std::snprintf(line, sizeof line, "%d %.9g\n", s.entity, static_cast<double>(s.now));
        out << line;
      }
    }
    std::istringstream reference(testsupport::RunTool(Player() + "interp '" + tapePath + "' '" + timesPath + "'"));
    // One tolerance for each value, in the order Interpolate fills them.
    const double tolerance[9] = {1e-4, 1e-4, 1e-4, 1e-6, 1e-6, 1e-6, 1e-3, 1e-3, 1e-2};
    int inRange = 0;
    for (const Sample& s : samples) {
      int exists = -1;
      double v[9];
      reference >> exists;
      for (double& x : v) reference >> x;
      // Stops at the first missing line, since later samples would have nothing to be compared
      // with.
      ASSERT_TRUE(reference) << "the outside player gave fewer lines";
      EXPECT_EQ(s.exists, exists) << s.entity << " at " << s.now;
      inRange += s.exists;
      for (int k = 0; k < 9; ++k) {
        ASSERT_FALSE(std::isnan(s.v[k]));
        EXPECT_NEAR(s.v[k], v[k], tolerance[k]) << "value " << k << " of entity " << s.entity << " at " << s.now;
      }
    }
    // Keeps the comparison from passing on samples outside every entity's life: 500 times with 5
    // entities give 2500 samples, of which more than 833 must exist.
    EXPECT_GT(inRange, static_cast<int>(samples.size()) / 3);
  }
};

TEST_F(TapePlayerOutsideTest, InterpolationMatchesTheIndependentPlayerOnASyntheticTape) {
  const TapeBuilder tape = TurnsAndSpins();
  ACMITapePlayer& player = Load(tape, "turns.vhs");
  CompareAtRandomTimes(player, folder_ / "turns.vhs");
}

TEST_F(TapePlayerOutsideTest, InterpolationMatchesTheIndependentPlayerOnTheReadersHandMadeTape) {
  testsupport::RunTool(std::string("/usr/bin/python3 ") + CALIX_TEST_SOURCE + "/acmi_reader.py tape-fixture '" +
                       (folder_ / "fixture.vhs") + "'");
  // Load() would write a TapeBuilder tape first, so the player is opened directly on the tool's
  // file.
  player_ = std::make_unique<ACMITapePlayer>("fixture.vhs", nullptr, &view_, FakeClock);
  ASSERT_TRUE(player_->IsLoaded());
  CompareAtRandomTimes(*player_, folder_ / "fixture.vhs");
}

}  // namespace
}  // namespace acmitest
