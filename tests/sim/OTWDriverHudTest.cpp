// The out-the-window driver's HUD: made and deleted with the display, told the viewed vehicle, and
// drawn over the scene in the cockpit views in the default rectangle with its half angle, the
// renderer's viewport and the HUD's half angle put back after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AvionicsTestSupport.h"
#include "graphics/render/Render3D.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TViewPoint.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/HudGlass.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"
#include "sim/core/base/SimHooks.h"

namespace avionicstest {
namespace {

class OTWDriverHudTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    // The driver makes its own HUD.
    delete TheHud;
    TheHud = hud = nullptr;
    OTWDriver.viewMode = 0;
    OTWDriver.cockpit = nullptr;
    display.SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  }
  void TearDown() override {
    OTWDriver.DeleteHud();
    OTWDriver.viewMode = 0;
    AvionicsTest::TearDown();
  }
};

TEST_F(OTWDriverHudTest, TheHudLivesFromEntryToExit) {
  OTWDriver.CreateHud();
  ASSERT_NE(TheHud, nullptr);
  HudClass* first = TheHud;
  OTWDriver.CreateHud();
  EXPECT_EQ(TheHud, first);
  OTWDriver.SetHudOwnship(aircraft);
  EXPECT_EQ(TheHud->Ownship(), aircraft);
  OTWDriver.SetHudOwnship(nullptr);
  EXPECT_EQ(TheHud->Ownship(), nullptr);
  OTWDriver.DeleteHud();
  EXPECT_EQ(TheHud, nullptr);
  // Without a HUD the driver's calls do nothing.
  OTWDriver.SetHudOwnship(aircraft);
  OTWDriver.viewMode = 1;
  OTWDriver.DrawCockpitHud(&display);
  EXPECT_TRUE(display.calls.empty());
}

TEST_F(OTWDriverHudTest, TheCockpitViewsDrawItInTheDefaultRectangle) {
  OTWDriver.CreateHud();
  OTWDriver.SetHudOwnship(aircraft);
  EXPECT_TRUE(OTWDriver.ShowsHud());
  const float defaultHalfAngle = TheHud->GetHalfAngle();
  for (int mode = 0; mode < 8; ++mode) {
    SCOPED_TRACE(mode);
    OTWDriver.viewMode = mode;
    display.Clear();
    OTWDriver.DrawCockpitHud(&display);
    const bool cockpitView = mode == 1 || mode == 2 || mode == 5;
    ASSERT_EQ(display.calls.empty(), !cockpitView);
    float l, t, r, b;
    display.GetViewport(&l, &t, &r, &b);
    EXPECT_FLOAT_EQ(l, -1.0f);
    EXPECT_FLOAT_EQ(b, -1.0f);
    EXPECT_FLOAT_EQ(TheHud->GetHalfAngle(), defaultHalfAngle);
    if (!cockpitView) continue;
    for (const DrawCall& call : display.calls) {
      EXPECT_FLOAT_EQ(call.viewport[0], OTWDriverClass::kHudLeft);
      EXPECT_FLOAT_EQ(call.viewport[1], OTWDriverClass::kHudTop);
      EXPECT_FLOAT_EQ(call.viewport[2], OTWDriverClass::kHudRight);
      EXPECT_FLOAT_EQ(call.viewport[3], OTWDriverClass::kHudBottom);
      EXPECT_EQ(call.colour, TheHud->GetHudColor());
    }
    // The ladder's rungs are five degrees apart at the cockpit views' half angle.
    EXPECT_EQ(display.CountLines(0.125f, 0.625f + 5.0f / 15.1434f, 0.375f, 0.625f + 5.0f / 15.1434f, 0.0005f), 1);
  }
}

TEST_F(OTWDriverHudTest, TheDisplaysEndDeletesTheHud) {
  OTWDriver.CreateHud();
  SimHooks hooks = CurrentSimHooks();
  hooks.displayExit = [] { OTWDriver.DeleteHud(); };
  SetSimHooks(hooks);
  simhook::DisplayExit();
  EXPECT_EQ(TheHud, nullptr);
}

}  // namespace
}  // namespace avionicstest

// The HUD of the cockpit views over the sample theater: the 3D view's 60-degree projection (the
// renderer's own transform of the camera) against the HUD's symbols placed in pixels by the
// default rectangle.
namespace avionicstest {
namespace {

constexpr float kDegToRad = 0.017453293f;
constexpr int kScreenWidth = 640, kScreenHeight = 480;

// The 3D renderer's projection without a device: the camera and field of view of a 640 x 480
// screen, and world points to screen pixels.
class Projection : public Render3D {
 public:
  explicit Projection(int width = kScreenWidth, int height = kScreenHeight, float bottom = -1.0f) {
    xRes = width;
    yRes = height;
    Display2D::Setup();
    SetViewport(-1.0f, 1.0f, 1.0f, bottom);
    SetFOV(60.0f * kDegToRad);
  }
  // The camera at the point looking north, the nose up by the pitch.
  void Look(const double position[3], float pitch) {
    const float c = std::cos(pitch), s = std::sin(pitch);
    // Columns: forward, right, down (x north, y east, z down).
    const float rotation[3][3] = {{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}};
    SetCamera(position, rotation);
  }
  void ToScreen(double x, double y, double z, float* px, float* py) const {
    const double point[3] = {x, y, z};
    ClipVertex v;
    TransformPoint(point, &v);
    *px = v.x;
    *py = v.y;
  }
};

class HudOverTheaterTest : public OTWDriverHudTest {
 protected:
  void SetUp() override {
    OTWDriverHudTest::SetUp();
    ASSERT_EQ(TheMap.Setup(TerrainFolder().c_str()), 5);
    const float ranges[5] = {430000, 430000, 430000, 430000, 430000};
    view_.Setup(4, 4, ranges, false);
    view_.Update(TheMap.FeetAlongX() / 2, TheMap.FeetAlongY() / 2, -10000.0);
    recorder_ = std::make_unique<RecordingDisplay>(kScreenWidth, kScreenHeight);
    recorder_->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  }
  void TearDown() override {
    view_.Cleanup();
    TheMap.Cleanup();
    OTWDriverHudTest::TearDown();
  }
  static std::string TerrainFolder() { return std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain"; }

  TViewPoint view_;
  std::unique_ptr<RecordingDisplay> recorder_;
};

TEST_F(HudOverTheaterTest, TheDefaultRectangleMatchesTheSixtyDegreeView) {
  const float north = 30000.0f, east = TheMap.FeetAlongY() / 2;
  const float ground = view_.GetGroundLevel(north, east);
  const double eye[3] = {north, east, ground - 1500.0};
  OTWDriver.CreateHud();
  OTWDriver.SetHudOwnship(aircraft);
  Projection projection;
  for (const int mode : {1, 2}) {
    for (const float pitchDegrees : {-4.0f, 0.0f, 3.0f, 7.0f}) {
      SCOPED_TRACE(std::to_string(mode) + " view, pitch " + std::to_string(pitchDegrees));
      const float pitch = pitchDegrees * kDegToRad;
      Fly(pitchDegrees, pitchDegrees, 0.0f, 0.0f, 350.0f, 1500.0f);
      aircraft->SetPosition(eye[0], eye[1], eye[2]);
      OTWDriver.viewMode = mode;
      recorder_->Clear();
      OTWDriver.DrawCockpitHud(recorder_.get());
      projection.Look(eye, pitch);
      // The nose: a point far along the boresight lands on the gun cross's centre.
      float noseX, noseY;
      projection.ToScreen(eye[0] + 1e6 * std::cos(pitch), eye[1], eye[2] - 1e6 * std::sin(pitch), &noseX, &noseY);
      const DrawCall* cross = nullptr;
      const DrawCall* horizon = nullptr;
      for (const DrawCall& call : recorder_->calls) {
        if (call.kind != "line") continue;
        if (cross == nullptr && std::fabs(call.v[0] - 0.025f) < 1e-6f && std::fabs(call.v[1] - 0.625f) < 1e-6f) cross = &call;
        // The horizon rung runs out to twice the ladder's width.
        if (std::fabs(call.v[0] - 0.125f) < 1e-5f && std::fabs(call.v[2] - 1.0f) < 1e-5f) horizon = &call;
      }
      ASSERT_NE(cross, nullptr);
      ASSERT_NE(horizon, nullptr);
      // The cross's inner end is 0.025 right of the centre, its outer 0.05: the centre is twice the
      // inner less the outer.
      const float centreX = 2.0f * cross->pixels[0] - cross->pixels[2];
      // Where the rectangle puts the boresight (0, 0.625): a fraction of the way across it, then
      // the screen's pixels.
      const float screenX = OTWDriverClass::kHudLeft + 0.5f * (OTWDriverClass::kHudRight - OTWDriverClass::kHudLeft);
      const float screenY = OTWDriverClass::kHudBottom + 0.8125f * (OTWDriverClass::kHudTop - OTWDriverClass::kHudBottom);
      EXPECT_NEAR(centreX, (screenX + 1.0f) / 2.0f * kScreenWidth, 0.5f);
      EXPECT_NEAR(cross->pixels[1], (1.0f - screenY) / 2.0f * kScreenHeight, 0.5f);
      // ... which is the 3D view's nose, within the frame's tolerance.
      EXPECT_NEAR(centreX, noseX, 8.0f);
      EXPECT_NEAR(cross->pixels[1], noseY, 8.0f);
      // The terrain's horizon in the screen's middle column: the highest ground point seen along
      // the line of sight out to the map's edge.
      float terrainTop = 1e9f;
      for (float range = 2000.0f; north + range < TheMap.FeetAlongX() - 1000.0f; range += 820.0f) {
        float px, py;
        const float x = north + range;
        projection.ToScreen(x, east, view_.GetGroundLevel(x, east), &px, &py);
        terrainTop = std::min(terrainTop, py);
      }
      const float rungY = horizon->pixels[1];
      EXPECT_NEAR(rungY, terrainTop, 8.0f) << "rung at " << rungY << ", terrain at " << terrainTop;
      if (std::getenv("CALIX_SHOW_HORIZON") != nullptr) std::printf("%d %g: rung %g terrain %g\n", mode, pitchDegrees, rungY, terrainTop);
    }
  }
}

// A 2D cockpit's HUD glass against the scene drawn above its panel: the nose and points above and
// below it land where the HUD puts those angles, for glasses and scenes of several shapes.
TEST(HudGlassTest, TheGlassShowsTheAnglesWhereTheSceneDrawsThem) {
  struct Case {
    const char* what;
    CockpitViewport glass;
    float sceneBottom;
    int width, height;
    float tiltDegrees;
  };
  const Case cases[] = {
      {"the default rectangle over a whole screen", {-0.4675f, 0.25f, 0.47f, -1.0f}, -1.0f, 640, 480, 0.0f},
      {"a glass above the glare shield", {-0.25f, 0.5885f, 0.25f, -0.0911f}, -0.09375f, 1024, 768, 0.0f},
      {"the same on a 5:4 screen", {-0.25f, 0.5885f, 0.25f, -0.0911f}, -0.09375f, 1280, 1024, 0.0f},
      {"an eye looking down", {-0.4f, 0.2f, 0.4f, -0.8f}, -0.5f, 800, 600, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HudGlassPlacement placed;
    ASSERT_TRUE(PlaceHudOnGlass({c.glass, c.sceneBottom, c.width, c.height, 60.0f * kDegToRad, c.tiltDegrees * kDegToRad},
                                &placed));
    Projection scene(c.width, c.height, c.sceneBottom);
    const float tilt = c.tiltDegrees * kDegToRad;
    const double eye[3] = {0.0, 0.0, -10000.0};
    // The camera looks down by the tilt: the nose's elevation above the camera axis is the tilt.
    scene.Look(eye, -tilt);
    const float glassCentre = (c.glass.top + c.glass.bottom) / 2.0f, glassHalf = (c.glass.top - c.glass.bottom) / 2.0f;
    const auto glassPixelY = [&](float units) { return (1.0f - (glassCentre + glassHalf * units)) / 2.0f * c.height; };
    const float tanHalf = std::tan(placed.halfAngleDegrees * kDegToRad);
    for (const float degrees : {0.0f, 4.0f, -4.0f}) {
      const float e = degrees * kDegToRad;
      float px, py;
      scene.ToScreen(1e6 * std::cos(e), 0.0, eye[2] - 1e6 * std::sin(e), &px, &py);
      EXPECT_NEAR(px, c.width / 2.0f, 0.5f);
      // Straight lines through the boresight are exact; away from it the tilt bends the scene's
      // angles against the glass's by a fraction of a pixel per degree.
      EXPECT_NEAR(glassPixelY(placed.boresightY + std::tan(e) / tanHalf), py, tilt == 0.0f ? 0.5f : 3.0f) << degrees;
    }
  }
  // The default rectangle over the whole 60-degree screen is the cockpit views' own HUD.
  HudGlassPlacement whole;
  ASSERT_TRUE(PlaceHudOnGlass({{-0.4675f, 0.25f, 0.47f, -1.0f}, -1.0f, 640, 480, 60.0f * kDegToRad, 0.0f}, &whole));
  EXPECT_NEAR(whole.halfAngleDegrees, OTWDriverClass::kHudHalfAngle, 1e-3f);
  HudGlassPlacement none;
  EXPECT_FALSE(PlaceHudOnGlass({{-0.4f, 0.2f, 0.4f, 0.2f}, -1.0f, 640, 480, 1.0f, 0.0f}, &none));
  EXPECT_FALSE(PlaceHudOnGlass({{-0.4f, 0.2f, 0.4f, -0.2f}, 1.0f, 640, 480, 1.0f, 0.0f}, &none));
  EXPECT_FALSE(PlaceHudOnGlass({{-0.4f, 0.2f, 0.4f, -0.2f}, -1.0f, 0, 480, 1.0f, 0.0f}, &none));
}

// The sample installation's cockpit: in the 2D cockpit the gun cross lands on the scene's nose and
// the horizon rung on the terrain's horizon, and the HUD's defaults come back after the draw.
TEST_F(HudOverTheaterTest, TheSampleCockpitsGlassMatchesTheSceneAboveItsPanel) {
  ResExit();
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(CALIX_SAMPLE_DATA, false), 1);
  ASSERT_EQ(ResAddPath((std::string(CALIX_SAMPLE_DATA) + "/Art").c_str(), true), 1);
  ResSetDirectory(CALIX_SAMPLE_DATA);
  const std::vector<CockpitTypeEntry> savedTypes = gCockpitTypes;
  gCockpitTypes = {{1024, 768, "Default", "V16A50", 1}};
  CockpitManager::sharedTemplate.reset();
  auto cockpit = std::make_unique<CockpitManager>(nullptr, 0, 1, 1.0f, 0, 0);
  cockpit->SetActivePanel(1100);
  cockpit->ActivatePendingPanel();
  ASSERT_TRUE(cockpit->GetViewportBounds(0, nullptr));
  OTWDriver.cockpit = cockpit.get();
  OTWDriver.eyeTilt = cockpit->GetTilt();
  OTWDriver.CreateHud();
  OTWDriver.SetHudOwnship(aircraft);
  OTWDriver.viewMode = 2;
  const float defaultHalfAngle = TheHud->GetHalfAngle(), defaultWindowY = TheHud->BoresightWindowY();

  RecordingDisplay screen(1024, 768);
  screen.SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  Projection scene(1024, 768, cockpit->GetCockpitMaskTop());
  const float north = 30000.0f, east = TheMap.FeetAlongY() / 2;
  const double eye[3] = {north, east, view_.GetGroundLevel(north, east) - 1500.0};
  for (const float pitchDegrees : {-3.0f, 0.0f, 4.0f}) {
    SCOPED_TRACE(pitchDegrees);
    const float pitch = pitchDegrees * kDegToRad;
    Fly(pitchDegrees, pitchDegrees, 0.0f, 0.0f, 350.0f, 1500.0f);
    aircraft->SetPosition(eye[0], eye[1], eye[2]);
    screen.Clear();
    OTWDriver.DrawCockpitHud(&screen);
    EXPECT_FLOAT_EQ(TheHud->GetHalfAngle(), defaultHalfAngle);
    EXPECT_FLOAT_EQ(TheHud->BoresightWindowY(), defaultWindowY);
    scene.Look(eye, pitch);
    float noseX, noseY;
    scene.ToScreen(eye[0] + 1e6 * std::cos(pitch), eye[1], eye[2] - 1e6 * std::sin(pitch), &noseX, &noseY);
    // The gun cross's right arm runs from 0.025 to 0.05 right of the boresight, level with it.
    const DrawCall* cross = nullptr;
    const DrawCall* horizon = nullptr;
    for (const DrawCall& call : screen.calls) {
      if (call.kind != "line") continue;
      if (cross == nullptr && std::fabs(call.v[0] - 0.025f) < 1e-6f && std::fabs(call.v[2] - 0.05f) < 1e-6f &&
          call.v[1] == call.v[3]) {
        cross = &call;
      }
      if (std::fabs(call.v[0] - 0.125f) < 1e-5f && std::fabs(call.v[2] - 1.0f) < 1e-5f) horizon = &call;
    }
    ASSERT_NE(cross, nullptr);
    ASSERT_NE(horizon, nullptr);
    EXPECT_NEAR(2.0f * cross->pixels[0] - cross->pixels[2], noseX, 1.0f);
    EXPECT_NEAR(cross->pixels[1], noseY, 1.0f);
    float terrainTop = 1e9f;
    for (float range = 2000.0f; north + range < TheMap.FeetAlongX() - 1000.0f; range += 820.0f) {
      float px, py;
      const float x = north + range;
      scene.ToScreen(x, east, view_.GetGroundLevel(x, east), &px, &py);
      terrainTop = std::min(terrainTop, py);
    }
    EXPECT_NEAR(horizon->pixels[1], terrainTop, 4.0f);
  }
  OTWDriver.cockpit = nullptr;
  OTWDriver.eyeTilt = 0.0f;
  cockpit.reset();
  CockpitManager::sharedTemplate.reset();
  gCockpitTypes = savedTypes;
  ResExit();
}

}  // namespace
}  // namespace avionicstest
