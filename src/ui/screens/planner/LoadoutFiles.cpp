/*
 * Saves the current aircraft's loadout to a small file and loads one back onto the selected
 * aircraft. Both ways start with a button that opens the shared file window and gives it the
 * callback for the next step. Loading reads and checks the record, applies it to the working copy
 * and rebuilds the models and the grid. Saving checks the name, asks before replacing an existing
 * file, and then writes. No step passes the name on: each reads it again from the file window's
 * edit box, so that box must keep its text until the last step is done.
 */
#include "ui/screens/planner/LoadoutFiles.h"

#include <vector>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "platform/ByteCursor.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_EditBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/planner/HardpointModels.h"
#include "ui/screens/planner/MunitionsGrid.h"
#include "ui/screens/planner/MunitionsWindow.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kMunitionsWindow = 16000, kFileWindow = 500, kNameBox = 501;
constexpr int32_t kLoadTitle = 231, kSaveTitle = 232, kOverwriteText = 241, kFileTitle = 243, kEmptyNameText = 514;

// A missing box or a null text gives an empty name, which LoadoutFilePath turns into an empty
// path.
std::string TypedName() {
  const auto* box = dynamic_cast<const C_EditBox*>(screens::Find(kFileWindow, kNameBox));
  return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}

std::string Pattern() { return gFolders.campaignSave + "\\*.str"; }

void HideFileWindow() {
  if (C_Window* window = screens::Find(kFileWindow); window != nullptr && gMainHandler != nullptr) {
    gMainHandler->HideWindow(window);
  }
}

// The new loadout's models on every selected aircraft, the grid again.
void RefreshModels() {
  C_Window* window = screens::Find(kMunitionsWindow);
  MunitionsWorkingCopy& copy = MunitionsCopy();
  if (window == nullptr) return;
  // Held until the function returns, so the models, the grid and the texts change under one lock.
  const C_WindowLock hold(window);
  for (int i = 0; i < copy.aircraftCount; ++i) {
    if (!copy.selected[i]) continue;
    // Aircraft that are not selected keep their models. Hardpoint 0 is skipped, as
    // ResolveHardpointModel has no model for it.
    for (int h = 1; h < copy.hardpoints; ++h) copy.models[i][h] = ResolveHardpointModel(i, h);
  }
  AttachPreviewModels();
  BuildMunitionsGrid(window, 1, false);
  RefreshMunitionsTexts(window, false);
  window->RefreshWindow();
}

void SaveTyped() {
  const MunitionsWorkingCopy& copy = MunitionsCopy();
  const int current = copy.CurrentAircraft();
  const std::string path = LoadoutFilePath(gFolders.campaignSave, TypedName());
  // A negative index means there is no current aircraft, hence no loadout to write.
  if (current < 0 || path.empty()) return;
  if (!WriteLoadoutFile(path, copy.loadout[current])) {
    LogPrint(LogCat::gui, LogLevel::warn, "the loadout could not be written to %s", path.c_str());
  }
}

}  // namespace

std::string LoadoutFilePath(const std::string& folder, const std::string& name) {
  // Two dots are refused anywhere in the name, so "a..b" fails too, while a single dot is fine:
  // "cas.v2" in folder "save" becomes "save\cas.v2.str".
  if (name.empty() || name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos) {
    return "";
  }
  return folder + "\\" + name + ".str";
}

LoadoutReadResult ReadLoadoutFile(const std::string& path, LoadoutStruct& loadout) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  // Asks for one record's length. The file's full size is not compared with it, so a longer file
  // is not refused for its length.
  if (!platform::fs::ReadFileStart(path, LoadoutStruct::kRecordSize, bytes, size)) return LoadoutReadResult::missing;
  // A record is 16 * 2 + 16 = 48 bytes; a file of 47 is too short.
  if (bytes.size() < static_cast<size_t>(LoadoutStruct::kRecordSize)) return LoadoutReadResult::tooShort;
  platform::ByteReader in(bytes.data(), bytes.size());
  // Decoded into a local record and copied only at the end, so the caller's loadout is unchanged
  // unless the result is ok.
  LoadoutStruct read;
  if (!platform::DecodeWhole(read, in)) return LoadoutReadResult::tooShort;
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    // Id and count are cleared together, so no count is left behind for a weapon that is gone. Id
    // 0 already means empty and needs no lookup.
    if (read.WeaponID[h] != 0 && WeaponClass(read.WeaponID[h]) == nullptr) {
      read.WeaponID[h] = 0;
      read.WeaponCount[h] = 0;
    }
  }
  loadout = read;
  return LoadoutReadResult::ok;
}

bool WriteLoadoutFile(const std::string& path, const LoadoutStruct& loadout) {
  uint8_t bytes[LoadoutStruct::kRecordSize] = {};
  platform::ByteWriter out(bytes, sizeof bytes);
  // Encoding is finished in memory before the file is touched, so a record that fails to encode
  // leaves an existing file as it was.
  if (!platform::EncodeWhole(loadout, out)) return false;
  return platform::fs::ReplaceFile(path, bytes, sizeof bytes);
}

void OpenLoadLoadoutCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  OpenLoadFileWindow(kLoadTitle, Pattern().c_str(), nullptr, LoadLoadoutFileCB, CloseParentWindowCB);
}

void LoadLoadoutFileCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  const std::string path = LoadoutFilePath(gFolders.campaignSave, TypedName());
  LoadoutStruct loadout;
  // A refused or empty name counts as a missing file.
  const LoadoutReadResult result = path.empty() ? LoadoutReadResult::missing : ReadLoadoutFile(path, loadout);
  if (result == LoadoutReadResult::tooShort) {
    UIMessageWindowById(kLoadTitle, kOverwriteText, CloseParentWindowCB, nullptr);
    LogPrint(LogCat::gui, LogLevel::warn, "%s is no loadout file: shorter than %d bytes", path.c_str(),
             LoadoutStruct::kRecordSize);
    return;
  }
  // A missing file ends here without a message. The file window is still open, so another name can
  // be typed, and the working copy has not been touched.
  if (result != LoadoutReadResult::ok) return;
  HideFileWindow();
  // The order matters: the loadout goes into the working copy first, then the models are worked
  // out from it.
  ApplyLoadoutTemplate(loadout);
  RefreshModels();
}

void OpenSaveLoadoutCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  const std::string pattern = g_bEmptyFilenameFix ? Pattern() : std::string("*.str");
  OpenSaveFileWindow(kSaveTitle, pattern.c_str(), nullptr, ConfirmSaveLoadoutCB, CloseParentWindowCB, "");
}

void ConfirmSaveLoadoutCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  const std::string name = TypedName();
  // With the setting off, an empty name is caught by the path test below, which shows the same
  // message.
  if (name.empty() && g_bEmptyFilenameFix) {
    UIMessageWindowById(kFileTitle, kEmptyNameText, CloseParentWindowCB, nullptr);
    return;
  }
  const std::string path = LoadoutFilePath(gFolders.campaignSave, name);
  if (path.empty()) {
    UIMessageWindowById(kFileTitle, kEmptyNameText, CloseParentWindowCB, nullptr);
    return;
  }
  if (platform::fs::FileExists(path)) {
    // The save is now up to the question window's callback, which reads the name from the still
    // open file window.
    UIMessageWindowById(kSaveTitle, kOverwriteText, SaveLoadoutFileCB, CloseParentWindowCB);
    return;
  }
  // The event is passed on because SaveLoadoutFileCB makes its own test for the button release.
  SaveLoadoutFileCB(id, event, control);
}

void SaveLoadoutFileCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  // Reached either from the question window or directly from ConfirmSaveLoadoutCB; the id of the
  // control's parent window tells the two apart below.
  SaveTyped();
  // From the question window: that window goes as well.
  if (control != nullptr && control->GetParent() != nullptr && control->GetParent()->GetID() == kMessageWindowID &&
      gMainHandler != nullptr) {
    gMainHandler->HideWindow(control->GetParent());
  }
  HideFileWindow();
}
