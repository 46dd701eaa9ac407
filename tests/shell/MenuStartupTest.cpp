// The menus started and stopped headless on the sample installation: the main screen comes up
// with the shared windows and the help screen loaded, the cursors drawn, the copy buffer the back
// surface's size; the clean-up frees everything and saves the logbook, and a start after it loads
// every screen again. The main screen's buttons: the exit question and its answer, the screen
// switch that keeps the main screen while a button's screen is missing.
#include "ui/screens/MenuStartup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "SampleDataFolder.h"
#include "TempFolder.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/InputState.h"
#include "resmgr/ResMgr.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/shared/MenuCursors.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/parser/C_Parser.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "ui/resources/ToolkitSymbols.h"

using namespace platform;

namespace {

// GameWindow appends here and SetUp empties it, so a test sees the messages dispatched since its
// own start. It is global because the window procedure is a plain function with no object to write
// to.
std::vector<uint32_t> gGameMessages;

// The game window's part the menus need: the display mode messages, and the game-flow messages
// recorded.
intptr_t GameWindow(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == GameFlow::kEnterDisplayMode) {
    // lParam packs two values: the low 16 bits go in as the second argument, the rest as the
    // third. 0x03000400 gives 1024 and 768.
    gDisplayConfig.OnEnterMode(static_cast<int>(wParam), static_cast<int>(lParam & 0xffff),
                               static_cast<int>(lParam >> 16));
  } else if (message == GameFlow::kLeaveDisplayMode) {
    gDisplayConfig.OnLeaveMode();
  } else if (message >= 1024 && message < 1100 && message != GameFlow::kMenusIdle) {
    // Numbers 1024 to 1099 are recorded. kMenusIdle is left out because the tests compare the
    // whole list, and idle messages between the expected ones would break the match. The two
    // display mode messages are taken by the branches above and never get here.
    gGameMessages.push_back(message);
  }
  return 0;
}

// The sample installation is written once for the whole suite, since making it means running
// another program. What a test saves into it, such as the logbook at clean-up, is therefore still
// there for the next test. The folders object, the display and the message list are set up anew
// for each test.
class MenuStartup : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + Data() + "'", folder_->Path());
    ASSERT_EQ(made.exitCode, 0) << made.errors;
  }
  static void TearDownTestSuite() { delete folder_; }
  static std::string Data() { return folder_->Path() + "/data"; }

  void SetUp() override {
    SetMainThread();
    folders_ = std::make_unique<SampleDataFolder>(Data());
    // A fatal failure here skips the test's body, but TearDown still runs, so TearDown can't
    // assume that the menus were started.
    ASSERT_TRUE(folders_->Started());
    gDisplayConfig.fullScreen = 0;
    gDisplayConfig.Setup(GameWindow);
    gGameMessages.clear();
    // The current group outlives UI_Cleanup and the next UI_Startup returns to it. Without this
    // reset, a test that ended on the campaign screen would make the following one start there
    // instead of on the main screen.
    gCurrentWindowGroup = kNoGroup;
  }
  void TearDown() override {
    // Tests may end with the menus up or may have closed them already, hence the check. The menus
    // go first, while the display and folders from SetUp still exist, because the clean-up saves
    // the logbook into the data folder.
    if (MenusRunning()) UI_Cleanup();
    gDisplayConfig.Cleanup();
    folders_.reset();
    FlushMessages();
  }
  // Tells a shown window from one that is merely loaded: a hidden window can be found by
  // FindWindow, yet gives false here. With the menus down there is no handler and the answer is
  // false too.
  static bool Shown(int32_t window) {
    return gMainHandler != nullptr && (gMainHandler->GetWindowFlags(window) & C_BIT_ENABLED) != 0;
  }
  // Gives null when the menus are down, the window is not loaded or it has no such control, so a
  // test can assert on the result before it calls the control's callback.
  static C_Base* Control(int32_t window, int32_t control) {
    C_Window* w = gMainHandler != nullptr ? gMainHandler->FindWindow(window) : nullptr;
    return w != nullptr ? w->FindControl(control) : nullptr;
  }
  // The game-flow messages posted meanwhile.
  static std::vector<uint32_t> Posted() {
    // Posted messages wait in the queue until they are dispatched to GameWindow, so the queue is
    // emptied before the list is read. The list is returned as a copy and not cleared: a second
    // call in the same test gives the earlier messages again, followed by the new ones.
    WindowMessage message;
    while (PeekMessage(message)) DispatchMessage(message);
    return gGameMessages;
  }

  static TempFolder* folder_;
  std::unique_ptr<SampleDataFolder> folders_;
};
TempFolder* MenuStartup::folder_ = nullptr;

TEST_F(MenuStartup, TheFirstStartShowsTheMainScreenWithTheSharedWindowsLoaded) {
  ASSERT_EQ(UI_Startup(), 0);
  ASSERT_TRUE(MenusRunning());
  EXPECT_EQ(gCurrentWindowGroup, kMainMenuGroup);
  EXPECT_TRUE(Shown(5000)) << "the main screen";
  // These windows must exist already although nothing has opened them: loaded and shown are
  // checked apart.
  for (const int32_t window : {kMessageWindowID, kTwoButtonWindowID, 300101, 2510}) {
    EXPECT_NE(gMainHandler->FindWindow(window), nullptr) << window;
    EXPECT_FALSE(Shown(window)) << window << " waits hidden";
  }
  EXPECT_NE(gMainParser, nullptr);
  EXPECT_STREQ(gStringTable->GetString(244), "Do you want to leave Calix?");
  EXPECT_STREQ(gAutoSavePrefix, "Auto Save");
  EXPECT_EQ(GetShownMenuCursor(), kArrowCursor);
  EXPECT_TRUE(gMainHandler->TimerThreadRunning());
  const ImageBuffer* back = gMainHandler->GetBackSurface();
  ASSERT_NE(back, nullptr);
  // The buffer holds one element per pixel: a back surface of 1024 x 768 needs 786432 of them.
  EXPECT_EQ(gScreenShotBuffer.size(), static_cast<size_t>(back->Width()) * static_cast<size_t>(back->Height()))
      << "the copy buffer takes the back surface's size";
  EXPECT_EQ(gScreenLoaded[kMainScreenLoaded], 1);
  EXPECT_EQ(gScreenLoaded[kHelpScreenLoaded], 1);

  UI_Cleanup();
  EXPECT_FALSE(MenusRunning());
  EXPECT_EQ(gMainParser, nullptr);
  EXPECT_EQ(gStringTable, nullptr);
  EXPECT_TRUE(gScreenShotBuffer.empty());
  for (const int counter : gScreenLoaded) EXPECT_EQ(counter, 0);
  EXPECT_EQ(gCurrentWindowGroup, kMainMenuGroup) << "survives, so the next start returns to it";
  // The file is named after the callsign in the global LogBook, which can still be read after the
  // clean-up.
  EXPECT_TRUE(std::filesystem::exists(Data() + "/config/" + std::string(LogBook.Callsign) + ".lbk"))
      << "the logbook is saved";
}

// Does nothing; its address serves as a callback that is not null.
void NoCommsEvent() {}

TEST_F(MenuStartup, TheCleanUpClearsTheCommsScreensCallbacks) {
  std::unique_ptr<UIComms> own;
  if (gCommsMgr == nullptr) {
    own = std::make_unique<UIComms>();
    gCommsMgr = own.get();
  }
  ASSERT_EQ(UI_Startup(), 0);
  // The slots are filled after the start, so finding them null afterwards is the work of the
  // clean-up and not of the start.
  for (int i = 0; i < UIComms::kCallbacks; ++i) gCommsMgr->SetCallback(i, NoCommsEvent);
  UI_Cleanup();
  for (int i = 0; i < UIComms::kCallbacks; ++i) EXPECT_EQ(gCommsMgr->GetCallback(i), nullptr) << i;
  // The test's own manager is destroyed when the body ends, before TearDown runs, so the global
  // pointer must let go of it first. A manager that was there before the test is left in place.
  if (own != nullptr) gCommsMgr = nullptr;
}

TEST_F(MenuStartup, StartsAndStopsTwentyTimesReloadingEveryScreen) {
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(UI_Startup(), 0);
    EXPECT_TRUE(Shown(5000));
    // The count is 1 in each round, not run + 1: nothing is carried over from the round before.
    EXPECT_EQ(gScreenLoaded[kMainScreenLoaded], 1);
    EXPECT_NE(gMainHandler->FindWindow(kTwoButtonWindowID), nullptr);
    UI_Cleanup();
    EXPECT_EQ(gMainHandler, nullptr);
  }
}

// The menus close for every flight; their screens come back with them.
TEST_F(MenuStartup, TheGameScreensLoadAgainWhenTheMenusComeBack) {
  // The second round is the one that matters: by then both screens have been loaded once and
  // cleaned up, and they must load anew.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(UI_Startup(), 0);
    LoadInstantActionScreen();
    LoadDogfightScreen();
    EXPECT_NE(gMainHandler->FindWindow(10001), nullptr) << "instant action's settings";
    EXPECT_NE(gMainHandler->FindWindow(20050), nullptr) << "the dogfight's files";
    EXPECT_EQ(gScreenLoaded[kInstantActionLoaded], 1);
    EXPECT_EQ(gScreenLoaded[kDogfightLoaded], 1);
    UI_Cleanup();
  }
}

TEST_F(MenuStartup, ReturningToAScreenThatIsMissingShowsTheMainScreen) {
  // No screen of this installation has windows in group 7777.
  for (const int32_t group : {7777}) {
    SCOPED_TRACE(group);
    // The group is an input to UI_Startup, so it is set before the call. The start also writes it:
    // 7777 is replaced by the main menu's group, while the groups in the loop below stay as they
    // were set.
    gCurrentWindowGroup = group;
    ASSERT_EQ(UI_Startup(), 0);
    EXPECT_TRUE(Shown(5000));
    EXPECT_EQ(gCurrentWindowGroup, kMainMenuGroup);
    UI_Cleanup();
  }
  // The instant action, dogfight, tactical engagement and campaign select screens exist: the menus
  // come back to them.
  for (const int32_t group : {kInstantActionGroup, kDogfightGroup, kTacticalGroup, kCampaignGroup}) {
    SCOPED_TRACE(group);
    gCurrentWindowGroup = group;
    ASSERT_EQ(UI_Startup(), 0);
    EXPECT_EQ(gCurrentWindowGroup, group);
    UI_Cleanup();
  }
}

// Back from an instant action flight, the results (and a new score's name entry) lie over the
// screen's own windows, where the player can read and type.
TEST_F(MenuStartup, BackFromAnInstantActionFlightTheResultsLieOnTop) {
  gCurrentWindowGroup = kInstantActionGroup;
  ASSERT_EQ(UI_Startup(), 0);
  // Collects the shown windows in the handler's order, in which the last one lies on top. With
  // 10001 and then 10036 shown, top is 10036.
  std::vector<int32_t> shown;
  for (C_Window* window : gMainHandler->Windows()) {
    if (Shown(window->GetID())) shown.push_back(window->GetID());
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(Shown(10001)) << "the settings";
  const int32_t top = shown.back();
  EXPECT_TRUE(top == 10036 || top == 10023) << "window " << top << " lies on top";
}

TEST_F(MenuStartup, ExitAsksAndYesClosesTheMenus) {
  ASSERT_EQ(UI_Startup(), 0);
  C_Base* exit = Control(5000, 80000);
  ASSERT_NE(exit, nullptr);
  ASSERT_NE(exit->GetCallback(), nullptr);
  // Callbacks are called directly with the control's id, the event and the control, as a mouse
  // event would, so the test needs no pointer position.
  exit->GetCallback()(80000, C_TYPE_MOUSEOVER, exit);
  EXPECT_FALSE(Shown(kTwoButtonWindowID)) << "only a release asks";
  exit->GetCallback()(80000, C_TYPE_LMOUSEUP, exit);
  ASSERT_TRUE(Shown(kTwoButtonWindowID));
  C_Base* no = Control(kTwoButtonWindowID, 19502);
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(no->GetGroup(), kTwoButtonWindowID);
  no->GetCallback()(19502, C_TYPE_LMOUSEUP, no);
  EXPECT_FALSE(Shown(kTwoButtonWindowID)) << "No closes the question";
  EXPECT_TRUE(Shown(5000));
  // Neither asking nor answering No posts anything. As Posted keeps what it has gathered, this
  // also means that the one message expected at the end comes from Yes.
  EXPECT_TRUE(Posted().empty());

  // The question has to open again after it was answered with No.
  exit->GetCallback()(80000, C_TYPE_LMOUSEUP, exit);
  C_Base* yes = Control(kTwoButtonWindowID, 19501);
  ASSERT_NE(yes, nullptr);
  yes->GetCallback()(19501, C_TYPE_LMOUSEUP, yes);
  EXPECT_EQ(Posted(), std::vector<uint32_t>{GameFlow::kCloseMenus});
}

TEST_F(MenuStartup, AButtonWhoseScreenIsMissingLeavesTheMainScreenUp) {
  ASSERT_EQ(UI_Startup(), 0);
  // The tape viewer's screen has no windows yet; the Flight Recordings button must not blank the
  // menus.
  C_Base* recordings = Control(5000, 10047);
  ASSERT_NE(recordings, nullptr);
  recordings->GetCallback()(10047, C_TYPE_LMOUSEUP, recordings);
  EXPECT_TRUE(Shown(5000));
  EXPECT_EQ(gCurrentWindowGroup, kMainMenuGroup);
  // The tactical engagement button leaves the game first, picks its mode and opens its selection.
  C_Base* tactical = Control(5000, 30003);
  ASSERT_NE(tactical, nullptr);
  tactical->GetCallback()(30003, C_TYPE_LMOUSEUP, tactical);
  EXPECT_EQ(gMenuGameMode, kModeTactical);
  // The list covers the whole test so far, so this also shows that the recordings button posted no
  // game-flow message.
  EXPECT_EQ(Posted(), std::vector<uint32_t>{GameFlow::kEndGame}) << "the game left first";
  EXPECT_EQ(gCurrentWindowGroup, kTacticalGroup);
  // The campaign button picks its mode and opens the campaign select screen, which exists.
  C_Base* campaign = Control(5000, 40003);
  ASSERT_NE(campaign, nullptr);
  // The tactical group is current by now, but the main screen's control can still be found and its
  // callback switches on to the campaign group.
  campaign->GetCallback()(40003, C_TYPE_LMOUSEUP, campaign);
  EXPECT_EQ(gMenuGameMode, kModeCampaign);
  EXPECT_EQ(gCurrentWindowGroup, kCampaignGroup);
  EXPECT_TRUE(Shown(40200));
}

// The other screens carry the main screen's buttons through hooks; the start registers them.
TEST_F(MenuStartup, TheStartGivesTheOtherScreensTheMainScreensButtons) {
  // Hooks registered by an earlier test's start could still be set. Emptying them first makes sure
  // that the ones found below come from this start.
  SetMenuScreenHooks({});
  ASSERT_EQ(UI_Startup(), 0);
  const MenuScreenHooks& hooks = GetMenuScreenHooks();
  EXPECT_EQ(hooks.commsButton, CommsCB);
  EXPECT_EQ(hooks.setupButton, SetupCB);
  EXPECT_EQ(hooks.tacticalReferenceButton, TacticalReferenceCB);
  EXPECT_EQ(hooks.chatWindowButton, ChatWindowCB);
}

TEST_F(MenuStartup, WindowGroupsCloseAndShowByTheirControls) {
  ASSERT_EQ(UI_Startup(), 0);
  C_Base* close = Control(2510, 80001);
  ASSERT_NE(close, nullptr) << "the help screen's close button";
  // ShowGroup shows the windows of the group without making it the current one, which is why the
  // main menu's group is still current after the close button.
  gMainHandler->ShowGroup(2500);
  ASSERT_TRUE(Shown(2510));
  close->GetCallback()(80001, C_TYPE_LMOUSEUP, close);
  EXPECT_FALSE(Shown(2510));
  EXPECT_EQ(gCurrentWindowGroup, kMainMenuGroup) << "another group than the current one";

  // The closing callback takes the group to close from the control itself, so changing the
  // control's group changes what the same button acts on.
  close->SetGroup(0);
  gMainHandler->ShowGroup(2500);
  CloseWindowGroupCB(80001, C_TYPE_LMOUSEUP, close);
  EXPECT_TRUE(Shown(2510)) << "a control of group 0 closes nothing";
  close->SetGroup(2500);
  // Window 2510 is still up from the step before: showing a group that is already shown leaves it
  // up.
  ShowControlGroupCB(0, C_TYPE_LMOUSEUP, close);
  EXPECT_TRUE(Shown(2510));

  // Closing the current group forgets it.
  C_Base* main = Control(5000, 80000);
  // The exit button is borrowed for this: given the main menu's group, it makes the closing
  // callback close the main screen. Unlike the help group above, this is the current group, so the
  // current group is reset as well.
  main->SetGroup(kMainMenuGroup);
  CloseWindowGroupCB(80000, C_TYPE_LMOUSEUP, main);
  EXPECT_FALSE(Shown(5000));
  EXPECT_EQ(gCurrentWindowGroup, kNoGroup);
}

TEST_F(MenuStartup, OfflineTheMainScreenShowsTheOfflineButtons) {
  ASSERT_EQ(UI_Startup(), 0);
  // A control that is missing counts as not visible, so a failure here can mean either that or a
  // set invisible bit.
  const auto visible = [](int32_t control) {
    C_Base* c = Control(5000, control);
    return c != nullptr && (c->GetFlags() & C_BIT_INVISIBLE) == 0;
  };
  for (const int32_t id : {300001, 10003, 30002}) EXPECT_TRUE(visible(id)) << id;
  EXPECT_EQ(Control(5000, 60003)->GetFlags() & 2u, 0u) << "the comms button shows no connection";
}

TEST(MenuCursors, TheArrowAndTheHourglassAreDrawnOnAClearGround) {
  // Cursor ids run from 1 to kCursorCount inclusive; there is no cursor 0 to draw.
  for (int32_t id = 1; id <= kCursorCount; ++id) {
    SCOPED_TRACE(id);
    const MenuCursorImage image = DrawMenuCursor(id);
    ASSERT_EQ(image.pixels.size(), size_t{32 * 32});
    int ink = 0, body = 0;
    for (const uint32_t pixel : image.pixels) {
      // Counts exact matches of opaque black and opaque white; a pixel of any other value counts
      // for neither. The top byte is the opacity, so the corner check below shifts by 24 and
      // expects 0.
      ink += pixel == 0xFF000000 ? 1 : 0;
      body += pixel == 0xFFFFFFFF ? 1 : 0;
    }
    EXPECT_GT(body, 10);
    EXPECT_GT(ink, 10) << "outlined";
    EXPECT_EQ(image.At(31, 31) >> 24, 0u) << "a clear corner";
  }
  const MenuCursorImage arrow = DrawMenuCursor(kArrowCursor);
  EXPECT_EQ(arrow.hotX, 1);
  EXPECT_EQ(arrow.hotY, 1);
  EXPECT_EQ(arrow.At(1, 1), 0xFFFFFFFFu) << "the tip is the hot spot";
  const MenuCursorImage wait = DrawMenuCursor(kWaitCursor);
  EXPECT_EQ(wait.At(16, 5), 0xFFFFFFFFu) << "the hourglass's upper bulb";
  EXPECT_EQ(wait.At(16, 16), 0xFFFFFFFFu) << "its waist";
  // Same row as the waist check but 8 pixels to the left: the body reaches the centre column there
  // and not this one.
  EXPECT_NE(wait.At(8, 16), 0xFFFFFFFFu) << "narrow at the waist";
}

}  // namespace
