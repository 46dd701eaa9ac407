// What the selection screens show of a chosen mission: the question when it was made for another
// theater, its team buttons, and its summary (window 30300), and in play the game's summary
// (window 30305).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GlobalSettings.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/TacticalEngagement.h"
#include "campaign/teams/Team.h"
#include "campaign/files/CampArchive.h"
#include "campaign/modes/TacticalMission.h"
#include "platform/files/FileSystem.h"
#include "ui/screens/core/ScreenStrings.h"
#include "ui/controls/C_Box.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_ImageList.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuGroupEntity.h"

namespace {

using namespace tactical;

constexpr int32_t kQuestionTitle = 243, kOtherTheaterText = 639;
constexpr int kTheaterVersion = 85;
// A training text's ID is this base plus the mission's number: 1 gives 256 and 31 gives 286.
constexpr int32_t kTrainingTextBase = 255;
constexpr int kTrainingTexts = 31;
constexpr int32_t kName = 30307, kOverall = 30306, kSecondCount = 30304, kFirstCount = 30305, kPlayers = 30303,
                  kTeamName = 30301, kFlagButton = 30302, kDescription = 13601, kSecondName = 31027;
constexpr int32_t kSummaryName = 30501, kSummaryText = 30716, kFlightMission = 6105, kFlightTarget = 30518,
                  kFlightTime = 6107;
constexpr const char* kNoMission = "No Mission";

using screens::Substitute;
using screens::Upper;

// A control that is missing or isn't a text is skipped, so the fill functions can name controls
// without testing for them.
void SetText(C_Window& window, int32_t id, const std::string& text) {
  if (auto* control = dynamic_cast<C_Text*>(window.FindControl(id))) {
    control->SetText(text.c_str());
    control->Refresh();
  }
}

// The file version of the engagement the campaign has just loaded (1 without a version entry).
int LoadedVersion(const char* name) {
  // When the archive can't be opened the result is 1, which is below kTheaterVersion, so
  // MissionChosen doesn't ask about the theater. EndReadCampArchive is called only after a
  // successful start.
  if (!StartReadCampArchive(GameType::tacticalEngagement, name)) return 1;
  const int version = ReadCampVersion(name);
  EndReadCampArchive();
  return version;
}

// A team as the loaded campaign's state describes it for the engagement's screens: its flag number
// and colour number (0: no such team), and its name.
struct LoadedTeam {
  int flag = 0, colour = 0;
  std::string name;
};
// A number outside the team table gives an empty record. Its flag of 0 means no such team, and
// FillTeamChoice skips it.
LoadedTeam TeamOfState(int team) {
  if (team < 0 || team >= kNumTeams) return {};
  const TETeamRecord& record = TheCampaign.TETeams[static_cast<size_t>(team)];
  // The name is cut to 20 characters; a shorter one is taken whole.
  return {record.flags[0], record.flags[1], record.name.substr(0, 20)};
}

void MoveMissionCB(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  CloseWindowGroupCB(id, event, control);
  NotBuiltYet("MoveMissionToTheater");
}

// Counts the sessions of the target game whose team is this one. Offline, or without a target
// game, the count is 0.
int PlayersOnTeam(int team) {
  if (gCommsMgr == nullptr || !gCommsMgr->Online()) return 0;
  VuGameEntity* game = gCommsMgr->GetTargetGame();
  if (game == nullptr) return 0;
  int players = 0;
  game->ForEachMember([&](VuSessionEntity* session) {
    // Only sessions of this type carry a team to compare; others are passed over.
    const auto* member = dynamic_cast<VortanSessionEntity*>(session);
    if (member != nullptr && member->GetTeam() == team) ++players;
  });
  return players;
}

// The training mission's text: its name read as a number 1..31 names a text of the string table.
int32_t TrainingText(const TacticalMissionClass& mission) {
  // A result of 0 means there is no such text, and FillMissionInfo then shows the team's
  // description instead.
  if (mission.GetType() != TEType::training) return 0;
  const char* name = mission.GetMissionName();
  char* end = nullptr;
  const long number = std::strtol(name, &end, 10);
  // The number has to reach the end of the name and lie in range: "7" gives text 262, while "7a",
  // "32" and an empty name give 0.
  if (end == name || *end != '\0' || number < 1 || number > kTrainingTexts) return 0;
  return kTrainingTextBase + static_cast<int32_t>(number);
}

// The text ends at the block's first zero byte, or at the block's end if it has none, so a
// completely filled block isn't read past its size.
std::string TeamDescription(int team) {
  if (team < 0 || team >= kNumTeams) return {};
  const auto& block = TheCampaign.TETeams[static_cast<size_t>(team)].block;
  size_t length = 0;
  while (length < block.size() && block[length] != 0) ++length;
  return std::string(reinterpret_cast<const char*>(block.data()), length);
}

// The flag's pictures for the button's two states, where the menus' images hold them; a button
// without them keeps its face.
void SetFlagImages(C_Button& button, const TeamFlagImages& images) {
  // Tested before anything is changed, so a button either gets pictures for both states or stays
  // as it was.
  if (gImageList == nullptr || gImageList->GetImage(images.off) == nullptr) return;
  button.SetImageID(0, images.off);
  // Without a picture for the pressed state, the button shows the same one in both.
  button.SetImageID(1, gImageList->GetImage(images.on) != nullptr ? images.on : images.off);
}

// Shown when there is no current mission. It overwrites the name, counts, team names and flag of
// the mission shown before.
void FillEmptyInfo(C_Window& window) {
  SetText(window, kName, kNoMission);
  for (const int32_t id : {kOverall, kSecondCount, kFirstCount, kPlayers}) SetText(window, id, "0");
  SetText(window, kTeamName, " ");
  SetText(window, kSecondName, " ");
  if (auto* flag = dynamic_cast<C_Button*>(window.FindControl(kFlagButton))) flag->SetImageID(0, 0);
}

}  // namespace

// Runs when the chosen file has become the current mission. The file is loaded into the campaign
// first, because the theater, teams and summary below are all read from TheCampaign.
void MissionChosen(bool training) {
  TacticalMissionClass* mission = CurrentMission();
  if (mission == nullptr) return;
  LoadTEForEdit(mission);
  // The type is set before the steps that depend on it: it skips the theater question, limits the
  // choice to one team and allows the numbered training text.
  if (training) mission->SetType(TEType::training);
  // The question needs three things: not a training mission, a file version of at least 85, and a
  // theater name that differs by more than case. Training missions are tested first, so their
  // archive isn't opened again for the version.
  if (mission->GetType() != TEType::training && LoadedVersion(mission->GetMissionName()) >= kTheaterVersion &&
      !platform::fs::EqualsIgnoreCase(TheCampaign.TheaterName, gGlobalSettings.curTheater)) {
    const std::string theater = Upper(TheCampaign.TheaterName);
    UIMessageWindow(kQuestionTitle, Substitute(MenuText(kOtherTheaterText), theater, 2).c_str(), MoveMissionCB,
                    CloseWindowGroupCB);
    // While the question is up, the edit and delete buttons are not enabled here and the team
    // choice is not filled.
    return;
  }
  if (C_Window* select = Window(kSelectWindow)) {
    for (const int32_t id : {kEditButton, kDeleteButton}) {
      screens::ShowAndEnable(select->FindControl(id), true);
    }
  }
  // The team choice comes first because it sets the current team that the summary is written for.
  FillTeamChoice();
  FillMissionInfo();
}

void FillTeamChoice() {
  TacticalMissionClass* mission = CurrentMission();
  C_Window* window = Window(kTeamChoiceWindow);
  if (mission == nullptr || window == nullptr) return;
  TacticalState& state = TacticalScreens();
  // 0 stands for "no team yet"; the loop below replaces it with the first team it finds.
  state.currentTeam = 0;
  mission->SetPlayerTeam(0);
  // A training mission offers team 1 only, others teams 1 to 7. Team 0 is never offered.
  const int last = mission->GetType() == TEType::training ? 1 : 7;
  int row = 0;
  for (int team = 1; team <= last && row < 8; ++team) {
    const LoadedTeam data = TeamOfState(team);
    // A missing team takes no row, so rows and team numbers can differ: with only teams 2 and 5,
    // team 2 gets row 0 and team 5 gets row 1.
    if (data.flag == 0) continue;
    if (auto* button = dynamic_cast<C_Button*>(window->FindControl(kTeamButtons[row]))) {
      SetFlagImages(*button, TeamFlagImagesOf(data.flag));
      button->SetAllLabel(data.name.c_str());
      button->SetCallback(ChooseTeamCB);
      // ChooseTeamCB reads the team from here, since the row alone doesn't tell it.
      button->SetUserNumber(0, team);
      button->SetUserNumber(1, row);
      button->Refresh();
    }
    if (state.currentTeam == 0) state.currentTeam = static_cast<uint8_t>(team);
    if (auto* box = dynamic_cast<C_Box*>(window->FindControl(kTeamColourBoxes[row]))) {
      box->SetColor(TeamColourOf(data.colour));
      box->Refresh();
    }
    // Clusters count from 1 and rows from 0, so row 0 is cluster 1.
    window->ShowCluster(row + 1);
    ++row;
  }
  // The rows left over are hidden, or teams of a mission chosen earlier would stay on show. With
  // two teams, clusters 3 to 8 go.
  for (int cluster = row + 1; cluster <= 8; ++cluster) window->HideCluster(cluster);
  // Gives the mission the first team found, or 0 if the state holds none.
  mission->SetPlayerTeam(state.currentTeam);
  UpdateOwnershipImages();
  OpenGameWindows(kTeamChoiceGroup);
}

void ChooseTeamCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  TacticalMissionClass* mission = CurrentMission();
  // Without a control the current team is kept, and the summary is only written again.
  if (control != nullptr) TacticalScreens().currentTeam = static_cast<uint8_t>(control->GetUserNumber(0));
  if (mission != nullptr) mission->SetPlayerTeam(TacticalScreens().currentTeam);
  FillMissionInfo();
}

void FillMissionInfo() {
  C_Window* window = Window(kInfoWindow);
  if (window == nullptr) return;
  TacticalMissionClass* mission = CurrentMission();
  if (mission == nullptr) {
    FillEmptyInfo(*window);
    window->RefreshWindow();
    return;
  }
  const int team = TacticalScreens().currentTeam;
  // The player count is stored in the mission before the texts below read it back.
  mission->SetTeamPlayers(team, PlayersOnTeam(team));
  // Aircraft and team counts are copied from the campaign only while it is loaded; otherwise the
  // mission's own numbers are shown.
  if (TheCampaign.HasFlags(CampFlag::loaded)) {
    for (int t = 0; t < TacticalMissionClass::kTeams; ++t) {
      mission->SetTeamAircraft(t, TheCampaign.TEAircraft[static_cast<size_t>(t)]);
      mission->SetTeamPlayableAircraft(t, TheCampaign.TEPlayableAircraft[static_cast<size_t>(t)]);
    }
    mission->SetNumberOfTeams(TheCampaign.TETeamCount);
  }
  SetText(*window, kName, mission->GetMissionName());
  SetText(*window, kOverall, std::to_string(mission->GetNumberOfTeams()));
  SetText(*window, kSecondCount, std::to_string(mission->GetTeamPlayableAircraft(team)));
  SetText(*window, kFirstCount, std::to_string(mission->GetTeamAircraft(team)));
  SetText(*window, kPlayers, std::to_string(mission->GetTeamPlayers(team)));
  const LoadedTeam data = TeamOfState(team);
  SetText(*window, kTeamName, data.name);
  if (auto* flag = dynamic_cast<C_Button*>(window->FindControl(kFlagButton))) flag->SetImageID(0, TeamFlagImagesOf(data.flag).off);
  const int32_t training = TrainingText(*mission);
  // A training mission with a valid number shows its text from the string table; any other shows
  // the description of the chosen team.
  SetText(*window, kDescription, training != 0 ? MenuText(training) : TeamDescription(team));
  window->RefreshWindow();
}

void FillGameMissionSummary(int32_t windowId) {
  C_Window* window = Window(windowId);
  if (window == nullptr) return;
  const TacticalMissionClass* mission = CurrentMission();
  // The name and description are written only for window 30305; the flight texts further down are
  // emptied in whichever window is passed.
  if (windowId == kGameSummaryWindow) {
    SetText(*window, kSummaryName, mission != nullptr ? mission->GetMissionName() : kNoMission);
    SetText(*window, kSummaryText, mission != nullptr ? TeamDescription(mission->GetPlayerTeam()) : kNoMission);
  }
  // The chosen flight's mission, target and time on target come with the engagement's flight
  // panels; until then they stay empty.
  for (const int32_t id : {kFlightMission, kFlightTarget, kFlightTime}) SetText(*window, id, "");
}
