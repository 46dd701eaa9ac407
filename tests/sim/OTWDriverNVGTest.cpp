// The night-vision key in a flight entered through the display's entry: the first press turns
// the time of day's night vision on and puts a night-vision renderer in the place of the
// out-the-window one, carrying its settings over and pointing the cockpits, the 3D cockpit's
// panels and dials and the MFDs at it; the second press brings a plain renderer back with every
// carried setting as it was. The frames between are drawn in green only.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "OTWFrameTest.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/PanelDisplay3D.h"
#include "graphics/sensorviews/RenderNVG.h"
#include "graphics/terrain/TMap.h"
#include "platform/Time.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/cockpit/CockpitDial3D.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyCommands.h"

namespace {

using OTWDriverNVGTest = otwframe::OnMainsFrameTest;

// The settings the switch carries from one renderer to the next.
struct Carried {
  float fov;
  int texturedLevels, hazing, alphaEffects, smoothShading, bilinearFilter;
  bool cloudLayers, skyDither;
  float hazeStart, hazeDepth, hazeCeilingZ;
  bool operator==(const Carried&) const = default;
};

Carried CarriedOf(const RenderOTW& r) {
  return {2.0f * r.HalfFovH(), r.texturedLevels, r.hazing,    r.alphaEffects, r.smoothShading, r.bilinearFilter,
          r.cloudLayers,       r.skyDither,      r.hazeStart, r.hazeDepth,    r.hazeCeilingZ};
}

void PressNightVision() {
  const KeyCommandCallback key = FindKeyCommand("ToggleNVGMode");
  ASSERT_NE(key, nullptr);
  key(0, KeyState::down, nullptr);
  key(0, 0, nullptr);  // the key's release does nothing
}

// Every display that draws with the main renderer draws with this one.
void ExpectTargets(const OTWDriverClass& driver, const Render3D* renderer) {
  for (const PanelDisplay3D* panel :
       {driver.hudPanel.get(), driver.rwrPanel.get(), driver.machAsiPanel.get(), driver.dedPanel.get()}) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Renderer(), renderer);
  }
  for (const auto& dial : driver.dials) EXPECT_EQ(dial->panel->Renderer(), renderer);
  for (const MFDClass* mfd : MfdDisplay) {
    if (mfd != nullptr) EXPECT_EQ(mfd->panel->Renderer(), renderer);
  }
}

TEST_F(OTWDriverNVGTest, TheKeyTurnsTheViewGreenAndBackWithEverySettingKept) {
  // The sample theater's time of day at noon, as the sim's start sets it up (kept for the tests
  // after this one when an earlier one had set it up).
  const bool hadTimeOfDay = TheTimeOfDay.IsLoaded();
  TimeOfDaySetup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/weather").c_str());
  TheTimeOfDay.UpdateState(12 * 3600000u, 12 * 3600000u);
  AircraftClass* own = Airborne(0);
  MakePlayer(own);
  OTWDriver.Enter();
  ASSERT_NE(OTWDriver.renderer, nullptr);
  RenderOTW& plain = *OTWDriver.renderer;
  // Settings the player might have changed from those a set-up gives.
  plain.SetFOV(0.9f);
  plain.smoothShading = 0;
  plain.bilinearFilter = 1;
  plain.alphaEffects = 0;
  plain.skyDither = false;
  plain.LoadCloudLayerTextures(false);
  plain.UpdateTerrainStates();
  OTWDriver.SetHazeFromWeather();
  const Carried before = CarriedOf(plain);
  ASSERT_FALSE(TheTimeOfDay.GetNVGmode());

  PressNightVision();
  EXPECT_TRUE(TheTimeOfDay.GetNVGmode());
  auto* green = dynamic_cast<RenderNVG*>(OTWDriver.renderer);
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(CarriedOf(*green), before);
  EXPECT_EQ(green->Viewpoint(), OTWDriver.viewpoint);
  ExpectTargets(OTWDriver, green);

  // A frame over the middle of the map, the terrain loaded below.
  const float x = TheMap.FeetAlongX() / 2, y = TheMap.FeetAlongY() / 2;
  for (int wait = 0; wait < 100 && OTWDriver.GetGroundLevel(x, y) == 0.0f; ++wait) {
    OTWDriver.viewpoint->Update(x, y, -5000.0);
    platform::Sleep(50);
  }
  own->SetPosition(x, y, OTWDriver.GetGroundLevel(x, y) - 3000.0f);
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeHud);
  g_bNoMFDsIn1View = true;
  for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
  g_bNoMFDsIn1View = false;
  const TempFolder folder;
  const std::string frame = folder / "nvg.ppm";
  otwframe::WritePpm(*OTWDriver.displayImage, frame);
  const int w = OTWDriver.displayImage->Width(), h = OTWDriver.displayImage->Height();
  // Ground left of the HUD.
  const std::string band = std::to_string(w / 4) + "x" + std::to_string(h / 8) + "+" + std::to_string(w / 8) + "+" +
                           std::to_string(5 * h / 8);
  std::istringstream maxima(
      otwframe::Shell("convert '" + frame + "' -crop " + band + " +repage -separate -format '%[max] ' info:"));
  double red = -1, greenMax = -1, blue = -1;
  maxima >> red >> greenMax >> blue;
  EXPECT_GT(greenMax, 0.0);
  EXPECT_EQ(red, 0.0);
  EXPECT_EQ(blue, 0.0);

  // The frames follow the driver's field of view and the weather's haze; the switch back takes
  // what the night-vision renderer has now.
  const Carried beforeBack = CarriedOf(*OTWDriver.renderer);
  PressNightVision();
  EXPECT_FALSE(TheTimeOfDay.GetNVGmode());
  ASSERT_NE(OTWDriver.renderer, nullptr);
  EXPECT_EQ(dynamic_cast<RenderNVG*>(OTWDriver.renderer), nullptr);
  EXPECT_EQ(CarriedOf(*OTWDriver.renderer), beforeBack);
  ExpectTargets(OTWDriver, OTWDriver.renderer);
  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
  if (!hadTimeOfDay) TimeOfDayCleanup();
}

}  // namespace
