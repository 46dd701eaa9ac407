// The campaign select screen's saved campaigns: the list of the save folder, choosing one (with
// the question when it was saved in another theater and the move into that theater's folder), and
// deleting one. The campaign start files (Save0 to Save2, Instant) are never listed or deleted.
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/files/CampArchive.h"
#include "platform/files/FileSystem.h"
#include "ui/screens/core/ScreenStrings.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/campaignselect/CampaignSelectLocal.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"
#include "vortlib/entities/GameTypes.h"

using namespace campselect;

namespace {

// Choosing a row of the saved tree records its name and path in the shared screen state, loads the
// campaign and refreshes the screen. When the save belongs to another theater, a chain of message
// windows takes over instead: its callbacks ask about the move, ask again if the name is taken
// there, and then move the files. All later steps, deletion included, work on the stored path, so
// it has to stay set until the last file has been handled. An empty path means that no save is
// chosen.
constexpr int32_t kQuestionTitle = 243, kWarningTitle = 242;
constexpr int32_t kOtherTheaterText = 649, kNoTheaterText = 613, kNoTheaterEngagementText = 612;
constexpr int32_t kReplaceText = 1640;
// Saves with a lower archive version never raise the other-theater question.
constexpr int kTheaterVersion = 85;
constexpr const char* kSavedKinds[] = {"cam", "frc", "his"};

using screens::Substitute;
using screens::Upper;

// The name is matched without regard to case. The result points into the catalog, and null means
// the theater isn't installed.
const TheaterDef* InstalledTheater(const std::string& name) {
  for (int i = 0; i < gTheaterCatalog.Count(); ++i) {
    const TheaterDef* theater = gTheaterCatalog.GetTheater(i);
    if (theater != nullptr && platform::fs::EqualsIgnoreCase(theater->name, name)) return theater;
  }
  return nullptr;
}

// The version the saved game's archive was written by (1 for one without a version entry).
int SavedVersion(const std::string& name) {
  // The archive is closed only on the path where opening it succeeded, so the two calls stay
  // paired.
  if (!StartReadCampArchive(GameType::campaign, name.c_str())) return 1;
  const int version = ReadCampVersion(name.c_str());
  EndReadCampArchive();
  return version;
}

// The stored path carries no extension, which lets one path serve all three kinds: a save named
// Alpha gives Alpha.cam, Alpha.frc and Alpha.his.
std::string SavedFile(const char* kind) { return gScreen.savedPath + "." + kind; }

// Where the saved campaign's file of the kind goes in the theater's folder.
std::string TheaterFile(const TheaterDef& theater, const char* kind) {
  return gFolders.data + "\\" + theater.campaigndir + "\\" + gScreen.fileName + "." + kind;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // The error-code overload doesn't throw. When the comparison fails, for instance because a file
  // is missing, the answer is false and callers treat the two as different files.
  return std::filesystem::equivalent(platform::fs::ResolvePath(a), platform::fs::ResolvePath(b), error);
}

// The theater's folder already holds a saved campaign of this name (other than the one itself).
bool TargetTaken(const TheaterDef& theater) {
  // One occupied kind is enough to count as taken, so a lone leftover .his file also leads to the
  // replace question.
  for (const char* kind : kSavedKinds) {
    const std::string to = TheaterFile(theater, kind);
    if (platform::fs::FileExists(to) && !SameFile(SavedFile(kind), to)) return true;
  }
  return false;
}

// Moves one file, replacing the target, copying where a rename cannot reach; false (logged) when
// it stays where it was.
bool MoveReplacing(const std::string& from, const std::string& to) {
  // The standard library calls below work on resolved paths, while the platform's own functions
  // are given the paths as they came in.
  const std::string source = platform::fs::ResolvePath(from), target = platform::fs::ResolvePath(to);
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
  if (platform::fs::ReplaceFile(from, to)) return true;
  error.clear();
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
  // The source is removed only after a copy without error, so a failed copy can't cost the player
  // the save.
  if (!error) std::filesystem::remove(source, error);
  if (error) {
    LogPrint(LogCat::gui, LogLevel::warn, "Saved campaign file %s not moved to %s: %s", source.c_str(), target.c_str(),
             error.message().c_str());
    return false;
  }
  return true;
}

void MoveSavedCampaignFiles() {
  const TheaterDef* theater = InstalledTheater(TheCampaign.TheaterName);
  if (theater == nullptr) return;
  for (const char* kind : kSavedKinds) {
    const std::string from = SavedFile(kind), to = TheaterFile(*theater, kind);
    // A kind the save doesn't have is skipped, and so is a file that already lies at its target,
    // which would otherwise be moved onto itself.
    if (!platform::fs::FileExists(from) || SameFile(from, to)) continue;
    MoveReplacing(from, to);
  }
  // Must wait until the loop is done, because SavedFile builds each source name from this path.
  gScreen.savedPath.clear();
  OnCampaignSelectTab(kSavedTab, kRelease, Control(kCampaignListWindow, kSavedTab));
  // The tab callback returns early when the saved tab is already current and the menu hack is off,
  // so the list is refilled here. With the hack on, the callback has refilled it itself.
  if (!g_bCampSavedMenuHack) RefillSavedTree(Find<C_TreeList>(kCampaignListWindow, kSavedTree));
}

// OK of the question whether to replace the theater's saved campaign of the same name.
void ReplaceSavedCampaignCB(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  // The question is closed first, since the move switches tabs and rebuilds the list.
  CloseWindowGroupCB(id, event, control);
  MoveSavedCampaignFiles();
}

// Gives "" for a control that isn't a button or has no text, so the caller needs only one test for
// an empty label.
const char* ButtonLabel(const C_Base* control) {
  const auto* button = dynamic_cast<const C_Button*>(control);
  return button != nullptr && button->GetText(0) != nullptr ? button->GetText(0) : "";
}

}  // namespace

namespace campselect {

std::string SavedCampaignPattern() { return gFolders.campaignSave + "\\*.cam"; }

// Accepts null, so callers can pass the result of a control look-up straight in.
void RefillSavedTree(C_TreeList* tree) {
  if (tree == nullptr) return;
  // The old rows have to go first, or each refill would list the saves again below them.
  tree->DeleteBranch(tree->GetRoot());
  AddFilesToList(tree, SavedCampaignPattern().c_str(), ProtectedCampaignNames, C_TYPE_ITEM, true, 0);
  tree->RecalcSize();
  if (C_Window* parent = tree->GetParent()) parent->RefreshClient(tree->GetClient());
}

}  // namespace campselect

void SelectSavedCampaign(int32_t, int16_t event, C_Base* control) {
  auto* tree = dynamic_cast<C_TreeList*>(control);
  if (event != kRelease || tree == nullptr) return;
  C_TreeList::Item* item = tree->GetLastItem();
  if (item == nullptr || item->control == nullptr) return;
  // Clearing every row before setting one keeps the tree to a single selection.
  tree->SetAllControlStates(0, tree->GetRoot());
  item->control->SetState(1);
  tree->Refresh();
  const std::string label = ButtonLabel(item->control);
  if (label.empty()) return;
  gScreen.fileName = Limited(label);
  // The path takes the whole label and not the shortened name, so that the file operations reach
  // the real file even when the label is longer than 63 characters.
  gScreen.savedPath = gFolders.campaignSave + "\\" + label;
  const bool loaded = TheCampaign.LoadCampaign(GameType::campaign, label) != 0;
  // The question needs all three: a successful load, a recent enough version and a theater other
  // than the current one. This branch returns before the index, the title and the panel are
  // brought up to date.
  if (loaded && SavedVersion(label) >= kTheaterVersion &&
      !platform::fs::EqualsIgnoreCase(TheCampaign.TheaterName, gGlobalSettings.curTheater)) {
    const std::string theater = Upper(TheCampaign.TheaterName);
    UIMessageWindow(kQuestionTitle, Substitute(MenuText(kOtherTheaterText), theater, 2).c_str(), RenameSavedTemporaryFiles,
                    CloseWindowGroupCB);
    return;
  }
  // Passing false accepts a record that isn't flyable, unlike the built-in campaigns, which pass
  // true.
  SelectedSquadronIndex = FindPlayerSquadronRecord(false);
  gScreen.title = Limited(TheCampaign.SaveName);
  RefreshCampaignSelect();
}

// Runs on OK of the other-theater question. It relies on the campaign loaded by the selection
// still being in TheCampaign, as its theater name and flags decide what happens.
void RenameSavedTemporaryFiles(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  const bool engagement = TheCampaign.HasFlags(CampFlag::tacticalEngagement);
  const TheaterDef* theater = InstalledTheater(TheCampaign.TheaterName);
  if (theater == nullptr) {
    // For a campaign, OK on this warning deletes the save. For a tactical engagement no OK
    // callback is passed.
    UIMessageWindowById(kWarningTitle, engagement ? kNoTheaterEngagementText : kNoTheaterText,
                        engagement ? nullptr : DeleteSavedCampaign, CloseWindowGroupCB);
    return;
  }
  CloseWindowGroupCB(id, event, control);
  if (engagement) {
    NotBuiltYet("MoveMissionToTheater");
    return;
  }
  // Another saved campaign of the name in the theater's folder is replaced only when the player
  // says so.
  if (TargetTaken(*theater)) {
    UIMessageWindow(kQuestionTitle, Substitute(MenuText(kReplaceText), gScreen.fileName, 1).c_str(),
                    ReplaceSavedCampaignCB, CloseWindowGroupCB);
    return;
  }
  MoveSavedCampaignFiles();
}

void OnDeleteSavedCampaign(int32_t, int16_t event, C_Base*) {
  if (event != kRelease || gScreen.savedPath.empty()) return;
  UIConfirmMessage(kQuestionTitle, DeleteSavedCampaign, CloseWindowGroupCB);
}

// Serves as the OK callback of both the delete confirmation and the missing-theater warning, so
// the window to hide is found through the pressed control.
void DeleteSavedCampaign(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  if (C_Window* confirmation = control != nullptr ? control->GetParent() : nullptr; confirmation != nullptr && gMainHandler != nullptr) {
    gMainHandler->HideWindow(confirmation);
  }
  if (!gScreen.savedPath.empty() &&
      IsProtectedFile(SavedFile("cam").c_str(), gFolders.campaignSave.c_str(), ProtectedCampaignNames, "cam") == 0) {
    for (const char* kind : {"cam", "his", "frc"}) {
      const std::string file = SavedFile(kind);
      if (platform::fs::FileExists(file) && !platform::fs::RemoveFile(file)) {
        LogPrint(LogCat::gui, LogLevel::warn, "Saved campaign file %s could not be deleted", file.c_str());
      }
    }
    // Forgetting the path keeps a repeated OK from running the deletion again.
    gScreen.savedPath.clear();
  }
  RefillSavedTree(Find<C_TreeList>(kCampaignListWindow, kSavedTree));
  ResetGameWindows();
}
