// The 360-degree plan radar: its range steps, the lock commands (designate on empty space, steps
// that wrap, the friend-or-enemy rule, boresight), the forward sector for locks and the cursor,
// the overrides, the lock's messages and guiding mark, the ground lock, and its page drawn on a
// raster and compared by ImageMagick with reference images (CALIX_RADAR_GOLDEN_OUT=1 writes new
// ones).
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "PlanRadarTestSupport.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Radar360.h"

namespace simtest {
namespace {

// Feet in one nautical mile. The radar counts its range in nautical miles while the tests place
// objects in feet, so 60760 ft ahead is 10 nm.
constexpr float kNm = 6076.2109375f;

// The hook set in SetUp writes here. Its lambda captures nothing, so the object it receives has to
// land at namespace scope.
VuEntity* gViewTarget = nullptr;

// Builds a fresh radar on the base fixture's platform for each test. Tests queue a command, run
// Frame() so that Exec carries it out, then read the result through Lock().
class Radar360Test : public PlanRadarTest {
 protected:
  void SetUp() override {
    PlanRadarTest::SetUp();
    // These three are static members and outlive the radar object. Without the reset, a press or
    // step left over from one test could change the next.
    Radar360Class::designateSeen = false;
    Radar360Class::previousDesignate = 0;
    Radar360Class::stepLatch = false;
    gViewTarget = nullptr;
    // The current hooks are copied and one is replaced, so the others stay in force. This comes
    // after the base SetUp so that the copy includes what that put in place.
    SimHooks hooks = CurrentSimHooks();
    hooks.setViewTarget = [](VuEntity* object) { gViewTarget = object; };
    SetSimHooks(hooks);
    radar_ = std::make_unique<Radar360Class>(Radar360Class::kRadarType, platform_);
  }
  void TearDown() override {
    // The radar was built on platform_, so it goes before the base fixture is torn down.
    radar_.reset();
    PlanRadarTest::TearDown();
  }
  // One frame: the inputs, then the radar's frame.
  void Frame(int designate = 0, int drop = 0) {
    // The inputs go in before Exec, so the same frame acts on them. With the default zeros, a
    // plain Frame() also counts as releasing the button.
    radar_->SetDesignate(designate, drop);
    radar_->Exec(platform_->targetList);
  }
  // A designate press and its release.
  void Press() {
    // The second frame hands in 0, so the next Press() is a new press and not the same button held
    // down.
    Frame(1);
    Frame(0);
  }
  // Gives the locked object itself, or null without a lock, so tests can compare it with the
  // pointers they created.
  VuEntity* Lock() const { return radar_->CurrentTarget() != nullptr ? radar_->CurrentTarget()->BaseData() : nullptr; }

  std::unique_ptr<Radar360Class> radar_;
};

TEST_F(Radar360Test, ItIsBuiltInAirModeAtTwentyMilesWithTheCursorAhead) {
  EXPECT_EQ(radar_->GetRadarMode(), Radar360Class::kAir);
  EXPECT_EQ(radar_->GetRange(), 20.0f);
  EXPECT_EQ(radar_->rangeLimit, 40.0f);
  EXPECT_EQ(radar_->MaxRange(), 160.0f);
  EXPECT_FLOAT_EQ(radar_->displayRangeFeet, 20.0f * kNm);
  float along = 0.0f, across = 0.0f;
  radar_->GetCursorPosition(&along, &across);
  // Half of the 20 nm range, straight ahead.
  EXPECT_FLOAT_EQ(along, 10.0f);
  EXPECT_FLOAT_EQ(across, 0.0f);
  EXPECT_EQ(radar_->ClassData(), &gClassTables.radars[3]);
}

TEST_F(Radar360Test, TheRangeDoublesToOneHundredSixtyAndHalvesToFiveAndStops) {
  const struct {
    int direction;
    float expected[4];
  } cases[] = {{1, {40.0f, 80.0f, 160.0f, 160.0f}}, {-1, {10.0f, 5.0f, 5.0f, 5.0f}}};
  for (const auto& c : cases) {
    // A new radar for each direction, so both runs start at 20: up gives 40, 80, 160, 160 and down
    // gives 10, 5, 5, 5.
    radar_ = std::make_unique<Radar360Class>(3, platform_);
    for (const float expected : c.expected) {
      radar_->RangeStep(c.direction);
      Frame();
      EXPECT_EQ(radar_->GetRange(), expected) << c.direction;
    }
  }
  // A larger range limit raises the largest range to 1.5 times it.
  radar_->rangeLimit = 200.0f;
  // With the limit of 40 the product is 60, which is below 160 and changes nothing. With 200 it is
  // 300, so the range wanted below is exactly the largest allowed.
  radar_->SetMode(Radar360Class::kAir);
  radar_->wantRange = 300.0f;
  Frame();
  EXPECT_EQ(radar_->GetRange(), 300.0f);
}

TEST_F(Radar360Test, DesignateOnEmptySpaceLocksTheClosestThenStepsOutwardAndWraps) {
  // All three stand 9000 ft to one side. The cursor is about 60760 ft straight ahead, so even the
  // middle one, at nearly the same distance, is not under it.
  PlanTarget* near = Air(30000, 9000, -10000);
  PlanTarget* middle = Air(60000, -9000, -10000);
  PlanTarget* far = Air(90000, 9000, -10000);
  Frame();
  ASSERT_EQ(radar_->GetCursorTargetId(), VU_ID()) << "the cursor lies on empty space";
  // Five presses over three targets: the fourth shows the wrap, the fifth that stepping goes on
  // after it.
  VuEntity* expected[] = {near, middle, far, near, middle};
  for (VuEntity* object : expected) {
    Press();
    EXPECT_EQ(Lock(), object);
  }
  // Another command ends the run: the next press starts again from the closest.
  radar_->FarthestTarget(1);
  Frame();
  EXPECT_EQ(Lock(), far);
  Press();
  EXPECT_EQ(Lock(), near);
}

TEST_F(Radar360Test, DesignateOnATargetLocksIt) {
  // A closer target away from the cursor. If designate took the closest one here, the lock would
  // land on this and the test would fail.
  Air(30000, 9000, -10000);
  PlanTarget* ahead = Air(60760, 0, -10000);  // 10 nm ahead, where the cursor is
  Frame();
  EXPECT_EQ(radar_->GetCursorTargetId(), ahead->Id());
  Press();
  EXPECT_EQ(Lock(), ahead);
}

TEST_F(Radar360Test, StepsWrapAtTheEnds) {
  // All three are dead ahead, so distance alone decides their order.
  PlanTarget* a = Air(30000, 0, -10000);
  PlanTarget* b = Air(60000, 0, -10000);
  PlanTarget* c = Air(90000, 0, -10000);
  const struct {
    const char* what;
    void (Radar360Class::*first)(int);
    void (Radar360Class::*step)(int);
    VuEntity* firstLock;
    VuEntity* steps[3];
  } cases[] = {
      {"next from the farthest", &Radar360Class::FarthestTarget, &Radar360Class::NextTarget, c, {a, b, c}},
      {"previous from the closest", &Radar360Class::ClosestTarget, &Radar360Class::PrevTarget, a, {c, b, a}},
  };
  // The first command puts the lock at one end, so the first step has to wrap. Two more steps lead
  // back to that end.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ((*radar_).*k.first)(1);
    Frame();
    EXPECT_EQ(Lock(), k.firstLock);
    for (VuEntity* expected : k.steps) {
      ((*radar_).*k.step)(1);
      Frame();
      EXPECT_EQ(Lock(), expected);
    }
  }
}

TEST_F(Radar360Test, ATargetBehindIsDrawnButNotLockableAndTheCursorStaysInTheSector) {
  // 60000 ft is well inside the 20 nm range (about 121500 ft), so distance is not what keeps it
  // from being locked.
  PlanTarget* behind = Air(-60000, 0, -10000);
  for (auto command : {&Radar360Class::ClosestTarget, &Radar360Class::BoresightTarget, &Radar360Class::NextTarget}) {
    ((*radar_).*command)(1);
    Frame();
    EXPECT_EQ(Lock(), nullptr);
  }
  radar_->ACMBoresight();
  Frame();
  EXPECT_EQ(Lock(), nullptr);
  // No frame runs before the check: this call locks at once, unlike the commands above.
  radar_->LockClosest(1);
  EXPECT_EQ(Lock(), behind) << "the direct lock of the key commands has no sector";
  radar_->ClearSensorTarget();
  ColourRaster raster;
  radar_->Display(&raster);
  // The raster is read in fractions of the displayed range: -60000 / 121524 is about -0.49, below
  // the centre.
  EXPECT_EQ(raster.At(0.0f, -60000.0f / (20.0f * kNm)), 0x0000FFu) << "drawn in the at-war colour";

  const float t = std::tan(Radar360Class::kSectorHalfAngle);
  const struct {
    float dx, dy;
  } moves[] = {{1.0f, 0.0f}, {0.0f, -1.0f}, {-3.0f, 0.0f}, {0.0f, 0.2f}, {0.5f, -0.5f}, {0.0f, 2.0f}, {-0.2f, -0.9f}};
  for (const auto& m : moves) {
    // The moves add up, as the cursor is not reset between them. The sector narrows towards the
    // radar: at height y the cursor may stand at most t * y to either side, so at y = 0 it is
    // forced to the middle.
    radar_->MoveCursor(m.dx, m.dy);
    EXPECT_GE(radar_->cursorY, 0.0f);
    EXPECT_LE(radar_->cursorY, 1.0f);
    EXPECT_LE(std::fabs(radar_->cursorX), std::fmin(1.0f, t * radar_->cursorY) + 1e-5f) << m.dx << " " << m.dy;
  }
}

TEST_F(Radar360Test, AStepForEnemiesWhileAFriendIsLockedReleasesIt) {
  PlanTarget* friendly = Air(30000, 0, -10000, kOurs);
  // An enemy is within reach, so the empty lock below shows that the command lets the friend go
  // and does not jump to the enemy in the same frame.
  Air(60000, 0, -10000, kEnemy);
  for (auto command : {&Radar360Class::NextTarget, &Radar360Class::PrevTarget, &Radar360Class::BoresightTarget}) {
    radar_->ClosestTarget(0);
    Frame();
    ASSERT_EQ(Lock(), friendly);
    EXPECT_EQ(radar_->wantEnemy, 1) << "the friendly flag lasts one frame";
    ((*radar_).*command)(1);
    Frame();
    EXPECT_EQ(Lock(), nullptr);
  }
}

TEST_F(Radar360Test, TheOverridesSetAirAndTheirRangeAndClearingRestores) {
  // 40 nm and ground mode both differ from what the overrides set, so a failed restore would show.
  radar_->RangeStep(1);
  radar_->SelectGroundMode();
  Frame();
  ASSERT_EQ(radar_->GetRange(), 40.0f);
  ASSERT_EQ(radar_->GetAGMode(), 1);
  radar_->SetDogfightMode();
  Frame();
  EXPECT_EQ(radar_->GetRadarMode(), Radar360Class::kAir);
  EXPECT_EQ(radar_->GetRange(), 10.0f);
  radar_->ClearOverrideMode();
  Frame();
  EXPECT_EQ(radar_->GetRadarMode(), Radar360Class::kGround);
  EXPECT_EQ(radar_->GetRange(), 40.0f);
  radar_->SetMissileOverrideMode();
  Frame();
  EXPECT_EQ(radar_->GetRange(), 20.0f);
}

TEST_F(Radar360Test, ALockIsToldWithTrackEventsCarriesTheGuidingMarkAndDropsWithoutEmission) {
  PlanTarget* target = Air(60000, 0, -10000);
  target->Wake();
  radar_->ClosestTarget(1);
  Frame();
  ASSERT_EQ(Lock(), target);
  SimTargetLocalData& ld = *EntryOf(target)->LocalData();
  EXPECT_EQ(ld.lastTrackEvent, RadarClass::kLock);
  EXPECT_EQ(ld.sensorState[SimSensor::kRadar], 3) << "a semi-active seeker may guide on it";
  EXPECT_EQ(gViewTarget, target) << "the out-the-window view takes the locked object";
  EXPECT_FLOAT_EQ(platform_->GetRdrAzHalf(), Radar360Class::kLockHalfWidth);
  EXPECT_FLOAT_EQ(platform_->GetRadarCycleTime(), 0.0f);
  const uint32_t sent = radar_->lastTargetLockSend;
  gSimElapsedMs = gSimElapsedMs.load() + 2000;
  Frame();
  EXPECT_EQ(radar_->lastTargetLockSend, sent) << "2000 ms is not yet time for the next message";
  // Now 2001 ms have passed since the lock: the wait must be longer than 2000 ms, not equal to it.
  gSimElapsedMs = gSimElapsedMs.load() + 1;
  Frame();
  EXPECT_EQ(radar_->lastTargetLockSend, gSimElapsedMs.load());
  ASSERT_EQ(radar_->CurrentTarget(), EntryOf(target));
  // The lock goes at once, before a frame runs. The frame after it shows that the lock stays away
  // and that the track event has become a drop.
  radar_->SetPower(0);
  EXPECT_EQ(Lock(), nullptr);
  Frame();
  EXPECT_EQ(Lock(), nullptr);
  EXPECT_EQ(ld.lastTrackEvent, RadarClass::kDropped);
  EXPECT_EQ(ld.sensorState[SimSensor::kRadar], 0);
}

TEST_F(Radar360Test, TheGroundModeBoresightsTheObjectNearestTheNoseAndLosesALockOffTheDisplay) {
  radar_->SelectGroundMode();
  Frame();
  ASSERT_EQ(radar_->GetAGMode(), 1);
  // About 27 degrees off the nose, against 1 degree for the feature below. Boresight therefore
  // takes the feature, although it is farther away.
  PlanTarget* offNose = GroundMover(40000, 20000);
  PlanTarget* onNose = GroundFeature(60000, 1000);
  GroundMover(-30000, 0);  // behind
  Frame();
  EXPECT_EQ(Lock(), nullptr);
  EXPECT_NE(radar_->SeekerEl(), 0.0f) << "without a lock the seeker looks at the cursor's ground point";
  radar_->ACMBoresight();
  Frame();
  EXPECT_EQ(Lock(), onNose);
  // The mover behind is closer, at 30000 ft, but lies outside the sector, so the wrap passes over
  // it.
  radar_->NextTarget(1);
  Frame();
  EXPECT_EQ(Lock(), offNose) << "farther out is nothing ahead: the step wraps to the closest";
  EXPECT_NEAR(radar_->CurrentTarget()->LocalData()->az, std::atan2(20000.0f, 40000.0f), 1e-3f);
  // At 5 nm the locked object lies outside the display square: the display lets it go.
  for (int i = 0; i < 2; ++i) {
    // One step per frame: 20 to 10 to 5 nm. 5 nm is about 30400 ft, and the locked object is 40000
    // ft ahead.
    radar_->RangeStep(-1);
    Frame();
  }
  ASSERT_EQ(radar_->GetRange(), 5.0f);
  ColourRaster raster;
  radar_->Display(&raster);
  EXPECT_EQ(Lock(), nullptr);
}

TEST_F(Radar360Test, AnUnknownLockCommandIsReportedAndLeavesTheLock) {
  PlanTarget* target = Air(60000, 0, -10000);
  radar_->ClosestTarget(1);
  Frame();
  ASSERT_EQ(Lock(), target);
  // Capture starts after the valid lock, so the counts below cover the three bad commands alone.
  const LogCapture log;
  for (const int command : {1, 9, -3}) {
    // Written straight into the field, bypassing the command methods, to hand Exec values it does
    // not accept.
    radar_->pendingCmd = command;
    Frame();
    EXPECT_EQ(Lock(), target) << command;
  }
  EXPECT_EQ(log.Count("Bad lock command"), 3);
  EXPECT_EQ(log.Count("Radar360"), 3);
}

// --- The page ---

TEST_F(Radar360Test, ThePageMatchesTheReferencePictures) {
  PlanTarget* locked = Air(60000, 10000, -10000);
  locked->SetYPR(0.5f, 0.0f, 0.0f);
  Air(-50000, -40000, -10000, kOurs)->SetYPR(2.0f, 0.0f, 0.0f);
  // At about 36000 ft the missile is closer than the target at about 60800 ft, yet the assertion
  // below requires the lock on the latter.
  PlanTarget* missile = Air(20000, -30000, -10000);
  missile->missile = true;
  radar_->ClosestTarget(1);
  Frame();
  ASSERT_EQ(Lock(), locked);
  ColourRaster air;
  radar_->Display(&air);
  ExpectMatchesReference(air, "radar360_air_lock");

  radar_->SelectGroundMode();
  Frame();
  GroundMover(60000, -20000);
  GroundFeature(80000, 30000);
  radar_->ACMBoresight();
  Frame();
  // Checked before drawing, because the reference picture contains a lock.
  ASSERT_NE(Lock(), nullptr);
  ColourRaster ground;
  radar_->Display(&ground);
  ExpectMatchesReference(ground, "radar360_ground_lock");

  radar_->SetPower(0);
  ColourRaster silent;
  radar_->Display(&silent);
  // Without power nothing at all is drawn, so counting lit pixels replaces a reference picture.
  EXPECT_EQ(silent.Lit(), 0);
}

}  // namespace
}  // namespace simtest
