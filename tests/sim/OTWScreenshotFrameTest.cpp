// The screenshot of a headless flight frame: the frame asked for by the key command's flag writes
// the screen as a bitmap named by the local time in the Simulation folder under Pictures, which
// ImageMagick reads with the screen's size and finds equal to the frame read back from the device.
// A folder that cannot be made is logged and told on screen. In a cockpit view the radar's locked
// target gets the red box in front of the eye and none behind it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ctime>
#include <memory>
#include <string>

#include "OTWFrameSupport.h"
#include "OTWFrameTest.h"
#include "AircraftTestSupport.h"
#include "TempFolder.h"
#include "app/DisplayConfig.h"
#include "app/GlobalSettings.h"
#include "app/ConfigVars.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TMap.h"
#include "platform/PowerStatus.h"
#include "platform/files/FileSystem.h"
#include "platform/Time.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/BatteryText.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Sensor.h"
#include "sim/core/base/SimDrawable.h"
#include "graphics/otw/DrawableObject.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/base/VuTime.h"

namespace {

using otwframe::OnMains;
using otwframe::Shell;
using otwframe::WritePpm;

using OTWScreenshotFrameTest = otwframe::OnMainsFrameTest;


// tm counts years from 1900 and months from 0, so 107 and 2 mean March 2007. Standing in for the
// screenshot's clock, this fixed time lets the test know the file name beforehand:
// 2007-03-03_14_05_09.
std::time_t March3rd2007() {
  std::tm local{};
  local.tm_year = 107;
  local.tm_mon = 2;
  local.tm_mday = 3;
  local.tm_hour = 14;
  local.tm_min = 5;
  local.tm_sec = 9;
  // -1 leaves it to mktime whether summer time holds on that day, so the local hour reads 14 in
  // the machine's own zone. A fixed 0 or 1 could move the hour in the file name.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

TEST_F(OTWScreenshotFrameTest, TheFrameAskedForIsWrittenAsABitmapOfTheScreen) {
  if (Shell("command -v compare").empty()) FAIL() << "ImageMagick's compare is missing (scripts/setup installs it)";
  const TempFolder folder;
  const ProgramFolders savedFolders = gFolders;
  gFolders.pictures = folder.Path() + "/Pictures";
  // Pictures alone is made here. The Simulation folder below it is left to the screenshot code,
  // which the check for the file relies on.
  ASSERT_TRUE(platform::fs::CreateDirectory(gFolders.pictures));

  AircraftClass* own = Airborne(0);
  MakePlayer(own);
  OTWDriver.Enter();
  ASSERT_NE(OTWDriver.renderer, nullptr);
  ASSERT_NE(OTWDriver.displayImage, nullptr);
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeChase);
  OTWDriver.showStatusLine = 1;
  // The clock and the request must both be set before DisplayFrame, which takes the picture within
  // the frame and clears the request.
  OTWDriver.screenshotClock = &March3rd2007;
  OTWDriver.screenshotRequest = 1;
  OTWDriver.DisplayFrame();
  EXPECT_EQ(OTWDriver.screenshotRequest, 0) << "taken and cleared by the frame";

  const std::string picture = gFolders.pictures + "/Simulation/2007-03-03_14_05_09.bmp";
  ASSERT_TRUE(platform::fs::FileExists(picture)) << "the Simulation folder is made on first use";
  const std::string size = Shell("identify -format '%w %h' '" + picture + "'");
  EXPECT_EQ(size, std::to_string(OTWDriver.displayImage->Width()) + " " + std::to_string(OTWDriver.displayImage->Height()));
  const std::string frame = folder.Path() + "/frame.ppm";
  WritePpm(*OTWDriver.displayImage, frame);
  // compare prints its figure on the error stream, hence 2>&1, and null: drops the difference
  // picture. AE counts differing pixels; with no -fuzz given, the smallest change of colour counts
  // too.
  const std::string differing = Shell("compare -metric AE '" + picture + "' '" + frame + "' null: 2>&1");
  // std::stod throws on an empty string, so a compare that printed nothing has to stop the test
  // here.
  ASSERT_FALSE(differing.empty());
  EXPECT_EQ(std::stod(differing), 0.0) << "the bitmap holds the frame on the screen";
  // Two black pictures would be equal as well, so the lit pixels are counted: -fx turns each pixel
  // into 1 or 0, and mean times width times height is their number. A mean of 0.01 on 1000 by 500
  // pixels gives 5000.
  const std::string lit = Shell("convert '" + picture + "' -fx 'r+g+b > 0.1 ? 1 : 0' -format '%[fx:mean*w*h]' info:");
  EXPECT_GT(std::stod(lit), 1000.0) << "a drawn frame, not an empty picture";

  // A Pictures folder that is a file: nothing is written, the player is told.
  gFolders.pictures = folder.Path() + "/frame.ppm";
  // frame.ppm was written above as a plain file, so no Simulation folder can be made beneath it.
  // The direct call gives the test the return value, which the request flag would not.
  EXPECT_FALSE(OTWDriver.TakeScreenShot());
  EXPECT_NE(std::string(OTWDriver.messageLines[0]).find("Screenshot failed"), std::string::npos);

  // These globals outlive the test. The clock and folders go back, and the view object and player
  // are let go before Exit, so that no later frame works with this test's aircraft.
  OTWDriver.screenshotClock = nullptr;
  gFolders = savedFolders;
  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
}


// A radar that holds the lock it is given.
class LockedRadar : public SensorClass {
 public:
  // The type is set so that the sensor counts as a radar, the kind the test asks FindSensor for.
  // Nothing is overridden: the lock is held by SensorClass itself.
  explicit LockedRadar(SimMoverClass* platform) : SensorClass(platform) { sensorType = kRadar; }
};

TEST_F(OTWScreenshotFrameTest, TheLockedTargetIsBoxedOnlyInFront) {
  AircraftClass* own = Airborne(0);
  AircraftClass* bandit = Airborne(0);
  MakePlayer(own);
  SensorClass* lock = FindSensor(own, SensorClass::kRadar);
  if (lock == nullptr) {
    auto radar = std::make_unique<LockedRadar>(own);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. From then on
    // the aircraft owns the radar, and lock is good as long as the aircraft keeps it.
    lock = radar.get();
    own->AddSensor(std::move(radar));
  }
  OTWDriver.Enter();
  ASSERT_NE(OTWDriver.renderer, nullptr);
  SetLocalFlyState(3);
  OTWDriver.SetViewObject(own);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeHud);
  ASSERT_TRUE(OTWDriver.InCockpit());
  // With the nose level and to the north, a change of the bandit's x alone puts it straight ahead
  // or straight behind.
  own->SetYPR(0.0f, 0.0f, 0.0f);
  // No DisplayFrame runs in this test, so the camera is set by hand: zeros, then ones on the
  // diagonal, make the identity matrix, and the zero offset adds no shift.
  for (auto& row : OTWDriver.cameraRot) row[0] = row[1] = row[2] = 0.0f;
  OTWDriver.cameraRot[0][0] = OTWDriver.cameraRot[1][1] = OTWDriver.cameraRot[2][2] = 1.0f;
  OTWDriver.cameraOffset[0] = OTWDriver.cameraOffset[1] = OTWDriver.cameraOffset[2] = 0.0;
  lock->SetSensorTargetEntity(bandit);
  // Without a target no box would be drawn at all, and the zero expected for the bandit behind
  // would prove nothing.
  ASSERT_NE(lock->CurrentTarget(), nullptr);

  const TempFolder folder;
  // The count of red pixels of a frame with the box drawn with the bandit `ahead` ft north.
  const auto redPixels = [&](double ahead, const char* name) {
    bandit->SetPosition(own->XPos() + ahead, own->YPos(), own->ZPos());
    RenderOTW* r = OTWDriver.renderer;
    r->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
    r->StartFrame();
    // Both calls draw into the same image. Without the clearing, the box of the first would still
    // be counted in the second.
    r->ClearFrame(1);
    OTWDriver.DrawTargetBox();
    r->FinishFrame();
    const std::string frame = folder.Path() + "/" + name + ".ppm";
    WritePpm(*OTWDriver.displayImage, frame);
    // The limits on green and blue keep white and yellow pixels out of the count, though their red
    // is high too.
    return std::stod(Shell("convert '" + frame + "' -fx 'r > 0.5 && g < 0.3 && b < 0.3 ? 1 : 0' -format '%[fx:mean*w*h]' info:"));
  };
  const double ahead = redPixels(3000.0, "ahead");
  // A square reaching the box size to each side of its centre has four sides of twice that size,
  // so a one pixel line gives 8 times the size. For a size of 10 the count must lie between 80 and
  // 800.
  EXPECT_GE(ahead, 8.0 * g_nPadlockBoxSize) << "the box's four sides";
  EXPECT_LE(ahead, 20.0 * 4 * g_nPadlockBoxSize);
  EXPECT_EQ(redPixels(-3000.0, "behind"), 0.0) << "a target behind the eye draws no box";

  lock->ClearSensorTarget();
  OTWDriver.SetOTWDisplayMode(0);
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  SetLocalFlyState(0);
  OTWDriver.Exit();
}


TEST_F(OTWScreenshotFrameTest, TheDebugLabelsShowTheAircraftsMotion) {
  AircraftClass* own = Airborne(0);
  MakePlayer(own);
  OTWDriver.Enter();
  ASSERT_NE(OTWDriver.renderer, nullptr);
  OTWDriver.SetViewObject(own);
  ASSERT_NE(SimDriver.SimDcomb, nullptr);
  SimDriver.AddMover(own);  // the sim's lists, as its insertion puts it there
  // A drawable may already be there after AddMover; a second one is not made over it.
  if (own->Drawable() == nullptr) OTWDriver.CreateVisualObject(own, 1.0f);
  ASSERT_NE(own->Drawable(), nullptr);
  const bool savedDebug = g_bActivateDebugStuff;
  const int savedLabels = g_nShowDebugLabels;
  g_bActivateDebugStuff = true;
  g_nShowDebugLabels = 0x10;
  OTWDriver.ShowAIDebugText();
  const std::string label = own->Drawable()->Label();
  EXPECT_NE(label.find(" Spd="), std::string::npos) << label;
  EXPECT_NE(label.find(" alt="), std::string::npos) << label;
  // The label selection stays at 0x10, so the switch alone accounts for the label being left as it
  // is. The text "kept" would be lost if anything were written.
  g_bActivateDebugStuff = false;
  own->Drawable()->SetLabel("kept");
  OTWDriver.ShowAIDebugText();
  EXPECT_STREQ(own->Drawable()->Label(), "kept") << "nothing without ActivateDebugStuff";
  g_bActivateDebugStuff = savedDebug;
  g_nShowDebugLabels = savedLabels;
  SimDriver.RemoveMover(own);
  // The pointer is read before the aircraft lets go of it. A drawable in a display list is taken
  // out through the driver, and the deferred change is run at once, before Exit; one in no list
  // belongs to nobody else and is deleted here.
  SimDrawable* drawable = own->Drawable();
  own->SetDrawable(nullptr);
  auto* listed = dynamic_cast<DrawableObject*>(drawable);
  if (listed != nullptr && listed->ParentList() != nullptr) {
    OTWDriver.RemoveObject(listed, 1);
    OTWDriver.RunDeferredListChanges();
  } else {
    delete drawable;
  }
  OTWDriver.SetViewObject(nullptr);
  SimDriver.SetPlayerEntity(nullptr);
  OTWDriver.Exit();
}

}  // namespace
