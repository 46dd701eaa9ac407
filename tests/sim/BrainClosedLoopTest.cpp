// The brain's holds fly the sample fighter: each frame the aircraft runs its brain, hands the
// commands to its airframe and steps the flight model (full or simplified), as the sim driver's
// pass does headless. numpy reads the recorded series: the climb settles on the altitude and the
// new heading without a large overshoot, and the speed law holds its goal.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BrainTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;

// A brain whose mode code is the holds under test: the altitude and heading, and the speed.
class HoldingBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  float heading = 0.0f, z = 0.0f, knots = 0.0f;
  void Actions() override {}
  void UpdateTargetPicture() override {}
  float CalculateMAR(SimTargetEntry*) override { return 0.0f; }
  void RunMode() override {
    HoldAltitudeAndHeading(heading, z);
    MachHold(knots, self->GetKias(), 0);
  }
};

class BrainClosedLoopTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    FlySampleFighterAtFiftyHertz();
  }
  // A fuelled, running fighter at 10000 ft heading north, flown by the holding brain in a mode
  // whose model is the one asked for.
  AircraftClass* Fighter(int mode) {
    AircraftClass* a = Airborne(1);
    a->theAirframe->AddFuel(4000.0f);
    a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
    a->HotStart();
    auto brain = std::make_unique<HoldingBrain>(a, a->theAirframe.get());
    brain->curMode = brain->lastMode = mode;
    brain_ = brain.get();
    a->theBrain = std::move(brain);
    return a;
  }
  // Flies for the seconds, one line a frame: time, altitude, heading error (degrees), speed.
  std::string Fly(AircraftClass* a, float seconds) {
    std::ostringstream series;
    for (int frame = 0; frame < static_cast<int>(seconds * 50.0f); ++frame) {
      gSimElapsedMs = gSimElapsedMs.load() + 20;
      a->Exec();
      const float error = WrapPi(brain_->heading - a->Yaw());
      series << frame * 0.02f << ',' << -a->ZPos() << ',' << error * 57.29578f << ',' << a->GetKias() << '\n';
    }
    return series.str();
  }
  // With a sag limit (ft), the climb may not first sink by more than that.
  void CheckSeries(const std::string& series, const char* model, const char* sagLimit = "") {
    TempFolder folder;
    const std::string table = folder.Path() + "/series.csv";
    std::ofstream(table) << series;
    const std::string script = folder.Path() + "/check.py";
    std::ofstream(script) << R"(
import sys, numpy as np
t, alt, hdg, kias = np.loadtxt(sys.argv[1], delimiter=',', unpack=True)
inside = (np.abs(alt - 15000.0) < 25.0) & (np.abs(hdg) < 5.0)
# the first time from which the aircraft stays within 25 ft and 5 degrees
outside = np.nonzero(~inside)[0]
settled = t[outside[-1] + 1] if len(outside) and outside[-1] + 1 < len(t) else (t[0] if not len(outside) else None)
overshoot = alt.max() - 15000.0
sag = 10000.0 - alt.min()
speed = abs(kias[-1] - 400.0) / 400.0
print('settled %s s, overshoot %.0f ft, sag %.0f ft, speed error %.3f' % (settled, overshoot, sag, speed))
ok = settled is not None and settled < 120.0 and overshoot < 500.0 and speed < 0.1
if len(sys.argv) > 2: ok = ok and sag < float(sys.argv[2])
sys.exit(0 if ok else 1)
)";
    const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + script + " " + table + " " + sagLimit);
    RecordProperty(model, result);
  }

  HoldingBrain* brain_ = nullptr;
};

TEST_F(BrainClosedLoopTest, TheFullModelClimbsAndTurnsOntoTheHeldAltitudeAndHeading) {
  AircraftClass* a = Fighter(GunsEngageMode);
  brain_->heading = kPi / 2.0f, brain_->z = -15000.0f, brain_->knots = 400.0f;
  const std::string series = Fly(a, 150.0f);
  EXPECT_EQ(a->theAirframe->modelKind, AirframeClass::kFullModel);
  CheckSeries(series, "full", "500");
}

TEST_F(BrainClosedLoopTest, TheSimplifiedModelClimbsAndTurnsOntoTheHeldAltitudeAndHeading) {
  AircraftClass* a = Fighter(WaypointMode);
  brain_->heading = kPi / 2.0f, brain_->z = -15000.0f, brain_->knots = 400.0f;
  const std::string series = Fly(a, 150.0f);
  EXPECT_EQ(a->theAirframe->modelKind, AirframeClass::kSimpleModel);
  // The simplified model banks less than the turn's 2 g bank, so the roll-in's unload lasts the
  // whole turn and the aircraft sinks before it climbs: no sag limit here.
  CheckSeries(series, "simplified");
}

// A brain whose mode code steers to its track point at a speed (ft/s).
class PointBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  float speed = 0.0f;
  void Actions() override {}
  void UpdateTargetPicture() override {}
  float CalculateMAR(SimTargetEntry*) override { return 0.0f; }
  void RunMode() override { SteerToTrackPoint(1, speed); }
};

// The point 10 nm off the right wing at the same altitude: the aircraft turns onto it with the
// steering's laws, holds its altitude, and no output leaves its range. The laws fly the
// simplified model (the full model's tracking is AutoTrack's), here on the route with its bank
// limiter.
TEST_F(BrainClosedLoopTest, TheSteeringFliesToAPointOffTheWing) {
  const struct {
    const char* name;
    int mode;
    int32_t model;
  } rows[] = {{"simplified", WaypointMode, AirframeClass::kSimpleModel}};
  for (const auto& row : rows) {
    AircraftClass* a = Airborne(1);
    a->theAirframe->AddFuel(4000.0f);
    a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
    a->HotStart();
    auto owned = std::make_unique<PointBrain>(a, a->theAirframe.get());
    PointBrain* brain = owned.get();
    brain->curMode = brain->lastMode = row.mode;
    brain->speed = 700.0f;
    a->theBrain = std::move(owned);
    const float startZ = static_cast<float>(a->ZPos());
    const float pointX = static_cast<float>(a->XPos()) + 10.0f * 6076.21f * std::cos(a->Yaw() + kPi / 2.0f);
    const float pointY = static_cast<float>(a->YPos()) + 10.0f * 6076.21f * std::sin(a->Yaw() + kPi / 2.0f);
    brain->SetTrackPoint(pointX, pointY, startZ);
    float arrived = -1.0f, worstAltitude = 0.0f, worstRoll = 0.0f, worstPitch = 0.0f;
    float lowThrottle = 2.0f, highThrottle = -1.0f;
    for (int frame = 0; frame < 60 * 50; ++frame) {
      gSimElapsedMs = gSimElapsedMs.load() + 20;
      a->Exec();
      const float bearing = std::atan2(pointY - static_cast<float>(a->YPos()), pointX - static_cast<float>(a->XPos()));
      const float error = std::fabs(WrapPi(bearing - a->Yaw())) * 57.29578f;
      if (error < 5.0f && arrived < 0.0f) arrived = frame * 0.02f;
      worstAltitude = std::fmax(worstAltitude, std::fabs(static_cast<float>(a->ZPos()) - startZ));
      worstRoll = std::fmax(worstRoll, std::fabs(brain->rStick));
      worstPitch = std::fmax(worstPitch, std::fabs(brain->pStick));
      lowThrottle = std::fmin(lowThrottle, brain->throtl);
      highThrottle = std::fmax(highThrottle, brain->throtl);
    }
    EXPECT_EQ(a->theAirframe->modelKind, row.model) << row.name;
    EXPECT_GE(arrived, 0.0f) << row.name << ": heading error never below 5 degrees";
    EXPECT_LT(worstAltitude, 500.0f) << row.name;
    EXPECT_LE(worstRoll, 1.0f) << row.name;
    EXPECT_LE(worstPitch, 0.5f) << row.name;
    EXPECT_GE(lowThrottle, 0.0f) << row.name;
    EXPECT_LE(highThrottle, 1.5f) << row.name;
    RecordProperty(row.name, "on the point after " + std::to_string(arrived) + " s, altitude within " +
                                 std::to_string(worstAltitude) + " ft");
  }
}

}  // namespace
}  // namespace simtest
