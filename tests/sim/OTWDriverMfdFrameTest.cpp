// The four MFDs in a headless flight frame: the program's start-up wires them, the display's
// entry makes them on the sample theater, and the HUD view draws them in the screen corners. The
// frame is read back from the headless device and checked with ImageMagick: each corner holds the
// page's green symbols, and its background is the scene blended with the MFD colour 0x7f004c00.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "OTWFrameSupport.h"
#include "AircraftTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TMap.h"
#include "platform/Time.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Sensor.h"
#include "vortlib/entities/LocalSession.h"

namespace {

using otwframe::OnMains;
using otwframe::Shell;
using otwframe::WritePpm;

using M = MFDClass;

class FrameRadar : public SensorClass {
 public:
  explicit FrameRadar(SimMoverClass* platform) : SensorClass(platform) { sensorType = kRadar; }
};

struct Rect {
  int x, y, w, h;
  std::string Geometry() const {
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
  }
};

// The mean red, green and blue (0..255) of a crop.
std::array<double, 3> MeanColour(const std::string& image, const Rect& crop) {
  std::istringstream values(Shell("convert '" + image + "' -crop " + crop.Geometry() +
                                " +repage -format '%[fx:255*mean.r] %[fx:255*mean.g] %[fx:255*mean.b]' info:"));
  std::array<double, 3> mean{-1, -1, -1};
  values >> mean[0] >> mean[1] >> mean[2];
  return mean;
}

// How many pixels of a crop are the page's bright green (its labels and lines).
int GreenPixels(const std::string& image, const Rect& crop) {
  const std::string share =
      Shell("convert '" + image + "' -crop " + crop.Geometry() +
          " +repage -fx 'g > 0.6 && r < 0.35 && b < 0.35 ? 1 : 0' -format '%[fx:mean*w*h]' info:");
  return share.empty() ? -1 : static_cast<int>(std::stod(share) + 0.5);
}

class OTWDriverMfdFrameTest : public simtest::AircraftTest {
 protected:
  void SetUp() override {
    otwframe::OpenGameWindow();
    AircraftTest::SetUp();
    ASSERT_TRUE(otwframe::StartSampleGraphics());
    RegisterAllHooks();
  }
  void TearDown() override {
    otwframe::StopSampleGraphics();
    SetRealisticAvionics(false);
    gPlayerOptions.AvionicsLevel = 0;
    AircraftTest::TearDown();
  }
};

TEST_F(OTWDriverMfdFrameTest, TheHudViewDrawsTheFourMfdsInTheScreenCorners) {
  if (Shell("command -v convert").empty()) FAIL() << "ImageMagick's convert is missing (scripts/setup installs it)";
  gPlayerOptions.AvionicsLevel = 3;
  SetRealisticAvionics(true);
  AircraftClass* own = Airborne(0);
  MakePlayer(own);
  own->AddSensor(std::make_unique<FrameRadar>(own));
  own->currentPower = AircraftClass::kPowerMainGen;
  own->powerSwitches = 0xFFFFFFFFu;
  own->insFlags = 0x40 | 0x200 | 0x400 | 0x1000;

  OTWDriver.Enter();
  for (int id = 0; id < M::kMfds; ++id) {
    ASSERT_NE(MfdDisplay[id], nullptr) << id;
    EXPECT_EQ(MfdDisplay[id]->image, OTWDriver.displayImage);
  }
  EXPECT_EQ(MfdDisplay[0]->newMode, M::MENU);
  EXPECT_EQ(MfdDisplay[1]->newMode, M::MENU);
  const MfdScreenLayout layout = CurrentMfdScreenLayout();
  const int W = layout.width, H = layout.height, U = layout.side;
  ASSERT_EQ(W, OTWDriver.displayImage->Width());
  ASSERT_EQ(H, OTWDriver.displayImage->Height());
  // Over the middle of the map, the terrain loaded below.
  const float x = TheMap.FeetAlongX() / 2, y = TheMap.FeetAlongY() / 2;
  for (int wait = 0; wait < 100 && OTWDriver.GetGroundLevel(x, y) == 0.0f; ++wait) {
    OTWDriver.viewpoint->Update(x, y, -5000.0);
    platform::Sleep(50);
  }
  own->SetPosition(x, y, OTWDriver.GetGroundLevel(x, y) - 3000.0f);
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeHud);
  ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::ModeHud);
  EXPECT_EQ(MfdDisplay[0]->platform, own) << "the MFDs fly with the player's aircraft";
  MfdDisplay[1]->SetNewMode(M::FLCS);
  MfdDisplay[2]->SetNewMode(M::TEST);
  MfdDisplay[3]->SetNewMode(M::DTE);

  const TempFolder folder;
  const std::string bare = folder.Path() + "/bare.ppm", shown = folder.Path() + "/mfds.ppm";
  g_bNoMFDsIn1View = true;
  for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
  WritePpm(*OTWDriver.displayImage, bare);
  g_bNoMFDsIn1View = false;
  // The first frame gives each page its renderer; the next ones draw.
  for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
  WritePpm(*OTWDriver.displayImage, shown);
  EXPECT_EQ(MfdDisplay[0]->mode, M::MENU);
  for (int id = 0; id < M::kMfds; ++id) EXPECT_EQ(OTWDriver.mfdOnScreen[id], id) << id;

  const Rect corners[4] = {{0, H - U, U, U}, {W - U, H - U, U, U}, {W - U, 0, U, U}, {0, 0, U, U}};
  for (int id = 0; id < M::kMfds; ++id) {
    SCOPED_TRACE(id);
    const Rect& corner = corners[id];
    EXPECT_EQ(GreenPixels(bare, corner), 0) << "no MFD without them";
    EXPECT_GT(GreenPixels(shown, corner), 40) << "the page's labels and lines";
    // A patch of the page's background, left of the middle in its upper half: the scene behind
    // it at half strength plus half of the MFD colour (alpha 0x7f, green 0x4c).
    const Rect patch = {corner.x + U * 25 / 100, corner.y + U * 25 / 100, U / 10, U / 10};
    const std::array<double, 3> scene = MeanColour(bare, patch), blended = MeanColour(shown, patch);
    const double a = 127.0 / 255.0;
    const double expected[3] = {scene[0] * (1 - a), scene[1] * (1 - a) + 76.0 * a, scene[2] * (1 - a)};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(blended[c], expected[c], 8.0) << "channel " << c;
  }
  // The middle of the screen is the scene's alone.
  const Rect middle = {W / 2 - 20, H / 4, 40, 40};
  const std::array<double, 3> before = MeanColour(bare, middle), after = MeanColour(shown, middle);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(after[c], before[c], 1.0);

  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
  for (MFDClass* mfd : MfdDisplay) EXPECT_EQ(mfd, nullptr);
}

}  // namespace
