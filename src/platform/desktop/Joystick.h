#pragma once
// Joysticks, throttles, pedals and game pads as devices with axes, buttons and hats.
//
// Every game controller the window system knows is a joystick here. A joystick is known by an
// instance id that stays the same while it is plugged in and comes back when it is plugged in
// again: the product id of the window system, with the last byte told apart when two of the same
// product are attached (the first keeps the product id). Axes are numbered 0 X, 1 Y, 2 Z, 3 Rx,
// 4 Ry, 5 Rz, 6 and 7 sliders, in the order the window system gives them; further axes are not
// offered. An axis reads in the range set for it (default -10000..10000) after its dead zone (in
// ten-thousandths of its half range around the centre, where it reads the centre); buttons read
// 0x80 when pressed; hats read hundredths of a degree clockwise from forward, 0xFFFFFFFF centred.
//
// Joysticks follow the foreground rule of InputDevices.h. Polling takes one lock of the window
// system's joystick code and reads what it has; nothing waits. Any thread may poll.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/GameWindow.h"
#include "platform/desktop/InputDevices.h"

struct _SDL_Joystick;

namespace platform {

class HapticDevice;

// Starts and stops the window system's joystick support; true when it runs.
bool StartJoysticks();
void StopJoysticks();

struct JoystickInfo {
  DeviceGuid instance;
  std::string productName;
};
// The attached joysticks in the window system's order.
std::vector<JoystickInfo> EnumerateJoysticks();
// True once after the set of attached joysticks changed since the last call.
bool JoysticksChanged();

// The standard joystick state record (80 bytes as the devices deliver it).
struct JoystickState {
  int32_t axes[8] = {};       // X, Y, Z, Rx, Ry, Rz, slider 0, slider 1
  uint32_t pov[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  uint8_t buttons[32] = {};
};

struct JoystickCapabilities {
  int axes = 0;  // at most 8
  int buttons = 0;
  int hats = 0;  // at most 4
  bool forceFeedback = false;
};

enum class AxisKind { x, y, z, rx, ry, rz, slider };

class JoystickDevice {
 public:
  // The attached joystick with the instance id, opened; null when none is attached.
  static std::unique_ptr<JoystickDevice> Create(const DeviceGuid& instance, WindowHandle window);
  ~JoystickDevice();
  JoystickDevice(const JoystickDevice&) = delete;
  JoystickDevice& operator=(const JoystickDevice&) = delete;

  const DeviceGuid& Instance() const { return instance_; }
  std::string ProductName() const;
  JoystickCapabilities Capabilities() const;
  // The kinds of the axes the device has, by axis number.
  std::vector<AxisKind> Axes() const;
  bool SetAxisRange(int axis, int32_t minimum, int32_t maximum);
  bool SetAxisDeadZone(int axis, uint32_t deadZone);  // 0..10000

  InputResult Acquire();
  void Unacquire();
  // Reads the device's newest values; inputLost once after the focus took it away, notAcquired
  // while not acquired, failed once it is unplugged.
  InputResult Poll();
  InputResult GetState(JoystickState& state) const;
  bool Attached() const;

 private:
  friend class HapticDevice;  // opens the joystick's force-feedback side
  JoystickDevice() = default;
  struct AxisSettings {
    int32_t minimum = -10000;
    int32_t maximum = 10000;
    uint32_t deadZone = 0;
  };
  int32_t ReadAxis(int axis) const;

  _SDL_Joystick* joystick_ = nullptr;
  DeviceGuid instance_;
  AxisSettings axes_[8];
  bool acquired_ = false;
  uint32_t acquiredAtLoss_ = 0;  // InputFocusLosses() when acquired
};

// A joystick that exists only in software, driven by tests: attached on construction, detached
// on destruction or Detach. Values reach its readers at their next poll.
class VirtualJoystick {
 public:
  VirtualJoystick(const std::string& name, uint16_t vendor, uint16_t product, int axes, int buttons, int hats);
  ~VirtualJoystick();
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  bool Attached() const { return joystick_ != nullptr; }
  void SetAxis(int axis, int16_t value);  // -32768..32767
  void SetButton(int button, bool pressed);
  // Hat directions: -1 centred, 0 forward, then clockwise in steps of 45 degrees (0-7).
  void SetHat(int hat, int direction);
  void Detach();

 private:
  _SDL_Joystick* joystick_ = nullptr;
  int deviceIndex_ = -1;
  int instanceId_ = -1;
  bool started_ = false;  // holds a start of the joystick support
};

}  // namespace platform
