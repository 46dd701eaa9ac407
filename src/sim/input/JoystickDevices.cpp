// The joysticks as devices: start-up enumeration with axis ranges and dead zones, the control
// roles, hot plugging and release.
#include <algorithm>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/Version.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/ForceFeedback.h"
#include "sim/input/InputHooks.h"
#include "sim/input/JoystickDevices.h"
#include "sim/input/KeyFile.h"

// The device table shared by the joystick, sim input and force feedback code. The first
// joystickCount slots have each been opened at some time; an unplugged joystick keeps its slot,
// with a null device.
InputDeviceTable gInputDevices;

// Null for a number outside the joystick slots. A slot returned may still be empty, so callers
// test its device too.
JoystickSlot* InputDeviceTable::Joystick(int device) {
  const int index = device - kFirstJoystick;
  return index >= 0 && index < kMaxJoysticks ? &joysticks[index] : nullptr;
}

namespace {

void LogJoystickError(const char* message, int line) { LogError(message, line, "sijoy", kBuildDate); }

// The dead zone of an axis kind in percent; a setting outside 0-99 counts as 1.
int DeadZonePercent(platform::AxisKind kind) {
  int percent = 0;
  switch (kind) {
    case platform::AxisKind::x: percent = g_nDeadZoneJoyX; break;
    case platform::AxisKind::y: percent = g_nDeadZoneJoyY; break;
    case platform::AxisKind::z: percent = g_nDeadZoneJoyZ; break;
    case platform::AxisKind::rx: percent = g_nDeadZoneJoyRX; break;
    case platform::AxisKind::ry: percent = g_nDeadZoneJoyRY; break;
    case platform::AxisKind::rz: percent = g_nDeadZoneJoyRZ; break;
    case platform::AxisKind::slider: return 0;
  }
  // A setting of 100 or -1 gives 1, while 0 stays 0 and means no dead zone.
  return percent >= 0 && percent <= 99 ? percent : 1;
}

// Sets every axis to -10000..10000 with its dead zone and marks it present in UserInputs; the
// first failure ends the walk, as it ends the device's axis enumeration.
void SetUpAxes(platform::JoystickDevice& device, int deviceNumber) {
  // A failure here does not reject the joystick: the set-up goes on, but the failed axis and those
  // after it are not marked present.
  int sliders = 0;
  const std::vector<platform::AxisKind> kinds = device.Axes();
  for (int axis = 0; axis < static_cast<int>(kinds.size()); ++axis) {
    if (!device.SetAxisRange(axis, -10000, 10000)) return LogJoystickError("Failed to set the range for the axis!", 354);
    // The device takes hundredths of a percent: 5 percent is passed as 500.
    if (!device.SetAxisDeadZone(axis, static_cast<uint32_t>(DeadZonePercent(kinds[axis]) * 100))) {
      return LogJoystickError("Failed to set the deadzone for the axis!", 382);
    }
    // Other kinds use their enum value as the record number, so the order of the enum must agree
    // with the records. Sliders become records 6 and 7 in the order found; a third gets its range
    // and dead zone but no record.
    int record = static_cast<int>(kinds[axis]);
    if (kinds[axis] == platform::AxisKind::slider) {
      if (sliders == 2) continue;
      record = 6 + sliders++;
    }
    if (AnalogAxis* analog = UserInputs.Record(deviceNumber, record)) analog->present = 1;
  }
}

void SetUpForceFeedback(int deviceNumber) {
  MonoPrint("ForceFeedback device found.\n");
  gInputDevices.forceFeedbackDevice = deviceNumber;
  if (!JoystickCreateEffects()) {
    MonoPrint("JoystickCreateEffects() failed - ForceFeedback disabled\n");
    gInputDevices.forceFeedbackDevice = -1;
    return;
  }
  if (!JoystickSetAutoCenter(false)) MonoPrint("Failed to turn auto-center off.\n");
  gInputDevices.forceFeedbackActive = true;
}

// The hats a joystick's poll reads: the configured number, else its own, at least 1, at most 4.
int HatCount(int own) {
  // The minimum of 1 holds only for the joystick's own number: own 0 becomes 1, but a configured 0
  // stays 0. A configured 6 is cut to 4.
  const int count = g_nNumDefaultHatSwitches != -1 ? g_nNumDefaultHatSwitches : std::max(own, 1);
  return std::clamp(count, 0, 4);
}

// Clears the slot but carries the held inputs over, because RestoreJoystick needs them after a
// returning joystick has been set up again.
void ResetSlot(JoystickSlot& slot) {
  std::vector<InputAxis> held = std::move(slot.heldInputs);
  slot = JoystickSlot{};
  slot.heldInputs = std::move(held);
}

// Opens the joystick with the id into the slot of the device number.
bool SetUpJoystick(JoystickSlot& slot, int deviceNumber, const platform::DeviceGuid& instance) {
  std::unique_ptr<platform::JoystickDevice> device =
      platform::JoystickDevice::Create(instance, gInputDevices.window);
  if (device == nullptr) {
    LogJoystickError("Failed to create Joystickdevice", 245);
    return false;
  }
  // Reset only once the new device exists, so a failed open leaves the slot as it was.
  ResetSlot(slot);
  SetUpAxes(*device, deviceNumber);
  slot.productName = device->ProductName();
  slot.caps = device->Capabilities();
  if (slot.caps.forceFeedback) SetUpForceFeedback(deviceNumber);
  slot.caps.hats = HatCount(slot.caps.hats);
  slot.device = std::move(device);
  // A failed acquire is only noted in the slot; the set-up still succeeds.
  slot.acquired = slot.device->Acquire() == platform::InputResult::ok;
  // This id stays in the table when the joystick is unplugged, which is how TakeIn knows it again.
  DeviceGuidTable[deviceNumber] = instance;
  return true;
}

// The input whose binding represents a role when its device and axis are looked up or saved; pitch
// represents the stick.
InputAxis PrimaryInput(ControlRole role) {
  switch (role) {
    case ControlRole::stick: return InputAxis::pitch;
    case ControlRole::throttle: return InputAxis::throttle;
    case ControlRole::rudder: return InputAxis::rudder;
    case ControlRole::cursorX: return InputAxis::cursorX;
    case ControlRole::cursorY: return InputAxis::cursorY;
    case ControlRole::knob5: return InputAxis::knob5;
    case ControlRole::knob6: return InputAxis::knob6;
  }
  return InputAxis::pitch;
}

void Acquire(JoystickSlot& slot) {
  if (slot.device != nullptr) slot.acquired = slot.device->Acquire() == platform::InputResult::ok;
}

// Gives the device every role whose saved id is its own.
void MatchSavedRoles(int deviceNumber, const ControllerSetup& saved) {
  // The number must belong to a joystick slot, as the pointer is used below without a test.
  JoystickSlot* slot = gInputDevices.Joystick(deviceNumber);
  const platform::DeviceGuid& instance = DeviceGuidTable[deviceNumber];
  if (saved.stick == instance) {
    UserInputs.SetAxisDevice(InputAxis::pitch, deviceNumber);
    // Entry 0 is the stick and the other roles follow one place later, so roles[2] is entry 3.
    // Once a role is no longer awaited, CurrentControllerSetup saves its live binding.
    gInputDevices.awaitedRoles[0].waiting = false;
    Acquire(*slot);
  }
  for (int i = 0; i < 6; ++i) {
    if (!(saved.roles[i] == instance)) continue;
    gInputDevices.awaitedRoles[i + 1].waiting = false;
    const InputAxis input = PrimaryInput(ControllerSetup::kRoles[i]);
    UserInputs.SetAxisDevice(input, deviceNumber);
    // A saved axis outside 0 to 7, such as 9, is stored as -1 so that it is never taken for a real
    // axis.
    UserInputs.Binding(input).axis = saved.axes[i] >= 0 && saved.axes[i] < 8 ? saved.axes[i] : -1;
    UserInputs.Binding(input).reverse = saved.reverse[i];
    Acquire(*slot);
  }
}

// Without a calibration file: centres 0, and the afterburner detent 3000 on axes 2 and 5 where
// a throttle-type input uses them (a rudder or stick axis keeps 0, so it rests at its centre).
void DefaultCentres() {
  for (int device = 0; device < SimInputsClass::kDevices; ++device) {
    for (int axis = 0; axis < SimInputsClass::kAxes; ++axis) {
      // The answer depends on which inputs use the axis, so the roles must be assigned before this
      // runs.
      const bool detent = (axis == 2 || axis == 5) && UserInputs.IsThrottleTypeAxis(device, axis);
      UserInputs.Record(device, axis)->centre = detent ? 3000 : 0;
    }
  }
}

// An unplugged joystick: its values released, the inputs it drove handed to the keyboard.
void DropJoystick(int deviceNumber, JoystickSlot& slot) {
  // The effects are released before the joystick is destroyed below, because their haptic device
  // was opened from it.
  if (gInputDevices.forceFeedbackDevice == deviceNumber) {
    JoystickReleaseEffects();
    gInputDevices.forceFeedbackDevice = -1;
    gInputDevices.forceFeedbackActive = false;
  }
  slot.device.reset();
  slot.acquired = false;
  for (int i = 0; i < kInputAxes; ++i) {
    AxisBinding& binding = UserInputs.Binding(static_cast<InputAxis>(i));
    if (binding.device != deviceNumber) continue;
    // Noted down before the binding is overwritten. Its axis and direction are left alone, so
    // giving the device number back is enough to restore it.
    slot.heldInputs.push_back(static_cast<InputAxis>(i));
    binding.device = 1;
  }
  for (int axis = 0; axis < SimInputsClass::kAxes; ++axis) {
    // Only the centre is kept, so the calibrated centre is still there when the joystick returns.
    AnalogAxis* record = UserInputs.Record(deviceNumber, axis);
    *record = AnalogAxis{record->centre, 0, 0, 0.0f};
  }
  // Whatever was held at the moment of unplugging is let go here, since the device can no longer
  // report a release. A hat at -1 is centred.
  for (int button = 0; button < SimInputsClass::kButtons; ++button) UserInputs.SetButtonState(button, deviceNumber, 0);
  for (int hat = 0; hat < SimInputsClass::kHats; ++hat) UserInputs.SetHatValue(hat, deviceNumber, -1);
  LogPrint(LogCat::input, LogLevel::notice, "Joystick %d (%s) unplugged", deviceNumber, slot.productName.c_str());
}

void RestoreJoystick(int deviceNumber, JoystickSlot& slot) {
  for (InputAxis input : slot.heldInputs) UserInputs.Binding(input).device = deviceNumber;
  // Emptied so that the next unplugging starts a new list.
  slot.heldInputs.clear();
  Acquire(slot);
  LogPrint(LogCat::input, LogLevel::notice, "Joystick %d (%s) plugged in again", deviceNumber,
           slot.productName.c_str());
}

// The id alone is not enough, because it stays in the table after an unplug; the slot must also
// have an open device.
bool InUse(const platform::DeviceGuid& instance) {
  for (int i = 0; i < gInputDevices.joystickCount; ++i) {
    const int device = InputDeviceTable::kFirstJoystick + i;
    if (gInputDevices.joysticks[i].device != nullptr && DeviceGuidTable[device] == instance) return true;
  }
  return false;
}

// A joystick plugged in while the program runs: its old slot when it had one, else the next.
void TakeIn(const platform::JoystickInfo& info) {
  if (InUse(info.instance)) return;
  for (int i = 0; i < gInputDevices.joystickCount; ++i) {
    const int device = InputDeviceTable::kFirstJoystick + i;
    if (DeviceGuidTable[device] == info.instance) {
      // The same slot means the same device number, so bindings and centres kept under that number
      // fit again. If the set-up fails, the slot keeps its held inputs and a later rescan can
      // retry; no second slot is used.
      if (SetUpJoystick(gInputDevices.joysticks[i], device, info.instance)) RestoreJoystick(device, gInputDevices.joysticks[i]);
      return;
    }
  }
  // With all slots taken, a new joystick is ignored.
  if (gInputDevices.joystickCount == InputDeviceTable::kMaxJoysticks) return;
  const int device = InputDeviceTable::kFirstJoystick + gInputDevices.joystickCount;
  JoystickSlot& slot = gInputDevices.joysticks[gInputDevices.joystickCount];
  // SetUpJoystick preserves this list, and a joystick seen for the first time must not inherit
  // one.
  slot.heldInputs.clear();
  if (!SetUpJoystick(slot, device, info.instance)) return;
  // Raised only after a successful set-up, so a failed one leaves the slot and its number for the
  // next joystick.
  ++gInputDevices.joystickCount;
  MatchSavedRoles(device, inputhooks::SavedControllerSetup());
  Acquire(slot);
  LogPrint(LogCat::input, LogLevel::notice, "Joystick %d (%s) plugged in", device, slot.productName.c_str());
}

// The id a role's device is saved as: the marker for none, and for an input whose joystick was
// unplugged that joystick's, so the role is its own again when it comes back.
platform::DeviceGuid IdToSave(InputAxis input, int device) {
  // Device 1 can mean a role given to the keyboard or one put there by an unplugging; the held
  // lists tell the two apart.
  if (device == 1) {
    for (int i = 0; i < gInputDevices.joystickCount; ++i) {
      const std::vector<InputAxis>& held = gInputDevices.joysticks[i].heldInputs;
      if (std::find(held.begin(), held.end(), input) != held.end()) {
        return DeviceGuidTable[InputDeviceTable::kFirstJoystick + i];
      }
    }
    return kNoDeviceGuid;
  }
  const JoystickSlot* slot = gInputDevices.Joystick(device);
  // For a joystick number without an open device the empty id is saved. Unlike kNoDeviceGuid, it
  // does not send the role to the keyboard in AssignControlRoles.
  return slot != nullptr && slot->device != nullptr ? DeviceGuidTable[device] : platform::DeviceGuid{};
}

// Notes the roles whose saved device is not connected, so that saving the set-up does not lose
// them. It has to run after the roles are assigned, because it records the bindings as they then
// stand.
void RememberAwaitedRoles(const ControllerSetup& saved) {
  for (int slot = 0; slot < kControlRoles; ++slot) {
    const ControlRole role = slot == 0 ? ControlRole::stick : ControllerSetup::kRoles[slot - 1];
    const platform::DeviceGuid& id = slot == 0 ? saved.stick : saved.roles[slot - 1];
    AwaitedRole& awaited = gInputDevices.awaitedRoles[slot];
    awaited = AwaitedRole{};
    if (id == platform::DeviceGuid{} || id == kNoDeviceGuid || FindDeviceByGuid(id) >= 0) continue;
    awaited.waiting = true;
    awaited.device = UserInputs.Binding(PrimaryInput(role)).device;
    awaited.id = id;
    if (slot > 0) {
      awaited.axis = saved.axes[slot - 1];
      awaited.reverse = saved.reverse[slot - 1];
    }
  }
}

}  // namespace

void EnumerateJoystickDevices(platform::WindowHandle window) {
  gInputDevices.window = window;
  for (const platform::JoystickInfo& info : platform::EnumerateJoysticks()) {
    if (gInputDevices.joystickCount == InputDeviceTable::kMaxJoysticks) break;
    const int device = InputDeviceTable::kFirstJoystick + gInputDevices.joystickCount;
    // A joystick that fails to open leaves no gap: the count stays, and the next one takes the
    // same slot and number.
    if (SetUpJoystick(gInputDevices.joysticks[gInputDevices.joystickCount], device, info.instance)) {
      ++gInputDevices.joystickCount;
    }
  }
}

void AssignControlRoles(const ControllerSetup& saved) {
  // The layers are applied in order, each overriding the one before: first the defaults, then the
  // roles saved as having no device, then the joysticks whose ids match.
  for (ControlRole role : {ControlRole::stick, ControlRole::throttle, ControlRole::rudder}) {
    UserInputs.SetAxisDevice(PrimaryInput(role), SimInputsClass::kStickDevice);
  }
  for (ControlRole role : {ControlRole::cursorX, ControlRole::cursorY, ControlRole::knob5, ControlRole::knob6}) {
    UserInputs.SetAxisDevice(PrimaryInput(role), 1);
  }
  if (saved.stick == kNoDeviceGuid) UserInputs.SetAxisDevice(InputAxis::pitch, 1);
  for (int i = 0; i < 6; ++i) {
    if (saved.roles[i] == kNoDeviceGuid) UserInputs.SetAxisDevice(PrimaryInput(ControllerSetup::kRoles[i]), 1);
  }
  if (gInputDevices.joystickCount == 0) {
    MonoPrint("No Joysticks found. It would be useful to have one!! :)\n");
    // Done even without joysticks, so the roles of an absent one survive the next save.
    RememberAwaitedRoles(saved);
    return;
  }
  for (int i = 0; i < gInputDevices.joystickCount; ++i) MatchSavedRoles(InputDeviceTable::kFirstJoystick + i, saved);
  RememberAwaitedRoles(saved);
  // Read after the roles are settled, because the default centres used in its place depend on
  // them.
  if (!UserInputs.ReadCalibration(CalibrationFilePath())) DefaultCentres();
}

ControllerSetup CurrentControllerSetup() {
  ControllerSetup setup;
  for (int slot = 0; slot < kControlRoles; ++slot) {
    const ControlRole role = slot == 0 ? ControlRole::stick : ControllerSetup::kRoles[slot - 1];
    const InputAxis input = PrimaryInput(role);
    // A copy, so the awaited axis and direction below go into the result and leave the live
    // binding alone.
    AxisBinding binding = UserInputs.Binding(input);
    platform::DeviceGuid id = IdToSave(input, binding.device);
    const AwaitedRole& awaited = gInputDevices.awaitedRoles[slot];
    // If the saved stick is absent and its binding still has the device noted at start, the absent
    // one's id is written out again. If another device was chosen since, the numbers differ and
    // the new choice is saved.
    if (awaited.waiting && binding.device == awaited.device) {
      id = awaited.id;
      binding.axis = awaited.axis;
      binding.reverse = awaited.reverse;
    }
    // The set-up keeps only a device for the stick, with no axis or direction, and the other roles
    // are stored one place lower.
    if (slot == 0) {
      setup.stick = id;
      continue;
    }
    setup.roles[slot - 1] = id;
    setup.axes[slot - 1] = binding.axis;
    setup.reverse[slot - 1] = binding.reverse;
  }
  return setup;
}

void ReleaseJoysticks() {
  if (gInputDevices.forceFeedbackDevice >= 0) {
    JoystickReleaseEffects();
    JoystickSetAutoCenter(true);
  }
  for (int i = 0; i < gInputDevices.joystickCount; ++i) {
    JoystickSlot& slot = gInputDevices.joysticks[i];
    if (slot.device != nullptr) slot.device->Unacquire();
    // Clears the held inputs as well, and the id below goes too, so a later start does not take a
    // joystick for a returning one.
    slot = JoystickSlot{};
    DeviceGuidTable[InputDeviceTable::kFirstJoystick + i] = platform::DeviceGuid{};
  }
  gInputDevices.joystickCount = 0;
  gInputDevices.forceFeedbackDevice = -1;
  gInputDevices.forceFeedbackActive = false;
  // From here on CurrentControllerSetup no longer knows the absent devices, so a set-up meant to
  // keep them has to be taken before the release.
  for (AwaitedRole& awaited : gInputDevices.awaitedRoles) awaited = AwaitedRole{};
}

void RescanJoysticks() {
  // Drops come before additions: a joystick unplugged and plugged in again between two scans would
  // otherwise still count as in use, and TakeIn would ignore it.
  for (int i = 0; i < gInputDevices.joystickCount; ++i) {
    JoystickSlot& slot = gInputDevices.joysticks[i];
    if (slot.device != nullptr && !slot.device->Attached()) DropJoystick(InputDeviceTable::kFirstJoystick + i, slot);
  }
  for (const platform::JoystickInfo& info : platform::EnumerateJoysticks()) TakeIn(info);
}
