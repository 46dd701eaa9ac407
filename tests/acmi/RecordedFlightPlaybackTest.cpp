// A recorded flight played back: the sample fighter flies 20 s with the recorder on while the test
// notes its true position every frame; after the import the tape player's positions agree with the
// independent player at 500 random times, and between records stay within the error that linear
// interpolation over the 16 frames between two records allows for the path's own curvature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "AcmiTestSupport.h"
#include "AircraftTestSupport.h"
#include "ExternalTool.h"
#include "acmi/player/ACMITapePlayer.h"
#include "acmi/recorder/ACMIRecorder.h"
#include "acmi/tape/ACMITape.h"
#include "shell/RecorderHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

struct Place {
  double x, y, z;
};

uint32_t gClock = 0;
uint32_t Clock() { return gClock; }

class RecordedFlightPlaybackTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedFolder_ = gFolders.acmibin;
    savedSize_ = gPlayerOptions.RecordingSizeMB;
    gFolders.acmibin = folder_.Path();
    gPlayerOptions.RecordingSizeMB = 5;
    saved_ = CurrentSimHooks();
    SimHooks hooks = saved_;
    AddRecorderSimHooks(hooks);
    SetSimHooks(hooks);
    SetTapeEventSource([] { return std::vector<EvaluationEvent>{}; });
  }
  void TearDown() override {
    gACMIRec.StopRecording();
    SetTapeEventSource(nullptr);
    SetSimHooks(saved_);
    gFolders.acmibin = savedFolder_;
    gPlayerOptions.RecordingSizeMB = savedSize_;
    AircraftTest::TearDown();
  }

  TempFolder folder_;
  SimHooks saved_;
  std::string savedFolder_;
  int32_t savedSize_ = 0;
};

TEST_F(RecordedFlightPlaybackTest, PlayedBackPositionsFollowTheTruthAndTheIndependentPlayer) {
  AircraftClass* a = Airborne();
  MakePlayer(a);
  a->theAirframe->AddFuel(4000.0f);
  a->HotStart();
  SimDriverClass::SetFrameTiming(20, 1);
  gSimElapsedMs = 100000;
  gSimFrameCount = 1;
  gACMIRec.StartRecording();
  ASSERT_TRUE(gACMIRec.IsRecording());
  const std::string recording = platform::fs::NativePath(gACMIRec.FileName());
  std::map<uint32_t, Place> truth;  // by sim clock ms
  for (int frame = 0; frame < 20 * 50; ++frame) {
    gSimElapsedMs += 20;
    ++gSimFrameCount;
    truth[gSimElapsedMs.load()] = Place{a->XPos(), a->YPos(), a->ZPos()};
    a->Exec();
  }
  gACMIRec.StopRecording();
  ASSERT_EQ(ACMITape::Import(recording, folder_ / "flight.vhs"), 1);

  ACMITapePlayer player("flight.vhs", nullptr, nullptr, Clock);
  ASSERT_TRUE(player.IsLoaded());
  int fighter = -1;
  for (int i = 0; i < player.EntityCount(); ++i) {
    if ((player.GetEntityData(i)->flags & kTapeAircraft) != 0) fighter = i;
  }
  ASSERT_GE(fighter, 0);

  // The bound of linear interpolation over h = 16 frames: |a| h^2 / 8 per axis, the path's
  // acceleration taken from its own second differences.
  constexpr double dt = 0.02, h = 16 * dt;
  double accel[3] = {0, 0, 0};
  for (auto it = std::next(truth.begin()); std::next(it) != truth.end(); ++it) {
    const Place& p = std::prev(it)->second;
    const Place& q = it->second;
    const Place& r = std::next(it)->second;
    accel[0] = std::max(accel[0], std::fabs(r.x - 2 * q.x + p.x) / (dt * dt));
    accel[1] = std::max(accel[1], std::fabs(r.y - 2 * q.y + p.y) / (dt * dt));
    accel[2] = std::max(accel[2], std::fabs(r.z - 2 * q.z + p.z) / (dt * dt));
  }
  int checked = 0;
  for (const auto& [ms, place] : truth) {
    const float t = static_cast<float>(ms) / 1000.0f;
    // The opening snapshot's record is stamped as the recording starts, a frame before the first
    // frame's truth: the comparison starts with the first frame's record, 16 frames on.
    if (t < player.StartTime() + h || t > player.StartTime() + player.TotalTime() - 0.1f) continue;
    for (int i = 0; i < 100 && player.Now() != t; ++i) player.Update(t);
    float v[9];
    if (player.Interpolate(fighter, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]) == 0) continue;
    EXPECT_NEAR(v[0], place.x, accel[0] * h * h / 8 + 0.05) << ms;
    EXPECT_NEAR(v[1], place.y, accel[1] * h * h / 8 + 0.05) << ms;
    EXPECT_NEAR(v[2], place.z, accel[2] * h * h / 8 + 0.05) << ms;
    ++checked;
  }
  EXPECT_GT(checked, 900);
  EXPECT_GT(accel[0] + accel[1] + accel[2], 0.0) << "the fighter manoeuvred";

  // The independent player at 500 random times.
  std::mt19937 random(1873);
  std::uniform_real_distribution<float> when(player.StartTime(), player.StartTime() + player.TotalTime() - 0.1f);
  std::vector<float> times(500);
  for (float& t : times) t = when(random);
  std::sort(times.begin(), times.end());
  std::vector<std::array<float, 10>> mine;
  {
    std::ofstream out(folder_ / "times.txt");
    char line[64];
    for (const float t : times) {
      for (int i = 0; i < 1000 && player.Now() != t; ++i) player.Update(t);
      std::array<float, 10> s{};
      s[9] = static_cast<float>(
          player.Interpolate(fighter, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8]));
      mine.push_back(s);
      std::snprintf(line, sizeof line, "%d %.9g\n", fighter, static_cast<double>(player.Now()));
      out << line;
    }
  }
  std::istringstream reference(testsupport::RunTool("/usr/bin/python3 " CALIX_TEST_SOURCE "/tape_player.py interp '" +
                                                    (folder_ / "flight.vhs") + "' '" + (folder_ / "times.txt") + "'"));
  const double tolerance[9] = {1e-4, 1e-4, 1e-4, 1e-6, 1e-6, 1e-6, 1e-3, 1e-3, 1e-2};
  for (const auto& s : mine) {
    int exists = -1;
    reference >> exists;
    EXPECT_EQ(exists, static_cast<int>(s[9]));
    for (int k = 0; k < 9; ++k) {
      double v = 0;
      reference >> v;
      EXPECT_NEAR(s[k], v, tolerance[k]) << k;
    }
  }
  ASSERT_TRUE(reference);
}

}  // namespace
}  // namespace simtest
