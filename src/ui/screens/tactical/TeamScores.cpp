// The teams' scores: what each has achieved and could achieve, the score tables of windows 40025
// and 40109, and the result of the engagement for the player's team.
#include <algorithm>
#include <string>

#include "campaign/Campaign.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/teams/Team.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Box.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/TeamEditor.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace tactical;

// Row i of a score table: colour box, flag picture, name, score; its cluster is i + 1.
constexpr int32_t kColourBox = 30604, kFlagPicture = 30601, kRowStep = 4, kNameText = 30633, kScoreText = 30721;
// Rows use clusters from 1 up; ShowTeamScores hides those between the last filled row and this
// one.
constexpr int kLastCluster = 9;

bool TeamActive(int team) {
  const TeamClass* object = GetTeamObject(team);
  return object != nullptr && (object->GetFlags() & kTeamActive) != 0;
}

// The sum of the points of the team's conditions that pass the test.
template <class Test>
int SumPoints(int team, Test test) {
  TacticalMissionClass* mission = TheTacticalMission;
  if (mission == nullptr) return 0;
  // Held until the function returns, so the lock covers the whole walk. The mission itself keeps
  // the walk's position, since GetNextVictoryCondition takes no argument; a test must therefore
  // not start a walk of its own.
  const VictoryLock hold;
  int sum = 0;
  for (VictoryConditionClass* c = mission->GetFirstVictoryCondition(); c != nullptr; c = mission->GetNextVictoryCondition()) {
    if (c->GetTeam() == team && test(*c)) sum += c->GetPoints();
  }
  return sum;
}

template <class T>
T* Find(C_Window& window, int32_t id) {
  return dynamic_cast<T*>(window.FindControl(id));
}

void ShowRow(C_Window& window, int row, const TeamScoreRow& score) {
  const TeamClass* team = GetTeamObject(score.team);
  // With no team in the slot, the row's controls and its cluster stay as they were.
  if (team == nullptr) return;
  // Boxes and pictures are four ids apart, names and scores one: row 2 uses box 30612, picture
  // 30609, name 30635, score 30723 and cluster 3.
  if (auto* box = Find<C_Box>(window, kColourBox + kRowStep * row)) {
    box->SetColor(ColourOfNumber(team->Data().colour));
    box->Refresh();
  }
  if (auto* flag = Find<C_Bitmap>(window, kFlagPicture + kRowStep * row)) {
    flag->SetImageID(FlagPicturesOf(team->Data().flag).small);
    flag->Refresh();
  }
  if (auto* name = Find<C_Text>(window, kNameText + row)) {
    name->SetText(team->GetName());
    name->Refresh();
  }
  if (auto* text = Find<C_Text>(window, kScoreText + row)) {
    text->SetText(std::to_string(score.score).c_str());
    text->Refresh();
  }
  window.ShowCluster(row + 1);
}

}  // namespace

namespace tactical {

int32_t ResultIdOf(const std::array<int, kVictoryTeams>& scores, const std::array<bool, kVictoryTeams>& active,
                   int required, int playerTeam) {
  std::array<int, kVictoryTeams> s{};
  int highest = 0, teams = 0;
  for (int t = 0; t < kVictoryTeams; ++t) {
    // An inactive team's score is replaced by 0, so points it still holds cannot raise the highest
    // score.
    s[t] = active[t] ? scores[t] : 0;
    highest = std::max(highest, s[t]);
    teams += active[t] ? 1 : 0;
  }
  const int above = static_cast<int>(std::count_if(s.begin(), s.end(), [&](int v) { return v >= required; }));
  // No score exceeds the highest, so this counts the teams that share it.
  const int top = static_cast<int>(std::count_if(s.begin(), s.end(), [&](int v) { return v >= highest; }));
  const int player = playerTeam >= 0 && playerTeam < kVictoryTeams ? s[playerTeam] : 0;
  // A lone team has nobody to be compared with, so only the required points decide. This must
  // precede the tests on rank.
  if (teams < 2) return above > 0 ? kResultOnlyTeamWon : kResultOnlyTeamLost;
  if (above == 0) return kResultNobody;
  // The order of the tests matters. With 50 required and scores 80, 60 and 30, the player on 30 is
  // below the required points, on 60 below the top, and on 80 has won with others.
  if (player < required) return kResultBelowRequired;
  if (player < highest) return kResultBelowTop;
  // Here the player holds the highest score. Fewer than two teams at the top means the player
  // leads alone; scores of 80 and 80 are a tie.
  if (top < 2) return above == 1 ? kResultWonAlone : kResultWonWithOthers;
  return kResultTie;
}

void OrderTeamScores(TeamScoreRow* rows, int count) {
  // Lowest score first, and equal scores keep their order: teams 1, 2 and 3 with 20, 10 and 20
  // come out as 2, 1, 3.
  std::stable_sort(rows, rows + count, [](const TeamScoreRow& a, const TeamScoreRow& b) { return a.score < b.score; });
}

}  // namespace tactical

int TeamScore(int team) {
  // Achieved conditions with negative points count too and lower the score.
  return SumPoints(team, [](const VictoryConditionClass& c) { return c.IsAchieved() != 0; });
}

int TeamMaxScore(int team) {
  // Only positive points count towards the maximum. Conditions worth 30, 20 and -10, all achieved,
  // give a score of 40 against a maximum of 50.
  return SumPoints(team, [](const VictoryConditionClass& c) { return c.GetPoints() > 0; });
}

void ShowTeamScores(int32_t windowId, bool maximum) {
  C_Window* window = Window(windowId);
  if (window == nullptr) return;
  TeamScoreRow rows[kVictoryTeams];
  int count = 0;
  for (int team = 0; team < kVictoryTeams; ++team) {
    // Only active teams get a row, so the rows stay packed and a row number is not a team number.
    if (TeamActive(team)) rows[count++] = {team, maximum ? TeamMaxScore(team) : TeamScore(team)};
  }
  // The table of maxima stays in team order; only achieved scores are sorted.
  if (!maximum) OrderTeamScores(rows, count);
  if (auto* required = Find<C_EditBox>(*window, kPointsRequiredBox); required != nullptr && TheTacticalMission != nullptr) {
    required->SetInteger(TheTacticalMission->GetPointsRequired());
    required->Refresh();
  }
  for (int row = 0; row < count; ++row) ShowRow(*window, row, rows[row]);
  for (int cluster = count + 1; cluster <= kLastCluster; ++cluster) window->HideCluster(cluster);
  window->RefreshWindow();
}

void RefreshScores() {
  // Without the main UI handler there are no windows to fill, so callers need not check for it.
  if (gMainHandler == nullptr) return;
  // While the campaign has its edit flag the table shows what each team could achieve, otherwise
  // what it has achieved.
  ShowTeamScores(kVictoryMapWindow, TheCampaign.HasFlags(kEditBit));
}

int32_t ComputeResultId() {
  std::array<int, kVictoryTeams> scores{};
  std::array<bool, kVictoryTeams> active{};
  for (int team = 0; team < kVictoryTeams; ++team) {
    active[team] = TeamActive(team);
    scores[team] = TeamScore(team);
  }
  const TacticalMissionClass* mission = TheTacticalMission;
  // Without a mission the required points and the player's team both default to 0.
  return ResultIdOf(scores, active, mission != nullptr ? mission->GetPointsRequired() : 0,
                    mission != nullptr ? mission->GetPlayerTeam() : 0);
}
