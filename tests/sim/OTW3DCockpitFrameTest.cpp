// The 3D cockpit through the display's entry on the sample installation: 3dckpit.dat found in the
// common folder, its panels, dials, colours and model ids taken, the cockpit model made; a mode-3
// frame of the model alone (a fixed head angle, the background cleared) read back from the
// headless device and compared with ImageMagick against the kept reference
// (tests/sim/golden/otw_cockpit3d.png; CALIX_UPDATE_REFERENCE=1 writes it anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AircraftTestSupport.h"
#include "OTWFrameSupport.h"
#include "OTWFrameTest.h"
#include "TempFolder.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/PanelDisplay3D.h"
#include "platform/PowerStatus.h"
#include "shell/SubsystemHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/BatteryText.h"
#include "sim/cockpit/Cockpit3DFile.h"
#include "sim/cockpit/CockpitDial3D.h"
#include "sim/cockpit/OTWDriver.h"
#include "vortlib/entities/LocalSession.h"
#include "platform/Time.h"

namespace {

using otwframe::Shell;

using OTW3DCockpitFrameTest = otwframe::OnMainsFrameTest;

TEST_F(OTW3DCockpitFrameTest, TheSampleCockpitLoadsAndItsModelMatchesTheReference) {
  if (Shell("command -v compare").empty()) FAIL() << "ImageMagick's compare is missing (scripts/setup installs it)";
  AircraftClass* own = Airborne(0);
  MakePlayer(own);
  OTWDriver.Enter();
  ASSERT_NE(OTWDriver.renderer, nullptr);
  EXPECT_NE(OTWDriver.hudPanel, nullptr);
  EXPECT_NE(OTWDriver.rwrPanel, nullptr);
  EXPECT_NE(OTWDriver.dedPanel, nullptr);
  EXPECT_NE(OTWDriver.machAsiPanel, nullptr);
  ASSERT_EQ(OTWDriver.dials.size(), 2u);
  EXPECT_EQ(OTWDriver.dials[0]->callbackSlot, 40);
  EXPECT_EQ(OTWDriver.dials[1]->callbackSlot, 42);
  EXPECT_TRUE(OTWDriver.dials[0]->HasCallback());
  EXPECT_EQ(OTWDriver.cockpitModelId, 364);
  EXPECT_EQ(OTWDriver.mainModelId, 101);
  EXPECT_EQ(OTWDriver.padlockColors[OTWDriverClass::kDedColor][0], 0xff00ff40u);
  EXPECT_NEAR(TheCockpit3DGeometry.hudCorners[0][0], 23.0f * 0.08772f, 1e-4);
  ASSERT_NE(OTWDriver.cockpitModel, nullptr) << "the sample object library holds the cockpit model";

  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode3DCockpit);
  ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::Mode3DCockpit);
  OTWDriver.eyePan = 0.35f;
  OTWDriver.eyeTilt = 0.2f;
  TheTimeManager.SetTime(12 * 3600 * 1000u);
  OTWDriver.UpdateViewObjectRotation();
  OTWDriver.CockpitCamera(0.02f);
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, 0.35f) << "no key held: the head stays";

  RenderOTW* r = OTWDriver.renderer;
  const double eye[3] = {OTWDriver.focusPoint[0] + OTWDriver.cameraOffset[0],
                         OTWDriver.focusPoint[1] + OTWDriver.cameraOffset[1],
                         OTWDriver.focusPoint[2] + OTWDriver.cameraOffset[2]};
  for (int attempt = 0; attempt < 40; ++attempt) {
    r->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
    r->StartFrame();
    r->ClearFrame(1);
    r->SetCamera(eye, OTWDriver.cameraRot);
    OTWDriver.Draw3DCockpit();
    r->FinishFrame();
    platform::Sleep(50);  // the loader brings the model's level of detail in
  }
  const TempFolder folder;
  const std::string frame = folder.Path() + "/cockpit3d.ppm";
  otwframe::WritePpm(*OTWDriver.displayImage, frame);

  const std::string reference = OTW_COCKPIT3D_REFERENCE;
  if (std::getenv("CALIX_UPDATE_REFERENCE") != nullptr) Shell("convert '" + frame + "' '" + reference + "'");
  const std::string differing = Shell("compare -metric AE -fuzz 10% '" + reference + "' '" + frame + "' null: 2>&1");
  ASSERT_FALSE(differing.empty());
  EXPECT_LE(std::stod(differing), 200.0) << "pixels off the reference";
  // The model covers the lower part of the view (panel and tub) and leaves the top clear.
  const auto lit = [&](const char* crop) {
    return std::stod(Shell("convert '" + frame + "' -crop " + crop +
                           " +repage -fx 'r+g+b > 0.02 ? 1 : 0' -format '%[fx:mean]' info:"));
  };
  const std::string size = Shell("identify -format '%w %h' '" + frame + "'");
  const int width = std::stoi(size), height = std::stoi(size.substr(size.find(' ') + 1));
  const std::string bottom = std::to_string(width) + "x" + std::to_string(height / 4) + "+0+" + std::to_string(height * 3 / 4);
  const std::string top = std::to_string(width / 2) + "x" + std::to_string(height / 8) + "+" + std::to_string(width / 4) + "+0";
  EXPECT_GT(lit(bottom.c_str()), 0.5);
  EXPECT_LT(lit(top.c_str()), 0.5);

  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  EXPECT_EQ(OTWDriver.Exit(), 0);
  EXPECT_EQ(OTWDriver.hudPanel, nullptr);
  EXPECT_TRUE(OTWDriver.dials.empty());
  EXPECT_EQ(OTWDriver.cockpitModel, nullptr);
}

}  // namespace
