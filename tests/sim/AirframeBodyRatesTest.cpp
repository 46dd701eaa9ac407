#include <gtest/gtest.h>

#include <cmath>

#include "AeroTestSupport.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"

namespace {

constexpr float kDegrees = 0.01745329f;

// An airframe of the small type (three legs, 5.5 ft struts) with a level attitude in its angle
// table.
class AirframeBodyRatesTest : public testing::Test {
 protected:
  void SetUp() override {
    af_.inputData = set_->inputData.data();
    af_.auxaeroData = set_->auxaeroData.get();
    af_.gear = std::make_unique<GearData[]>(3);
    af_.alphaTau1 = 0.2f;
    af_.gearPos = 1.0f;  // gear down
    SetAttitude(0, 0, 0, 0);
  }

  // Angles in radians: flight-path angle, bank about the velocity, pitch and roll.
  void SetAttitude(float gamma, float mu, float theta, float phi) {
    float* t = af_.AngleTable();
    const float zero = 0.0f;
    for (const auto& [s, c, a] : {std::tuple{AngleEntry::sinAlpha, AngleEntry::cosAlpha, zero},
                                  std::tuple{AngleEntry::sinBeta, AngleEntry::cosBeta, zero},
                                  std::tuple{AngleEntry::sinGamma, AngleEntry::cosGamma, gamma},
                                  std::tuple{AngleEntry::sinMu, AngleEntry::cosMu, mu},
                                  std::tuple{AngleEntry::sinTheta, AngleEntry::cosTheta, theta},
                                  std::tuple{AngleEntry::sinPhi, AngleEntry::cosPhi, phi}}) {
      t[s] = std::sin(a);
      t[c] = std::cos(a);
    }
  }

  std::unique_ptr<AeroDataSet> set_ = aerotest::SmallType();
  AirframeClass af_{nullptr};
};

TEST_F(AirframeBodyRatesTest, AtRestOnFlatGroundTheAirframeSettlesLevelOnItsStruts) {
  af_.flags &= ~AirframeClass::InAir;
  af_.flags |= AirframeClass::WeightOnWheels;
  af_.groundZ = 0.0f;
  af_.z = -5.5;  // the reference point over the ground by the struts' extended length
  af_.vt = 0.0f;
  af_.alpha = 4.0f;
  af_.mu = 0.1f;
  af_.zwaero = 0.0f;
  for (int step = 0; step < 20; ++step) af_.BodyRates(0.02f);
  EXPECT_NEAR(af_.alpha, 0.0f, 1e-5f);
  EXPECT_NEAR(af_.mu, 0.0f, 1e-6f);
  EXPECT_EQ(af_.alpha1g, af_.alpha);
  EXPECT_EQ(af_.p, 0.0f);
  EXPECT_EQ(af_.q, 0.0f);
  // The struts rest at their static compression: no deflection left.
  for (int leg = 0; leg < 3; ++leg) EXPECT_EQ(af_.gear[leg].strutDeflection, 0.0f) << leg;
}

TEST_F(AirframeBodyRatesTest, ANoseLegClearOfTheGroundLetsTheNoseDownOnlyUntilItTouches) {
  af_.flags &= ~AirframeClass::InAir;
  af_.groundZ = 0.0f;
  af_.z = -5.5;
  af_.vt = 20.0f;
  // Nose up 2 degrees: the nose leg (5 ft ahead of the reference) hangs clear.
  SetAttitude(0, 0, 2 * kDegrees, 0);
  af_.alpha = 2.0f;
  af_.zwaero = 0.0f;
  af_.BodyRates(0.02f);
  // The mains press (aft contact) and push the nose down, by no more than the nose leg allows.
  EXPECT_LT(af_.alpha, 2.0f);
  EXPECT_GT(af_.alpha, 0.0f);
}

TEST_F(AirframeBodyRatesTest, ACoordinatedTurnYawsAtGravityTimesBankOverSpeed) {
  const float bank = 60 * kDegrees, speed = 600.0f;
  SetAttitude(0, bank, 0, bank);
  af_.vt = speed;
  af_.nzcgw = 1.0f / std::cos(bank);
  af_.BodyRates(0.02f);
  EXPECT_NEAR(af_.r, 32.177f * std::sin(bank) / speed, 1e-5f);
  EXPECT_EQ(af_.p, 0.0f);
}

TEST_F(AirframeBodyRatesTest, RatesStayWithinTheirLimits) {
  af_.vt = 5.0f;
  af_.nzcgw = 1000.0f;
  af_.nycgs = 1000.0f;
  af_.pcmd = 50.0f;
  af_.departurePitchRate = 100.0f;
  af_.alphaTau1 = 0.0f;
  af_.BodyRates(0.02f);
  EXPECT_EQ(af_.p, 4.5f);
  EXPECT_EQ(af_.q, 3.0f);
  EXPECT_EQ(af_.r, 4.0f);
}

TEST_F(AirframeBodyRatesTest, ATumbleStopsTheRatesAndTheFlightPathSinksTowardsTheVertical) {
  af_.vt = 300.0f;
  af_.departureMode = 6;
  af_.alpha = -20.0f;
  af_.gmma = 0.0f;
  af_.pcmd = 1.0f;
  af_.BodyRates(0.5f);
  EXPECT_EQ(af_.p, 0.0f);
  EXPECT_EQ(af_.q, 0.0f);
  EXPECT_EQ(af_.r, 0.0f);
  EXPECT_NEAR(af_.gmma, -1.5707963f * 0.5f / 5.0f, 1e-6f);
}

TEST_F(AirframeBodyRatesTest, SlowAndSteepTheNoseFallsThroughFasterTheSlower) {
  SetAttitude(0, 0, 70 * kDegrees, 0);
  // The pitch rate at a speed with the nose-fall (reference speed 200 ft/s) less that without it.
  const auto fall = [&](float speed) {
    float q[2];
    for (int with = 0; with < 2; ++with) {
      af_.groundRefSpeed = with != 0 ? 200.0f : 0.0f;
      af_.vt = speed;
      af_.gammaRateLag.lag = LagState{};
      af_.BodyRates(0.02f);
      q[with] = af_.q;
    }
    return q[1] - q[0];
  };
  const float slow = fall(60.0f), slower = fall(30.0f);
  EXPECT_LT(slow, 0.0f);
  EXPECT_LT(slower, slow);
  EXPECT_NEAR(fall(100.0f), 0.0f, 1e-7f);  // at half the reference speed and above, none
}

}  // namespace
