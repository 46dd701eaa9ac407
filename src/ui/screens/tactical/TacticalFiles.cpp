// The engagement and training file lists, choosing a file, and the editor's save, load and delete.
// The new engagement's start file (te_new.tac) is never listed, written or deleted, in any folder.
#include <algorithm>
#include <cctype>
#include <string>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/TacticalEngagement.h"
#include "campaign/modes/TacticalMission.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace tactical;

// Turns a list row or a typed name into a file path and hands it to the mission and campaign code.
// Choosing an engagement stores its path and name in TacticalScreens() and makes a mission of it;
// saving, loading and deleting then run in stages, each opening a window whose OK callback does
// the next step. The stored path and name are the state these stages share, so a delete acts on
// whatever the engagement list or the last save left there. A typed name is tested before the
// overwrite question and again just before writing.
constexpr int32_t kSaveTitle = 236, kOverwriteText = 241, kWarningTitle = 242, kQuestionTitle = 243,
                  kProtectedText = 249, kBadNameText = 514, kLoadTitle = 582;
constexpr size_t kMaxSaveName = 99;
constexpr int16_t kSortByLabel = 3;

std::string CampaignFolder() { return gFolders.campaignSave; }
// Without a tactical folder of its own, saving uses the campaign folder, the one the engagement
// list reads.
std::string SaveFolder() { return !gFolders.tacticalSave.empty() ? gFolders.tacticalSave : gFolders.campaignSave; }

// Keeps at most kPathSize - 1 characters, so a text of exactly kPathSize characters loses its last
// one.
std::string Limited(std::string text) {
  if (text.size() >= kPathSize) text.resize(kPathSize - 1);
  return text;
}

// Gives "" and not null for a control that is no button or has no text, because ChooseItem builds
// a std::string from the result unchecked.
const char* ButtonLabel(const C_Base* control) {
  const auto* button = dynamic_cast<const C_Button*>(control);
  return button != nullptr && button->GetText(0) != nullptr ? button->GetText(0) : "";
}

// Empties the tree and fills it from the pattern; false when no file matched.
bool FillTree(C_TreeList& tree, const std::string& pattern, const char* const* excluded, C_CallbackFunction callback) {
  // The old rows go first, so a second call with another pattern replaces the list and does not
  // add to it; ListTrainingFiles relies on this when it turns to its second folder.
  tree.DeleteBranch(tree.GetRoot());
  tree.SetUserNumber(0, 1);
  tree.SetSortType(kSortByLabel);
  tree.SetSortCallback(CompareFileItems);
  tree.SetCallback(callback);
  const bool found = AddFilesToList(&tree, pattern.c_str(), excluded, C_TYPE_ITEM, true, 0);
  tree.RecalcSize();
  if (C_Window* parent = tree.GetParent()) parent->RefreshClient(tree.GetClient());
  return found;
}

// The item under the cursor becomes the tree's one chosen item; its label, or "" without one.
std::string ChooseItem(C_TreeList& tree) {
  C_TreeList::Item* item = tree.GetLastItem();
  if (item == nullptr || item->control == nullptr) return {};
  // Clearing must come before setting: the other way round the new row would be cleared with the
  // rest.
  tree.SetAllControlStates(0, tree.GetRoot());
  item->control->SetState(1);
  tree.Refresh();
  return ButtonLabel(item->control);
}

// The cast gives null when the control is of another kind, so callers test the result.
C_EditBox* NameBox() { return dynamic_cast<C_EditBox*>(Control(kFileWindowID, kNameBox)); }
std::string TypedName() {
  const C_EditBox* box = NameBox();
  return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}

void HideWindow(int32_t id) {
  if (C_Window* window = Window(id); window != nullptr && gMainHandler != nullptr) gMainHandler->HideWindow(window);
}

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char above 127 can become.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

namespace tactical {

// The null at the end is what stops the loop in IsProtectedTacticalPath. The names carry no
// extension; that loop adds ".tac" itself.
const char* const ProtectedTacticalNames[] = {kNewEngagementName, nullptr};

// Compares only what follows the last slash or backslash, ignoring case, so the folder plays no
// part: for a listed name "abc", both "x\ABC.TAC" and plain "abc.tac" match.
bool IsProtectedTacticalPath(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  const std::string base = Lower(cut == std::string::npos ? path : path.substr(cut + 1));
  for (const char* const* name = ProtectedTacticalNames; *name != nullptr; ++name) {
    if (base == Lower(std::string(*name) + ".tac")) return true;
  }
  return false;
}

// Refuses separators, a drive colon and "..", so that a name joined to a folder stays a file of
// that folder. An empty name passes, and "a..b" fails although it holds no separator.
bool IsPlainFileName(const std::string& name) {
  return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace tactical

void ListEngagementFiles(bool clearSelection) {
  if (auto* tree = dynamic_cast<C_TreeList*>(Control(kSelectWindow, kEngagementTree))) {
    FillTree(*tree, CampaignFolder() + "\\*.TAC", ProtectedTacticalNames, ChooseEngagementFileCB);
  }
  // The selection is cleared even when the tree was not found. A save passes false and then
  // selects the file it has just written.
  if (clearSelection) {
    TacticalScreens().selectedPath.clear();
    TacticalScreens().selectedName.clear();
  }
}

void ListTrainingFiles() {
  if (auto* tree = dynamic_cast<C_TreeList*>(Control(kTrainingWindow, kTrainingTree))) {
    // The training folder is read only when the campaign folder gave no file, so one list never
    // mixes rows of both.
    if (!FillTree(*tree, CampaignFolder() + "\\*.TRN", nullptr, ChooseTrainingFileCB) && !gFolders.training.empty()) {
      FillTree(*tree, gFolders.training + "\\*.TRN", nullptr, ChooseTrainingFileCB);
    }
  }
  TacticalScreens().selectedPath.clear();
  TacticalScreens().selectedName.clear();
}

void ChooseEngagementFileCB(int32_t, int16_t event, C_Base* control) {
  auto* tree = dynamic_cast<C_TreeList*>(control);
  if (event != kRelease || tree == nullptr) return;
  const std::string label = ChooseItem(*tree);
  if (label.empty()) return;
  // The path is rebuilt from the label, so a row must show the bare file name: "Alpha" becomes the
  // campaign folder followed by "\Alpha.tac".
  const std::string path = Limited(CampaignFolder() + "\\" + label + ".tac");
  TacticalScreens().selectedPath = path;
  TacticalScreens().selectedName = Limited(label);
  // Only a tree inside the file window copies its label to the name box, where TypedName reads it
  // back for the save.
  if (C_Window* parent = tree->GetParent(); parent != nullptr && parent->GetID() == kFileWindowID) {
    if (C_EditBox* box = NameBox()) {
      box->SetText(label.c_str());
      box->Refresh();
    }
  }
  ReplaceMission(new TacticalMissionClass(path.c_str()));
  MissionChosen(false);
}

void ChooseTrainingFileCB(int32_t, int16_t event, C_Base* control) {
  auto* tree = dynamic_cast<C_TreeList*>(control);
  if (event != kRelease || tree == nullptr) return;
  const std::string label = ChooseItem(*tree);
  if (label.empty()) return;
  std::string path = CampaignFolder() + "\\" + label + ".trn";
  // The row does not tell which folder it came from, so the campaign folder is tried first, in the
  // same order as the list was filled. The training path is taken without a second existence test.
  if (!platform::fs::FileExists(path)) path = gFolders.training + "\\" + label + ".trn";
  ReplaceMission(new TacticalMissionClass(Limited(path).c_str()));
  MissionChosen(true);
}

void SaveTacticalFileCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  // Painted ownership reaches the objectives only when applied, so this must happen before
  // anything is written.
  ApplyPendingOwnership();
  const std::string& name = TacticalScreens().selectedName;
  // A remembered name of one character is not offered: "A" is passed on as "", "AB" as it is.
  OpenSaveFileWindow(kSaveTitle, (SaveFolder() + "\\*.tac").c_str(), ProtectedTacticalNames, SaveFileOKCB,
                     CloseWindowGroupCB, name.size() >= 2 ? name.c_str() : "");
  SetFileListMenuCallback(DeleteTacFileCB);
}

void SaveFileOKCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  const std::string name = TypedName();
  // An empty name is refused here only while g_bEmptyFilenameFix is set. A name of 99 characters
  // passes the length test, one of 100 does not.
  if ((g_bEmptyFilenameFix && name.empty()) || !IsPlainFileName(name) || name.size() > kMaxSaveName) {
    UIMessageWindowById(kQuestionTitle, kBadNameText, nullptr, CloseWindowGroupCB);
    return;
  }
  const std::string path = SaveFolder() + "\\" + name + ".tac";
  if (IsProtectedTacticalPath(path)) {
    UIMessageWindowById(kWarningTitle, kProtectedText, nullptr, CloseWindowGroupCB);
    return;
  }
  if (platform::fs::FileExists(path)) {
    UIMessageWindowById(kSaveTitle, kOverwriteText, SaveOverwriteOK, CloseWindowGroupCB);
    return;
  }
  // With nothing to overwrite the question is skipped and its OK callback called directly, with a
  // release event because it ignores all others.
  SaveOverwriteOK(0, kRelease, nullptr);
}

void SaveOverwriteOK(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  HideWindow(kFileWindowID);
  HideWindow(kMessageWindowID);
  std::string name = TypedName();
  if (name.size() > kMaxSaveName) name.resize(kMaxSaveName);
  const std::string path = SaveFolder() + "\\" + name + ".tac";
  // The name is checked again: the box may have changed while the question was open.
  if (!IsPlainFileName(name) || IsProtectedTacticalPath(path)) {
    LogPrint(LogCat::gui, LogLevel::warn, "The engagement is not saved as \"%s\": not a name it may take", name.c_str());
    return;
  }
  SaveTE(name.c_str());
  // The campaign saves only under a plain, non-empty name: a save it declined is told, not listed.
  if (!platform::fs::FileExists(path)) {
    UIMessageWindowById(kQuestionTitle, kBadNameText, nullptr, CloseWindowGroupCB);
    return;
  }
  ListEngagementFiles(false);
  TacticalScreens().selectedName = name;
  TacticalScreens().selectedPath = Limited(path);
}

void LoadTacticalFileCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  OpenTacticalLoadWindow(kLoadTitle, (CampaignFolder() + "\\*.TAC").c_str(), nullptr, LoadFileOKCB, CloseWindowGroupCB);
}

// Tears down the running game and then presses the select window's edit button in code. No mission
// is created here: the current one is used, and the edit callback returns at once when there is
// none.
void LoadFileOKCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  ShowCursorID(kWaitCursor);
  if (gMainHandler != nullptr) gMainHandler->EnterCritical();
  LeaveCurrentGame();
  TheCampaign.ClearFlags(kEditBit);
  EndCampaign();
  CleanupCampaignUI();
  TacticalScreens().currentTabGroup = 0;
  TheCampaign.SetFlags(kTEGameBit);
  gMenuGameMode = kModeTactical;
  // The lock is given back before the edit callback, which takes it for itself.
  if (gMainHandler != nullptr) gMainHandler->LeaveCritical();
  if (C_Base* edit = Control(kSelectWindow, kEditButton)) EditTacticalEngagementCB(kEditButton, kRelease, edit);
  HideWindow(kFileWindowID);
  ShowCursorID(kArrowCursor);
}

void DeleteTacticalFileCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease || TacticalScreens().selectedPath.empty()) return;
  UIConfirmMessage(kQuestionTitle, DeleteFileOK, CloseWindowGroupCB);
}

void DeleteFileOK(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  HideWindow(kMessageWindowID);
  TacticalState& state = TacticalScreens();
  // The file is removed only when all three tests get that far: a protected path is passed over
  // without a log line. The selection and the mission are dropped in every case, even after a
  // failed removal.
  if (!state.selectedPath.empty() && !IsProtectedTacticalPath(state.selectedPath) &&
      !platform::fs::RemoveFile(state.selectedPath)) {
    LogPrint(LogCat::gui, LogLevel::warn, "The engagement file %s could not be deleted", state.selectedPath.c_str());
  }
  state.selectedPath.clear();
  state.selectedName.clear();
  DestroyMission();
  ResetGameWindows();
  ListEngagementFiles(true);
}
