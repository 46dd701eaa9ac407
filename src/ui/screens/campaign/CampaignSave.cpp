/*
 * Saves the running campaign under a name typed in the save window, and offers to delete automatic
 * saves when an automatic run ends. SaveCampaignOKCB checks the name, then saves at once or asks
 * before overwriting; both ways lead to SaveCampaignFile, which reads the name box again and calls
 * SaveCampaignAs. The session that made the game saves under the campaign's own creator and
 * sequence, while another session's values are put in only for the length of the save.
 */
#include "ui/screens/campaign/CampaignSave.h"

#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_EditBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/campaign/CampaignViewHooks.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuEntity.h"

namespace {

constexpr int32_t kSaveTitle = 233, kOverwriteText = 241, kFileTitle = 243, kProtectedTitle = 242,
                  kProtectedText = 249, kCampaignText = 403, kDayText = 127, kEmptyNameText = 514;
constexpr int32_t kNameBox = 501, kAutoCampaignWindow = 70205, kTabArea = 6013;
constexpr int32_t kCommitButtons[] = {2000000, 2000001};
constexpr const char* kAutoSavePrefix = "Auto Sim Day";

std::string SaveFolder() { return gFolders.campaignSave; }

// A missing window, box or text all give an empty string, so callers need just one test.
std::string TypedName() {
  const auto* box = dynamic_cast<const C_EditBox*>(screens::Find(kFileWindowID, kNameBox));
  return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}

// A name the save folder can hold as one file: no folder separators or parent steps.
bool PlainFileName(const std::string& name) {
  // A name such as "a..b" is refused too. An empty name passes, and the callers test for it
  // separately.
  return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

// Returns an empty string in place of null, since the result is printed with "%s", which must not
// get a null pointer.
const char* Text(int32_t id) {
  const char* text = MenuStringTableLoaded() ? MenuString(id) : nullptr;
  return text != nullptr ? text : "";
}

void Hide(C_Window* window) {
  if (window != nullptr && gMainHandler != nullptr) gMainHandler->HideWindow(window);
}

}  // namespace

// The day counts from 1 and the clock from 0: 1 day, 5 hours, 7 minutes and 9 seconds ends the
// name with "2 05 07 09". Spaces part the numbers; a colon would not pass PlainFileName.
std::string DefaultCampaignSaveName(const char* campaignText, const char* dayText, CampaignTime time) {
  char name[128];
  std::snprintf(name, sizeof name, "%s-%s %1ld %02d %02d %02d", campaignText, dayText,
                static_cast<long>(time / kCampaignDay + 1), static_cast<int>(time / kCampaignHour % 24),
                static_cast<int>(time / kCampaignMinute % 60), static_cast<int>(time / 1000 % 60));
  return name;
}

void SaveCampaignCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  const std::string pattern = SaveFolder() + "\\*.cam";
  SetFileListMenuCallback(DeleteCamFileCB);
  OpenSaveFileWindow(kSaveTitle, pattern.c_str(), ProtectedCampaignNames, SaveCampaignOKCB, CloseWindowGroupCB, "");
  // The window is opened with an empty name, and the default goes into its box afterwards.
  if (auto* box = dynamic_cast<C_EditBox*>(screens::Find(kFileWindowID, kNameBox))) {
    box->SetText(DefaultCampaignSaveName(Text(kCampaignText), Text(kDayText), TheCampaign.CurrentTime.load()).c_str());
    box->Refresh();
  }
}

void SaveCampaignOKCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  const std::string name = TypedName();
  // With g_bEmptyFilenameFix off an empty name gets past this test; SaveCampaignFile, if reached,
  // then closes the window and saves nothing.
  if ((name.empty() && g_bEmptyFilenameFix) || !PlainFileName(name)) {
    UIMessageWindowById(kFileTitle, kEmptyNameText, CloseParentWindowCB, CloseParentWindowCB);
    return;
  }
  const std::string path = SaveFolder() + "\\" + name + ".cam";
  // Tested before the file's existence, so a protected name is refused outright and never gets the
  // overwrite question.
  if (IsProtectedFile(path.c_str(), SaveFolder().c_str(), ProtectedCampaignNames, "cam") != 0) {
    UIMessageWindowById(kProtectedTitle, kProtectedText, CloseParentWindowCB, CloseParentWindowCB);
    return;
  }
  if (platform::fs::FileExists(path)) {
    UIMessageWindowById(kSaveTitle, kOverwriteText, SaveCampaignFile, CloseParentWindowCB);
  } else {
    // The same release event is passed on, because SaveCampaignFile ignores other events.
    SaveCampaignFile(id, event, control);
  }
  if (const auto changed = GetCampaignViewHooks().savedCampaignsChanged) changed();
}

int SaveCampaignAs(const std::string& name) {
  if (LocalSessionMadeGame()) {
    if (gCommsMgr != nullptr) gCommsMgr->SavePilotRecord(TheCampaign.CreatorId, TheCampaign.CreationStamp, TheCampaign.SaveSequence);
    ++TheCampaign.SaveSequence;
    return TheCampaign.SaveCampaign(GameType::campaign, name, 0);
  }
  // A client saves the game as its own: its session as the creator, the first save of it.
  const int32_t creator = TheCampaign.CreatorId, sequence = TheCampaign.SaveSequence;
  // SaveCampaign isn't given the creator or the sequence as arguments, so both are changed in
  // TheCampaign itself for the time of the call.
  TheCampaign.CreatorId = static_cast<int32_t>(vuLocalSession.creator);
  TheCampaign.SaveSequence = 1;
  if (gCommsMgr != nullptr) gCommsMgr->SavePilotRecord(TheCampaign.CreatorId, TheCampaign.CreationStamp, TheCampaign.SaveSequence);
  const int saved = TheCampaign.SaveCampaign(GameType::campaign, name, 0);
  // Put back whether or not the save succeeded, so the running game keeps its own values: with a
  // sequence of 7 the save is made at 1 and the campaign returns to 7.
  TheCampaign.CreatorId = creator;
  TheCampaign.SaveSequence = sequence;
  return saved;
}

void SaveCampaignFile(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  C_Window* fileWindow = screens::Find(kFileWindowID);
  if (fileWindow == nullptr) return;
  // After the overwrite question the control sits in another window, which has to be hidden as
  // well as the save window.
  if (control != nullptr && control->GetParent() != fileWindow) Hide(control->GetParent());
  Hide(fileWindow);
  // A callback receives no name, so it is read from the box again and the checks are repeated on
  // what the box holds now.
  const std::string name = TypedName();
  if (name.empty() || !PlainFileName(name)) return;
  SaveCampaignAs(name);
}

// Sets time compression back to 1 in both the game and its display, hides the whole group of the
// automatic campaign's window and shows the commit buttons again. A missing window skips only its
// own step, and the question about deleting files comes only when g_nAutoSIM isn't zero.
void EndAutoCampaignCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  SetTimeCompression(1);
  InitTimeCompressionDisplay(1);
  if (C_Window* window = screens::Find(kAutoCampaignWindow); window != nullptr && gMainHandler != nullptr) {
    gMainHandler->HideGroup(window->GetGroup());
  }
  if (C_Window* area = screens::Find(kTabArea)) {
    for (const int32_t id : kCommitButtons) screens::SetShown(area->FindControl(id), true);
    area->RefreshWindow();
  }
  if (g_nAutoSIM != 0) {
    UIMessageWindow(kFileTitle, "Do you want to delete the auto save files created by your previous auto-campaign run?",
                    DeleteAutoSaveFilesCB, CloseParentWindowCB);
  }
}

void DeleteAutoSaveFilesCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  // The pattern takes every file whose name begins with the prefix, whatever its extension, so a
  // save the player named that way is deleted too.
  for (const std::string& file : MatchingFiles(SaveFolder() + "\\" + kAutoSavePrefix + "*")) {
    const std::string path = SaveFolder() + "\\" + file;
    // A file that can't be removed is logged and the loop goes on with the rest; the question's
    // window closes either way.
    if (!platform::fs::RemoveFile(path)) LogPrint(LogCat::gui, LogLevel::warn, "%s could not be deleted", path.c_str());
  }
  CloseParentWindowCB(id, event, control);
}
