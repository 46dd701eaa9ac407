// The campaign screen's loading and the hook-up of its windows: every control of the table gets
// its callback wherever it stands; the windows of the screens that come later answer through
// CampaignScreenLater.h.
#include <iterator>

#include "app/CommandLine.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_IconList.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/editing/MissionResultDialogs.h"
#include "ui/screens/campaignscreen/CampaignCommit.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaignscreen/CampaignScreenLater.h"
#include "ui/screens/campaign/CampaignInfoWindows.h"
#include "ui/screens/campaign/CampaignScreenRules.h"
#include "ui/screens/campaign/CampaignViewHooks.h"
#include "ui/screens/campaign/DeveloperButtons.h"
#include "ui/screens/campaign/PrioritiesWindow.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/campaignselect/CampaignSelectLocal.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightPanel.h"
#include "ui/screens/campaignscreen/MissionOffer.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/common/AwardWindows.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/planner/CountdownWindow.h"
#include "ui/screens/planner/PlannerScreen.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

using screens::AddTimer;

constexpr int32_t kStartWindow = 6015, kCampaignClock = 5001, kMunitionsWindowID = 16000;
constexpr int32_t kBlinkPeriod = 10, kIconAgePeriod = 50;
// Timer controls made by code carry the toolkit's "no ID".

struct Hook {
  // An ID is looked up in each window that is hooked up, so one row serves every such window that
  // holds a control with that ID.
  int32_t control;
  C_CallbackFunction callback;
  uint32_t flags = 0;  // flags turned on as the callback is set
};

void SetupCB(int32_t id, int16_t event, C_Base* control) {
  // The hook is read at each event, not when the control is hooked up, so a screen registered
  // after loading still answers. An empty hook makes the button do nothing. The next two callbacks
  // work the same way.
  if (C_CallbackFunction open = GetMenuScreenHooks().setupButton) open(id, event, control);
}
void TacticalReferenceCB(int32_t id, int16_t event, C_Base* control) {
  if (C_CallbackFunction open = GetMenuScreenHooks().tacticalReferenceButton) open(id, event, control);
}
void ChatWindowCB(int32_t id, int16_t event, C_Base* control) {
  if (C_CallbackFunction open = GetMenuScreenHooks().chatWindowButton) open(id, event, control);
}
void RedrawCB(int32_t, int16_t, C_Base* control) {
  // Reacts to whatever event arrives, without the left-button test the other buttons make.
  if (control != nullptr) control->Refresh();
}

// A control missing from this table gets no callback from the loop in HookupCampaignWindow and
// must be hooked elsewhere, as ShowBriefingCB does for its print button. Many rows share one
// callback, which then has to tell its controls apart by the ID or the control passed to it. Rows
// with C_BIT_TIMER also turn that flag on, so the callback is run by the timer as well as by
// input.
const Hook kHooks[] = {
    {5001, CampaignClockTimer, C_BIT_TIMER},
    {6002, CampaignTabCB}, {6003, CampaignTabCB}, {6004, CampaignTabCB},
    {70003, SetupCB}, {10047, OpenTapeViewer}, {86123, OpenTapeViewer}, {10052, TacticalReferenceCB},
    {6451, ShowOwnGroupCB}, {6508, SaveCampaignCB}, {6005, ExitCampaignCB},
    {80001, HideOwnGroupCB}, {80004, HideOwnGroupCB},
    {6501, ShowSmallMapCB}, {6402, ShowFullMapCB}, {81002, CloseCampaignTabCB},
    {6506, AltitudeProfileCB}, {6507, AltitudeProfileCB}, {6505, ResetMapViewCB},
    {6504, MapZoomCB}, {6503, MapZoomCB},
    {2000000, CommitFlightCB}, {2000001, CommitFlightCB},
    {6121, ShowBriefingCB}, {6122, ShowOOBCB}, {6123, ShowWaypointWindowCB}, {6124, OpenPlannerCB},
    {86119, ShowForceLevelsCB}, {86122, ShowHistoryCB}, {86121, ShowOOBTimedCB}, {86120, ShowPlayerSquadronCB},
    {6202, ResetOOBCB},
    {200003, HistoryButtonCB}, {200142, HistoryButtonCB}, {6208, HistoryButtonCB}, {6209, HistoryButtonCB},
    {200004, HistoryButtonCB}, {6211, HistoryButtonCB}, {6212, HistoryButtonCB}, {6203, HistorySliderCB},
    {6131, FlightListSortCB}, {6132, FlightListSortCB}, {6133, FlightListSortCB}, {6134, FlightListSortCB},
    {6135, FlightListSortCB},
    {6108, PilotSlotCB}, {6109, PilotSlotCB}, {6110, PilotSlotCB}, {6111, PilotSlotCB}, {6112, PilotSlotCB},
    {6113, PilotSlotCB}, {6114, PilotSlotCB}, {6115, PilotSlotCB}, {6116, PilotSlotCB}, {6117, PilotSlotCB},
    {50003, LogbookCB},
    {6226, TeamBarSelectCB}, {6227, TeamBarSelectCB}, {6228, TeamBarSelectCB}, {6229, TeamBarSelectCB},
    {5002, TimeCompressionListCB}, {6266, ForceChartListCB}, {60225, ChatWindowCB},
    {18342, OpenPrioritiesWindow}, {16027, AcceptPriorities}, {502, CancelPriorities},
    {6322, ShowPriorityTab}, {6339, ShowPriorityTab}, {6348, ShowPriorityTab},
    {6351, OnPriorityPictureClick}, {6350, OnPrimaryObjectiveList}, {6349, OnObjectivePrioritySlider},
    {6354, OnDefaultsToggle}, {6352, BlinkSelectedObjective, C_BIT_TIMER},
    {6509, RedrawCB}, {2501, ShowControlGroupCB},
    {86141, editing::OpenSmashTargetDialogCB}, {86142, editing::OpenCheatToolDialogCB},
    {86143, ToggleMapTeamFilter}, {86144, RunBriefingLines}, {86145, ShowLastDebriefing},
    {70206, EndAutoCampaignCB},
    {18601, AcceptMissionOfferCB}, {18602, CloseMissionOfferCB},
    {6016, StartModeCB}, {6017, StartModeCB}, {6019, StartModeCB},
    {13613, SquadronSummaryCB}, {13614, SquadronPilotsCB}, {13547, SquadronOnMapCB},
};

}  // namespace

void AddEventIcons(C_Window& window, int16_t client) {
  // The list's presence shows that the window was prepared before. Returning here keeps a second
  // call from adding another list and another ageing timer.
  if (window.FindControl(kEventIconList) != nullptr) return;
  auto* icons = new C_IconList();
  icons->SetupSimple(kEventIconList, C_TYPE_NORMAL);
  icons->SetClient(client);
  // Fills all 64 places, eight images for each of eight teams, before the list's output is set up
  // and the window receives it.
  for (int team = 0; team < 8; ++team) {
    for (int index = 0; index < 8; ++index) icons->SetTeamImage(TeamIconImages(0)[index], team, index);
  }
  icons->InitOutput();
  window.AddControl(icons);
  AddTimer(window, IconListTimer, kIconAgePeriod, client);
}

// Every few runs of the window's timer the chat button blinks while chat is unread online.
void BlinkTimer(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  // User number 5 counts down and user number 4 holds the value it restarts from. With 3 in both,
  // the runs give 2, 1 and 0; the third puts 3 back and goes on to the blink, so the button
  // changes on every third run.
  const int32_t count = control->GetUserNumber(5) - 1;
  control->SetUserNumber(5, count < 1 ? control->GetUserNumber(4) : count);
  // Tested after the counter has been stored, so the count keeps its rhythm while offline or while
  // there is no unread chat.
  if (count >= 1 || !screens::Online() || !UnreadChat()) return;
  C_Window* window = control->GetParent();
  C_Base* chat = window != nullptr ? window->FindControl(kScreenChatButton) : nullptr;
  if (chat == nullptr) return;
  // Each blink flips the forced mouse-over look, so a full on-and-off cycle takes two blinks.
  if ((chat->GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) {
    chat->SetFlagBitOff(C_BIT_FORCEMOUSEOVER);
  } else {
    chat->SetFlagBitOn(C_BIT_FORCEMOUSEOVER);
  }
  chat->Refresh();
}

// Gives one loaded window its callbacks, then adds what particular windows need. An ID with no
// window behind it is ignored, so the caller may pass whatever the parser lists.
void HookupCampaignWindow(int32_t windowId) {
  C_Window* window = screens::Find(windowId);
  if (window == nullptr) return;
  for (const Hook& hook : kHooks) {
    C_Base* control = window->FindControl(hook.control);
    // Most windows hold only a few of the table's controls, so a miss is the normal case and not
    // an error.
    if (control == nullptr) continue;
    control->SetCallback(hook.callback);
    if (hook.flags != 0) control->SetFlagBitOn(hook.flags);
  }
  // The clock's timer runs through its own timer function.
  if (auto* clock = dynamic_cast<C_Clock*>(window->FindControl(kCampaignClock))) clock->SetTimerFunction(CampaignClockTick);
  // Only the main panel carries the theater pictures and the event icons; the icon list goes into
  // its client area 1.
  if (windowId == kMainPanelWindow) {
    RefreshTheaterPictures();
    AddEventIcons(*window, 1);
  }
  // This 6202 is a window ID. The 6202 in the table is a control, the one that runs ResetOOBCB,
  // and has nothing to do with this test.
  if (windowId == 6202) AddTimer(*window, HistoryPlaybackTimer, 1, 1);
  // Called for every window, whatever its ID, so the countdown clock is not tied to one window
  // here.
  HookupCountdownClock(window);
  // The munitions window is the planner's.
  if (windowId == kMunitionsWindowID) HookupPlannerControls(windowId);
}

namespace {

// The campaign views ask whether the screen is open, and tell the campaign select screen of a save
// (its saved list is read again while it shows that list).
void RegisterCampaignViewHooks() {
  CampaignViewHooks hooks;
  // Reads the flag when the view asks, so the answer follows the screen as it opens and closes.
  hooks.screenActive = [] { return gCampaignScreen.active; };
  hooks.savedCampaignsChanged = [] {
    // Mode 1 is the saved-campaign list. In the other modes that list is not showing, so nothing
    // is reloaded.
    if (CampaignSelectMode != 1) return;
    // Replays a click on the saved tab, so a new save appears through the same code that fills the
    // list when the player opens it.
    if (C_Base* tab = screens::Find(kCampaignListWindow, campselect::kSavedTab)) OnCampaignSelectTab(campselect::kSavedTab, C_TYPE_LMOUSEUP, tab);
  };
  SetCampaignViewHooks(hooks);
}

}  // namespace

void LoadCampaignScreens() {
  // Stands before the loaded test, so the hooks are set again on every call, even when the windows
  // are there already.
  RegisterCampaignViewHooks();
  // The windows are loaded and hooked up once. Later calls stop here, which keeps the timers below
  // from being added a second time.
  if (gScreenLoaded[kCampaignScreensLoaded] != 0 || gMainParser == nullptr) return;
  gCampaignScreen.pendingSound = 0;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "cp_res.lst" : "cp_art.lst");
  gMainParser->LoadSoundList("cp_snd.lst");
  // A result of 0 skips the hook-up only: the common screens are still loaded and the screen still
  // counts as loaded, so a later call does not try again.
  if (gMainParser->LoadWindowList("cp_scf.lst") != 0) {
    // ID 0 ends the walk, so no window can use it as its own.
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
      HookupCampaignWindow(id);
    }
  }
  LoadCommonScreens();
  ++gScreenLoaded[kCampaignScreensLoaded];
  // These timers wait until the lists are in, since the two windows have to exist; one that is not
  // found simply gets no blinking.
  for (const int32_t id : {kTabBarWindow, kStartWindow}) {
    if (C_Window* window = screens::Find(id)) AddTimer(*window, BlinkTimer, kBlinkPeriod, 0);
  }
}
