// The missile engagement: its check (the drop-out with the gun inside 3 nm, the fall back to the
// gun, the launch zone and the flight's modes), and its frame: the roll-and-pull inside the
// configured distance, the BVR engagement, the own intercept with its labels and speeds, the
// simplified model beyond 12 nm, the seeker-limit clamp and the fire control's modes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CloseInTestSupport.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.01745329f;
constexpr float kNm = DigitalBrain::kNm;

// The brain carries an aircraft as its missile. With missionClass 0 and airEngage false,
// engageOrder is the clearance left to vary, and the launch-zone test switches it between 1 and 0.
class MissileEngageTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    gMajorFrameSec = 0.02f;
    Fly(-20000.0f, 0.0f, 400.0f);
    missile_ = Airborne();
    brain_->curMissile = missile_;
    brain_->missionClass = 0;
    brain_->airEngage = false;
    brain_->engageOrder = 1;
  }
  void TearDown() override {
    brain_->curMissile = nullptr;
    CloseInTest::TearDown();
  }
  AircraftClass* missile_ = nullptr;
};

// Three nautical miles are about 18,200 ft, so 20000 lies outside and 15000 inside. At 15000 ft
// and 70 degrees the gun decides: with it the missile is dropped, without it kept. At 60 degrees
// it is kept even with the gun. At 1800 ft a gun with rounds takes over and the missile stays; a
// gun without rounds requests nothing and the missile goes.
TEST_F(MissileEngageTest, InTheModeTheGunDropsTheMissileOnlyInside3NmOffTheNose) {
  const struct {
    bool gun, rounds;
    float range, ataDegrees;
    int requested;
    bool kept;
  } rows[] = {
      {true, true, 20000.0f, 70.0f, MissileEngageMode, true},  // beyond 3 nm: the wide angle is kept
      {true, true, 15000.0f, 70.0f, NoMode, false},
      {false, true, 15000.0f, 70.0f, MissileEngageMode, true},
      {true, true, 15000.0f, 60.0f, MissileEngageMode, true},
      {true, true, 33000.0f, 0.0f, NoMode, false},              // beyond 1.09 Rmax
      {true, true, 1800.0f, 0.0f, GunsEngageMode, true},
      {true, false, 1800.0f, 0.0f, NoMode, false},
  };
  for (const auto& row : rows) {
    stores_->gun = row.gun;
    stores_->rounds = row.rounds;
    // The check can null curMissile, so each row puts it back; otherwise a row after a drop would
    // start without a missile.
    brain_->curMissile = missile_;
    brain_->curMode = MissileEngageMode;
    brain_->nextMode = NoMode;
    Geometry(row.range, row.ataDegrees * kDeg);
    brain_->MissileEngageCheck();
    EXPECT_EQ(brain_->nextMode, row.requested) << row.gun << " " << row.range << " " << row.ataDegrees;
    EXPECT_EQ(brain_->curMissile != nullptr, row.kept) << row.gun << " " << row.range << " " << row.ataDegrees;
  }
}

// The lower edge of the zone depends on the gun: at 2500 ft the flight with a gun requests
// nothing, the one without still engages. The last two rows repeat the geometry of the first, so
// the mode alone refuses them.
TEST_F(MissileEngageTest, TheEngagementStartsInsideTheZoneAndTheLimitAngle) {
  const struct {
    float range, ataDegrees;
    bool gun, cleared;
    int mode;
    bool requested;
  } rows[] = {
      {20000.0f, 20.0f, true, true, WVREngageMode, true},   {31000.0f, 20.0f, true, true, WVREngageMode, false},
      {2500.0f, 20.0f, true, true, WVREngageMode, false},   {2500.0f, 20.0f, false, true, WVREngageMode, true},
      {20000.0f, 55.0f, true, true, WVREngageMode, true},   {20000.0f, 30.0f, true, false, WVREngageMode, false},
      {20000.0f, 20.0f, true, true, WaypointMode, false},   {20000.0f, 20.0f, true, true, RTBMode, false},
  };
  for (const auto& row : rows) {
    stores_->gun = row.gun;
    brain_->engageOrder = row.cleared ? 1 : 0;
    brain_->curMode = row.mode;
    brain_->nextMode = NoMode;
    Geometry(row.range, row.ataDegrees * kDeg);
    brain_->MissileEngageCheck();
    EXPECT_EQ(brain_->nextMode == MissileEngageMode, row.requested) << row.range << " " << row.ataDegrees << " "
                                                                     << row.mode;
  }
}

TEST_F(MissileEngageTest, TheFrameFliesRollAndPullCloseTheBvrEngagementOrItsOwnIntercept) {
  brain_->estimate = DigitalBrain::MissileEstimate{10.0f, 40000.0f, 60.0f * kDeg};
  bandit_->SetDelta(-500.0f, 0.0f, 0.0f);
  const struct {
    int weapon;
    float range, azFromDegrees, rangeDot;
    VU_TIME timer;
    const char* label;
    // A negative value means that the row expects no particular speed. The others follow from 400
    // knots: 400 + 300 * 0.592474 = 577.7, 1.3 * 400 = 520 and 1.7 * 400 = 680.
    float knots;
    // The submode goes with the weapon: each row with weapon 1 expects 4 and each with weapon 2
    // expects 5, whatever manoeuvre is flown.
    int subMode;
  } rows[] = {
      {2, 15000.0f, 180.0f, 0.0f, 0, "Roll&Pull", -1.0f, 5},
      {2, 8.0f * kNm, 180.0f, 0.0f, 0, "Doing BVR", -1.0f, 5},
      {1, 8.0f * kNm, 180.0f, -100.0f, 0, "Ahead 3/9 too slow", 400.0f + 300.0f * 0.592474f, 4},
      {1, 8.0f * kNm, 180.0f, -600.0f, 0, "Ahead 3/9 too fast", 400.0f + 300.0f * 0.592474f, 4},
      {1, 8.0f * kNm, 30.0f, -100.0f, 0, "behind 3/9", 1.3f * 400.0f, 4},
      {2, 8.0f * kNm, 180.0f, -100.0f, 95000, "holding 5.0 sec", 1.7f * 400.0f, 5},
  };
  for (const auto& row : rows) {
    stores_->weapon = row.weapon;
    brain_->engageTimer = row.timer;
    brain_->bvr = 0;
    bandit_->SetPosition(row.range, 0.0f, -20000.0f);
    Geometry(row.range).azFrom = row.azFromDegrees * kDeg;
    Data().rangeDot = row.rangeDot;
    // Starting from the navigation mode makes the later kMissile check prove that this frame
    // switched the fire control, not an earlier row.
    fcc_->SetMasterMode(SimFireControl::kNav);
    // The speed log and the label are emptied so that a row which writes neither cannot pass on
    // what the row before it left.
    brain_->speeds.clear();
    brain_->closeInLabel[0] = '\0';
    brain_->MissileEngage();
    EXPECT_EQ(std::string(brain_->closeInLabel), row.label) << row.weapon << " " << row.range;
    if (row.knots > 0.0f) {
      ASSERT_FALSE(brain_->speeds.empty());
      EXPECT_NEAR(brain_->LastKnots(), row.knots, 0.01f) << row.label;
    }
    EXPECT_EQ(brain_->bvr, std::string(row.label) == "Doing BVR" ? 1 : 0);
    EXPECT_EQ(fcc_->GetMasterMode(), SimFireControl::kMissile);
    EXPECT_EQ(fcc_->GetSubMode(), row.subMode);
  }
}

TEST_F(MissileEngageTest, TheInterceptTakesTheSimplifiedModelFarOutAndKeepsThePointInTheSeekersView) {
  stores_->weapon = 1;
  brain_->estimate = DigitalBrain::MissileEstimate{20.0f, 80000.0f, 20.0f * kDeg};
  AirframeClass& af = *aircraft_->theAirframe;
  bandit_->SetDelta(0.0f, 2000.0f, 0.0f);  // crossing fast: the lead point lies far to the side
  // The order of the ranges matters. 13 nm selects the simplified model, 11 nm lies in the band
  // where the last choice stays, and 9 nm brings back the full model. Run from near to far, 11 nm
  // would have no simplified model to keep.
  for (float nm : {13.0f, 11.0f, 9.0f}) {
    bandit_->SetPosition(nm * kNm, 0.0f, -20000.0f);
    Geometry(nm * kNm).azFrom = 3.14159f;
    brain_->MissileEngage();
    if (nm == 13.0f) {
      EXPECT_EQ(af.modelKind, AirframeClass::kSimpleModel);
    }
    if (nm == 11.0f) {
      EXPECT_EQ(af.modelKind, AirframeClass::kSimpleModel) << "kept between 10 and 12 nm";
    }
    if (nm == 9.0f) {
      EXPECT_EQ(af.modelKind, AirframeClass::kFullModel);
    }
    const float azimuth = std::atan2(brain_->trackY, brain_->trackX);
    // The estimate's third value is the limit of 20 degrees, so the clamp leaves 20 - 5 = 15. The
    // same angle at all three ranges shows that the limit sets the track point here, not the lead
    // geometry.
    EXPECT_NEAR(azimuth, 15.0f * kDeg, 1e-4f) << "the seeker's limit less 5 degrees, " << nm;
  }
}

}  // namespace
}  // namespace simtest
