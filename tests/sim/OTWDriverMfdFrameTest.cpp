// The four MFDs in a headless flight frame: the program's start-up wires them, the display's
// entry makes them on the sample theater, and the HUD view draws them in the screen corners. The
// frame is read back from the headless device and checked with ImageMagick: each corner holds the
// page's green symbols, and its background is the scene blended with the MFD colour 0x7f004c00.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "OTWFrameSupport.h"
#include "OTWFrameTest.h"
#include "AircraftTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/PanelDisplay3D.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TMap.h"
#include "platform/Time.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponStation.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimFireControl.h"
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

// The page's green symbols of a crop as a black and white picture written to `out`.
void WriteGreenMask(const std::string& image, const Rect& crop, const std::string& out) {
  Shell("convert '" + image + "' -crop " + crop.Geometry() +
        " +repage -fx 'g > 0.6 && r < 0.35 && b < 0.35 ? 1 : 0' -colorspace Gray '" + out + "'");
}

// The pixels that differ between two pictures (ImageMagick's absolute-error count).
int DifferingPixels(const std::string& a, const std::string& b) {
  const std::string count = Shell("compare -metric AE '" + a + "' '" + b + "' null: 2>&1; true");
  return count.empty() ? -1 : static_cast<int>(std::stod(count));
}

// The sample fighter's stations (as the sample theater's class data loads them): the cannon, the
// wingtip rails 1 and 9 with a heat missile each, rails 2 and 8 with a radar missile, pylons 3, 4,
// 6 and 7 with a bomb each, the centre station empty.
void LoadSampleFighterStations(SMSClass& sms) {
  struct Store {
    int type, weaponClass, count, rack;
    const char* name;
  };
  const Store stores[10] = {{wtGuns, 3, 510, 0, "M61A1"}, {wtAim9, 0, 1, 1, "AIM-9M"}, {wtAim120, 0, 1, 1, "AIM-120"},
                            {wtMk84, 2, 1, 1, "MK-84"},   {wtMk84, 2, 1, 1, "MK-84"},  {wtNone, 11, 0, 0, ""},
                            {wtMk84, 2, 1, 1, "MK-84"},   {wtMk84, 2, 1, 1, "MK-84"},  {wtAim120, 0, 1, 1, "AIM-120"},
                            {wtAim9, 0, 1, 1, "AIM-9M"}};
  sms.hardpoints.clear();
  for (const Store& s : stores) {
    auto station = std::make_unique<DetailedWeaponStation>();
    station->SetWeaponType(s.type);
    station->SetWeaponClass(s.weaponClass);
    station->weaponCount = static_cast<int16_t>(s.count);
    station->SetRackId(s.rack);
    std::strncpy(station->GetWeaponData()->mnemonic, s.name, sizeof station->GetWeaponData()->mnemonic);
    sms.hardpoints.push_back(std::move(station));
  }
  sms.numHardpoints = 10;
  sms.curHardpoint = 3;
  sms.curWeaponType = wtMk84;
  sms.curWeaponClass = 2;
  sms.curWeaponCount = 4;
}

class OTWDriverMfdFrameTest : public otwframe::FrameTest {
 protected:
  void TearDown() override {
    otwframe::StopSampleGraphics();
    SetRealisticAvionics(false);
    gPlayerOptions.AvionicsLevel = 0;
    AircraftTest::TearDown();
  }
  // With realistic avionics, the player's airborne aircraft with its radar, main generator power,
  // every power switch on and the INS aligned.
  AircraftClass* PoweredPlayer() {
    gPlayerOptions.AvionicsLevel = 3;
    SetRealisticAvionics(true);
    AircraftClass* own = Airborne(0);
    MakePlayer(own);
    own->AddSensor(std::make_unique<FrameRadar>(own));
    own->currentPower = AircraftClass::kPowerMainGen;
    own->powerSwitches = 0xFFFFFFFFu;
    own->insFlags = 0x40 | 0x200 | 0x400 | 0x1000;
    return own;
  }
};

TEST_F(OTWDriverMfdFrameTest, TheHudViewDrawsTheFourMfdsInTheScreenCorners) {
  if (Shell("command -v convert").empty()) FAIL() << "ImageMagick's convert is missing (scripts/setup installs it)";
  AircraftClass* own = PoweredPlayer();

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

// The stores page on the right MFD through the program's own start-up: the SMS of the player's
// aircraft made its page, the MFD shows it, and its symbols (the inventory of the aircraft's
// stations, then the bomb page once the master mode is air-to-ground) match the reference
// pictures; CALIX_WRITE_GOLDEN set writes them instead.
TEST_F(OTWDriverMfdFrameTest, TheStoresPageOnTheRightMfdFollowsTheMasterMode) {
  if (Shell("command -v convert").empty()) FAIL() << "ImageMagick's convert is missing (scripts/setup installs it)";
  AircraftClass* own = PoweredPlayer();
  auto* sms = dynamic_cast<SMSClass*>(own->Sms.get());
  ASSERT_NE(sms, nullptr);
  EXPECT_EQ(sms->drawable, nullptr);

  OTWDriver.Enter();
  const MfdScreenLayout layout = CurrentMfdScreenLayout();
  const int W = layout.width, H = layout.height, U = layout.side;
  const float x = TheMap.FeetAlongX() / 2, y = TheMap.FeetAlongY() / 2;
  for (int wait = 0; wait < 100 && OTWDriver.GetGroundLevel(x, y) == 0.0f; ++wait) {
    OTWDriver.viewpoint->Update(x, y, -5000.0);
    platform::Sleep(50);
  }
  own->SetPosition(x, y, OTWDriver.GetGroundLevel(x, y) - 3000.0f);
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeHud);
  MfdDisplay[1]->SetNewMode(M::SMS);
  OTWDriver.DisplayFrame();
  ASSERT_NE(sms->drawable, nullptr) << "the player's MFDs asked the SMS for its stores page";
  LoadSampleFighterStations(*sms);

  const TempFolder folder;
  const Rect right = {W - U, H - U, U, U};
  const auto shot = [&](const std::string& name) {
    for (int frame = 0; frame < 3; ++frame) OTWDriver.DisplayFrame();
    const std::string frame = folder.Path() + "/" + name + ".ppm", mask = folder.Path() + "/" + name + ".png";
    WritePpm(*OTWDriver.displayImage, frame);
    WriteGreenMask(frame, right, mask);
    return mask;
  };
  const std::string inventory = shot("sms_inventory");
  EXPECT_EQ(MfdDisplay[1]->drawable, sms->drawable) << "the right MFD shows the SMS's own page";
  EXPECT_EQ(sms->drawable->displayMode, SmsDrawable::Inventory);
  own->FCC->SetMasterMode(SimFireControl::kAirGroundBomb);
  LoadSampleFighterStations(*sms);
  sms->drawable->SetDisplayMode(SmsDrawable::Weapon);
  const std::string bomb = shot("sms_bomb");
  EXPECT_EQ(sms->drawable->displayMode, SmsDrawable::Weapon);
  EXPECT_GT(DifferingPixels(inventory, bomb), 40) << "the page changes with the master mode";

  const std::string golden = std::string(MFD_GOLDEN) + "/";
  const bool write = std::getenv("CALIX_WRITE_GOLDEN") != nullptr && *std::getenv("CALIX_WRITE_GOLDEN") != '\0';
  for (const std::string& name : {std::string("sms_inventory"), std::string("sms_bomb")}) {
    SCOPED_TRACE(name);
    const std::string ours = folder.Path() + "/" + name + ".png";
    if (write) {
      Shell("cp '" + ours + "' '" + golden + name + ".png'");
      continue;
    }
    EXPECT_LE(DifferingPixels(ours, golden + name + ".png"), 12);
  }

  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
}

}  // namespace

namespace {

// The 3D cockpit with the head turned down and left to the left MFD: its menu page is drawn onto
// the cockpit's tilted panel, and nowhere once the panel is switched off; the page's green symbols
// match the kept picture (golden/cockpit3d_mfd_left.png).
TEST_F(OTWDriverMfdFrameTest, TheThreeDCockpitDrawsTheLeftMfdPageOntoItsTiltedPanel) {
  if (Shell("command -v convert").empty()) FAIL() << "ImageMagick's convert is missing (scripts/setup installs it)";
  AircraftClass* own = PoweredPlayer();
  OTWDriver.Enter();
  ASSERT_NE(MfdDisplay[0], nullptr);
  const float x = TheMap.FeetAlongX() / 2, y = TheMap.FeetAlongY() / 2;
  own->SetPosition(x, y, -8000.0f);
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode3DCockpit);
  ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::Mode3DCockpit);
  RenderOTW* r = OTWDriver.renderer;
  ASSERT_NE(r, nullptr);

  // The head angles that bring the panel's centre nearest the middle of the view (the signs of
  // pan and tilt are the head's own).
  PanelDisplay3D& panel = *MfdDisplay[0]->panel;
  const auto onScreen = [&](float u, float v) {
    double world[3];
    panel.PanelToWorld(u, v, world);
    const double eye[3] = {0.0, 0.0, 0.0};
    r->SetCamera(eye, OTWDriver.headMatrix);
    ClipVertex at{};
    r->TransformPoint(world, &at);
    return at;
  };
  float best = 1e9f, pan = 0.0f, tilt = 0.0f;
  for (const float p : {-0.28f, 0.28f}) {
    for (const float t : {-0.5f, 0.5f}) {
      OTWDriver.eyePan = p;
      OTWDriver.eyeTilt = t;
      OTWDriver.UpdateViewObjectRotation();
      OTWDriver.CockpitCamera(0.0f);
      const ClipVertex c = onScreen(0.0f, 0.0f);
      const float off = std::abs(c.x - r->XRes() / 2.0f) + std::abs(c.y - r->YRes() / 2.0f);
      if (c.clipFlag == 0 && off < best) best = off, pan = p, tilt = t;
    }
  }
  ASSERT_LT(best, 1e9f) << "some head angle shows the left MFD's panel";
  OTWDriver.eyePan = pan;
  OTWDriver.eyeTilt = tilt;

  const TempFolder folder;
  const auto shot = [&](const std::string& name) {
    for (int frame = 0; frame < 4; ++frame) {
      OTWDriver.UpdateViewObjectRotation();
      OTWDriver.CockpitCamera(0.0f);
      OTWDriver.DisplayFrame();
    }
    const std::string frame = folder.Path() + "/" + name + ".ppm";
    WritePpm(*OTWDriver.displayImage, frame);
    return frame;
  };
  const std::string shown = shot("shown");
  EXPECT_EQ(MfdDisplay[0]->mode, M::MENU);
  g_b3dMFDLeft = false;
  const std::string bare = shot("bare");
  g_b3dMFDLeft = true;

  // The panel's screen bounds, from its four corners.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  for (const auto& corner : {std::array<float, 2>{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}) {
    const ClipVertex c = onScreen(corner[0], corner[1]);
    left = std::min(left, static_cast<int>(c.x)), top = std::min(top, static_cast<int>(c.y));
    right = std::max(right, static_cast<int>(c.x) + 1), bottom = std::max(bottom, static_cast<int>(c.y) + 1);
  }
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, r->XRes()), bottom = std::min(bottom, r->YRes());
  ASSERT_GT(right - left, 40);
  ASSERT_GT(bottom - top, 40);
  const Rect area = {left, top, right - left, bottom - top};
  const int page = GreenPixels(shown, area);
  EXPECT_GT(page, 100) << "the menu page's labels on the panel";
  EXPECT_LT(GreenPixels(bare, area), page / 10) << "without the panel the page is not drawn";

  const std::string mask = folder.Path() + "/mfd_left.png", golden = std::string(MFD_GOLDEN) + "/cockpit3d_mfd_left.png";
  WriteGreenMask(shown, area, mask);
  if (std::getenv("CALIX_WRITE_GOLDEN") != nullptr && *std::getenv("CALIX_WRITE_GOLDEN") != '\0') {
    Shell("cp '" + mask + "' '" + golden + "'");
  }
  const std::string differing = Shell("compare -metric AE -fuzz 3% '" + mask + "' '" + golden + "' null: 2>&1; true");
  ASSERT_FALSE(differing.empty());
  EXPECT_LE(std::stod(differing), 20.0) << "pixels off the kept page";

  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
}

}  // namespace
