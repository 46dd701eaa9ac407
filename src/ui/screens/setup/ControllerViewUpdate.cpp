// The controllers and key-mapping pages' live view: each tick polls the joysticks and moves the
// stick marker, the bars and the throttle's detent marker; buttons newly pressed and hats held
// away from their centre go to the key capture (or select their rows); the hat indicators show
// the four-way directions of every hat.
#include <algorithm>
#include <cmath>

#include "sim/input/DeviceSlots.h"
#include "sim/input/ForceFeedback.h"
#include "sim/input/JoystickDevices.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/setup/AxisIndicators.h"
#include "ui/screens/setup/ControllerSetup.h"
#include "ui/screens/setup/KeyCapture.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The raw throttle reading at which the bar's width reaches zero; a reading of 0 gives the full
// width. The detent marker uses the same scale, so the two line up.
constexpr int32_t kThrottleRawRange = 15000;
constexpr int32_t kHatUp = 70042, kHatRight = 70040, kHatDown = 70043, kHatLeft = 70041;

// Maps roll to x and pitch to y. A value of -1 gives 0, 0 gives the half travel and 1 gives twice
// that: with a half travel of 50, a roll of 0.5 puts the marker at x 75.
void MoveStickMarker(C_Window& window) {
  C_Base* marker = window.FindControl(kStickMarker);
  if (marker == nullptr) return;
  const int32_t half = IndicatorGeometry().stickHalfTravel;
  const float roll = UserInputs.GetAxisValue(UserInputs.Binding(InputAxis::roll));
  const float pitch = UserInputs.GetAxisValue(UserInputs.Binding(InputAxis::pitch));
  marker->SetXY(static_cast<int32_t>((roll + 1.0f) * static_cast<float>(half)),
                static_cast<int32_t>((pitch + 1.0f) * static_cast<float>(half)));
  // The whole client area is refreshed rather than the marker alone, so the place the marker has
  // left is redrawn too.
  window.RefreshClient(1);
}

void SizeBars(C_Window& window) {
  const AxisIndicatorGeometry& geometry = IndicatorGeometry();
  // Starts at 1 because role 0 is the stick, which has a marker instead of a bar.
  for (int index = 1; index < kAxisRoles; ++index) {
    const AxisRole& role = kAxisRoleTable[index];
    C_Base* bar = window.FindControl(role.indicator);
    // A role that no joystick drives keeps the width it had.
    if (bar == nullptr || !UserInputs.IsJoystickAxis(role.input)) continue;
    const BarGeometry& g = geometry.bars[index];
    if (index == kThrottleRole) {
      const float raw = static_cast<float>(UserInputs.GetAxisRaw(role.input));
      // The throttle runs backwards: its raw value falls as the bar grows. Here half holds the
      // whole width, so with a width of 200 a raw value of 3750 gives 200 * 0.75 = 150.
      bar->SetW(static_cast<int32_t>(static_cast<float>(g.half) * (1.0f - raw / kThrottleRawRange)));
    } else {
      // The other axes are centred: 0 fills half of the bar and 1 all of it. With a half width of
      // 40, a value of 0.5 gives 60.
      bar->SetW(static_cast<int32_t>((UserInputs.GetAxisValue(UserInputs.Binding(role.input)) + 1.0f) *
                                     static_cast<float>(g.half)));
    }
    bar->Refresh();
  }
}

void PlaceDetentMarker(C_Window& window) {
  C_Base* marker = window.FindControl(kThrottleDetentMarker);
  if (marker == nullptr) return;
  const BarGeometry& g = IndicatorGeometry().bars[kThrottleRole];
  const float detent = static_cast<float>(UserInputs.GetAxisCentre(InputAxis::throttle));
  // Measured leftwards from the bar's right edge, as the raw value falls towards the right. With a
  // right edge of 300, a width of 200 and a detent of 3000 the offset is 40 and x is 260.
  int32_t x = g.right - static_cast<int32_t>(std::lround(detent / kThrottleRawRange * static_cast<float>(g.half)));
  if (x < g.left) x = g.left;
  // A detent of 0 would fall on the bar's right edge, so the marker is put one pixel beyond it.
  if (x >= g.right) x = g.right + 1;
  const bool atDetent = UserInputs.GetAxisValue(InputAxis::throttle) == 1.0f;
  // At the detent the marker grows from one pixel to three around the same centre: x 260 becomes
  // 259 to 261.
  marker->SetXYWH(atDetent ? x - 1 : x, marker->GetY(), atDetent ? 3 : 1, marker->GetH());
  marker->Refresh();
}

// With no joysticks this is one less than the first joystick's index, so the loops over the
// devices do not run.
int LastJoystick() { return InputDeviceTable::kFirstJoystick + gInputDevices.joystickCount - 1; }

// Compares this poll with the previous one, so a button held down is captured once, on the tick it
// goes down.
void FeedButtons() {
  for (int device = InputDeviceTable::kFirstJoystick; device <= LastJoystick(); ++device) {
    const JoystickSlot* slot = gInputDevices.Joystick(device);
    // The device may report more buttons than the input state has room for, so the count is capped
    // before it is used as an index.
    const int buttons = slot != nullptr ? std::min(slot->caps.buttons, SimInputsClass::kButtons) : 0;
    for (int button = 0; button < buttons; ++button) {
      const bool down = (UserInputs.GetButtonState(button, device) & SimInputsClass::kPressed) != 0;
      const bool wasDown = (UserInputs.GetPreviousButtonState(button, device) & SimInputsClass::kPressed) != 0;
      if (down && !wasDown) CaptureJoystickButton(device, button);
    }
  }
}

// The four-way mask over every hat of every joystick.
int FeedHats() {
  int mask = 0;
  for (int device = InputDeviceTable::kFirstJoystick; device <= LastJoystick(); ++device) {
    const JoystickSlot* slot = gInputDevices.Joystick(device);
    const int hats = slot != nullptr ? std::min(slot->caps.hats, SimInputsClass::kHats) : 0;
    for (int hat = 0; hat < hats; ++hat) {
      const int direction = HatDirectionOf(UserInputs.GetHatValue(hat, device));
      // A centred hat adds nothing to the mask and is not captured. A hat that is held is captured
      // again on each tick, unlike a button.
      if (direction < 0) continue;
      // The masks of several hats are combined: one held up (1) and another held right (2) light
      // both indicators, mask 3.
      mask |= HatMaskOf(direction);
      CaptureJoystickHat(device, hat, direction);
    }
  }
  return mask;
}

void ShowHatMask(C_Window& window, int mask) {
  const struct {
    int32_t id;
    int bit;
  } indicators[] = {{kHatUp, 1}, {kHatRight, 2}, {kHatDown, 4}, {kHatLeft, 8}};
  for (const auto& indicator : indicators) {
    C_Base* control = window.FindControl(indicator.id);
    // A disabled up indicator is left alone, because setting its state here would overwrite the
    // disabled state.
    if (control == nullptr || (indicator.id == kHatUp && control->GetState() == C_STATE_DISABLED)) continue;
    const int16_t state = (mask & indicator.bit) != 0 ? 1 : 0;
    // Indicators that already show the right state are not redrawn, which matters as this runs on
    // each tick.
    if (control->GetState() == state) continue;
    control->SetState(state);
    control->Refresh();
  }
}

}  // namespace

int HatDirectionOf(int32_t value) {
  if (value < 0 || value == 33750) return -1;
  if (value <= 2249 || value >= 33751) return 0;
  // Each entry is the last value of a 45 degree sector, directions 1 to 7 in turn. Up is handled
  // above because it wraps round zero. For example, 9000 is above 6749 but not above 11249, so it
  // is direction 2, right.
  constexpr int32_t kUpper[] = {6749, 11249, 15749, 20249, 24749, 29249, 33749};
  for (int direction = 1; direction < 8; ++direction) {
    if (value <= kUpper[direction - 1]) return direction;
  }
  return -1;
}

int HatMaskOf(int direction) {
  // Diagonals set two neighbouring bits: direction 1 gives 3 (up and right) and direction 7 gives
  // 9 (left and up).
  constexpr int kMasks[] = {1, 1 | 2, 2, 2 | 4, 4, 4 | 8, 8, 8 | 1};
  return direction >= 0 && direction < 8 ? kMasks[direction] : 0;
}

// The window is taken from the timer's parent, so the timers of both pages can share this
// function. A control the window does not have is skipped by the helpers.
void ControllerViewUpdate(int32_t, int16_t, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (window == nullptr) return;
  // Polling comes first, as everything after it reads the axis, button and hat state.
  JoystickPoll();
  // The effect is played only while the force feedback device is the one bound to pitch.
  if (gInputDevices.forceFeedbackActive && UserInputs.Binding(InputAxis::pitch).device == gInputDevices.forceFeedbackDevice) {
    JoystickPlayEffect(2, 10000);
  }
  MoveStickMarker(*window);
  SizeBars(*window);
  PlaceDetentMarker(*window);
  FeedButtons();
  // The hats are fed to the capture before the indicators change, and a mask of 0 still goes
  // through so that released directions go dark.
  ShowHatMask(*window, FeedHats());
}
