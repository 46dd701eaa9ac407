// The joysticks each frame: axes, buttons and hats into UserInputs, the throttle with its
// afterburner detent, and buttons and hats to their key commands.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/HeadTracker.h"
#include "sim/input/InputHooks.h"
#include "sim/input/JoystickDevices.h"
#include "sim/input/KeyMap.h"

namespace {

constexpr uint32_t kRepeatMs = 200;
constexpr int32_t kThrottleWakeUp = 500;  // movement in one frame that ends keyboard throttle

// The readings of a joystick whose poll failed: axes 0 but those of throttle-type inputs, which
// keep their value; buttons released; hats centred.
void ReadFailed(int device, JoystickSlot& slot) {
  // The joystick is taken again here but not read again in this frame, so even a successful
  // Acquire gives real readings only at the next poll.
  slot.acquired = slot.device->Acquire() == platform::InputResult::ok;
  for (int axis = 0; axis < SimInputsClass::kAxes; ++axis) {
    // A reading kept here equals the previousReading that PollJoystick has just copied, so
    // MapThrottle sees no movement and keyboard throttle stays on.
    if (!UserInputs.IsThrottleTypeAxis(device, axis)) slot.reading[axis] = 0;
  }
  for (int button = 0; button < SimInputsClass::kButtons; ++button) UserInputs.SetButtonState(button, device, 0);
  for (int hat = 0; hat < SimInputsClass::kHats; ++hat) UserInputs.SetHatValue(hat, device, -1);
}

void ReadState(int device, JoystickSlot& slot, const platform::JoystickState& state, float frameTime) {
  slot.acquired = true;
  for (int axis = 0; axis < SimInputsClass::kAxes; ++axis) {
    // With smoothing off the filter is bypassed altogether and spikeKept is left as it was.
    slot.reading[axis] = gCommandLine.noInputSmoothing ? state.axes[axis]
                                                         : SpikeFilter(state.axes[axis], slot.spikeKept[axis], frameTime);
  }
  for (int button = 0; button < SimInputsClass::kButtons; ++button) {
    UserInputs.SetButtonState(button, device, state.buttons[button] & SimInputsClass::kPressed);
  }
  for (int hat = 0; hat < SimInputsClass::kHats; ++hat) {
    const uint32_t pov = state.pov[hat];
    // Only the low 16 bits are tested, so a centred hat is recognised whether the driver reports
    // 0xFFFF or 0xFFFFFFFF.
    UserInputs.SetHatValue(hat, device, (pov & 0xFFFFu) == 0xFFFFu ? -1 : static_cast<int32_t>(pov));
  }
}

void PollJoystick(int device, JoystickSlot& slot, float frameTime) {
  // Copied before anything writes the new readings: MapThrottle measures the movement of one frame
  // as the difference between the two arrays.
  std::copy(std::begin(slot.reading), std::end(slot.reading), std::begin(slot.previousReading));
  platform::JoystickState state;
  platform::InputResult result = slot.device->Poll();
  if (result == platform::InputResult::ok) result = slot.device->GetState(state);
  if (result == platform::InputResult::ok) {
    ReadState(device, slot, state, frameTime);
  } else {
    ReadFailed(device, slot);
  }
  // The throttle's raw value is its mapping's to write (0..15000), not the reading's.
  const AxisBinding& throttle = UserInputs.Binding(InputAxis::throttle);
  for (int axis = 0; axis < SimInputsClass::kAxes; ++axis) {
    if (throttle.device == device && throttle.axis == axis) continue;
    UserInputs.Record(device, axis)->raw = slot.reading[axis];
  }
}

void MapThrottle() {
  const AxisBinding& binding = UserInputs.Binding(InputAxis::throttle);
  const JoystickSlot* slot = gInputDevices.Joystick(binding.device);
  AnalogAxis* record = UserInputs.Record(binding.device, binding.axis);
  if (slot == nullptr || record == nullptr) return;
  const int32_t reading = slot->reading[binding.axis];
  if (gKeyboardControls.throttleKeys) {
    // Only the movement between two polls counts, not the distance since the keys took over: 501
    // in one frame hands the throttle back to the lever, while 300 a frame never does.
    if (std::abs(reading - slot->previousReading[binding.axis]) <= kThrottleWakeUp) return;
    gKeyboardControls.throttleKeys = false;
  }
  // The raw value comes first because the mapping reads it; the record's centre holds the
  // afterburner detent for the throttle, not an offset.
  record->raw = ThrottleRawValue(reading, binding.reverse != 0);
  record->mapped = ThrottleMapping(record->raw, record->centre);
}

void MapBoundAxes() {
  UserInputs.MapJoystickAxis(InputAxis::pitch);
  UserInputs.MapJoystickAxis(InputAxis::roll);
  if (UserInputs.IsJoystickAxis(InputAxis::throttle)) MapThrottle();
  for (int i = 0; i < kInputAxes; ++i) {
    const InputAxis input = static_cast<InputAxis>(i);
    // These three were handled above; a second pass would put the throttle through the general
    // mapping and overwrite what MapThrottle wrote.
    if (input == InputAxis::pitch || input == InputAxis::roll || input == InputAxis::throttle) continue;
    if (UserInputs.IsJoystickAxis(input)) UserInputs.MapJoystickAxis(input);
  }
}

// The zero of an axis at its current position; an axis held at an end keeps no offset.
void Centre(InputAxis input) {
  const int32_t raw = UserInputs.GetAxisRaw(input);
  // The offset is the reading negated: a stick resting at 300 stores -300.
  UserInputs.SetAxisCentre(input, std::abs(raw) == 10000 ? 0 : -raw);
}

bool Serve(bool& request, std::initializer_list<InputAxis> inputs) {
  if (!request) return false;
  request = false;
  for (InputAxis input : inputs) Centre(input);
  return true;
}

void ServeRequests() {
  JoystickCalibration& c = gJoystickCalibration;
  bool served = Serve(c.centreStick, {InputAxis::pitch, InputAxis::roll});
  // The |= evaluates its right side even when served is already true, so several requests made
  // together are all served in the same frame; a short-circuiting || would leave the later ones
  // pending.
  served |= Serve(c.centreRudder, {InputAxis::rudder});
  served |= Serve(c.centreCursorX, {InputAxis::cursorX});
  served |= Serve(c.centreCursorY, {InputAxis::cursorY});
  served |= Serve(c.centreKnob5, {InputAxis::knob5});
  served |= Serve(c.centreKnob6, {InputAxis::knob6});
  if (c.setThrottleDetent) {
    c.setThrottleDetent = false;
    served = true;
    if (UserInputs.Binding(InputAxis::throttle).device != 1) {
      // The detent is the raw value itself, not negated as in Centre: a lever at raw 5000 stores
      // 5000, which ThrottleMapping compares with later raw values.
      UserInputs.SetAxisCentre(InputAxis::throttle, UserInputs.GetAxisRaw(InputAxis::throttle));
    }
  }
  // One write covers all the requests served in this frame.
  if (served) UserInputs.WriteCalibration(CalibrationFilePath());
}

void Fire(const KeyBinding& binding) {
  if (binding.callback == nullptr) return;
  const bool hasButton = binding.cockpitButton >= 0;
  binding.callback(1, KeyState::down, hasButton ? inputhooks::CockpitButton(binding.cockpitButton) : nullptr);
  if (hasButton) inputhooks::ShowButtonPress(binding.cockpitButton, 0);
}

void Release(const KeyBinding& binding) {
  // State 0 lacks KeyState::down, which is how a callback tells the up call from a press; no
  // cockpit button is passed.
  if (binding.callback != nullptr) binding.callback(1, 0, nullptr);
}

// A held control fires at once, then whenever more than 200 ms passed since it last fired.
bool Due(uint32_t fired, uint32_t now) { return fired == 0 || now - fired > kRepeatMs; }
// 0 means released, so a press at tick 0 is kept as 1.
uint32_t FiredAt(uint32_t now) { return now != 0 ? now : 1; }

void ButtonsToCommands(int device, JoystickSlot& slot, uint32_t now) {
  // The joystick may report more buttons than UserInputs has room for, hence the smaller of the
  // two.
  for (int button = 0; button < std::min(slot.caps.buttons, SimInputsClass::kButtons); ++button) {
    uint32_t& fired = slot.buttonFired[button];
    const KeyBinding binding = TheKeyMap.GetButtonBinding(button, device);
    if ((UserInputs.GetButtonState(button, device) & SimInputsClass::kPressed) != 0) {
      if (!Due(fired, now)) continue;
      Fire(binding);
      fired = FiredAt(now);
    } else if (fired != 0) {
      // Clearing the time limits the release to one up call and lets the next press fire at once.
      fired = 0;
      Release(binding);
    }
  }
}

void HatsToCommands(int device, JoystickSlot& slot, uint32_t now) {
  for (int hat = 0; hat < slot.caps.hats; ++hat) {
    uint32_t& fired = slot.hatFired[hat];
    int& direction = slot.hatDirection[hat];
    const int32_t value = UserInputs.GetHatValue(hat, device);
    if (value == -1) {
      if (fired == 0) continue;
      fired = 0;
      // A centred hat no longer says where it pointed, so the up call goes to the direction stored
      // while it was held.
      const KeyBinding binding = TheKeyMap.GetPOVBinding(hat, direction, device);
      if (binding.callback != nullptr) {
        Release(binding);
      } else {
        inputhooks::HandlePOV(-1);
      }
      continue;
    }
    const int newDirection = HatDirection(value);
    // A roll to the next direction lets go of the one the hat held.
    if (newDirection != direction && fired != 0) Release(TheKeyMap.GetPOVBinding(hat, direction, device));
    // Stored after the release above, which needs the old direction, and before the look-up below,
    // which needs the new one.
    direction = newDirection;
    if (!Due(fired, now)) continue;
    const KeyBinding binding = TheKeyMap.GetPOVBinding(hat, direction, device);
    if (binding.callback != nullptr) {
      Fire(binding);
    } else {
      inputhooks::HandlePOV(value);
    }
    fired = FiredAt(now);
  }
}

}  // namespace

// The change is weighed by the frame's length in tenths, rounded, so below about 0.05 the weight
// is 0 and every reading passes. At 0.1, a jump from 0 to 12000 exceeds 10000: this frame still
// uses 0 and the memory moves to 6000. If 12000 is read again, the change is only 6000 and it
// passes.
int32_t SpikeFilter(int32_t reading, int32_t& kept, float frameTime) {
  const int64_t frames = std::lround(frameTime / 0.1);
  const int64_t change = static_cast<int64_t>(reading) - kept;
  if (std::abs(change) * frames > 10000) {
    const int32_t used = kept;
    kept = static_cast<int32_t>(kept + change / 2);
    return used;
  }
  kept = reading;
  return reading;
}

// Shifts and scales: -10000 gives 0, 0 gives 7500 and 10000 gives 15000; reverse mirrors the
// result within the same range.
int32_t ThrottleRawValue(int32_t reading, bool reverse) {
  const int32_t raw = static_cast<int32_t>((reading + 10000) * 0.75);
  return reverse ? 15000 - raw : raw;
}

// The throttle rises as raw falls. Without a detent, raw 15000 to 0 gives 0 to 1 and no
// afterburner. With detent 5000 and band 10, raw 4500 to 6000 is a flat zone at 1.0; above it raw
// 10500 gives 4500 / 9000 = 0.5, and below it raw 2250 gives 1.25 and raw 0 gives 1.5.
float ThrottleMapping(int32_t raw, int32_t detent) {
  const int band = std::clamp(g_nDeadZoneJoyThrottle, 0, 99);
  double throttle;
  if (detent == 0) {
    throttle = (15000.0 - raw) / 15000.0;
  } else if (raw > detent) {
    const int32_t high = static_cast<int32_t>(std::lround(detent + (15000.0 - detent) * band / 100.0));
    // A detent close to 15000 can round high up to 15000, as 14990 with band 99 does; the test
    // keeps the division from having a zero divisor.
    throttle = high < 15000 ? std::min((15000.0 - raw) / (15000.0 - high), 1.0) : 0.0;
  } else {
    const int32_t low = detent - detent * band / 100;
    throttle = low > 0 ? std::max((low - raw) * 0.5 / low + 1.0, 1.0) : 1.5;
  }
  return static_cast<float>(std::clamp(throttle, 0.0, 1.5));
}

int HatDirection(int32_t value) {
  // Each direction covers 22.5 degrees to either side, so forward spans the wrap at 360 and needs
  // its own test. For the rest, 9000 gives 1 + 6750 / 4500 = 2. A centred hat's -1 would also land
  // here as 0, so callers must sort it out first.
  if (value < 2250 || value >= 33750) return 0;
  return 1 + (value - 2250) / 4500;
}

void JoystickPoll() {
  if (gJoystickCalibration.calibrating) return JoystickCalibrationFrame();
  const float frameTime = inputhooks::FrameTime();
  for (int i = 0; i < gInputDevices.joystickCount; ++i) {
    JoystickSlot& slot = gInputDevices.joysticks[i];
    if (slot.device != nullptr) PollJoystick(InputDeviceTable::kFirstJoystick + i, slot, frameTime);
  }
  // Mapping follows the polling of all joysticks, and requests come after it, because centring and
  // the detent take the raw values of this same frame.
  MapBoundAxes();
  ServeRequests();
  if (HeadTrackerOn()) HeadTrackerRead();
}

void JoystickButtonsToCommands(uint32_t now) {
  for (int i = 0; i < gInputDevices.joystickCount; ++i) {
    const int device = InputDeviceTable::kFirstJoystick + i;
    // Slots without a device are visited too, so a control held when its joystick was dropped
    // still gets its up call once it reads released.
    ButtonsToCommands(device, gInputDevices.joysticks[i], now);
    HatsToCommands(device, gInputDevices.joysticks[i], now);
  }
}
