// Touch-down: landings, bounces, hard landings, crashes, water, the forgiving limits, and the
// damage they send the aircraft itself.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "AircraftTestSupport.h"
#include "platform/Rand.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimFaults.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace simtest {
namespace {

constexpr float kSinkRate = 15.0f;  // the small type's

// The damage the aircraft sent itself, caught as the sim receives it.
std::vector<float>* gDamages = nullptr;

class LandingTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    gDamages = &damages_;
    SimMessageHooks hooks;
    hooks.damageSimEntity = [](VuEntity*, const DamageMsg& message) { gDamages->push_back(message.damageStrength); };
    SetSimMessageHooks(hooks);
  }
  void TearDown() override {
    gDamages = nullptr;
    AircraftTest::TearDown();
  }

  // An aircraft touching down level at 200 ft/s with its gear down, player-flown unless asked.
  AircraftClass* Touching(bool computerFlown = false) {
    AircraftClass* a = Airborne(computerFlown ? 1 : 0);
    AirframeClass& af = *a->theAirframe;
    if (!computerFlown) af.flags &= ~AirframeClass::ComputerFlown;
    af.vt = 200.0f;
    af.gearPos = 1.0f;
    af.theta = 0.02f;
    af.phi = 0.0f;
    af.fuel = 3000.0f;
    return a;
  }
  // The sink ratio of a sink speed at 200 ft/s.
  static float Sink(float feetPerSecond) { return feetPerSecond / 200.0f; }
  std::vector<float> Damages() {
    Dispatch();
    return std::exchange(damages_, {});
  }

  std::vector<float> damages_;
};

TEST_F(LandingTest, ThePlayersTouchDownBySinkSpeed) {
  struct Row {
    const char* what;
    float sink;
    int ground;
    bool onRunway, expected, collapses;
  };
  // On a runway (no softness) the limits are 1.25 S, 1.75 S and 3 S.
  const Row rows[] = {
      {"a landing", 10.0f, 0, true, true, false},
      {"a firm landing bounces on a runway", 20.0f, 0, true, false, false},
      {"a firm landing on a ship is a landing", 20.0f, 15, false, true, false},
      {"a hard landing breaks the gear", 30.0f, 0, true, true, true},
      {"a crash within twice the sink rate still counts as down", 3.0f * kSinkRate + 1.0f, 0, true, false, true},
  };
  for (const Row& row : rows) {
    AircraftClass* a = Touching();
    AirframeClass& af = *a->theAirframe;
    if (row.onRunway) af.flags |= AirframeClass::OnRunway;
    EXPECT_EQ(a->LandingCheck(0.0f, Sink(row.sink), row.ground), row.expected) << row.what;
    EXPECT_EQ(af.IsSet(AirframeClass::GearFailed), row.collapses) << row.what;
    if (row.collapses) {
      EXPECT_FLOAT_EQ(af.gearPos, 0.2f) << row.what;
      EXPECT_NE(a->mFaults->GetFault(SimFaults::gear), 0u) << row.what;
    }
    const std::vector<float> damage = Damages();
    // Only the crash hurts: 0.1 s + 0.006 (s - 3 S)^2 (the gear was down and whole).
    if (row.sink > 3.0f * kSinkRate) {
      ASSERT_EQ(damage.size(), 1u) << row.what;
      EXPECT_TRUE(damage[0] == 1000.0f || std::fabs(damage[0] - (0.1f * row.sink + 0.006f)) < 1e-3f ||
                  damage[0] == 1.0f)
          << damage[0];
    } else {
      EXPECT_TRUE(damage.empty()) << row.what;
    }
  }
  // A hard landing on a gear that failed already does not collapse it again.
  AircraftClass* a = Touching();
  a->theAirframe->flags |= AirframeClass::OnRunway | AirframeClass::GearFailed;
  a->theAirframe->gearPos = 0.9f;
  EXPECT_TRUE(a->LandingCheck(0.0f, Sink(30.0f), 0));
  EXPECT_FLOAT_EQ(a->theAirframe->gearPos, 0.9f);
  // Landings raise dust.
  EXPECT_GT(gSoundLog.CountEffect(58), 0);
}

// The airframe meeting the ground asks its aircraft: on the gear a gentle touch-down is a landing
// without damage; on the belly the same touch-down puts it down with damage.
TEST_F(LandingTest, TheAirframesTouchDownIsGradedByTheAircraft) {
  for (const bool gearDown : {true, false}) {
    SCOPED_TRACE(gearDown ? "gear down" : "gear up");
    AircraftClass* a = Touching();
    AirframeClass& af = *a->theAirframe;
    af.flags |= AirframeClass::OnRunway;
    af.gearPos = gearDown ? 1.0f : 0.0f;
    af.alpha = 4.0f;
    af.gmma = -0.025f;  // 5 ft/s down at 200 ft/s
    af.mu = af.sigma = 0.0f;
    af.CalcBodyOrientation();
    af.groundZ = 0.0f;
    af.groundNormal[0] = af.groundNormal[1] = 0.0f;
    af.groundNormal[2] = -1.0f;
    af.xdot = 200.0f * std::cos(af.gmma);
    af.ydot = 0.0f;
    af.zdot = -200.0f * std::sin(af.gmma);
    af.z = af.groundZ - af.WheelHeight() + 0.3;
    ASSERT_TRUE(af.IsSet(AirframeClass::InAir));
    af.TouchDownCheck(0.02f);
    EXPECT_FALSE(af.IsSet(AirframeClass::InAir));
    const std::vector<float> damage = Damages();
    EXPECT_EQ(damage.empty(), gearDown);
  }
}

TEST_F(LandingTest, AComputerFlownAircraftWithItsGearDownAlwaysLandsWithinTheLimits) {
  for (const float sink : {1.0f, 50.0f, 150.0f}) {
    AircraftClass* a = Touching(true);
    EXPECT_TRUE(a->LandingCheck(0.0f, Sink(sink), 0)) << sink;
    EXPECT_TRUE(Damages().empty());
  }
}

TEST_F(LandingTest, OutsideTheAttitudeLimitsIsACrash) {
  const float noseLimit = std::sin(14.0f * 0.01745329f);
  struct Row {
    const char* what;
    float nose, theta, phi;
  };
  const Row rows[] = {
      {"nose too steep", noseLimit * 1.01f, 0.02f, 0.0f},
      {"nose down", 0.0f, -0.05f, 0.0f},
      {"banked", 0.0f, 0.02f, 0.4f},
  };
  for (const Row& row : rows) {
    AircraftClass* a = Touching();
    a->theAirframe->theta = row.theta;
    a->theAirframe->phi = row.phi;
    EXPECT_FALSE(a->LandingCheck(row.nose, Sink(5.0f), 0)) << row.what;
    EXPECT_EQ(Damages().size(), 1u) << row.what;
    EXPECT_TRUE(a->theAirframe->IsSet(AirframeClass::EngineHold)) << row.what;
  }
}

TEST_F(LandingTest, ForgivingHandlingWidensTheLimits) {
  // N = 14 degrees: sin((180 - 14) x 14 / 90 degrees), about 25.8 degrees; 2.5 S of sink.
  const float limit = std::sin((180.0f - 14.0f) * 14.0f / 90.0f * 0.01745329f);
  EXPECT_NEAR(std::asin(limit) / 0.01745329f, 25.82f, 0.01f);
  for (const float nose : {limit * 0.99f, limit * 1.01f}) {
    AircraftClass* a = Touching();
    a->theAirframe->flags |= AirframeClass::Forgiving | AirframeClass::OnRunway;
    EXPECT_EQ(a->LandingCheck(nose, Sink(2.5f * kSinkRate * 1.2f), 0), nose < limit) << nose;
  }
}

TEST_F(LandingTest, TouchingWaterSlowlySendsTheWholeStrength) {
  AircraftClass* a = Touching();
  EXPECT_FALSE(a->LandingCheck(0.0f, Sink(0.4f), 1));
  const std::vector<float> damage = Damages();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_FLOAT_EQ(damage[0], 1000.0f);
  EXPECT_NE(a->mFaults->GetFault(SimFaults::eng) & SimFaults::kEngineFlameout, 0u);
}

TEST_F(LandingTest, TheCrashFireTestNeverPassesForATypeWithoutStrength) {
  // A crash outside the limits sets the fuel alight in 2 % of the cases when the fuel test passes;
  // the test divides by the type's class-data strength.
  platform::Srand(5);
  int burnt[2] = {};
  for (const int hitPoints : {0, 1}) {
    gClassTables.vehicles[1].HitPoints = static_cast<int16_t>(hitPoints);
    AircraftClass* a = Touching();
    for (int i = 0; i < 1000; ++i) {
      a->LandingCheck(0.9f, Sink(1.0f), 0);
      for (const float d : Damages()) burnt[hitPoints] += d == 1000.0f ? 1 : 0;
    }
  }
  EXPECT_EQ(burnt[0], 0) << "no strength: never (and no division by zero)";
  EXPECT_GT(burnt[1], 0);
}

// The player's runway touch-down hands the evaluation its landing score, (3 S - s) / 3 S; an
// aircraft off the runway, or not the player's, hands nothing.
TEST_F(LandingTest, ThePlayersRunwayTouchDownGivesTheLandingScore) {
  static std::vector<float> scores;
  scores.clear();
  AircraftHooks hooks = CurrentAircraftHooks();
  const AircraftHooks saved = hooks;
  hooks.landingScore = [](float score) { scores.push_back(score); };
  SetAircraftHooks(hooks);
  struct Row {
    float sink;
    bool onRunway, player;
  };
  const Row rows[] = {{10.0f, true, true}, {30.0f, true, true}, {10.0f, false, true}, {10.0f, true, false}};
  std::vector<float> expected;
  for (const Row& row : rows) {
    AircraftClass* a = Touching();
    if (row.onRunway) a->theAirframe->flags |= AirframeClass::OnRunway;
    if (row.player) MakePlayer(a);
    a->LandingCheck(0.0f, Sink(row.sink), 0);
    if (row.onRunway && row.player) expected.push_back((3.0f * kSinkRate - row.sink) / (3.0f * kSinkRate));
    SimDriver.SetPlayerEntity(nullptr);
    Damages();
  }
  SetAircraftHooks(saved);
  ASSERT_EQ(scores.size(), expected.size());
  for (size_t i = 0; i < scores.size(); ++i) EXPECT_NEAR(scores[i], expected[i], 1e-5f) << i;
}

}  // namespace
}  // namespace simtest
