/*
 * Starts, polls and stops the mouse, keyboard and joysticks of the sim. The joysticks last from
 * InitDirectInput to ExitDirectInput, while the mouse and keyboard exist only between
 * SimInputSetup and SimInputRelease, and that set-up refuses to run until the joystick side is up.
 * The functions share gInputDevices, whose pointers and flags tell the poll what it may read.
 */
#include "sim/input/Input.h"

#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/Time.h"
#include "platform/desktop/Joystick.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/InputHooks.h"
#include "sim/input/JoystickDevices.h"
#include "sim/input/KeyEntryLine.h"
#include "sim/input/KeyboardReader.h"
#include "sim/input/SimCursors.h"
#include "sim/input/SimMouse.h"

namespace {

constexpr size_t kDeviceBuffer = 16;  // events each of the mouse and keyboard buffers

bool Acquired(platform::BufferedDevice* device) {
  return device != nullptr && device->Acquire() == platform::InputResult::ok;
}

// Makes a device and tries to acquire it; a failed acquire still returns the device, since the
// poll can try again. The event is attached before acquiring, so that input arriving at once is
// already signalled.
template <typename Device>
std::unique_ptr<Device> CreateBuffered(platform::WindowHandle window, bool exclusive, platform::Event& data,
                                       bool& acquired) {
  std::unique_ptr<Device> device = Device::Create(window, exclusive, kDeviceBuffer);
  if (device == nullptr) return nullptr;
  device->SetEventNotification(&data);
  acquired = Acquired(device.get());
  return device;
}

// Detaches the event before the device is destroyed and leaves the caller's pointer null, so a
// second call answers false and does nothing.
template <typename Device>
bool ReleaseBuffered(std::unique_ptr<Device>& device, bool& acquired) {
  if (device == nullptr) return false;
  device->Unacquire();
  device->SetEventNotification(nullptr);
  device.reset();
  acquired = false;
  return true;
}

}  // namespace

int InitDirectInput(platform::WindowHandle window) {
  if (!platform::StartJoysticks()) {
    LogError("Could not create DInput Interface!", 248, "siloop", kBuildDate);
    return 0;
  }
  // Cleared before the enumeration, which marks the axes it finds in here. The roles come after it
  // because they are matched against the joysticks found.
  UserInputs = SimInputsClass{};
  EnumerateJoystickDevices(window);
  AssignControlRoles(inputhooks::SavedControllerSetup());
  DeviceGuidTable[InputDeviceTable::kMouse] = platform::kSystemMouseGuid;
  DeviceGuidTable[InputDeviceTable::kKeyboard] = platform::kSystemKeyboardGuid;
  platform::JoysticksChanged();  // what was just found is no news to the first poll
  gInputDevices.directInputUp = true;
  return 1;
}

void ExitDirectInput() {
  if (!gInputDevices.directInputUp) return;
  ReleaseJoysticks();
  platform::StopJoysticks();
  gInputDevices.directInputUp = false;
}

int SimInputSetup(platform::WindowHandle window) {
  InputDeviceTable& d = gInputDevices;
  if (!d.directInputUp) return 0;
  d.window = window;
  ResetSimMouse(g_nMouse2dPitSensitivity, platform::GetTickCount());
  d.mouse = CreateBuffered<platform::MouseDevice>(window, g_bMouseExclusive, d.mouseData, d.mouseAcquired);
  d.keyboard =
      CreateBuffered<platform::KeyboardDevice>(window, g_bKeyboardExclusive, d.keyboardData, d.keyboardAcquired);
  // Makes the next poll acquire both devices again, which also covers a first attempt that failed.
  d.reacquire = true;
  int answer = 1;
  if (CreateSimCursors() == 0) {
    answer = InputErrorBox(999, platform::MessageBoxButtons::kYesNo,
                           "Unable to Load Cursors, Click OK to Continue without Cursors");
  }
  // Without cursors the user decides: Yes gives 1 and the input runs, another answer gives 0 and
  // leaves it inactive. The devices stay made in either case, until SimInputRelease.
  d.simInputActive = answer == 1;
  // The sim keeps its own mouse position from here on (the window procedure stores it).
  Program().simCursorMode = true;
  ClearEntryLine();
  return answer;
}

int SimInputRelease() {
  InputDeviceTable& d = gInputDevices;
  const bool mouse = ReleaseBuffered(d.mouse, d.mouseAcquired);
  const bool keyboard = ReleaseBuffered(d.keyboard, d.keyboardAcquired);
  FreeSimCursors();
  Program().simCursorMode = false;
  d.simInputActive = false;
  // Both releases have already run by here; calling them inside this test would skip the keyboard
  // whenever there was no mouse.
  return mouse && keyboard ? 1 : 0;
}

bool SimInputActive() { return gInputDevices.simInputActive; }

void SimInputPoll() { SimInputPoll(platform::GetTickCount()); }

void SimInputPoll(uint32_t now) {
  InputDeviceTable& d = gInputDevices;
  // While this is set, each poll acquires again, and the mouse gets a second attempt in the same
  // frame if the first fails.
  if (d.reacquire) {
    d.keyboardAcquired = Acquired(d.keyboard.get());
    d.mouseAcquired = Acquired(d.mouse.get());
    if (d.mouse != nullptr && !d.mouseAcquired) d.mouseAcquired = Acquired(d.mouse.get());
  }
  // The zero wait only asks whether the event is signalled, so the frame is not held up. The idle
  // step also runs when there is no mouse at all.
  if (d.mouse != nullptr && d.mouseData.Wait(0)) {
    MouseReader(d.window);
  } else {
    MouseIdleStep();
  }
  if (d.keyboard != nullptr && d.keyboardData.Wait(0)) KeyboardReader();
  if (!d.directInputUp) return;
  // The rescan precedes the poll, so an unplugged joystick has been dropped and its inputs handed
  // over before the values are read.
  if (platform::JoysticksChanged()) RescanJoysticks();
  JoystickPoll();
  JoystickButtonsToCommands(now);
}

int InputErrorBox(int code, platform::MessageBoxButtons type, const char* text) {
  LogPrint(LogCat::input, LogLevel::warn, "Input error %d: %s", code, text);
  const platform::MessageBoxAnswer answer = platform::ShowMessageBox(
      "Vortan Sim Input Error", text, platform::MessageBoxIcon::kError, type, platform::MessageBoxAnswer::kYes);
  return answer == platform::MessageBoxAnswer::kYes ? 1 : 0;
}
