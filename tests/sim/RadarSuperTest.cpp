// The B-scope radar: the range bumps of the cursor (numpy re-computes where the cursor lands), ACM
// and its relock after a break, the scan volume for drawing, locking and keeping a lock, designate
// held on empty space, boresight and the steps, the overrides, the ground frame's near limits,
// and its page drawn on a raster and compared by ImageMagick with reference images
// (CALIX_RADAR_GOLDEN_OUT=1 writes new ones).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "PlanRadarTestSupport.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/RadarSuper.h"

namespace simtest {
namespace {

// Streamed into the numpy script with the default six digits, this arrives there as 6076.21. The
// 30 ft tolerance on the expected range absorbs the difference.
constexpr float kNm = 6076.2109375f;

class RadarSuperTest : public PlanRadarTest {
 protected:
  // The base set-up runs first because the radar is constructed on its platform_.
  void SetUp() override {
    PlanRadarTest::SetUp();
    radar_ = std::make_unique<RadarSuperClass>(RadarSuperClass::kRadarType, platform_);
  }
  void TearDown() override {
    radar_.reset();
    PlanRadarTest::TearDown();
  }
  // Runs one radar frame. The buttons are set before Exec reads them, and the zero defaults mean
  // that a plain Frame() also releases designate and drop. Steps, button pushes and mode changes
  // are checked after a Frame, since that is where they take effect.
  void Frame(int designate = 0, int drop = 0) {
    radar_->SetDesignate(designate, drop);
    radar_->Exec(platform_->targetList);
  }
  // Gives the locked object instead of its list entry, and null without a lock, so that a test can
  // compare it directly with a target or nullptr.
  VuEntity* Lock() const { return radar_->CurrentTarget() != nullptr ? radar_->CurrentTarget()->BaseData() : nullptr; }
  // Puts the cursor on a target's B-scope spot.
  void CursorOn(const VuEntity* object) {
    // Both cursor axes run from -1 to 1. Azimuth is divided by the scan half angle, so 1 is the
    // scan's edge. Range 0 maps to -1 and the full display range to 1: on a 20 nm display a target
    // at 15 nm lands at 0.5.
    const SimTargetLocalData& ld = *EntryOf(object)->LocalData();
    radar_->cursorX = ld.az / radar_->ScanHalfAngle();
    radar_->cursorY = ld.range * 2.0f / radar_->displayRangeFeet - 1.0f;
  }

  std::unique_ptr<RadarSuperClass> radar_;
};

// On the 20 nm scale a cursor at 0.9 points at (0.9 + 1) / 2 * 20 = 19 nm, where the target sits.
// After the bump to 40 nm the same distance is at 20 / 40 * 1.9 - 1 = -0.05.
TEST_F(RadarSuperTest, PushingTheCursorToTheTopDoublesTheRangeOnTheSameDistance) {
  PlanTarget* target = Air(19.0 * kNm, 0, -10000);
  radar_->MoveCursor(0.0f, 0.4f);  // 0.5 -> 0.9: the range bump
  const float before = radar_->cursorY;
  Frame();
  EXPECT_EQ(radar_->GetRange(), 40.0f);
  std::ostringstream script;
  script << "import numpy as np; R, b, y = np.float32(20), np.float32(40), np.float32(" << before << "); "
         << "n = (R / b) * (y + 1) - 1; print('%.6f %.6f' % (n, (n + 1) / 2 * b * np.float32(" << kNm << ")))";
  std::istringstream out(testsupport::RunTool(std::string(SYSTEM_PYTHON) + " -c \"" + script.str() + "\""));
  // Both start at zero, so a tool that prints nothing fails the two checks below instead of
  // passing unnoticed.
  float expectedY = 0.0f, expectedFeet = 0.0f;
  out >> expectedY >> expectedFeet;
  EXPECT_NEAR(radar_->cursorY, expectedY, 1e-5f);
  EXPECT_NEAR(expectedFeet, EntryOf(target)->LocalData()->range, 30.0f) << "the cursor still points at the target";
  float along = 0.0f, across = 0.0f;
  radar_->GetCursorPosition(&along, &across);
  EXPECT_NEAR(along, 19.0f, 1e-3f);
  // At 40 nm another bump asks 80 nm, which is refused; without a cursor move the cursor returns home.
  radar_->MoveCursor(0.0f, 1.0f);
  Frame();
  EXPECT_EQ(radar_->GetRange(), 40.0f);
  radar_->MoveCursor(0.0f, 0.0f);  // still at the top: another bump, refused
  radar_->RangeStep(-1);
  Frame();
  EXPECT_EQ(radar_->GetRange(), 20.0f);
  EXPECT_EQ(radar_->cursorX, 0.0f);
  EXPECT_EQ(radar_->cursorY, 0.5f);
  // Halving from 20 gives 10 and then 5. The third step must leave the 5 nm scale as it is.
  for (int i = 0; i < 3; ++i) {
    radar_->RangeStep(-1);
    Frame();
  }
  EXPECT_EQ(radar_->GetRange(), 5.0f);
}

// The nearest aircraft of all, at 30000 ft, is on the radar's own side, so a choice by range alone
// would fail here. The lock belongs to the enemy at 48000 ft.
TEST_F(RadarSuperTest, ACMArmedLocksTheNearestEnemyAndRelocksAfterABreak) {
  Air(30000, 2000, -10000, kOurs);
  PlanTarget* nearEnemy = Air(48000, 0, -10000);
  Air(90000, 0, -10000);
  Frame();
  EXPECT_EQ(Lock(), nullptr) << "nothing locks without a command";
  radar_->PushButton(1, 0);
  Frame();
  EXPECT_EQ(Lock(), nearEnemy);
  EXPECT_EQ(radar_->frameCmd, RadarSuperClass::kAcm);
  EXPECT_EQ(EntryOf(nearEnemy)->LocalData()->lastTrackEvent, RadarClass::kLock);
  // The drop button breaks the lock and nothing relocks within the same frame. The next frame,
  // with the button released, is the one that does.
  Frame(0, 1);
  EXPECT_EQ(Lock(), nullptr);
  EXPECT_EQ(EntryOf(nearEnemy)->LocalData()->lastTrackEvent, RadarClass::kDropped);
  Frame();
  EXPECT_EQ(Lock(), nearEnemy) << "ACM stays armed";
  radar_->StepAAMode();  // toggles it off
  Frame(0, 1);
  // A second frame without the drop button is needed: with ACM still armed this is where the lock
  // would come back, as it did above.
  Frame();
  EXPECT_EQ(Lock(), nullptr);
}

TEST_F(RadarSuperTest, ATargetOutsideTheScanVolumeIsNeitherDrawnNorLockableAndALockLeavingItIsDropped) {
  PlanTarget* wide = Air(40000, 80000, -10000);     // 63 degrees off the nose
  PlanTarget* high = Air(40000, 0, -90000);         // 63 degrees up
  PlanTarget* inside = Air(60000, 20000, -10000);
  radar_->PushButton(1, 0);
  Frame();
  EXPECT_EQ(Lock(), inside);
  EXPECT_NE(Lock(), wide);
  EXPECT_NE(Lock(), high);
  ColourRaster raster;
  radar_->Display(&raster);
  const float scan = radar_->ScanHalfAngle();
  // The high target has no azimuth offset. At about 89400 ft its spot on a 20 nm display would be
  // in the middle column near y = 0.47, so its elevation is what keeps it off the page.
  for (const PlanTarget* out : {wide, high}) {
    const SimTargetLocalData& ld = *EntryOf(out)->LocalData();
    EXPECT_EQ(raster.At(ld.az / scan, ld.range * 2.0f / radar_->displayRangeFeet - 1.0f), 0u);
  }
  // The lock swings out of the scan: dropped with the dropped-track message.
  inside->SetPosition(20000, 60000, -10000);
  // The entries need the new position before the next frame: the target is now atan(60000 /
  // 20000), about 72 degrees, off the nose.
  Geometry();
  radar_->StepAAMode();  // ACM off, so that nothing relocks
  Frame();
  EXPECT_EQ(Lock(), nullptr);
  EXPECT_EQ(EntryOf(inside)->LocalData()->lastTrackEvent, RadarClass::kDropped);
}

TEST_F(RadarSuperTest, DesignateLocksTheTargetUnderTheCursorAndHeldOnEmptySpaceKeepsTheLock) {
  PlanTarget* a = Air(50000, 5000, -10000);
  PlanTarget* b = Air(80000, -15000, -10000);
  CursorOn(a);
  // A frame without designate finds the target under the cursor but does not lock it. The lock
  // comes with the designate of the next frame.
  Frame();
  EXPECT_EQ(radar_->GetCursorTargetId(), a->Id());
  Frame(1);
  EXPECT_EQ(Lock(), a);
  // This spot is 0.1 of the display range away, 2 nm on a 20 nm display, far from both aircraft.
  radar_->cursorX = -0.8f;
  radar_->cursorY = -0.8f;
  for (int i = 0; i < 3; ++i) Frame(1);
  EXPECT_EQ(Lock(), a);
  // Boresight finds nothing within the beam: the lock goes; the steps move without wrapping.
  radar_->ACMBoresight();
  // Target a is about 5.7 degrees off the nose and b about 10.6, both outside the beam.
  Frame();
  EXPECT_EQ(Lock(), nullptr);
  // With no lock, the first step takes the nearer target a, at about 50200 ft. The next goes on to
  // b, at about 81400 ft.
  radar_->StepNextTarget();
  Frame();
  EXPECT_EQ(Lock(), a);
  radar_->StepNextTarget();
  Frame();
  EXPECT_EQ(Lock(), b);
  radar_->StepNextTarget();
  Frame();
  EXPECT_EQ(Lock(), b) << "no wrap";
  radar_->StepPrevTarget();
  Frame();
  EXPECT_EQ(Lock(), a);
  Air(40000, 500, -10000);
  radar_->ACMBoresight();
  Frame();
  // The new aircraft is about 0.7 degrees off the nose. Its x position identifies it, as a is at
  // 50000 and b at 80000.
  EXPECT_EQ(Lock()->XPos(), 40000.0) << "within the beam half-width of the nose";
}

// Missile override is entered straight from dogfight. If it saved the state again, clearing would
// bring back dogfight's 10 nm and air mode instead of 40 nm and the moving target mode chosen
// first.
TEST_F(RadarSuperTest, TheOverridesSaveRangeAndModeOnceAndClearingRestoresThem) {
  radar_->RangeStep(1);
  radar_->StepAGMode();
  Frame();
  ASSERT_EQ(radar_->GetRange(), 40.0f);
  ASSERT_EQ(radar_->GetRadarMode(), RadarSuperClass::kGroundMap);
  radar_->StepAGMode();
  Frame();
  ASSERT_EQ(radar_->GetRadarMode(), RadarSuperClass::kGroundMovingTarget);
  radar_->SetDogfightMode();
  Frame();
  EXPECT_EQ(radar_->GetRange(), 10.0f);
  EXPECT_EQ(radar_->GetRadarMode(), RadarSuperClass::kAir);
  EXPECT_EQ(radar_->pendingCmd, RadarSuperClass::kAcm);
  radar_->SetMissileOverrideMode();
  Frame();
  EXPECT_EQ(radar_->GetRange(), 20.0f);
  EXPECT_EQ(radar_->pendingCmd, RadarSuperClass::kNone);
  radar_->ClearOverrideMode();
  Frame();
  EXPECT_EQ(radar_->GetRange(), 40.0f);
  EXPECT_EQ(radar_->GetRadarMode(), RadarSuperClass::kGroundMovingTarget);
  // A negative saved range means that nothing is saved, so the next override can save afresh.
  EXPECT_EQ(radar_->savedRange, -1.0f);
}

// The three distances fall on each side of the two limits: 400 ft is below both, 800 ft can be
// locked but is not drawn, and 6000 ft passes both.
TEST_F(RadarSuperTest, GroundObjectsNearerThanFiveHundredFeetAreNotLockableAndNearerThanAThousandNotDrawn) {
  platform_->SetPosition(0.0, 0.0, -300.0);
  radar_->SelectGroundMode();
  Frame();
  const struct {
    double ahead;
    bool lockable, drawn;
  } cases[] = {{400.0, false, false}, {800.0, true, false}, {6000.0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ahead);
    // Each case starts without a lock, so that the step selects this case's object and not one
    // kept from the last pass.
    radar_->ClearSensorTarget();
    PlanTarget* object = GroundFeature(c.ahead, 0.0);
    radar_->StepNextTarget();
    Frame();
    EXPECT_EQ(Lock() == object, c.lockable);
    ColourRaster raster;
    radar_->Display(&raster);
    const float y = static_cast<float>(2.0 * c.ahead / radar_->displayRangeFeet) - 1.0f;
    EXPECT_EQ(raster.At(0.0f, y) != 0u, c.drawn);
    // Taken out again so that the next case has just its own object to find.
    SimDriver.RemoveFeature(object);
  }
}

TEST_F(RadarSuperTest, AnUnknownCommandIsReportedAndLocksNothing) {
  Air(60000, 0, -10000);
  const LogCapture log;
  for (const int mode : {RadarSuperClass::kAir, RadarSuperClass::kGroundMap}) {
    radar_->SetMode(mode);
    radar_->SetDesignate(0, 0);
    // Written after SetDesignate and right before Exec, so that nothing replaces the invalid
    // command before the frame handles it. Frame() would call SetDesignate in between.
    radar_->frameCmd = 7;
    radar_->Exec(platform_->targetList);
    EXPECT_EQ(Lock(), nullptr) << mode;
  }
  // One report for each of the two modes, so both the air and the ground path must reject the
  // command.
  EXPECT_EQ(log.Count("Bad lock command"), 2);
  EXPECT_EQ(log.Count("RadarSuper"), 2);
}

// --- The page ---

TEST_F(RadarSuperTest, ThePageMatchesTheReferencePictures) {
  PlanTarget* locked = Air(60000, 15000, -12000);
  locked->SetYPR(2.5f, 0.0f, 0.0f);
  locked->speed = 600.0f;
  Air(90000, -30000, -8000);
  radar_->PushButton(1, 0);
  Frame();
  ASSERT_EQ(Lock(), locked);
  ColourRaster air;
  radar_->Display(&air);
  ExpectMatchesReference(air, "radar_bscope_air_lock");

  radar_->PushButton(3, 0);
  // The change to the ground mode gets a frame of its own before the features appear and the step
  // asks for a lock.
  Frame();
  GroundFeature(50000, -10000);
  GroundFeature(70000, 12000);
  radar_->StepNextTarget();
  Frame();
  ASSERT_NE(Lock(), nullptr);
  ColourRaster ground;
  radar_->Display(&ground);
  ExpectMatchesReference(ground, "radar_bscope_ground_lock");

  // No frame runs after the switch, so Display itself must notice that the radar is silent and
  // leave the raster empty.
  radar_->SetEmitting(0);
  ColourRaster silent;
  radar_->Display(&silent);
  EXPECT_EQ(silent.Lit(), 0);
}

}  // namespace
}  // namespace simtest
