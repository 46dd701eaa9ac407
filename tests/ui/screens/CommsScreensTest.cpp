// The comms screens loaded from the sample installation's lists: their windows and the player
// pop-up menu there without a warning, the controls hooked up, the tabs switching clusters and
// the stored tab, the speed lists showing the options' speeds, and the status window's button.
#include "ui/screens/CommsScreens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "app/LogFile.h"
#include "app/PlayerOptions.h"
#include "platform/desktop/GameWindow.h"
#include "resmgr/ResMgr.h"
#include "ui/controls/C_ListBox.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/CommsLobby.h"
#include "ui/screens/CommsRules.h"
#include "ui/screens/MessageWindows.h"
#include "ui/screens/ScreenLoaders.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/ServerList.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Builds the whole toolkit on a hidden window and runs the comms screens against a data folder
// that a separate program writes once for the suite. Before each test the fixture makes that
// folder the working directory, sets up its own handler, lists and parser, and points the
// toolkit's globals at them; afterwards it undoes this. The tests call LoadCommsScreens
// themselves, look controls up by window and control ID, and call callbacks directly instead of
// sending mouse input.
intptr_t Ignore(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

// Returns the matching lines whole rather than a count, so a failed comparison with an empty list
// prints the offending messages.
std::vector<std::string> WarningLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("/warn>") != std::string::npos || line.find("/fatal>") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Globals point into this object while a test runs, so TearDown has to clear them before the
// members go. Members are destroyed in reverse order of declaration: the parser goes first, and
// the game window outlives the toolkit objects that were set up on it.
class CommsScreensTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + Data() + "'", folder_->Path());
    ASSERT_EQ(made.exitCode, 0) << made.errors;
  }
  static void TearDownTestSuite() { delete folder_; }
  static std::string Data() { return folder_->Path() + "/data"; }

  void SetUp() override {
    platform::WindowOptions options;
    options.visible = false;
    game_ = platform::Window::Create(options, Ignore);
    ASSERT_NE(game_, nullptr);
    // Read before the working directory changes, so that TearDown can put it back for the tests
    // that follow.
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(Data());
    ASSERT_EQ(ResInit(nullptr), 1);
    ResCreatePath(Data().c_str(), false);
    ResSetDirectory(Data().c_str());
    gFolders.data = gFolders.uiArt = Data();
    gFolders.uiSound = Data() + "/sounds";
    std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", Data().c_str());
    handler_.Setup(game_.get(), nullptr);
    gMainHandler = &handler_;
    images_.Setup();
    gImageList = &images_;
    fonts_.Setup(&handler_);
    gFontList = &fonts_;
    sounds_.Setup();
    gSoundList = &sounds_;
    strings_.Setup(2000);
    gStringTable = &strings_;
    gAnimList = &anims_;
    parser_.Setup(&handler_, &images_, &fonts_, &sounds_, &popups_, &anims_, &strings_, nullptr);
    popups_.Setup(&handler_);
    gPopupMgr = &popups_;
    gMainParser = &parser_;
    // These counters are global and outlive the handler. If one kept its value from an earlier
    // test, the loader would take its screens as already loaded and this test's new handler would
    // stay without windows.
    for (int& counter : gScreenLoaded) counter = 0;
    // Loading starts only when all the lists and globals above are in place, because the parser
    // fills the objects it was given in Setup.
    parser_.LoadStartupIDLists();
    parser_.ParseFontScript("art\\fonts\\fontrc.irc");
    parser_.LoadStringList("strings.lst");
    parser_.LoadImageList("images.lst");
    parser_.LoadSoundList("sounds.lst");
    parser_.LoadPopupMenuList("art\\pop_scf.lst");
  }
  void TearDown() override {
    // Both lists are dropped while the handler's windows still exist; the handler's cleanup comes
    // after.
    ForgetServerLists();
    ForgetCommsLists();
    gMainParser = nullptr;
    handler_.Cleanup();
    popups_.Cleanup();
    gPopupMgr = nullptr;
    parser_.Cleanup();
    gMainHandler = nullptr;
    gImageList = nullptr;
    gFontList = nullptr;
    gSoundList = nullptr;
    gStringTable = nullptr;
    anims_.Cleanup();
    gAnimList = nullptr;
    ResExit();
    std::filesystem::current_path(saved_);
    gFolders = ProgramFolders{};
    gGlobalSettings.uiArtDir[0] = '\0';
    for (int& counter : gScreenLoaded) counter = 0;
  }

  C_Base* Control(int32_t window, int32_t id) {
    C_Window* w = handler_.FindWindow(window);
    return w != nullptr ? w->FindControl(id) : nullptr;
  }
  // A missing window or control counts as hidden, so only a false result proves that the control
  // exists.
  bool Hidden(int32_t window, int32_t id) {
    C_Base* c = Control(window, id);
    return c == nullptr || (c->GetFlags() & C_BIT_INVISIBLE) != 0;
  }

  static TempFolder* folder_;
  std::unique_ptr<platform::Window> game_;
  std::filesystem::path saved_;
  C_Handler handler_;
  C_ImageList images_;
  C_FontList fonts_;
  C_SoundList sounds_;
  C_StringTable strings_;
  C_AnimList anims_;
  C_PopupManager popups_;
  C_Parser parser_;
};

TempFolder* CommsScreensTest::folder_ = nullptr;

}  // namespace

TEST_F(CommsScreensTest, TheSampleScreensLoadOnceWithoutAWarningAndAreHookedUp) {
  const LogCapture log("gui");
  // The speeds are set before loading because the lists take their selection from the options.
  // They differ by one to sit on either side of a step: 150000 selects item 19621 in the upload
  // list, 149999 selects 19620 in the download list.
  gPlayerOptions.UploadSpeed = 150000;
  gPlayerOptions.DownloadSpeed = 149999;
  LoadCommsScreens();
  // The second call must leave the counter at 1 and log no warning.
  LoadCommsScreens();
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  EXPECT_EQ(gScreenLoaded[kCommsLoaded], 1);
  for (const int32_t window : {60200, 60004, 60014, 60226, 19600, 19610, 60235, 5004}) {
    EXPECT_NE(handler_.FindWindow(window), nullptr) << window;
  }
  EXPECT_NE(popups_.FindMenu(kPlayerPopupMenu), nullptr);
  // Some callbacks serve several controls: both tabs share CommsTabCB, and the player filter is
  // hooked up in two windows.
  const struct {
    int32_t window, control;
    C_CallbackFunction callback;
  } hooks[] = {
      {60200, 60213, HostInternetGameCB}, {60200, 60212, ConnectInternetCB}, {60200, 60204, HostLANGameCB},
      {60200, 60203, JoinLANServerCB},    {60200, 60201, CommsTabCB},        {60200, 60202, CommsTabCB},
      {60200, 19607, UploadSpeedCB},      {60200, 19608, DownloadSpeedCB},   {60200, 19605, OpenAddHistoryCB},
      {60014, 60051, PlayerListFilterCB}, {60226, 60054, PlayerListFilterCB},
  };
  for (const auto& h : hooks) {
    C_Base* control = Control(h.window, h.control);
    ASSERT_NE(control, nullptr) << h.control;
    EXPECT_EQ(control->GetCallback(), h.callback) << h.control;
  }
  EXPECT_NE(gServerList, nullptr);
  EXPECT_NE(gHistoryList, nullptr);
  EXPECT_NE(LobbyPlayerList(), nullptr);
  EXPECT_NE(Control(60226, 60050)->GetFlags() & C_TreeList::kSharedTree, 0u);
  EXPECT_EQ(dynamic_cast<C_ListBox*>(Control(60200, 19607))->GetValue(), 19621);
  // The rules window opens from the sample: a host's rules, editable, with its options checked.
  OpenRulesWindow(nullptr, nullptr);
  EXPECT_TRUE(RulesEditable());
  EXPECT_NE(handler_.GetWindowFlags(5004) & C_BIT_ENABLED, 0u);
  // The capture is still running, so this second check also covers opening the rules window.
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  EXPECT_EQ(dynamic_cast<C_ListBox*>(Control(60200, 19608))->GetValue(), 19620);
}

TEST_F(CommsScreensTest, TheInternetTabShowsItsClusterAndStoresTheChoice) {
  LoadCommsScreens();
  C_Base* internet = Control(60200, 60202);
  ASSERT_NE(internet, nullptr);
  // Calls the tab's own callback with a mouse release, as a click would; tab 60202 is stored as 2.
  internet->GetCallback()(60202, C_TYPE_LMOUSEUP, internet);
  EXPECT_EQ(gPlayerOptions.CommsTab, 2);
  EXPECT_FALSE(Hidden(60200, 60215)) << "the address box of the Internet cluster";
  EXPECT_TRUE(Hidden(60200, 60250)) << "the LAN server list";
  EXPECT_TRUE(Hidden(60200, 60233)) << "the delete button waits for a picked entry";
}

TEST_F(CommsScreensTest, AStatusWindowWithProgressBelowOneHidesItsButton) {
  LoadCommsScreens();
  C_Base* bar = Control(19600, 19604);
  ASSERT_NE(bar, nullptr);
  // The full width is read before the first call, because showing progress resizes the bar itself.
  const int32_t full = bar->GetW();
  ShowStatusWindow(139, 146, CloseParentWindowCB, nullptr, 0.5f);
  EXPECT_EQ(bar->GetW(), full / 2);
  EXPECT_TRUE(Hidden(19600, 80004));
  // The same window is reused at full progress. The bar must return to its full width, which fails
  // if the new width is worked out from the halved one, and the hidden button must come back.
  ShowStatusWindow(139, 140, CloseParentWindowCB, nullptr, 1.0f);
  EXPECT_EQ(bar->GetW(), full);
  EXPECT_FALSE(Hidden(19600, 80004));
  EXPECT_EQ(Control(19600, 80004)->GetCallback(), CloseParentWindowCB);
}
