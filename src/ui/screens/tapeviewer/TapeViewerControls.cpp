// The tape viewer's controls: play, stop and steps, the time slider, the camera's mouse areas, the
// camera mode and object lists.
#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "ui/controls/C_ListBox.h"
#include "ui/toolkit/C_Button.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/tapeviewer/TapeViewerScreen.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Connects the tape viewer's buttons, lists, slider and mouse areas to the tape player and the
// view. HookupTapeViewerControls installs the callbacks by control id; nearly all that act on the
// tape first ask LoadedTape and do nothing without one. Calls that change how the tape plays are
// made under the view window's lock, because the frame timer plays the tape under the same lock.
// Choices that must outlast a tape, such as the camera mode, are kept in TheTapeViewer().
constexpr int32_t kPlayGroup = 200001, kSlider = 200022, kTimeText = 200002;
constexpr int32_t kCameraModeList = 200024, kCameraList = 200007, kTargetList = 200011;
constexpr float kTurnGain = 0.003f;
constexpr float kStep = 0.1f;

// A result that is not null also proves that gACMIView is not null; the callbacks below use the
// view without a check of its own on the strength of this.
ACMITapePlayer* LoadedTape() {
  return gACMIView != nullptr && gACMIView->TapeLoaded() ? gACMIView->Tape() : nullptr;
}

void ResetPlayGroup(C_Base* control) {
  if (control != nullptr && control->GetParent() != nullptr) control->GetParent()->SetGroupState(kPlayGroup, 0);
}

// The view's frame timer runs the tape under the view window's lock: a control that changes the
// tape's play takes it as well.
template <class Change>
void WithTheViewLocked(Change change) {
  // Without a view window there is no lock to take, and the change runs directly.
  C_Window* view = screens::Find(kTapeViewWindow);
  if (view == nullptr) {
    change();
    return;
  }
  C_WindowLock lock(view);
  change();
}

// Play, stop and the fast buttons: act only with a tape; the pressed button stays down.
template <void (ACMITapePlayer::*Action)(), bool kStaysDown>
void PlayButtonCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  ACMITapePlayer* tape = LoadedTape();
  if (tape == nullptr) return;
  // The whole group is released before the pressed button is set down, so the order matters: the
  // other way round the button would be released too. Stop passes false and leaves the group up.
  ResetPlayGroup(control);
  WithTheViewLocked([tape] { (tape->*Action)(); });
  if (kStaysDown && control != nullptr) {
    control->SetState(1);
    control->Refresh();
  }
}

void StepCB(int32_t id, int16_t event, C_Base* control) {
  // The held event is accepted as well, so keeping the button down goes on stepping.
  if (event != C_TYPE_LMOUSEUP && event != C_TYPE_LMOUSEHELD) return;
  ACMITapePlayer* tape = LoadedTape();
  C_Window* view = screens::Find(kTapeViewWindow);
  if (tape == nullptr || view == nullptr) return;
  ResetPlayGroup(control);
  C_WindowLock lock(view);
  // The tape is stopped first, so that the step starts from a tape at rest and play does not carry
  // on after it.
  tape->Stop();
  // Control 200139 steps back by 0.1, the other step button forward by 0.1.
  tape->Step(id == 200139 ? -kStep : kStep);
}

void UnusedFlagCB(int32_t, int16_t, C_Base*) {}

float MouseX(const C_Base* control) { return static_cast<float>(control->GetRelX()); }
float MouseY(const C_Base* control) { return static_cast<float>(control->GetRelY()); }

bool MouseEvent(int16_t event) { return event == C_TYPE_LMOUSEDOWN || event == C_TYPE_LMOUSEHELD; }

void TurnCB(int32_t, int16_t event, C_Base* control) {
  if (!MouseEvent(event) || control == nullptr || LoadedTape() == nullptr) return;
  // The gain scales the mouse offset: 100 to the right and 50 down turn by 0.3 and -0.15. The
  // vertical sign is reversed.
  gACMIView->AddCameraTurn(MouseX(control) * kTurnGain, MouseY(control) * -kTurnGain);
}

void MoveCB(int32_t, int16_t event, C_Base* control) {
  if (!MouseEvent(event) || control == nullptr || LoadedTape() == nullptr) return;
  // The vertical offset, with its sign reversed, drives the first axis and the horizontal one the
  // second. The third stays 0 here and belongs to HeightCB.
  gACMIView->AddCameraMove(-MouseY(control), MouseX(control), 0.0f);
}

void HeightCB(int32_t, int16_t event, C_Base* control) {
  if (!MouseEvent(event) || control == nullptr || LoadedTape() == nullptr) return;
  gACMIView->AddCameraMove(0.0f, 0.0f, MouseY(control));
}

// With limits 10 and 210, a position of 60 gives 50 / 200 = 0.25. A slider without a range gives 0
// instead of a division by zero.
float SliderFraction(const C_Slider& slider) {
  const int32_t range = slider.GetSliderMax() - slider.GetSliderMin();
  return range > 0 ? static_cast<float>(slider.GetSliderX() - slider.GetSliderMin()) / static_cast<float>(range) : 0.0f;
}

void SliderCB(int32_t, int16_t event, C_Base* control) {
  ACMITapePlayer* tape = LoadedTape();
  auto* slider = dynamic_cast<C_Slider*>(control);
  if (tape == nullptr || slider == nullptr) return;
  TapeViewerState& state = TheTapeViewer();
  switch (event) {
    case C_TYPE_LMOUSEDOWN:
      // The running flag is down while the tape is being stopped and goes up again straight after,
      // so it does not stay down for the length of the drag.
      state.running = 0;
      WithTheViewLocked([tape] {
        tape->Stop();
        // The trails stay off until the release below restores them from the options.
        tape->SetWingTrails(false);
      });
      state.running = 1;
      // The play group is cleared in the control window and in the slider's own parent, because
      // the slider sits in the view window.
      if (C_Window* controls = screens::Find(kTapeControlWindow)) controls->SetGroupState(kPlayGroup, 0);
      ResetPlayGroup(control);
      break;
    case C_TYPE_LMOUSEUP:
    case C_TYPE_DROP:
      // The tape is moved only on release or drop. The state is captured by reference and the
      // lambda runs at once, so the reference cannot outlive it.
      WithTheViewLocked([tape, slider, &state] {
        tape->SeekFraction(SliderFraction(*slider));
        tape->SetWingTrails(state.options.wingTrails);
      });
      state.running = 1;
      state.dragging = false;
      break;
    case C_TYPE_MOUSEMOVE:
      state.dragging = true;
      if (auto* text = dynamic_cast<C_Text*>(screens::Find(kTapeViewWindow, kTimeText))) {
        // While the slider moves only the text changes: the time at the slider's place, counted
        // from the tape's origin instead of as an absolute time.
        text->SetText(TapeTimeText(tape->TimeAtFraction(SliderFraction(*slider)) - tape->Header().timeOrigin).c_str());
        text->Refresh();
      }
      break;
    default:
      break;
  }
}

void CameraModeCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr) return;
  const int32_t mode = list->GetValue();
  // Stored before the view is checked, so that a choice made without a view is still used when a
  // tape is loaded.
  TheTapeViewer().options.cameraMode = mode;
  if (gACMIView != nullptr) gACMIView->SetCameraMode(mode);
  C_Window* window = screens::Find(kTapeControlWindow);
  const C_Base* item = list->GetItem(mode);
  if (window == nullptr || item == nullptr) return;
  // The list item carries the clusters its mode needs: user numbers 10 to 19 are hidden, with
  // zeros skipped, and 0 to 9 are shown up to the first zero. Hiding comes first, so a cluster
  // named in both ends up visible.
  for (int n = 10; n < 20; ++n) {
    if (item->GetUserNumber(n) != 0) window->HideCluster(item->GetUserNumber(n));
  }
  for (int n = 0; n < 10 && item->GetUserNumber(n) != 0; ++n) window->ShowCluster(item->GetUserNumber(n));
  window->RefreshWindow();
}

void CameraObjectCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr || LoadedTape() == nullptr) return;
  gACMIView->SelectCameraObjectById(list->GetValue());
}

void TargetCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr || LoadedTape() == nullptr) return;
  gACMIView->SelectTargetById(list->GetValue());
}

void ShowListed(int32_t listId, int entity) {
  auto* list = dynamic_cast<C_ListBox*>(screens::Find(kTapeControlWindow, listId));
  const ACMILabel* label = gACMIView->Label(entity);
  // A list id of -1 marks a label that FillObjectLists left out for want of a name; the list then
  // keeps its old selection.
  if (list == nullptr || label == nullptr || label->listId == -1) return;
  list->SetValue(label->listId);
  list->Refresh();
}

void CycleCameraCB(int32_t id, int16_t event, C_Base*) {
  if (!screens::Released(event) || LoadedTape() == nullptr) return;
  gACMIView->NextCameraObject(id == 200008 ? -1 : 1);
  // The view chooses the next object itself, so the list is set afterwards from what the view
  // reports.
  ShowListed(kCameraList, gACMIView->CameraObject());
}

void CycleTargetCB(int32_t id, int16_t event, C_Base*) {
  if (!screens::Released(event) || LoadedTape() == nullptr) return;
  gACMIView->NextTargetObject(id == 200012 ? -1 : 1);
  ShowListed(kTargetList, gACMIView->TargetObject());
}

void FrameCaptureCB(int32_t, int16_t event, C_Base*) {
  if (screens::Released(event) && LoadedTape() != nullptr) gACMIView->ToggleFrameCapture();
}

void NothingCB(int32_t, int16_t, C_Base*) {}

void OpenLoadCB(int32_t, int16_t event, C_Base*);
void OpenSaveCB(int32_t, int16_t event, C_Base*);

}  // namespace

// Declared outside the unnamed namespace on purpose: inside it these would be separate functions
// with internal linkage, and the calls below would not reach the real definitions.
void OpenTapeLoadWindow(C_CallbackFunction cancel);
void OpenTapeSaveWindow();

namespace {

void OpenLoadCB(int32_t, int16_t event, C_Base*) {
  if (screens::Released(event)) OpenTapeLoadWindow(CloseWindowGroupCB);
}

void OpenSaveCB(int32_t, int16_t event, C_Base*) {
  if (screens::Released(event)) OpenTapeSaveWindow();
}

}  // namespace

// The window must not be null. Ids it does not contain are skipped, so one table can serve several
// of the viewer's windows.
void HookupTapeViewerControls(C_Window* window) {
  const struct {
    int32_t id;
    C_CallbackFunction callback;
  } hooks[] = {
      {200122, CloseTapeViewer},
      {80001, CloseWindowGroupCB},
      {80004, CloseWindowGroupCB},
      {200121, OpenLoadCB},
      {200147, OpenSaveCB},
      {200003, PlayButtonCB<&ACMITapePlayer::Stop, false>},
      {200004, PlayButtonCB<&ACMITapePlayer::Play, true>},
      {200142, PlayButtonCB<&ACMITapePlayer::ReversePlay, true>},
      {200005, PlayButtonCB<&ACMITapePlayer::FastReverse, true>},
      {200006, PlayButtonCB<&ACMITapePlayer::FastForward, true>},
      {200138, StepCB},
      {200139, StepCB},
      {200010, UnusedFlagCB},
      {200016, TurnCB},
      {200175, TurnCB},
      {200014, MoveCB},
      {200176, MoveCB},
      {200015, HeightCB},
      {kCameraModeList, CameraModeCB},
      {kCameraList, CameraObjectCB},
      {200008, CycleCameraCB},
      {200009, CycleCameraCB},
      {kTargetList, TargetCB},
      {200012, CycleTargetCB},
      {200013, CycleTargetCB},
      {200144, FrameCaptureCB},
      {200145, NothingCB},
      {kSlider, SliderCB},
      {200150, OpenTapeOptionsCB},
  };
  for (const auto& hook : hooks) {
    if (C_Base* control = window->FindControl(hook.id)) control->SetCallback(hook.callback);
  }
  // These two buttons start released, whatever state they had before.
  for (const int32_t id : {200150, 200147}) {
    if (C_Base* control = window->FindControl(id)) control->SetState(0);
  }
}
