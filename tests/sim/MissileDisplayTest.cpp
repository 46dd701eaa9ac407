// The missile's seeker display: crosshair and range ticks, the lock box by lock state, "NOT SOI",
// the seeker cue, the zoom steps and the lock operations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MissileTestSupport.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/core/base/SimTarget.h"
#include "sim/weapons/MissileDisplay.h"

namespace simtest {
namespace {

// Records the lines (display units) and centred texts it is given.
class SymbolRecorder : public Display2D {
 public:
  struct Segment {
    float x0, y0, x1, y1;
  };
  // The frame and pixel calls do nothing, so a test sees just what is drawn through Line and
  // TextMiddleCentre.
  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float, float, float) override {}
  void PixelLine(float, float, float, float, float, float) override {}
  void Line(float x0, float y0, float x1, float y1) override { lines.push_back({x0, y0, x1, y1}); }
  void TextMiddleCentre(float x, float y, const char* text, int) override {
    texts.push_back(text);
    textY.push_back(y);
    (void)x;
  }
  // The ends must match in the order they were drawn, so a line from a to b is not found as b to
  // a. Each coordinate may differ by less than 1e-4.
  bool Has(float x0, float y0, float x1, float y1) const {
    for (const Segment& s : lines) {
      if (std::fabs(s.x0 - x0) < 1e-4f && std::fabs(s.y0 - y0) < 1e-4f && std::fabs(s.x1 - x1) < 1e-4f &&
          std::fabs(s.y1 - y1) < 1e-4f) {
        return true;
      }
    }
    return false;
  }
  std::vector<Segment> lines;
  std::vector<std::string> texts;
  std::vector<float> textY;
};

class MissileDisplayTest : public MissileTest {
 protected:
  void SetUp() override {
    MissileTest::SetUp();
    // Set before any missile is made, because the tests expect the missile's display to have kind
    // 1 from the start.
    Input().displayType = 1;
    // The avionics option is global; it is remembered here and put back in TearDown so that one
    // test's choice does not leak into the next.
    realistic_ = IsRealisticAvionics();
  }
  void TearDown() override {
    SetRealisticAvionics(realistic_);
    MissileTest::TearDown();
  }
  // Makes the display drawable without a real renderer by setting the ready flag, and freezes its
  // clock at 0 so that pulsing and blinking symbols are repeatable. Returns null, with a failure
  // recorded, when the missile has no seeker display; callers assert on that.
  MissileSeekerDisplay* DisplayOf(MissileClass* missile) {
    auto* display = dynamic_cast<MissileSeekerDisplay*>(missile->display);
    EXPECT_NE(display, nullptr);
    if (display != nullptr) {
      display->flags |= MissileDisplayBase::kRendererReady;
      display->useClockOverride = true;
      display->clockOverride = 0;
    }
    return display;
  }
  bool realistic_ = false;
};

TEST_F(MissileDisplayTest, CrosshairTicksAndBoxByLockState) {
  SetRealisticAvionics(false);
  KindVehicle* launcher = Flying(0, 0, -10000, 800, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  MissileSeekerDisplay* display = DisplayOf(missile);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->displayKind, 1);
  struct Row {
    int lockState;
    // The corner is the box's half-size, and mark is where a corner's leg ends. The leg is 0.075
    // long in each row: 0.25 - 0.075 = 0.175 and 0.5 - 0.075 = 0.425.
    float corner, mark;
  };
  for (const Row& row : {Row{MissileSeekerDisplay::Locked, 0.25f, 0.175f}, Row{MissileSeekerDisplay::NoLock, 0.5f, 0.425f},
                         Row{MissileSeekerDisplay::Tracking, 0.25f, 0.175f}}) {
    // A fresh recorder for each pass, since it only ever adds lines and would otherwise still hold
    // the previous box.
    SymbolRecorder r;
    // Written directly because the lock operations refuse to lock without a target, and this
    // missile has none.
    display->lockState = row.lockState;
    display->Display(&r);
    // The four arms stop 0.1 short of the centre and leave a gap there.
    EXPECT_TRUE(r.Has(0, -1, 0, -0.1f) && r.Has(0, 1, 0, 0.1f) && r.Has(-1, 0, -0.1f, 0) && r.Has(1, 0, 0.1f, 0));
    for (const float y : {-0.2f, -0.4f, -0.6f}) EXPECT_TRUE(r.Has(-0.1f, y, 0.1f, y)) << y;
    // One horizontal leg at the upper right and one vertical leg at the lower left stand for the
    // whole box.
    EXPECT_TRUE(r.Has(row.corner, row.corner, row.mark, row.corner)) << row.lockState;
    EXPECT_TRUE(r.Has(-row.corner, -row.corner, -row.corner, -row.mark)) << row.lockState;
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0], "NOT SOI");
    EXPECT_FLOAT_EQ(r.textY[0], 0.4f);
    // The seeker on the nose: the cue's cross of half-size 0.2 at the cursor.
    EXPECT_TRUE(r.Has(-0.2f, 0, 0.2f, 0));
  }
  // Tracking pulses: half way through the clock's rise the corners stand at 0.375.
  SymbolRecorder pulse;
  display->lockState = MissileSeekerDisplay::Tracking;
  // 0.375 is midway between the locked size 0.25 and the unlocked size 0.5; the leg keeps its
  // length, 0.375 - 0.075 = 0.3.
  display->clockOverride = 512;
  display->Display(&pulse);
  EXPECT_TRUE(pulse.Has(0.375f, 0.375f, 0.3f, 0.375f));
  // As the sensor of interest there is no legend.
  display->SetSOI(true);
  SymbolRecorder soi;
  display->Display(&soi);
  EXPECT_TRUE(soi.texts.empty());
}

TEST_F(MissileDisplayTest, RealisticAvionicsDrawBracketsAndShortTicks) {
  SetRealisticAvionics(true);
  MissileClass* missile = NewMissile(Flying(0, 0, -10000, 800, 0, 0));
  MissileSeekerDisplay* display = DisplayOf(missile);
  ASSERT_NE(display, nullptr);
  SymbolRecorder r;
  display->Display(&r);
  EXPECT_TRUE(r.Has(-0.08f, -0.4f, 0.08f, -0.4f));
  // The realistic bracket stands at 0.34 with a leg of 0.07. The next check makes sure the plain
  // unlocked box at 0.5 is not drawn as well.
  EXPECT_TRUE(r.Has(0.34f, 0.34f, 0.27f, 0.34f));
  EXPECT_FALSE(r.Has(0.5f, 0.5f, 0.425f, 0.5f));
  ASSERT_EQ(r.textY.size(), 1u);
  EXPECT_FLOAT_EQ(r.textY[0], 0.7f);
  // Without a lock the cue is drawn only while the clock's bit 0x100 is set.
  EXPECT_FALSE(r.Has(-0.15f, 0, 0.15f, 0));
  // The clock stood at 0 before, with this bit clear; 0x100 sets it and the cue appears.
  display->clockOverride = 0x100;
  SymbolRecorder blink;
  display->Display(&blink);
  EXPECT_TRUE(blink.Has(-0.15f, 0, 0.15f, 0));
}

TEST_F(MissileDisplayTest, ZoomStepsByTheZoomFactor) {
  struct Row {
    float zoomFactor;
    float first, second, third;  // degrees after each zoom
  };
  // With a factor of 4 the view alternates between 1.5 and 1.5 x 4 = 6 degrees. With a factor of
  // 1.5 it stays at 4 degrees on each request.
  for (const Row& row : {Row{4.0f, 1.5f, 6.0f, 1.5f}, Row{1.5f, 4.0f, 4.0f, 4.0f}}) {
    // The factor belongs to the shared data set and is changed before the missile of this pass is
    // made.
    Set().auxData->ZoomFactor = row.zoomFactor;
    MissileClass* missile = NewMissile(Flying(0, 0, -10000, 800, 0, 0));
    MissileSeekerDisplay* display = DisplayOf(missile);
    ASSERT_NE(display, nullptr);
    const float steps[3] = {row.first, row.second, row.third};
    for (const float expected : steps) {
      display->RequestZoom();
      SymbolRecorder r;
      display->Display(&r);
      // The field of view is read after a frame has been drawn for the request. It is held in
      // radians, so dividing by 0.01745329 gives degrees.
      EXPECT_NEAR(display->fov / 0.01745329f, expected, 1e-3f) << row.zoomFactor;
    }
  }
}

TEST_F(MissileDisplayTest, LockOperationsNeedATarget) {
  KindVehicle* launcher = Flying(0, 0, -10000, 800, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  MissileSeekerDisplay* display = DisplayOf(missile);
  ASSERT_NE(display, nullptr);
  // Without a target the request to lock is ignored and the state stays NoLock.
  display->SetLockStateLocked();
  EXPECT_EQ(display->lockState, MissileSeekerDisplay::NoLock);
  auto* entry = new SimTargetEntry(Flying(5000, 0, -10000, 0, 0, 0, 2));
  // The test holds its own reference, so the entry stays valid whatever the missile does with its
  // target, until the Release at the end.
  entry->Reference();
  missile->SetTarget(entry);
  display->SetLockStateLocked();
  EXPECT_EQ(display->lockState, MissileSeekerDisplay::Locked);
  display->SetLockStateTracking();
  EXPECT_EQ(display->lockState, MissileSeekerDisplay::Tracking);
  display->SetLockStateNone();
  EXPECT_EQ(display->lockState, MissileSeekerDisplay::NoLock);
  // Launch closes the display.
  missile->Launch(nullptr);
  // The display pointer taken earlier must not be used after this point.
  EXPECT_EQ(missile->display, nullptr);
  entry->Release();
}

}  // namespace
}  // namespace simtest
