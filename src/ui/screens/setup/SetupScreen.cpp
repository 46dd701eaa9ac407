/*
 * Loads the set-up windows once, connects their controls to callbacks and moves the player between
 * pages and out of the screen. The first load hooks up each window, reads the page clusters from
 * the page buttons, adds the timers and then runs the page callback as if the first button had
 * been clicked; later loads only refill the controls. The page callback ends what belongs to the
 * old page before it shows the new cluster. OK and cancel both tear the preview down and close the
 * window group, but OK saves the controls first while cancel reloads the stored options. The
 * preview is destroyed under the lock that its drawing also takes.
 */
#include "ui/screens/setup/SetupScreen.h"

#include "app/CommandLine.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "app/Version.h"
#include "sim/input/HeadTracker.h"
#include "ui/controls/C_Custom.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/setup/AxisIndicators.h"
#include "ui/screens/setup/ControllerSetup.h"
#include "ui/screens/setup/GraphicsSetup.h"
#include "ui/screens/setup/KeyCapture.h"
#include "ui/screens/setup/KeyFileWriter.h"
#include "ui/screens/setup/KeyMappingRows.h"
#include "ui/screens/setup/KeyNames.h"
#include "ui/screens/setup/SetupLaterPages.h"
#include "ui/screens/setup/SimulationOptions.h"
#include "ui/screens/setup/SoundSetup.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kControllersPageButton = 70028, kKeyMappingPageButton = 70215;
constexpr int32_t kPreviewToggle = 70083;
constexpr int32_t kHeadTrackerToggle = 70268, kHeadTrackerLabel = 70270, kNoHeadTrackerText = 70271;
constexpr int32_t kHatIndicators[] = {70040, 70041, 70042, 70043, 70093};

struct HookRow {
  std::initializer_list<int32_t> controls;
  C_CallbackFunction callback;
};

void NothingCB(int32_t, int16_t, C_Base*) {}

// The frame's, the simulation, sound and key-mapping pages' controls. The graphics and controllers
// pages hook up their own.
const HookRow kHooks[] = {
    {{2501}, ShowControlGroupCB},
    {{80001, 80004, 502}, SetupCancelCB},
    {{16027}, SetupOkCB},
    {{70033}, SetupApplyCB},
    {{70036}, SetupLogbookCB},
    {{70004, 70005, 70029, 70028, 70215}, SetupPageCB},
    {{70031}, RealismPresetCB},
    {{70006, 70009, 70017, 70013, 70126, 70130, 70100, 70026, 70024, 70021, 70023, 70022, 70025, 70035},
     SimulationOptionCB},
    {{70060, 70062, 70064, 70076, 70066, 70068, 70070, 70074}, SoundTestCB},
    {{70059, 70061, 70063, 70075, 70065, 70067, 70069, 70073, 70071, 70147}, VolumeSliderCB},
    {{70203}, OwnChatterCB},
    {{70204}, MenuChatterCB},
    {{70110}, NothingCB},
    {{70125}, SaveKeyFileCB},
    {{70057}, LoadKeyFileCB},
    {{70222}, AssignKeyCB},
    {{70227}, ClearKeyCB},
    {{70223}, CancelKeyCB},
    {{kKeyRowButton}, SelectKeyRowCB},
    {{kAdvancedGraphicsClose}, CloseAdvancedGraphicsCB},
};

NamedCriticalSection* gSetupCrit = nullptr;

C_Window* SetupWindow() { return screens::Find(kSetupWindowID); }

void SetState(C_Window* window, int32_t id, int16_t state) {
  C_Base* control = window != nullptr ? window->FindControl(id) : nullptr;
  if (control == nullptr) return;
  control->SetState(state);
  control->Refresh();
}

// The sound page's timer control, in the sound page's cluster: every 100 ticks the tests talk.
void MakeSoundTimer(C_Window& window) {
  auto* timer = new C_Custom();
  timer->Setup(C_DONT_CARE, C_TYPE_TIMER);
  // The cluster comes from SetupState().pages, so ReadPageClusters must have run before this;
  // HookupSetupControls sees to that during the load.
  timer->SetCluster(SetupState().pages[2]);
  timer->SetUserNumber(4, kSoundTestTicks);
  timer->SetUserNumber(5, kSoundTestTicks);
  timer->SetTimerCallback([](int32_t, int16_t, C_Base* control) { CountdownTimerCallback(control); });
  timer->SetRefreshCallback(SoundTestTimerCB);
  // The window takes the timer over only when AddControl succeeds; otherwise nothing else holds it
  // and it is deleted here.
  if (!window.AddControl(timer)) delete timer;
}

// A page button that is missing leaves its entry as it was, 0 on the first load.
void ReadPageClusters(C_Window& window) {
  SetupScreenState& state = SetupState();
  for (int page = 0; page < kSetupPageCount; ++page) {
    if (const C_Base* button = window.FindControl(kSetupPageButtons[page])) state.pages[page] = button->GetUserNumber(0);
  }
  // The controllers button names the key-mapping page too until its own button gives it.
  if (window.FindControl(kKeyMappingPageButton) == nullptr) state.pages[4] = state.pages[3];
}

// A button with the user numbers 3, 1, 2, 0 hides clusters 1 and 2 and then shows 3. Hiding comes
// first, so the page's own cluster ends up shown even if it is also in the hide list. The loop
// stops at 31 if no 0 ends the list.
void ShowPageCluster(C_Window& window, const C_Base& button) {
  for (int index = 1; index < 32; ++index) {
    const int32_t hidden = button.GetUserNumber(index);
    if (hidden == 0) break;
    window.HideCluster(hidden);
  }
  SetupState().currentPage = button.GetUserNumber(0);
  window.ShowCluster(SetupState().currentPage);
}

// The output thread draws the preview inside the same lock, so the view cannot vanish in the
// middle of a draw. The toggle is then set to 0 to match the state without a preview.
void EndPreview(C_Window& window) {
  EnterNamedCriticalSection(gSetupCrit);
  DestroySetupPreview();
  LeaveNamedCriticalSection(gSetupCrit);
  SetState(&window, kPreviewToggle, 0);
}

}  // namespace

SetupScreenState& SetupState() {
  static SetupScreenState state;
  return state;
}

NamedCriticalSection* SetupCrit() { return gSetupCrit; }

const char* SetupVersionText() { return kVersionText; }

void LoadSetupScreen() { LoadSetupWindows(); }

void LoadSetupWindows() {
  SetupScreenState& state = SetupState();
  // A later opening: the windows and hooks still exist, so only the controls are refilled. If the
  // key file could not be loaded into the list before, it is tried again once the window is there.
  if (gScreenLoaded[kSetupLoaded] != 0) {
    SetupControlsFromOptions();
    if (state.keyReloadPending && SetupWindow() != nullptr) {
      ReloadKeyMapping(gPlayerOptions.KeyFile, 1);
      state.keyReloadPending = false;
    }
    return;
  }
  // Returning here leaves the loaded counter untouched, so the next opening tries the whole load
  // again.
  if (gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "st_res.lst" : "st_art.lst");
  gMainParser->LoadSoundList("st_snd.lst");
  if (gMainParser->LoadWindowList("st_scf.lst") != 0) {
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) HookupSetupControls(id);
  }
  // This must follow the hook-up loop, which has filled the page clusters that the sound timer and
  // the page callback read.
  if (C_Window* window = SetupWindow()) {
    MakeControllerTimer(*window);
    MakeKeyMappingTimer(*window);
    MakeSoundTimer(*window);
    StoreAxisIndicatorGeometry(*window);
    DrawControllerPage(*window);
    if (C_Base* first = window->FindControl(kSetupPageButtons[0])) {
      // As a click would, the first page's button is the one pressed of the page buttons.
      for (const int32_t id : kSetupPageButtons) SetState(window, id, id == kSetupPageButtons[0] ? 1 : 0);
      // Going through the real callback sets currentPage and hides the other pages' clusters
      // exactly as a click does, so there is no second copy of that logic to keep in step.
      SetupPageCB(kSetupPageButtons[0], C_TYPE_LMOUSEUP, first);
    }
  }
  BuildKeyNames();
  SetupControlsFromOptions();
  state.keyReloadPending = !LoadKeyMappingList(gPlayerOptions.KeyFile);
  // Counted only at the end, because the test at the top takes any value but 0 as a finished load.
  ++gScreenLoaded[kSetupLoaded];
}

int HookupSetupControls(int32_t windowId) {
  C_Window* window = screens::Find(windowId);
  if (window == nullptr) return 0;
  // The table is tried on each window of the list, and IDs that a window does not have are
  // skipped. A new control therefore needs only a row here, whichever window holds it.
  for (const HookRow& row : kHooks) {
    for (const int32_t id : row.controls) {
      if (C_Base* control = window->FindControl(id)) control->SetCallback(row.callback);
    }
  }
  if (windowId == kSetupWindowID) {
    ReadPageClusters(*window);
    HookupGraphicsControls(*window);
    HookupControllerControls(*window);
    window->SetKeyHook(KeyMapKeyboardCB);
  }
  return 1;
}

void CleanupSetupScreen() {
  FreeSetupPreviewObjects();
  EnterNamedCriticalSection(gSetupCrit);
  DestroySetupPreview();
  LeaveNamedCriticalSection(gSetupCrit);
  // A preview draw that took the lock before the destruction finishes before we go on. The lock
  // itself stays: the output thread may still be about to take it.
  EnterNamedCriticalSection(gSetupCrit);
  LeaveNamedCriticalSection(gSetupCrit);
}

// Calls after the first do nothing, so each filling of the controls may call it.
void EnsureSetupCrit() {
  if (gSetupCrit == nullptr) gSetupCrit = CreateNamedCriticalSection("SetupCrit");
}

void ShowHeadTrackerControls(C_Window* window, bool controllersPage) {
  if (window == nullptr) return;
  const bool tracker = HeadTrackerOn();
  // On the other pages controllersPage is false, which hides the toggle, the label and the text
  // alike.
  screens::Show(window->FindControl(kHeadTrackerToggle), tracker && controllersPage);
  screens::Show(window->FindControl(kHeadTrackerLabel), tracker && controllersPage);
  screens::Show(window->FindControl(kNoHeadTrackerText), !tracker && controllersPage);
}

void SetupPageCB(int32_t id, int16_t event, C_Base* control) {
  C_Window* window = SetupWindow();
  if (!screens::Released(event) || control == nullptr || window == nullptr) return;
  // Key capture, preview and sound tests belong to the page being left, so they end before the
  // clusters change. This happens even when the button of the current page is pressed again.
  EndKeyCaptureForPageSwitch();
  EndPreview(*window);
  StopSoundTests(window);
  SetupSoundControls(window);
  ShowPageCluster(*window, *control);
  const bool controllers = id == kControllersPageButton;
  if (controllers) UpdateAxisIndicators(*window);
  ShowHeadTrackerControls(window, controllers);
  const bool hat = MainStickHasHat();
  const SetupScreenState& state = SetupState();
  // These tests compare clusters, not button IDs. If the key-mapping button is missing, pages[4]
  // equals pages[3] and both branches run for the controllers page. They come after
  // ShowPageCluster so that its change to the whole cluster does not undo the choice for single
  // controls.
  if (state.currentPage == state.pages[4]) ShowKeyRowSeparators();
  if (state.currentPage == state.pages[3]) {
    for (const int32_t indicator : kHatIndicators) screens::Show(window->FindControl(indicator), hat);
  }
  window->RefreshWindow();
}

void SetupApplyCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  SaveSetupOptions();
  UpdateCommitButtons();
}

// The controls are saved before the clean-up and the closing of the window. OK is not refused when
// the rules are broken: the choices are saved as they stand, and online ComplyWithRules then works
// on the options, which are saved a second time.
void SetupOkCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  C_Window* window = SetupWindow();
  SaveSetupOptions();
  StopSoundTests(window);
  SetupSoundControls(window);
  UpdateCommitButtons();
  CleanupSetupScreen();
  SetState(window, kPreviewToggle, 0);
  CloseWindowGroupCB(id, event, control);
  if (const RulesClass* rules = SetupOnline() ? SetupOnlineRules() : nullptr) {
    gPlayerOptions.ComplyWithRules(*rules);
    gPlayerOptions.SaveOptions(LogBook.Callsign);
  }
}

void SetupCancelCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  C_Window* window = SetupWindow();
  CleanupSetupScreen();
  StopSoundTests(window);
  // The stored options must be back before ReloadKeyMapping below, which takes the key file's name
  // from them. Otherwise the file chosen in the abandoned session would be loaded.
  gPlayerOptions.LoadOptions(LogBook.OptionsFile);
  SetupSoundControls(window);
  SetState(window, kPreviewToggle, 0);
  ReloadKeyMapping(gPlayerOptions.KeyFile, 1);
  CloseWindowGroupCB(id, event, control);
}

void SetupLogbookCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  SetupSoundControls(SetupWindow());
  LogbookCB(id, event, control);
}
