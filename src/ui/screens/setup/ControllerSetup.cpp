/*
 * Connects the controllers page to the input state. The page is filled from the bindings in
 * UserInputs and the joystick table in gInputDevices, and its callbacks write the user's choices
 * straight back to them. A callback finds its role from the control's ID through the role table,
 * so one function serves that kind of control for every role. Axis detection spans two callbacks
 * that share gJoystickCalibration: AxisDetectCB arms it and opens a message window, and
 * EndAxisDetectCB closes the window and disarms it. Two timer controls drive the live view while
 * this code handles the choices.
 */
#include "ui/screens/setup/ControllerSetup.h"

#include <cstring>
#include <optional>
#include <string>
#include <strings.h>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/JoystickDevices.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/setup/AxisIndicators.h"
#include "ui/screens/setup/KeyFileWriter.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// List item IDs are the device index plus one, so device 1 (none) is item 2 and the first
// joystick, device 2, is item 3.
constexpr int32_t kNoJoystickItem = 2;
constexpr int32_t kHatIndicators[] = {70040, 70041, 70042, 70043, 70093};
constexpr uint8_t kNoTarget = 255;

C_Window* SetupWindow() { return screens::Find(kSetupWindowID); }

// The binding is read afresh on each call, so a comparison with a list's value sees the device in
// force at that moment.
int RoleDevice(const AxisRole& role) { return UserInputs.Binding(role.input).device; }

// An empty slot, or one whose device is not open, counts as having no hat. The answer comes from
// the stored capabilities, which ReadStickCapabilities refreshes.
bool DeviceHasHat(int device) {
  const JoystickSlot* slot = gInputDevices.Joystick(device);
  return slot != nullptr && slot->device != nullptr && slot->caps.hats > 0;
}

void ShowHatIndicators(C_Window& window, bool shown) {
  for (const int32_t id : kHatIndicators) screens::Show(window.FindControl(id), shown);
}

// The stick's capabilities read again, the hat count as the configuration asks.
void ReadStickCapabilities(int device) {
  JoystickSlot* slot = gInputDevices.Joystick(device);
  if (slot == nullptr || slot->device == nullptr) return;
  slot->caps = slot->device->Capabilities();
  // A setting of -1 keeps the count the device reports. Any other value replaces it: with 0 a
  // stick that reports one hat is treated as having none.
  if (g_nNumDefaultHatSwitches != -1) slot->caps.hats = g_nNumDefaultHatSwitches;
}

// The cluster ties the timer to one page of the set-up window. The refresh callback is what brings
// in ControllerViewUpdate, which finds the window through the timer's parent.
void MakeViewTimer(C_Window& window, int32_t cluster) {
  auto* timer = new C_Custom();
  timer->Setup(C_DONT_CARE, C_TYPE_TIMER);
  timer->SetCluster(cluster);
  timer->SetUserNumber(4, 1);
  timer->SetUserNumber(5, 1);
  timer->SetTimerCallback([](int32_t, int16_t, C_Base* control) { CountdownTimerCallback(control); });
  timer->SetRefreshCallback(ControllerViewUpdate);
  // A timer the window refuses has no other owner, so it is freed here.
  if (!window.AddControl(timer)) delete timer;
}

const AxisRole* RoleOfControl(int32_t id) { return AxisRoleOf(id); }

}  // namespace

// Rebuilds the list from nothing, so it can be called again after the joystick table changes. It
// leaves the selection to the caller.
void FillControllerList(C_ListBox& list) {
  list.RemoveAllItems();
  list.AddItemID(kNoJoystickItem, 0, kNoControllerText);
  for (int index = 0; index < gInputDevices.joystickCount; ++index) {
    JoystickSlot* slot = gInputDevices.Joystick(InputDeviceTable::kFirstJoystick + index);
    if (slot == nullptr) continue;
    if (strcasecmp(slot->productName.c_str(), "tm") == 0) slot->productName = "Thrustmaster";
    // Joystick 0 is device 2 and becomes item 3. The ID carries the device, so sorting by name
    // afterwards does not disturb what a choice means.
    list.AddItem(index + 3, 0, slot->productName.c_str());
  }
  list.SortItems();
}

void HookupControllerControls(C_Window& window) {
  for (const AxisRole& role : kAxisRoleTable) {
    const struct {
      int32_t id;
      C_CallbackFunction callback;
    } hooks[] = {{role.list, ControllerSelectCB}, {role.reverse, ReverseAxisCB}, {role.centre, CenterAxisCB},
                 {role.detect, AxisDetectCB}};
    // An ID of 0 in the role table means that the role has no such control, and the lookup is
    // skipped.
    for (const auto& hook : hooks) {
      if (C_Base* control = hook.id != 0 ? window.FindControl(hook.id) : nullptr) control->SetCallback(hook.callback);
    }
  }
  if (C_Base* detent = window.FindControl(kThrottleDetentButton)) detent->SetCallback(SetThrottleDetentCB);
}

void FillControllerControls(C_Window& window) {
  for (const AxisRole& role : kAxisRoleTable) {
    if (auto* list = dynamic_cast<C_ListBox*>(window.FindControl(role.list))) {
      FillControllerList(*list);
      // The value is set after the list is filled, because filling removes the items. A role on
      // device 3 selects item 4.
      list->SetValue(RoleDevice(role) + 1);
      list->Refresh();
    }
    if (C_Base* toggle = role.reverse != 0 ? window.FindControl(role.reverse) : nullptr) {
      toggle->SetState(UserInputs.Binding(role.input).reverse != 0 ? 1 : 0);
      toggle->Refresh();
    }
  }
}

void DrawControllerPage(C_Window& window) { UpdateAxisIndicators(window); }

void MakeControllerTimer(C_Window& window) { MakeViewTimer(window, SetupState().pages[3]); }
void MakeKeyMappingTimer(C_Window& window) { MakeViewTimer(window, SetupState().pages[4]); }

// Asks the device anew before answering, so a call also refreshes the stick's stored capabilities
// and applies the configured hat count. With no joysticks, or with the stick on device 0 or 1, it
// returns false and leaves the device alone.
bool MainStickHasHat() {
  const int device = UserInputs.Binding(InputAxis::pitch).device;
  if (gInputDevices.joystickCount == 0 || device <= 1) return false;
  ReadStickCapabilities(device);
  return DeviceHasHat(device);
}

// Applies a new device to a role at once. Item 4 gives device 3, and choosing the device already
// bound does nothing, so the key file is not rewritten and the axis is not set again.
void ControllerSelectCB(int32_t id, int16_t event, C_Base* control) {
  C_Window* window = SetupWindow();
  const AxisRole* role = RoleOfControl(id);
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || window == nullptr || role == nullptr || list == nullptr) return;
  const int device = list->GetValue() - 1;
  if (device == RoleDevice(*role)) return;
  const bool stick = AxisRoleIndex(*role) == kStickRole;
  if (device == 1) {
    // Choosing no joystick for any role writes the key file before the same file is loaded again.
    SaveKeyFile(gPlayerOptions.KeyFile);
    ReloadKeyMapping(gPlayerOptions.KeyFile, 1);
  } else if (device != 0 && device != 16 && stick) {
    ShowHatIndicators(*window, DeviceHasHat(device));
  }
  // The live view polls the joysticks and reads the bindings on another thread under this lock, so
  // the device change and the redraw of the indicators must stay inside it.
  C_WindowLock lock(window);
  UserInputs.SetAxisDevice(role->input, device);
  if (stick) {
    if (device == gInputDevices.forceFeedbackDevice) gInputDevices.forceFeedbackActive = true;
    if (device != 1) ReadStickCapabilities(device);
  }
  UpdateAxisIndicators(*window);
}

void ReverseAxisCB(int32_t id, int16_t event, C_Base* control) {
  const AxisRole* role = RoleOfControl(id);
  if (!screens::Released(event) || role == nullptr || control == nullptr) return;
  // Only the flag in the binding changes here; the indicator follows on a later tick of the live
  // view.
  UserInputs.Binding(role->input).reverse = control->GetState() != 0 ? 1 : 0;
}

// Each axis has its own centring request. A role without a device is ignored, and the throttle
// falls to the default case, since its reference point is set by SetThrottleDetentCB.
void CenterAxisCB(int32_t id, int16_t event, C_Base*) {
  const AxisRole* role = RoleOfControl(id);
  if (!screens::Released(event) || role == nullptr || RoleDevice(*role) == 1) return;
  switch (role->input) {
    case InputAxis::pitch: RequestCentreStick(); break;
    case InputAxis::rudder: RequestCentreRudder(); break;
    case InputAxis::cursorX: RequestCentreCursorX(); break;
    case InputAxis::cursorY: RequestCentreCursorY(); break;
    case InputAxis::knob5: RequestCentreKnob5(); break;
    case InputAxis::knob6: RequestCentreKnob6(); break;
    default: break;
  }
}

void SetThrottleDetentCB(int32_t, int16_t event, C_Base*) {
  if (screens::Released(event)) RequestThrottleDetent();
}

// Arms the detection step for one role and then tells the user to move the axis. The stick has
// target 0 and cannot be detected this way.
void AxisDetectCB(int32_t id, int16_t event, C_Base*) {
  const AxisRole* role = RoleOfControl(id);
  if (!screens::Released(event) || role == nullptr || role->target == 0) return;
  C_Window* window = SetupWindow();
  {
    // The lock covers only this block, so it is released before the message window opens. It is
    // optional because the calibration state is set even when the set-up window is not found.
    std::optional<C_WindowLock> lock;
    if (window != nullptr) lock.emplace(window);
    JoystickCalibration& c = gJoystickCalibration;
    c.role = role->target;
    c.device = RoleDevice(*role);
    // With no device on the role there is nothing to watch, so the state goes back to idle and no
    // message appears.
    if (c.device == 1) {
      c.device = -1;
      c.calibrating = false;
      c.role = kNoTarget;
      return;
    }
    if (gInputDevices.joystickCount > 0 && c.device > 1) StartJoystickCalibration();
  }
  UIMessageWindow(kAxisDetectTitle, kAxisDetectText, nullptr, EndAxisDetectCB);
}

// Returns the calibration state to idle whether or not the message window is still there, then
// redraws the indicators for whatever device the roles now have.
void EndAxisDetectCB(int32_t, int16_t, C_Base*) {
  if (C_Window* message = screens::Find(kMessageWindowID); message != nullptr && message->GetHandler() != nullptr) {
    message->GetHandler()->HideWindow(message);
  }
  JoystickCalibration& c = gJoystickCalibration;
  c.device = -1;
  c.calibrating = false;
  c.role = kNoTarget;
  if (C_Window* window = SetupWindow()) UpdateAxisIndicators(*window);
}
