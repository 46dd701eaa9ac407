/*
 * Delivered key, mouse and focus changes fan out through one hub to the devices registered with
 * it. A device joins the hub's list in its constructor and leaves it in its destructor, so a
 * delivery meets live devices only. The hub's mutex guards the shared state of the devices too, so
 * deliveries, reads and focus changes cannot interleave. A delivery appends to the queue of each
 * acquired device of its kind and sets that device's event; Read later moves the entries out.
 * Losing the focus ends the acquisitions and leaves a mark for the next read to report.
 */
#include "platform/desktop/InputDevices.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/Event.h"

namespace platform {

struct BufferedDevice::Shared {
  Shared(size_t size, bool isKeyboard) : capacity(size), keyboard(isKeyboard) {}
  const size_t capacity;
  const bool keyboard;
  bool acquired = false;
  bool lost = false;  // taken away while acquired; the next read says so once
  std::deque<KeyboardEvent> keys;
  std::deque<MouseEvent> mouse;
  Event* notify = nullptr;
};

namespace {

// What the window system tells about the keyboard, the mouse and the focus, and the devices that
// listen. Never destroyed: devices of program-wide objects may outlive every other static.
struct Hub {
  std::mutex mutex;
  // Borrowed pointers: each BufferedDevice owns its Shared and takes it out of this list before
  // freeing it.
  std::vector<BufferedDevice::Shared*> devices;
  bool focused = true;
  // Only counted up, so a holder of an earlier value notices a loss even after the focus has come
  // back.
  uint32_t focusLosses = 0;
  // Indexed by scan code and kept up by every key delivery, even while no keyboard is acquired.
  uint8_t keys[256] = {};
  bool numLock = false;
};

Hub& TheHub() {
  static Hub* const hub = new Hub();
  return *hub;
}

void Drop(BufferedDevice::Shared& device) {
  device.keys.clear();
  device.mouse.clear();
}

// The caller holds the hub's mutex, so SetEventNotification cannot swap the pointer between the
// test and the call.
void Signal(BufferedDevice::Shared& device) {
  if (device.notify != nullptr) device.notify->Set();
}

void DeliverMouse(uint8_t object, int32_t data) {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  for (BufferedDevice::Shared* device : hub.devices) {
    if (device->keyboard || !device->acquired) continue;
    if (device->mouse.size() < device->capacity) device->mouse.push_back(MouseEvent{object, data});
    Signal(*device);
  }
}

}  // namespace

// A buffer size of 0 becomes 1, so an acquired device can hold at least one event.
BufferedDevice::BufferedDevice(size_t bufferSize, bool keyboard)
    : shared_(std::make_unique<Shared>(std::max<size_t>(bufferSize, 1), keyboard)) {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  hub.devices.push_back(shared_.get());
}

BufferedDevice::~BufferedDevice() {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  // Must happen before the members are destroyed; a later delivery would otherwise follow a
  // dangling pointer.
  hub.devices.erase(std::remove(hub.devices.begin(), hub.devices.end(), shared_.get()), hub.devices.end());
}

InputResult BufferedDevice::Acquire() {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  // Refusing here leaves the loss mark alone, so a read after a failed attempt still answers
  // inputLost.
  if (!hub.focused) return InputResult::notAcquired;
  shared_->acquired = true;
  shared_->lost = false;
  return InputResult::ok;
}

// Giving the device up by choice is no loss: the mark goes, waiting events are discarded, and the
// next read answers notAcquired.
void BufferedDevice::Unacquire() {
  std::lock_guard lock(TheHub().mutex);
  shared_->acquired = false;
  shared_->lost = false;
  Drop(*shared_);
}

bool BufferedDevice::Acquired() const {
  std::lock_guard lock(TheHub().mutex);
  return shared_->acquired;
}

void BufferedDevice::SetEventNotification(Event* event) {
  std::lock_guard lock(TheHub().mutex);
  // Not owned: the event must outlive this registration or be replaced by null first.
  shared_->notify = event;
}

namespace {

// The answer of a read on a device that is not acquired; a loss is told once.
InputResult NotAcquiredResult(BufferedDevice::Shared& device) {
  if (!device.lost) return InputResult::notAcquired;
  device.lost = false;
  return InputResult::inputLost;
}

// Takes up to `max` buffered events of an acquired device, oldest first.
template <typename Item>
InputResult TakeBuffered(BufferedDevice::Shared& device, std::deque<Item>& from, std::vector<Item>& to, size_t max) {
  to.clear();
  std::lock_guard lock(TheHub().mutex);
  if (!device.acquired) return NotAcquiredResult(device);
  // With 5 events waiting and a max of 3, the oldest 3 move to the caller and 2 stay for the next
  // read.
  const size_t count = std::min(max, from.size());
  to.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count));
  from.erase(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count));
  return InputResult::ok;
}

}  // namespace

std::unique_ptr<KeyboardDevice> KeyboardDevice::Create(WindowHandle, bool, size_t bufferSize) {
  // The window system offers no exclusive keyboard; the flag changes nothing here.
  return std::unique_ptr<KeyboardDevice>(new KeyboardDevice(bufferSize, true));
}

InputResult KeyboardDevice::Read(std::vector<KeyboardEvent>& events, size_t max) {
  return TakeBuffered(*shared_, shared_->keys, events, max);
}

InputResult KeyboardDevice::GetState(uint8_t (&keys)[256]) const {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  // Unlike Read, this leaves the loss mark set, so it repeats inputLost until a Read, Acquire or
  // Unacquire clears it.
  if (!shared_->acquired) return shared_->lost ? InputResult::inputLost : InputResult::notAcquired;
  std::memcpy(keys, hub.keys, sizeof keys);
  return InputResult::ok;
}

bool KeyboardDevice::NumLockOn() const {
  std::lock_guard lock(TheHub().mutex);
  return TheHub().numLock;
}

std::unique_ptr<MouseDevice> MouseDevice::Create(WindowHandle, bool, size_t bufferSize) {
  return std::unique_ptr<MouseDevice>(new MouseDevice(bufferSize, false));
}

InputResult MouseDevice::Read(std::vector<MouseEvent>& events, size_t max) {
  return TakeBuffered(*shared_, shared_->mouse, events, max);
}

void DeliverKeyboardEvent(uint8_t scanCode, bool down) {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  hub.keys[scanCode] = down ? 0x80 : 0;
  for (BufferedDevice::Shared* device : hub.devices) {
    if (!device->keyboard || !device->acquired) continue;
    if (device->keys.size() < device->capacity) device->keys.push_back(KeyboardEvent{scanCode, down});
    Signal(*device);
  }
}

void SetNumLock(bool on) {
  std::lock_guard lock(TheHub().mutex);
  TheHub().numLock = on;
}

// A diagonal move becomes two events, x before y, each taking its own place in the buffer.
void DeliverMouseMotion(int32_t dx, int32_t dy) {
  if (dx != 0) DeliverMouse(static_cast<uint8_t>(MouseObject::x), dx);
  if (dy != 0) DeliverMouse(static_cast<uint8_t>(MouseObject::y), dy);
}

void DeliverMouseWheel(int32_t delta) {
  if (delta != 0) DeliverMouse(static_cast<uint8_t>(MouseObject::z), delta);
}

void DeliverMouseButton(int button, bool down) {
  // Only buttons 0 to 7 have an object value; button 3, for example, is delivered as object 15.
  if (button < 0 || button > 7) return;
  DeliverMouse(static_cast<uint8_t>(static_cast<int>(MouseObject::button0) + button), down ? 0x80 : 0);
}

void SetInputFocus(bool focused) {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  // Only the step from focused to unfocused counts, so a repeated notice adds no loss. Regaining
  // the focus acquires nothing: each device has to call Acquire again.
  if (hub.focused && !focused) {
    ++hub.focusLosses;
    for (BufferedDevice::Shared* device : hub.devices) {
      if (!device->acquired) continue;
      device->acquired = false;
      device->lost = true;
      Drop(*device);
    }
  }
  hub.focused = focused;
}

bool HasInputFocus() {
  std::lock_guard lock(TheHub().mutex);
  return TheHub().focused;
}

uint32_t InputFocusLosses() {
  std::lock_guard lock(TheHub().mutex);
  return TheHub().focusLosses;
}

}  // namespace platform
