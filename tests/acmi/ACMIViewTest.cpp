// The tape viewer's view without a display: loading, labels and object cycling, the seven camera
// modes (their rotations checked from outside by camera_check.py with numpy), the ground
// clearance, the target view's fault case, and frame capture's small steps.
#include "acmi/view/ACMIView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "TapePlayerFixture.h"
#include "acmi/player/ACMITapePlayer.h"
#include "app/GlobalSettings.h"
#include "graphics/device/DeviceManager.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/Texture.h"
#include "resmgr/ResMgr.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "platform/desktop/GameWindow.h"
#include "platform/files/FileSystem.h"

namespace acmitest {
namespace {

// Drives an ACMIView over a tape of two aircraft and reads back its camera, labels and captured
// pictures. LoadTwo writes the tape into the test's folder, makes the view and gives the entities
// 0 and 1 the label ids 1 and 2, so selecting by id 2 means entity 1. Tests then set a camera mode
// and call Frames, which feeds camera input, updates and draws. Frames leaves the fake clock
// alone, so a test that wants the tape to move must call Play and advance gFakeMs itself.
// Positions are in feet with x north, y east and z down, so a height of 5000 ft is z = -5000.
class ACMIViewTest : public TapePlayerTest {
 protected:
  // Two aircraft: a fighter flying north at 400 ft/s at 5000 ft, and a second one 3000 ft east.
  void LoadTwo(float secondEast = 3000.0f, float cameraZ = -5000.0f, ImageBuffer* surface = nullptr) {
    TapeBuilder tape;
    // The uids 0 and 1 match the positions in the callsign table below. Just the first aircraft
    // takes cameraZ, which lets a test put the camera object below the ground and leave the second
    // one in the air.
    TapeEntity first = Straight(0, TypeOf(gamelayer::aircraft), kTapeAircraft, 0.0f, 20.0f, 0.5f, 400.0f, 0.0f, cameraZ);
    TapeEntity second = Straight(1, TypeOf(gamelayer::aircraft), kTapeAircraft, 0.0f, 20.0f, 0.5f, 400.0f, 0.0f, -5000.0f);
    for (TapePosition& p : second.positions) p.y = secondEast;
    tape.entities = {first, second};
    tape.callsigns = {FlightCallsignEntry{}, FlightCallsignEntry{}};
    std::snprintf(tape.callsigns[0].callsign, sizeof tape.callsigns[0].callsign, "Viper1");
    std::snprintf(tape.callsigns[1].callsign, sizeof tape.callsigns[1].callsign, "Cobra2");
    tape.withCallsigns = true;
    ASSERT_TRUE(tape.Write(folder_ / "view.vhs"));
    view_ = std::make_unique<ACMIView>();
    const int area[4] = {0, 0, 320, 240};
    // Without a surface there is no drawing area either, and the camera is still worked out, which
    // is what most tests here rely on.
    view_->Setup(surface, surface != nullptr ? area : nullptr);
    ASSERT_EQ(view_->InitACMIFile("view.vhs", false), 1);
    view_->SetLabelId(0, 1);
    view_->SetLabelId(1, 2);
  }
  void TearDown() override {
    // The view owns the tape player, so it goes before the base fixture takes down what it set up.
    view_.reset();
    TapePlayerTest::TearDown();
  }
  // Moves and turns are given to the view before its update, once per frame, so n frames add up to
  // n times the input: ten frames with a dpitch of 0.3 ask for 3 radians.
  void Frames(int n, float dx = 0, float dyaw = 0, float dpitch = 0) {
    for (int i = 0; i < n; ++i) {
      view_->AddCameraMove(dx, 0, 0);
      view_->AddCameraTurn(dyaw, dpitch);
      view_->Update();
      view_->Draw();
    }
  }
  // Asks the tape for the camera object's position at the present time and takes the straight
  // distance to the camera. The angles, speed and turn values are filled in by the same call and
  // not used.
  float DistanceToCameraObject() const {
    float x, y, z, yaw, pitch, roll, speed, rate, radius;
    view_->Tape()->Interpolate(view_->CameraObject(), &x, &y, &z, &yaw, &pitch, &roll, &speed, &rate, &radius);
    const float* c = view_->CameraPosition();
    return std::sqrt((c[0] - x) * (c[0] - x) + (c[1] - y) * (c[1] - y) + (c[2] - z) * (c[2] - z));
  }
  // Hides the base fixture's member of the same name, so in these tests view_ means the ACMIView.
  std::unique_ptr<ACMIView> view_;
};

TEST_F(ACMIViewTest, LoadsLabelsAndCyclesThroughListedObjects) {
  LoadTwo();
  EXPECT_TRUE(view_->TapeLoaded());
  EXPECT_STREQ(view_->Label(0)->name, "Viper1 0");
  EXPECT_STREQ(view_->Label(1)->name, "Cobra2 0");
  EXPECT_EQ(view_->GetLabelId(1, ACMIView::kOrbit), 2);
  EXPECT_EQ(view_->GetLabelId(1, ACMIView::kChase), 2);
  EXPECT_EQ(view_->GetLabelId(1, ACMIView::kFixedAngle), -1) << "modes outside the listed range";
  view_->NextCameraObject(1);
  EXPECT_EQ(view_->CameraObject(), 1);
  view_->NextCameraObject(1);
  EXPECT_EQ(view_->CameraObject(), 0) << "wraps to the beginning";
  view_->NextCameraObject(-1);
  EXPECT_EQ(view_->CameraObject(), 1) << "backwards wraps to the end";
  // An id of -1 takes entity 0 off the list, so stepping through the targets finds entity 1 alone
  // and comes back to it.
  view_->SetLabelId(0, -1);
  view_->NextTargetObject(1);
  EXPECT_EQ(view_->TargetObject(), 1);
  view_->NextTargetObject(1);
  EXPECT_EQ(view_->TargetObject(), 1) << "the only listed one stays";
  view_->SelectCameraObjectById(2);
  EXPECT_EQ(view_->CameraObject(), 1);
}

TEST_F(ACMIViewTest, AMissingTapeLeavesTheViewWithoutOneAndLogs) {
  // Has to exist before the load, or the message would be written without being captured.
  LogCapture log;
  ACMIView view;
  view.Setup(nullptr);
  EXPECT_EQ(view.InitACMIFile("missing.vhs", false), 0);
  EXPECT_FALSE(view.TapeLoaded());
  EXPECT_NE(log.Text().find("InitACMIFile() --> Could not load ACMI Tape: missing.vhs."), std::string::npos);
  view.Update();  // nothing to do without a tape
  view.Draw();
}

// Each mode after a second of turning and zooming in; the camera's rotation, angles, position and
// the camera object's and the target's positions go to camera_check.py, which rebuilds the rotation from the angles with
// numpy and checks each mode's rule.
TEST_F(ACMIViewTest, CameraModesKeepTheirLimitsCheckedWithNumpy) {
  LoadTwo();
  view_->Tape()->Play();
  const struct {
    int mode;
    float zoom, turnYaw, turnPitch;
  } cases[] = {
      {ACMIView::kOverhead, 400.0f, 0.05f, 0.3f},    // pitch pushed up and zoomed right in
      {ACMIView::kOverhead, 0.0f, 0.0f, -0.5f},      // pitch pushed down past vertical
      {ACMIView::kOrbit, 100.0f, 0.1f, 0.02f},       // zoomed in to the nearest
      {ACMIView::kFixedAngle, 50.0f, 0.1f, 0.5f},    // pitch pushed past its band
      {ACMIView::kTargetView, 100.0f, 0.0f, 0.0f},   // looking from one at the other
      {ACMIView::kChase, 100.0f, 0.0f, 0.0f},
      {ACMIView::kCockpit, 0.0f, 0.0f, 0.0f},
  };
  std::ostringstream rows;
  // Nine significant digits bring a float back exactly when it is read again, so the script checks
  // the view's own values and not rounded ones.
  rows << std::setprecision(9);
  for (const auto& c : cases) {
    view_->SetCameraMode(c.mode);
    view_->SelectTargetById(2);
    // Ten frames with no time passing, so the camera input builds up while the aircraft stand
    // still.
    Frames(10, c.zoom, c.turnYaw, c.turnPitch);
    // One more update without input, 100 ms later. The positions read below then belong to the
    // same moment as the camera they are checked against.
    gFakeMs += 100;
    view_->Update();
    float x, y, z, yaw, pitch, roll, speed, rate, radius;
    view_->Tape()->Interpolate(0, &x, &y, &z, &yaw, &pitch, &roll, &speed, &rate, &radius);
    const float* p = view_->CameraPosition();
    // A row has 23 numbers: the mode, three angles, the distance, nine for the rotation by rows,
    // then the positions of the camera, its object and the target. The script depends on this
    // order.
    rows << c.mode << ' ' << view_->Yaw() << ' ' << view_->Pitch() << ' ' << view_->Roll() << ' ' << view_->Distance();
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) rows << ' ' << view_->CameraRotation()[i][j];
    }
    rows << ' ' << p[0] << ' ' << p[1] << ' ' << p[2] << ' ' << x << ' ' << y << ' ' << z;
    view_->Tape()->Interpolate(1, &x, &y, &z, &yaw, &pitch, &roll, &speed, &rate, &radius);
    rows << ' ' << x << ' ' << y << ' ' << z << '\n';
    EXPECT_TRUE(std::isfinite(view_->Yaw()) && std::isfinite(view_->Pitch())) << c.mode;
  }
  const std::string path = folder_ / "cameras.txt";
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // script opens it.
  std::ofstream(path) << rows.str();
  const std::string report =
      testsupport::RunTool(std::string("/usr/bin/python3 ") + CALIX_TEST_SOURCE + "/camera_check.py '" + path + "'");
  // The number is the count of cases in the table above and changes with it.
  EXPECT_EQ(report, "ok 7\n");
}

TEST_F(ACMIViewTest, EveryOrbitingModeStaysFiftyFeetAway) {
  LoadTwo();
  view_->Tape()->Play();
  for (const int mode : {ACMIView::kOrbit, ACMIView::kFixedAngle, ACMIView::kTargetView, ACMIView::kChase}) {
    view_->SetCameraMode(mode);
    // Thirty frames of 1000 ask for far more than the distance there is, so the camera has to come
    // to rest at the limit instead of passing through the object.
    Frames(30, 1000.0f);
    EXPECT_EQ(view_->Distance(), ACMIView::kNearest) << mode;
    // Measured from the positions as well, since the stored distance could be right while the
    // camera stands elsewhere. The 0.1 ft allows for rounding.
    EXPECT_GE(DistanceToCameraObject(), 49.9f) << mode;
  }
  view_->SetCameraMode(ACMIView::kOverhead);
  Frames(60, 1000.0f);
  EXPECT_EQ(view_->Distance(), ACMIView::kOverheadNearest) << "zooming in stops 1000 ft away";
  EXPECT_NEAR(DistanceToCameraObject(), 1000.0f, 0.5f);
}

TEST_F(ACMIViewTest, ACameraObjectUnderTheTerrainGetsACameraAboveTheGround) {
  LoadTwo(3000.0f, 200.0f);  // 200 ft below the surface
  // Taken at the origin because the tape isn't played here, so the first aircraft stays at its
  // starting point.
  const float ground = view_->Viewpoint()->GetGroundLevel(0.0f, 0.0f);
  for (const int mode : {ACMIView::kCockpit, ACMIView::kFree, ACMIView::kOrbit}) {
    view_->SetCameraMode(mode);
    Frames(2);
    // With z pointing down, higher means smaller, so a camera above the ground has a z no greater
    // than the ground's less the clearance.
    EXPECT_LE(view_->CameraPosition()[2], ground - ACMIView::kGroundClearance + 1e-3f) << mode;
  }
}

// The target view with the camera object as its own target, and with a target standing where the
// camera object stands (a missile on its rail), both place the camera as the orbit mode does.
TEST_F(ACMIViewTest, TargetViewWithoutALineToLookAlongOrbits) {
  for (const float east : {3000.0f, 0.0f}) {
    LoadTwo(east);
    view_->SetCameraMode(ACMIView::kOrbit);
    // Turns the orbit away from where it starts, by about 0.6 in yaw over three frames, so the
    // target view can't match it merely by using starting angles.
    Frames(3, 0.0f, 0.2f, -0.1f);
    // Copied out because CameraPosition gives a pointer to the view's own numbers, which change in
    // the next mode.
    const float orbit[3] = {view_->CameraPosition()[0], view_->CameraPosition()[1], view_->CameraPosition()[2]};
    const float orbitYaw = view_->Yaw(), orbitPitch = view_->Pitch();
    view_->SetCameraMode(ACMIView::kTargetView);
    // Id 1 is entity 0, the camera object. In the second round the other aircraft is 0 ft east and
    // so at the very same place, which also leaves no direction between the two.
    if (east != 0.0f) view_->SelectTargetById(1);  // itself
    else view_->SelectTargetById(2);                // the other, at the same place
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(view_->CameraPosition()[i], orbit[i], 1e-2f) << east << " axis " << i;
    EXPECT_FLOAT_EQ(view_->Yaw(), orbitYaw);
    EXPECT_FLOAT_EQ(view_->Pitch(), orbitPitch);
    // The old view and its tape go before LoadTwo writes the same file again.
    view_.reset();
  }
}

TEST_F(ACMIViewTest, TheChaseOffsetConvergesByTheFrameStepTimesPointTwoNine) {
  LoadTwo();
  view_->Tape()->Play();
  view_->SetCameraMode(ACMIView::kChase);
  gFakeMs += 100;
  view_->Update();  // the first frame measures no step
  for (int i = 0; i < 5; ++i) {
    // Must be read before the update, as the rule gives the new offset from the old one.
    const float before = view_->Offset()[0];
    gFakeMs += 50;
    view_->Update();
    // Follows the view's rule of counting a missing step as 0.1 s. With a step of 0.05 s the
    // offset closes 0.05 x 0.29 = 0.0145 of the gap, so from 0 towards -500 it would move to
    // -7.25.
    const float k = view_->Tape()->LastFrameStep() > 0 ? view_->Tape()->LastFrameStep() : 0.1f;
    const float wanted = -500.0f;  // forward (north) x distance x scale
    EXPECT_NEAR(view_->Offset()[0], before + (wanted - before) * k * 0.29f, 1e-3f) << i;
  }
}

TEST_F(ACMIViewTest, FrameCaptureSwitchesTheTapeToSmallSteps) {
  LoadTwo();
  EXPECT_FALSE(view_->Tape()->SmallStepMode());
  // One call switches both the capture and the tape's small steps, and the second call below has
  // to bring back the normal steps.
  view_->ToggleFrameCapture();
  EXPECT_TRUE(view_->FrameCapture());
  EXPECT_TRUE(view_->Tape()->SmallStepMode());
  view_->ToggleFrameCapture();
  EXPECT_FALSE(view_->Tape()->SmallStepMode());
}

long long gWallSecond = 0;
// Gives the view a wall clock that the test moves by hand, apart from the fake clock that moves
// the tape. The pictures are counted by this one.
long long WallClock() { return gWallSecond; }

// Two seconds of captured frames at 30 a second, on a headless display: one picture a second,
// each a 24-bit BMP as ImageMagick reads it.
TEST_F(ACMIViewTest, TwoSecondsOfFrameCaptureGiveAtMostTwoPictures) {
  platform::SetMainThread();
  if (!TheDeviceManager.IsSetUp()) TheDeviceManager.Setup();
  ASSERT_TRUE(TheDeviceManager.IsSetUp()) << "no OpenGL 3.3 device (Mesa's EGL surfaceless platform)";
  platform::WindowOptions options;
  options.clientWidth = 640;
  options.clientHeight = 480;
  auto window = platform::Window::Create(options, nullptr);
  DisplayDevice device;
  device.Setup(0, 0, 640, 480, 16, false, false, window.get(), true);
  const std::string data = CALIX_SAMPLE_DATA, objects = data + "/terrdata/objects";
  ResExit();
  // The working directory belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  const std::filesystem::path savedDirectory = std::filesystem::current_path();
  std::filesystem::current_path(data);
  ASSERT_EQ(ResInit(nullptr), 1);
  ResCreatePath(data.c_str(), false);
  ResAddPath((data + "/Art").c_str(), true);
  ResAddPath(objects.c_str(), false);
  ResSetDirectory(data.c_str());
  // Needs the device's context, so it comes after the device's setup. Its cleanup at the end comes
  // before the device's for the same reason.
  Texture::SetupForDevice(device.Context(), objects.c_str());
  {
    // Lives in a block of its own so that it is gone before the textures and the device are
    // cleaned up.
    ImageBuffer surface;
    ASSERT_TRUE(surface.Setup(&device, 640, 480, ImageBuffer::kSystemRender));
    const std::string savedData = gFolders.data;
    // The pictures go into the UI folder under the data folder. Pointing that at the test's own
    // folder keeps them out of the sample data and makes them countable.
    gFolders.data = folder_.Path();
    LoadTwo(3000.0f, -5000.0f, &surface);
    ASSERT_NE(view_->Renderer(), nullptr);
    view_->SetFrameClock(WallClock);
    view_->Tape()->Play();
    view_->ToggleFrameCapture();
    for (int frame = 0; frame < 60; ++frame) {
      // Whole-number division gives 0 for the frames 0 to 29 and 1 for 30 to 59, so the sixty
      // frames fall into two wall seconds. The tape meanwhile moves by 33 ms a frame.
      gWallSecond = 1798700000 + frame / 30;
      gFakeMs += 33;
      view_->Update();
      view_->Draw();
    }
    view_->ToggleFrameCapture();
    ASSERT_NE(view_->Tape()->GetEntityData(1)->drawable, nullptr);
    EXPECT_TRUE(view_->Tape()->GetEntityData(1)->drawable->InDisplayList()) << "the tape's models are in the view's scene";
    EXPECT_EQ(view_->Tape()->GetEntityData(1)->drawable->ParentList() != nullptr, true);
    const auto pictures = platform::fs::ListDirectory(folder_ / "UI");
    EXPECT_EQ(pictures.size(), 2u);
    for (const auto& picture : pictures) {
      const std::string report = testsupport::RunTool("/usr/bin/identify -format '%m %w %h %[channels] %z' '" +
                                                      (folder_ / "UI") + "/" + picture.name + "'");
      EXPECT_EQ(report, "BMP3 640 480 srgb 8") << picture.name;
      // The tool reports 8 bits for each channel, which doesn't show how wide a pixel is in the
      // file. The low byte of a BMP's bits per pixel is at offset 28.
      EXPECT_EQ(testsupport::ReadBytes((folder_ / "UI") + "/" + picture.name)[28], 24) << "bits per pixel";
    }
    // The view draws on the surface, so it has to go before the surface does at the end of this
    // block.
    view_.reset();
    gFolders.data = savedData;
  }
  Texture::CleanupForDevice();
  ResExit();
  std::filesystem::current_path(savedDirectory);
  device.Cleanup();
}

}  // namespace
}  // namespace acmitest
