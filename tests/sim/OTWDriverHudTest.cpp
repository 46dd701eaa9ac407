// The out-the-window driver's HUD: made and deleted with the display, told the viewed vehicle, and
// drawn over the scene in the cockpit views in the default rectangle with its half angle, the
// renderer's viewport and the HUD's half angle put back after.
#include <gtest/gtest.h>

#include <cmath>

#include "AvionicsTestSupport.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/SimHooks.h"

namespace avionicstest {
namespace {

class OTWDriverHudTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    // The driver makes its own HUD.
    delete TheHud;
    TheHud = hud = nullptr;
    OTWDriver = OTWDriverClass{};
    OTWDriver.renderer = &display;
    display.SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  }
  void TearDown() override {
    OTWDriver.DeleteHud();
    OTWDriver = OTWDriverClass{};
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
  OTWDriver.otwDisplayMode = 1;
  OTWDriver.DrawCockpitHud();
  EXPECT_TRUE(display.calls.empty());
}

TEST_F(OTWDriverHudTest, TheCockpitViewsDrawItInTheDefaultRectangle) {
  OTWDriver.CreateHud();
  OTWDriver.SetHudOwnship(aircraft);
  EXPECT_TRUE(OTWDriver.ShowsHud());
  const float defaultHalfAngle = TheHud->GetHalfAngle();
  for (int mode = 0; mode < 8; ++mode) {
    SCOPED_TRACE(mode);
    OTWDriver.otwDisplayMode = mode;
    display.Clear();
    OTWDriver.DrawCockpitHud();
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
