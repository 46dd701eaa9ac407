// The targeting pod: its record whatever index it is given, the field-of-view ring in both
// avionics settings, the gimbal limits with and without the data-compatibility switch, designation
// and its messages, tracking, the look-up on a vehicle, and its MFD picture in the three states
// rasterised headless and compared by ImageMagick with reference images
// (CALIX_POD_GOLDEN_OUT=1 writes new references).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "EoSensorTestSupport.h"
#include "ExternalTool.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/SensorsRegistration.h"
#include "sim/sensors/Visual.h"
#include "vu/base/VuTime.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.017453292f;

// A display that rasterises its lines and points onto a small white-on-black picture.
class RasterDisplay : public Display2D {
 public:
  static constexpr int kSize = 128;
  RasterDisplay() : pixels_(kSize * kSize, 0) {
    xRes = yRes = kSize;
    Setup();
  }
  void StartFrame() override {}
  // Clearing does nothing, so whatever is drawn stays in the picture. A fresh picture needs a new
  // display, whose constructor sets every pixel to 0.
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float px, float py, float) override { Plot(static_cast<int>(px), static_cast<int>(py)); }
  void PixelLine(float px0, float py0, float px1, float py1, float, float) override {
    const float dx = px1 - px0, dy = py1 - py0;
    // One step more than the longer axis keeps neighbouring plots less than a pixel apart, so the
    // line has no gaps. From (0, 0) to (10, 4) there are 11 steps and 12 plots. The added 1 also
    // keeps the division below from being by zero when both ends coincide.
    const int steps = static_cast<int>(std::fmax(std::fabs(dx), std::fabs(dy))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Plot(static_cast<int>(std::lround(px0 + t * dx)), static_cast<int>(std::lround(py0 + t * dy)));
    }
  }
  uint32_t GetColor() override { return colour_; }
  void SetColor(uint32_t colour) override { colour_ = colour; }
  void WritePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kSize << ' ' << kSize << "\n255\n";
    for (const uint8_t v : pixels_) {
      // The picture holds one grey byte per pixel, while the P6 format wants three, so the value
      // is repeated for red, green and blue.
      const char rgb[3] = {static_cast<char>(v), static_cast<char>(v), static_cast<char>(v)};
      out.write(rgb, 3);
    }
  }

 private:
  void Plot(int x, int y) {
    // Pixels outside the picture are dropped, so a page may draw past the edges without writing
    // outside the vector. The colour plays no part: whatever SetColor was given, a plotted pixel
    // is 255.
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) pixels_[static_cast<size_t>(y * kSize + x)] = 255;
  }
  std::vector<uint8_t> pixels_;
  uint32_t colour_ = 0xFFFFFFFFu;
};

class LaserPodTest : public EoSensorTest {
 protected:
  void TearDown() override {
    // The gimbal test ends on a case with the switch off; it is a global, so it is turned on again
    // for the tests that follow.
    g_bRP5DataCompatiblity = true;
    EoSensorTest::TearDown();
  }
};

TEST_F(LaserPodTest, TheFactoryGivesEveryPodTheVisualRecordFiveAndTheEyeItsOwnIndex) {
  KindVehicle* aircraft = Platform(0, 0, -10000);
  SimVehicleHooks hooks;
  AddSensorsVehicleHooks(hooks);
  ASSERT_NE(hooks.makeSensor, nullptr);
  // The pod is asked for with index 0 and still gets the record with the 60000 range. The eye
  // below is asked for with index 1 and gets a different one, with 20000, so there the index does
  // count.
  auto pod = hooks.makeSensor(aircraft, SensorKind::laserPod, 0);
  auto* laserPod = dynamic_cast<LaserPodClass*>(pod.get());
  ASSERT_NE(laserPod, nullptr);
  ASSERT_NE(laserPod->Data(), nullptr);
  EXPECT_EQ(laserPod->Data()->nominalRange, 60000.0f);
  EXPECT_TRUE(laserPod->IsLaserPod());
  EXPECT_EQ(laserPod->Type(), SimSensor::kVisual);
  EXPECT_EQ(laserPod->mode, 1);
  EXPECT_EQ(laserPod->fov, LaserPodClass::kWide);
  auto eye = hooks.makeSensor(aircraft, SensorKind::visual, 1);
  ASSERT_NE(dynamic_cast<VisualClass*>(eye.get()), nullptr);
  EXPECT_EQ(dynamic_cast<VisualClass*>(eye.get())->Data()->nominalRange, 20000.0f);
  EXPECT_FALSE(eye->IsLaserPod());
  EXPECT_EQ(hooks.makeSensor(aircraft, SensorKind::irst, 1)->Type(), SimSensor::kIRST);
}

TEST_F(LaserPodTest, TheFieldOfViewStepsInARingWithRealisticAvionicsAndAlternatesWithout) {
  LaserPodClass pod(5, Platform(0, 0, -10000));
  // With realistic avionics the ring is kWideRealistic, kMedium, kNarrow and back. The two fields
  // of view outside that ring also have a way in: kThreeDegrees goes to kWideRealistic and kWide
  // to kMedium. Without them kWide and kThreeDegrees alternate, and kNarrow falls back to kWide.
  const struct {
    bool realistic;
    float from, to;
  } cases[] = {
      {true, LaserPodClass::kWideRealistic, LaserPodClass::kMedium},
      {true, LaserPodClass::kMedium, LaserPodClass::kNarrow},
      {true, LaserPodClass::kNarrow, LaserPodClass::kWideRealistic},
      {true, LaserPodClass::kThreeDegrees, LaserPodClass::kWideRealistic},
      {true, LaserPodClass::kWide, LaserPodClass::kMedium},
      {false, LaserPodClass::kWide, LaserPodClass::kThreeDegrees},
      {false, LaserPodClass::kThreeDegrees, LaserPodClass::kWide},
      {false, LaserPodClass::kNarrow, LaserPodClass::kWide},
  };
  for (const auto& c : cases) {
    SetRealisticAvionics(c.realistic);
    pod.fov = c.from;
    pod.StepFOV();
    EXPECT_EQ(pod.fov, c.to) << c.realistic << " from " << c.from;
  }
  SetRealisticAvionics(true);
  // The constructor reads the avionics setting, so a pod built after the switch starts on the
  // realistic wide field.
  EXPECT_EQ(LaserPodClass(5, Platform(0, 0, -10000)).fov, LaserPodClass::kWideRealistic);
}

TEST_F(LaserPodTest, TheGimbalLimitsFollowTheMountingOrTheFreeCone) {
  // With the switch on, the elevation limit depends on azimuth: at -45 degrees 30 is cut to 20, at
  // 60 degrees 70 is cut to 60, and at 170 degrees -10 is pushed down to -30. The pair around -90
  // degrees pins the edge of a sector to within 2e-7 radians. With it off, 50 degrees is cut to
  // 35, while azimuth 170 is reported as limited with its elevation unchanged.
  const struct {
    bool compatible;
    float az, el;
    bool limited;
    float elAfter;
  } cases[] = {
      {true, -45 * kDeg, 30 * kDeg, true, 0.3490658f},
      {true, 170 * kDeg, -10 * kDeg, true, -0.52359873f},
      {true, 130 * kDeg, -10 * kDeg, false, -10 * kDeg},
      {true, -1.5707963f, 10 * kDeg, true, 0.0f},
      {true, -1.5707961f, 10 * kDeg, false, 10 * kDeg},
      {true, 60 * kDeg, 70 * kDeg, true, 1.0471975f},
      {true, 60 * kDeg, 50 * kDeg, false, 50 * kDeg},
      {false, 0.0f, 50 * kDeg, true, 0.6108652f},
      {false, 0.0f, -20 * kDeg, false, -20 * kDeg},
      {false, 170 * kDeg, -20 * kDeg, true, -20 * kDeg},
  };
  for (const auto& c : cases) {
    g_bRP5DataCompatiblity = c.compatible;
    LaserPodClass pod(5, Platform(0, 0, -10000));
    // LimitGimbal changes its arguments in place, so it gets copies and the case's own angles stay
    // available for the comparisons.
    float az = c.az, el = c.el;
    EXPECT_EQ(pod.LimitGimbal(az, el), c.limited) << c.compatible << ' ' << c.az << ' ' << c.el;
    EXPECT_NEAR(el, c.elAfter, 1e-6f) << c.compatible << ' ' << c.az << ' ' << c.el;
    EXPECT_EQ(az, c.az);
    // Only angles left alone point the seeker.
    EXPECT_EQ(pod.SeekerAz(), c.limited ? 0.0f : c.az);
    EXPECT_EQ(pod.SeekerEl(), c.limited ? 0.0f : c.el);
  }
}

TEST_F(LaserPodTest, DesignationLocksWhatThePodSeesAndAnnouncesEachChange) {
  LaserPodClass pod(5, Platform(0, 0, -10000));
  HotTarget* first = Target(20000, 0, 0, Kind::ground);
  HotTarget* second = Target(20000, 500, 0, Kind::ground);
  SimTargetEntry* a = EntryOn(first, 22000.0f, 0.5f, 0.0f, 0.0f, -0.4f);
  SimTargetEntry* b = EntryOn(second, 22000.0f, 0.5f, 0.0f, 0.02f, -0.4f);
  // The same object as in b, but at 70000, beyond the 60000 range of the pod's record.
  SimTargetEntry* far = EntryOn(second, 70000.0f, 0.5f, 0.0f, 0.02f, -0.4f);
  auto sent = [&] { return SentMessages(); };
  // Messages are counted as differences from a count taken just before each step, so those sent
  // earlier do not matter.
  uint32_t before = sent();
  pod.SetDesiredTarget(a);
  EXPECT_EQ(pod.CurrentTarget(), a);
  EXPECT_EQ(sent() - before, 1u);  // state 1 for the first
  EXPECT_EQ(pod.Exec(nullptr), nullptr);  // locked, not yet tracking
  EXPECT_EQ(pod.UpdateTracking(), 1);
  EXPECT_EQ(pod.Exec(nullptr), a);
  before = sent();
  pod.SetDesiredTarget(a);
  // Designating the target already locked is no change, so nothing is announced.
  EXPECT_EQ(sent() - before, 0u);
  before = sent();
  pod.SetDesiredTarget(b);
  EXPECT_EQ(pod.CurrentTarget(), b);
  EXPECT_EQ(sent() - before, 2u);  // 0 for the first, 1 for the second
  // Beyond range: the lock and tracking go, the stop is announced all the same.
  before = sent();
  pod.SetDesiredTarget(far);
  EXPECT_EQ(pod.CurrentTarget(), nullptr);
  EXPECT_EQ(pod.tracking, 0);
  // The single message is the stop for the second target; the refused one is not announced.
  EXPECT_EQ(sent() - before, 1u);
  EXPECT_EQ(pod.UpdateTracking(), 0);
}

TEST_F(LaserPodTest, FindLaserPodTakesTheFirstPodOfTheSensorArray) {
  EXPECT_EQ(FindLaserPod(nullptr), nullptr);
  KindVehicle* aircraft = Platform(0, 0, -10000);
  EXPECT_EQ(FindLaserPod(aircraft), nullptr);
  aircraft->SetSensorSlots(4);
  // Slot 0 holds a sensor that is no pod and slot 1 stays empty, so the search has to pass both
  // before it reaches the pod in slot 2. The pod in slot 3 shows that the first one wins.
  aircraft->SetSensor(0, std::make_unique<VisualClass>(1, aircraft));
  auto pod = std::make_unique<LaserPodClass>(5, aircraft);
  // The address is kept before the move, because the unique_ptr is null afterwards.
  LaserPodClass* expected = pod.get();
  aircraft->SetSensor(2, std::move(pod));
  aircraft->SetSensor(3, std::make_unique<LaserPodClass>(5, aircraft));
  EXPECT_EQ(FindLaserPod(aircraft), expected);
  aircraft->SetSensorSlots(0);
}

TEST_F(LaserPodTest, AsTheSensorOfInterestThePodLooksFromItsPlatformAtTheLookAtPoint) {
  KindVehicle* aircraft = Platform(1000, 2000, -12000);
  LaserPodClass pod(5, aircraft);
  pod.DisplayInit(nullptr);
  EXPECT_EQ(pod.lookAtX, 1000.0f);
  EXPECT_EQ(pod.lookAtY, 2000.0f);
  EXPECT_EQ(pod.lookAtZ, -12000.0f);
  EXPECT_EQ(pod.Renderer(), nullptr) << "no viewpoint: no TV view";
  pod.lookAtX = 31000.0f;
  pod.lookAtY = -18000.0f;
  pod.lookAtZ = 0.0f;
  // Not the sensor of interest: the fire control computer's line of sight stays.
  pod.losAzimuth = 0.25f;
  pod.RenderView();
  EXPECT_EQ(pod.losAzimuth, 0.25f);
  pod.SetSOI(true);
  pod.losRoll = 0.3f;
  pod.RenderView();
  // Look-at point minus platform: 31000 - 1000, -18000 - 2000 and 0 - (-12000). North 30000 and
  // east -20000 give an azimuth of about -33.7 degrees. As z grows downwards, 12000 below at 36056
  // ft across gives an elevation of about -18.4 degrees. The 0.1 under the root keeps the quotient
  // finite when the point is straight below.
  const double dx = 30000.0, dy = -20000.0, dz = 12000.0;
  EXPECT_NEAR(pod.losAzimuth, std::atan2(dy, dx), 1e-6);
  EXPECT_NEAR(pod.losElevation, std::atan(-dz / std::sqrt(dx * dx + dy * dy + 0.1)), 1e-6);
  // The roll of 0.3 set before the call must be overwritten, not kept.
  EXPECT_EQ(pod.losRoll, 0.0f);
}

// The page in the three states (no lock, locked pulsing box, point track) without realistic
// avionics, and the point track with them.
TEST_F(LaserPodTest, ThePodsPageInItsThreeStatesMatchesTheReferencePictures) {
  KindVehicle* aircraft = Platform(0, 0, -10000);
  HotTarget* target = Target(20000, 0, 0, Kind::ground);
  const struct {
    const char* name;
    bool realistic, locked, tracking;
  } cases[] = {
      {"pod_no_lock", false, false, false},
      {"pod_locked_pulsing", false, true, false},
      {"pod_point_track", false, true, true},
      {"pod_point_track_realistic", true, true, true},
  };
  const std::string folder = testing::TempDir();
  // The box pulses with this clock, so it is held at a fixed value; otherwise the picture would
  // differ from run to run.
  vuxRealTime = 0x400 + 512;  // falling, half way: half-size 0.375
  for (const auto& c : cases) {
    SetRealisticAvionics(c.realistic);
    LaserPodClass pod(5, aircraft);
    pod.SetSeekerPos(0.3f, -0.2f);
    if (c.locked) pod.SetDesiredTarget(EntryOn(target, 22000.0f, 0.5f, 0.0f, 0.0f, -0.4f));
    // Checked before drawing, so that a failed designation is reported as such and not as a
    // picture that differs.
    ASSERT_EQ(pod.CurrentTarget() != nullptr, c.locked) << c.name;
    if (c.tracking) pod.UpdateTracking();
    RasterDisplay raster;
    pod.Display(&raster);
    const std::string ours = folder + c.name + ".ppm";
    raster.WritePpm(ours);
    const std::string golden = std::string(POD_GOLDEN_FOLDER) + "/" + c.name + ".png";
    // With the variable set and not empty, the run writes the reference from its own picture and
    // skips the comparison for that case.
    if (const char* out = std::getenv("CALIX_POD_GOLDEN_OUT"); out != nullptr && *out != '\0') {
      testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
      continue;
    }
    // The AE metric is the number of differing pixels, so "0" demands an exact match and a single
    // wrong pixel gives "1". The tool prints the number on stderr, hence the redirection, and the
    // closing true hides its exit status, which is not zero when the pictures differ.
    const std::string differing =
        testsupport::RunTool("/usr/bin/compare -metric AE '" + ours + "' '" + golden + "' null: 2>&1; true");
    EXPECT_EQ(differing, "0") << c.name;
  }
  // The clock is a global, so it is put back to zero for the tests that follow.
  vuxRealTime = 0;
}

}  // namespace
}  // namespace simtest
