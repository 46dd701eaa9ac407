// The cockpit and outside cameras: the eye point, zoom limits, the chase camera's limits, dead zone
// and roll, the tower's narrow view, the fly-by after an ejection, and the head tracker's choice
// of panel.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OTWViewTestSupport.h"
#include "sim/airframe/AeroData.h"
#include "sim/cockpit/CameraMath.h"
#include "sim/cockpit/HeadPanelSwitch.h"
#include "sim/core/objects/SimDriver.h"
#include "app/ConfigVars.h"
#include "sim/core/objects/SimGeometry.h"
#include "graphics/otw/DrawableObject.h"
#include <memory>
#include <utility>
#include <vector>

namespace viewtest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Multiplying turns degrees into radians, 75 into 1.309; dividing turns radians back.
constexpr float kDeg = kPi / 180.0f;

using simtest::Kind;
using simtest::KindVehicle;
using CamerasTest = ViewTest;

// An ejected pilot.
class Pilot : public SimVehicleClass {
 public:
  explicit Pilot(uint16_t type) : SimVehicleClass(type) {}
  // This answer is the one thing that sets the class apart from a plain vehicle of the given type.
  bool IsEject() const override { return true; }
};

// The range is negative because the camera sits behind the object. A step divides or multiplies by
// 1.2: -75 becomes -62.5 and -100 becomes -120. The limits cut a step short: -55 / 1.2 would be
// -45.8 and stops at -50, and -45000 x 1.2 would be -54000 and stops at -50000.
TEST_F(CamerasTest, ZoomStaysBetween50And50000Feet) {
  struct Case {
    bool in;
    float from, to;
  };
  for (const Case& c : {Case{true, -55.0f, -50.0f}, Case{true, -75.0f, -62.5f}, Case{true, -50.0f, -50.0f},
                        Case{false, -45000.0f, -50000.0f}, Case{false, -100.0f, -120.0f}, Case{false, -50000.0f, -50000.0f}}) {
    OTWDriver.chaseRange = c.from;
    c.in ? OTWDriver.ZoomIn() : OTWDriver.ZoomOut();
    EXPECT_FLOAT_EQ(OTWDriver.chaseRange, c.to) << (c.in ? "in from " : "out from ") << c.from;
  }
}

TEST_F(CamerasTest, TheChaseCameraTurnsAtMost75DegreesTheOrbitWraps) {
  Outside(OTWDriverClass::ModeChase, player);
  OTWDriver.azDir = 1.0f;
  OTWDriver.elDir = -1.0f;
  // Ten seconds of full input, more than enough to reach both limits; 1.309 radians is 75 degrees.
  for (int i = 0; i < 20; ++i) OTWDriver.OutsideCamera(0.5f);
  EXPECT_FLOAT_EQ(OTWDriver.chaseAz, 1.309f);
  EXPECT_FLOAT_EQ(OTWDriver.chaseEl, -1.309f);
  OTWDriver.viewMode = OTWDriverClass::ModeOrbit;
  // Only the azimuth goes back to 0. The elevation goes on from the chase limit of -1.309, so the
  // last check needs at least as much again.
  OTWDriver.chaseAz = 0.0f;
  float widest = 0.0f;
  for (int i = 0; i < 20; ++i) {
    OTWDriver.OutsideCamera(0.5f);
    widest = std::max(widest, OTWDriver.chaseAz);
    EXPECT_LE(std::fabs(OTWDriver.chaseAz), kPi + 1e-5f);
  }
  // The wrap check inside the loop would also pass for a camera that never moved, so this one
  // makes sure the azimuth went well beyond the chase limit.
  EXPECT_GT(widest, 2.5f);
  EXPECT_LT(OTWDriver.chaseEl, -1.309f * 2) << "no elevation limit in orbit";
}

TEST_F(CamerasTest, TheChaseCameraIgnoresLessThan5FeetAndRollsTheShortWay) {
  // Level at 10000 ft heading north: the goal is 75 ft behind and 10 ft above.
  player->SetYPR(0.0f, 0.0f, 0.0f);
  Outside(OTWDriverClass::ModeChase, player);
  OTWDriver.chaseRange = -75.0f;
  OTWDriver.frameTimeMs = 500;  // k = 0.5
  OTWDriver.cameraOffset[0] = -75.0 - 4.0;  // 4 ft short: stays
  OTWDriver.cameraOffset[1] = 0.0;
  OTWDriver.cameraOffset[2] = -10.0 + 6.0;  // 6 ft off: moves by 0.5 x 0.59 of it
  // The smoothing takes its step from frameTimeMs, not from this argument: the results below fit k
  // = 0.5 and not 0.05.
  OTWDriver.OutsideCamera(0.05f);
  EXPECT_DOUBLE_EQ(OTWDriver.cameraOffset[0], -79.0);
  // The dead zone holds for each axis by itself: in the same call the first axis stays and the
  // third moves from -4 to -4 - 1.77 = -5.77.
  EXPECT_NEAR(OTWDriver.cameraOffset[2], -4.0 - 0.5 * 0.59 * 6.0, 1e-6);
  // The camera looks at the focus point from behind and above.
  float pitch, roll, yaw;
  // The angles come out as pitch, roll, yaw, while SetYPR takes yaw, pitch, roll; the two orders
  // are easy to mix up.
  MatrixToAngles(OTWDriver.cameraRot, &pitch, &roll, &yaw);
  EXPECT_NEAR(yaw, 0.0f, 1e-5);
  EXPECT_LT(pitch, 0.0f);
  // Rolling from 170 to -170 degrees: the camera follows through 180, not back through 0.
  OTWDriver.chaseRoll = 170.0f * kDeg;
  player->SetYPR(0.0f, 0.0f, -170.0f * kDeg);
  OTWDriver.OutsideCamera(0.05f);
  // The short way is 20 degrees, of which 0.275 is covered, giving 175.5. Taking the plain
  // difference of -340 degrees would turn the camera back to 76.5.
  EXPECT_NEAR(OTWDriver.chaseRoll, (170.0f + 0.5f * 0.55f * 20.0f) * kDeg, 1e-4);
  player->SetYPR(0.0f, 0.0f, -100.0f * kDeg);
  // Each step leaves 0.725 of the error, so after 40 steps next to nothing remains of the 84.5
  // degrees. The result must also read -100 and not 260, which shows that the roll is wrapped when
  // it passes 180.
  for (int i = 0; i < 40; ++i) OTWDriver.OutsideCamera(0.05f);
  EXPECT_NEAR(OTWDriver.chaseRoll, -100.0f * kDeg, 1e-3);
}

// The view narrows by 5 degrees per nautical mile, from 15 at no distance down to a floor of 5; at
// 60000 ft the straight line would already be below zero. Distance is measured over the ground: in
// the first case the object is 2950 ft higher than the tower and still gets the full 15 degrees.
TEST_F(CamerasTest, TheTowerShowsTenDegreesAtOneMile) {
  struct Case {
    double east;
    float degrees;
    bool inRange;
  };
  for (const Case& c : {Case{0.0, 15.0f, true}, Case{6076.21, 10.0f, true}, Case{12152.422, 5.0f, true},
                        Case{60000.0, 5.0f, true}, Case{91143.164 + 10.0, 5.0f, false}}) {
    SCOPED_TRACE(c.east);
    const double tower[3] = {1000.0, 2000.0 + c.east, -50.0}, object[3] = {1000.0, 2000.0, -3000.0};
    double offset[3];
    float fov = 0.0f;
    // Beyond 91143 ft, 15 nautical miles, the return value is false, but the angle and the offset
    // are filled in all the same. The offset points from the object to the tower, so its height is
    // -50 - (-3000) = 2950.
    EXPECT_EQ(OTWDriverClass::TowerGeometry(tower, object, offset, &fov), c.inRange);
    EXPECT_NEAR(fov / kDeg, c.degrees, 1e-3);
    EXPECT_DOUBLE_EQ(offset[1], c.east);
    EXPECT_DOUBLE_EQ(offset[2], 2950.0);
  }
}

TEST_F(CamerasTest, TheCockpitEyeSitsAtTheAircraftsEyePoint) {
  // The eye point belongs to the airframe's aerodynamic data, which is reached through a const
  // pointer. The three distances differ, so a mixed-up axis would show.
  auto& aux = const_cast<AuxAeroData&>(*player->theAirframe->auxaeroData);
  aux.EyeFromCGfwd = 12.0f;
  aux.EyeFromCGup = 3.0f;
  aux.EyeFromCGleft = 1.0f;
  player->SetYPR(kPi / 2.0f, 0.0f, 0.0f);  // heading east
  Outside(OTWDriverClass::ModeHud, player);
  // CockpitCamera uses the rotation stored by this call, so it must be repeated after every change
  // of attitude or view object and before the camera runs.
  OTWDriver.UpdateViewObjectRotation();
  OTWDriver.CockpitCamera(0.05f);
  // 12 ft forward (east), 1 ft left (north), 3 ft up.
  EXPECT_NEAR(OTWDriver.cameraOffset[0], 1.0, 1e-5);
  // X is north, Y is east and Z points down. The offset is counted from the focus point, which is
  // the aircraft itself here.
  EXPECT_NEAR(OTWDriver.cameraOffset[1], 12.0, 1e-5);
  EXPECT_NEAR(OTWDriver.cameraOffset[2], -3.0, 1e-5);
  EXPECT_DOUBLE_EQ(OTWDriver.focusPoint[2], player->ZPos()) << "10000 ft up: not moved";
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(OTWDriver.cameraRot[r][c], OTWDriver.viewObjectRot[r][c]);
  }
  // Another object's eye is 15 ft forward and 3 ft up.
  KindVehicle* other = NewVehicle(Kind::aircraft);
  other->SetPosition(0.0, 0.0, -5000.0);
  OTWDriver.SetViewObject(other);
  OTWDriver.UpdateViewObjectRotation();
  OTWDriver.CockpitCamera(0.05f);
  // The 12, 3 and 1 ft set above belong to the player and must not leak into this object, which
  // gets the fixed 15 and 3.
  EXPECT_NEAR(OTWDriver.cameraOffset[0], 15.0, 1e-5);
  EXPECT_NEAR(OTWDriver.cameraOffset[2], -3.0, 1e-5);
  // Orbiting the pilot's eye instead of the centre adds the eye point.
  OTWDriver.SetViewObject(player);
  OTWDriver.viewMode = OTWDriverClass::ModeOrbit;
  OTWDriver.chaseRange = -75.0f;
  OTWDriver.UpdateViewObjectRotation();
  OTWDriver.OutsideCamera(0.05f);
  // The camera's place is noted with the orbit around the centre, then again around the eye with
  // nothing else changed. The orbit's own distance drops out of the difference, leaving the 12 ft
  // that the eye lies forward, which is east here.
  const double centre = OTWDriver.cameraOffset[1];
  OTWDriverClass::orbitAtEye = 1;
  OTWDriver.OutsideCamera(0.05f);
  EXPECT_NEAR(OTWDriver.cameraOffset[1] - centre, 12.0, 1e-4);
}

// The parent aircraft flies north at 300 ft/s, and the fly-by point is put one second ahead of it
// and 500 ft up, which is minus 500 in Z. The time-out is the clock plus 5000 ms: 10000 gives
// 15000.
TEST_F(CamerasTest, AfterEjectionTheFlybyStarts500FeetAboveTheAircraftFor5Seconds) {
  auto* pilot = new Pilot(simtest::TypeOf(simtest::fighter));
  ASSERT_EQ(vuDatabase->SilentInsert(pilot), 1);
  pilot->SetPosition(player->XPos(), player->YPos(), player->ZPos() + 20.0);
  // The lambda below captures nothing, so it can reach this variable only because it is static.
  static AircraftClass* abandoned = nullptr;
  abandoned = player;
  player->SetDelta(300.0f, 0.0f, 0.0f);
  player->SetYPR(0.0f, 0.0f, 0.0f);
  OTWDriverClass::ejectedPilotParent = [](SimBaseClass*) -> VuEntity* { return abandoned; };
  Outside(OTWDriverClass::Mode2DCockpit, player);
  gSimElapsedMs = 10000;
  OTWDriver.StartEjectCamera(pilot, 0);
  EXPECT_EQ(OTWDriver.viewObject, pilot);
  EXPECT_EQ(OTWDriver.previousViewObject, player);
  EXPECT_EQ(OTWDriver.ejectCamera, 1);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7) << "the fly-by shows while its time-out runs";
  EXPECT_EQ(OTWDriver.flybyTimeout, 15000u);
  EXPECT_DOUBLE_EQ(OTWDriver.flybyPos[0], player->XPos() + 300.0);
  EXPECT_DOUBLE_EQ(OTWDriver.flybyPos[1], player->YPos());
  EXPECT_DOUBLE_EQ(OTWDriver.flybyPos[2], player->ZPos() - 500.0);
  // The fly-by camera looks at the pilot from there; the cockpit is closed to him.
  OTWDriver.flybyVel[0] = OTWDriver.flybyVel[1] = OTWDriver.flybyVel[2] = 0.0f;
  OTWDriver.FlybyCamera(0.05f);
  EXPECT_DOUBLE_EQ(OTWDriver.cameraOffset[2], OTWDriver.flybyPos[2] - pilot->ZPos());
  // The mode is set to the 2D cockpit, but InCockpit must still be false, because the view object
  // is an ejected pilot.
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode2DCockpit);
  EXPECT_FALSE(OTWDriver.InCockpit());
  // With the fly-by suppressed the camera only moves to the pilot.
  ResetDriver();
  Outside(OTWDriverClass::Mode2DCockpit, player);
  OTWDriver.StartEjectCamera(pilot, 1);
  EXPECT_EQ(OTWDriver.viewObject, pilot);
  EXPECT_EQ(OTWDriver.flybyTimeout, 0u);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 2);
  ResetDriver();
  gSimElapsedMs = 0;
}

// At 400 ft/s two seconds make 800 ft, and the nose adds 10, which gives the 810. The start is
// scattered, so each axis is checked to within 100 ft and not exactly. The time-out is again 5000
// ms past the clock.
TEST_F(CamerasTest, TheFlybyStartsNearTheObjectAndEndsInTheChase) {
  player->SetDelta(400.0f, 0.0f, 0.0f);
  Outside(OTWDriverClass::ModeChase, player);
  gSimElapsedMs = 2000;
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeFlyby);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7);
  EXPECT_EQ(OTWDriver.flybyTimeout, 7000u);
  // Two seconds ahead, give or take 100 ft and the nose's 10 ft.
  EXPECT_NEAR(OTWDriver.flybyPos[0] - player->XPos(), 810.0, 100.0);
  EXPECT_NEAR(OTWDriver.flybyPos[1] - player->YPos(), 0.0, 100.0);
  EXPECT_NEAR(OTWDriver.flybyPos[2] - player->ZPos(), 0.0, 100.0);
  gSimElapsedMs = 0;
}

// A model drawable of a sim object, recording its inhibit flag.
class NearModel : public DrawableObject, public SimDrawable {
 public:
  explicit NearModel(double x, double y, double z) : DrawableObject(1.0f) { DrawableObject::SetPosition(x, y, z); }
  void Draw(RenderOTW*, int) override {}
  // The flag is kept so that the test can see which models are held back.
  void SetInhibitFlag(int value) override { inhibited = value; }
  void SetSwitchMask(int, uint32_t) override {}
  void SetDOFangle(int, float) override {}
  void SetDOFoffset(int, float) override {}
  void SetVertexDOF(int, float) override {}
  float Radius() const override { return 20.0f; }
  // The base class must be named in the call; a plain X() would call this override again without
  // end.
  double X() const override { return DrawableObject::X(); }
  double Y() const override { return DrawableObject::Y(); }
  float BoxHeight() const override { return 5.0f; }
  bool SegmentHits(float, float, float, float, float, float) const override { return false; }
  float GroundHeight() const override { return 0.0f; }
  void SetGroundHeight(float, uint32_t) override {}
  uint32_t GroundHeightRefreshTime() const override { return 0; }
  const char* Label() const override { return ""; }
  using DrawableObject::SetLabel;
  // This overload would hide the SetLabel of DrawableObject, hence the using line before it.
  void SetLabel(const char*) override {}
  void SetTargeted(bool) override {}
  int inhibited = 0;
};

TEST_F(CamerasTest, ObjectsBetweenTheCameraAndTheViewObjectAreHeldBackForTheEnd) {
  // The camera 500 ft south of the view object, looking north.
  struct Placed {
    double x;
    bool onGround;
    bool held;
  };
  const Placed placed[] = {{-200.0, false, true}, {300.0, false, false}, {-300.0, true, false}, {-100.0, false, true}};
  KindVehicle* view = NewVehicle(Kind::aircraft);
  view->SetPosition(0.0, 0.0, -10000.0);
  SimDriver.WakeObject(view);
  // The object's own drawable is kept and put back at the end, because the model that replaces it
  // lives on this test's stack.
  SimDrawable* viewDrawable = view->Drawable();
  NearModel viewModel(0.0, 0.0, -10000.0);
  view->SetDrawable(&viewModel);
  std::vector<std::pair<KindVehicle*, SimDrawable*>> others;
  std::vector<std::unique_ptr<NearModel>> models;
  for (const Placed& p : placed) {
    KindVehicle* other = NewVehicle(Kind::aircraft);
    other->SetPosition(p.x, 0.0, -10000.0);
    if (p.onGround) other->SetFlagNoDirty(SimFlag::onGround);
    // The object is woken first and gets its test model afterwards, so that waking cannot replace
    // the model.
    SimDriver.WakeObject(other);
    others.emplace_back(other, other->Drawable());
    models.push_back(std::make_unique<NearModel>(p.x, 0.0, -10000.0));
    other->SetDrawable(models.back().get());
  }
  Outside(OTWDriverClass::ModeChase, view);
  OTWDriver.focusPoint[0] = OTWDriver.focusPoint[1] = 0.0;
  OTWDriver.focusPoint[2] = -10000.0;
  OTWDriver.cameraOffset[0] = -500.0;
  OTWDriver.cameraOffset[1] = OTWDriver.cameraOffset[2] = 0.0;
  // With no rotation the camera looks north along X, so depth is the object's x plus 500: 400 for
  // the one at -100, 300 for the one at -200, and 800 for the one behind the view object at 300.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) OTWDriver.cameraRot[r][c] = r == c ? 1.0f : 0.0f;
  }
  OTWDriver.CollectNearObjects();
  // A copy, so the list is still there to compare after the driver empties its own. The object at
  // -300 lies between camera and view object too, but it is on the ground and stays out.
  const std::vector<DrawableObject*> near = OTWDriver.NearObjects();
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0], models[3].get()) << "the deepest (nearest the view object) first";
  EXPECT_EQ(near[1], models[0].get());
  for (size_t i = 0; i < models.size(); ++i) EXPECT_EQ(models[i]->inhibited, placed[i].held ? 1 : 0) << i;
  // Drawing the view object also finishes the held ones: the list is empty afterwards and each
  // inhibit flag is back at 0. A flag left at 1 would carry over into the next frame.
  OTWDriver.DrawViewObject();
  EXPECT_TRUE(OTWDriver.NearObjects().empty());
  for (const auto& model : models) EXPECT_EQ(model->inhibited, 0);
  // In the cockpit nothing is held back.
  OTWDriver.viewMode = OTWDriverClass::ModeHud;
  OTWDriver.CollectNearObjects();
  EXPECT_TRUE(OTWDriver.NearObjects().empty());
  for (auto& [other, drawable] : others) other->SetDrawable(drawable);
  view->SetDrawable(viewDrawable);
}

TEST_F(CamerasTest, APadlockViewKeyLeavesForThe3DCockpitWithTheSameHead) {
  Outside(OTWDriverClass::ModeChase, player);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModePadlockF3);
  ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), 4);
  OTWDriver.eyePan = 0.3f;
  OTWDriver.eyeTilt = -0.2f;
  // This is the pan input of a view key. CockpitCamera answers it by changing from mode 4 to mode
  // 3, and neither the head angles nor the input itself may be lost in the change.
  OTWDriver.azDir = 1.0f;
  OTWDriver.UpdateViewObjectRotation();
  OTWDriver.CockpitCamera(0.05f);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 3);
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, 0.3f);
  EXPECT_FLOAT_EQ(OTWDriver.eyeTilt, -0.2f);
  EXPECT_FLOAT_EQ(OTWDriver.azDir, 1.0f);
}

TEST_F(CamerasTest, AnObjectsTransformIsItsMatrixTransposed) {
  // Three different angles make the matrix unsymmetrical; a level aircraft facing north would have
  // the same matrix with rows and columns swapped, and the check would prove nothing.
  player->SetYPR(0.4f, -0.2f, 1.1f);
  CalcTransformMatrix(player);
  double exact[3];
  float position[3], rotation[3][3], again[3][3];
  OTWDriver.GetObjectTransformD(player, exact, rotation);
  OTWDriverClass::GetObjectTransform(player, position, again);
  const float* m = player->Dmx();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(exact[i], i == 0 ? player->XPos() : i == 1 ? player->YPos() : player->ZPos());
    EXPECT_EQ(position[i], static_cast<float>(exact[i]));
    for (int j = 0; j < 3; ++j) {
      // The object's matrix is a flat array of nine, so rotation[0][1] has to be m[3], where an
      // untransposed copy would take m[1].
      EXPECT_EQ(rotation[i][j], m[j * 3 + i]);
      EXPECT_EQ(again[i][j], rotation[i][j]);
    }
  }
  // The view's rotation of the object is the same matrix.
  OTWDriver.SetViewObject(player);
  OTWDriver.UpdateViewObjectRotation();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(OTWDriver.viewObjectRot[i][j], rotation[i][j], 1e-6);
  }
}

// The time-out of 1900 is already past at a clock of 2000, so Cycle ends the fly-by. A new one,
// until 2000 + 5000 = 7000, needs both the setting and an aircraft. The mode reads 7 in all three
// cases, so the time-out is what tells them apart.
TEST_F(CamerasTest, AtTheFlybysEndAnotherStartsForAircraft) {
  KindVehicle* tank = NewVehicle(Kind::ground);
  struct Case {
    bool autoFlyby;
    bool aircraft;
    uint32_t timeout;
  };
  const bool saved = g_bAutoFlyBy;
  for (const Case& c : {Case{true, true, 7000u}, Case{false, true, 0u}, Case{true, false, 0u}}) {
    SCOPED_TRACE(testing::Message() << c.autoFlyby << " " << c.aircraft);
    ResetDriver();
    g_bAutoFlyBy = c.autoFlyby;
    // The cast gives both branches of the conditional one type, since the player and the tank are
    // of different classes.
    Outside(OTWDriverClass::ModeChase, c.aircraft ? static_cast<VuEntity*>(player) : tank);
    OTWDriver.flybyTimeout = 1900;
    gSimElapsedMs = 2000;
    OTWDriver.Cycle();
    EXPECT_EQ(OTWDriver.flybyTimeout, c.timeout);
    EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7);
  }
  g_bAutoFlyBy = saved;
  gSimElapsedMs = 0;
}

TEST(HeadPanelSwitchTest, TheHeadPicksTheNearestNeighbourUnlessHeld) {
  // Front panel 1100 with a left neighbour 1200 (pan -45 degrees) and a panel 1300 looking down
  // 60 degrees, which never takes part.
  PanelAim front{1100, 0.0f, 0.0f, {}, {}}, left{1200, -45 * kDeg, 0.0f, {}, {}}, down{1300, 0.0f, 60 * kDeg, {}, {}};
  // An entry of -1 means no neighbour; left alone, the entries would be 0 and look like a panel
  // number.
  for (int& id : front.adjacent) id = -1;
  for (int& id : front.further) id = -1;
  front.adjacent[6] = 1200;
  front.adjacent[4] = 1300;
  // The array holds copies, so the neighbours must be filled in before this line.
  const PanelAim panels[3] = {front, left, down};
  const float trigger = 70 * kDeg;
  struct Case {
    const char* why;
    float yaw, pitch;
    bool hold;
    int chosen;
    bool holdAfter;
  };
  // A yaw of -30 is 15 degrees from the left panel and 30 from the front one, so 1200 is chosen. A
  // result of -1 means that the panel stays. Looking down points exactly at 1300 and still changes
  // nothing, and a hold keeps the panel and stays set.
  for (const Case& c : {Case{"ahead", 0.0f, 0.0f, false, -1, false}, Case{"looking left", -30 * kDeg, 0.0f, false, 1200, false},
                        Case{"looking down", 0.0f, 60 * kDeg, false, -1, false},
                        Case{"left, held", -30 * kDeg, 0.0f, true, -1, true}}) {
    SCOPED_TRACE(c.why);
    HeadPanelTracking state;
    bool hold = c.hold;
    EXPECT_EQ(HeadTrackerChoosePanel(state, c.yaw, c.pitch, &hold, &front, panels, 3, true, trigger), c.chosen);
    EXPECT_EQ(hold, c.holdAfter);
  }
  // After a change by hand, the hold lasts until the head has turned more than 70 degrees from
  // where it pointed, or comes back to the panel it left.
  HeadPanelTracking state;
  bool hold = false;
  // The result is not needed: the call is made without a hold so that the state remembers the
  // panel and where the head points, which the hold is then measured from.
  HeadTrackerChoosePanel(state, 0.0f, 0.0f, &hold, &front, panels, 3, true, trigger);
  hold = true;
  EXPECT_EQ(HeadTrackerChoosePanel(state, -30 * kDeg, 0.0f, &hold, &left, panels, 3, true, trigger), -1);
  EXPECT_TRUE(hold);
  // 80 degrees from the remembered yaw of 0 is past the trigger of 70, while the 30 before was
  // not. The hold is released here, but this same call does not change the panel yet.
  EXPECT_EQ(HeadTrackerChoosePanel(state, -80 * kDeg, 0.0f, &hold, &left, panels, 3, true, trigger), -1);
  EXPECT_FALSE(hold) << "turned past 70 degrees";
  hold = true;
  // The saved panel is set to the one now shown, so the release must come from being back on it;
  // the head has not turned at all.
  state.savedPanel = 1100;
  state.savedYaw = 0.0f;
  EXPECT_EQ(HeadTrackerChoosePanel(state, 0.0f, 0.0f, &hold, &front, panels, 3, true, trigger), -1);
  EXPECT_FALSE(hold) << "back on the panel left";
  // A panel tilted down more than 45 degrees starts no switching; no data, no switching.
  hold = false;
  EXPECT_EQ(HeadTrackerChoosePanel(state, -45 * kDeg, 60 * kDeg, &hold, &down, panels, 3, true, trigger), -1);
  // The same head angle chose 1200 in the table above; the one difference is the flag for tracker
  // data, now false.
  EXPECT_EQ(HeadTrackerChoosePanel(state, -30 * kDeg, 0.0f, &hold, &front, panels, 3, false, trigger), -1);
}

}  // namespace
}  // namespace viewtest
