// The brain's stick, rudder and throttle layer on a real aircraft: the load-factor command by
// mode, the speed law's afterburner, brakes and the lead's cap, the gamma hold and level turn at
// their edges, the four steering cases, and the track point's body-axis geometry checked against
// scipy's rotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BrainTestSupport.h"
#include "DebugCapture.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/log/NotBuiltYet.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimGeometry.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.0174532925f;
constexpr uint32_t kModeBits = 0x40 | 0x80 | 0x100 | 0x400;

class BrainCommandsTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    aircraft_ = Airborne();
    af_ = aircraft_->theAirframe.get();
    af_->maxGs = 7.5f;
    af_->minVcas = 150.0f;
    af_->maxVcasCopy = 800.0f;
    af_->maxRollRate = 3.5f;
    af_->rollTau = 0.3f;
    brain_ = BrainOf(aircraft_);
    aircraft_->SetKias(300.0f);
    Pose(0.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    brain_.reset();
    DigitalBrainTest::TearDown();
  }
  void Pose(float yaw, float pitch, float roll) {
    aircraft_->SetYPR(yaw, pitch, roll);
    BuildRotationMatrix(yaw, pitch, roll, aircraft_->DmxRows());
  }

  AircraftClass* aircraft_ = nullptr;
  AirframeClass* af_ = nullptr;
  std::unique_ptr<TestBrain> brain_;
};

TEST_F(BrainCommandsTest, TheLoadFactorCommandFollowsItsMode) {
  const float maxGs = 7.5f;
  const struct {
    float n, limit;
    int mode;
    float wantG;
    uint32_t wantBits;
  } rows[] = {
      {45.0f, 6.0f, 256, 6.0f, 0x80},   // beyond the soft start: the limit
      {15.0f, 6.0f, 256, 4.0f, 0x80},   // half way: half the limit plus 1
      {-15.0f, 6.0f, 256, -1.5f, 0x80},
      {-45.0f, 6.0f, 256, -3.0f, 0x80},
      {9.0f, 6.0f, 128, 6.0f, 0x80},    // clamped
      {-9.0f, 6.0f, 128, -6.0f, 0x80},
      {4.0f, 6.0f, 1024, 3.0f, 0x400},  // angle of attack: three quarters
      {4.0f, 6.0f, 512, 1.0f, 0x0},     // a mode the law does not know: 1 g
  };
  for (const auto& row : rows) {
    DebugCapture debug;
    brain_->pStick = 0.0f;
    af_->flags |= kModeBits;
    EXPECT_FLOAT_EQ(brain_->stickCmd(row.n, row.limit, row.mode), row.wantG) << row.mode << " " << row.n;
    EXPECT_EQ(af_->flags & kModeBits, row.wantBits) << row.mode << " " << row.n;
    // Level at 300 kt the speed factor is 1.
    const float s = row.wantG <= 1.0f ? -std::sqrt((1.0f - row.wantG) / 5.0f) : std::sqrt((row.wantG - 1.0f) / (maxGs - 1.0f));
    EXPECT_NEAR(brain_->pStick, 0.8f * s, 1e-6f) << row.mode << " " << row.n;
    EXPECT_EQ(debug.Text().find("BAD COMMAND MODE IN stickCmd") != std::string::npos, row.mode == 512);
  }
  // The speed factor: half at 150 kt, nothing at a standstill; the old stick keeps a fifth.
  aircraft_->SetKias(150.0f);
  brain_->pStick = 0.5f;
  brain_->stickCmd(6.0f, 6.0f, 128);
  EXPECT_NEAR(brain_->pStick, 0.8f * std::sqrt(5.0f / 6.5f) * 0.5f + 0.1f, 1e-6f);
  aircraft_->SetKias(0.0f);
  brain_->stickCmd(6.0f, 6.0f, 128);
  EXPECT_NEAR(brain_->pStick, 0.2f * (0.8f * std::sqrt(5.0f / 6.5f) * 0.5f + 0.1f), 1e-6f);
}

// An airframe rated at 1 g or less would leave stickCmd nothing to divide by: the brain's own
// limit (never below 2.5 g) is used.
TEST_F(BrainCommandsTest, AnAirframeLimitOfOneGStillGivesAFiniteStick) {
  af_->maxGs = 1.0f;
  auto brain = BrainOf(aircraft_);
  brain->stickCmd(2.0f, 6.0f, 128);
  EXPECT_NEAR(brain->pStick, 0.8f * std::sqrt(1.0f / 1.5f), 1e-6f);
}

TEST_F(BrainCommandsTest, TheSpeedLawBurnsBrakesAndCapsByMode) {
  struct Row {
    const char* name;
    int mode;
    float wanted, current;
    float wantThrottle;
    float wantBrake;
  };
  const Row rows[] = {
      {"150 kt short in a fight: full burner at once", GunsEngageMode, 450.0f, 300.0f, 1.5f, -1.0f},
      {"150 kt short on the route: no burner", WaypointMode, 450.0f, 300.0f, 0.99f, -1.0f},
      {"far too fast in a fight: idle and brakes", GunsEngageMode, 300.0f, 450.0f, 0.0f, 1.0f},
      {"far too fast on the route: idle, no brakes", WaypointMode, 300.0f, 450.0f, 0.0f, -1.0f},
      {"a little too fast: idle", GunsEngageMode, 300.0f, 370.0f, 0.0f, -1.0f},
  };
  for (const Row& row : rows) {
    brain_->curMode = row.mode;
    brain_->throttleIntegrator = 0.0f;
    af_->speedBrakeCmd = 0.0f;
    brain_->MachHold(row.wanted, row.current, 0);
    EXPECT_FLOAT_EQ(brain_->throtl, row.wantThrottle) << row.name;
    EXPECT_FLOAT_EQ(af_->speedBrakeCmd, row.wantBrake) << row.name;
  }
  // Within 10 % of the wanted speed.
  EXPECT_TRUE(brain_->MachHold(400.0f, 365.0f, 0));
  EXPECT_FALSE(brain_->MachHold(400.0f, 355.0f, 0));
}

// With a target and the pitch flag, a pull that would bleed the speed far below the corner is
// eased, never below 0.55 of it.
TEST_F(BrainCommandsTest, ThePullIsEasedBelowTheCornerSpeed) {
  AircraftClass* enemy = Airborne();
  auto* entry = new SimTargetEntry(enemy);
  entry->Reference();
  brain_->BaseBrain::SetTarget(entry);
  brain_->cornerSpeed = 400.0f;
  brain_->skillLevel = 1;  // 250 kt of margin on a computer-flown airframe
  af_->flags |= AirframeClass::ComputerFlown;
  af_->vtDot = 0.0f;
  brain_->curMode = GunsEngageMode;
  const struct {
    float current;
    float wantScale;
  } rows[] = {{200.0f, 1.0f}, {100.0f, 1.0f - 50.0f / 300.0f}, {0.0f, 0.55f}};
  for (const auto& row : rows) {
    brain_->pStick = 0.8f;
    brain_->MachHold(row.current + 10.0f, row.current, 1);
    EXPECT_NEAR(brain_->pStick, 0.8f * row.wantScale, 1e-5f) << row.current;
  }
  // Without the pitch flag nothing is eased.
  brain_->pStick = 0.8f;
  brain_->MachHold(110.0f, 100.0f, 0);
  EXPECT_FLOAT_EQ(brain_->pStick, 0.8f);
  brain_->BaseBrain::SetTarget(nullptr);
  entry->Release();
}

TEST_F(BrainCommandsTest, AFlightLeadHoldsBackForAWingmanOutOfPosition) {
  AircraftClass* wingman = Airborne();
  auto* wingBrain = dynamic_cast<DigitalBrain*>(wingman->theBrain.get());
  ASSERT_NE(wingBrain, nullptr);
  brain_->flightMembers[0] = wingman;
  brain_->curMode = WaypointMode;
  const struct {
    bool inPosition, dead;
    float want;
  } rows[] = {{false, false, 0.9f}, {true, false, 0.99f}, {false, true, 0.99f}};
  for (const auto& row : rows) {
    wingBrain->inPosition = row.inPosition;
    if (row.dead) wingman->SetDead(true);
    for (int frame = 0; frame < 20; ++frame) brain_->MachHold(600.0f, 300.0f, 0);
    EXPECT_FLOAT_EQ(brain_->throtl, row.want) << row.inPosition << row.dead;
  }
  brain_->flightMembers[0] = nullptr;
}

TEST_F(BrainCommandsTest, TheGammaHoldAndTheLevelTurnStayFiniteAtTheirEdges) {
  // Banked 60 degrees on the wanted path: the load factor that holds it, 2 g.
  Pose(0.0f, 0.0f, 60.0f * kDeg);
  af_->gmma = 0.0f;
  brain_->pStick = 0.0f;
  brain_->PullToGamma(0.0f);
  EXPECT_NEAR(brain_->pStick, 0.8f * std::sqrt(1.0f / 6.5f), 1e-5f);
  // At a knife edge the bank's cosine is held at 0.1: a finite stick, and a small request winds
  // the integrator up only a little.
  Pose(0.0f, 0.0f, 90.0f * kDeg);
  brain_->PullToGamma(10.0f);
  EXPECT_TRUE(std::isfinite(brain_->pStick));
  EXPECT_TRUE(std::isfinite(brain_->gammaIntegrator));
  Pose(0.0f, 0.0f, 89.99f * kDeg);
  brain_->gammaIntegrator = 0.0f;
  brain_->PullToGamma(0.5f);
  EXPECT_NEAR(brain_->gammaIntegrator, 0.0025f * std::pow(300.0f * 0.25f / 350.0f * 0.5f / 0.1f, 2.0f), 1e-4f);
  // The level turn's bank by load factor: 1 g and below, wings level.
  Pose(0.0f, 0.0f, 0.0f);
  af_->mu = 0.0f;
  const struct {
    float n;
    float wantFade;
  } rows[] = {{1.0f, 0.0f}, {0.5f, 0.0f}, {2.0f, 60.0f * kDeg}};
  for (const auto& row : rows) {
    brain_->turnPhase = 1;
    brain_->rStick = 0.0f;
    brain_->LevelTurn(row.n, 1.0f, false);
    EXPECT_NEAR(af_->bankFadeLength, row.wantFade, 1e-5f) << row.n;
    EXPECT_EQ(brain_->rStick == 0.0f, row.wantFade == 0.0f) << row.n;
    EXPECT_TRUE(std::isfinite(brain_->pStick)) << row.n;
  }
}

TEST_F(BrainCommandsTest, PointSteeringTakesOneOfFourCases) {
  struct Row {
    const char* name;
    float x, y, z;  // the track point from the aircraft, in world (and body) axes
    int mode, skill;
    float gLimit;
    uint32_t wantBits;
    bool wantBankLimit;  // the airframe's bank limit set to a turn's bank
  };
  const Row rows[] = {
      {"on the nose", 10000.0f, 300.0f, -200.0f, WaypointMode, 3, 6.0f, 0x80, false},
      {"near the nose, calm mode", 10000.0f, 1200.0f, 0.0f, WaypointMode, 3, 6.0f, 0x80, false},
      {"behind a novice", -10000.0f, 2000.0f, 0.0f, WaypointMode, 0, 6.0f, 0x80, true},
      {"behind a novice at no g limit", -10000.0f, 2000.0f, 0.0f, LandingMode, 0, 0.0f, 0x400, false},
      {"off the nose", 3000.0f, 8000.0f, 0.0f, GunsEngageMode, 3, 6.0f, 0x400, false},
  };
  for (const Row& row : rows) {
    brain_->curMode = row.mode;
    brain_->skillLevel = row.skill;
    brain_->pStick = brain_->rStick = brain_->yPedal = 0.0f;
    af_->maxRoll = 80.0f * kDeg;
    brain_->SetTrackPoint(static_cast<float>(aircraft_->XPos()) + row.x, static_cast<float>(aircraft_->YPos()) + row.y,
                          static_cast<float>(aircraft_->ZPos()) + row.z);
    const float ata = brain_->AutoTrack(row.gLimit);
    EXPECT_NEAR(ata, std::atan2(std::hypot(row.y, row.z), row.x) / kDeg, 1e-3f) << row.name;
    EXPECT_EQ(af_->flags & kModeBits, row.wantBits) << row.name;
    EXPECT_EQ(std::fabs(af_->maxRoll - std::acos(1.0f / 5.1f) * 0.9999999f) < 1e-4f, row.wantBankLimit) << row.name;
    EXPECT_TRUE(std::isfinite(brain_->pStick) && std::isfinite(brain_->rStick)) << row.name;
    // Only on the nose does the rudder work (and the wings, level already, stay level); a point
    // to the right rolls right.
    const bool onTheNose = ata < 5.0f;
    EXPECT_EQ(brain_->yPedal != 0.0f, onTheNose) << row.name;
    EXPECT_EQ(brain_->rStick > 0.0f, !onTheNose) << row.name;
  }
}

TEST_F(BrainCommandsTest, TheTrackPointIsSteeredByTheFullModelsLawsOrHandedToTheSimpleTracker) {
  brain_->curMode = GunsEngageMode;
  brain_->SetTrackPoint(static_cast<float>(aircraft_->XPos()) + 3000.0f, static_cast<float>(aircraft_->YPos()) + 3000.0f,
                        static_cast<float>(aircraft_->ZPos()));
  af_->SetModelKind(AirframeClass::kFullModel);
  brain_->throtl = 0.0f;
  EXPECT_NEAR(brain_->TrackPoint(6.0f, 700.0f), 45.0f, 0.01f);
  EXPECT_GT(brain_->throtl, 0.0f);  // 700 ft/s is 415 kt: more than the 300 flown
  // The simplified model flies the point by the steering laws at the speed: a point 45 degrees
  // right rolls right (judged 1000 ft further ahead), and the throttle follows the speed.
  af_->SetModelKind(AirframeClass::kSimpleModel);
  brain_->rStick = 0.0f;
  brain_->throtl = 0.0f;
  EXPECT_EQ(brain_->TrackPoint(6.0f, 700.0f), 0.0f);
  EXPECT_NEAR(brain_->rStick, 0.8f * std::atan2(3000.0f, 4000.0f) / 3.14159265f, 1e-4f);
  EXPECT_GT(brain_->throtl, 0.0f);
}

// Random poses and track points: the angles the steering law reads, against the same point
// turned into body axes by scipy's yaw-pitch-roll rotation.
TEST_F(BrainCommandsTest, TheTrackPointsBodyAnglesAgreeWithScipy) {
  TempFolder folder;
  const std::string table = folder.Path() + "/poses.csv";
  std::ofstream out(table);
  std::mt19937 random(85);
  std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f), half(-1.5f, 1.5f), place(-50000.0f, 50000.0f),
      offset(-20000.0f, 20000.0f);
  for (int i = 0; i < 200; ++i) {
    const float yaw = angle(random), pitch = half(random), roll = angle(random);
    const float x = place(random), y = place(random), z = -std::fabs(place(random)) / 2.0f;
    const float dx = offset(random), dy = offset(random), dz = offset(random) / 4.0f;
    aircraft_->SetPosition(x, y, z);
    Pose(yaw, pitch, roll);
    brain_->SetTrackPoint(x + dx, y + dy, z + dz);
    const DigitalBrain::TrackGeometry g = brain_->TrackPointGeometry();
    char line[512];
    std::snprintf(line, sizeof line, "%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g\n", yaw, pitch,
                  roll, x, y, z, x + dx, y + dy, z + dz, g.ata, g.droll, g.azimuth, g.elevation);
    out << line;
  }
  out.close();
  const std::string script = R"(
import sys, numpy as np
from scipy.spatial.transform import Rotation
t = np.loadtxt(sys.argv[1], delimiter=',', dtype=np.float64)
worst = 0.0
for yaw, pitch, roll, x, y, z, tx, ty, tz, ata, droll, az, el in t:
    d = np.array([np.float32(tx) - np.float32(x), np.float32(ty) - np.float32(y), np.float32(tz) - np.float32(z)])
    b = Rotation.from_euler('ZYX', [yaw, pitch, roll]).inv().apply(d)
    want = [np.arctan2(np.hypot(b[1], b[2]), b[0]), np.arctan2(b[1], -b[2]), np.arctan2(b[1], b[0]),
            np.arctan2(-b[2], np.hypot(b[0], b[1]))]
    got = np.radians([ata, droll, az, el])
    diff = np.abs((np.array(got) - np.array(want) + np.pi) % (2 * np.pi) - np.pi)
    worst = max(worst, diff.max())
print('%.3g' % worst)
sys.exit(0 if worst < 1e-5 else 1)
)";
  const std::string path = folder.Path() + "/check.py";
  std::ofstream(path) << script;
  const std::string worst = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + path + " " + table);
  RecordProperty("worst_radians", worst);
}

}  // namespace
}  // namespace simtest
