#pragma once
// The system keyboard and mouse as buffered input devices, and what the devices of this file and
// of Joystick.h share: device ids, results and the foreground rule.
//
// A device collects events only while it is acquired, in a buffer of its own size (events beyond
// it are dropped, the oldest kept); reading takes what is buffered and never waits. A device of
// the game window is foreground-only: while the window does not have the input focus it cannot
// be acquired, and the focus leaving it takes every acquired device away, whose next read
// answers `inputLost`. Headless there is no window to lose: the focus stays until a test moves it.
//
// Events reach the devices through the Deliver functions: the main thread's pump translates the
// window system's key and mouse events into them (keys by the DirectInput scan code numbering,
// which key files use), and tests call them to type and move. Any thread may deliver, acquire or
// read; each call takes one lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop/GameWindow.h"

namespace platform {

class Event;

// A device's instance id: the 16 bytes of a GUID as a 32-bit, two 16-bit and eight 8-bit fields.
// Stored (ByteFields.h):
// Offset  Size  Field
//      0     4  data1
//      4     2  data2
//      6     2  data3
//      8     8  data4, as they are
struct DeviceGuid {
  static constexpr size_t kSize = 16;
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};
  bool operator==(const DeviceGuid&) const = default;
  bool IsZero() const { return *this == DeviceGuid{}; }

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(data1);
    io.U16(data2);
    io.U16(data3);
    io.Bytes(data4, sizeof data4);
  }
};

// The fixed ids of the system mouse and the system keyboard.
inline constexpr DeviceGuid kSystemMouseGuid{2, 0, 0, {}};
inline constexpr DeviceGuid kSystemKeyboardGuid{1, 0, 0, {}};

enum class InputResult {
  ok,
  inputLost,    // the device was taken away (focus lost); it must be acquired again
  notAcquired,  // the device is not acquired, or cannot be now
  failed,
};

struct KeyboardEvent {
  uint8_t scanCode = 0;
  bool down = false;
};

// The mouse's objects; the values are the offsets of its state record.
enum class MouseObject : uint8_t { x = 0, y = 4, z = 8, button0 = 12 };  // buttons 0-7: 12-19

struct MouseEvent {
  uint8_t object = 0;  // a MouseObject value, button n as 12 + n
  int32_t data = 0;    // motion in mickeys, the wheel in 120ths of a notch, buttons 0x80 pressed or 0
};

// What the keyboard and the mouse share: acquisition, the buffer, the data notification.
class BufferedDevice {
 public:
  virtual ~BufferedDevice();
  BufferedDevice(const BufferedDevice&) = delete;
  BufferedDevice& operator=(const BufferedDevice&) = delete;

  // ok when acquired (or already); notAcquired while the window lacks the focus.
  InputResult Acquire();
  void Unacquire();
  bool Acquired() const;
  // The event is set whenever new data is buffered; null stops the notification.
  void SetEventNotification(Event* event);

  struct Shared;  // what the deliveries reach

 protected:
  BufferedDevice(size_t bufferSize, bool keyboard);
  std::unique_ptr<Shared> shared_;
};

class KeyboardDevice : public BufferedDevice {
 public:
  // The system keyboard for the window, buffering `bufferSize` events.
  static std::unique_ptr<KeyboardDevice> Create(WindowHandle window, bool exclusive, size_t bufferSize);
  // Takes up to `max` buffered events, oldest first.
  InputResult Read(std::vector<KeyboardEvent>& events, size_t max);
  // The keys down now (0x80 per scan code); needs the device acquired.
  InputResult GetState(uint8_t (&keys)[256]) const;
  bool NumLockOn() const;

 private:
  using BufferedDevice::BufferedDevice;
};

class MouseDevice : public BufferedDevice {
 public:
  static std::unique_ptr<MouseDevice> Create(WindowHandle window, bool exclusive, size_t bufferSize);
  InputResult Read(std::vector<MouseEvent>& events, size_t max);

 private:
  using BufferedDevice::BufferedDevice;
};

// Delivery, from the event pump or a test.
void DeliverKeyboardEvent(uint8_t scanCode, bool down);
void SetNumLock(bool on);
void DeliverMouseMotion(int32_t dx, int32_t dy);
void DeliverMouseWheel(int32_t delta);
void DeliverMouseButton(int button, bool down);
// The game window gaining (true) or losing the input focus.
void SetInputFocus(bool focused);
bool HasInputFocus();
// How often the focus was lost so far: a device acquired before a loss has lost its acquisition.
uint32_t InputFocusLosses();

// The scan code (DirectInput numbering, 0 when none) of a key of the window system.
uint8_t ScanCodeOfSdlKey(int sdlScancode);

}  // namespace platform
