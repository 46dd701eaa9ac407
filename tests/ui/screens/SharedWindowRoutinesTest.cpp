// The main screen's small shared routines that other screens reach: the window size toggle and
// the login name.
#include <gtest/gtest.h>

#include <string>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/MenuStartup.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"

// Calls the two routines directly, without loaded screens: the toggle on a window and button built
// by hand, the login name through the global comms manager.
TEST(ToggleWindowSize, AReleaseSwapsTheWindowBetweenItsLargestAndSmallestSize) {
  C_Window window;
  window.Setup(7000, 0, 300, 200);
  window.SetRanges(0, 0, 1024, 768, 120, 40);
  auto* button = new C_Button();
  button->Setup(7001, C_TYPE_NORMAL, 10, 10);
  ASSERT_TRUE(window.AddControl(button));

  ToggleWindowSizeCB(7001, C_TYPE_MOUSEOVER, button);
  EXPECT_EQ(window.GetW(), 300) << "only a release toggles";
  // The callback reaches the window through its button. The first release shrinks 300x200 to the
  // 120x40 minimum; the next restores 300x200, not the 1024x768 limit.
  ToggleWindowSizeCB(7001, C_TYPE_LMOUSEUP, button);
  EXPECT_EQ(window.GetW(), 120);
  EXPECT_EQ(window.GetH(), 40);
  ToggleWindowSizeCB(7001, C_TYPE_LMOUSEUP, button);
  EXPECT_EQ(window.GetW(), 300);
  EXPECT_EQ(window.GetH(), 200);
  window.Cleanup();
}

// A name of 70 characters is cut to 64. The null manager comes last, so the name left by the case
// before must be emptied.
TEST(LoginName, TheCommsManagersUserNameIsCopiedAndCutToItsBuffer) {
  UIComms comms;
  const struct {
    UIComms* manager;
    std::string name, expected;
  } cases[] = {
      {&comms, "pilot", "pilot"},
      {&comms, std::string(70, 'x'), std::string(64, 'x')},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    if (c.manager != nullptr) c.manager->Setup(nullptr, c.name.c_str());
    gCommsMgr = c.manager;
    CopyLoginName();
    EXPECT_EQ(std::string(gLoginName), c.expected) << c.name;
  }
  // The manager is local to this test, so the global must not keep its address.
  gCommsMgr = nullptr;
}
