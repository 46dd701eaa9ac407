// The campaign screen's document and leave buttons: briefing and debriefing (shown and printed),
// the waypoint window, and leaving the campaign.
#include <string>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/evaluation/BriefingDocument.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "app/log/LogFile.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/shared/BriefingPrint.h"
#include "ui/screens/shared/BriefingWindow.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/screens/planner/WaypointWindow.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

namespace {

constexpr int32_t kBriefingTitle = 242, kLeaveTitle = 245;
constexpr int32_t kLeaveOffline = 611, kLeaveOnline = 610, kLeaveJoined = 656;
constexpr int32_t kPrintButton = 15003, kDebriefingClose = 80001;
constexpr int32_t kMenuSection = 100, kMenuGroup = 100, kCampaignTools = 200, kFirstBuiltIn = 40900;
constexpr uint32_t kDebriefingAutoClose = 30;  // campaign seconds
constexpr size_t kDebriefingText = 8192;
constexpr const char* kNoFlightText = "Please select a flight from the frag order list first.";

constexpr uint32_t kOrderOfBattleTimed = 0x20;

C_Handler* Handler() { return gMainHandler; }

// Does nothing when the control or the handler is missing, so callbacks can end with it even when
// they are called with a null control.
void ShowGroupOf(C_Base* control) {
  if (control != nullptr && Handler() != nullptr) Handler()->ShowGroup(control->GetGroup());
}

// True only when the local session is in a game that it did not make and that holds at least two
// sessions. With no local session or no game the answer is false, and ExitCampaignCB falls back to
// the plain online text.
bool InJoinedGameWithOthers() {
  VuSessionEntity* local = vuLocalSessionEntity;
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  return game != nullptr && !LocalSessionMadeGame() && game->SessionCount() >= 2;
}

}  // namespace

// Acts on the release of the left button alone, like the other button callbacks here. The window
// is filled before it is shown and raised, and without a selected flight a message takes its
// place.
void ShowBriefingCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || Handler() == nullptr) return;
  if (gCurrentFlightID == vuNullId) {
    UIMessageWindow(kBriefingTitle, kNoFlightText, CloseParentWindowCB, nullptr);
    return;
  }
  C_Window* window = screens::Find(kBriefingWindowID);
  if (window == nullptr) return;
  ShowBriefing(window);
  // The print button is not in the hook table of CampaignScreenHookup.cpp, so it gets its callback
  // here, each time the briefing is opened.
  if (C_Base* print = window->FindControl(kPrintButton)) print->SetCallback(PrintBriefingCB);
  if (control != nullptr) Handler()->ShowGroup(control->GetGroup());
  Handler()->ShowWindow(window);
  Handler()->WindowToFront(window);
}

// Builds the text afresh through BriefingToText instead of reading it back from the window, so it
// does not depend on what ShowBriefing laid out.
void PrintBriefingCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  std::string text;
  BriefingToText(text);
  PrintBriefing(text, "Briefing");
}

void PrintDebriefingCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  std::string text;
  DebriefingToText(text);
  // Cuts the end off a long report before it goes to the printer: of 9000 characters the first
  // 8192 stay and the last 808 are dropped.
  if (text.size() > kDebriefingText) text.resize(kDebriefingText);
  PrintBriefing(text, "Debriefing");
}

void DebriefingAutoCloseTimer(int32_t, int16_t, C_Base*) {
  // Both sides are whole seconds, the campaign clock being divided down from milliseconds. Opened
  // at second 100, the window stays through second 130 (a difference of 30) and closes from 131
  // on.
  if (GetCampaignTime() / 1000 - gCampaignScreen.debriefingOpened <= kDebriefingAutoClose) return;
  // Presses the close button instead of hiding the window, so the timed close takes the same path
  // as the player's click.
  if (C_Base* close = screens::Find(kDebriefingWindowID, kDebriefingClose)) screens::Press(close);
}

void ShowWaypointWindowCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || Handler() == nullptr) return;
  C_Window* waypoints = screens::Find(kWaypointWindow);
  if (waypoints == nullptr) return;
  // A window that is already open is only raised: it keeps the flight and the waypoint it shows,
  // even if another flight has been selected since.
  if ((Handler()->GetWindowFlags(kWaypointWindow) & C_BIT_ENABLED) != 0) {
    Handler()->WindowToFront(waypoints);
    return;
  }
  // The cast gives null both for an ID no longer in the database and for an entity that is not a
  // unit. In those cases, and for a unit without waypoints, the click has no effect.
  auto* unit = vuDatabase != nullptr ? dynamic_cast<UnitClass*>(vuDatabase->Find(gCurrentFlightID)) : nullptr;
  if (unit == nullptr || unit->GetFirstUnitWP() == nullptr) return;
  // The screen's unit, the active flight and the waypoint number are set together and before the
  // window is filled, so they agree on the first waypoint, numbered 1.
  gCampaignScreen.selectedWaypointUnit = unit->Id();
  gActiveFlightID = unit->Id();
  gActiveWaypointNum = 1;
  ShowWaypointWindow(waypoints, unit->GetFirstUnitWP(), 1, true);
  if (control != nullptr) Handler()->ShowGroup(control->GetGroup());
  Handler()->ShowWindow(waypoints);
  Handler()->WindowToFront(waypoints);
}

void ShowOOBCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  if (gUnitViewManager != nullptr) {
    // Only marks the two lists as changed; unlike the reset and timed versions below, it does not
    // call Refresh itself.
    gUnitViewManager->SetRefreshFlags(C_UnitViewManager::kAirTaskingChanged | C_UnitViewManager::kOrderOfBattleChanged);
  }
  ShowGroupOf(control);
}

void ShowOOBTimedCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  // While the view manager is in a pass no second refresh is started from here; the group is still
  // shown at the end.
  if (gUnitViewManager != nullptr && !gUnitViewManager->InPass()) {
    ShowCursorID(kWaitCursor);
    // Ticks are taken around the refresh alone, so the logged time leaves out showing the group.
    const uint32_t start = platform::GetTickCount();
    gUnitViewManager->SetRefreshFlags(kOrderOfBattleTimed);
    gUnitViewManager->Refresh();
    LogPrint(LogCat::gui, LogLevel::notice, "GPS: OOB Allow time = %1ld\n", static_cast<long>(platform::GetTickCount() - start));
    ShowCursorID(kArrowCursor);
  }
  ShowGroupOf(control);
}

void ShowPlayerSquadronCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  const VortanSessionEntity* session = LocalSession();
  // Without a player squadron the earlier selection stays, and the group is shown all the same.
  if (session != nullptr && session->PlayerSquadronId() != vuNullId) {
    gSelectedOobEntity = session->PlayerSquadronId();
    gSelectedOobDivision = 0;
  }
  ShowGroupOf(control);
}

void ResetOOBCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  // The selection is cleared before the refresh, so the lists are rebuilt without it. It is
  // cleared during a pass too, when only the refresh is left out.
  gSelectedOobEntity = vuNullId;
  gSelectedOobDivision = 0;
  if (gUnitViewManager != nullptr && !gUnitViewManager->InPass()) {
    gUnitViewManager->SetRefreshFlags(C_UnitViewManager::kFlightListChanged | C_UnitViewManager::kMapIconChanged |
                                      C_UnitViewManager::kAirTaskingChanged | C_UnitViewManager::kOrderOfBattleChanged);
    gUnitViewManager->Refresh();
  }
  ShowGroupOf(control);
}

void ExitCampaignCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  // Offline gives 611. Online, a session that joined another's game with two or more sessions in
  // it gets 656; the game's maker, or a player alone in it, gets 610.
  const int32_t text = !screens::Online() ? kLeaveOffline : InJoinedGameWithOthers() ? kLeaveJoined : kLeaveOnline;
  UIMessageWindowById(kLeaveTitle, text, LeaveCampaignCB, CloseParentWindowCB);
}

// Runs once the player confirms. The campaign windows are put away first, then the main menu is
// shown, and only then are the player's flight and squadron given up and the game ended.
void LeaveCampaignCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || Handler() == nullptr) return;
  CloseParentWindowCB(id, event, control);
  platform::PostMessage(GameWindowHandle(), GameFlow::kAutoSave, 0, LocalGameType());
  PlayMenuMusic();
  UpdateCommsControls();
  ResetGameWindows();
  Handler()->EnterCritical();
  // 0 stands for no open tab. The tab has both a window group and a cluster in the tab area, and
  // both are hidden before the number is forgotten.
  if (gCampaignScreen.currentTab != 0) {
    Handler()->HideGroup(gCampaignScreen.currentTab);
    if (C_Window* area = screens::Find(kTabAreaWindow)) area->HideCluster(gCampaignScreen.currentTab);
    gCampaignScreen.currentTab = 0;
  }
  Handler()->HideGroup(kCampaignTools);
  Handler()->LeaveCritical();
  Handler()->SetSection(kMenuSection);
  Handler()->ShowGroup(kMenuGroup);
  if (VortanSessionEntity* session = LocalSession()) {
    session->SetPlayerFlight(nullptr);
    session->SetPlayerSquadron(nullptr);
  }
  CleanupCampaignScreen();
  // Sent, not posted: the game window has handled the end of the game before the code below
  // selects a campaign again.
  platform::SendMessage(GameWindowHandle(), GameFlow::kEndGame);
  if (!screens::Online() && CampaignSelectMode == 0) {
    // Called as if the first built-in button had been clicked, since the callback ignores other
    // events; there is no real control to pass.
    SelectBuiltInCampaign(kFirstBuiltIn, C_TYPE_LMOUSEUP, nullptr);
    // Selecting refreshes the campaign select screen, which opens its commit window: the player
    // is on the main screen, so it closes again until that screen opens.
    ResetGameWindows();
  }
}
