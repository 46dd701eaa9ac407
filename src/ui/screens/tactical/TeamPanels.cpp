// The team rows of window 30600 and the team displays of the editor's other windows.
#include "campaign/teams/Team.h"
#include "ui/controls/C_Box.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/TeamEditor.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

using namespace tactical;

// The one panel window that shows the current team; SetEditorTeamFlags puts the player's team in
// the others.
constexpr int32_t kEditorMapWindow = 30516;

bool Active(const TeamClass* team) { return team != nullptr && (team->GetFlags() & kTeamActive) != 0; }

// The row is a position in the window and the slot identifies the team; they differ once a slot is
// skipped. Drawing a row may also change the team's flag or colour.
void ShowRow(C_Window& window, int row, int slot, TeamClass& team) {
  TeamData& data = team.Data();
  // The marks were cleared before the first row, so a flag in use belongs to an earlier slot,
  // which keeps it. If slots 1 and 3 both have flag 2, slot 3 moves to the first unmarked one,
  // flag 1. A later slot that had flag 1 must then move on as well.
  if (FlagInUse(data.flag)) data.flag = static_cast<uint8_t>(FirstFreeFlag());
  MarkFlag(data.flag, true);
  if (auto* button = dynamic_cast<C_Button*>(window.FindControl(kTeamRowButton + 2 * row))) {
    const FlagPictures pictures = FlagPicturesOf(data.flag);
    button->SetState(slot == TacticalScreens().currentTeam ? 1 : 0);
    button->SetImageID(0, pictures.state0);
    button->SetImageID(1, pictures.state1);
    button->SetFlagBitOff(C_BIT_INVISIBLE);
    // TeamButtonCB reads this number back to learn which team was clicked.
    button->SetUserNumber(0, slot);
    button->Refresh();
  }
  // The same rule as for flags: the lowest slot keeps a shared colour and later ones take the
  // first of 1..7 not yet marked.
  if (ColourInUse(data.colour)) data.colour = static_cast<uint8_t>(FirstFreeColour());
  MarkColour(data.colour, true);
  if (auto* box = dynamic_cast<C_Box*>(window.FindControl(kTeamRowBox + 2 * row))) {
    box->SetColor(ColourOfNumber(data.colour));
    box->SetFlagBitOff(C_BIT_INVISIBLE);
    box->Refresh();
  }
}

void HideRow(C_Window& window, int row) {
  if (C_Base* button = window.FindControl(kTeamRowButton + 2 * row)) {
    button->SetFlagBitOn(C_BIT_INVISIBLE);
    // Clears the slot left from an earlier fill, so a hidden button no longer refers to a team.
    button->SetUserNumber(0, 0);
    button->Refresh();
  }
  if (C_Base* box = window.FindControl(kTeamRowBox + 2 * row)) {
    box->SetFlagBitOn(C_BIT_INVISIBLE);
    box->Refresh();
  }
}

const TeamClass* CurrentTeamObject() { return GetTeamObject(TacticalScreens().currentTeam); }

void SetPanelColour(int32_t windowId, const TeamClass* team) {
  if (auto* box = dynamic_cast<C_Box*>(Control(windowId, kPanelColourBox)); box != nullptr && team != nullptr) {
    box->SetColor(ColourOfNumber(team->Data().colour));
    box->Refresh();
  }
}

// Falls back to 0 when there is no local session.
int PlayerTeam() {
  const VortanSessionEntity* session = LocalSession();
  return session != nullptr ? session->GetTeam() : 0;
}

}  // namespace

void FillTeamButtons() {
  C_Window* window = Window(kTeamWindow);
  if (window == nullptr) return;
  // Has to come before the rows are drawn; otherwise each team would find its own flag and colour
  // already taken and be given others.
  ResetFlagAndColourUse();
  int row = 0;
  for (int slot = 0; slot < kTeamSlots; ++slot) {
    TeamClass* team = GetTeamObject(slot);
    // Inactive teams use up no row: with slots 1, 2 and 5 active, rows 0 to 2 are shown and rows 3
    // to 7 hidden.
    if (!Active(team)) continue;
    ShowRow(*window, row, slot, *team);
    ++row;
  }
  for (; row < kTeamSlots; ++row) HideRow(*window, row);
  RefreshOwnershipImages();
  RefreshScores();
}

void SetEditorTeamFlags() {
  for (const int32_t windowId : kPanelWindows) {
    auto* button = dynamic_cast<C_Button*>(Control(windowId, kPanelTeamButton));
    if (button == nullptr) continue;
    for (int slot = 0; slot < kTeamSlots; ++slot) {
      const TeamClass* team = GetTeamObject(slot);
      // The flag picture is stored under the slot number, so that a later SetState with a team
      // slot displays that team's flag.
      if (Active(team)) button->SetImageID(static_cast<int16_t>(slot), FlagPicturesOf(team->Data().flag).choice);
    }
    if (windowId == kEditorMapWindow) {
      button->SetState(TacticalScreens().currentTeam);
    } else {
      // In the windows other than the map window the button only displays the player's team, so
      // its callback is taken away.
      button->SetCallback(nullptr);
      button->SetState(static_cast<int16_t>(PlayerTeam()));
    }
    button->Refresh();
  }
  RefreshScores();
}

void RefreshEditorColourBoxes() {
  // Painting on the ownership map returns to the current team whenever the colour boxes are
  // refreshed.
  TacticalScreens().paintTeam = TacticalScreens().currentTeam;
  for (const int32_t windowId : kPanelWindows) SetPanelColour(windowId, CurrentTeamObject());
  SetupOrderOfBattle();
  RefreshScores();
}

void RefreshTeamLists() {
  RebuildTeamItemList();
  SetupOrderOfBattle();
  RefreshScores();
}

void RefreshTeamPanels() {
  SetEditorTeamFlags();
  RefreshEditorColourBoxes();
  RefreshTeamLists();
  SetupOrderOfBattle();
  RefreshScores();
}

void RefreshEditorTeamPanels() {
  const TeamClass* team = CurrentTeamObject();
  for (const int32_t windowId : kPanelWindows) {
    if (auto* button = dynamic_cast<C_Button*>(Control(windowId, kPanelTeamButton))) {
      // Shows the current team in all three windows, unlike SetEditorTeamFlags. It loads no
      // pictures and relies on those already set for each slot.
      button->SetState(TacticalScreens().currentTeam);
      button->Refresh();
    }
    if (team != nullptr && team->Data().colour < kTeamSlots) SetPanelColour(windowId, team);
  }
}

// Counts team objects in slots 1 to 7, active or not; slot 0 is left out.
int CountTeams() {
  int count = 0;
  for (int slot = 1; slot < kTeamSlots; ++slot) count += GetTeamObject(slot) != nullptr ? 1 : 0;
  return count;
}
