#pragma once
// The input devices by device number: 0 the mouse, 1 the keyboard (both made when the sim
// display starts), 2-15 the joysticks (found at start-up, and when plugged in later). A joystick
// slot outlives its device: unplugged, the slot keeps its number and id and remembers the inputs
// it drove, so that the same joystick plugged in again takes them back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/desktop/InputDevices.h"
#include "platform/desktop/Joystick.h"
#include "sim/input/SimInputs.h"

struct JoystickSlot {
  std::unique_ptr<platform::JoystickDevice> device;  // null while unplugged
  bool acquired = false;
  platform::JoystickCapabilities caps;  // its hat count after the default-hat rule
  std::string productName;
  std::vector<InputAxis> heldInputs;  // the inputs it drove when it was unplugged

  // The per-frame poll: the spike filter's kept values, the axis readings of this frame and the
  // last, the buttons' and hats' last-fired times (0 released) and the hats' directions.
  int32_t spikeKept[8] = {};
  int32_t reading[8] = {};
  int32_t previousReading[8] = {};
  uint32_t buttonFired[32] = {};
  uint32_t hatFired[4] = {};
  int hatDirection[4] = {};
};

// A control role whose saved device was not there at start-up: while the role plays the device
// start-up gave it, saving the set-up keeps the saved device, so the role is its own again at the
// next start.
struct AwaitedRole {
  bool waiting = false;
  int device = 1;  // the device start-up gave the role
  platform::DeviceGuid id;
  int32_t axis = -1;
  uint8_t reverse = 0;
};

struct InputDeviceTable {
  static constexpr int kMouse = 0;
  static constexpr int kKeyboard = 1;
  static constexpr int kFirstJoystick = 2;
  static constexpr int kDevices = 16;
  static constexpr int kMaxJoysticks = kDevices - kFirstJoystick;

  // The joystick slot of a device number, or null.
  JoystickSlot* Joystick(int device);

  bool directInputUp = false;
  bool simInputActive = false;
  bool reacquire = false;  // acquire the mouse and keyboard again each frame
  platform::WindowHandle window = nullptr;

  std::unique_ptr<platform::MouseDevice> mouse;
  bool mouseAcquired = false;
  platform::Event mouseData;
  std::unique_ptr<platform::KeyboardDevice> keyboard;
  bool keyboardAcquired = false;
  platform::Event keyboardData;

  JoystickSlot joysticks[kMaxJoysticks];
  int joystickCount = 0;
  int forceFeedbackDevice = -1;
  bool forceFeedbackActive = false;
  // By set-up slot: 0 the stick, 1-6 the roles of ControllerSetup::kRoles.
  AwaitedRole awaitedRoles[7];
};

extern InputDeviceTable gInputDevices;

// The instance ids by device number (0 mouse, 1 keyboard, 2 and up the joysticks).
extern platform::DeviceGuid DeviceGuidTable[InputDeviceTable::kDevices];
