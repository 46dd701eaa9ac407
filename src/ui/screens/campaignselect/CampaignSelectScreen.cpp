// The campaign select screen's loader and hook-up, its tabs, the built-in campaigns, the refresh
// after a campaign was loaded, and the difficulty window.
#include <algorithm>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/core/CampaignTime.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/campaignselect/CampaignSelectLocal.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/core/VuGroupEntity.h"

// The tabs set a mode (0 new, 1 saved, 2 online), and that mode decides where the difficulty comes
// from and which controls can be used. Picking a built-in campaign, or receiving a scenario while
// the screen is on show, looks up the player's squadron in the loaded campaign and then refreshes
// the panel, clock, map picture and icons. The difficulty window edits a working copy, filled from
// the player's options in mode 0 and from the campaign otherwise. The copy's level is derived from
// its other values, so it has to be computed again after each change.
int CampaignSelectMode = 0;
// An index into the loaded campaign's squadron records, or -1 for none. It means nothing once
// another campaign is loaded, so each load has to be followed by a new look-up.
int SelectedSquadronIndex = -1;
// Edits in the difficulty window land here first. Accepting writes them to the player's options,
// and StoreCampaignDifficulty writes them to the campaign.
DifficultySettings CampaignDifficultyCopy;

namespace campselect {

ScreenState gScreen;

const char* MenuText(int32_t id) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  return text != nullptr ? text : "";
}

// Shorter text, the empty one included, comes back whole. A text of 70 characters loses its last
// 7.
std::string Limited(const std::string& text) { return text.substr(0, 63); }

int FindPlayerSquadronRecord(bool playableOnly) {
  int found = -1;
  for (size_t i = 0; i < TheCampaign.SquadronRecords.size(); ++i) {
    if (TheCampaign.SquadronRecords[i].id != TheCampaign.PlayerEntityId) continue;
    if (playableOnly && !TheCampaign.IsFlyableSquadronRecord(i)) continue;
    // The loop goes on after a match, so the last one wins: matches at 2 and 5 give 5.
    found = static_cast<int>(i);
  }
  return found;
}

// The last mode is stored only at the end of a tab switch. While the new tab reselects its
// campaign, it therefore still holds the mode being left, and a switch away from the saved tab
// skips that refresh.
bool SkipRefreshForSavedTab() { return g_bExitCampSelectFix && gScreen.lastMode == 1; }

}  // namespace campselect

using namespace campselect;

namespace {

constexpr int32_t kNameBox = 40303, kStatusText = 40308, kClock = 5001;
constexpr int32_t kPresetList = 40314, kGroundList = 40904, kAirList = 40905;
// Indexed by the campaign's end state, so the order matters and the count has to match the 5 in
// the remainder taken there.
constexpr int32_t kStatusTexts[] = {325, 326, 327, 328, 329};
struct BuiltIn {
  int32_t button;
  int choice;
  int32_t title;
  const char* file;
};
// The choices count from 1 in the same order as kCampaignButtons. The new tab depends on this when
// it turns choice 2 back into button 40901 at index 1.
constexpr BuiltIn kBuiltIns[] = {{40900, 1, 121, "save0"}, {40901, 2, 122, "save1"}, {40902, 3, 123, "save2"}};

void NothingCB(int32_t, int16_t, C_Base*) {}

struct Hook {
  int32_t control;
  C_CallbackFunction callback;
};
// The whole table is tried on each window that is loaded, and ids a window doesn't have are passed
// over. One table can therefore serve all the windows of the screen.
const Hook kHooks[] = {
    {2000002, OnCommitCampaign},       {2000003, OnCommitOnline},       {40929, OnDeleteSavedCampaign},
    {80001, CloseWindowGroupCB},       {80004, CloseWindowGroupCB},     {40105, CloseCampaignSelect},
    {40900, SelectBuiltInCampaign},    {40901, SelectBuiltInCampaign},  {40902, SelectBuiltInCampaign},
    {40210, NothingCB},                {kNewTab, OnCampaignSelectTab},  {kSavedTab, OnCampaignSelectTab},
    {kOnlineTab, OnCampaignSelectTab}, {kPresetList, OnDifficultyPreset}, {kGroundList, OnSkillList},
    {kAirList, OnSkillList},           {kDifficultyButton, OpenDifficultyWindow}, {40921, AcceptDifficultyWindow},
    {40920, CancelDifficultyWindow},   {40908, OnSizeSlider},           {40911, OnSizeSlider},
    {40914, OnSizeSlider},             {40917, OnSizeSlider},           {kOnlineGameList, OnOnlineGameItem},
    {2501, ShowControlGroupCB},
};

void SetList(int32_t id, int value) {
  if (auto* list = Find<C_ListBox>(kDifficultyWindow, id)) {
    // The list works with item ids, not with the plain setting, so the value is converted here and
    // converted back in OnSkillList.
    list->SetValue(DifficultyItemOf(value));
    list->Refresh();
  }
}

// The level of the working copy, shown in the preset list.
void ComputeLevel() {
  CampaignDifficultyCopy.level = ComputeDifficultyLevel(CampaignDifficultyCopy);
  SetList(kPresetList, CampaignDifficultyCopy.level);
}

void ShowDifficultyControls() {
  SetList(kPresetList, CampaignDifficultyCopy.level);
  SetList(kAirList, CampaignDifficultyCopy.airSkill);
  SetList(kGroundList, CampaignDifficultyCopy.groundSkill);
  for (size_t i = 0; i < std::size(kSizeSliders); ++i) {
    auto* slider = Find<C_Slider>(kDifficultyWindow, kSizeSliders[i]);
    if (slider == nullptr) continue;
    // Slider i shows size i, so 40908 belongs to the first size. The setting is scaled to the
    // slider's own range, which may differ from slider to slider.
    slider->SetSliderPos(SliderPositionOf(CampaignDifficultyCopy.sizes[i], slider->GetSliderMin(), slider->GetSliderMax()));
    slider->Refresh();
  }
}

void ShowDifficultyLevelButton() {
  if (C_Base* button = Control(kSquadronPanelWindow, kDifficultyButton)) {
    // The level doubles as the button's state number, so the button shows the right level only
    // after ComputeLevel has run.
    button->SetState(CampaignDifficultyCopy.level);
    button->Refresh();
  }
}

// The squadron panel's clusters for the built-in campaign button (user numbers 0 shown, 1 and 2
// hidden), or clusters 1 shown and 2, 3 hidden without one.
void ShowCampaignClusters(C_Base* button) {
  C_Window* panel = Window(kSquadronPanelWindow);
  if (panel == nullptr) return;
  if (button != nullptr) {
    panel->HideCluster(button->GetUserNumber(1));
    panel->HideCluster(button->GetUserNumber(2));
    // Shown after the other two are hidden, so a cluster that also appears among the hidden
    // numbers still ends up visible.
    panel->ShowCluster(button->GetUserNumber(0));
  } else {
    panel->HideCluster(2);
    panel->HideCluster(3);
    panel->ShowCluster(1);
  }
}

void EnableSizeSliders(bool enabled) {
  for (const int32_t id : kSizeSliders) {
    C_Base* slider = Control(kDifficultyWindow, id);
    if (slider == nullptr) continue;
    if (enabled) {
      slider->SetFlagBitOn(C_BIT_ENABLED);
    } else {
      slider->SetFlagBitOff(C_BIT_ENABLED);
    }
    slider->Refresh();
  }
}

// The difficulty window's group: the button's, else the window's own.
int32_t GroupOf(C_Base* control) {
  // A group of 0 counts as no group, both here and on the control.
  if (control != nullptr && control->GetGroup() != 0) return control->GetGroup();
  C_Window* window = Window(kDifficultyWindow);
  return window != nullptr ? window->GetGroup() : 0;
}

}  // namespace

int BuiltInCampaignChoice() { return gScreen.builtInChoice; }
const std::string& CampaignSelectTitle() { return gScreen.title; }
const std::string& SavedCampaignPath() { return gScreen.savedPath; }
VU_ID ChosenSquadronId() { return gScreen.chosenSquadron; }

// ---- Loader and hook-up ----

int LoadCampaignSelectScreen() {
  // Lets the screen load only once. The result is 0 when it was loaded before or there is no
  // parser, and 1 after a load.
  if (gScreenLoaded[kCampaignSelectionLoaded] != 0 || gMainParser == nullptr) return 0;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "cs_res.lst" : "cs_art.lst");
  gMainParser->LoadSoundList("cs_snd.lst");
  if (gMainParser->LoadWindowList("cs_scf.lst") != 0) {
    // The parser hands out the ids of the windows it has just read, and 0 ends the walk.
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
      HookupCampaignSelectWindow(id);
    }
  }
  // Counted even when the window list failed to load, so later calls don't try again.
  ++gScreenLoaded[kCampaignSelectionLoaded];
  // Makes the store function below available as a callback, so that the working copy can be
  // written into the campaign from elsewhere.
  SetCampaignDifficultyStore(StoreCampaignDifficulty);
  UpdateOnlineControls();
  LoadPlannerScreens();
  CampaignSelectMode = 0;
  return 1;
}

void LoadCampaignSelectionScreens() { LoadCampaignSelectScreen(); }

void HookupCampaignSelectWindow(int32_t windowId) {
  C_Window* window = Window(windowId);
  if (window == nullptr) return;
  for (const Hook& hook : kHooks) {
    if (C_Base* control = window->FindControl(hook.control)) control->SetCallback(hook.callback);
  }
  // Enabled (and pressed) by the main screen once the comms are up.
  if (C_Base* online = window->FindControl(kOnlineTab)) online->SetFlagBitOff(C_BIT_ENABLED);
  // The comms screens keep the campaign games in it (and forget it with the menus).
  if (auto* games = dynamic_cast<C_TreeList*>(window->FindControl(kOnlineGameList))) {
    SetGameList(CommsGameList::campaign, games);
  }
}

void ForgetCampaignSelect() {
  // Assigning a fresh state resets every stored choice at once, including fields added to the
  // struct later.
  gScreen = ScreenState{};
  SelectedSquadronIndex = -1;
  CampaignSelectMode = 0;
  ForgetTheaterPictures();
}

// ---- Refresh ----

void LoadDifficultyWorkingCopy() {
  DifficultySettings& copy = CampaignDifficultyCopy;
  if (CampaignSelectMode != 0) {
    // The campaign keeps size 3, 1, 2, 4 and the skills air, ground.
    const auto setting = [](int value) { return static_cast<uint8_t>(std::clamp(value, 0, 4)); };
    // Settings 2 to 5 of 1, 4, 2 and 9 become sizes 4, 2, 1 and 4: the first two come from
    // settings 3 and 4, the third from setting 2, and the 9 is clamped to 4.
    copy.sizes = {setting(TheCampaign.SavedSettings[3]), setting(TheCampaign.SavedSettings[4]),
                  setting(TheCampaign.SavedSettings[2]), setting(TheCampaign.SavedSettings[5])};
    copy.airSkill = setting(TheCampaign.EnemySkill[0]);
    copy.groundSkill = setting(TheCampaign.EnemySkill[1]);
  } else {
    // The options replace the whole copy, so the level is carried across. The callers here then
    // compute it afresh.
    const uint8_t level = copy.level;
    copy = DifficultyFromOptions(gPlayerOptions);
    copy.level = level;
  }
}

void StoreCampaignDifficulty() {
  const DifficultySettings& copy = CampaignDifficultyCopy;
  // The exact reverse of the order used for loading: sizes 4, 2, 1, 3 go to settings 3, 4, 2 and
  // 5. Changing one side alone would swap the sizes on the next load.
  TheCampaign.SavedSettings[2] = copy.sizes[2];
  TheCampaign.SavedSettings[3] = copy.sizes[0];
  TheCampaign.SavedSettings[4] = copy.sizes[1];
  TheCampaign.SavedSettings[5] = copy.sizes[3];
  TheCampaign.EnemySkill[0] = copy.airSkill;
  TheCampaign.EnemySkill[1] = copy.groundSkill;
}

void RefreshCampaignSelect() {
  // The copy and its level come first, because the level button further down reads them. The title
  // is expected to be in gScreen already.
  LoadDifficultyWorkingCopy();
  ComputeLevel();
  if (C_Window* panel = Window(kSquadronPanelWindow)) {
    if (auto* name = dynamic_cast<C_EditBox*>(panel->FindControl(kNameBox))) {
      name->SetText(gScreen.title.c_str());
      name->Refresh();
    }
    if (auto* status = dynamic_cast<C_Text*>(panel->FindControl(kStatusText))) {
      // The remainder keeps the index inside the table of five: a state of 7 gives entry 2, text
      // 327.
      status->SetTextID(kStatusTexts[TheCampaign.EndGameState % 5]);
      status->Refresh();
    }
  }
  ShowSquadronPanel();
  ShowDifficultyLevelButton();
  if (auto* clock = Find<C_Clock>(kCampaignClockWindow, kClock)) {
    // Campaign time is divided down for the clock, so 90000 is shown as 90.
    clock->SetTime(static_cast<int32_t>(GetCampaignTime() / 1000));
    clock->Refresh();
  }
  BuildTheaterPicture();
  ShowSquadronIcons();
  // Opened last, so that the windows come up with their contents already in place.
  OpenGameWindows(kGameWindowGroup);
}

void CampaignSelectionRefresh() { OnCampaignScenarioReceived(); }

void OnCampaignScenarioReceived() {
  if (gMainHandler == nullptr || TheCampaign.HasFlags(CampFlag::noCampaignModel)) return;
  // Every game's scenario arrives this way (instant action's too); only the screen's own refresh.
  if (gScreenLoaded[kCampaignSelectionLoaded] == 0) return;
  // A game picked in the online list gives the screen its title. Without a target the title stays
  // as the last selection left it.
  if (VuGameEntity* game = gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr) {
    gScreen.title = Limited(game->GameName());
  }
  // Done before the branch below, so the index is also up to date when control goes back to the
  // tactical screen.
  SelectedSquadronIndex = FindPlayerSquadronRecord(true);
  if (TheCampaign.HasFlags(CampFlag::tacticalEngagement)) {
    ReturnToTacticalGame();
    return;
  }
  // Only the screen on show is refreshed: leaving the campaign screen selects the first campaign
  // again behind the main screen, and its scenario must not open this screen's commit window there.
  if ((gMainHandler->GetWindowFlags(kCampaignListWindow) & C_BIT_ENABLED) == 0) return;
  if (!SkipRefreshForSavedTab()) RefreshCampaignSelect();
}

// ---- Tabs and built-in campaigns ----

void SelectCampaignButton(int32_t id) {
  C_Window* window = Window(kCampaignListWindow);
  if (window == nullptr) return;
  // The window stays locked until the LeaveCritical call below, so an early return must not be
  // added in between.
  NamedCriticalSection* lock = window->EnterCritical();
  for (const int32_t button : kCampaignButtons) {
    if (C_Base* control = window->FindControl(button)) {
      control->SetState(button == id ? 1 : 0);
      control->Refresh();
    }
  }
  C_Window::LeaveCritical(lock);
}

void OnCampaignSelectTab(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  // A click on the current tab does nothing, except that the menu hack lets the saved tab run
  // again and so rebuild its list.
  if ((id == kNewTab && CampaignSelectMode == 0) || (id == kOnlineTab && CampaignSelectMode == 2) ||
      (id == kSavedTab && CampaignSelectMode == 1 && !g_bCampSavedMenuHack)) {
    return;
  }
  SelectCampaignButton(0);
  ResetGameWindows();
  // The tab button itself names the clusters: user number 0 is shown, 1 and 2 are hidden. Without
  // a control or parent window this part is skipped and the saved path is kept.
  if (C_Window* window = control != nullptr ? control->GetParent() : nullptr) {
    window->ShowCluster(control->GetUserNumber(0));
    window->HideCluster(control->GetUserNumber(1));
    window->HideCluster(control->GetUserNumber(2));
    window->RefreshWindow();
    gScreen.savedPath.clear();
  }
  switch (id) {
    case kNewTab:
      CampaignSelectMode = 0;
      // Returning to the new tab selects the remembered built-in campaign again, because another
      // tab may have loaded a different one meanwhile. With choice 0 nothing is loaded.
      if (gScreen.builtInChoice >= 1 && gScreen.builtInChoice <= 3) {
        const int32_t button = kCampaignButtons[gScreen.builtInChoice - 1];
        SelectBuiltInCampaign(button, kRelease, Control(kCampaignListWindow, button));
      }
      break;
    case kSavedTab:
      CampaignSelectMode = 1;
      if (auto* tree = Find<C_TreeList>(kCampaignListWindow, kSavedTree)) {
        tree->DeleteBranch(tree->GetRoot());
        // Sorting and the click callback are set before the refill adds the rows.
        tree->SetUserNumber(0, 1);
        tree->SetSortType(3);
        tree->SetSortCallback(CompareFileItems);
        tree->SetCallback(SelectSavedCampaign);
        RefillSavedTree(tree);
      }
      break;
    case kOnlineTab: CampaignSelectMode = 2; break;
    default: break;
  }
  // The sizes can be changed only for a new campaign. In the other two modes the sliders just show
  // the campaign's values.
  EnableSizeSliders(CampaignSelectMode == 0);
  // Must stay at the end: the new tab's selection above still needs the mode that is being left.
  if (g_bExitCampSelectFix) gScreen.lastMode = CampaignSelectMode;
}

void SelectBuiltInCampaign(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  const BuiltIn* chosen = nullptr;
  for (const BuiltIn& b : kBuiltIns) {
    if (b.button == id) chosen = &b;
  }
  if (chosen == nullptr) return;
  SelectCampaignButton(id);
  // A built-in campaign isn't a saved file, so clearing the path leaves the delete button with
  // nothing to act on.
  gScreen.savedPath.clear();
  gScreen.builtInChoice = chosen->choice;
  gScreen.title = Limited(MenuText(chosen->title));
  gScreen.fileName = chosen->file;
  TheCampaign.LoadCampaign(GameType::campaign, gScreen.fileName);
  // Has to follow the load, since it searches the records just read. Passing true skips squadrons
  // that can't be flown.
  SelectedSquadronIndex = FindPlayerSquadronRecord(true);
  ShowCampaignClusters(control);
  if (!SkipRefreshForSavedTab()) RefreshCampaignSelect();
  // The button's user number 100 names the movie. It is played only for a button whose user number
  // 0 is set.
  if (control != nullptr && control->GetUserNumber(0) != 0) PlayMovieInWindow(control->GetUserNumber(100));
}

void CloseCampaignSelect(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  // Done while the screen's group is still open; the group itself is closed afterwards.
  ResetGameWindows();
  CloseWindowGroupCB(id, event, control);
}

// ---- The difficulty window ----

void OpenDifficultyWindow(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || gMainHandler == nullptr) return;
  // Filling the copy again each time drops edits left over from an earlier visit that were never
  // stored.
  LoadDifficultyWorkingCopy();
  ComputeLevel();
  ShowDifficultyControls();
  EnableSizeSliders(CampaignSelectMode == 0);
  gMainHandler->ShowGroup(GroupOf(control));
}

void AcceptDifficultyWindow(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || gMainHandler == nullptr) return;
  // In mode 2 the difficulty belongs to a remote game, so the player's own options stay untouched.
  // The last argument is true only for a new campaign.
  if (CampaignSelectMode != 2) DifficultyIntoOptions(CampaignDifficultyCopy, gPlayerOptions, CampaignSelectMode == 0);
  ShowDifficultyLevelButton();
  ShowSquadronPanel();
  gMainHandler->HideGroup(GroupOf(control));
}

void CancelDifficultyWindow(int32_t, int16_t event, C_Base* control) {
  // The copy is restored before the event is checked, so an event other than the release also
  // discards the edits.
  LoadDifficultyWorkingCopy();
  ComputeLevel();
  if (event != kRelease || gMainHandler == nullptr) return;
  const int32_t group = GroupOf(control);
  gMainHandler->HideGroup(group);
  // Cleared only if this group is the current one; a different group stays current.
  if (gCurrentWindowGroup == group) gCurrentWindowGroup = kNoGroup;
}

void OnDifficultyPreset(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr) return;
  ApplyDifficultyPreset(CampaignDifficultyCopy, list->GetValue(), CampaignSelectMode == 0);
  ShowDifficultyControls();
  // Runs after the controls are set, so the preset list ends on the level that the resulting
  // values amount to, even if that isn't the entry picked.
  ComputeLevel();
}

void OnSkillList(int32_t id, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr) return;
  const uint8_t value = DifficultyItemValue(list->GetValue());
  // Both skill lists share this callback, and the control id tells which skill to change.
  if (id == kGroundList) CampaignDifficultyCopy.groundSkill = value;
  if (id == kAirList) CampaignDifficultyCopy.airSkill = value;
  ComputeLevel();
}

void OnSizeSlider(int32_t id, int16_t event, C_Base* control) {
  auto* slider = dynamic_cast<C_Slider*>(control);
  if (event != C_TYPE_MOUSEMOVE || slider == nullptr) return;
  // A vertical slider moves along Y and any other along X. The position is then turned into a
  // setting using the slider's own limits.
  const int32_t position = slider->GetType() == C_TYPE_VERTICAL ? slider->GetSliderY() : slider->GetSliderX();
  const auto value = static_cast<uint8_t>(SliderSettingValue(position, slider->GetSliderMin(), slider->GetSliderMax()));
  for (size_t i = 0; i < std::size(kSizeSliders); ++i) {
    if (kSizeSliders[i] != id) continue;
    // This event comes repeatedly during a drag, so the panel is redrawn only when the first size
    // really changes and not on each small movement.
    const bool changed = CampaignDifficultyCopy.sizes[i] != value;
    CampaignDifficultyCopy.sizes[i] = value;
    // The panel's aircraft count follows size 1.
    if (i == 0 && changed) ShowSquadronPanel();
  }
  // The level depends on the sizes too, so the preset list follows the slider while it is being
  // dragged.
  ComputeLevel();
}
