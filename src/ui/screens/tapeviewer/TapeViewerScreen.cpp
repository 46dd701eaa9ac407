/*
 * Opens, runs and closes the screen that plays a recorded tape. Opening loads the window list,
 * makes the shared ACMIView if there is none and asks for a tape through the load window. Two
 * custom controls on the view window carry the playback: one refreshes and draws the picture, the
 * other advances the tape and brings the slider, time text and event list up to date. Closing
 * clears the running flag, deletes the view under the window's lock, then sets the flag again for
 * the next opening.
 */
#include "ui/screens/tapeviewer/TapeViewerScreen.h"

#include <cmath>
#include <cstdio>

#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "app/GlobalSettings.h"
#include "graphics/loader/Loader.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kViewCluster = 200;
constexpr int32_t kCloseButton = 200122, kSlider = 200022, kTimeText = 200002, kPlayGroup = 200001;
constexpr int32_t kEventListClient = 0;
constexpr int32_t kLoadTitle = 239;
constexpr int kFrameTimerPeriod = 10;

// Timer half of the drawing control: it draws nothing itself, but marks the control ready and
// refreshes its client area, leaving the 3D work to DrawViewCB.
void DrawReadyCB(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  control->SetReady(1);
  if (control->GetParent() != nullptr) control->GetParent()->RefreshClient(control->GetClient());
}

void DrawViewCB(int32_t, int16_t, C_Base*) {
  if (gACMIView != nullptr && gACMIView->TapeLoaded()) gACMIView->Draw();
}

// Both controls fill client area 0 and share one cluster, so closing can hide the pair with a
// single HideCluster call.
C_Custom* ViewControl(const C_Window& window, bool drawing) {
  auto* control = new C_Custom();
  control->Setup(C_DONT_CARE, C_TYPE_CUSTOM);
  control->SetClient(0);
  if (const platform::Rect* area = window.ClientRect(0)) {
    control->SetXYWH(0, 0, area->right - area->left, area->bottom - area->top);
  }
  control->SetCluster(kViewCluster);
  control->SetFlagBitOn(C_BIT_INVISIBLE);
  if (drawing) {
    control->SetTimerCallback(DrawReadyCB);
    control->SetDrawCallback(DrawViewCB);
  } else {
    control->SetUserNumber(4, kFrameTimerPeriod);
    control->SetTimerCallback(TapeViewerFrameCB);
  }
  return control;
}

void ShowTime(float t) {
  // The cast gives null for a missing control as well as for one of another type, so either way
  // the time is simply not shown.
  if (auto* text = dynamic_cast<C_Text*>(screens::Find(kTapeViewWindow, kTimeText))) {
    text->SetText(TapeTimeText(t).c_str());
    text->Refresh();
  }
}

// The event list's first line at or after the time stands at the top.
void ScrollEvents(float seconds) {
  C_Window* window = screens::Find(kTapeControlWindow);
  if (window == nullptr) return;
  // Event lines keep their time in milliseconds in user number 0, so 12.5 seconds is compared as
  // 12500.
  const float ms = seconds * 1000.0f;
  int32_t top = -1;
  for (C_Window::ControlEntry* e = window->GetControlList(); e != nullptr; e = e->next) {
    C_Base* line = e->control;
    if (line == nullptr || line->GetClient() != kEventListClient || (line->GetFlags() & C_BIT_REMOVE) == 0) continue;
    // The smallest Y wins, so the order of the control list does not matter. When no line is late
    // enough, top stays -1 and the list keeps its scroll position.
    if (static_cast<float>(line->GetUserNumber(0)) >= ms && (top < 0 || line->GetY() < top)) top = line->GetY();
  }
  if (top >= 0) window->SetClientScrollY(top, kEventListClient);
}

}  // namespace

TapeViewerState& TheTapeViewer() {
  static TapeViewerState state;
  return state;
}

// Hours, minutes, seconds and hundredths: 3725.5 gives 62 whole minutes, 5 seconds and 372550 -
// 372500 = 50 hundredths, so "01:02:05:50".
std::string TapeTimeText(float t) {
  const int minutes = static_cast<int>(t / 60.0f);
  const int seconds = static_cast<int>(std::fmod(t, 60.0f));
  const int hundredths = static_cast<int>(std::floor(t * 100.0f) - std::floor(t) * 100.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", minutes / 60, minutes % 60, seconds, hundredths);
  return text;
}

// Maps the elapsed share of the tape onto the slider's range, cutting off the fraction. With start
// 100, total 50 and a range of 0 to 200, now = 125 gives 200 * 25 / 50 = 100. The result is not
// clamped: a time past the end gives a position above the maximum.
int32_t TapeSliderPosition(float now, float start, float total, int32_t minimum, int32_t maximum) {
  // A tape of no length has no position along the slider: it stays at its minimum.
  if (!(total > 0.0f)) return minimum;
  const float range = static_cast<float>(maximum - minimum);
  return minimum + static_cast<int32_t>(range * (now - start) / total);
}

void RegisterTapeViewer() {
  // The current hooks are read first and written back whole, so those set by other screens
  // survive.
  MenuScreenHooks hooks = GetMenuScreenHooks();
  hooks.tapeViewerButton = ACMIViewerButtonCB;
  hooks.closeTapeViewerIfOpen = CloseOpenTapeViewer;
  SetMenuScreenHooks(hooks);
}

void ACMIViewerButtonCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  OpenTapeViewerScreen();
}

void LoadTapeViewerLists() {
  if (gScreenLoaded[kTapeViewerLoaded] != 0 || gMainParser == nullptr) return;
  // Set before loading, so the lists are read at most once. Without a parser the flag stays clear
  // and a later call tries again.
  gScreenLoaded[kTapeViewerLoaded] = 1;
  gMainParser->LoadImageList("ac_art.lst");
  gMainParser->LoadSoundList("ac_snd.lst");
  if (gMainParser->LoadWindowList("ac_scf.lst") != 0) {
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
      HookupTapeViewerWindow(id);
    }
  }
}

// The caller chooses what cancelling does: OpenTapeViewerScreen passes CloseTapeViewer, so backing
// out of that first choice leaves the screen.
void OpenTapeLoadWindow(C_CallbackFunction cancel) {
  const std::string pattern = gFolders.acmibin + "\\*.vhs";
  SetFileListMenuCallback(DeleteVhsFileCB);
  OpenLoadFileWindow(kLoadTitle, pattern.c_str(), nullptr, LoadTape, cancel);
}

void OpenTapeViewerScreen() {
  CloseRenderWindows(kTapeTitleWindow);
  TheTapeViewer().options.wingTrailLength = 100;
  // Must come before the Find below, because the view window comes from these lists.
  LoadTapeViewerLists();
  C_Window* window = screens::Find(kTapeViewWindow);
  if (gACMIView == nullptr && window != nullptr) {
    // The options live in the viewer state and outlast any one view, so a new view has to be given
    // them again.
    const TapeViewerOptions& o = TheTapeViewer().options;
    gACMIView = new ACMIView();
    gACMIView->SetWireFrame(o.wireFrame);
    ACMIView::SetDropLines(o.dropLines);
    gACMIView->SetTargetLines(o.targetLines);
    gACMIView->Setup(window);
  }
  OpenTapeLoadWindow(CloseTapeViewer);
}

void HookupTapeViewerControls(C_Window* window);

void HookupTapeViewerWindow(int32_t id) {
  C_Window* window = screens::Find(id);
  if (window == nullptr) return;
  HookupTapeViewerControls(window);
  if (id == kTapeViewWindow) {
    window->AddControl(ViewControl(*window, true));
    window->AddControl(ViewControl(*window, false));
  }
}

void CloseTapeViewer(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  C_Window* view = screens::Find(kTapeViewWindow);
  if (view == nullptr) return;
  TapeViewerState& state = TheTapeViewer();
  {
    C_WindowLock lock(view);
    // Cleared before the view is touched, so a frame callback that starts from here on returns
    // early.
    state.running = 0;
    if (control != nullptr && control->GetParent() != nullptr && gMainHandler != nullptr) {
      gMainHandler->HideWindow(control->GetParent());
    }
    view->HideCluster(kViewCluster);
    if (gACMIView != nullptr) {
      gACMIView->ReleaseTape(false);
      gACMIView->Cleanup();
      delete gACMIView;
      // DrawViewCB, the frame callback and CloseOpenTapeViewer all take null to mean that no view
      // is open.
      gACMIView = nullptr;
    }
  }
  if (control != nullptr && control->GetParent() != nullptr && gMainHandler != nullptr) {
    gMainHandler->HideGroup(control->GetParent()->GetGroup());
  }
  ShowMainScreenWhenLeft();
  // Playback is allowed again for the next opening; until then the null view keeps the frame
  // callback idle.
  state.running = 1;
}

// Closes as if the close button had been released, so both ways out share one path. Without the
// button a null control is passed: the view is still deleted, but no window or group is hidden
// through it.
void CloseOpenTapeViewer() {
  if (gACMIView == nullptr) return;
  if (C_Base* close = screens::Find(kTapeTitleWindow, kCloseButton)) {
    CloseTapeViewer(80001, C_TYPE_LMOUSEUP, close);
  } else {
    CloseTapeViewer(80001, C_TYPE_LMOUSEUP, nullptr);
  }
}

void TapeViewerFrameCB(int32_t, int16_t, C_Base* control) {
  TapeViewerState& state = TheTapeViewer();
  ACMIView* view = gACMIView;
  if (state.running == 0 || view == nullptr || !view->TapeLoaded()) return;
  view->Update();
  // Blocks until the loader is idle, so loading queued by then is finished before the refresh
  // below asks for a new picture.
  TheLoader.WaitForIdle();
  ACMITapePlayer& tape = *view->Tape();
  // While the user drags the slider, its position and the time text are left alone, or the tape
  // would pull them back on every tick.
  if (!state.dragging) {
    ShowTime(tape.Now() - tape.Header().timeOrigin);
    if (auto* slider = dynamic_cast<C_Slider*>(screens::Find(kTapeViewWindow, kSlider))) {
      const int32_t position =
          TapeSliderPosition(tape.Now(), tape.StartTime(), tape.TotalTime(), slider->GetSliderMin(), slider->GetSliderMax());
      slider->SetSliderPos(position);
      slider->Refresh();
      // Reaching the right end clears the play group's state, so the buttons no longer show a tape
      // in play.
      if (position >= slider->GetSliderMax()) {
        if (C_Window* controls = screens::Find(kTapeControlWindow)) controls->SetGroupState(kPlayGroup, 0);
      }
    }
  }
  // A paused tape leaves the event list where the user scrolled it.
  if (!tape.Paused()) ScrollEvents(tape.Now() - tape.Header().timeOrigin);
  if (control != nullptr && control->GetParent() != nullptr) control->GetParent()->RefreshClient(0);
}
