/*
 * SDL joysticks are listed, opened and read here under the ids and results that InputDevices.h
 * defines. A registry behind a mutex ties each SDL instance number to a GUID, and Create finds the
 * device to open by that GUID. An open device holds a range and dead zone per axis, which GetState
 * applies to SDL's raw values. Nothing notifies a joystick of a focus change: it compares the
 * count of focus losses with the one noted at Acquire. Listing and opening need SDL's joystick
 * subsystem running, which StartJoysticks or a VirtualJoystick brings up.
 */
#include "platform/desktop/Joystick.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace platform {
namespace {

// Instance ids given to the window system's joysticks, by its own instance number, so that a
// joystick keeps its id while attached and two of one product are told apart.
struct InstanceRegistry {
  std::mutex mutex;
  // Entries stay after a joystick is detached. Taken looks at attached joysticks only, so an old
  // entry does not keep its GUID from being given again.
  std::map<SDL_JoystickID, DeviceGuid> ids;
  // The instance numbers in device order as JoysticksChanged last stored them; it starts empty, so
  // the first call with a joystick attached answers true.
  std::vector<SDL_JoystickID> lastSeen;
};

InstanceRegistry& Registry() {
  static InstanceRegistry* const registry = new InstanceRegistry();
  return *registry;
}

DeviceGuid ProductGuid(int deviceIndex) {
  const SDL_JoystickGUID sdl = SDL_JoystickGetDeviceGUID(deviceIndex);
  const uint8_t* b = sdl.data;
  DeviceGuid guid;
  // The bytes are read lowest first, so 03 00 00 00 gives 3. The top byte is widened to unsigned
  // before its shift because a value from 0x80 up would not fit a signed int.
  guid.data1 = static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<uint32_t>(b[3]) << 24;
  guid.data2 = static_cast<uint16_t>(b[4] | b[5] << 8);
  guid.data3 = static_cast<uint16_t>(b[6] | b[7] << 8);
  std::copy(b + 8, b + 16, guid.data4);
  return guid;
}

std::vector<SDL_JoystickID> AttachedIds() {
  std::vector<SDL_JoystickID> ids;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) ids.push_back(SDL_JoystickGetDeviceInstanceID(i));
  return ids;
}

// The caller holds the registry's mutex. Attached joysticks without an entry are passed over; they
// avoid this GUID when they get their own.
bool Taken(const InstanceRegistry& registry, const std::vector<SDL_JoystickID>& attached, const DeviceGuid& guid) {
  for (SDL_JoystickID id : attached) {
    const auto known = registry.ids.find(id);
    if (known != registry.ids.end() && known->second == guid) return true;
  }
  return false;
}

// The device's instance id, given at first sight: the product id, the last byte varied until no
// other attached joystick holds it; never all zero nor one of the system devices' ids.
DeviceGuid InstanceGuid(int deviceIndex) {
  InstanceRegistry& registry = Registry();
  // Held from the lookup to the insertion, so two threads cannot give one joystick two ids or two
  // joysticks the same free one.
  std::lock_guard lock(registry.mutex);
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  const auto known = registry.ids.find(id);
  if (known != registry.ids.end()) return known->second;
  const std::vector<SDL_JoystickID> attached = AttachedIds();
  const DeviceGuid product = ProductGuid(deviceIndex);
  DeviceGuid guid = product;
  for (int occurrence = 0; occurrence < 256; ++occurrence) {
    // Occurrence 0 leaves the product id unchanged. If its last byte is 0, a second joystick of
    // that product gets 1 and a third gets 2. XOR with 0 to 255 yields each byte value once, so no
    // candidate is tried twice.
    guid.data4[7] = static_cast<uint8_t>(product.data4[7] ^ occurrence);
    const bool reserved = guid.IsZero() || guid == kSystemMouseGuid || guid == kSystemKeyboardGuid;
    if (!reserved && !Taken(registry, attached, guid)) break;
  }
  registry.ids[id] = guid;
  return guid;
}

// SDL's device indexes shift as joysticks come and go, so the index is looked up afresh and not
// kept. The search also registers ids for joysticks it meets for the first time.
int DeviceIndexOf(const DeviceGuid& instance) {
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (InstanceGuid(i) == instance) return i;
  }
  return -1;
}

// Angles run clockwise from up in hundredths of a degree, 4500 a step. A centred hat gives
// 0xFFFFFFFF, since 0 already means up.
uint32_t PovOfHat(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
  }
}

}  // namespace

bool StartJoysticks() {
  // The foreground rule is ours (InputDevices.h); the window system must not add its own.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  // Values are read by polling; queued joystick events would only pile up.
  SDL_JoystickEventState(SDL_IGNORE);
  // A failure here does not fail the start; Capabilities checks for the subsystem and then reports
  // no force feedback.
  SDL_InitSubSystem(SDL_INIT_HAPTIC);  // only to tell force-feedback devices; may be missing
  return true;
}

// SDL counts the starts of a subsystem, so this pairs with one successful StartJoysticks. The quit
// that ends the last use also closes SDL's joysticks, so JoystickDevice objects must be gone by
// then.
void StopJoysticks() {
  if (SDL_WasInit(SDL_INIT_HAPTIC) != 0) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::vector<JoystickInfo> EnumerateJoysticks() {
  std::vector<JoystickInfo> joysticks;
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return joysticks;
  // Lets SDL notice joysticks plugged in or pulled out before they are counted.
  SDL_JoystickUpdate();
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_JoystickNameForIndex(i);
    joysticks.push_back(JoystickInfo{InstanceGuid(i), name != nullptr ? name : ""});
  }
  return joysticks;
}

bool JoysticksChanged() {
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return false;
  SDL_JoystickUpdate();
  InstanceRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  std::vector<SDL_JoystickID> attached = AttachedIds();
  // Comparing instance numbers instead of counts also catches one joystick swapped for another.
  // The new list is stored, so a change is told to one caller only.
  if (attached == registry.lastSeen) return false;
  registry.lastSeen = std::move(attached);
  return true;
}

std::unique_ptr<JoystickDevice> JoystickDevice::Create(const DeviceGuid& instance, WindowHandle) {
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return nullptr;
  const int index = DeviceIndexOf(instance);
  if (index < 0) return nullptr;
  std::unique_ptr<JoystickDevice> device(new JoystickDevice());
  device->joystick_ = SDL_JoystickOpen(index);
  // The half-made device is destroyed on return, and its destructor skips the null handle.
  if (device->joystick_ == nullptr) return nullptr;
  device->instance_ = instance;
  return device;
}

JoystickDevice::~JoystickDevice() {
  if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
}

std::string JoystickDevice::ProductName() const {
  const char* name = SDL_JoystickName(joystick_);
  return name != nullptr ? name : "";
}

// The clamps turn SDL's negative error answers into 0 and cap what the other methods read: a
// joystick with 40 buttons reports 32, and GetState leaves the rest out. The limit of 8 axes also
// keeps Axes inside its table.
JoystickCapabilities JoystickDevice::Capabilities() const {
  JoystickCapabilities caps;
  caps.axes = std::clamp(SDL_JoystickNumAxes(joystick_), 0, 8);
  caps.buttons = std::clamp(SDL_JoystickNumButtons(joystick_), 0, 32);
  caps.hats = std::clamp(SDL_JoystickNumHats(joystick_), 0, 4);
  // SDL_JoystickIsHaptic answers -1 on an error, so only 1 counts as yes.
  caps.forceFeedback = SDL_WasInit(SDL_INIT_HAPTIC) != 0 && SDL_JoystickIsHaptic(joystick_) == 1;
  return caps;
}

// The kind follows from the axis's position alone: a joystick with four axes gets x, y, z and rx.
std::vector<AxisKind> JoystickDevice::Axes() const {
  static constexpr AxisKind kKinds[] = {AxisKind::x,  AxisKind::y,  AxisKind::z,      AxisKind::rx,
                                        AxisKind::ry, AxisKind::rz, AxisKind::slider, AxisKind::slider};
  const int count = Capabilities().axes;
  return std::vector<AxisKind>(kKinds, kKinds + count);
}

bool JoystickDevice::SetAxisRange(int axis, int32_t minimum, int32_t maximum) {
  // An empty or reversed range is refused, since ReadAxis would flatten or mirror the axis with
  // it. A refusal leaves the old range in force.
  if (axis < 0 || axis >= Capabilities().axes || minimum >= maximum) return false;
  axes_[axis].minimum = minimum;
  axes_[axis].maximum = maximum;
  return true;
}

bool JoystickDevice::SetAxisDeadZone(int axis, uint32_t deadZone) {
  // The dead zone is in ten-thousandths of the travel from the centre, so 2000 is a fifth of it.
  if (axis < 0 || axis >= Capabilities().axes || deadZone > 10000) return false;
  axes_[axis].deadZone = deadZone;
  return true;
}

bool JoystickDevice::Attached() const { return joystick_ != nullptr && SDL_JoystickGetAttached(joystick_) == SDL_TRUE; }

InputResult JoystickDevice::Acquire() {
  if (!Attached()) return InputResult::failed;
  if (!HasInputFocus()) return InputResult::notAcquired;
  acquired_ = true;
  // A later difference from this count shows that the focus was lost in between, even if it is
  // back by then.
  acquiredAtLoss_ = InputFocusLosses();
  return InputResult::ok;
}

void JoystickDevice::Unacquire() { acquired_ = false; }

InputResult JoystickDevice::Poll() {
  if (!Attached()) return InputResult::failed;
  // The loss is answered once: clearing acquired_ makes the next Poll say notAcquired until
  // Acquire succeeds.
  if (acquired_ && acquiredAtLoss_ != InputFocusLosses()) {
    acquired_ = false;
    return InputResult::inputLost;
  }
  return acquired_ ? InputResult::ok : InputResult::notAcquired;
}

// The window system's reading through the dead zone into the axis's range.
int32_t JoystickDevice::ReadAxis(int axis) const {
  const Sint16 raw = SDL_JoystickGetAxis(joystick_, axis);
  // The raw range is one longer on the negative side; dividing each side by its own limit makes
  // both ends exactly -1 and 1.
  double x = raw < 0 ? raw / 32768.0 : raw / 32767.0;
  const double deadZone = axes_[axis].deadZone / 10000.0;
  const double magnitude = std::fabs(x);
  // What lies beyond the dead zone is stretched so that the value leaves 0 smoothly and still
  // reaches 1: with a dead zone of 0.2, a reading of 0.6 becomes 0.5. A dead zone of 1 takes the
  // first branch for every reading, so the division by zero is not reached.
  x = magnitude <= deadZone ? 0.0 : std::copysign((magnitude - deadZone) / (1.0 - deadZone), x);
  // Worked out in double because the sum or difference of two int32_t limits can overflow. For the
  // range 0 to 1000, x = 0.5 gives 500 + 0.5 * 500 = 750.
  const double centre = (static_cast<double>(axes_[axis].minimum) + axes_[axis].maximum) / 2.0;
  const double half = (static_cast<double>(axes_[axis].maximum) - axes_[axis].minimum) / 2.0;
  return static_cast<int32_t>(std::lround(centre + x * half));
}

InputResult JoystickDevice::GetState(JoystickState& state) const {
  state = JoystickState{};
  if (!Attached()) return InputResult::failed;
  // Being const, this cannot end the acquisition, so a focus loss reads as notAcquired here; Poll
  // is the call that reports inputLost.
  if (!acquired_ || acquiredAtLoss_ != InputFocusLosses()) return InputResult::notAcquired;
  const JoystickCapabilities caps = Capabilities();
  for (int axis = 0; axis < caps.axes; ++axis) state.axes[axis] = ReadAxis(axis);
  for (int hat = 0; hat < caps.hats; ++hat) state.pov[hat] = PovOfHat(SDL_JoystickGetHat(joystick_, hat));
  for (int button = 0; button < caps.buttons; ++button) {
    state.buttons[button] = SDL_JoystickGetButton(joystick_, button) != 0 ? 0x80 : 0;
  }
  return InputResult::ok;
}

VirtualJoystick::VirtualJoystick(const std::string& name, uint16_t vendor, uint16_t product, int axes, int buttons,
                                 int hats) {
  // This adds its own use of the subsystem, so the object works with or without StartJoysticks;
  // started_ makes the destructor give back only what was taken.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
  started_ = true;
  SDL_VirtualJoystickDesc desc;
  // Fields not filled in below, SDL's optional callbacks among them, must be zero and not stack
  // garbage.
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
  desc.naxes = static_cast<Uint16>(axes);
  desc.nbuttons = static_cast<Uint16>(buttons);
  desc.nhats = static_cast<Uint16>(hats);
  desc.vendor_id = vendor;
  desc.product_id = product;
  desc.name = name.c_str();
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex_ >= 0) joystick_ = SDL_JoystickOpen(deviceIndex_);
  // Kept because the device index may shift when other joysticks come or go; Detach searches by
  // this number.
  if (joystick_ != nullptr) instanceId_ = SDL_JoystickInstanceID(joystick_);
}

VirtualJoystick::~VirtualJoystick() {
  // Has to precede the quit, since it still calls into the joystick subsystem.
  Detach();
  if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualJoystick::SetAxis(int axis, int16_t value) {
  // SDL applies a virtual value at its next SDL_JoystickUpdate, so a reader does not see it before
  // then.
  if (joystick_ != nullptr) SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

void VirtualJoystick::SetButton(int button, bool pressed) {
  if (joystick_ != nullptr) SDL_JoystickSetVirtualButton(joystick_, button, pressed ? 1 : 0);
}

void VirtualJoystick::SetHat(int hat, int direction) {
  static constexpr Uint8 kHats[] = {SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                    SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};
  // Directions count clockwise from up in eighths of a turn, so 2 is right; a value outside 0 to 7
  // centres the hat.
  const Uint8 value = direction >= 0 && direction < 8 ? kHats[direction] : SDL_HAT_CENTERED;
  if (joystick_ != nullptr) SDL_JoystickSetVirtualHat(joystick_, hat, value);
}

void VirtualJoystick::Detach() {
  // Makes a second call harmless, such as the destructor's after an explicit Detach.
  if (joystick_ == nullptr) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    // A detach shortens SDL's list while the loop keeps its old count; SDL answers -1 for an index
    // past the end, which matches no opened joystick.
    if (SDL_JoystickGetDeviceInstanceID(i) == instanceId_) SDL_JoystickDetachVirtual(i);
  }
}

}  // namespace platform
