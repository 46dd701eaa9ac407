// Opening and leaving the campaign screen, its tabs, map views and periodic work.
#include "ui/screens/campaignscreen/CampaignScreen.h"

#include <array>
#include <atomic>
#include <memory>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_IconList.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/AirTaskingOrderTree.h"
#include "ui/screens/campaignscreen/CampaignScreenLater.h"
#include "ui/screens/campaign/CampaignScreenRules.h"
#include "ui/screens/campaignscreen/MapPanner.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"
#include "ui/screens/campaign/PrioritiesWindow.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightPanel.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/MapOptions.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/shared/BriefingWindow.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/screens/shared/OrdinalText.h"
#include "ui/screens/shared/TheaterPicture.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/MissionButtons.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameThreads.h"
#include "ui/screens/planner/MapUnitIcons.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

// Builds, refreshes and takes down two screens that share most of their steps: the campaign screen
// and the tactical engagement's mission screen. A ScreenLayout of window ids tells them apart, and
// both openings pass through OpenScreenViews, FinishOpening and StartScreen in that order, since
// later steps use the map and the view manager made by the first. A timer per screen then repaints
// what has gone stale, paced by counters in gCampaignScreen. CleanupScreens serves both screens:
// it stops the timers, then drops the view manager, the list rows and the map. Button callbacks
// move the one map between windows and keep track of the tab shown.
CampaignScreenState gCampaignScreen;

namespace {

using screens::Find;

constexpr int32_t kFlightTreeAlt = 6136, kExtraShown = 6137, kExtraAlt = 6138;
constexpr int32_t kMapImage = 1600010, kSpecialMapImage = 1600015;
// Without a theater the view opens where a 768 x 1024-cell theater has its middle.
constexpr int32_t kOpeningCentreX = 768, kOpeningCentreY = 1024;
constexpr uint32_t kFirstTeamWord = 0x3000000;
constexpr int kSpecialRole = 12;
constexpr int32_t kPictureImage = 2;
// One side of the theater picture is the theater's side divided by this, rounded down: 1024 cells
// give 170 pixels.
constexpr int kOwnerBlockCells = 6;
// Feet along one map cell; FinishOpening uses it to turn the bullseye's cell into feet.
constexpr float kCellFeet = 3279.98f;
// These count timer runs, not time. The first two counters are reloaded and decremented in the
// same run, so their work comes every 20th and every 5th run; the icon counter is reloaded without
// a decrement, so ageing comes every 51st run.
constexpr int kStatusReload = 20, kListReload = 5, kIconAgeReload = 50;
constexpr int32_t kAltitudeAltitude = 13023, kAltitudeDistance = 13024, kAltitudeTime = 13025;
constexpr int32_t kAirTaskingWindow = 15100, kTeamStatusWindow = 81004, kDebriefingWindow = 17000;
constexpr int32_t kDebriefingPrint = 15003, kDebriefingAutoClose = 17005;
constexpr uint32_t kSpecialTabFlag = 0x2;
// The campaign select screen's windows, and the screen's own section and window group.
constexpr int32_t kCampaignSelectGroup = kCampaignGroup, kCampaignSelectCommitGroup = 4050, kScreenSection = 200;

// The windows the campaign screen and its tactical engagement twin open into.
struct ScreenLayout {
  int32_t flights, flightsExtra;        // the flights panel and its extra lists
  int32_t picture, pictureBitmap;       // the theater picture's window and bitmap
  int32_t events;                       // the window of the event icon strip 9000000
  int32_t news;                         // the news headline's window ...
  int16_t newsClient;                   // ... and client area
  int32_t largeMap, smallMap;           // the map windows (0: none)
};
// The picture, the event strip and the news headline all live in the main panel here, so three of
// the fields name the same window.
constexpr ScreenLayout kCampaignLayout{kFlightsWindow, kFlightsExtraWindow, kMainPanelWindow, kTheaterBitmap,
                                       kMainPanelWindow, kMainPanelWindow, 0, kLargeMapWindow, kSmallMapWindow};
// The small map is 0, which makes PlaceMap leave out its panner.
constexpr ScreenLayout kTacticalLayout{kTacticalFlightsWindow, kTacticalExtraWindow, kTacticalEventWindow,
                                       kTacticalTheaterBitmap, kTacticalEventWindow, kTacticalEventWindow, 1,
                                       kTacticalMapWindow, 0};
// The tactical engagement's own windows: the squadron toggle and the time limit clocks.
constexpr int32_t kSquadronToggleWindow = 30209, kSquadronToggle = 40133;
constexpr int32_t kEditTimesWindow = 40025, kGameTimesWindow = 40109, kEditTimesCluster = 100;
constexpr int32_t kEditTimesControls[] = {30746, 30517};
constexpr int32_t kStartClock = 40105, kEndClock = 40102;
constexpr int32_t kTacticalTabWindows[] = {40016, 40017};
constexpr uint32_t kEngagementEditBit = 0x80000;

// Raised on whatever thread asks for new maps and taken down by the screen timers on the menu
// thread, hence atomic.
std::atomic<bool> gTheaterPictureStale{false};
std::unique_ptr<C_Map> gMap;  // gMapMgr while it lives
std::unique_ptr<C_UnitViewManager> gManager;
// The colour number whose icons each team's map lists show (-1: none yet).
std::array<int, 8> gMapTeamColours{};
// Leaving a screen does not release these. The first is made again only when the theater's size
// changes, and the second is dropped with it because it belongs to the old size.
std::unique_ptr<MenuImage> gPicture, gLargerPicture;

C_Handler* Handler() { return gMainHandler; }

VortanSessionEntity* Session() { return LocalSession(); }

// Null without a session, without a squadron, or when the session's unit is of another type;
// callers have to check.
SquadronClass* PlayersSquadron() {
  VortanSessionEntity* session = Session();
  return session != nullptr ? dynamic_cast<SquadronClass*>(session->PlayerSquadron()) : nullptr;
}

// A team number out of range, an empty team slot and a team whose flag bit 0 is clear all give
// colour 0, so callers can loop over eight teams and still get a colour to look icons up with.
int TeamColour(int team) {
  return team >= 0 && team < kNumTeams && TeamInfo[static_cast<size_t>(team)] != nullptr &&
                 (TeamInfo[static_cast<size_t>(team)]->GetFlags() & 0x1) != 0
             ? TeamInfo[static_cast<size_t>(team)]->Data().colour
             : 0;
}

// Controls 6136 and 6138 show the alternate lists, 6137 the usual one, on the flights tab alone.
void ShowAlternateLists(const ScreenLayout& layout = kCampaignLayout) {
  // currentTab holds a window group and layout.flights a window id, so this test relies on the
  // flights panel's group having the same number as its window.
  const bool alternate = gCampaignScreen.currentTab == layout.flights && gCampaignScreen.specialSquadron;
  screens::Show(Find(layout.flights, kFlightTreeAlt), alternate);
  screens::Show(Find(layout.flightsExtra, kExtraAlt), alternate);
  screens::Show(Find(layout.flightsExtra, kExtraShown), !alternate);
}

C_Window* TabArea() { return Find(kTabAreaWindow); }

// A tab's number is used twice: as the window group to hide and as the cluster of its controls in
// the tab area. Tab 0 means none is shown and is ignored.
void HideTab(int32_t tab) {
  if (tab == 0 || Handler() == nullptr) return;
  Handler()->HideGroup(tab);
  if (C_Window* area = TabArea()) area->HideCluster(tab);
}

// Moves the single map to another window. The window stays locked from the switch to the refresh,
// so the change of owner, the planner's hook-up and the redraw happen as one step.
void AttachMap(int32_t windowId) {
  C_Window* window = Find(windowId);
  if (gMap == nullptr || window == nullptr) return;
  const C_WindowLock hold(window);
  gMap->SetWindow(window);
  HookupPlannerMap(*gMap);
  gMap->Refresh();
}

// Row number is the team and column is the image within its colour's set. Without an image list
// the cells are set to null instead of keeping an earlier game's images.
void FillIconList(C_IconList& icons) {
  for (int team = 0; team < 8; ++team) {
    const TeamIconSet& images = TeamIconImages(TeamColour(team));
    for (int index = 0; index < 8; ++index) {
      icons.SetImage(team, index, gImageList != nullptr ? gImageList->GetImage(images[index]) : nullptr);
    }
  }
}

// Collects the facts for StartupTimeCompression: whether this session made the game, whether the
// campaign is a new one (select mode 0 and one of three save names), and the rate of the session
// that owns the game. If that session isn't in the database, the rate handed over is 1 and the
// host flag is false.
int OpeningCompression() {
  VortanSessionEntity* session = Session();
  VuGameEntity* game = session != nullptr ? session->Game() : nullptr;
  const bool owns = LocalSessionMadeGame();
  const bool fresh = CampaignSelectMode == 0 && (TheCampaign.SaveName == "save0" || TheCampaign.SaveName == "save1" ||
                                                 TheCampaign.SaveName == "save2");
  auto* host = game != nullptr && vuDatabase != nullptr
                   ? dynamic_cast<VortanSessionEntity*>(vuDatabase->Find(game->OwnerId()))
                   : nullptr;
  return StartupTimeCompression(owns, fresh, host != nullptr, host != nullptr ? host->TimeCompression() : 1);
}

// Without a session this gives -1, which MakeViewManager takes as a view of every team.
int PlayersTeam() { return Session() != nullptr ? Session()->GetTeam() : -1; }

// The unit views on the flights panel's tree; the viewing team -1 shows every team.
void MakeViewManager(const ScreenLayout& layout, int team) {
  // An existing manager is reused and pointed at the current map and trees. OpenScreenViews
  // therefore makes the map and sets up both trees before it calls this.
  if (gManager == nullptr) gManager = std::make_unique<C_UnitViewManager>();
  gUnitViewManager = gManager.get();
  gManager->SetMap(gMap.get());
  gManager->SetFlightTree(dynamic_cast<C_TreeList*>(Find(layout.flights, kFlightListControl)));
  gManager->SetAirTaskingTree(AirTaskingOrderTree());
  gManager->SetOrderOfBattleTree(OrderOfBattleTree());
  gManager->SetViewingTeam(team);
  // With -1 the map's player team keeps its previous value, because it needs a real team number.
  if (team >= 0) gMapPlayerTeam = team;
  gManager->SetWantedViews(C_UnitViewEntry::kFlightListView | C_UnitViewEntry::kMapIconView |
                           C_UnitViewEntry::kAirTaskingView | C_UnitViewEntry::kOrderOfBattleView);
}

void RebuildFlightLists() {
  // Online games, and runs started with the time switch option, do not get this rebuild.
  if (gCommandLine.timeSwitch || screens::Online() || gManager == nullptr) return;
  gManager->SetRefreshFlags(C_UnitViewManager::kFlightListResort);
  // A pass already under way is not entered a second time; the resort flag set above is then all
  // that is left behind.
  if (!gManager->InPass()) gManager->Refresh();
}

// A debriefing the evaluation holds (a mission just flown) opens with the screen.
bool HoldsDebriefing() {
  const MissionEvaluationClass* evaluation = TheMissionEvaluation();
  return evaluation != nullptr && evaluation->PlayerFlight() != nullptr;
}

void ShowOpeningDebriefing() {
  // No tab has been opened yet on the first opening of a run, so nothing shows then.
  // CleanupScreens leaves currentTab as it was, which lets a return from a mission pass this test.
  if (gCampaignScreen.currentTab == 0 || !HoldsDebriefing()) return;
  C_Window* window = Find(kDebriefingWindow);
  if (window == nullptr) return;
  ShowDebriefing(window);
  if (Handler() != nullptr) Handler()->ShowGroup(window->GetGroup());
  if (C_Base* print = window->FindControl(kDebriefingPrint)) print->SetCallback(PrintDebriefingCB);
  // The auto-close timer is armed only in this mode. It needs both the callback and the timer bit,
  // and debriefingOpened gives it the moment to count from.
  if (g_nAutoSIM != 0) {
    if (C_Base* close = window->FindControl(kDebriefingAutoClose)) {
      close->SetCallback(DebriefingAutoCloseTimer);
      close->SetFlagBitOn(C_BIT_TIMER);
    }
    // Campaign time is in milliseconds: 90,000 is stored as 90.
    gCampaignScreen.debriefingOpened = GetCampaignTime() / 1000;
  }
}

}  // namespace

C_Map* CampaignMap() { return gMap.get(); }

void FollowTeamColours() {
  if (gMap == nullptr) return;
  for (int team = 0; team < 8; ++team) {
    const int colour = TeamColour(team);
    // The tactical timer calls this on each run, so a team whose colour is unchanged has to cost
    // no more than this comparison.
    if (gMapTeamColours[static_cast<size_t>(team)] == colour) continue;
    gMapTeamColours[static_cast<size_t>(team)] = colour;
    const TeamIconSet& images = TeamIconImages(colour);
    for (int set = 0; set < 8; ++set) {
      // Each of the eight flight sets repeats one image in its four places, so the image follows
      // the set number.
      gMap->SetTeamFlightImages(team, set, {images[set], images[set], images[set], images[set]});
    }
    // Ground units, task forces and objectives share one set made of the colour's first four
    // images, unlike the flights above.
    const C_Map::ImageSet first{images[0], images[1], images[2], images[3]};
    gMap->SetTeamGroundImages(team, first);
    gMap->SetTeamTaskForceImages(team, first);
    gMap->SetTeamObjectiveImages(team, first);
    // Comes last for the team, after all its image sets have been replaced.
    gMap->ApplyTeamIcons(team);
  }
}

void CreateCampaignMap() {
  if (gMap == nullptr) {
    gMap = std::make_unique<C_Map>();
    // The special map is used only if its image is loaded; otherwise the ordinary one stands in.
    // specialSquadron must be decided before this runs, as the image is chosen once, when the map
    // is made.
    const bool special = gCampaignScreen.specialSquadron && gImageList != nullptr &&
                         gImageList->GetImage(kSpecialMapImage) != nullptr;
    gMap->SetMapImage(special ? kSpecialMapImage : kMapImage);
    // The view opens on the theater's middle: a picture pixel is half a cell, so the middle cell's
    // pixel is the theater's size in cells.
    const bool sized = TheCampaign.TheaterSizeX > 0 && TheCampaign.TheaterSizeY > 0;
    // For a theater 1024 cells wide the middle cell is 512, and at two pixels a cell that is pixel
    // 1024, the same number as the width. A size of zero on either axis falls back to the
    // constants for both.
    gMap->CenterAt(sized ? TheCampaign.TheaterSizeX : kOpeningCentreX, sized ? TheCampaign.TheaterSizeY : kOpeningCentreY);
    gMap->SetZoomLevel(1);
    gMap->SetTeamValue(0, kFirstTeamWord);
    // The altitude profile's areas: the logarithmic scale's and the linear one's.
    gMap->SetProfileRect(C_Waypoint::kLogAltitude, 0.0f, 0.0f, 740.0f, 250.0f);
    gMap->SetProfileRect(C_Waypoint::kLinearAltitude, 0.0f, 0.0f, 740.0f, 1000.0f);
  }
  // The map outlives a game: each screen's teams colour its icons anew.
  gMapTeamColours.fill(-1);
  FollowTeamColours();
  gMap->SetSecondWindow(Find(kAltitudeWindow));
}

namespace {

void RefreshTheaterPicture(int32_t windowId, int32_t bitmapId) {
  C_Window* window = Find(windowId);
  auto* bitmap = window != nullptr ? dynamic_cast<C_Bitmap*>(window->FindControl(bitmapId)) : nullptr;
  // A missing window or bitmap ends the call quietly, so RefreshTheaterPictures can try both
  // screens' layouts without asking which is loaded.
  if (bitmap == nullptr) return;
  const int32_t w = TheCampaign.TheaterSizeX / kOwnerBlockCells, h = TheCampaign.TheaterSizeY / kOwnerBlockCells;
  // The buffers are kept while the size holds and only repainted below. On a change the larger
  // picture goes first, since it was made for the old size.
  if (gPicture == nullptr || gPicture->Width() != w || gPicture->Height() != h) {
    gLargerPicture.reset();
    gPicture = CreateEmptyImage(kPictureImage, w, h, 16);
  }
  // The image may not have been created, and everything after this line dereferences it.
  if (gPicture == nullptr) return;
  PaintTheaterPicture(*gPicture);
  // The bitmap's client area decides the size to fill; a window without that area is measured as a
  // whole.
  const platform::Rect* area = window->ClientRect(bitmap->GetClient());
  const int32_t areaW = area != nullptr ? area->right - area->left : window->GetW();
  const int32_t areaH = area != nullptr ? area->bottom - area->top : window->GetH();
  bitmap->SetImage(ChooseMapPicture(*gPicture, gLargerPicture, areaW, areaH, 8));
  bitmap->Refresh();
}

// The tactical engagement screen takes the special squadron's map and lists from its toggle,
// which is switched off once read.
bool SpecialSquadronFromToggle() {
  C_Base* toggle = Find(kSquadronToggleWindow, kSquadronToggle);
  if (toggle == nullptr || toggle->GetState() == 0) return false;
  // Clearing the toggle makes the choice count once, so the next engagement does not inherit it.
  toggle->SetState(0);
  return true;
}

void SetClock(int32_t windowId, int32_t clockId, int32_t milliseconds) {
  // A missing control, or one that is not a clock, is skipped. The division drops the remainder:
  // 90,500 milliseconds show as 90 seconds.
  if (auto* clock = dynamic_cast<C_Clock*>(Find(windowId, clockId))) {
    clock->SetTime(milliseconds / 1000);
    clock->Refresh();
  }
}

// The engagement's start and end times: editable in edit mode, shown otherwise.
void ShowEngagementTimes(bool editing) {
  C_Window* times = Find(kEditTimesWindow);
  // The controls are switched in both cases, because the windows last from one engagement to the
  // next and may still be in the other mode's state.
  for (const int32_t id : kEditTimesControls) screens::Enable(Find(kEditTimesWindow, id), editing);
  if (editing) {
    if (times != nullptr) times->ShowCluster(kEditTimesCluster);
    SetClock(kEditTimesWindow, kStartClock, TheCampaign.TEStartTime);
    SetClock(kEditTimesWindow, kEndClock, TheCampaign.TETimeLimit);
  } else {
    if (times != nullptr) times->HideCluster(kEditTimesCluster);
    // In play only the time limit is shown, in a different window but under the same control id as
    // in the editor.
    SetClock(kGameTimesWindow, kEndClock, TheCampaign.TETimeLimit);
  }
}

// The map into the screen's large map window, with its panner and a fresh threat overlay.
void PlaceMap(const ScreenLayout& layout) {
  // Uses gMap without a check, so CreateCampaignMap must have run. The map goes to the large
  // window only; the small one gets just a panner here and receives the map in ShowSmallMapCB.
  if (C_Window* large = Find(layout.largeMap)) {
    AddMapPanner(large, kMapMenu, MapPannerCB);
    const C_WindowLock hold(large);
    gMap->SetWindow(large);
    HookupPlannerMap(*gMap);
    gMap->ResetThreatOverlay();
  }
  if (layout.smallMap != 0) AddMapPanner(Find(layout.smallMap), kMapMenu, MapPannerCB);
}

// The steps both screens share from the map on: lists, picture, selections, icons, news.
void OpenScreenViews(const ScreenLayout& layout, int viewingTeam) {
  // First, because PlaceMap and MakeViewManager below both take the map.
  CreateCampaignMap();
  SetupAirTaskingOrder(Find(kAirTaskingWindow));
  SetupOrderOfBattle();
  FillPrimaryObjectiveList();
  gCampaignScreen.altitudeCode = 0;
  PlaceMap(layout);
  MakeViewManager(layout, viewingTeam);
  ShowSquadronNumber(layout.flights);
  RefreshTheaterPicture(layout.picture, layout.pictureBitmap);
  ClearEventList();
  // Ids chosen in an earlier game would point at units that are not in this one, so both
  // selections start empty.
  gCurrentFlightID = vuNullId;
  gCampaignScreen.selectedWaypointUnit = vuNullId;
  // Zero counters make the first timer run do its periodic work at once instead of waiting out a
  // full count.
  gCampaignScreen.statusCounter = gCampaignScreen.listCounter = 0;
  if (auto* icons = dynamic_cast<C_IconList*>(Find(layout.events, kEventIconList))) FillIconList(*icons);
  RefreshNewsList();
  ShowNewsHeadline(layout.news, layout.newsClient);
}

// The last steps of both: flight lists, bullseye, front line, map layers, music, the event queue.
void FinishOpening(const ScreenLayout& layout) {
  RebuildFlightLists();
  RefreshFlightList(layout.flights);
  int16_t x = 0, y = 0;
  TheCampaign.GetBullseye(&x, &y);
  // Campaign rows count from the opposite edge to the map's, so y is flipped before the change to
  // feet. With 1024 rows, row 300 becomes 724, about 2,374,706 feet.
  gMap->SetBullseye(static_cast<float>(x) * kCellFeet, static_cast<float>(TheCampaign.TheaterSizeY - y) * kCellFeet);
  {
    // The block limits the lock to the rebuild of campaign data. The menu thread takes the
    // toolkit's lock before campCritical, so code that takes the toolkit's lock must not move in
    // here.
    const NamedLockGuard hold(campCritical);
    RebuildFrontObjectives();
    RebuildFLOT();
  }
  // Follows the rebuild above, so the line is drawn from the new front.
  gMap->BuildFrontLine();
  ApplyMapOptions();
}

void StartScreen() {
  // Set only once the views exist, because the event queue is worked while this is true; the
  // queue's message is posted after it.
  gCampaignScreen.active = true;
  PlayCampaignMusic();
  PostEventQueueMessage();
}

// Leaving either screen: its timers, the unit views and trees, the map, the event strips.
void CleanupScreens() {
  gCurrentFlightID = vuNullId;
  // Both flags change before the handler test, so the screen counts as left even when there is no
  // toolkit to clean up.
  gCampaignScreen.left = true;
  gCampaignScreen.active = false;
  C_Handler* handler = Handler();
  if (handler == nullptr) return;
  // The toolkit's lock is held from the removal of the timers to the end, so the toolkit's own
  // work does not meet a half-removed map or list.
  handler->EnterCritical();
  // Both screens' timers are removed whichever was open, which lets one clean-up serve both. They
  // go before the map and manager they use.
  handler->RemoveUserCallback(CampaignScreenTimer);
  handler->RemoveUserCallback(TacticalScreenTimer);
  handler->RemoveUserCallback(PlayPendingUISound);
  // Stays raised while the manager and the tree rows go, so code that reacts to rows being removed
  // can tell a closing screen from a user's change.
  gFlightScreensClosing = true;
  // The manager holds pointers to the trees and the map, so it is cleaned up and destroyed before
  // either is emptied.
  if (gManager != nullptr) gManager->Cleanup();
  // Cleared before the reset so that the global does not point at a destroyed manager; one that
  // belongs to someone else is left alone.
  if (gUnitViewManager == gManager.get()) gUnitViewManager = nullptr;
  gManager.reset();
  for (C_TreeList* tree : {dynamic_cast<C_TreeList*>(Find(kFlightsWindow, kFlightListControl)),
                           dynamic_cast<C_TreeList*>(Find(kTacticalFlightsWindow, kFlightListControl)),
                           AirTaskingOrderTree(), PackageFlightList(), OrderOfBattleTree()}) {
    // Deleting from the root empties the tree but keeps the control. Trees whose window isn't
    // loaded come through the casts as null.
    if (tree != nullptr) tree->DeleteBranch(tree->GetRoot());
  }
  gFlightScreensClosing = false;
  if (gMap != nullptr) {
    gMap->Cleanup();
    gMap->DeleteAll();
    // From here CampaignMap() returns null. A second clean-up finds the map and the manager gone
    // and skips them.
    gMap.reset();
  }
  for (const ScreenLayout* layout : {&kCampaignLayout, &kTacticalLayout}) {
    if (auto* icons = dynamic_cast<C_IconList*>(Find(layout->events, kEventIconList))) icons->Clear();
  }
  handler->LeaveCritical();
}

// The screen's periodic work on the unit lists of its flights panel.
void RefreshScreenLists(int32_t flightsWindow) {
  if (gCampaignScreen.listCounter < 1) {
    // The manager may already be in a pass, and this must not start another inside it.
    if (gManager != nullptr && !gManager->InPass()) gManager->Refresh();
    // The flight is looked up by id on each round instead of being kept as a pointer, since it can
    // vanish from the database between rounds.
    auto* flight = vuDatabase != nullptr ? dynamic_cast<FlightClass*>(vuDatabase->Find(gCurrentFlightID)) : nullptr;
    // No selection, a dead flight and a flight with no aircraft left are treated alike: the lists
    // are rebuilt and the panel is refreshed.
    if (flight == nullptr || flight->IsDead() || flight->CountPresentAircraft() == 0) {
      RebuildFlightLists();
      RefreshFlightList(flightsWindow);
    }
    if (gMap != nullptr) gMap->CheckCurrentEntity();
    gCampaignScreen.listCounter = kListReload;
  }
  --gCampaignScreen.listCounter;
}

}  // namespace

void RefreshTheaterPictures() {
  RefreshTheaterPicture(kCampaignLayout.picture, kCampaignLayout.pictureBitmap);
  RefreshTheaterPicture(kTacticalLayout.picture, kTacticalLayout.pictureBitmap);
}

void RequestCampaignScreenMaps() {
  RequestFrontLine();
  // Only a flag is raised here; the repainting touches windows and is left to the menu thread's
  // timer.
  gTheaterPictureStale = true;
}

void OpenCampaignScreen() {
  C_Handler* handler = Handler();
  if (handler == nullptr) return;
  gCampaignScreen.left = false;
  SetEventListTop(5);
  StopMenuMusic();
  SquadronClass* squadron = PlayersSquadron();
  // Decided before the lists and the map are set up, since both read it. No squadron counts as an
  // ordinary one.
  gCampaignScreen.specialSquadron = squadron != nullptr && squadron->GetUnitNormalRole() == kSpecialRole;
  if (C_Base* tab = Find(kTabBarWindow, kFirstTab)) {
    if (gCampaignScreen.specialSquadron) {
      tab->SetFlagBitOn(kSpecialTabFlag);
    } else {
      tab->SetFlagBitOff(kSpecialTabFlag);
    }
    // The first tab starts unpressed, whatever state the last visit left it in.
    tab->SetState(0);
  }
  ShowAlternateLists();
  // The player's squadron stays: the campaign's start has just made it the one chosen on the
  // select screen, and the flight list shows that squadron's flights.
  OpenScreenViews(kCampaignLayout, PlayersTeam());
  screens::Enable(Find(kTabBarWindow, kScreenCommsButton), screens::Online());
  const int rate = OpeningCompression();
  // The rate is applied before the display is initialised with the same number, so the two agree
  // from the start.
  SetTimeCompression(rate);
  InitTimeCompressionDisplay(rate);
  ShowOpeningDebriefing();
  handler->AddUserCallback(CampaignScreenTimer);
  handler->AddUserCallback(PlayPendingUISound);
  FinishOpening(kCampaignLayout);
  SetCampaignMenus();
  StartScreen();
}

void SetupTacticalMissionScreen(int mode) {
  C_Handler* handler = Handler();
  if (handler == nullptr) return;
  // Editing comes from the campaign's flag, not from mode. The flag governs the time clocks and
  // the viewing team; mode governs the menus and the log text.
  const bool editing = TheCampaign.HasFlags(kEngagementEditBit);
  gCampaignScreen.left = false;
  SetEventListTop(5);
  StopMenuMusic();
  NotBuiltYet("the tactical engagement load window's lists");
  // Has to precede OpenScreenViews, where the map picks its image by this flag.
  gCampaignScreen.specialSquadron = SpecialSquadronFromToggle();
  ShowAlternateLists(kTacticalLayout);
  ShowEngagementTimes(editing);
  // An editor and a training mission pass -1 and see every team; a normal engagement is limited to
  // the player's.
  OpenScreenViews(kTacticalLayout, editing || IsTrainingMission() ? -1 : PlayersTeam());
  for (const int32_t window : kTacticalTabWindows) screens::Enable(Find(window, kScreenCommsButton), screens::Online());
  // Both roads in set the compression themselves: the editor stops the clock, the game starts it.
  InitTimeCompressionDisplay(gTimeCompression.load());
  tactical::ShowDebriefingWindow();
  handler->AddUserCallback(TacticalScreenTimer);
  handler->AddUserCallback(PlayPendingUISound);
  FinishOpening(kTacticalLayout);
  SetEngagementMenus(mode != 0);
  BuildVictoryItemLists();
  RebuildVictoryTree();
  // The editor's map windows: their tool buttons up, and a panner over each map area (the tabs move
  // the map between them) whose clicks go through the editor's tools.
  for (const int32_t window : {30516, 30800, 30806}) {
    ResetToolButtons(window);
    AddMapPanner(Find(window), kMapMenu, MapAreaCB);
  }
  StartScreen();
  LogPrint(LogCat::gui, LogLevel::notice, "The tactical engagement's mission screen is set up for %s",
           mode != 0 ? "editing" : "play");
}

void ShowCampaignScreen() {
  C_Handler* handler = Handler();
  if (handler == nullptr) return;
  for (const int32_t group : {kCampaignSelectGroup, kCampaignSelectCommitGroup}) handler->HideGroup(group);
  handler->SetSection(kScreenSection);
  // The screen is filled before its group is shown, so the windows appear with their contents in
  // place.
  OpenCampaignScreen();
  handler->ShowGroup(kScreenSection);
  gCurrentWindowGroup = kCampaignGroup;
  // Last, because the tab's own group is shown on top of the screen's, and the alternate lists
  // depend on which tab is current.
  SelectDefaultCampaignTab();
}

void CleanupCampaignScreen() { CleanupScreens(); }

void CleanupCampaignUI() {
  FreeVictoryItemLists();
  CleanupScreens();
  CleanupOwnershipMap();
  tactical::TacticalScreens().gameOver = false;
}

// The menus close: the campaign map and its unit views go while the windows their rows live in
// still exist; the victory rows' items, whose texts the menus' string table keeps, go with them.
void CleanupCampaignMap() {
  FreeVictoryItemLists();
  CleanupScreens();
}

void SelectDefaultCampaignTab() {
  // Feeds a made-up mouse release to the tab's callback, so the default tab opens by the same path
  // as a click.
  if (C_Base* tab = Find(kTabBarWindow, kFirstTab)) CampaignTabCB(kFirstTab, C_TYPE_LMOUSEUP, tab);
}

void CampaignTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr || Handler() == nullptr) return;
  const int32_t pressed = control->GetGroup();
  // The old tab is hidden before the new one is shown, so the tab area does not hold two tabs'
  // clusters together. A second press on the current tab skips both and only updates the comms
  // controls.
  if (gCampaignScreen.currentTab != 0 && gCampaignScreen.currentTab != pressed) HideTab(gCampaignScreen.currentTab);
  if (pressed != gCampaignScreen.currentTab) {
    Handler()->ShowGroup(pressed);
    gCampaignScreen.currentTab = pressed;
    if (C_Window* area = TabArea()) area->ShowCluster(pressed);
    // Reads currentTab, so it has to follow the assignment above.
    ShowAlternateLists();
  }
  UpdateCommsControls();
}

void CloseCampaignTabCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  HideTab(gCampaignScreen.currentTab);
  gCampaignScreen.currentTab = 0;
}

void ShowSmallMapCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || Handler() == nullptr) return;
  // The map leaves the large window before that window is hidden; there is one map, so the two
  // views cannot be live together.
  AttachMap(kSmallMapWindow);
  if (C_Window* large = Find(kLargeMapWindow)) Handler()->HideWindow(large);
  if (control != nullptr) Handler()->ShowGroup(control->GetGroup());
}

void ShowFullMapCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || Handler() == nullptr) return;
  if (control != nullptr) Handler()->HideGroup(control->GetGroup());
  Handler()->HideGroup(kSmallMapGroup);
  // With the code back at 0, the next altitude button pressed opens the profile instead of being
  // taken as a request to close it.
  gCampaignScreen.altitudeCode = 0;
  AttachMap(kLargeMapWindow);
  if (C_Window* large = Find(kLargeMapWindow)) {
    Handler()->ShowWindow(large);
    Handler()->WindowToFront(large);
  }
}

void ResetMapViewCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP || gMap == nullptr) return;
  const auto& bounds = gMap->RouteBounds();
  gMap->ZoomToArea(bounds[0], bounds[1], bounds[2], bounds[3]);
  gMap->Refresh();
}

void MapZoomCB(int32_t id, int16_t event, C_Base*) {
  if (gMap == nullptr) return;
  if (event != C_TYPE_LMOUSEUP && event != 99 && event != C_TYPE_WHEELUP && event != C_TYPE_WHEELDOWN) return;
  // The control's id alone chooses the direction: 6504 zooms in and any other id zooms out. The
  // event only decides whether anything happens, so a wheel turn up or down has the same effect on
  // a given control.
  if (id == 6504) {
    gMap->ZoomIn();
  } else {
    gMap->ZoomOut();
  }
  gMap->Refresh();
}

void AltitudeProfileCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr || Handler() == nullptr) return;
  // The button carries its own setup: user number 0 is the cluster to show and also the view's
  // code, user number 1 the cluster to hide. A code must not be 0, which stands for a closed
  // profile.
  const int32_t code = control->GetUserNumber(0);
  C_Window* profile = Find(kAltitudeWindow);
  if (profile == nullptr) return;
  // Pressing the button of the view already open closes the profile.
  if (code == gCampaignScreen.altitudeCode) {
    Handler()->HideWindow(profile);
    gCampaignScreen.altitudeCode = 0;
    return;
  }
  gCampaignScreen.altitudeCode = code;
  // The profile's altitude scale: 1 logarithmic, 2 linear.
  if (gMap != nullptr) gMap->SetAltitudeScale(code / 100);
  // The hundreds of the code gave the scale above, so code 200 means scale 2. Here the other
  // cluster goes before this one is shown, leaving one scale's controls visible.
  profile->HideCluster(control->GetUserNumber(1));
  profile->ShowCluster(code);
  Handler()->ShowWindow(profile);
  for (const int32_t id : {kAltitudeAltitude, kAltitudeDistance, kAltitudeTime}) {
    // Readings left from the previous view are blanked.
    if (auto* text = dynamic_cast<C_Text*>(profile->FindControl(id))) text->SetText(" ");
  }
}

void CampaignScreenTimer() {
  if (gCampaignScreen.statusCounter < 1) {
    RefreshTeamStatus(kTeamStatusWindow);
    gCampaignScreen.statusCounter = kStatusReload;
  }
  --gCampaignScreen.statusCounter;
  // Reads and clears the flag in one step. A request that arrives during the repaint raises it
  // again and is served on the next run, not lost.
  if (gTheaterPictureStale.exchange(false)) RefreshTheaterPictures();
  if (TakeNewsChanged()) {
    RefreshNewsList();
    ShowNewsHeadline(kMainPanelWindow, 0);
  }
  RefreshScreenLists(kFlightsWindow);
}

void TacticalScreenTimer() {
  if (gTheaterPictureStale.exchange(false)) RefreshTheaterPictures();
  // An engagement's teams come from the campaign thread after the screen opened, and the editor
  // changes their colours.
  FollowTeamColours();
  if (TakeNewsChanged()) {
    RefreshNewsList();
    ShowNewsHeadline(kTacticalLayout.news, kTacticalLayout.newsClient);
  }
  if (gCampaignScreen.listCounter < 1) NotBuiltYet("the tactical engagement lists' update");
  RefreshScreenLists(kTacticalLayout.flights);
}

void PlayUISound(int32_t sound) {
  if (gSoundList == nullptr) return;
  if (SOUND_RES* resource = gSoundList->GetSound(sound)) gSoundList->PlaySound(resource);
}

void PlayPendingUISound() {
  // There is one slot for a waiting sound: a second one set before this runs replaces the first.
  // Values below 1 mean nothing is waiting.
  if (gCampaignScreen.pendingSound < 1) return;
  PlayUISound(gCampaignScreen.pendingSound);
  gCampaignScreen.pendingSound = 0;
}

int CampaignClockTick(C_Clock* clock) {
  if (clock == nullptr) return 0;
  const auto seconds = static_cast<int32_t>(GetCampaignTime() / 1000);
  // The result tells the caller whether to redraw. Time 61,999 still gives 61, so the clock
  // changes once the campaign reaches 62,000.
  if (clock->GetTime() == seconds) return 0;
  clock->SetTime(seconds);
  return 1;
}

void CampaignClockTimer(int32_t, int16_t, C_Base* control) {
  auto* clock = dynamic_cast<C_Clock*>(control);
  // A control that is not a clock comes out of the cast as null; the tick then returns 0 and the
  // refresh is not reached.
  if (CampaignClockTick(clock) != 0) clock->Refresh();
}

void IconListTimer(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  auto* icons = dynamic_cast<C_IconList*>(Find(kMainPanelWindow, kEventIconList));
  // The countdown is kept in the control's user number 5, so it needs no global state.
  const int32_t count = control->GetUserNumber(5);
  // Odd counts blink, which is every second run: 25 times while the count falls from 50 to 0.
  if (icons != nullptr && (count & 1) != 0) icons->Blink();
  if (count < 1) {
    // Ages are in whole campaign minutes: 150,000 milliseconds pass as 2.
    if (icons != nullptr) icons->Age(static_cast<int32_t>(GetCampaignTime() / 60000));
    control->SetUserNumber(5, kIconAgeReload);
  } else {
    control->SetUserNumber(5, count - 1);
  }
}

void ShowOwnGroupCB(int32_t, int16_t event, C_Base* control) {
  if (event == C_TYPE_LMOUSEUP && control != nullptr && Handler() != nullptr) Handler()->ShowGroup(control->GetGroup());
}

void HideOwnGroupCB(int32_t, int16_t event, C_Base* control) {
  if (event == C_TYPE_LMOUSEUP && control != nullptr && Handler() != nullptr) Handler()->HideGroup(control->GetGroup());
}
