// The text layer of a headless flight frame: the program's start-up wires the message hook, which
// reaches the screen only while the display is entered; a chase view of the player's aircraft
// draws its status line and three message lines. The frame is read back from the headless device
// and compared with ImageMagick against the kept reference (tests/sim/golden/otw_texts.png;
// CALIX_UPDATE_REFERENCE=1 writes it anew).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "OTWFrameSupport.h"
#include "OTWFrameTest.h"
#include "AircraftTestSupport.h"
#include "TempFolder.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TMap.h"
#include "platform/PowerStatus.h"
#include "platform/Time.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/BatteryText.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWExitMenu.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/base/VuTime.h"

namespace {

using otwframe::OnMains;
using otwframe::Shell;
using otwframe::WritePpm;

using OTWTextsFrameTest = otwframe::OnMainsFrameTest;

TEST_F(OTWTextsFrameTest, TheStatusLineAndThreeMessagesMatchTheReference) {
  if (Shell("command -v compare").empty()) FAIL() << "ImageMagick's compare is missing (scripts/setup installs it)";
  msghook::ShowMessage("before the flight", 30.0f);
  EXPECT_EQ(OTWDriver.messageLines[0][0], '\0') << "no display entered: the hook shows nothing";

  AircraftClass* own = Airborne(0);
  MakePlayer(own);
  OTWDriver.Enter();
  ASSERT_NE(OTWDriver.renderer, nullptr);
  gRealTimeMs = 0x10000;  // the blinking bits 256 and 512 clear: no compression, caret or battery
  for (const char* text : {"Tower: Viper 1-1, cleared for take-off", "Viper 1-2: Two", "AWACS: Picture clean"}) {
    msghook::ShowMessage(text, 30.0f);
  }
  EXPECT_STREQ(OTWDriver.messageLines[2], "AWACS: Picture clean");
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeChase);
  ASSERT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::ModeChase);
  OTWDriver.showStatusLine = 1;
  vuxGameTime = ((9 * 60 + 30) * 60 + 15) * 1000u + 250u;

  RenderOTW* r = OTWDriver.renderer;
  r->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  r->StartFrame();
  r->ClearFrame(1);
  r->FinishFrame();
  OTWDriver.DrawTexts();
  const TempFolder folder;
  const std::string frame = folder.Path() + "/texts.ppm";
  WritePpm(*OTWDriver.displayImage, frame);

  const std::string reference = OTW_TEXTS_REFERENCE;
  if (std::getenv("CALIX_UPDATE_REFERENCE") != nullptr) Shell("convert '" + frame + "' '" + reference + "'");
  // The count of pixels that differ by more than 10 percent.
  const std::string differing = Shell("compare -metric AE -fuzz 10% '" + reference + "' '" + frame + "' null: 2>&1");
  ASSERT_FALSE(differing.empty());
  EXPECT_LE(std::stod(differing), 40.0) << "pixels off the reference";
  // And the layer drew something: the status band and the green lines.
  const std::string lit = Shell("convert '" + frame + "' -fx 'r+g+b > 0.1 ? 1 : 0' -format '%[fx:mean*w*h]' info:");
  EXPECT_GT(std::stod(lit), 2000.0);

  // The exit menu's model over a cleared frame: without a game only the end's box (switch 0)
  // shows, in its row of the click column; the resume row below it shows the dark panel.
  OTWDriver.EndFlight();
  TheTimeManager.SetTime(12 * 3600 * 1000u);  // the model lit by the midday sun
  const std::string menu = folder.Path() + "/menu.ppm";
  for (int attempt = 0; attempt < 40; ++attempt) {
    r->StartFrame();
    r->ClearFrame(1);
    r->FinishFrame();
    OTWDriver.DrawExitMenu();
    platform::Sleep(50);  // the loader brings the model's level of detail in
  }
  ASSERT_TRUE(OTWDriver.ExitMenuShowing());
  ASSERT_NE(ExitMenuModel(), nullptr) << "the sample library has the menu's model";
  WritePpm(*OTWDriver.displayImage, menu);
  const int W = OTWDriver.displayImage->Width(), H = OTWDriver.displayImage->Height();
  const auto mean = [&](float u, float v) {
    const std::string crop = "8x8+" + std::to_string(static_cast<int>(u * W) - 4) + "+" + std::to_string(static_cast<int>(v * H) - 4);
    return std::stod(Shell("convert '" + menu + "' -crop " + crop + " +repage -format '%[fx:255*mean]' info:"));
  };
  const double endRow = mean(0.375f, 0.4375f), resumeRow = mean(0.375f, 0.51f), outside = mean(0.05f, 0.05f);
  EXPECT_GT(endRow, resumeRow + 20.0) << "the end's box is lit, the resume box is switched off";
  EXPECT_GT(resumeRow, outside) << "the panel behind the boxes";
  OTWDriver.ToggleExitMenu(0);

  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
  msghook::ShowMessage("after the flight", 30.0f);
  EXPECT_EQ(OTWDriver.messageLines[3][0], '\0') << "left: the hook is cleared";
}

}  // namespace
