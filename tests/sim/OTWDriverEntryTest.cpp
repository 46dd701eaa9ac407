// Entering and leaving a flight's display headless, twice in a row, over the sample theater on
// the headless display device: what entry makes (camera entities, viewpoint, renderer, cockpits,
// HUD, the loader running) and that exit takes all of it away again, textures included, with the
// view and track objects released.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "OTWFrameSupport.h"
#include "GameLayerFixture.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TerrainTextures.h"
#include "graphics/terrain/TextureDB.h"
#include "platform/Time.h"
#include "resmgr/ResMgr.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/ViewEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

using otwframe::OnMains;
using otwframe::Shell;
using otwframe::WritePpm;

// A point the display may view: view objects are sim objects.
class SimPoint : public ViewEntity {
 public:
  SimPoint() : ViewEntity(ViewEntityType()) { SetEntityKind(EntityKind::sim); }
};

// The game window's handling of the mode messages: the display device opens and closes.
// The mean colour of the top and bottom eighths of the image, and their blue.
struct RowColours {
  uint32_t top = 0, bottom = 0;
  uint32_t topBlue = 0, bottomBlue = 0;
};
RowColours TopAndBottom(ImageBuffer& image) {
  const uint8_t* memory = image.Lock(nullptr, false);
  RowColours out;
  if (memory == nullptr) return out;
  const int bytes = static_cast<int>(image.BackDesc().format.BytesPerPixel());
  auto mean = [&](int firstRow, int rows, uint32_t* blue) {
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int row = firstRow; row < firstRow + rows; ++row) {
      for (int column = 0; column < image.Width(); ++column) {
        uint32_t value = 0;
        std::memcpy(&value, memory + row * image.Pitch() + column * bytes, static_cast<size_t>(bytes));
        const uint32_t colour = image.PixelToPixel32(value);  // 0xAABBGGRR
        r += colour & 0xff;
        g += (colour >> 8) & 0xff;
        b += (colour >> 16) & 0xff;
        ++n;
      }
    }
    *blue = static_cast<uint32_t>(b / n);
    return static_cast<uint32_t>((r / n) | (g / n) << 8 | (b / n) << 16);
  };
  const int eighth = image.Height() / 8;
  out.top = mean(0, eighth, &out.topBlue);
  out.bottom = mean(image.Height() - eighth, eighth, &out.bottomBlue);
  image.Unlock();
  return out;
}

// A vehicle of the game layer's aircraft class, to be the player's.
class PlayerVehicle : public SimMoverClass {
 public:
  explicit PlayerVehicle(uint16_t type) : SimMoverClass(type) {}
  bool IsAirplane() const override { return true; }
};

class OTWDriverEntryTest : public gamelayer::GameLayerTest {
 protected:
  void SetUp() override {
    otwframe::OpenGameWindow();
    GameLayerTest::SetUp();
    ASSERT_TRUE(otwframe::StartSampleGraphics());
  }
  void TearDown() override {
    otwframe::StopSampleGraphics();
    GameLayerTest::TearDown();
  }
};

TEST_F(OTWDriverEntryTest, EnteringAndLeavingTwiceLeavesNothingBehind) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto* watched = new SimPoint;
    const VuScopedReference hold(watched);
    auto* tracked = new SimPoint;
    const VuScopedReference holdTracked(tracked);
    OTWDriver.Enter();
    ASSERT_NE(gDisplayConfig.Device(), nullptr);
    EXPECT_EQ(OTWDriver.displayInactive, 0);
    EXPECT_EQ(OTWDriver.viewpointBlocked, 0);
    ASSERT_NE(OTWDriver.viewpoint, nullptr);
    EXPECT_TRUE(OTWDriver.viewpoint->IsLoaded());
    ASSERT_NE(OTWDriver.renderer, nullptr);
    ASSERT_NE(OTWDriver.cockpit, nullptr);
    ASSERT_NE(OTWDriver.padlockCockpit, nullptr);
    // The sample fighter's cockpits for the screen: the 2D one's four panels, the padlock frame.
    EXPECT_EQ(OTWDriver.cockpit->PanelCount(), 4);
    EXPECT_EQ(OTWDriver.cockpit->VerifierText(), "No errors.");
    EXPECT_EQ(OTWDriver.padlockCockpit->PanelCount(), 1);
    EXPECT_NE(TheHud, nullptr);
    ASSERT_NE(gNavPod, nullptr) << "the navigation pod beside the HUD";
    EXPECT_EQ(gNavPod->mode, NavPodClass::STBY);
    // The entry asks for the 2D cockpit; without a player vehicle the request is refused.
    EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 0);
    // On a wide screen the renderer gets the widened view, except in the 2D cockpit.
    {
      int& width = gDisplayConfig.widths[DisplayConfig::kSimMode];
      int& height = gDisplayConfig.heights[DisplayConfig::kSimMode];
      const int savedWidth = width, savedHeight = height;
      width = 1600;
      height = 900;
      OTWDriver.viewMode = 2;
      OTWDriver.SetFOV(1.0472f);
      EXPECT_FLOAT_EQ(2.0f * OTWDriver.renderer->HalfFovH(), 1.0472f);
      OTWDriver.viewMode = 7;
      OTWDriver.SetFOV(1.0472f);
      EXPECT_NEAR(2.0f * OTWDriver.renderer->HalfFovH() * 57.29578f, 75.2f, 0.05f);
      EXPECT_FLOAT_EQ(OTWDriver.GetFOV(), 1.0472f);
      width = savedWidth;
      height = savedHeight;
      OTWDriver.viewMode = 0;
      OTWDriver.SetFOV(1.0471976f);
    }
    EXPECT_GT(gTerrainTextures.SetCount(), 0);
    EXPECT_FALSE(TheLoader.Paused());
    ASSERT_NE(OTWDriver.cameraEntity, nullptr);
    ASSERT_NE(OTWDriver.eyeFlyEntity, nullptr);
    const VU_ID camera = OTWDriver.cameraEntity->Id(), eyeFly = OTWDriver.eyeFlyEntity->Id();
    EXPECT_EQ(vuDatabase->Find(camera), OTWDriver.cameraEntity);
    EXPECT_EQ(OTWDriver.GetViewpoint(), OTWDriver.viewpoint);
    // The ground is known where the viewpoint is (the sample map lies south-west of the focus
    // point the driver starts from).
    const float x = TheMap.FeetAlongX() / 2, y = TheMap.FeetAlongY() / 2;
    // The frame moves the viewpoint each pass; the blocks come from the loader thread meanwhile.
    for (int wait = 0; wait < 100 && OTWDriver.GetGroundLevel(x, y) == 0.0f; ++wait) {
      OTWDriver.viewpoint->Update(x, y, -5000.0);
      platform::Sleep(50);
    }
    EXPECT_NE(OTWDriver.GetGroundLevel(x, y), 0.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(OTWDriver.mfdOnScreen[i], -1);
    // From 3000 ft over the middle of the map, looking north: sky above, terrain below.
    {
      auto* eye = new SimPoint;
      const VuScopedReference holdEye(eye);
      eye->SetPosition(x, y, OTWDriver.GetGroundLevel(x, y) - 3000.0f);
      OTWDriver.SetViewObject(eye);
      OTWDriver.DisplayFrame();
      const RowColours rows = TopAndBottom(*OTWDriver.displayImage);
      EXPECT_NE(rows.top, rows.bottom) << "one colour over the whole screen";
      EXPECT_GT(rows.topBlue, rows.bottomBlue) << "the sky is bluer than the ground";
      // From outside, behind it in the orbit and the chase views: the same picture.
      for (int mode : {6, 7}) {
        SCOPED_TRACE(mode);
        OTWDriver.SetOTWDisplayMode(mode);
        ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), mode);
        OTWDriver.DisplayFrame();
        EXPECT_LT(OTWDriver.cameraOffset[0], -50.0) << "behind the object";
        const RowColours outside = TopAndBottom(*OTWDriver.displayImage);
        EXPECT_NE(outside.top, outside.bottom);
        EXPECT_GT(outside.topBlue, outside.bottomBlue);
      }
      OTWDriver.SetOTWDisplayMode(0);
      OTWDriver.SetViewObject(nullptr);
      // The player's vehicle at the same place, flying: the cockpit view shows the same.
      auto* own = new PlayerVehicle(gamelayer::aircraft + 100);
      const VuScopedReference holdOwn(own);
      own->SetPosition(x, y, OTWDriver.GetGroundLevel(x, y) - 3000.0f);
      SimDriver.SetPlayerEntity(own);
      SetLocalFlyState(3);
      OTWDriver.SetOTWDisplayMode(2);
      EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 2);
      EXPECT_EQ(OTWDriver.viewObject, own);
      OTWDriver.DisplayFrame();
      EXPECT_NEAR(OTWDriver.cameraOffset[0], 15.0, 1e-3) << "the eye 15 ft ahead of the centre";
      EXPECT_NEAR(OTWDriver.cameraOffset[2], -3.0, 1e-3);
      const RowColours cockpit = TopAndBottom(*OTWDriver.displayImage);
      EXPECT_NE(cockpit.top, cockpit.bottom);
      EXPECT_GT(cockpit.topBlue, cockpit.bottomBlue);
      EXPECT_EQ(OTWDriver.cockpit->ActivePanelId(), 1100) << "the forward panel, taken at the frame's start";
      OTWDriver.SetOTWDisplayMode(0);
      OTWDriver.SetViewObject(nullptr);
      SimDriver.SetPlayerEntity(nullptr);
      SetLocalFlyState(0);
    }
    // The first frame and one cycle draw on the headless device.
    const uint32_t frames = displayFrameCount;
    OTWDriver.StartFrame();
    OTWDriver.Cycle();
    EXPECT_EQ(displayFrameCount, frames + 2);
    EXPECT_GE(OTWDriver.frameTimeMs, 5u);

    OTWDriver.SetViewObject(watched);
    OTWDriver.SetTrackObject(tracked);
    EXPECT_EQ(watched->RefCount(), 2);
    EXPECT_EQ(OTWDriver.Exit(), 0);
    EXPECT_EQ(watched->RefCount(), 1) << "the view object released";
    EXPECT_EQ(tracked->RefCount(), 1) << "the track object released";
    EXPECT_EQ(OTWDriver.viewObject, nullptr);
    EXPECT_EQ(OTWDriver.displayInactive, 1);
    EXPECT_EQ(OTWDriver.viewpointBlocked, 1);
    EXPECT_EQ(OTWDriver.viewpoint, nullptr);
    EXPECT_EQ(OTWDriver.GetViewpoint(), nullptr) << "blocked until the next entry";
    EXPECT_EQ(OTWDriver.renderer, nullptr);
    EXPECT_EQ(OTWDriver.cockpit, nullptr);
    EXPECT_EQ(TheHud, nullptr);
    EXPECT_EQ(gNavPod, nullptr);
    EXPECT_EQ(gTerrainTextures.LoadedTextureCount(), 0);
    EXPECT_EQ(gTerrainTextures.ActiveTextureCount(), 0);
    EXPECT_EQ(gFarTextures.LoadedTextureCount(), 0);
    EXPECT_EQ(gFarTextures.ActiveTextureCount(), 0);
    EXPECT_EQ(gTerrainTextures.Device(), nullptr);
    EXPECT_TRUE(TheLoader.Paused());
    EXPECT_EQ(gDisplayConfig.Device(), nullptr);
    EXPECT_EQ(OTWDriver.cameraEntity, nullptr);
    EXPECT_EQ(OTWDriver.eyeFlyEntity, nullptr);
    EXPECT_EQ(vuDatabase->Find(camera), nullptr);
    EXPECT_EQ(vuDatabase->Find(eyeFly), nullptr);
    EXPECT_EQ(OTWDriver.GetGroundLevel(x, y), 0.0f);
  }
}

}  // namespace
