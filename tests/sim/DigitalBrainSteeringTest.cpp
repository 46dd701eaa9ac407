// The track-point steering on a real aircraft: the taxi stop, the roll law's mirroring and bank
// limiter, the tanker's limits, the pitch law's softening, pull-up ownership and climb limiter,
// the ground throttle law, and the track-point utilities (body offset against scipy, terrain
// following, the cruise throttle, the closure and speed commands with their floors).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BrainTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/joindata/GameClock.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.0174532925f;
constexpr float kNm = 6076.2109375f;

// A brain whose speed hold records what it is asked.
class SteeringBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  struct Hold {
    float wanted, current;
  };
  std::vector<Hold> holds;
  bool MachHold(float wanted, float current, int) override {
    holds.push_back({wanted, current});
    return true;
  }
};

class BrainSteeringTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    aircraft_ = Airborne();
    af_ = aircraft_->theAirframe.get();
    brain_ = std::make_unique<SteeringBrain>(aircraft_, af_);
    brain_->curMode = BVREngageMode;  // no cruise limiter unless a case asks for it
    aircraft_->SetKias(300.0f);
    aircraft_->SetVt(506.0f);
    Pose(0.0f, 0.0f, 0.0f);
    savedFrame_ = gMajorFrameSec;
    savedCompression_ = gTimeCompression.load();
    gTimeCompression = 1;
  }
  void TearDown() override {
    gMajorFrameSec = savedFrame_;
    gTimeCompression = savedCompression_;
    af_->auxaeroData = savedAux_;
    brain_.reset();
    DigitalBrainTest::TearDown();
  }
  void Pose(float yaw, float pitch, float roll) {
    aircraft_->SetYPR(yaw, pitch, roll);
    BuildRotationMatrix(yaw, pitch, roll, aircraft_->DmxRows());
  }
  // The track point at the offset (feet, world axes) from the aircraft.
  void TrackAt(float dx, float dy, float dz) {
    brain_->SetTrackPoint(static_cast<float>(aircraft_->XPos()) + dx, static_cast<float>(aircraft_->YPos()) + dy,
                          static_cast<float>(aircraft_->ZPos()) + dz);
  }
  void OnGround(bool on) {
    if (on) {
      aircraft_->SetFlagNoDirty(SimFlag::onGround);
    } else {
      aircraft_->UnSetFlagNoDirty(SimFlag::onGround);
    }
  }

  AircraftClass* aircraft_ = nullptr;
  AirframeClass* af_ = nullptr;
  std::unique_ptr<SteeringBrain> brain_;
  const AuxAeroData* savedAux_ = nullptr;
  float savedFrame_ = 0.0f;
  int32_t savedCompression_ = 0;
};

TEST_F(BrainSteeringTest, ATaxiingAircraftStopsForAPointCloseBehindButTurnsForOneFurtherBack) {
  OnGround(true);
  aircraft_->SetVt(0.0f);
  brain_->atcStatus = 28;  // taxiing
  const struct {
    float behind;
    bool stops;
  } rows[] = {{100.0f, true}, {200.0f, false}};
  for (const auto& row : rows) {
    brain_->rStick = brain_->pStick = brain_->throtl = 0.0f;
    TrackAt(-row.behind, 0.0f, 0.0f);
    brain_->SteerToTrackPoint(0, 30.0f);
    if (row.stops) {
      EXPECT_EQ(brain_->rStick, 0.0f) << row.behind;
      EXPECT_EQ(brain_->throtl, 0.0f) << row.behind;
    } else {
      // On the ground the bearing itself is the command: behind is a full turn.
      EXPECT_FLOAT_EQ(brain_->rStick, 0.8f) << row.behind;
      EXPECT_FLOAT_EQ(brain_->throtl, af_->ThrottleForSpeed(30.0f)) << row.behind;
    }
    EXPECT_EQ(brain_->yPedal, 0.0f);
  }
  // Not taxiing (lined up for take-off, say), the same close point does not stop it.
  brain_->atcStatus = 32;
  brain_->rStick = 0.0f;
  TrackAt(-100.0f, 0.0f, 0.0f);
  brain_->SteerToTrackPoint(0, 30.0f);
  EXPECT_FLOAT_EQ(brain_->rStick, 0.8f);
  // With the sim paused the stick stays centred.
  gTimeCompression = 0;
  brain_->rStick = 0.5f;
  brain_->SteerToTrackPoint(0, 30.0f);
  EXPECT_EQ(brain_->rStick, 0.0f);
}

// The roll command before smoothing (the previous stick 0, so the result is 0.8 of it).
TEST_F(BrainSteeringTest, TheRollLawMirrorsClosePointsBehind) {
  const struct {
    const char* name;
    float bearingDeg, rangeNm;
    bool noMirror;
    float want;
  } rows[] = {
      {"179 degrees at 1 nm: mirrored to 1 degree", 179.0f, 1.0f, false, 1.0f / 180.0f},
      {"179 degrees at 4 nm: a full turn back", 179.0f, 4.0f, false, 179.0f / 180.0f},
      {"135 degrees within 3 nm: mirrored to 45", 135.0f, 2.0f, false, 0.25f},
      {"-135 degrees within 3 nm: mirrored to -45", -135.0f, 2.0f, false, -0.25f},
      {"179 degrees at 1 nm with the mirror off", 179.0f, 1.0f, true, 179.0f / 180.0f},
      {"45 degrees: unchanged", 45.0f, 1.0f, false, 0.25f},
  };
  for (const auto& row : rows) {
    brain_->rStick = 0.0f;
    brain_->noRollMirror = row.noMirror;
    const float range = row.rangeNm * kNm;
    const float c = brain_->RollToPoint(range * std::cos(row.bearingDeg * kDeg), range * std::sin(row.bearingDeg * kDeg));
    EXPECT_NEAR(c / 0.8f, row.want, 1e-4f) << row.name;
  }
}

TEST_F(BrainSteeringTest, TheBankLimiterOfTheRouteFadesTheRollCommandWithTheBank) {
  AuxAeroData aux;
  savedAux_ = af_->auxaeroData;
  af_->auxaeroData = &aux;
  brain_->curMode = WaypointMode;
  Pose(0.0f, 0.0f, 60.0f * kDeg);
  const struct {
    const char* name;
    float limitDeg;
    int pullup;
    float want;
  } rows[] = {
      {"limit 90: ((90 - 51) / 90)^2", 90.0f, 0, std::pow((90.0f - 51.0f) / 90.0f, 2.0f)},
      {"limit 45: past it, nothing", 45.0f, 0, 0.0f},
      {"limit 0 in the data: the default 180", 0.0f, 0, std::pow((180.0f - 51.0f) / 180.0f, 2.0f)},
      {"a negative limit: the default 180", -5.0f, 0, std::pow((180.0f - 51.0f) / 180.0f, 2.0f)},
      {"pulling up: no limiter", 45.0f, 1, 1.0f},
  };
  for (const auto& row : rows) {
    aux.rollLimitForAiInWP = row.limitDeg;
    brain_->pullupFlag = row.pullup;
    brain_->rStick = 0.0f;
    const float c = brain_->RollToPoint(1000.0f, 1000.0f);  // 45 degrees right: 0.25
    EXPECT_NEAR(c / 0.8f, 0.25f * row.want, 1e-5f) << row.name;
  }
  // A lead that is the player's switches the limiter off.
  brain_->pullupFlag = 0;
  aux.rollLimitForAiInWP = 45.0f;
  AircraftClass* lead = Airborne(0);
  MakePlayer(lead);
  brain_->flightLead = lead;
  brain_->rStick = 0.0f;
  EXPECT_NEAR(brain_->RollToPoint(1000.0f, 1000.0f) / 0.8f, 0.25f, 1e-5f);
  brain_->flightLead = nullptr;
}

TEST_F(BrainSteeringTest, TheTankersTrackKeepsItsGentleLimitsOutsideAndInsideATurn) {
  const struct {
    bool turning;
    float roll, pitch;
  } rows[] = {{false, 0.2f, 0.02f}, {true, 0.6f, 0.01f}};
  for (const auto& row : rows) {
    brain_->tankerTurnFlag = row.turning;
    // Far behind to the right and far above, then to the left and far below: more than either
    // limit asked.
    for (float side : {1.0f, -1.0f}) {
      brain_->rStick = brain_->pStick = 0.0f;
      aircraft_->SetVt(1100.0f);
      TrackAt(-30000.0f, side * 20000.0f, -side * 20000.0f);
      brain_->SteerToTrackPoint(2, 700.0f);
      EXPECT_FLOAT_EQ(brain_->rStick, side * row.roll) << row.turning;
      EXPECT_FLOAT_EQ(brain_->pStick, side * row.pitch) << row.turning;
      EXPECT_EQ(brain_->yPedal, 0.0f);
    }
  }
  // The speed hold was asked first, at the speed in knots.
  ASSERT_FALSE(brain_->holds.empty());
  EXPECT_NEAR(brain_->holds.back().wanted, 700.0f * 0.592474f, 1e-3f);
}

TEST_F(BrainSteeringTest, ThePitchLawSoftensLargeErrorsAndLeavesThePullUpItsStick) {
  aircraft_->SetVt(1100.0f);  // above 600 knots: no climb scaling
  const struct {
    const char* name;
    float dz;
    float want;
  } rows[] = {
      {"1500 ft above", -1500.0f, 0.3f},
      {"3000 ft above: 0.6 halved", -3000.0f, 0.3f},
      {"2250 ft above: 0.45 x 0.75", -2250.0f, 0.45f * 0.75f},
      {"1500 ft below", 1500.0f, -0.3f},
      {"10000 ft above: clamped to 0.5", -20000.0f, 0.5f},
  };
  for (const auto& row : rows) {
    brain_->pStick = 0.0f;
    EXPECT_NEAR(brain_->PitchToAltitude(row.dz, 5000.0f) / 0.8f, row.want, 1e-5f) << row.name;
  }
  // Below 600 knots a climb is scaled by the speed.
  aircraft_->SetVt(506.35083f);
  brain_->pStick = 0.0f;
  EXPECT_NEAR(brain_->PitchToAltitude(-1500.0f, 5000.0f) / 0.8f, 0.15f, 1e-5f);
  // The pull-up owns the stick: the previous command comes back exactly.
  for (int owner = 0; owner < 2; ++owner) {
    brain_->pullupFlag = owner == 0 ? 1 : 0;
    brain_->pullupEndTime = owner == 1 ? 1234u : 0u;
    brain_->pStick = 0.3141f;
    EXPECT_EQ(brain_->PitchToAltitude(-20000.0f, 5000.0f), 0.3141f);
    EXPECT_EQ(brain_->PitchToAltitude(20000.0f, 5000.0f), 0.3141f);
  }
  // The held pull-up widens the clamp to 1.
  brain_->pullupFlag = 0;
  brain_->pullupEndTime = 0;
  brain_->pullupHold = 1;
  aircraft_->SetVt(1100.0f);
  brain_->pStick = 0.0f;
  EXPECT_NEAR(brain_->PitchToAltitude(-20000.0f, 5000.0f) / 0.8f, 1.0f, 1e-5f);
}

TEST_F(BrainSteeringTest, TheClimbLimiterOfTheRouteFadesWithPitchAndSpeed) {
  std::array<float, AeroInput::count> inputs{};
  const float* savedInputs = af_->inputData;
  if (savedInputs != nullptr) std::copy(savedInputs, savedInputs + AeroInput::count, inputs.begin());
  af_->inputData = inputs.data();
  brain_->curMode = WaypointMode;
  aircraft_->SetVt(1100.0f);
  Pose(0.0f, 20.0f * kDeg, 0.0f);
  aircraft_->SetPosition(aircraft_->XPos(), aircraft_->YPos(), 0.0);  // altitude 0: the floor is the base
  const float top = af_->CalcReferenceSpeed(0);
  inputs[AeroInput::minAiSpeed] = top - 100.0f;
  struct Row {
    const char* name;
    float pitchLimitDeg;
    float kias;
    float want;
  };
  const float pitchShare40 = std::pow((40.0f - 17.0f) / 40.0f, 2.0f);
  const float pitchShare89 = std::pow((89.0f - 17.0f) / 89.0f, 2.0f);
  const Row rows[] = {
      {"fast enough: the pitch share", 40.0f, top, pitchShare40},
      {"half way up the speed band", 40.0f, top - 50.0f, std::fmin(pitchShare40, 0.25f)},
      {"below the floor: nothing", 40.0f, top - 150.0f, 0.0f},
      {"no pitch limit in the data: the 89-degree cap", 0.0f, top, pitchShare89},
      {"a negative pitch limit: the cap", -3.0f, top, pitchShare89},
  };
  for (const Row& row : rows) {
    inputs[AeroInput::aiPitchLimit] = row.pitchLimitDeg * kDeg;
    aircraft_->SetKias(row.kias);
    brain_->pStick = 0.0f;
    EXPECT_NEAR(brain_->PitchToAltitude(-1500.0f, 5000.0f) / 0.8f, 0.3f * row.want, 1e-4f) << row.name;
  }
  // A reference speed at or below the floor takes the 50-knot ramp instead of dividing by it.
  inputs[AeroInput::aiPitchLimit] = 40.0f * kDeg;
  inputs[AeroInput::minAiSpeed] = top + 10.0f;
  aircraft_->SetKias(top + 35.0f);
  brain_->pStick = 0.0f;
  const float out = brain_->PitchToAltitude(-1500.0f, 5000.0f) / 0.8f;
  EXPECT_TRUE(std::isfinite(out));
  EXPECT_NEAR(out, 0.3f * std::fmin(pitchShare40, 0.25f), 1e-4f);
  // Flying exactly at a floor equal to the reference speed: nothing to divide by, no climb.
  inputs[AeroInput::minAiSpeed] = top;
  aircraft_->SetKias(top);
  brain_->pStick = 0.0f;
  EXPECT_EQ(brain_->PitchToAltitude(-1500.0f, 5000.0f), 0.0f);
  af_->inputData = savedInputs;
}

TEST_F(BrainSteeringTest, TheGroundThrottleLawUsesTheAirframesValueAtLowSpeedAndTheSpeedBrakeBit) {
  OnGround(true);
  gMajorFrameSec = 0.02f;
  const struct {
    float trueAirspeed;
    bool brake;
  } rows[] = {{15.0f, true}, {11.0f, false}};
  for (const auto& row : rows) {
    aircraft_->SetVt(row.trueAirspeed);
    af_->flags &= ~AirframeClass::WheelBrakes;
    const float throttle = brain_->ThrottleForSpeed(10.0f);
    EXPECT_FLOAT_EQ(throttle, af_->ThrottleForSpeed(10.0f)) << row.trueAirspeed;
    EXPECT_EQ(brain_->throtl, throttle);
    EXPECT_EQ(brain_->throttleIntegral, throttle);
    EXPECT_EQ(af_->IsSet(AirframeClass::WheelBrakes), row.brake) << row.trueAirspeed;
  }
  // Far too slow: the integral jumps and the throttle stays below the afterburner.
  aircraft_->SetVt(100.0f);
  af_->vtDot = 0.0f;
  EXPECT_FLOAT_EQ(brain_->ThrottleForSpeed(200.0f), 0.99f);
  EXPECT_FLOAT_EQ(brain_->throttleIntegral, 0.99f);
  // Far too fast: the integral empties, the brakes come on.
  aircraft_->SetVt(200.0f);
  brain_->ThrottleForSpeed(100.0f);
  EXPECT_EQ(brain_->throttleIntegral, 0.0f);
  EXPECT_LT(brain_->throtl, 0.0f);  // the outputs' clamp takes it to idle
  EXPECT_TRUE(af_->IsSet(AirframeClass::WheelBrakes));
}

TEST_F(BrainSteeringTest, TheFirstOrderSmoothingOfAConstantDemandRisesAsOneLessAFifthToTheN) {
  brain_->rStick = 0.0f;
  for (int n = 1; n <= 8; ++n) {
    brain_->rStick = brain_->RollToPoint(1000.0f, 1000.0f);
    EXPECT_NEAR(brain_->rStick, 0.25f * (1.0f - std::pow(0.2f, static_cast<float>(n))), 1e-6f) << n;
  }
}

TEST_F(BrainSteeringTest, TheCruiseThrottleAndTerrainFollowing) {
  EXPECT_EQ(CruiseThrottle(759.5262f), 1.0f);
  EXPECT_EQ(CruiseThrottle(0.0f), 0.0f);
  // Over the test world's flat ground at 0: 400 ft up, 1000 wanted, 600 short, so 2200.
  float ground = 0.0f, normal[3];
  TerrainUnder(aircraft_->XPos(), aircraft_->YPos(), &ground, normal);
  aircraft_->SetPosition(aircraft_->XPos(), aircraft_->YPos(), ground - 400.0f);
  aircraft_->SetDelta(0.0f, 0.0f, 0.0f);
  brain_->TerrainFollow(1000.0f);
  EXPECT_FLOAT_EQ(brain_->trackZ, ground - 2200.0f);
  aircraft_->SetPosition(aircraft_->XPos(), aircraft_->YPos(), ground - 3000.0f);
  brain_->TerrainFollow(1000.0f);
  EXPECT_FLOAT_EQ(brain_->trackZ, ground - 1000.0f);
}

TEST_F(BrainSteeringTest, TheClosureCommandHasNoRateTermWithoutAPreviousRangeOrFrameTime) {
  gMajorFrameSec = 0.02f;
  // The first call: no previous range, so exactly the present speed at 1 nm.
  EXPECT_EQ(brain_->CloseOnRange(kNm), brain_->throtl);
  ASSERT_EQ(brain_->holds.size(), 1u);
  EXPECT_NEAR(brain_->holds[0].wanted, 300.0f, 1e-3f);
  EXPECT_EQ(brain_->holds[0].current, 300.0f);
  // No change: still the present speed. 2 nm: 350 knots more.
  brain_->CloseOnRange(kNm);
  EXPECT_NEAR(brain_->holds[1].wanted, 300.0f, 1e-3f);
  brain_->CloseOnRange(2.0f * kNm);
  EXPECT_NEAR(brain_->holds[2].wanted, 300.0f + 350.0f + kNm / 0.02f, 1.0f);
  // A paused frame: the range change gives no rate.
  gMajorFrameSec = 0.0f;
  brain_->CloseOnRange(kNm);
  EXPECT_NEAR(brain_->holds[3].wanted, 300.0f, 1e-3f);
}

TEST_F(BrainSteeringTest, TheSpeedCommandKeepsALowEnergyFloor) {
  const struct {
    const char* name;
    float qsom, cnalpha;
    float speed;
    float wantFps;
  } rows[] = {
      {"plenty of lift: the speed asked", 2.0f, 1.0f, 300.0f, 300.0f},
      {"little lift: at least 5 ft/s more than now", 1.0f, 1.0f, 300.0f, 505.0f},
      {"little lift but faster asked: the speed asked", 1.0f, 1.5f, 600.0f, 600.0f},
  };
  af_->vt = 500.0f;
  for (const auto& row : rows) {
    af_->qsom = row.qsom;
    af_->cnalpha = row.cnalpha;
    brain_->holds.clear();
    brain_->SetSpeed(row.speed);
    ASSERT_EQ(brain_->holds.size(), 1u) << row.name;
    EXPECT_NEAR(brain_->holds[0].wanted, row.wantFps * 0.592474f, 1e-3f) << row.name;
    EXPECT_EQ(brain_->holds[0].current, 300.0f) << row.name;
  }
}

// Random poses and points: the body vector against scipy's yaw-pitch-roll rotation.
TEST_F(BrainSteeringTest, TheBodyOffsetAgreesWithScipy) {
  TempFolder folder;
  const std::string table = folder.Path() + "/offsets.csv";
  std::ofstream out(table);
  std::mt19937 random(93);
  std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f), half(-1.5f, 1.5f), offset(-20000.0f, 20000.0f);
  for (int i = 0; i < 200; ++i) {
    const float yaw = angle(random), pitch = half(random), roll = angle(random);
    Pose(yaw, pitch, roll);
    TrackAt(offset(random), offset(random), offset(random) / 4.0f);
    float dx, dy, dz, bx, by, bz;
    brain_->TrackPointBodyOffset(&dx, &dy, &dz, &bx, &by, &bz);
    char line[256];
    std::snprintf(line, sizeof line, "%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g\n", yaw, pitch, roll, dx, dy, dz, bx,
                  by, bz);
    out << line;
  }
  out.close();
  const std::string script = R"(
import sys, numpy as np
from scipy.spatial.transform import Rotation
t = np.loadtxt(sys.argv[1], delimiter=',', dtype=np.float64)
worst = 0.0
for yaw, pitch, roll, dx, dy, dz, bx, by, bz in t:
    want = Rotation.from_euler('ZYX', [yaw, pitch, roll]).inv().apply([dx, dy, dz])
    size = np.linalg.norm(want)
    worst = max(worst, np.abs(want - [bx, by, bz]).max() / size)
print('%.3g' % worst)
sys.exit(0 if worst < 1e-5 else 1)
)";
  const std::string path = folder.Path() + "/check.py";
  std::ofstream(path) << script;
  RecordProperty("worst_relative", testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + path + " " + table));
}

}  // namespace
}  // namespace simtest
