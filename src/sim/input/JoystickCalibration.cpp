// Calibration for the controller set-up screen: axis detection and the centring requests.
#include <algorithm>
#include <cstdlib>

#include "app/log/MonoPrint.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/InputHooks.h"
#include "sim/input/JoystickDevices.h"

// Holds the axis detection and the centring requests together. Starting a detection resets only
// the ranges, so requests already raised stay pending.
JoystickCalibration gJoystickCalibration;

namespace {

// Start values outside the -10000 to 10000 the axes are set to, with the minimum high and the
// maximum low, so the first reading replaces both: after a reading of 1200 each is 1200.
constexpr int32_t kNoMinimum = 999999;
constexpr int32_t kNoMaximum = -999999;

// The binding a detected axis goes to, by the calibration role.
const InputAxis* RoleInput(int role) {
  static constexpr InputAxis kInputs[] = {InputAxis::throttle, InputAxis::rudder, InputAxis::cursorX,
                                          InputAxis::cursorY,  InputAxis::knob5,  InputAxis::knob6};
  // Roles count from 1, so role 2 reads index 1, the rudder. A role outside 1 to 6 has no binding.
  return role >= 1 && role <= 6 ? &kInputs[role - 1] : nullptr;
}

// The first axis moved over more than 5000 (and less than the untouched span) is the one.
int DetectedAxis() {
  const JoystickCalibration& c = gJoystickCalibration;
  for (int axis = 0; axis < 8; ++axis) {
    // An axis moved from -3000 to 2500 spans 5500 and is detected; one without a reading spans
    // 1999998 and is passed over. The subtraction is done in 64 bits so that extreme values cannot
    // overflow. With several axes moved, the lowest number wins.
    const int64_t span = std::llabs(static_cast<int64_t>(c.minimum[axis]) - c.maximum[axis]);
    if (span > 5000 && span < 499999) return axis;
  }
  return -1;
}

// A request of a role stands only when the role has a joystick.
void Request(bool& flag, InputAxis input) {
  // Device 1 is the keyboard. A refused request leaves the flag alone, so an earlier one still
  // stands.
  if (UserInputs.Binding(input).device != 1) flag = true;
}

}  // namespace

// The device must be chosen in the calibration state beforehand; if it is not an open joystick,
// nothing is changed and no calibration starts.
void StartJoystickCalibration() {
  JoystickCalibration& c = gJoystickCalibration;
  const JoystickSlot* slot = gInputDevices.Joystick(c.device);
  // A slot can lie within the table and still be past the joysticks found.
  const bool found = c.device - InputDeviceTable::kFirstJoystick < gInputDevices.joystickCount;
  if (slot == nullptr || !found || slot->device == nullptr) return;
  std::fill(std::begin(c.minimum), std::end(c.minimum), kNoMinimum);
  std::fill(std::begin(c.maximum), std::end(c.maximum), kNoMaximum);
  c.calibrating = true;
}

// Widens the axis's range to include the value. Axis numbers outside 0 to 7 are ignored, as they
// would write past the arrays.
void CaptureCalibrationAxis(int32_t value, int axis) {
  if (axis < 0 || axis >= 8) return;
  JoystickCalibration& c = gJoystickCalibration;
  c.minimum[axis] = std::min(c.minimum[axis], value);
  c.maximum[axis] = std::max(c.maximum[axis], value);
}

void JoystickCalibrationFrame() {
  JoystickCalibration& c = gJoystickCalibration;
  JoystickSlot* slot = gInputDevices.Joystick(c.device);
  if (slot == nullptr || slot->device == nullptr) return;
  platform::JoystickState state;
  platform::InputResult result = slot->device->Poll();
  if (result == platform::InputResult::ok) result = slot->device->GetState(state);
  const int32_t* a = state.axes;
  MonoPrint("Joystates: %d %d %d %d %d %d %d %d", a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  // After a failed poll or read the joystick is acquired again for the next frame. Returning here
  // keeps a state that was not read out of the ranges, where it could pass for movement.
  if (result != platform::InputResult::ok) {
    slot->acquired = slot->device->Acquire() == platform::InputResult::ok;
    return;
  }
  for (int axis = 0; axis < 8; ++axis) CaptureCalibrationAxis(a[axis], axis);
  const int axis = DetectedAxis();
  if (axis < 0) return;
  // Only the axis of the binding changes, not its device. For a role without a binding the
  // calibration still ends and the screen is still told.
  if (const InputAxis* input = RoleInput(c.role)) UserInputs.Binding(*input).axis = axis;
  c.calibrating = false;
  inputhooks::AxisDetected(c.role, axis);
}

// The pitch binding stands for the whole stick.
void RequestCentreStick() { Request(gJoystickCalibration.centreStick, InputAxis::pitch); }
void RequestCentreRudder() { Request(gJoystickCalibration.centreRudder, InputAxis::rudder); }
void RequestCentreCursorX() { Request(gJoystickCalibration.centreCursorX, InputAxis::cursorX); }
void RequestCentreCursorY() { Request(gJoystickCalibration.centreCursorY, InputAxis::cursorY); }
void RequestCentreKnob5() { Request(gJoystickCalibration.centreKnob5, InputAxis::knob5); }
void RequestCentreKnob6() { Request(gJoystickCalibration.centreKnob6, InputAxis::knob6); }
void RequestThrottleDetent() { Request(gJoystickCalibration.setThrottleDetent, InputAxis::throttle); }
