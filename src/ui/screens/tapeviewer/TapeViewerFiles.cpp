// The tape viewer's files: a tape loaded from the file window, its lists filled, and the tape
// saved under another name in the recording folder.
#include <strings.h>

#include <vector>

#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/shared/MissionEvents.h"
#include "ui/screens/tapeviewer/TapeViewerScreen.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Loads a tape chosen in the file window, fills the viewer's lists from it, and saves the loaded
// tape under a new name. A typed name passes through PlainTapeName and TypedTapeName before it
// becomes a file name. Loading and saving both lower the running flag at the start, raise it again
// on the way out, and hold the view window's lock while the tape is exchanged. A save copies the
// file and then goes on with the copy at the same place in the tape.
constexpr int32_t kNameBox = 501, kTapeNameText = 200148, kSaveTitle = 240, kFileTitle = 243, kOverwriteText = 241,
                  kBadNameText = 514;
constexpr int32_t kCameraModeList = 200024, kCameraList = 200007, kTargetList = 200011, kSlider = 200022;
constexpr int32_t kViewCluster = 200, kEmptyCluster = 100;

// A missing box and a box without text both give an empty string, so callers handle one case only.
std::string Typed() {
  const auto* box = dynamic_cast<const C_EditBox*>(screens::Find(kFileWindowID, kNameBox));
  return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}

std::string TapePath(const std::string& file) { return gFolders.acmibin + "\\" + file; }

void Show(C_Window* window) {
  if (window == nullptr || gMainHandler == nullptr) return;
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

void Hide(C_Window* window) {
  if (window != nullptr && gMainHandler != nullptr) gMainHandler->HideWindow(window);
}

void ShowTapeName(const std::string& name) {
  if (auto* text = dynamic_cast<C_Text*>(screens::Find(kTapeTitleWindow, kTapeNameText))) {
    text->SetText(name.c_str());
    text->Refresh();
  }
}

// Needs a loaded tape in gACMIView. Both lists are emptied first, or a second load would add to
// the names of the first.
void FillObjectLists() {
  auto* cameras = dynamic_cast<C_ListBox*>(screens::Find(kTapeControlWindow, kCameraList));
  auto* targets = dynamic_cast<C_ListBox*>(screens::Find(kTapeControlWindow, kTargetList));
  if (cameras != nullptr) cameras->RemoveAllItems();
  if (targets != nullptr) targets->RemoveAllItems();
  // Ids run from 1 over the named labels only: of four labels with the second nameless, the ids
  // are 1, -1, 2 and 3. Both lists use the same ids, so the one stored in the label finds its item
  // in either.
  int32_t next = 1;
  for (int i = 0; i < gACMIView->LabelCount(); ++i) {
    if (gACMIView->Label(i)->name[0] == '\0') {
      gACMIView->SetLabelId(i, -1);
      continue;
    }
    // The text shown is the one SetLabelId returns for the new id, not the name read above, so
    // this call must come before the items are added.
    const char* name = gACMIView->SetLabelId(i, next);
    if (cameras != nullptr) cameras->AddItem(next, C_TYPE_ITEM, name);
    if (targets != nullptr) targets->AddItem(next, C_TYPE_ITEM, name);
    ++next;
  }
  for (C_ListBox* list : {cameras, targets}) {
    if (list == nullptr) continue;
    list->SortItems();
    list->Refresh();
  }
}

void SelectCameraMode() {
  auto* list = dynamic_cast<C_ListBox*>(screens::Find(kTapeControlWindow, kCameraModeList));
  const int32_t mode = TheTapeViewer().options.cameraMode;
  if (list == nullptr) {
    // Without the list the mode goes straight to the view, since there is no callback to carry it
    // there.
    gACMIView->SetCameraMode(mode);
    return;
  }
  list->SetValue(mode);
  list->Refresh();
  // The list's callback is run by hand as if the user had chosen the item. With CameraModeCB
  // installed, this sets the view's mode and shows the clusters that belong to it.
  if (list->GetCallback() != nullptr) list->GetCallback()(kCameraModeList, C_TYPE_SELECT, list);
}

void FillEvents() {
  int32_t count = 0;
  const uint8_t* events = gACMIView->Tape()->GetTextEvents(&count);
  // The size in bytes is the count times the record size; a null pointer or a count of zero or
  // less gives 0 bytes.
  const size_t bytes = events != nullptr && count > 0 ? static_cast<size_t>(count) * kTapeEventRecordSize : 0;
  ShowEventRecords(screens::Find(kTapeControlWindow), events, bytes, count);
}

bool CopyTape(const std::string& from, const std::string& to) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  // A read whose length differs from the reported size counts as a failure, so a partial tape is
  // not written to the target.
  if (!platform::fs::ReadFileStart(from, SIZE_MAX, bytes, size) || bytes.size() != size) return false;
  return platform::fs::ReplaceFile(to, bytes.data(), bytes.size());
}

}  // namespace

// Accepts an empty name; callers test for that separately. Single dots are allowed, but two in a
// row are refused.
bool PlainTapeName(const std::string& name) {
  return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

std::string TypedTapeName(const std::string& typed) {
  if (!PlainTapeName(typed)) return {};
  // The name ends at the first dot: "night.raid.vhs" gives "night" and ".vhs" gives an empty name.
  // Without a dot the whole text is kept.
  return typed.substr(0, typed.find('.'));
}

// Copies the stored options into the tape now loaded. It is called after each successful opening
// here, because the options live in the viewer's state and not in the tape.
void ApplyTapeOptions() {
  ACMITapePlayer* tape = gACMIView != nullptr ? gACMIView->Tape() : nullptr;
  if (tape == nullptr) return;
  const TapeViewerOptions& o = TheTapeViewer().options;
  tape->SetWingTrailLength(o.wingTrailLength);
  tape->SetWingTrails(o.wingTrails);
  tape->SetObjectScale(o.objectScale);
}

void LoadTape(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  C_Window* view = screens::Find(kTapeViewWindow);
  if (view == nullptr || gACMIView == nullptr) return;
  TapeViewerState& state = TheTapeViewer();
  // Each return from here on must set this back to 1, or the viewer would stay halted.
  state.running = 0;
  const std::string typed = Typed();
  // A name with a folder in it could reach outside the recording folder: refused.
  if (!PlainTapeName(typed)) {
    UIMessageWindowById(kFileTitle, kBadNameText, CloseParentWindowCB, CloseParentWindowCB);
    state.running = 1;
    return;
  }
  const std::string name = TypedTapeName(typed);
  if (name.empty()) {
    state.running = 1;
    return;
  }
  const std::string file = name + ".vhs";
  {
    // The lock covers only the exchange of the tape and the filling of the lists; the block ends
    // before the windows are shown and hidden.
    C_WindowLock lock(view);
    gACMIView->ReleaseTape(false);
    // The former tape has already been released, so a failed load leaves the viewer without one.
    // The file window stays open for another choice.
    if (gACMIView->InitACMIFile(file.c_str(), false) == 0) {
      gACMIView->ReleaseTape(false);
      state.running = 1;
      return;
    }
    ApplyTapeOptions();
    state.currentTape = file;
    ShowTapeName(file);
    SelectCameraMode();
    FillObjectLists();
    FillEvents();
  }
  Hide(screens::Find(kFileWindowID));
  Show(screens::Find(kTapeControlWindow));
  Show(screens::Find(kTapeTitleWindow));
  view->ShowCluster(kViewCluster);
  view->HideCluster(kEmptyCluster);
  Show(view);
  view->RefreshWindow();
  state.running = 1;
}

void OpenTapeSaveWindow() {
  const std::string pattern = gFolders.acmibin + "\\*.vhs";
  SetFileListMenuCallback(DeleteVhsFileCB);
  OpenSaveFileWindow(kSaveTitle, pattern.c_str(), nullptr, TapeSaveCheckCB, CloseWindowGroupCB, "");
}

void TapeSaveCheckCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  const std::string typed = Typed();
  // Empty text is refused only when g_bEmptyFilenameFix is on. Otherwise it goes on to SaveTapeAs,
  // which closes the file window and saves nothing.
  if ((typed.empty() && g_bEmptyFilenameFix) || !PlainTapeName(typed)) {
    UIMessageWindowById(kFileTitle, kBadNameText, CloseParentWindowCB, CloseParentWindowCB);
    return;
  }
  const std::string name = TypedTapeName(typed);
  if (!name.empty() && platform::fs::FileExists(TapePath(name + ".vhs"))) {
    // Here SaveTapeAs becomes the message's confirm callback, so it may be called from the message
    // window as well as directly.
    UIMessageWindowById(kFileTitle, kOverwriteText, SaveTapeAs, CloseParentWindowCB);
  } else {
    SaveTapeAs(id, event, control);
  }
}

void SaveTapeAs(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  C_Window* view = screens::Find(kTapeViewWindow);
  C_Window* fileWindow = screens::Find(kFileWindowID);
  if (view == nullptr || fileWindow == nullptr || gACMIView == nullptr || gACMIView->Tape() == nullptr) return;
  TapeViewerState& state = TheTapeViewer();
  state.running = 0;
  // When the call comes from the overwrite question, the control belongs to the message window,
  // which must be hidden too.
  if (control != nullptr && control->GetParent() != fileWindow) Hide(control->GetParent());
  Hide(fileWindow);
  // The name is read from the box again, because a callback from the message window brings no name
  // with it.
  const std::string name = TypedTapeName(Typed());
  if (name.empty()) {
    state.running = 1;
    return;
  }
  const std::string file = name + ".vhs";
  const std::string current = gACMIView->TapeName();
  // The tape under its own name: copying the mapped file onto itself would truncate it.
  if (strcasecmp(file.c_str(), current.c_str()) == 0) {
    // The comparison ignores case, so typing TAPE1 while Tape1.vhs is loaded ends here.
    state.running = 1;
    return;
  }
  C_WindowLock lock(view);
  // The place is taken from the slider before the tape is released and given to the reopened tape
  // below.
  float fraction = 0.0f;
  if (auto* slider = dynamic_cast<C_Slider*>(screens::Find(kTapeViewWindow, kSlider))) {
    const int32_t range = slider->GetSliderMax() - slider->GetSliderMin();
    if (range > 0) fraction = static_cast<float>(slider->GetSliderX() - slider->GetSliderMin()) / static_cast<float>(range);
  }
  gACMIView->Tape()->Stop();
  // The tape is released before the copy and opened again after it, all under the lock, so the
  // frame timer does not meet a half-exchanged tape.
  gACMIView->ReleaseTape(true);
  if (!CopyTape(TapePath(current), TapePath(file))) {
    LogPrint(LogCat::general, LogLevel::warn, "Tape viewer: could not copy %s to %s\n", current.c_str(), file.c_str());
  }
  const bool saved = gACMIView->InitACMIFile(file.c_str(), true) != 0;
  // If the new file does not open, the viewer goes back to the tape it had.
  if (!saved) gACMIView->InitACMIFile(current.c_str(), true);
  // Opening the old tape can fail as well, so the player is checked before it is used.
  if (ACMITapePlayer* tape = gACMIView->Tape()) tape->SeekFraction(fraction);
  ApplyTapeOptions();
  ShowTapeName(gACMIView->TapeName());
  state.running = 1;
}
