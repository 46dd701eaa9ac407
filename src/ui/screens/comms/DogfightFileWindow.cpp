/*
 * Lets the player load, save and delete dogfight settings files, save the plane list, and see the
 * results of a dogfight. Choosing a row of the tree loads its file into TheDogfight. Saving runs
 * from the typed name through a check and, if the file exists, an overwrite question to the
 * handler that writes. The last step reads the name box again, so the box must keep its text until
 * then. The score board is a separate path: evaluation records become a flat list of pilots,
 * BuildDogfightScoreBoard ranks them, and text rows are added to the results window.
 */
#include "ui/screens/comms/DogfightFileWindow.h"

#include <cstdio>
#include <string>

#include "app/log/LogFile.h"
#include "campaign/modes/Dogfight.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/comms/DogfightSettingsFiles.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/PlaneTable.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int16_t kRelease = C_TYPE_LMOUSEUP;
constexpr int32_t kFilesWindow = 20050, kSavedTree = 506, kGamesWindow = 21050, kResultsWindow = 21070;
constexpr int32_t kNameBox = 501;
constexpr int32_t kSaveTitle = 237, kPlaneListTitle = 238, kOverwriteText = 241, kRefusedTitle = 242;
constexpr int32_t kQuestionTitle = 243, kProtectedText = 249, kNoNameText = 514;
// Text IDs indexed by team number; the length has to agree with the bound in TeamName.
constexpr int32_t kTeamNameTexts[5] = {0, 12, 29, 30, 31};
constexpr int32_t kTeamArea = 2, kTeamPilotArea = 3, kFreeForAllPilotArea = 4;
constexpr int32_t kScoreX = 140, kTallyX = 200;

C_Window* Window(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }

// The name typed into the file window.
std::string TypedName() {
  // A missing window or box gives an empty name, which PlainName refuses.
  C_Window* window = Window(kFileWindowID);
  const auto* box = window != nullptr ? dynamic_cast<C_EditBox*>(window->FindControl(kNameBox)) : nullptr;
  return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}

// Both answers do no more than close the message.
void Message(int32_t title, int32_t text) { UIMessageWindowById(title, text, CloseWindowGroupCB, CloseWindowGroupCB); }

// Hides the file window and the window of the pressed button.
void CloseFileWindows(C_Base* control) {
  if (gMainHandler == nullptr) return;
  // The window is hidden, not emptied: both save handlers call this first and read the typed name
  // afterwards.
  if (C_Window* files = Window(kFileWindowID)) gMainHandler->HideWindow(files);
  if (C_Window* pressed = control != nullptr ? control->GetParent() : nullptr) gMainHandler->HideWindow(pressed);
}

// Rebuilds the tree from the folder. Rows are deleted and made anew, so a row's selected state
// doesn't survive, and the size is recalculated after the files are in.
void FillTree(C_TreeList* tree) {
  if (tree == nullptr) return;
  tree->DeleteBranch(tree->GetRoot());
  tree->SetUserNumber(0, 0);
  tree->SetSortType(3);
  // The order and the click handler are in place before the rows are added.
  tree->SetSortCallback(CompareFileItems);
  tree->SetCallback(SavedGamesTreeCB);
  const std::string pattern = DogfightSaveFolder() + "\\*.DFS";
  AddFilesToList(tree, pattern.c_str(), ProtectedDogfightNames, C_TYPE_ITEM, true, 0);
  tree->RecalcSize();
  if (C_Window* window = tree->GetParent()) window->RefreshClient(tree->GetClient());
}

C_TreeList* SavedTree() {
  C_Window* window = Window(kFilesWindow);
  return window != nullptr ? dynamic_cast<C_TreeList*>(window->FindControl(kSavedTree)) : nullptr;
}

// Null for an item whose control isn't a button; SavedGamesTreeCB then loads nothing and hides the
// file buttons.
const char* ItemLabel(const C_TreeList::Item* item) {
  const auto* button = item != nullptr ? dynamic_cast<const C_Button*>(item->control) : nullptr;
  return button != nullptr ? button->GetText(0) : nullptr;
}

// Switches both buttons together. Enabled and invisible are separate bits, so each is set to the
// opposite of the other.
void ShowFileButtons(bool on) {
  C_Window* window = Window(kGamesWindow);
  if (window == nullptr) return;
  for (const int32_t id : {21930, 20323}) {
    C_Base* button = window->FindControl(id);
    if (button == nullptr) continue;
    if (on) {
      button->SetFlagBitOn(C_BIT_ENABLED);
      button->SetFlagBitOff(C_BIT_INVISIBLE);
    } else {
      button->SetFlagBitOff(C_BIT_ENABLED);
      button->SetFlagBitOn(C_BIT_INVISIBLE);
    }
  }
  window->RefreshWindow();
}

// ---- Score board rows ----

int32_t FontHeight(const C_Window& window) {
  const int32_t h = gFontList != nullptr ? gFontList->FontHeight(window.GetFont()) : 0;
  // The height is also the step from row to row, so a height of 0 would stack the rows on one
  // another; 12 stands in for it.
  return h > 0 ? h : 12;
}

void AddScoreText(C_Window& window, int32_t area, int32_t x, int32_t y, const std::string& text, int16_t type,
                  uint32_t flags, uint32_t colour) {
  auto* row = new C_Text();
  row->Setup(C_DONT_CARE, type);
  // The width follows this row's own text: a three-letter name gives 4.
  row->SetFixedWidth(static_cast<int32_t>(text.size()) + 1);
  row->SetFont(window.GetFont());
  row->SetClient(static_cast<int16_t>(area));
  row->SetFlags(row->GetFlags() | flags);
  row->SetFGColor(colour);
  row->SetText(text.c_str());
  row->SetXY(x, y);
  row->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  // The window owns the row once AddControl accepts it; a refused row is deleted here, or it would
  // leak.
  if (!window.AddControl(row)) delete row;
}

void AddScoreRow(C_Window& window, int32_t area, int32_t y, const std::string& name, int score, int kills, int deaths,
                 uint32_t colour) {
  // Large enough for the longest 32-bit values: 11 characters and the terminator for the score, 23
  // and the terminator for the tally. Five kills and two deaths read "5/2".
  char number[16], tally[32];
  std::snprintf(number, sizeof number, "%1d", score);
  std::snprintf(tally, sizeof tally, "%1d/%1d", kills, deaths);
  AddScoreText(window, area, 0, y, name, C_TYPE_LEFT, C_BIT_LEFT, colour);
  AddScoreText(window, area, kScoreX, y, number, C_TYPE_RIGHT, C_BIT_RIGHT, colour);
  AddScoreText(window, area, kTallyX, y, tally, C_TYPE_CENTER, C_BIT_HCENTER, colour);
}

std::string TeamName(int team) {
  // The range is tested before the array is indexed, so a team outside 0 to 4 gets an empty name.
  const char* text = gStringTable != nullptr && team >= 0 && team < 5 ? gStringTable->GetString(kTeamNameTexts[team]) : nullptr;
  return text != nullptr ? text : "";
}

// Match play counts as a team game too; furball is the one type that doesn't.
bool TeamGame() { return TheDogfight.Settings().gameType != DogfightGameType::furball; }

}  // namespace

// ---- The saved-settings tree ----

void FillDogfightFileTree() { FillTree(SavedTree()); }

// Refills the tree in the tab's own window, then swaps clusters: user number 1 of the tab names
// the one to hide, user number 0 the one to show.
void ShowSavedGamesTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || control == nullptr) return;
  C_Window* window = control->GetParent();
  if (window == nullptr) return;
  FillTree(dynamic_cast<C_TreeList*>(window->FindControl(kSavedTree)));
  window->HideCluster(control->GetUserNumber(1));
  window->ShowCluster(control->GetUserNumber(0));
}

// A click toggles: a new row is selected and its file loaded, while a click on the selected row
// drops the selection and clears the settings file.
void SavedGamesTreeCB(int32_t, int16_t event, C_Base* control) {
  auto* tree = dynamic_cast<C_TreeList*>(control);
  if (event != kRelease || tree == nullptr) return;
  C_TreeList::Item* item = tree->GetLastItem();
  if (item == nullptr || item->control == nullptr) return;
  // Read before the next line resets the state of every row, or the toggle could not tell a second
  // click from a first.
  const bool wasSelected = item->control->GetState() != 0;
  tree->SetAllControlStates(0, tree->GetRoot());
  bool selected = false;
  if (wasSelected) {
    tree->Refresh();
    ClearDogfightFile();
    // Passes the file name on after it was cleared, so TheDogfight doesn't keep the old one.
    TheDogfight.SetSettingsFile(CurrentDogfightFile());
  } else if (const char* label = ItemLabel(item)) {
    item->control->SetState(1);
    tree->Refresh();
    selected = true;
    // A file that can't be read is logged; the row stays selected and the settings are still
    // shown.
    if (!ChooseDogfightFile(label, TheDogfight)) {
      LogPrint(LogCat::gui, LogLevel::warn, "The dogfight settings file %s could not be read\n", CurrentDogfightFile().c_str());
    }
    ShowLoadedDogfightSettings();
  }
  ShowFileButtons(selected);
}

// ---- Saving ----

void OpenSaveDogfightWindowCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  // The file window is shared with the plane list, so each opener installs its own delete handler
  // first.
  SetFileListMenuCallback(DeleteDfsFileCB);
  const std::string pattern = DogfightSaveFolder() + "\\*.dfs";
  OpenSaveFileWindow(kSaveTitle, pattern.c_str(), ProtectedDogfightNames, VerifySaveDogfightNameCB, CloseWindowGroupCB, "");
}

// Decides what the save button leads to. An empty, bad or protected name ends in a message, an
// existing file asks first and saves on OK, and a free name saves at once. The event is handed on
// because SaveDogfightFileCB tests for the release itself.
void VerifySaveDogfightNameCB(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  switch (CheckDogfightSaveName(TypedName())) {
    case DogfightNameCheck::empty:
    case DogfightNameCheck::badName:
      Message(kQuestionTitle, kNoNameText);
      return;
    case DogfightNameCheck::protectedName:
      UIMessageWindowById(kRefusedTitle, kProtectedText, nullptr, CloseWindowGroupCB);
      return;
    case DogfightNameCheck::exists:
      UIMessageWindowById(kQuestionTitle, kOverwriteText, SaveDogfightFileCB, CloseWindowGroupCB);
      return;
    case DogfightNameCheck::ok:
      SaveDogfightFileCB(id, event, control);
      return;
  }
}

void SaveDogfightFileCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  CloseFileWindows(control);
  // Read again from the box, since the overwrite question's callback carries no name.
  const std::string name = TypedName();
  if (!SaveDogfightFile(name, TheDogfight)) {
    const std::string text = "The settings could not be saved to " + DogfightFilePath(name) + ".";
    LogPrint(LogCat::gui, LogLevel::warn, "%s\n", text.c_str());
    UIMessageWindow(kRefusedTitle, text.c_str(), nullptr, CloseWindowGroupCB);
  }
  // Refilled after a failure as well, so the tree shows what the folder holds.
  FillDogfightFileTree();
}

// ---- Deleting ----

void DeleteDogfightFileCB(int32_t, int16_t event, C_Base*) {
  // A protected file gets no question at all.
  if (event != kRelease || IsProtectedDogfightFile(CurrentDogfightFile())) return;
  UIConfirmMessage(0, DeleteDogfightFileConfirmedCB, CloseWindowGroupCB);
}

void DeleteDogfightFileConfirmedCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || Window(kFilesWindow) == nullptr) return;
  if (gMainHandler != nullptr && control != nullptr && control->GetParent() != nullptr) {
    gMainHandler->HideWindow(control->GetParent());
  }
  // A copy, so the path outlives ClearDogfightFile below.
  const std::string path = CurrentDogfightFile();
  // Tested a second time because the current file is looked up afresh once the question is
  // answered.
  if (IsProtectedDogfightFile(path)) return;
  if (!DeleteDogfightFile(path)) LogPrint(LogCat::gui, LogLevel::warn, "The dogfight settings file %s could not be deleted\n", path.c_str());
  // The selection is cleared even when the deletion failed; a file still on disk comes back as a
  // row through the refill.
  ClearDogfightFile();
  TheDogfight.SetSettingsFile(CurrentDogfightFile());
  FillDogfightFileTree();
  ShowFileButtons(false);
}

// ---- The plane list ----

void OpenSavePlaneListWindowCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  SetFileListMenuCallback(DeleteLstFileCB);
  OpenSaveFileWindow(kPlaneListTitle, "*.LST", nullptr, VerifyPlaneListNameCB, CloseWindowGroupCB, "");
}

namespace {

// A plain file name: no folder, drive or "..".
bool PlainName(const std::string& name) {
  // "alpha" and "a.b" pass; an empty name, "a/b", "C:x" and "a..b" are refused.
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

void VerifyPlaneListNameCB(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  const std::string name = TypedName();
  if (!PlainName(name)) {
    Message(kQuestionTitle, kNoNameText);
    return;
  }
  if (platform::fs::FileExists(name + ".lst")) {
    UIMessageWindowById(kQuestionTitle, kOverwriteText, SavePlaneListFileCB, CloseWindowGroupCB);
    return;
  }
  SavePlaneListFileCB(id, event, control);
}

void SavePlaneListFileCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  CloseFileWindows(control);
  const std::string name = TypedName();
  // The name is read afresh here, so the check made before the overwrite question is repeated.
  if (!PlainName(name)) return;
  // The plane list in the plane table's own file form.
  LoadTEPlanes();
  const std::vector<char> text = FormatTEPlanes(PlaneTable());
  if (!platform::fs::ReplaceFile(name + ".LST", text.data(), text.size())) {
    LogPrint(LogCat::gui, LogLevel::warn, "The plane list %s.LST could not be written\n", name.c_str());
  }
}

// ---- Score board ----

std::vector<DogfightPilotRecord> DogfightPilots(const EvaluationRecords& records) {
  std::vector<DogfightPilotRecord> pilots;
  for (const EvaluationFlightRecord& flight : records.flights) {
    for (const EvaluationPilotRecord& p : flight.pilots) {
      pilots.push_back({p.name, flight.team, p.aaKills, p.deathsByPlayer + p.deathsOther, p.score, p.isPlayer});
    }
  }
  return pilots;
}

void ShowDogfightScoreBoard() { ShowDogfightScoreBoard(MissionEvaluationRecords()); }

void ShowDogfightScoreBoard(const EvaluationRecords& records) {
  // The board refers to pilots by pointer, so this list must stay alive and unchanged until the
  // rows are made.
  const std::vector<DogfightPilotRecord> pilots = DogfightPilots(records);
  const bool teamGame = TeamGame();
  const DogfightScoreBoard board =
      BuildDogfightScoreBoard(pilots, TheDogfight.Settings().gameType == DogfightGameType::matchPlay, records.roundsWon);
  C_Window* window = Window(kResultsWindow);
  // Without the window neither rows nor voice line are produced, but the restart flag at the end
  // is still set.
  if (window != nullptr) {
    const int32_t height = FontHeight(*window);
    int32_t y = 0;
    if (teamGame) {
      window->HideCluster(200);
      window->ShowCluster(100);
      for (const int team : board.order) {
        // A team that took no part uses up no row. With a height of 12 and an absent team second
        // in the order, the first and third teams stand at 0 and 12.
        if (!board.present[static_cast<size_t>(team)]) continue;
        const DogfightTeamScore& score = board.teams[static_cast<size_t>(team)];
        AddScoreRow(*window, kTeamArea, y, TeamName(team), score.score, score.kills, score.deaths, DogfightTeamColour(team));
        y += height;
      }
    } else {
      window->HideCluster(100);
      window->ShowCluster(200);
    }
    // Pilots go into a client area of their own, so their rows start from the top again.
    y = 0;
    const int32_t area = teamGame ? kTeamPilotArea : kFreeForAllPilotArea;
    for (const DogfightPilotRecord* pilot : board.pilots) {
      AddScoreRow(*window, area, y, pilot->name, pilot->score, pilot->kills, pilot->deaths, DogfightTeamColour(pilot->team));
      y += height;
    }
    // Runs after both sets of rows have been added.
    window->ScanClientAreas();
    VortanSessionEntity* local = LocalSession();
    // Without a local session the standing is worked out for team 0. A line number of 0 means
    // there is nothing to play.
    const int localTeam = local != nullptr ? local->Country() : 0;
    if (const int line = StandingVoiceLine(GetPlayerStanding(board, localTeam, teamGame), teamGame); line != 0) {
      PlayDogfightVoiceLine(line);
    }
  }
  TheDogfight.sessionFlags |= DogfightSessionFlag::restart;
}
