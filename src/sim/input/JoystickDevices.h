#pragma once
// The joysticks (devices 2-15): found at start-up with their axis ranges and dead zones, given
// their control roles from the saved controller set-up, polled each frame into UserInputs, their
// buttons and hats turned into key commands, and calibrated for the controller set-up screen.
//
// A button held fires its command at once and then every 200 ms, and sends one up call when
// released; a hat does the same per direction (0 forward, clockwise by 45 degrees), and a hat
// direction with no binding pans the view instead. A joystick unplugged is dropped: its buttons
// and hats read released, the inputs it drove fall back to the keyboard, and the same joystick
// plugged in again takes its slot and its inputs back. One plugged in new takes the next slot
// and the roles the saved set-up gives it.
//
// Start-up and release run on the main thread; the poll and calibration on the sim thread.
#include <cstdint>

#include "platform/desktop/GameWindow.h"
#include "sim/input/ControllerSetup.h"

// Start-up: every attached joystick becomes a device, then the roles get their devices and the
// calibration file is read (defaults when it cannot be).
void EnumerateJoystickDevices(platform::WindowHandle window);
void AssignControlRoles(const ControllerSetup& saved);
// The current assignment, as the player options keep it. A joystick that is merely absent keeps
// its roles: one unplugged while the program runs, and one the saved set-up names but start-up
// did not find (while the role still plays the device start-up gave it instead).
ControllerSetup CurrentControllerSetup();
// Stops force feedback, releases every joystick; the count becomes 0.
void ReleaseJoysticks();
// Drops joysticks that were unplugged and takes in those plugged in.
void RescanJoysticks();

// Each frame: the axes, buttons and hats into UserInputs (or the calibration frame while
// calibrating), the centring requests, the head tracker.
void JoystickPoll();
// Each frame: buttons and hats to their key commands, at the tick count `now`.
void JoystickButtonsToCommands(uint32_t now);

// The hat direction 0-7 of a hat value in hundredths of a degree.
int HatDirection(int32_t value);
// A throttle axis reading (-10000..10000) as the throttle's raw value 0..15000.
int32_t ThrottleRawValue(int32_t reading, bool reverse);
// The throttle 0..1.5 (1 at the afterburner detent) of a raw value 0..15000 and the detent.
float ThrottleMapping(int32_t raw, int32_t detent);
// The spike filter: the value to use this frame; `kept` is the filter's memory of the axis.
int32_t SpikeFilter(int32_t reading, int32_t& kept, float frameTime);

// Calibration for the controller set-up screen. Roles: 1 throttle, 2 rudder, 3 cursor X,
// 4 cursor Y, 5 knob 5, 6 knob 6.
struct JoystickCalibration {
  bool calibrating = false;
  int device = 2;
  int role = 1;
  int32_t minimum[8] = {};
  int32_t maximum[8] = {};
  // Requests served by the next poll.
  bool centreStick = false, centreRudder = false, centreCursorX = false, centreCursorY = false;
  bool centreKnob5 = false, centreKnob6 = false, setThrottleDetent = false;
};
extern JoystickCalibration gJoystickCalibration;

void StartJoystickCalibration();
void CaptureCalibrationAxis(int32_t value, int axis);
void JoystickCalibrationFrame();
// Each sets its request when its role has a joystick.
void RequestCentreStick();
void RequestCentreRudder();
void RequestCentreCursorX();
void RequestCentreCursorY();
void RequestCentreKnob5();
void RequestCentreKnob6();
void RequestThrottleDetent();
