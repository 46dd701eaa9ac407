// The action camera's cuts: postponed while the view object fires, the radio talker taken once,
// targetless missiles passed over, the slow-object rule, the ground rule and the field of view,
// with the process generator seeded.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "OTWViewTestSupport.h"
#include "platform/Rand.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sound/VoiceManager.h"

namespace viewtest {
namespace {

using simtest::Kind;
using simtest::KindVehicle;

// The one clock value for these tests, in milliseconds. Since the clock stands still, deadlines
// can be checked exactly: a cut that adds 8 s must leave 108000.
constexpr uint32_t kNow = 100000;

// Holds the clock at kNow and puts the player in the air as an awake object. Tests add vehicles
// with At, give them targets with Aim, then force single camera decisions with Cut.
class ActionCameraTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The clock and radioTalkerId are globals that outlive the test, so the clock is saved here
    // and both are put back in TearDown.
    savedClock_ = gRealTimeMs.load();
    gRealTimeMs = kNow;
    player->SetPosition(0.0, 0.0, -10000.0);
    SimDriver.WakeObject(player);
    radioTalkerId = vuNullId;
  }
  void TearDown() override {
    // Targets set through Aim are dropped before the base teardown runs. A target set without Aim
    // would be missed by this loop.
    for (KindVehicle* v : targeted_) v->ClearTarget();
    radioTalkerId = vuNullId;
    gRealTimeMs = savedClock_;
    ViewTest::TearDown();
  }
  KindVehicle* At(Kind kind, double x, float speed = 400.0f) {
    KindVehicle* v = NewVehicle(kind, 1);
    v->SetPosition(x, 0.0, -10000.0);
    v->SetVt(speed);
    SimDriver.WakeObject(v);
    return v;
  }
  void Aim(KindVehicle* v, VuEntity* target) {
    v->SetTarget(new SimTargetEntry(target));
    targeted_.push_back(v);
  }
  // One cut; a seed spreads the generator's first draws (near seeds give near first values).
  void Cut(uint32_t seed) {
    // The product wraps modulo 2^32: seed 1 gives 2654435761, seed 2 gives 1013904226. The
    // multiplier is odd, so different seeds never collide.
    platform::Srand(seed * 2654435761u);
    // Both fields are set again on every call, because a cut moves the deadline at least 8 s ahead
    // and the clock never advances to reach it.
    OTWDriver.actionCamera = 1;
    OTWDriver.actionCameraTime = kNow;
    OTWDriver.RunActionCamera();
  }
  std::vector<KindVehicle*> targeted_;
  uint32_t savedClock_ = 0;
};

TEST_F(ActionCameraTest, AFiringViewObjectPostponesTheCut) {
  KindVehicle* shooter = At(Kind::aircraft, 1000.0);
  At(Kind::aircraft, 2000.0);
  Outside(OTWDriverClass::ModeChase, shooter);
  shooter->SetFlagNoDirty(SimFlag::firing);
  Cut(1);
  EXPECT_EQ(OTWDriver.viewObject, shooter);
  EXPECT_EQ(OTWDriver.actionCameraTime, kNow + 8000);
  EXPECT_FLOAT_EQ(OTWDriver.azDir, 0.5f);
  EXPECT_FLOAT_EQ(OTWDriver.elDir, 0.5f);
}

TEST_F(ActionCameraTest, TheRadioTalkerIsShownOnceWithItsTarget) {
  KindVehicle* talker = At(Kind::aircraft, 1000.0);
  KindVehicle* target = At(Kind::aircraft, 3000.0);
  Aim(talker, target);
  // Each pass restores the view, the track object and the talker, since the previous cut changed
  // them. Several seeds give both accepted modes a chance to occur.
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    Outside(OTWDriverClass::ModeChase, player);
    OTWDriver.SetTrackObject(nullptr);
    radioTalkerId = talker->Id();
    Cut(seed);
    EXPECT_EQ(radioTalkerId.load(), vuNullId) << "the call is used once";
    const int mode = OTWDriver.GetOTWDisplayMode();
    // This must stop the test: the checks below treat any mode other than ModeWeapon as
    // ModeIncoming.
    ASSERT_TRUE(mode == OTWDriverClass::ModeWeapon || mode == OTWDriverClass::ModeIncoming) << mode;
    // Weapon: from the talker to its target; incoming: the other way round.
    EXPECT_EQ(OTWDriver.viewObject, mode == OTWDriverClass::ModeWeapon ? talker : target);
    EXPECT_EQ(OTWDriver.trackObject, mode == OTWDriverClass::ModeWeapon ? target : talker);
  }
}

TEST_F(ActionCameraTest, ATargetlessMissileIsNeverChosenButOneWithATargetIsFirst) {
  KindVehicle* loose = At(Kind::missile, 1500.0);
  KindVehicle* shooter = At(Kind::aircraft, 2500.0);
  // The shooter fires but is not the view object, so it does not postpone the cut as in the first
  // test.
  shooter->SetFlagNoDirty(SimFlag::firing);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Outside(OTWDriverClass::ModeChase, player);
    OTWDriver.SetTrackObject(nullptr);
    Cut(seed);
    EXPECT_NE(OTWDriver.viewObject, loose) << seed;
    EXPECT_NE(OTWDriver.trackObject, loose) << seed;
  }
  // Created only after the loop, so that the loop runs with the targetless missile alone.
  KindVehicle* guided = At(Kind::missile, 1800.0);
  Aim(guided, player);
  Outside(OTWDriverClass::ModeChase, player);
  Cut(3);
  // Either role counts, as the chosen mode decides which end of the pair is viewed.
  EXPECT_TRUE(OTWDriver.viewObject == guided || OTWDriver.trackObject == guided) << "preferred to the shooter";
}

TEST_F(ActionCameraTest, SlowAndGroundObjectsGetNoFlybyOrOrbit) {
  KindVehicle* slow = At(Kind::aircraft, 1000.0, 10.0f);
  KindVehicle* parked = At(Kind::aircraft, 2000.0, 0.0f);
  parked->SetFlagNoDirty(SimFlag::onGround);
  std::set<int> slowModes;
  for (KindVehicle* talker : {slow, parked}) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      Outside(OTWDriverClass::ModeChase, player);
      OTWDriver.SetTrackObject(nullptr);
      // Naming the talker fixes which object is chosen, leaving only the mode to the seed.
      radioTalkerId = talker->Id();
      Cut(seed);
      ASSERT_EQ(OTWDriver.viewObject, talker);
      const int mode = OTWDriver.GetOTWDisplayMode();
      EXPECT_NE(mode, OTWDriverClass::ModeFlyby) << seed;
      // Orbit is barred only for the parked aircraft; the slow one in the air may still get it.
      if (talker == parked) { EXPECT_NE(mode, OTWDriverClass::ModeOrbit) << seed; }
      if (talker == slow) slowModes.insert(mode);
      // 8 s, and 6 s more in the chase.
      EXPECT_EQ(OTWDriver.actionCameraTime, kNow + 8000 + (mode == OTWDriverClass::ModeChase ? 6000 : 0)) << seed;
    }
  }
  EXPECT_TRUE(slowModes.count(OTWDriverClass::ModeOrbit) == 1 && slowModes.count(OTWDriverClass::ModeSatellite) == 1)
      << "the table's other modes stay";
}

TEST_F(ActionCameraTest, TheFieldOfViewIsTwentyOrSixtyDegrees) {
  KindVehicle* other = At(Kind::aircraft, 1000.0);
  bool narrowSeen = false, wideSeen = false;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    Outside(OTWDriverClass::ModeChase, seed % 2 != 0 ? static_cast<VuEntity*>(player) : other);
    Cut(seed);
    const float fov = OTWDriver.GetFOV();
    // The values are radians: 0.349066 is 20 degrees and 1.0472 is 60.
    const bool narrow = std::fabs(fov - 0.349066f) < 1e-5f, wide = std::fabs(fov - 1.0472f) < 1e-5f;
    EXPECT_TRUE(narrow || wide) << fov;
    narrowSeen = narrowSeen || narrow;
    wideSeen = wideSeen || wide;
    const int mode = OTWDriver.GetOTWDisplayMode();
    // Only these modes may be narrow, and they may also be wide, so the check runs one way.
    const bool longView = mode == 7 || mode == 14 || mode == 16;
    if (!longView) { EXPECT_TRUE(wide) << "mode " << mode; }
    EXPECT_EQ(OTWDriver.narrowFOV != 0, narrow);
  }
  // Without this, a camera that always chose 60 degrees would pass.
  EXPECT_TRUE(narrowSeen && wideSeen);
}

TEST_F(ActionCameraTest, WithoutAViewObjectItStepsToTheFirstObject) {
  At(Kind::aircraft, 1000.0);
  OTWDriver.SetViewObject(nullptr);
  Cut(5);
  // The player is awake too, so the test does not say which object is picked.
  EXPECT_NE(OTWDriver.viewObject, nullptr);
  EXPECT_EQ(OTWDriver.refreshViewObject, 0);
}

}  // namespace
}  // namespace viewtest
