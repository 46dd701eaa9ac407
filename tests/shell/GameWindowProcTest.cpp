// Each game-flow message handled by the game window's procedure: what it calls, what it posts
// back to the window and what it tells the debug output.
#include "shell/GameWindowProc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/log/NotBuiltYet.h"
#include "app/ProgramState.h"
#include "campaign/Campaign.h"
#include "graphics/device/DisplayDevice.h"
#include "platform/DebugOutput.h"
#include "platform/desktop/MessageBox.h"
#include "platform/media/Audio.h"
#include "shell/DebugWindow.h"
#include "sound/Sfx.h"
#include "sound/SoundSystem.h"
#include "app/GameFlowMessages.h"
#include "ui/screens/MenuStartup.h"
#include "ui/toolkit/C_Handler.h"
#include "vortlib/VortanLibrary.h"

using namespace platform;

namespace {

// One row of the message table: the message to send, the state to build first and everything the
// window procedure may leave behind. The three expected fields are compared whole, so an extra,
// missing or reordered entry fails the row.
struct Case {
  const char* name;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  // Runs after ResetState, so it overrides the defaults set there. The "leave display mode" row
  // relies on this: it enters a mode here, after the reset has already left the previous one.
  std::function<void()> setUp;  // may be empty
  // Names recorded by the not-built-yet trace, in the order they were reached. An empty list means
  // that no unbuilt part was reached, not that the procedure did nothing.
  std::vector<std::string> calls;
  // Messages found in the queue afterwards, oldest first, without the menus' own ticks that Handle
  // filters out.
  std::vector<uint32_t> posted;
  std::string debugText;  // all debug output, concatenated
};

// What one handled message really did, in the same three fields as the expectations of Case, so
// that the test can compare them one to one.
struct Outcome {
  std::vector<std::string> calls;
  std::vector<uint32_t> posted;
  std::string debugText;
};

// Runs GameWindowProc on the program's real window and global state. Because that state outlives a
// single message, Handle resets it before each case, and TearDown closes what the last case left
// open.
class GameWindowProcTest : public ::testing::Test {
 protected:
  // The window comes from the display configuration, so Setup has to run before its handle is
  // read. The flush then drops whatever creating the window queued, which would otherwise count as
  // posted by the first case.
  void SetUp() override {
    SetMainThread();
    gDisplayConfig.Setup(GameWindowProc);
    window_ = GameWindowHandle();
    FlushMessages();
    DebugOutput("");
  }
  // The menus are closed before the display mode is left, in the same order as in ResetState. The
  // sink and the trace are process-wide and would carry over into the next test if a case ended
  // early.
  void TearDown() override {
    if (MenusRunning()) UI_Cleanup();
    gDisplayConfig.OnLeaveMode();
    FlushMessages();
    SetDebugOutputSink(nullptr);
    SetNotBuiltYetTrace(false);
  }

  // Brings the globals read by the procedure to one known start, so that a row does not depend on
  // the rows before it. A row that needs another value changes it in its setUp.
  static void ResetState() {
    Program().autoStart = true;
    Program().developerFlag = true;
    Program().inSim = false;
    Program().menusRunning = false;
    // True stands for a command-line game not yet started; the "later menus" row clears it to take
    // the other path.
    Program().firstCommandLineStart = true;
    gCommandLineGameFlags = 0;
    Program().gameName = "Campaign1";
    g_nAutoSIM = 0;
    // Sound without the radio voices, whose files these tests do not have.
    gSoundFlags = SoundFlag::sound;
    // Full screen is the default because losing the focus in the sim posts 1060 only then; the row
    // with fullScreen 0 expects nothing posted.
    gDisplayConfig.fullScreen = 1;
    if (MenusRunning()) UI_Cleanup();
    gDisplayConfig.OnLeaveMode();
    delete gCommsMgr;
    gCommsMgr = nullptr;
  }

  // Resets, prepares, sends one message and collects its effects. It cleans up at the start and
  // not at the end, so a test can still look at the menus, the device or the program state that
  // the message left.
  Outcome Handle(const Case& c) {
    ResetState();
    if (c.setUp) c.setUp();
    Outcome outcome;
    // The sink writes into the local outcome by reference, so it has to be taken away again before
    // this method returns.
    SetDebugOutputSink([&](std::string_view text) { outcome.debugText += text; });
    // Switched on only after setUp, so that calls made while preparing the state are not charged
    // to the message.
    SetNotBuiltYetTrace(true);
    // Called directly and not through the queue, so its work is done on return and only the
    // messages it posted are left to collect.
    GameWindowProc(window_, c.message, c.wParam, c.lParam);
    outcome.calls = TakeNotBuiltYetTrace();
    SetNotBuiltYetTrace(false);
    SetDebugOutputSink(nullptr);
    WindowMessage message;
    // Takes messages out without dispatching them, so a chain stops after one step: 1041 posts
    // 1042, which is recorded but not carried out. The queue is not flushed beforehand, so
    // anything posted by ResetState or setUp would be listed too.
    while (PeekMessage(message)) {
      // The menus' timer and control ticks come as the running menus' threads please.
      if (message.message != GameFlow::kMenusIdle && message.message != 6027) outcome.posted.push_back(message.message);
    }
    return outcome;
  }

  WindowHandle window_ = nullptr;
};

const std::vector<std::string> kCloseMenus = {};
// What the menus' start-up reaches of the screens that are not built yet, learnt from a start.
std::vector<std::string> StartMenusCalls() {
  // Filled on the first call by really starting and closing the menus; later calls return the same
  // list. It needs the window from SetUp, so it must first be called from inside a test.
  static const std::vector<std::string> calls = [] {
    // The same value that ResetState gives the cases, so the learnt start and the tested one run
    // under the same setting.
    gDisplayConfig.fullScreen = 1;
    SetNotBuiltYetTrace(true);
    UI_Startup();
    std::vector<std::string> made = TakeNotBuiltYetTrace();
    // Tracing ends before the clean-up, which keeps the calls made by closing out of the start's
    // list.
    SetNotBuiltYetTrace(false);
    UI_Cleanup();
    return made;
  }();
  return calls;
}
// Ending a game that was never loaded reaches nothing unbuilt.
const std::vector<std::string> kEndGame = {};

// Puts a bare handler in place without UI_Startup. Program().menusRunning stays false, so the
// connection status rows set it themselves.
void WithMenus() { gMainHandler = new C_Handler(); }
// Adds the connection timer as a callback, so that the idle message has one to run.
void WithJoinWatchdog() {
  WithMenus();
  gMainHandler->AddUserCallback(CampaignConnectionTimer);
}
// The next ResetState deletes this manager; a setUp must not keep a pointer to it.
void WithCommsManager() { gCommsMgr = new UIComms(); }

}  // namespace

TEST_F(GameWindowProcTest, GameFlowMessages) {
  // Learnt before the first case runs, since learning starts and closes the menus itself.
  const std::vector<std::string> kStartMenus = StartMenusCalls();
  const Case cases[] = {
      {"create posts the start", WM_CREATE, 0, 0, {}, {}, {1025}, ""},
      {"close menus ends the loop", 1026, 0, 0, {}, kCloseMenus, {WM_QUIT}, ""},
      {"close menus without automatic start", 1026, 0, 0, [] { Program().autoStart = false; }, kCloseMenus, {}, ""},
      {"menus start", 1027, 0, 0, {}, kStartMenus, {}, ""},
      // Sound starts again (see below) and reads the theater's voice ranges.
      {"menus with the theater's sound", 1027, 1, 0, {}, kStartMenus, {}, ""},
      {"first menus with a command-line game", 1027, 0, 0, [] { gCommandLineGameFlags = CommandLineGameFlag::host; },
       kStartMenus, {}, ""},
      {"later menus with a command-line game", 1027, 0, 0,
       [] {
         gCommandLineGameFlags = CommandLineGameFlag::host;
         Program().firstCommandLineStart = false;
       },
       kStartMenus, {}, ""},
      {"close menus only", 1028, 0, 0, {}, kCloseMenus, {}, ""},
      // The clock, the player's route and the first wave are instant action's own (no flight is
      // made here: the test's class table lacks the player's aircraft).
      {"instant action", 1029, 0, 0, {}, kCloseMenus, {}, "Starting.. 0\n"},
      {"enter sim", 1031, 0, 0, {}, kCloseMenus, {}, ""},
      {"enter sim needs the developer flag", 1031, 0, 0, [] { Program().developerFlag = false; }, {}, {}, ""},
      {"enter a tactical engagement", 1033, 0, 0, {},
       kCloseMenus, {}, ""},
      {"enter a campaign", 1034, 0, 0, {},
       kCloseMenus, {}, ""},
      {"start a local game that fails to load", 1035, 0, 3, {}, {}, {1041}, ""},
      {"join without a comms manager", 1036, 1, 0, {}, {}, {1041}, ""},
      {"join without a valid game", 1036, 2, 0, WithCommsManager, {}, {1041}, "Campaign Join Error: Not a valid game.\n"},
      {"save", 1038, 0, 4, {}, {}, {}, ""},
      {"join progress of an unknown bit", 1039, 0x40, 0, {}, {}, {}, ""},
      {"join progress without a game", 1039, 0x200000, 0, {}, {}, {}, ""},
      {"scenario statistics", 1039, 0x1000000, 0, {}, {}, {}, "Got Scenario Stats.\n"},
      {"game started without menus starts them", 1040, 1, 0, {}, kStartMenus, {},
       "Starting remote game.\n"},
      {"game started with menus", 1040, 0, 0, WithMenus, {}, {}, "Starting local game.\n"},
      {"join failed ends the game", 1041, 0, 0, {}, {}, {1042}, "Failed to join game.\n"},
      {"end game", 1042, 0, 0, {}, kEndGame, {}, ""},
      {"end game with menus", 1042, 0, 0, WithMenus, kEndGame, {}, ""},
      {"menu byte with menus", 1043, 0x1234, 1, WithMenus, {}, {}, ""},
      {"menu byte without menus", 1043, 0x1234, 0, {}, {}, {}, ""},
      {"mission change", 1045, 0, 0, {}, {}, {}, ""},
      {"mission change under AutoSIM", 1045, 0, 0, [] { g_nAutoSIM = 1; }, {}, {}, ""},
      {"pending action", 1046, 0, 0, {}, {}, {}, ""},
      {"flight gone", 1047, 0, 0, {}, {}, {}, ""},
      {"squadron recalled", 1048, 0, 0, {}, {}, {}, "Player squadron recalled!\n"},
      {"campaign trees", 1049, 0, 0, {}, {}, {}, ""},
      {"flight no longer exists", 1050, 0, 0, {}, {}, {}, ""},
      {"slot not flyable", 1051, 0, 0, {}, {}, {}, ""},
      {"intro movie", 1052, 0, 0, {}, {}, {15},
       "stopMovie = 0.\nmovieFile  \\movies\\Common\\intro.avi\n"},
      {"commit step", 1053, 0, 0, {}, {}, {}, ""},
      {"idle without menus", 1054, 0, 0, {}, {}, {}, ""},
      {"idle with menus", 1054, 0, 0, WithMenus, {}, {}, ""},
      {"idle with menus and comms", 1054, 0, 0, [] { WithMenus(), WithCommsManager(); }, {}, {}, ""},
      {"idle runs the menus' timer callbacks", 1054, 0, 0, WithJoinWatchdog, {}, {}, ""},
      {"comms events", 1055, 0, 0, {}, {}, {}, ""},
      {"graphics set-up without the set-up screen", 1056, 0, 0, {}, {}, {}, ""},
      {"connection status without menus", 1061, 3, 0, {}, {}, {}, ""},
      {"connection status", 1061, 3, 0, [] { WithMenus(), Program().menusRunning = true; }, {}, {}, ""},
      {"password dialog", 1061, 11, 0, [] { WithMenus(), Program().menusRunning = true; }, {}, {}, ""},
      {"dogfight end", 1062, 2, 0, {}, {}, {}, ""},
      {"dogfight end needs 2", 1062, 1, 0, {}, {}, {}, ""},
      {"campaign window without menus", 1063, 0, 0, {}, {}, {}, ""},
      {"campaign window", 1063, 0, 0, WithMenus, {}, {}, ""},
      {"dogfight refresh", 1064, 0, 0, {}, {}, {}, ""},
      {"flight list 30305", 1065, 0, 0, WithMenus, {}, {}, ""},
      {"flight list 6100", 1066, 0, 0, WithMenus, {}, {}, ""},
      {"planner map", 1067, 0, 0, {}, {}, {}, ""},
      {"grid map", 1068, 0, 0, {}, {"OpenCampaignScreen map refresh"}, {}, ""},
      {"commit step for", 1069, 0, 5, WithMenus, {}, {}, ""},
      {"comms session without the logbook asked for", 1070, 0, 5, [] { WithMenus(), WithCommsManager(); }, {}, {}, ""},
      {"tactical refresh without menus (the results window needs them)", 1071, 3, 0, {}, {}, {}, ""},
      {"tactical refresh needs 3", 1071, 2, 0, {}, {}, {}, ""},
      {"game full", 1072, 0, 0, {}, {}, {1042}, "Game Is Full\n"},
      {"comms chat without a line", 1073, 0, 0, {}, {}, {}, ""},
      {"match play", 1074, 0, 0, {}, {}, {1042}, "Match Play game in progress\n"},
      {"leave comms game", 1076, 0, 0, WithCommsManager, {}, {}, ""},
      {"enter display mode", 1077, 5, 0, {}, {}, {}, ""},
      {"leave display mode", 1078, 0, 0, [] { gDisplayConfig.OnEnterMode(0, 0, 0); }, {}, {}, ""},
      {"leave without a display mode", 1078, 0, 0, {}, {}, {}, ""},
      {"planner refresh", 1080, 0, 0, {}, {}, {}, ""},
      {"campaign control", 1081, 0, 0, {}, {}, {}, ""},
      {"auto-save without a game", 1082, 0, 4, {}, {}, {}, ""},
      {"campaign screens' clean-up without menus", 1083, 0, 0, {}, {}, {}, ""},
      {"campaign screens' clean-up", 1083, 0, 0, WithMenus, {}, {}, ""},
      {"lost focus in the sim", WM_KILLFOCUS, 0, 0, [] { Program().inSim = true; }, {}, {1060}, ""},
      {"lost focus in a window", WM_KILLFOCUS, 0, 0, [] { Program().inSim = true, gDisplayConfig.fullScreen = 0; }, {}, {}, ""},
  };
  // The rows share one window and run in order. EXPECT lets the rest go on after a mismatch, and
  // the printed name tells which row failed.
  for (const Case& c : cases) {
    const Outcome outcome = Handle(c);
    EXPECT_EQ(outcome.calls, c.calls) << c.name;
    EXPECT_EQ(outcome.posted, c.posted) << c.name;
    EXPECT_EQ(outcome.debugText, c.debugText) << c.name;
  }
  // These messages must leave no call, post or debug text. The cast gives all the list's elements
  // one type, without which the braces could not be looped over.
  for (const uint32_t quiet : {static_cast<uint32_t>(WM_DESTROY), 1024u, 1030u, 1044u, 1058u, 1059u, 1079u}) {
    const Outcome outcome = Handle(Case{"quiet", quiet, 0, 0, {}, {}, {}, ""});
    EXPECT_TRUE(outcome.calls.empty() && outcome.posted.empty() && outcome.debugText.empty()) << quiet;
  }
}

// The game type travels in lParam. ResetState sets the name to "Campaign1" before each message, so
// types 3 and 4 pass by leaving it alone, while 0, 1 and 2 must overwrite it with "Instant".
TEST_F(GameWindowProcTest, StartingALocalGameNamesInstantActionUnlessItIsACampaignOrEngagement) {
  for (const auto& [type, name] : std::vector<std::pair<intptr_t, std::string>>{
           {1, "Instant"}, {2, "Instant"}, {3, "Campaign1"}, {4, "Campaign1"}, {0, "Instant"}}) {
    // The expected fields stay empty because the returned outcome is not compared here; only the
    // program state is.
    Handle(Case{"start", 1035, 0, type, {}, {}, {}, ""});
    EXPECT_EQ(Program().gameName, name) << type;
  }
}

TEST_F(GameWindowProcTest, MenusRunUntilClosedAndTheProgramThenEndsWell) {
  std::string box;
  // The observer writes to the local box, so it is removed right after the start. A start that
  // failed with a message box would leave its caption and text there.
  SetMessageBoxObserver([&](std::string_view caption, std::string_view text) {
    box = std::string(caption) + "|" + std::string(text);
  });
  Handle(Case{"start menus", 1027, 0, 0, {}, {}, {}, ""});
  SetMessageBoxObserver(nullptr);
  EXPECT_EQ(box, "") << "no failure to tell";
  EXPECT_TRUE(Program().menusRunning);
  EXPECT_TRUE(MenusRunning());
  EXPECT_FALSE(Program().inSim);
  // The window closed from outside while the menus run closes them first.
  GameWindowProc(window_, WM_CLOSE, 0, 0);
  WindowMessage message;
  // WM_CLOSE does not close the menus on the spot but posts the request, so the queue is searched
  // for it.
  bool closeMenus = false;
  while (PeekMessage(message)) closeMenus |= message.message == GameFlow::kCloseMenus;
  EXPECT_TRUE(closeMenus);
  // The request taken out above was never dispatched, so closing is sent by hand. ResetState left
  // autoStart true, and with it 1026 also posts WM_QUIT.
  GameWindowProc(window_, 1026, 0, 0);
  EXPECT_FALSE(MenusRunning());
  bool quit = false;
  while (PeekMessage(message)) {
    if (message.message == WM_QUIT) {
      quit = true;
      // For WM_QUIT, wParam carries the exit code; 0 reports a normal end.
      EXPECT_EQ(static_cast<int>(message.wParam), 0);
    }
  }
  EXPECT_TRUE(quit);
}

TEST_F(GameWindowProcTest, MenusStartedWithTheTheatersSoundStartSoundAgain) {
  // Chosen before the message is sent, because wParam 1 makes the menus' start bring sound up. The
  // choice is process-wide, so the test puts the speakers back at its end, after sound has been
  // shut down.
  platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kTestSink);
  Handle(Case{"start menus with sound", 1027, 1, 0, {}, {}, {}, ""});
  EXPECT_TRUE(SoundSystemUp());
  ExitSoundSystem();
  EXPECT_FALSE(SoundSystemUp());
  platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kSpeakers);
}

// The items are looked up by their label, including the & that marks the shortcut key, so renaming
// a menu entry means changing it here too.
TEST_F(GameWindowProcTest, EndingAGameResetsTheDebugMenu) {
  Handle(Case{"end", 1042, 0, 0, {}, {}, {}, ""});
  EXPECT_FALSE(gDebugWindow.Item("&Save").enabled);
  EXPECT_FALSE(gDebugWindow.Item("Fly Mission").enabled);
  EXPECT_TRUE(gDebugWindow.Item("&Load").enabled);
  EXPECT_TRUE(gDebugWindow.Item("&Paused").checked);
}

TEST_F(GameWindowProcTest, EnteringADisplayModeOpensTheDisplayInItsSize) {
  // The mode number travels in wParam. Handle left any earlier mode before sending this, so the
  // device checked below was opened by this message.
  Handle(Case{"enter", 1077, 5, 0, {}, {}, {}, ""});
  EXPECT_EQ(gDisplayConfig.currentMode, 5);
  // The sim's mode is the display options' (their defaults: 1024 x 768).
  EXPECT_EQ(window_->ClientRect().Width(), 1024);
  EXPECT_EQ(window_->ClientRect().Height(), 768);
  // Stops the test here when no display was opened, since the next lines use the pointer.
  ASSERT_NE(gDisplayConfig.Device(), nullptr);
  EXPECT_EQ(gDisplayConfig.Device()->Image().Width(), 1024);
  EXPECT_EQ(gDisplayConfig.Device()->Image().Height(), 768);
  Handle(Case{"leave", 1078, 0, 0, {}, {}, {}, ""});
  EXPECT_EQ(gDisplayConfig.Device(), nullptr);
}
