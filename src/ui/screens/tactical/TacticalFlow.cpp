// Every road into and out of a tactical engagement: a new one, editing, restarting the editor,
// committing (starting) it, joining one online, entering the game and leaving.
#include <string>

#include "app/GlobalSettings.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/TacticalEngagement.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/teams/Team.h"
#include "platform/DebugOutput.h"
#include "platform/desktop/GameWindow.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/comms/CommsRules.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/TeamEditor.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "app/DisplayConfig.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

namespace {

using namespace tactical;

// Moves the menus between the selection section and the editor section, keeping the mission, the
// campaign and its flags in step. The way into the editor loads the screens, swaps the sections,
// starts the engagement from the current mission and opens the first tab; the way out ends the
// campaign, resets the windows, swaps back and deletes the mission. TheTacticalMission owns the
// one current mission and changes hands through ReplaceMission and DestroyMission. The edit bit in
// TheCampaign tells editing from playing, so it is set or cleared before the steps that depend on
// it.
constexpr uintptr_t kPreload = 1;
constexpr int16_t kOnlineGameItem = C_TYPE_MENU;
constexpr int32_t kLeaveTitle = 246, kLeaveEditText = 624, kLeaveOnlineText = 625, kLeaveHostText = 655,
                  kLeaveText = 611;
constexpr int kVuIdNumber = 6;

// Holds the menu handler's lock for a screen change.
class HandlerLock {
 public:
  // The destructor tests the handler again, so gMainHandler must not be set or cleared while a
  // HandlerLock lives, or enter and leave would no longer pair up.
  HandlerLock() {
    if (gMainHandler != nullptr) gMainHandler->EnterCritical();
  }
  ~HandlerLock() {
    if (gMainHandler != nullptr) gMainHandler->LeaveCritical();
  }
  // A copy would leave the critical section a second time when destroyed.
  HandlerLock(const HandlerLock&) = delete;
  HandlerLock& operator=(const HandlerLock&) = delete;
};

void SetSection(int32_t section) {
  if (gMainHandler != nullptr) gMainHandler->SetSection(section);
}
void HideSection(int32_t section) {
  if (gMainHandler != nullptr) gMainHandler->HideSection(section);
}

std::string NewEngagementPath() { return gFolders.campaignSave + "\\" + kNewEngagementName + ".tac"; }

void ClearEditMode() { TheCampaign.ClearFlags(kEditBit); }

// The editor's panels' team colour follows the current team (the team window's).
void RefreshEditorTeam() {
  // Each opening of the editor begins with team 1, whatever team was current before.
  TacticalScreens().currentTeam = 1;
  RefreshEditorTeamPanels();
}

// From the selection screens into the editor's section.
void EnterEditorSection() {
  // The screens are loaded first, so the editor's windows are there before its section is switched
  // on and groups are shown.
  LoadTacticalEditorScreens();
  HideGroup(kMainGroup);
  HideSection(kSelectSection);
  SetSection(kEditorSection);
}

// Starts the engagement before showing any group, so the tabs open on a campaign that is already
// there. The control only lends its window group and may be null.
void OpenEditor(C_Base* control) {
  StartTacticalEditor(CurrentMission());
  if (control != nullptr && control->GetGroup() != 0) ShowGroup(control->GetGroup());
  OpenEditorFirstTab();
  RefreshEditorTeam();
}

bool Hosting() { return gCommsMgr != nullptr && gCommsMgr->Online() && gCommsMgr->IsHost(); }

// Players of the game the local session plays in.
int PlayersInGame() {
  VuGameEntity* game = gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr;
  // No manager and no target game both count as 0 players, below the 2 that
  // ExitTacticalEngagementCB asks for.
  return game != nullptr ? game->SessionCount() : 0;
}

void LeaveOK(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  CloseWindowGroupCB(id, event, control);
  LeaveTacticalEngagement();
}

// The online tree's item of the game: forgotten (the game left) or selected.
VuGameEntity* GameOfItem(C_Base& item) {
  // The row holds a pointer to the game's id and not to the game, so the game is looked up afresh
  // each time. The result is null when the id is no longer in the database or belongs to an entity
  // that is no game.
  const auto* id = static_cast<const VU_ID*>(item.GetUserPtr(kVuIdNumber));
  return id != nullptr && vuDatabase != nullptr ? dynamic_cast<VuGameEntity*>(vuDatabase->Find(*id)) : nullptr;
}

}  // namespace

namespace tactical {

TacticalMissionClass* CurrentMission() { return TheTacticalMission; }

// Takes ownership of the mission, which may be null. It must not be the current one, since that is
// deleted first. Callers that pass a new mission have it fully built before the old one goes.
void ReplaceMission(TacticalMissionClass* mission) {
  DestroyMission();
  TheTacticalMission = mission;
}

void DestroyMission() {
  TacticalMissionClass* mission = TheTacticalMission;
  // The global is cleared before the delete, so code reached from the destructor finds no mission
  // instead of a half-destroyed one. A second call deletes null, which does nothing.
  TheTacticalMission = nullptr;
  delete mission;
}

bool IsTrainingSelected() { return IsTrainingMission(); }

}  // namespace tactical

void PrepareTeamSlots(bool activate) {
  for (int slot = 0; slot < kNumTeams; ++slot) {
    TeamClass* team = TeamInfo[static_cast<size_t>(slot)];
    if (team == nullptr) continue;
    TeamData& data = team->Data();
    // A 0 counts as not set and becomes the slot number: slot 3 with colour 0 gets colour 3, while
    // colour 5 stays 5. Running this again changes nothing more.
    if (data.flag == 0) data.flag = static_cast<uint8_t>(slot);
    if (data.colour == 0) data.colour = static_cast<uint8_t>(slot);
    // Slot 0 is never activated. A team that is already active does not get the added-by-editor
    // flag, so that flag marks only the teams switched on here.
    if (activate && slot > 0 && (team->GetFlags() & kTeamActive) == 0) {
      team->SetFlags(static_cast<uint16_t>(team->GetFlags() | kTeamActive | kTeamAddedByEditor));
    }
  }
}

void StartTacticalEditor(TacticalMissionClass* mission) {
  // This comes before the mission test, so compression goes to 0 even when there is nothing to
  // edit.
  SetAndShowTimeCompression(0);
  if (mission == nullptr) return;
  // The edit bit is set ahead of StartTE so that the engagement already starts in edit mode.
  TheCampaign.SetFlags(kEditBit);
  StartTE();
  PrepareTeamSlots(true);
  ShowMissionStartTime();
  // Setting the edit bit once more makes it hold whatever StartTE did to the flags. The
  // editor-open bit waits until the screen is set up.
  TheCampaign.SetFlags(kEditBit | kTEGameBit);
  SetupTacticalMissionScreen(1);
  TheCampaign.SetFlags(kEditorOpenBit);
}

void StartTacticalEditorCB(int32_t, int16_t event, C_Base*) {
  if (event == kRelease) StartTacticalEditor(CurrentMission());
}

void EditTacticalEngagementCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || CurrentMission() == nullptr) return;
  const HandlerLock hold;
  EnterEditorSection();
  OpenEditor(control);
}

void NewTacticalEngagementCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  const HandlerLock hold;
  EnterEditorSection();
  // The old mission and campaign both go before the start file's mission is built, so EndCampaign
  // runs with no current mission and ReplaceMission finds nothing to delete.
  DestroyMission();
  EndCampaign();
  ReplaceMission(new TacticalMissionClass(NewEngagementPath().c_str()));
  OpenEditor(control);
}

// Unlike NewTacticalEngagementCB, this leaves the sections as they are and takes no handler lock.
// The old mission also stays current until ReplaceMission, after the campaign has ended.
void StartNewTacticalEngagement() {
  ClearEditMode();
  CleanupCampaignUI();
  EndCampaign();
  ReplaceMission(new TacticalMissionClass(NewEngagementPath().c_str()));
  StartTacticalEditor(CurrentMission());
  OpenEditorFirstTab();
  RefreshEditorTeam();
}

// Keeps the mission object and only ends and restarts the campaign around it.
void RestartTacticalEditor() {
  ClearEditMode();
  CleanupCampaignUI();
  EndCampaign();
  StartTacticalEditor(CurrentMission());
  OpenEditorFirstTab();
  RefreshEditorTeam();
}

void CommitTacticalEngagementCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease || CurrentMission() == nullptr) return;
  ShowCursorID(kWaitCursor);
  if (gCommsMgr != nullptr && gCommsMgr->InOnlineGame()) {
    // Online, the rules window comes first and is given the commit as its callback; the empty
    // lambda makes the other callback do nothing. Offline the commit is called directly.
    OpenRulesWindow(CommitTacticalEngagement, [](int32_t, int16_t, C_Base*) {});
  } else {
    CommitTacticalEngagement(0, kRelease, nullptr);
  }
  ShowCursorID(kArrowCursor);
}

void CommitTacticalEngagement(int32_t, int16_t event, C_Base*) {
  if (event != kRelease || CurrentMission() == nullptr) return;
  ShowCursorID(kWaitCursor);
  LoadTacticalEditorScreens();
  {
    // The inner block limits the lock to StartTE: the screens are loaded before it and the cursor
    // is restored after it.
    const HandlerLock hold;
    StartTE();
  }
  ShowCursorID(kArrowCursor);
}

void RestartMissionAfterJoin() {
  TacticalMissionClass* mission = CurrentMission();
  if (mission == nullptr) return;
  // The type is read before StartTE and written back afterwards, so the mission keeps it whatever
  // the start sets. The same pointer is used on both sides, so StartTE must leave the mission
  // object in place.
  const int type = mission->GetType();
  StartTE();
  mission->SetType(type);
}

void EnterTacticalGame() {
  const HandlerLock hold;
  const TacticalMissionClass* entered = CurrentMission();
  LogPrint(LogCat::gui, LogLevel::notice, "Tactical engagement %s entered", entered != nullptr ? entered->GetMissionName() : "(none)");
  HideGroup(kMainGroup);
  HideSection(kSelectSection);
  SetSection(kEditorSection);
  ShowGroup(kGameGroup);
  TheCampaign.SetFlags(kTEGameBit);
  // False fills in missing flags and colours but activates no team: a game is played with the
  // teams its file made active.
  PrepareTeamSlots(false);
  ShowMissionStartTime();
  SetupTacticalMissionScreen(0);
  FillGameMissionSummary(kGameSummaryWindow);
  const TacticalMissionClass* mission = CurrentMission();
  // Only a mission of the engagement type enters with compression 1. Other types, and a missing
  // mission, enter with 0.
  SetAndShowTimeCompression(mission != nullptr && mission->GetType() == TEType::engagement ? 1 : 0);
  OpenGameFirstTab();
}

void ReturnToTacticalGame() {
  const TacticalMissionClass* mission = CurrentMission();
  // A mission of the engagement type is left running while the screens are rebuilt; with any other
  // type, or no mission, the campaign is suspended.
  if (mission == nullptr || mission->GetType() != TEType::engagement) {
    TheCampaign.SuspendCampaign();
    SetAndShowTimeCompression(0);
  }
  SetSection(kEditorSection);
  OpenTacticalEngagementSelect();
  LoadTacticalEditorScreens();
  // The tab is remembered here because EnterTacticalGame opens the first tab at its end; a value
  // of 0 means no tab was open.
  const int32_t tab = TacticalScreens().currentTabGroup;
  EnterTacticalGame();
  if (tab != 0) {
    TacticalScreens().currentTabGroup = tab;
    ShowGroup(tab);
  } else {
    OpenGameFirstTab();
  }
}

void SelectOnlineTacticalGameCB(int32_t, int16_t event, C_Base* control) {
  auto* tree = dynamic_cast<C_TreeList*>(control);
  if (event != kRelease || tree == nullptr) return;
  platform::DebugOutputF("Select TAC Online Game\n");
  // An online game has no local file, so a blank mission replaces the current one, whichever row
  // was clicked.
  ReplaceMission(new TacticalMissionClass());
  ShowCursorID(kWaitCursor);
  C_TreeList::Item* item = tree->GetLastItem();
  C_Base* game = item != nullptr && item->type == kOnlineGameItem ? item->control : nullptr;
  // A click on a row that is already chosen takes the choice back: state 1 becomes 0 and the
  // target game is cleared.
  if (game != nullptr && game->GetState() == 1) {
    game->SetState(0);
    game->Refresh();
    if (gCommsMgr != nullptr) gCommsMgr->SetTargetGame(nullptr);
  } else if (game != nullptr) {
    VuGameEntity* entity = GameOfItem(*game);
    if (entity == nullptr) {
      // The game left since the list was filled: nothing to join, and its row goes.
      LogPrint(LogCat::gui, LogLevel::notice, "The chosen tactical engagement is no longer offered");
      if (gCommsMgr != nullptr) gCommsMgr->SetTargetGame(nullptr);
      tree->DeleteItem(item);
      tree->RecalcSize();
      tree->Refresh();
    } else {
      game->SetState(1);
      game->Refresh();
      LogPrint(LogCat::gui, LogLevel::notice, "Tactical engagement \"%s\" chosen to join", entity->GameName().c_str());
      // The target game is set before the join message goes out, so that its handler can find the
      // game to join.
      if (gCommsMgr != nullptr) gCommsMgr->SetTargetGame(entity);
      if (VortanGameEntity::GetGameType(entity) == GameType::tacticalEngagement) {
        platform::SendMessage(GameWindowHandle(), GameFlow::kJoinRemoteGame, kPreload, GameType::tacticalEngagement);
      }
    }
  }
  ShowCursorID(kArrowCursor);
}

void ExitTacticalEngagementCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  const bool online = gCommsMgr != nullptr && gCommsMgr->Online();
  // Offline training is left without a question.
  if (IsTrainingMission() && !online) {
    LeaveTacticalEngagement();
    return;
  }
  int32_t text = kLeaveText;
  // Editing is tested first and so outranks being online. For a host the number of players
  // decides: alone, with a count of 1, the ordinary online text appears; from 2 on, the host's
  // text does.
  if (TheCampaign.HasFlags(kEditBit)) {
    text = kLeaveEditText;
  } else if (gCommsMgr != nullptr && gCommsMgr->InOnlineGame()) {
    text = Hosting() && PlayersInGame() >= 2 ? kLeaveHostText : kLeaveOnlineText;
  }
  UIMessageWindowById(kLeaveTitle, text, LeaveOK, CloseWindowGroupCB);
}

void LeaveTacticalEngagement() {
  TacticalState& state = TacticalScreens();
  // Asked at the start, while mission and campaign still stand, because the answer is needed after
  // EndCampaign.
  const bool training = IsTrainingMission();
  ClearEditMode();
  {
    const HandlerLock hold;
    EndCampaign();
    CleanupCampaignUI();
    state.currentTabGroup = 0;
    NotBuiltYet("ReleaseLoadoutInventory");
    if (C_Window* select = Window(kSelectWindow)) {
      // Both buttons act on the selected file, and that selection is cleared by the list calls at
      // the end.
      for (const int32_t id : {kEditButton, kDeleteButton}) {
        if (C_Base* button = select->FindControl(id)) button->SetFlagBitOn(C_BIT_INVISIBLE);
      }
      select->RefreshWindow();
    }
    if (training) {
      if (C_Window* window = Window(kTrainingWindow)) {
        for (const int32_t cluster : kTrainingClusters) window->HideCluster(cluster);
        window->ShowCluster(kTrainingShownCluster);
      }
    } else if (gCommsMgr != nullptr && gCommsMgr->InOnlineGame() && !gCommsMgr->IsHost()) {
      if (C_Base* tab = Control(kSelectWindow, kOnlineTab)) SelectOnlineTabCB(kOnlineTab, kRelease, tab);
    }
    UpdateCommsControls();
    if (auto* tree = dynamic_cast<C_TreeList*>(Control(kSelectWindow, kOnlineTree))) {
      // A row left in state 1 would make the next click on it count as taking the choice back in
      // SelectOnlineTacticalGameCB.
      if (C_TreeList::Item* item = tree->GetLastItem(); item != nullptr && item->control != nullptr) item->control->SetState(0);
    }
    ResetGameWindows();
    HideSection(kEditorSection);
    SetSection(kSelectSection);
    ShowGroup(kMainGroup);
    if (gCurrentWindowGroup != 0) ShowGroup(gCurrentWindowGroup);
  }
  // The mission goes last, once the windows that could show it have been reset and the lock is
  // released. Refilling the lists then also clears the selected path and name.
  DestroyMission();
  ListTrainingFiles();
  ListEngagementFiles(true);
}
