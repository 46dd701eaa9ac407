// The planner's windows as the sample installation gives them, loaded through LoadPlannerScreen:
// every window of its list is there with its controls hooked up, the viewer window has its draw
// and timer controls, and the loader runs once.
#include "ui/screens/planner/PlannerScreen.h"

#include <gtest/gtest.h>

#include <sstream>

#include "LogCapture.h"
#include "SampleScreens.h"
#include "ui/controls/C_Custom.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/planner/CountdownWindow.h"
#include "ui/screens/planner/LoadoutFiles.h"
#include "ui/screens/planner/PlannerViewers.h"
#include "ui/screens/planner/WaypointCallbacks.h"

namespace {

// Each test clears the planner's loaded flag before and after it runs. The loader does its work
// only once per flag, so a flag left at 1 would leave the next test without planner windows.
class PlannerScriptsTest : public SampleScreens {
 protected:
  void SetUpScreen() override { gScreenLoaded[kPlannerLoaded] = 0; }
  void TearDownScreen() override { gScreenLoaded[kPlannerLoaded] = 0; }
  // Counts only the C_Custom controls with id -2. Because the id is shared, a lookup by id could
  // not tell two such controls from one, so the whole list is walked.
  static int ViewerControls(const C_Window* window) {
    int n = 0;
    for (const C_Window::ControlEntry* e = window->GetControlList(); e != nullptr; e = e->next) {
      if (e->control->GetID() == -2 && dynamic_cast<const C_Custom*>(e->control) != nullptr) ++n;
    }
    return n;
  }
  static size_t ControlCount(const C_Window* window) {
    size_t n = 0;
    for (const C_Window::ControlEntry* e = window->GetControlList(); e != nullptr; e = e->next) ++n;
    return n;
  }
  C_CallbackFunction Callback(int32_t window, int32_t id) {
    C_Base* control = Control(window, id);
    // A missing control gives a null callback, so the comparison fails with a message instead of
    // crashing the test.
    return control != nullptr ? control->GetCallback() : nullptr;
  }
};

}  // namespace

TEST_F(PlannerScriptsTest, ThePlannersWindowsLoadOnceWithTheirCallbacks) {
  {
    // The capture covers the loading alone. Its text is checked line by line so that a failure
    // prints the very warning.
    const LogCapture log("gui");
    LoadPlannerScreen();
    std::istringstream lines(log.Text());
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("/warn>"), std::string::npos) << line;
  }
  EXPECT_EQ(gScreenLoaded[kPlannerLoaded], 1);
  for (const int32_t id : {13000, 18000, 18351}) EXPECT_NE(Window(id), nullptr) << id;
  EXPECT_EQ(Callback(13000, 13116), &AltitudeCB);
  EXPECT_EQ(Callback(13000, 13117), &AltitudeCB);
  EXPECT_EQ(Callback(13000, 13114), &SpeedCB);
  EXPECT_EQ(Callback(13000, 13032), &ArrivalTimeCB);
  EXPECT_EQ(Callback(13000, 13107), &StationTimeCB);
  EXPECT_EQ(Callback(13000, 80001), &WaypointWindowCloseCB);
  EXPECT_EQ(Callback(18000, 80001), &ViewerCloseCB);
  EXPECT_EQ(Callback(18000, 18005), &ViewerSpinCB);
  EXPECT_EQ(Callback(18351, 18345), &TargetPickOkCB);
  EXPECT_EQ(ViewerControls(Window(18000)), 2) << "the viewer's draw and timer controls";
  // Hooking up the same window again must find the two controls in place. A second pair would
  // raise the count to 4.
  HookupPlannerControls(18000);
  EXPECT_EQ(ViewerControls(Window(18000)), 2) << "added once";
  // The flag would read 1 after a reload too, so the number of controls is compared as well.
  const size_t controls = ControlCount(Window(18000));
  LoadPlannerScreen();
  EXPECT_EQ(gScreenLoaded[kPlannerLoaded], 1);
  EXPECT_EQ(ControlCount(Window(18000)), controls) << "loaded once";
}

TEST_F(PlannerScriptsTest, TheViewersButtonsMoveItsCamera) {
  LoadPlannerScreen();
  // Starts away from 90 so that the press has a visible effect.
  PlannerViewerCamera().pitch = 30.0f;
  Press(18000, 18008);
  EXPECT_FLOAT_EQ(PlannerViewerCamera().pitch, 90.0f);
  C_Base* left = Control(18000, 18005);
  ASSERT_NE(left, nullptr);
  // The spin follows the button's state at the time of the press: state 1 gives 2.0 and state 0
  // stops it. The state must therefore be set before Press.
  left->SetState(1);
  Press(18000, 18005);
  EXPECT_FLOAT_EQ(PlannerViewerCamera().spin, 2.0f);
  left->SetState(0);
  Press(18000, 18005);
  EXPECT_FLOAT_EQ(PlannerViewerCamera().spin, 0.0f);
}

// The name contains a space, which the path check has to let through. The result ok also means
// that the file holds at least the 48 bytes of a loadout.
TEST_F(PlannerScriptsTest, TheSampleLoadoutIsALoadoutFile) {
  LoadoutStruct loadout;
  EXPECT_EQ(ReadLoadoutFile(LoadoutFilePath(gFolders.campaignSave, "Sample strike"), loadout), LoadoutReadResult::ok);
}
