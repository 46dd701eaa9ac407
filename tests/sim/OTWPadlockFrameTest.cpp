// The padlock views and the 3D cockpit in headless flight frames on the sample installation,
// drawn by the display's own frame and read back from the headless device; ImageMagick measures
// the crops. Mode 5 shows a target off the screen in the magnified window below the centre (its
// frame, angle-off bars, field-of-view tick and roll triangle) and one on the screen with its box
// alone; a candidate proposed by the search becomes the target in mode 5 too. Mode 4 writes the
// brake and RPM readout and the head-position diagram into the left strip. 3dMFDLeft off leaves
// the left MFD without its cockpit panel, and in mode 3 a helmet-sighted aircraft with an
// air-to-air missile selected shows the cue by where the seeker looks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>

#include "AircraftTestSupport.h"
#include "OTWFrameSupport.h"
#include "OTWFrameTest.h"
#include "SimVehicleTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TMap.h"
#include "platform/Time.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "graphics/render/PanelDisplay3D.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/WeaponStation.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/LocalSession.h"

namespace {

using otwframe::Shell;
using otwframe::WritePpm;

struct Crop {
  int x, y, w, h;
  std::string Geometry() const {
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
  }
};

// The pixels of a crop for which the ImageMagick expression holds.
int Count(const std::string& image, const Crop& crop, const std::string& test) {
  const std::string n = Shell("convert '" + image + "' -crop " + crop.Geometry() + " +repage -fx '" + test +
                              " ? 1 : 0' -format '%[fx:mean*w*h]' info:");
  return n.empty() ? -1 : static_cast<int>(std::stod(n) + 0.5);
}
constexpr const char* kGreen = "g > 0.6 && r < 0.35 && b < 0.35";

class OTWPadlockFrameTest : public otwframe::OnMainsFrameTest {
 protected:
  void SetUp() override {
    OnMainsFrameTest::SetUp();
    if (HasFatalFailure()) return;
    if (Shell("command -v compare").empty()) GTEST_FAIL() << "ImageMagick is missing (scripts/setup installs it)";
    own = Airborne(0);
    MakePlayer(own);
    OTWDriver.Enter();
    ASSERT_NE(OTWDriver.renderer, nullptr);
    W = OTWDriver.displayImage->Width();
    H = OTWDriver.displayImage->Height();
    const float x = TheMap.FeetAlongX() / 2, y = TheMap.FeetAlongY() / 2;
    for (int wait = 0; wait < 100 && OTWDriver.GetGroundLevel(x, y) == 0.0f; ++wait) {
      OTWDriver.viewpoint->Update(x, y, -5000.0);
      platform::Sleep(50);
    }
    own->SetPosition(x, y, OTWDriver.GetGroundLevel(x, y) - 3000.0f);
    TheTimeManager.SetTime(12 * 3600 * 1000u);
    gRealTimeMs = 0x10000;
    SetLocalFlyState(3);
    OTWDriver.SetViewObject(own);
    g_bNoMFDsIn1View = true;
  }
  void TearDown() override {
    g_bNoMFDsIn1View = false;
    if (OTWDriver.renderer != nullptr) {
      OTWDriver.SetOTWDisplayMode(0);
      OTWDriver.SetViewObject(nullptr);
      SimDriver.SetPlayerEntity(nullptr);
      SetLocalFlyState(0);
      OTWDriver.Exit();
    }
    OnMainsFrameTest::TearDown();
  }
  // Another side's aircraft at an offset (feet, north, east, down) from the player.
  AircraftClass* Bandit(float north, float east, float down = 0.0f) {
    const SimInitData data = StartData(static_cast<float>(own->XPos()) + north, static_cast<float>(own->YPos()) + east,
                                       static_cast<float>(own->ZPos()) + down);
    AircraftClass* bandit = NewAircraft(1, &data);
    bandit->SetCountry(2);
    return bandit;
  }
  std::string Frames(const std::string& name, int count = 3) {
    for (int i = 0; i < count; ++i) OTWDriver.DisplayFrame();
    const std::string path = folder.Path() + "/" + name + ".ppm";
    WritePpm(*OTWDriver.displayImage, path);
    return path;
  }
  // The screen pixel of a point (u, v) of the magnified window (its units -1..1).
  int WindowX(float u) const { return static_cast<int>((u * 0.25f + 1.0f) / 2.0f * static_cast<float>(W)); }
  int WindowY(float v) const {
    return static_cast<int>((1.0f - (-0.75f + v * 0.25f)) / 2.0f * static_cast<float>(H));
  }
  // A crop 5 pixels wide along the window's vertical line at u from v0 up to v1.
  Crop Column(float u, float v0, float v1) const { return {WindowX(u) - 2, WindowY(v1), 5, WindowY(v0) - WindowY(v1)}; }

  AircraftClass* own = nullptr;
  int W = 0, H = 0;
  TempFolder folder;
};

TEST_F(OTWPadlockFrameTest, TheMagnifiedWindowShowsATargetOffTheScreenAndOnlyTheBoxesOneOnIt) {
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModePadlockEFOV);
  ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::ModePadlockEFOV);
  AircraftClass* ahead = Bandit(4000.0f, 0.0f);
  AircraftClass* right = Bandit(0.0f, 4000.0f);

  // The standard padlock shows the target's box (the visible-only one only in dogfights), in its
  // model's label colour, a little darker at 4000 ft.
  DrawableBSP model(OTWDriver.mainModelId, Tpoint{0.0f, 0.0f, 0.0f}, Pmatrix::Identity(), 1.0f);
  model.SetLabel("Bandit", 0xff0000ffu);
  ahead->SetDrawable(&model);
  const int level = gPlayerOptions.PadlockLevel;
  gPlayerOptions.PadlockLevel = 0;
  OTWDriver.SetPadlockTarget(ahead);
  const std::string onScreen = Frames("ahead");
  gPlayerOptions.PadlockLevel = level;
  ahead->SetDrawable(nullptr);
  EXPECT_EQ(OTWDriver.lastPadlockInset, 1) << "a target in view gets its boxes only";
  const uint32_t box = PadlockBoxColour(g_nPadlockMode, 4000.0f, 0xff0000ffu, g_nNearLabelLimit);
  EXPECT_EQ(OTWDriver.lastPadlockBoxColour, box);
  // Its outline (PadlockBoxSize 2: a 5 by 5 square) where the target lies ahead.
  const int red = Count(onScreen, {W / 2 - 40, H / 2 - 40, 80, 80}, "r > 0.8 && g < 0.2 && b < 0.2");
  EXPECT_GE(red, 12) << "the box around the target";
  EXPECT_LE(red, 20);
  EXPECT_EQ(Count(onScreen, Column(-0.99f, -0.9f, 0.9f), kGreen), 0) << "no window frame";

  OTWDriver.SetPadlockTarget(right);
  const std::string offScreen = Frames("right");
  ASSERT_EQ(OTWDriver.lastPadlockInset, 2) << "a target 90 degrees off the nose is shown magnified";
  float az = 0, el = 0, ata = 0, ataFrom = 0, droll = 0;
  CalcRelValues(own, right, &az, &el, &ata, &ataFrom, &droll);
  ASSERT_NEAR(ata, 1.5708f, 0.05f);
  ASSERT_NEAR(ataFrom, 1.5708f, 0.05f);
  const int span = WindowY(-0.9f) - WindowY(0.9f);
  for (const float u : {-0.99f, 0.99f}) {
    EXPECT_GT(Count(offScreen, Column(u, -0.9f, 0.9f), kGreen), span * 8 / 10) << "frame side at " << u;
  }
  EXPECT_GT(Count(offScreen, {WindowX(-0.9f), WindowY(-0.99f) - 2, WindowX(0.9f) - WindowX(-0.9f), 5}, kGreen),
            (WindowX(0.9f) - WindowX(-0.9f)) * 8 / 10) << "frame bottom";
  // The angle off the nose (90 degrees) fills the right bar half way up from the bottom; the
  // angle off the target's nose (90 degrees) the left bar half way down from the top.
  const int half = WindowY(-0.9f) - WindowY(-0.1f);
  EXPECT_GT(Count(offScreen, Column(0.9f, -0.9f, -0.1f), kGreen), half * 8 / 10) << "right bar";
  EXPECT_EQ(Count(offScreen, Column(0.9f, 0.2f, 0.8f), kGreen), 0) << "right bar ends at half";
  EXPECT_GT(Count(offScreen, Column(-0.9f, 0.1f, 0.9f), kGreen), half * 8 / 10) << "left bar";
  EXPECT_EQ(Count(offScreen, Column(-0.9f, -0.8f, -0.2f), kGreen), 0) << "left bar starts at half";
  // The tick at three quarters of the normal half field of view.
  const float tick = 0.75f * OTWDriver.renderer->HalfFovH() * 2.0f / 3.1415927f - 1.0f;
  EXPECT_GT(Count(offScreen, {WindowX(0.86f), WindowY(tick) - 1, WindowX(0.88f) - WindowX(0.86f) + 1, 3}, kGreen), 0)
      << "the field-of-view tick";
  // The roll triangle turned by the roll angle towards the target: from the top to the side.
  const float side = droll > 0.0f ? 1.0f : -1.0f;
  const int triangle = Count(offScreen, {std::min(WindowX(0.92f * side), WindowX(0.97f * side)), WindowY(0.04f),
                                         std::abs(WindowX(0.97f * side) - WindowX(0.92f * side)) + 1,
                                         WindowY(-0.04f) - WindowY(0.04f) + 1}, kGreen);
  EXPECT_GT(triangle, 0) << "droll " << droll;
  EXPECT_EQ(Count(offScreen, {WindowX(-0.03f), WindowY(0.97f), WindowX(0.03f) - WindowX(-0.03f) + 1, 4}, kGreen), 0)
      << "the triangle no longer points up";
  // The normal view is restored after the window.
  EXPECT_NEAR(OTWDriver.renderer->HalfFovH() * 2.0f, OTWDriver.GetFOV(), 0.3f);
}

TEST_F(OTWPadlockFrameTest, InModeFiveTheSearchesCandidateBecomesTheTarget) {
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModePadlockEFOV);
  AircraftClass* right = Bandit(0.0f, 4000.0f);
  OTWDriver.SetPadlockCandidate(right);
  OTWDriver.switchTimer = 0.0f;
  Frames("candidate", 2);
  EXPECT_EQ(OTWDriver.padlockTarget, right);
  EXPECT_EQ(OTWDriver.padlockCandidate, nullptr);
  EXPECT_EQ(OTWDriver.lastPadlockInset, 2);
}

TEST_F(OTWPadlockFrameTest, ModeFourWritesTheReadoutAndTheDiagramIntoTheLeftStrip) {
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModePadlockF3);
  ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::ModePadlockF3);
  OTWDriver.SetPadlockTarget(Bandit(3000.0f, 3000.0f, -1000.0f));
  own->theAirframe->rpm = 0.87f;
  own->theAirframe->flags |= AirframeClass::WheelBrakes;
  const std::string frame = Frames("padlock");
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::ModePadlockF3) << "the target holds the view";
  EXPECT_STREQ(OTWDriver.padlockReadout, "Brake 100 : RPM 087");
  own->theAirframe->flags &= ~static_cast<uint32_t>(AirframeClass::WheelBrakes);
  Frames("released", 1);
  EXPECT_STREQ(OTWDriver.padlockReadout, "Brake 000 : RPM 087");

  // The readout: the lower-left box cleared to black, green text inside it.
  const Crop readout{1, H * 685 / 1000 + 2, W * 205 / 1000 - 2, H - H * 685 / 1000 - 3};
  EXPECT_GT(Count(frame, readout, "r + g + b < 0.05"), readout.w * readout.h * 7 / 10);
  EXPECT_GT(Count(frame, readout, kGreen), 20) << "the readout's text";
  // The diagram above it: its background colour, the side outline's lines over it.
  const uint32_t bg = OTWDriver.Cockpit3DColor(OTWDriverClass::kPadlockBg);
  const uint32_t side = OTWDriver.Cockpit3DColor(OTWDriverClass::kPadlockVpSide);
  const auto near = [](uint32_t colour) {
    char test[160];
    std::snprintf(test, sizeof test, "abs(r*255-%u) < 8 && abs(g*255-%u) < 8 && abs(b*255-%u) < 8", colour & 0xff,
                  (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    return std::string(test);
  };
  const Crop diagram{1, 1, W * 205 / 1000 - 2, H * 69 / 100 - 2};
  EXPECT_GT(Count(frame, diagram, near(bg)), diagram.w * diagram.h * 6 / 10) << "the diagram's background";
  EXPECT_GT(Count(frame, diagram, near(side)), 100) << "the canopy's side outline";
}

// The MFD panels of the 3D cockpit take their corners from 3dckpit.dat at the display's entry;
// with 3dMFDLeft off the left MFD gets none (and the cockpit draws no left MFD), the right one
// keeps the file's.
TEST_F(OTWPadlockFrameTest, ThreeDMfdLeftOffLeavesTheLeftMfdWithoutItsPanel) {
  ASSERT_NE(MfdDisplay[1], nullptr);
  float fileRight[3][3];
  std::memcpy(fileRight, MfdDisplay[1]->panel->Corners(), sizeof fileRight);
  EXPECT_NE(MfdDisplay[0]->panel->Corners()[0][0], 0.0f) << "both on: the left panel placed too";
  OTWDriver.SetViewObject(nullptr);
  ASSERT_EQ(OTWDriver.Exit(), 0);
  g_b3dMFDLeft = false;
  OTWDriver.Enter();
  g_b3dMFDLeft = true;
  ASSERT_NE(MfdDisplay[0], nullptr);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(MfdDisplay[0]->panel->Corners()[i][j], 0.0f) << i << j;
      EXPECT_EQ(MfdDisplay[1]->panel->Corners()[i][j], fileRight[i][j]) << i << j;
    }
  }
  EXPECT_GT(fileRight[0][0], 1.0f) << "the file's right MFD lies ahead of the eye";
}

// Stores with one air-to-air missile selected.
class OneMissileStores : public SimStores {
 public:
  explicit OneMissileStores(SimVehicleClass* owner) : SimStores(owner) {}
  int GetCurrentWeaponType() const override { return type; }
  SimBaseClass* CurrentWeaponObject() const override { return missile; }
  int type = wtAim9;
  MissileClass* missile = nullptr;
};

TEST_F(OTWPadlockFrameTest, TheHelmetCueShowsWhereTheSeekerLooks) {
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode3DCockpit);
  auto* data = const_cast<VehicleClassData*>(own->VehicleData());
  ASSERT_NE(data, nullptr);
  const uint8_t kept = data->Flags2;
  auto stores = std::make_unique<OneMissileStores>(own);
  auto missile = std::make_unique<MissileClass>(simtest::TypeOf(simtest::missileWeapon));
  stores->missile = missile.get();
  OneMissileStores* selected = stores.get();
  std::unique_ptr<SimStores> previous = std::move(own->Sms);
  own->Sms = std::move(stores);
  // The seeker without a seeker head stays on the boresight: the circle with the head forward, a
  // line towards it with the head turned away; nothing without the sight or the missile.
  struct Case {
    const char* name;
    uint8_t flags;
    int type;
    float pan;
    int cue;
  };
  const Case cases[] = {
      {"no helmet sight", 0x00, wtAim9, 0.0f, 0}, {"head forward", 0x20, wtAim9, 0.0f, 1},
      {"head turned", 0x20, wtAim9, 0.6f, 2},     {"gun selected", 0x20, wtGuns, 0.0f, 0},
  };
  std::string plain;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->Flags2 = static_cast<uint8_t>((kept & ~0x20) | c.flags);
    selected->type = c.type;
    OTWDriver.eyePan = c.pan;
    OTWDriver.eyeTilt = 0.0f;
    const std::string frame = Frames(std::string("cue") + std::to_string(c.cue) + std::to_string(c.type), 2);
    EXPECT_EQ(OTWDriver.lastHelmetCue, c.cue);
    if (c.cue == 0 && c.type == wtAim9) plain = frame;
    if (c.cue == 1) {
      // The circle and the cross at the centre: the only change from the frame without the sight
      // lies in the middle of the screen.
      const Crop middle{W / 2 - W / 10, H / 2 - H / 10, W / 5, H / 5};
      const std::string g = middle.Geometry();
      const std::string all = Shell("compare -metric AE '" + plain + "' '" + frame + "' null: 2>&1");
      const std::string inside = Shell("compare -metric AE '" + plain + "[" + g + "]' '" + frame + "[" + g + "]' null: 2>&1");
      ASSERT_FALSE(all.empty());
      EXPECT_GT(std::stod(inside), 20.0);
      EXPECT_NEAR(std::stod(all), std::stod(inside), 10.0);
    }
  }
  data->Flags2 = kept;
  own->Sms = std::move(previous);
}

}  // namespace
