// The navigation pod in a headless flight over the sample theater, wired by the program's own
// start-up: the display's entry makes the pod, the aircraft's TFR step evaluates the real terrain
// (a fly-up low towards the rising ground of the hills, nothing found high above them), and with
// the FLIR on, the HUD view draws the pod's picture in the HUD area (checked with ImageMagick
// against the same frame without it), and so do the 2D cockpit and the wide padlock view in theirs;
// the TFR page on an MFD draws its symbols.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OTWFrameSupport.h"
#include "OTWFrameTest.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TMap.h"
#include "platform/Time.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/LocalSession.h"

namespace {

using otwframe::Shell;
using otwframe::WritePpm;

int DifferingPixels(const std::string& a, const std::string& b, const std::string& crop) {
  const std::string count = Shell("compare -metric AE -fuzz 5% '" + a + "[" + crop + "]' '" + b + "[" + crop +
                                  "]' null: 2>&1; true");
  return count.empty() ? -1 : static_cast<int>(std::stod(count));
}

// How many pixels of a crop are the page's bright green (its labels and lines).
int GreenPixels(const std::string& image, const std::string& crop) {
  const std::string share = Shell("convert '" + image + "' -crop " + crop +
                                  " +repage -fx 'g > 0.6 && r < 0.35 && b < 0.35 ? 1 : 0' -format '%[fx:mean*w*h]' info:");
  return share.empty() ? -1 : static_cast<int>(std::stod(share) + 0.5);
}

class OTWNavPodFrameTest : public otwframe::FrameTest {
 protected:
  void TearDown() override {
    otwframe::StopSampleGraphics();
    SetRealisticAvionics(false);
    gPlayerOptions.AvionicsLevel = 0;
    AircraftTest::TearDown();
  }
};

TEST_F(OTWNavPodFrameTest, LowTowardsHighGroundTheTfrWarnsAndTheFlirDrawsInTheHudArea) {
  if (Shell("command -v convert").empty()) FAIL() << "ImageMagick's convert is missing (scripts/setup installs it)";
  gPlayerOptions.AvionicsLevel = 3;
  SetRealisticAvionics(true);
  AircraftClass* own = Airborne(0);
  MakePlayer(own);
  own->currentPower = AircraftClass::kPowerMainGen;
  own->powerSwitches = 0xFFFFFFFFu;
  own->insFlags = 0x40 | 0x200 | 0x400 | 0x1000;
  AirframeClass& af = *own->theAirframe;
  AuxAeroData aux = *af.auxaeroData;
  aux.Has_TFR = 1;
  aux.TFR_lookAhead = 4000.0f;
  // One warning band: fly up wherever terrain is found inside the ride's pull-up radius.
  aux.EVA1_SoftFactor = 1.0f, aux.EVA2_SoftFactor = 0.0f;
  af.auxaeroData = &aux;
  af.maxGs = 50.0f;

  OTWDriver.Enter();
  ASSERT_NE(gNavPod, nullptr);
  // On the southern flank of the sample theater's hills: 20 of its 128 cells south of the cell
  // (110, 110) they rise towards.
  const float cell = TheMap.FeetAlongX() / 128.0f;
  const float cx = 90.5f * cell, cy = 110.5f * TheMap.FeetAlongY() / 128.0f;
  for (int wait = 0; wait < 100 && OTWDriver.GetGroundLevel(cx, cy) == 0.0f; ++wait) {
    OTWDriver.viewpoint->Update(cx, cy, -5000.0);
    platform::Sleep(50);
  }
  // The highest ground within 3 nm, and the aircraft 5000 ft south of it.
  float hx = cx, hy = cy, high = -1e9f;
  for (float x = cx - 18000.0f; x <= cx + 18000.0f; x += 500.0f) {
    for (float y = cy - 18000.0f; y <= cy + 18000.0f; y += 500.0f) {
      const float elevation = -OTWDriver.GetGroundLevel(x, y);
      if (elevation > high) high = elevation, hx = x, hy = y;
    }
  }
  const float sx = hx - 5000.0f;
  const float below = -OTWDriver.GetGroundLevel(sx, hy);
  ASSERT_GT(high - below, 200.0f) << "the sample terrain has hills";

  gNavPod->mode = NavPodClass::NORM;
  gNavPod->clearance = 200;
  const float v = af.vt;
  ASSERT_GT(v, 100.0f);
  own->SetYPR(0.0f, 0.0f, 0.0f);
  own->SetDelta(v, 0.0f, 0.0f);
  own->SetPosition(sx, hy, -(below + 150.0f));
  vehiclehook::TfrStep(own);
  EXPECT_EQ(gNavPod->evasion, NavPodClass::kFlyUp) << "groundDist " << gNavPod->groundDist << " below " << below
                                                    << " high " << high;
  EXPECT_GT(gNavPod->groundDist, 0.0f);
  EXPECT_LT(gNavPod->groundDist, 5200.0f);
  own->SetPosition(sx, hy, -(high + 8000.0f));
  vehiclehook::TfrStep(own);
  EXPECT_EQ(gNavPod->evasion, NavPodClass::kNoneFound) << "groundDist " << gNavPod->groundDist;

  // The FLIR in the HUD view.
  own->SetPosition(cx, cy, OTWDriver.GetGroundLevel(cx, cy) - 3000.0f);
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeHud);
  g_bNoMFDsIn1View = true;
  const TempFolder folder;
  const std::string bare = folder.Path() + "/bare.ppm", flir = folder.Path() + "/flir.ppm";
  for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
  WritePpm(*OTWDriver.displayImage, bare);
  gNavPod->ToggleFLIR();
  for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
  WritePpm(*OTWDriver.displayImage, flir);
  ASSERT_NE(gNavPod->FlirRenderer(), nullptr) << "the view made the FLIR's renderer";
  EXPECT_GT(gNavPod->GetFOV(), 0.0f);
  // The HUD area the view gave the FLIR, in pixels.
  const int W = OTWDriver.displayImage->Width(), H = OTWDriver.displayImage->Height();
  float l = 0, t = 0, r = 0, b = 0;
  gNavPod->FlirRenderer()->GetViewport(&l, &t, &r, &b);
  const int x0 = static_cast<int>(W * (l + 1) / 2), x1 = static_cast<int>(W * (r + 1) / 2);
  const int y0 = static_cast<int>(H * (1 - t) / 2), y1 = static_cast<int>(H * (1 - b) / 2);
  ASSERT_GT(x1 - x0, 40);
  ASSERT_GT(y1 - y0, 40);
  ASSERT_GT(x0, 40) << "room for the scene beside it";
  const auto crop = [](int x, int y, int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
  };
  const int w = x1 - x0, h = y1 - y0;
  const std::string inside = crop(x0 + w / 4, y0 + h / 4, w / 2, h / 2);
  const std::string beside = crop(10, y0 + h / 4, x0 - 20, h / 2);
  const int changedInside = DifferingPixels(bare, flir, inside);
  const int changedBeside = DifferingPixels(bare, flir, beside);
  EXPECT_GT(changedInside, w * h / 4 / 2) << "the pod's picture fills the HUD area";
  EXPECT_LT(changedBeside, (x0 - 20) * h / 2 / 50) << "the scene beside the HUD area is untouched";

  // The TFR page on the left MFD draws its scales and labels over the pod's terrain view.
  g_bNoMFDsIn1View = false;
  const std::string page = folder.Path() + "/tfr.ppm";
  ASSERT_NE(MfdDisplay[0], nullptr);
  MfdDisplay[0]->SetNewMode(MFDClass::TFR);
  for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
  WritePpm(*OTWDriver.displayImage, page);
  EXPECT_EQ(MfdDisplay[0]->mode, MFDClass::TFR);
  const int side = CurrentMfdScreenLayout().side;
  EXPECT_GT(GreenPixels(page, crop(0, H - side, side, side)), 40) << "the page's labels and lines";

  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
  EXPECT_EQ(gNavPod, nullptr);
  af.auxaeroData = nullptr;
}

// The 2D cockpit (the HUD on its panel's glass) and the wide padlock view draw the HUD through the
// same path as the HUD view, and the FLIR's picture with it.
TEST_F(OTWNavPodFrameTest, TheCockpitAndPadlockViewsDrawTheFlirInTheirHudArea) {
  if (Shell("command -v compare").empty()) FAIL() << "ImageMagick's compare is missing (scripts/setup installs it)";
  gPlayerOptions.AvionicsLevel = 3;
  SetRealisticAvionics(true);
  AircraftClass* own = Airborne(0);
  MakePlayer(own);
  own->currentPower = AircraftClass::kPowerMainGen;
  own->powerSwitches = 0xFFFFFFFFu;
  OTWDriver.Enter();
  ASSERT_NE(gNavPod, nullptr);
  const float cx = TheMap.FeetAlongX() * 0.7f, cy = TheMap.FeetAlongY() * 0.86f;
  for (int wait = 0; wait < 100 && OTWDriver.GetGroundLevel(cx, cy) == 0.0f; ++wait) {
    OTWDriver.viewpoint->Update(cx, cy, -5000.0);
    platform::Sleep(50);
  }
  own->SetPosition(cx, cy, OTWDriver.GetGroundLevel(cx, cy) - 3000.0f);
  own->SetYPR(0.0f, 0.0f, 0.0f);
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  g_bNoMFDsIn1View = true;
  const TempFolder folder;
  const int W = OTWDriver.displayImage->Width(), H = OTWDriver.displayImage->Height();
  for (const int mode : {int{OTWDriverClass::Mode2DCockpit}, int{OTWDriverClass::ModePadlockEFOV}}) {
    SCOPED_TRACE(mode);
    OTWDriver.SetOTWDisplayMode(mode);
    ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), mode);
    const std::string bare = folder.Path() + "/bare" + std::to_string(mode) + ".ppm";
    const std::string flir = folder.Path() + "/flir" + std::to_string(mode) + ".ppm";
    for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
    WritePpm(*OTWDriver.displayImage, bare);
    gNavPod->ToggleFLIR();
    for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
    WritePpm(*OTWDriver.displayImage, flir);
    ASSERT_NE(gNavPod->FlirRenderer(), nullptr) << "the view made the FLIR's renderer";
    float l = 0, t = 0, r = 0, b = 0;
    gNavPod->FlirRenderer()->GetViewport(&l, &t, &r, &b);
    gNavPod->ToggleFLIR();
    const int x0 = static_cast<int>(W * (l + 1) / 2), x1 = static_cast<int>(W * (r + 1) / 2);
    const int y0 = static_cast<int>(H * (1 - t) / 2), y1 = static_cast<int>(H * (1 - b) / 2);
    ASSERT_GT(x1 - x0, 40);
    ASSERT_GT(y1 - y0, 40);
    const int w = x1 - x0, h = y1 - y0;
    const std::string inside = std::to_string(w / 2) + "x" + std::to_string(h / 2) + "+" + std::to_string(x0 + w / 4) +
                               "+" + std::to_string(y0 + h / 4);
    const std::string beside = std::to_string(x0 - 20) + "x" + std::to_string(h / 2) + "+10+" + std::to_string(y0 + h / 4);
    ASSERT_GT(x0, 40) << "room for the view beside it";
    EXPECT_GT(DifferingPixels(bare, flir, inside), w * h / 4 / 2) << "the pod's picture fills the HUD area";
    EXPECT_LT(DifferingPixels(bare, flir, beside), (x0 - 20) * h / 2 / 50) << "the view beside the HUD area is untouched";
  }

  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
}

}  // namespace
