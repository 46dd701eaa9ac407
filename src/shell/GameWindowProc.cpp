/*
 * Runs the game flow as a message switch: the window procedure first offers a message to the
 * screen routines, then to its own cases, and passes the rest to the default handling. Steps that
 * must finish before the next one are sent, while follow-up steps are posted and run after the
 * current message returns. Program() holds the shared state, above all menusRunning and inSim, and
 * gMainHandler shows whether the menus exist. Entering the sim closes the menus first, and ending
 * a game stops the sim loop before the campaign ends.
 */
#include "shell/GameWindowProc.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/Movie.h"
#include "app/NamedCriticalSection.h"
#include "app/ProgramState.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/GameModes.h"
#include "graphics/device/DisplayDevice.h"
#include "platform/DebugOutput.h"
#include "platform/Time.h"
#include "platform/desktop/MessageBox.h"
#include "shell/DebugWindow.h"
#include "shell/GameWindowDefault.h"
#include "shell/Winmain.h"
#include "sim/core/SimLoop.h"
#include "sound/SoundSystem.h"
#include "ui/screens/Screens.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaignscreen/CampaignNotifications.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/base/VuTime.h"

using namespace platform;

namespace {


bool MenusExist() { return gMainHandler != nullptr; }

// Set when the menus could not start: the program then ends as failed when they close.
bool gMenusFailed = false;

// The campaign is suspended while the screens are torn down and resumed afterwards. menusRunning
// is cleared first, so handlers that test it already treat the menus as closed during the cleanup.
void CloseMenus() {
  Program().menusRunning = false;
  TheCampaign.SuspendCampaign();
  UI_Cleanup();
  TheCampaign.ResumeCampaign();
  if (Program().autoStart && gDebugWindow.Window() != nullptr) gDebugWindow.Window()->SetFocus();
}

// The campaign is suspended while the screens are built. When UI_Startup fails, it is not resumed
// here; the posted kCloseMenus leads to CloseMenus, which does that.
void StartMenus(WindowHandle window, uintptr_t restartSound) {
  Program().inSim = false;
  TheCampaign.SuspendCampaign();
  if (restartSound != 0) ReloadTheaterSounds();
  SetLocalFlyState(0);
  Program().menusRunning = true;
  const int failure = UI_Startup();
  gMenusFailed = failure != 0;
  if (failure == 0) {
    TheCampaign.ResumeCampaign();
    // An id of 0 means there is no campaign thread whose priority could be set.
    if (const ThreadId campaign = gCampaignThreadRecord.id; campaign != 0) SetThreadPriority(campaign, kThreadPriorityNormal);
  } else {
    ShowMessageBox("Could not start User Interface !!!",
                   failure == 1 ? "To run in \"window\" mode, please try setting Desktop Color Depth to 16 bit."
                                : "Please consult the manual or request online support.",
                   MessageBoxIcon::kError);
    // Posted, so the menus close only after this handler has returned. With autoStart set,
    // gMenusFailed then turns the exit code into kExitStartFailed.
    PostMessage(window, GameFlow::kCloseMenus);
  }
  if (gCommandLineGameFlags != 0) {
    // The network start from the command line runs once; later returns to the menus only select
    // the game button.
    if (Program().firstCommandLineStart) {
      CommandLineNetworkStart();
      Program().firstCommandLineStart = false;
    } else {
      SelectGameButton(false);
    }
  }
}

// The menus must be gone before the sim is requested. inSim is set last, so a focus loss while the
// menus close doesn't yet trigger the reactivation in WM_KILLFOCUS.
void EnterSim(bool clearCountdown) {
  SetLocalFlyState(1);
  if (clearCountdown) ClearLocalCountdown();
  CloseMenus();
  RequestEnterSim();
  Program().inSim = true;
}

// The mission is built and the player placed while the menus still exist; the rest follows the
// same order as EnterSim.
void EnterInstantAction() {
  SetLocalFlyState(1);
  InstantActionSetStartTime();
  InstantActionBuildMission();
  InstantActionPlacePlayer();
  DebugOutputF("Starting.. %d\n", static_cast<int>(vuxRealTime.load()));
  CloseMenus();
  RequestEnterSim();
  Program().inSim = true;
}

void StartLocalGame(WindowHandle window, intptr_t gameType) {
  // Only tactical engagement and campaign games use the name already stored; any other type loads
  // the scenario "Instant". The result comes back as a posted message, kGameStarted or
  // kJoinFailed.
  if (gameType != GameType::tacticalEngagement && gameType != GameType::campaign) Program().gameName = "Instant";
  const bool loaded = TheCampaign.LoadScenarioData(static_cast<int>(gameType), Program().gameName) != 0;
  PostMessage(window, loaded ? GameFlow::kGameStarted : GameFlow::kJoinFailed);
}

void JoinRemoteGame(WindowHandle window, uintptr_t what, intptr_t kind) {
  if (gCommsMgr == nullptr) {
    PostMessage(window, GameFlow::kJoinFailed);
    return;
  }
  if (!gCommsMgr->HasTargetGame() || gCommsMgr->TargetGameIsPlayerPool()) {
    DebugOutputF("Campaign Join Error: Not a valid game.\n");
    PostMessage(window, GameFlow::kJoinFailed);
    return;
  }
  // Stays 0 for an unknown step as well as for a refused request, so both end in kJoinFailed. The
  // kind matters only for step 3.
  int requested = 0;
  switch (what) {
    case 1:
      DebugOutputF("Requesting campaign preload.\n");
      requested = TheCampaign.RequestJoinData();
      break;
    case 2:
      DebugOutputF("Requesting all campaign data.\n");
      requested = TheCampaign.RequestJoinData();
      break;
    case 3:
      DebugOutputF("Requesting campaign data.\n");
      requested = TheCampaign.RequestCampaignData(static_cast<int>(kind));
      break;
    default:
      break;
  }
  if (requested == 0) PostMessage(window, GameFlow::kJoinFailed);
}

// The type and scenario name are read before kEndGame, which ends the game they describe.
// SendMessage returns only after EndCurrentGame has finished, so the new start doesn't overlap the
// old game.
void RestartGame(WindowHandle window) {
  const int type = LocalGameType();
  Program().gameName = TheCampaign.ScenarioName;
  SendMessage(window, GameFlow::kEndGame);
  if (type == GameType::campaign) {
    BeginCampaignStart(1, type);
  } else if (type == GameType::tacticalEngagement) {
    TacticalRestart();
  }
}

struct JoinProgressBit {
  uint32_t bit;
  const char* text;
};

constexpr uint32_t kScenarioStatsBit = 0x1000000;
constexpr JoinProgressBit kJoinProgressBits[] = {
    {0x100000, "Got Entities.\n"},         {0x200000, "Got weather.\n"},     {0x400000, "Got persistant lists.\n"},
    {0x800000, "Got objective data.\n"},   {kScenarioStatsBit, "Got Scenario Stats.\n"},
    {0x2000000, "Got team data.\n"},       {0x4000000, "Got unit data.\n"},  {0x8000000, "Got VC data.\n"},
    {0x10000000, "Got Priorities data.\n"}, {0x20000000, "Got voices.\n"},
};

// The value must equal one table bit exactly: 0x200000 is weather, but the combination 0x300000
// matches nothing and is ignored.
void JoinProgress(uintptr_t bit, intptr_t value) {
  const JoinProgressBit* entry = nullptr;
  for (const auto& candidate : kJoinProgressBits) {
    if (candidate.bit == bit) entry = &candidate;
  }
  if (entry == nullptr) return;
  // The scenario stats are handled before the session check below, so the selection screen is
  // refreshed even when the local session has no game. The remaining data is requested only when
  // it has one.
  if (bit == kScenarioStatsBit) {
    DebugOutput(entry->text);
    Program().joinWait = false;
    if (LocalSessionHasGame()) RequestRemainingCampaignData(!LocalGameIsLocal());
    if (MenusExist()) CampaignSelectionRefresh();
    RestoreMenuCursor();
    return;
  }
  // Progress that arrives after the session has lost its game is dropped, without touching the
  // wait state or the dialog.
  if (!LocalSessionHasGame()) return;
  Program().joinProgressTime = vuxRealTime.load();
  Program().joinWait = false;
  DebugOutput(entry->text);
  TheCampaign.GotJoinData();
  UpdateJoinProgressDialog(static_cast<uint32_t>(bit), value);
}

void GameStarted(WindowHandle window, uintptr_t remote) {
  DebugOutputF("Starting %s game.\n", remote != 0 ? "remote" : "local");
  TheCampaign.StartJoinedCampaign();
  // Sent instead of posted, so the menus have been started when this returns.
  if (!MenusExist()) SendMessage(window, GameFlow::kStartMenus);
}

void StoreMenuByte(uintptr_t value, intptr_t toLogbook) {
  if (MenusExist()) SetTimeCompression(0);
  // Only the low eight bits are kept: 0x1FF is stored, and recorded in the logbook, as 0xFF.
  TheCampaign.MenuByte = static_cast<uint8_t>(value & 0xff);
  if (toLogbook != 0) LogbookRecordValue(static_cast<uint8_t>(value & 0xff));
}

// The movie's frames go into the display's back buffer, which is presented after each one.
bool LockMovieTarget(ImageBuffer& image, MovieTarget& target) {
  // On success the buffer stays locked and the caller must unlock it; on failure there is nothing
  // to unlock. The target keeps a pointer to the image, which therefore has to outlive the
  // playback.
  target.pixels = image.Lock();
  if (target.pixels == nullptr) return false;
  target.width = image.Width();
  target.height = image.Height();
  target.pitch = image.Pitch();
  // Four bytes per pixel select xrgb8888; any other depth is treated as rgb565.
  target.format = image.Format().BytesPerPixel() == 4 ? MoviePixels::xrgb8888 : MoviePixels::rgb565;
  target.context = &image;
  // The buffer is unlocked for the swap and locked again for the next frame, and the pixel pointer
  // is renewed because the new lock may return another address. It leaves the buffer locked, which
  // the final Unlock in PlayIntroMovie relies on. The image comes through context, since the
  // lambda captures nothing.
  target.present = [](MovieTarget& shown) {
    auto& buffer = *static_cast<ImageBuffer*>(shown.context);
    buffer.Unlock();
    buffer.SwapBuffers(false);
    shown.pixels = buffer.Lock();
  };
  return true;
}

void PlayIntroMovie(WindowHandle window) {
  gDisplayConfig.EnterMode(0, 0, 0);
  window->SetFocus();
  DisplayDevice* device = gDisplayConfig.Device();
  MovieTarget target;
  const bool shown = device != nullptr && LockMovieTarget(device->Image(), target);
  // Without a device or a lock the movie is still played, with no target to draw into.
  PlayMovie("movies\\Common\\intro.avi", -1, 0, 0, 0, shown ? &target : nullptr, window);
  if (shown) device->Image().Unlock();
  gDisplayConfig.LeaveMode();
}

// The time the menus' idle handler takes, in milliseconds: a running total and the last run.
struct MenusIdleTime {
  uint32_t total = 0;
  uint32_t last = 0;
};

void MenusIdle() {
  static bool inside = false;
  static MenusIdleTime time;
  // The flag stops re-entry: if a callback below dispatches messages, another kMenusIdle can
  // arrive before this run has ended, and it returns at once.
  if (!MenusExist() || inside) return;
  inside = true;
  const uint32_t start = GetTickCount();
  MainScreenIdle();
  if (gCommsMgr != nullptr) CommsScreenRefresh();
  gMainHandler->RunUserCallbacks();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
  // 32.
  time.last = GetTickCount() - start;
  time.total += time.last;
  inside = false;
}

void ConnectionStatus(uintptr_t code, intptr_t value) {
  if (!Program().menusRunning || !MenusExist()) return;
  if (code == 11) {
    LogbookDialog(600, 602);
  } else {
    ShowConnectionStatus(static_cast<int>(code), value);
  }
}

// Only the machine that owns the game saves it, with the time in the name; elsewhere the owner
// gets a message instead. The saved flag is set in either case, and also without a game.
void AutoSaveOrAsk(intptr_t gameType) {
  if (LocalSessionHasGame()) {
    if (LocalGameIsLocal()) {
      AutoSaveCampaign(static_cast<int>(gameType), true);
    } else {
      SendUIMessageToGameOwner(7);
    }
  }
  SetCampaignSavedFlag();
}

// The routines of the menus' screens that single messages call. True when the message was one of them.
bool CallScreenRoutine(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // A case returns true even when its condition skips the work, so the message never reaches the
  // switch in GameWindowProc or the default handling.
  switch (message) {
    case GameFlow::kMissionChange:
      if (g_nAutoSIM == 0) CampaignShowMissionChange(wParam, lParam);
      return true;
    case GameFlow::kCampaignPendingAction: CampaignSetPendingAction(500005); return true;
    case GameFlow::kFlightGone: CampaignReportFlightGone(); return true;
    case GameFlow::kSquadronRecalled: DebugOutputF("Player squadron recalled!\n"); return true;
    case GameFlow::kCampaignTrees: CampaignTreesRoutine(); return true;
    case GameFlow::kFlightNoLongerExists: CampaignFlightNoLongerExists(wParam); return true;
    case GameFlow::kSlotNotFlyable: CampaignSlotNotFlyable(); return true;
    case GameFlow::kCommitPendingStep: CampaignCommitPendingStep(); return true;
    case GameFlow::kCommsEvents: CommsScreenEventRefresh(); return true;
    case GameFlow::kDogfightEnd:
      if (wParam == 2) DogfightEndGame();
      return true;
    case GameFlow::kCampaignWindowRefresh:
      // Messages can still be queued after the menus are gone, and gMainHandler is null then.
      if (MenusExist()) {
        CampaignWindowRefresh();
        gMainHandler->ClearPendingWindow();
      }
      return true;
    case GameFlow::kDogfightRefresh: DogfightRefresh(); return true;
    case GameFlow::kRefreshFlightList30305:
    case GameFlow::kRefreshFlightList6100:
      if (MenusExist()) {
        // Both messages share this code; only the list id they refresh differs.
        RefreshFlightList(message == GameFlow::kRefreshFlightList30305 ? 30305 : 6100);
        UpdateFlightCommitButtons();
      }
      return true;
    case GameFlow::kPlannerMapRefresh: PlannerRefreshMap(); return true;
    case GameFlow::kRebuildGridMap: TheCampaign.RebuildGridMap(1); return true;
    case GameFlow::kCommitPendingStepFor:
      if (MenusExist()) CampaignCommitPendingStepFor(lParam);
      return true;
    case GameFlow::kCommsSession:
      if (MenusExist() && gCommsMgr != nullptr) CommsSessionRoutine(lParam);
      return true;
    case GameFlow::kTacticalRefresh:
      if (wParam == 3) TacticalRefresh();
      return true;
    case GameFlow::kCommsChat: CommsChatRoutine(lParam); return true;
    case GameFlow::kLeaveCommsGame:
      if (gCommsMgr != nullptr) gCommsMgr->LeaveGame();
      UpdateCommsControls();
      return true;
    case GameFlow::kCampaignControl: CampaignControlRoutine(82); return true;
    case GameFlow::kCleanupCampaignScreens:
      if (MenusExist()) CleanupCampaignScreens(wParam);
      return true;
    default:
      (void)window;
      return false;
  }
}

}  // namespace

intptr_t GameWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // The floating-point unit is left in its default state: C++ conversions truncate already.
  if (CallScreenRoutine(window, message, wParam, lParam)) return 0;
  switch (message) {
    // Posted, so start-up runs after window creation has completed and not inside it.
    case WM_CREATE: PostMessage(window, GameFlow::kStart); return 0;
    // These messages end here: neither the menus' handler nor the default procedure sees them.
    case WM_DESTROY:
    case 1024:
    case 1030:
    case 1044:
    case 1058:
    case 1059:
    case GameFlow::kDisplayNothing:
      return 0;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
      if (Program().menusRunning && !gDisplayConfig.Windowed() && MenusExist()) window->Invalidate();
      return 0;
    case WM_CLOSE:
      // Closed from outside while the menus run: they close as on Exit, and the program ends.
      if (Program().menusRunning && MenusExist()) {
        // Returning 0 keeps the default procedure from destroying the window before the menus have
        // been cleaned up.
        PostMessage(window, GameFlow::kCloseMenus);
        return 0;
      }
      return GameWindowDefaultHandling(window, message, wParam, lParam);
    case WM_KILLFOCUS:
      // A full-screen sim takes the focus back. The request is posted so that the current focus
      // change can finish first.
      if (Program().inSim && !gDisplayConfig.Windowed()) PostMessage(window, GameFlow::kReactivate);
      return 0;
    case GameFlow::kStart:
      // Sent, so the movie has ended before the system initialisation begins.
      if (Program().playMovies) SendMessage(window, GameFlow::kIntroMovie);
      SystemLevelInit();
      if (Program().autoStart) PostMessage(window, GameFlow::kStartMenus);
      return 0;
    case GameFlow::kCloseMenus:
      CloseMenus();
      // Without autoStart, closing the menus doesn't end the program.
      if (Program().autoStart) PostQuitMessage(gMenusFailed ? kExitStartFailed : 0);
      return 0;
    case GameFlow::kStartMenus: StartMenus(window, wParam); return 0;
    case GameFlow::kCloseMenusOnly: CloseMenus(); return 0;
    case GameFlow::kEnterInstantAction: EnterInstantAction(); return 0;
    case GameFlow::kEnterSim:
      // With developerFlag clear, this and the other guarded game-flow messages below are consumed
      // without effect; a refused join or load doesn't post kJoinFailed either.
      if (Program().developerFlag) EnterSim(false);
      return 0;
    case GameFlow::kEnterSimTactical:
    case GameFlow::kEnterSimCampaign:
      if (Program().developerFlag) EnterSim(true);
      return 0;
    case GameFlow::kStartLocalGame:
      if (Program().developerFlag) StartLocalGame(window, lParam);
      return 0;
    case GameFlow::kJoinRemoteGame:
      if (Program().developerFlag) JoinRemoteGame(window, wParam, lParam);
      return 0;
    case GameFlow::kRestartGame: RestartGame(window); return 0;
    case GameFlow::kSaveGame: AutoSaveCampaign(static_cast<int>(lParam), false); return 0;
    case GameFlow::kJoinProgress: JoinProgress(wParam, lParam); return 0;
    case GameFlow::kGameStarted: GameStarted(window, wParam); return 0;
    case GameFlow::kJoinFailed:
      DebugOutputF("Failed to join game.\n");
      FailedJoinCleanup();
      return 0;
    case GameFlow::kEndGame: EndCurrentGame(); return 0;
    case GameFlow::kStoreMenuByte: StoreMenuByte(wParam, lParam); return 0;
    case GameFlow::kIntroMovie: PlayIntroMovie(window); return 0;
    case GameFlow::kMenusIdle: MenusIdle(); return 0;
    case GameFlow::kGraphicsSetup:
      Sleep(100);
      GraphicsSetupApply(lParam);
      return 0;
    case GameFlow::kReactivate:
      window->SetForeground();
      window->SetFocus();
      return 0;
    case GameFlow::kConnectionStatus: ConnectionStatus(wParam, lParam); return 0;
    case GameFlow::kGameFull:
      DebugOutputF("Game Is Full\n");
      // 0x10000 is not in the join progress table, so the dialog is called directly; JoinProgress
      // would ignore the value.
      UpdateJoinProgressDialog(0x10000, 0);
      FailedJoinCleanup();
      return 0;
    case GameFlow::kMatchPlay:
      DebugOutputF("Match Play game in progress\n");
      DogfightMatchPlayMessage();
      FailedJoinCleanup();
      return 0;
    case GameFlow::kEnterDisplayMode:
      // lParam packs two 16-bit values: 0x03000400 gives 1024, then 768.
      gDisplayConfig.OnEnterMode(static_cast<int>(wParam), static_cast<int>(lParam & 0xffff),
                                 static_cast<int>((lParam >> 16) & 0xffff));
      return 0;
    case GameFlow::kLeaveDisplayMode: gDisplayConfig.OnLeaveMode(); return 0;
    case GameFlow::kAutoSave: AutoSaveOrAsk(lParam); return 0;
    case GameFlow::kPlannerRefresh:
      PlannerRefresh();
      // Unlike the cases that return 0, this one also lets the menus' handler see the message.
      return GameWindowDefaultHandling(window, message, wParam, lParam);
    default:
      return GameWindowDefaultHandling(window, message, wParam, lParam);
  }
}

// The timer callback is removed first, so it can't run against a campaign that is being taken
// down.
void EndCurrentGame() {
  if (MenusExist()) {
    gMainHandler->RemoveUserCallback(CampaignConnectionTimer);
    ResetGameWindows();
  }
  SetSimLoopStopRequest(1);
  // The request is set to 1 and the wait ends early once it reads 2. After 20 tries the shutdown
  // goes on regardless, so a stuck loop can't hang the window for good. The request returns to 0
  // only after EndCampaign.
  for (int wait = 0; wait < 20 && SimLoopStopRequest() != 2; ++wait) Sleep(100);
  EndCampaign();
  SetSimLoopStopRequest(0);
  SetTimeCompression(0);

  // The debug window's menu is put into its no-game state: items that need a running game are
  // disabled, and those that begin one are enabled.
  for (const char* item : {"&Save", "Save &As", "Save As New", "Save As Instant", "&Paused", "Display", "Fly Mission",
                           "Pick Squadron"}) {
    gDebugWindow.EnableItem(item, false);
  }
  gDebugWindow.EnableItem("&Load", true);
  gDebugWindow.EnableItem("40076", true);
  gDebugWindow.EnableItem("&Join", true);
  gDebugWindow.CheckItem("&Paused", true);

  ClearDogfightRegenerationList();
  TheCampaign.JoinFlags = 0;
}

void AutoSaveCampaign(int gameType, bool withTime) {
  static int saves = 0;
  static VU_TIME lastSave = 0;
  if (IsTrainingMission()) return;
  // The pilot settings are stored before the ownership test, so this also happens on machines that
  // don't host the game.
  if (gCommsMgr != nullptr) gCommsMgr->StoreLocalPilotSettings();
  if (!LocalSessionHasGame() || !LocalGameIsLocal()) return;
  const VU_TIME now = vuxGameTime.load();
  // With g_nAutoSIM set, saves less than 120000 of game time apart are skipped: after one at
  // 600000, a call at 700000 returns and one at 720000 saves. lastSave starts at 0, so the limit
  // also counts from time zero.
  if (g_nAutoSIM != 0 && now - lastSave < 120000) return;
  ++saves;
  lastSave = now;

  std::string name = Program().gameName;
  if (withTime) {
    const uint32_t time = GetCampaignTime();
    char text[512];
    // Days count from 1: a time of 93784000 ms gives day 2 and 02 03 04. The stamp goes into a
    // local copy, so Program().gameName stays plain and stamps don't pile up from save to save.
    std::snprintf(text, sizeof text, "%s %s %1ld %02d %02d %02d", Program().gameName.c_str(), MenuString(127),
                  static_cast<long>(time / 86400000 + 1), static_cast<int>(time / 3600000 % 24),
                  static_cast<int>(time / 60000 % 60), static_cast<int>(time / 1000 % 60));
    name = text;
  }
  TheCampaign.SaveCampaign(gameType, name, 0);
}

namespace {

// The speeds a command-line host or join uses, in bytes per second.
constexpr int32_t kCommandLineUploadRate = 19200;
constexpr int32_t kCommandLineDownloadRate = 38400;

// Overwrites the configured rates too, so code that reads those variables later sees the command
// line's values.
void UseCommandLineBandwidth() {
  g_nUploadRate = kCommandLineUploadRate;
  g_nDownloadRate = kCommandLineDownloadRate;
  SetLocalBandwidth(g_nUploadRate, g_nDownloadRate);
}

}  // namespace

void CommandLineNetworkStart() {
  // The password is set before hosting or joining, so that it is in place when either begins.
  if (!gCommandLinePassword.empty() && gCommsMgr != nullptr) gCommsMgr->SetPassword(gCommandLinePassword.c_str());
  if ((gCommandLineGameFlags & CommandLineGameFlag::gameType) != 0 && gCommandLineGameType == 0) Program().serverMode = 0;
  // Host wins when both flags are set; the join address is then ignored.
  if ((gCommandLineGameFlags & CommandLineGameFlag::host) != 0) {
    UseCommandLineBandwidth();
    PressHostButton();
  } else if ((gCommandLineGameFlags & CommandLineGameFlag::join) != 0) {
    UseCommandLineBandwidth();
    JoinAddress(gCommandLineJoinAddress.c_str());
  }
}
