#pragma once
// The campaign select screen (lists "cs_*.lst"): where the player picks one of the three built-in
// campaigns, a saved campaign or a campaign another machine hosts, chooses the squadron he joins
// on the theater picture and sets the campaign's difficulty; its commit starts the campaign here
// (user message 1035, game type 4) or joins the remote one (1036).
//
// Windows and the controls the code uses:
//   40102  squadrons of a map cell: 5001 campaign clock; the list of squadrons is made by code
//   40200  campaign list: tabs 40203 new, 40204 saved, 40205 online; built-in campaign buttons
//          40900, 40901, 40902; saved-campaign tree 506; online game list 40211; delete 40929
//   40300  squadron panel: 40303 campaign name, 40308 status, 40310 role, 18002 aircraft,
//          18014 players (online), 40321 patch, 40322 squadron, 40323 airbase, 40922 difficulty
//   40400  theater picture: bitmap 40400; one icon per map cell with squadrons, made by code
//   40903  difficulty: 40314 preset list, 40904 ground and 40905 air skill lists, size sliders
//          40908, 40911, 40914, 40917, OK 40921, cancel 40920
// The three lists hold five items whose IDs stand for values (40328 = 4 .. 40332 = 0).
//
// The screen is loaded once while the menus run and stays loaded. Everything runs on the main
// thread inside the toolkit's callbacks; the campaign is read through TheCampaign, which the
// campaign thread leaves alone while no campaign runs.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/screens/data/CampaignDifficulty.h"
#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class C_ResEntry;
class C_ResFile;
class C_Window;

inline constexpr int32_t kCampaignClockWindow = 40102, kCampaignListWindow = 40200, kSquadronPanelWindow = 40300,
                         kTheaterPictureWindow = 40400, kDifficultyWindow = 40903;

// The screen's state. CampaignSelectMode: 0 new (built-in) campaign, 1 saved campaign, 2 online
// game; it moves only through the tabs. SelectedSquadronIndex indexes TheCampaign's squadron
// records (-1 for none).
extern int CampaignSelectMode;
extern int SelectedSquadronIndex;
// The working copy of the six difficulty settings the difficulty window edits.
extern DifficultySettings CampaignDifficultyCopy;

// The built-in campaign chosen last (0 none, 1..3), the campaign title shown in the name box and
// the saved campaign chosen: the save folder, a backslash and the file name without extension
// (empty when none is chosen).
int BuiltInCampaignChoice();
const std::string& CampaignSelectTitle();
const std::string& SavedCampaignPath();
// The squadron taken at commit; the campaign start makes it the player's squadron.
VU_ID ChosenSquadronId();

// Loads the lists once (0 when the screen was loaded already), hooks every window up and sets the
// mode to 0.
int LoadCampaignSelectScreen();
void HookupCampaignSelectWindow(int32_t windowId);
// Everything the screen shows of the loaded campaign.
void RefreshCampaignSelect();
// A joined game's scenario data has arrived.
void OnCampaignScenarioReceived();
// The working copy into the campaign: four 16-bit sizes (size 3, 1, 2, 4) and the two skills.
void StoreCampaignDifficulty();
// The working copy from the campaign (saved and online games) or the player options (new).
void LoadDifficultyWorkingCopy();
// The squadron panel of window 40300 for the selected squadron (the playable squadron with the
// smallest id when none is selected).
void ShowSquadronPanel();
// The theater picture of window 40400, its squadron icons, and the squadrons of one map cell in
// window 40102.
void BuildTheaterPicture();
void ShowSquadronIcons();
void ShowSquadronsAtCell(int column, int row);
// The map cell of a squadron record's position at the picture's scale.
void SquadronCell(float north, float east, int* column, int* row);
// The three built-in campaign buttons: state 1 for the one of that ID, 0 for the others.
void SelectCampaignButton(int32_t id);
// Forgets the chosen saved campaign and the rest of the screen's choices (the menus' clean-up).
void ForgetCampaignSelect();

// Callbacks.
void OnCampaignSelectTab(int32_t id, int16_t event, C_Base* control);
void SelectBuiltInCampaign(int32_t id, int16_t event, C_Base* control);
void SelectSavedCampaign(int32_t id, int16_t event, C_Base* control);
void RenameSavedTemporaryFiles(int32_t id, int16_t event, C_Base* control);
void OnDeleteSavedCampaign(int32_t id, int16_t event, C_Base* control);
void DeleteSavedCampaign(int32_t id, int16_t event, C_Base* control);
void OnDifficultyPreset(int32_t id, int16_t event, C_Base* control);
void OnSkillList(int32_t id, int16_t event, C_Base* control);
void OnSizeSlider(int32_t id, int16_t event, C_Base* control);
void OpenDifficultyWindow(int32_t id, int16_t event, C_Base* control);
void AcceptDifficultyWindow(int32_t id, int16_t event, C_Base* control);
void CancelDifficultyWindow(int32_t id, int16_t event, C_Base* control);
void OnSquadronIcon(int32_t id, int16_t event, C_Base* control);
void OnSquadronListButton(int32_t id, int16_t event, C_Base* control);
void OnCommitCampaign(int32_t id, int16_t event, C_Base* control);
void OnCommitOnline(int32_t id, int16_t event, C_Base* control);
void StartLocalCampaign(int32_t id, int16_t event, C_Base* control);
void JoinSelectedGame(int32_t id, int16_t event, C_Base* control);
void OnOnlineGameItem(int32_t id, int16_t event, C_Base* control);
void CloseCampaignSelect(int32_t id, int16_t event, C_Base* control);

void CampaignSelectionRefresh();              // 1039, scenario statistics
