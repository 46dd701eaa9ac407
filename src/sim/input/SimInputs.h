#pragma once
// The pilot's control inputs as the devices deliver them: which device axis drives each input
// (the bindings), the analog axis records of every device, the button states and the hat values.
// The joystick poll fills them each frame; the sim reads them. One program-wide instance serves
// the input code (UserInputs); each sim vehicle keeps its own.
//
// The calibration file joystick.cal keeps every record's centre (for a throttle axis its
// afterburner detent): exactly 128 records of 48 bytes, devices 0-15 with axes 0-7 each.
//
// Accessors ignore (or answer 0 for) a binding whose device is outside 0-15 or axis outside 0-7.
#include <cstdint>
#include <string>

// The inputs an axis can drive, in the order of the bindings.
enum class InputAxis {
  pitch, roll, rudder, throttle, cursorX, cursorY, pitchTrim, rollTrim, yawTrim, axis10, flightModel,
  knob6, knob5, comm1Volume, comm2Volume, missileVolume, threatVolume, hudAxisA, hudAxisB,
};
inline constexpr int kInputAxes = 19;

struct AxisBinding {
  int32_t device = 1;  // 0 mouse, 1 keyboard (no joystick), 2-15 joysticks
  int32_t axis = -1;   // 0-7, -1 none
  uint8_t reverse = 0;
};

// An analog axis record (48 bytes, the same in memory and in joystick.cal):
//   offset size field
//   0      8    not used
//   8      4    centre: signed offset added to the raw value (a throttle's detent, 0..15000)
//   12     4    raw value (signed, -10000..10000; a throttle 0..15000)
//   16     8    not used
//   24     4    present: 1 when the device has this axis
//   28     16   not used
//   44     4    mapped value (float)
struct AnalogAxis {
  static constexpr size_t kSize = 48;
  int32_t centre = 0;
  int32_t raw = 0;
  int32_t present = 0;
  float mapped = 0.0f;

  static AnalogAxis Decode(const uint8_t* bytes);
  void Encode(uint8_t* bytes) const;
};

class SimInputsClass {
 public:
  static constexpr int kDevices = 16;
  static constexpr int kAxes = 8;
  static constexpr int kButtons = 32;
  static constexpr int kHats = 4;
  static constexpr int kStickDevice = 2;
  static constexpr uint16_t kPressed = 0x80;
  static constexpr size_t kCalibrationSize = kDevices * kAxes * AnalogAxis::kSize;  // 6144

  SimInputsClass();

  AxisBinding& Binding(InputAxis input) { return bindings_[static_cast<int>(input)]; }
  const AxisBinding& Binding(InputAxis input) const { return bindings_[static_cast<int>(input)]; }
  // Binds an input to a device; the pitch and the roll always go together.
  void SetAxisDevice(InputAxis input, int device);
  // True when the binding names a present axis of a joystick (device above 1).
  bool IsJoystickAxis(InputAxis input) const;
  float GetAxisValue(InputAxis input) const;
  // The value of the axis a binding names; 0 for a device outside 0-15 or an axis outside 0-7.
  float GetAxisValue(const AxisBinding& binding) const;
  void SetAxisValue(InputAxis input, float value);
  int32_t GetAxisRaw(InputAxis input) const;
  void SetAxisRaw(InputAxis input, int32_t raw);
  int32_t GetAxisCentre(InputAxis input) const;
  void SetAxisCentre(InputAxis input, int32_t centre);
  // The mapped value of a joystick axis from its raw value and centre: 0 at the centre, -1 and
  // 1 at the ends, negated by the reverse flag.
  void MapJoystickAxis(InputAxis input);
  // True when the device's axis drives the throttle, knob 5 or knob 6 (they keep their value
  // while the device fails).
  bool IsThrottleTypeAxis(int device, int axis) const;

  // What the control update makes of the axes and the keys, read by the vehicle each frame.
  int pickleButton = 0;   // 1 while the pickle is held
  int triggerState = 0;   // 2 while the trigger is held
  float knob5 = 0.0f;     // 5 in the centre band, -5.185 and 15.185 at the ends
  float knob6 = 0.0f;     // -1.0185 to 1.0185
  float pstick = 0.0f;    // -1 to 1
  float rstick = 0.0f;    // -1 to 1
  float throttle = 0.0f;  // 0 to 1.5
  float rudder = 0.0f;    // -1 to 1
  float pitchTrim = 0.0f, rollTrim = 0.0f, yawTrim = 0.0f;  // -0.5 to 0.5
  float cursorXMove = 0.0f, cursorYMove = 0.0f;            // this frame's slew of the sensor cursor
  float hudAxisB = 0.0f;  // -1.0185 to 1.0185
  float hudAxisA = 0.0f;  // -0.009 to 1.009
  // 0 is loudest; the keys keep them within 0..8, an axis gives -0.074..8.074.
  float comm1Volume = 0.0f, comm2Volume = 0.0f, missileVolume = 0.0f, threatVolume = 0.0f;
  float flightModelAxis = 0.0f, axis10 = 0.0f;  // -0.009 to 1.009

  // The keyboard's controls and this instance's trims back to 0 (autopilot changes, trim reset).
  void Reset();
  // The frame's blend of the joystick axes with the key commands' rates, in eleven steps: pitch,
  // roll, throttle, rudder, cursor, autopilot test, trims, HUD axes, volumes (and the radio
  // channels' volume offsets), knobs, weapon buttons.
  void ControlUpdate();

  // The record of a device's axis; null outside the table.
  AnalogAxis* Record(int device, int axis);
  const AnalogAxis* Record(int device, int axis) const;
  uint16_t GetButtonState(int button, int device) const;
  uint16_t GetPreviousButtonState(int button, int device) const;
  void SetButtonState(int button, int device, uint16_t state);  // the old one becomes previous
  int32_t GetHatValue(int hat, int device) const;  // hundredths of a degree, -1 centred
  void SetHatValue(int hat, int device, int32_t value);

  // joystick.cal: read takes only the centres, and only from a file of exactly 6144 bytes (false
  // and nothing changed otherwise); write stores every record.
  bool ReadCalibration(const std::string& path);
  bool WriteCalibration(const std::string& path) const;

 private:
  const AnalogAxis* RecordOf(InputAxis input) const;
  AnalogAxis* RecordOf(InputAxis input);

  AxisBinding bindings_[kInputAxes];
  AnalogAxis analog_[kDevices][kAxes];
  uint16_t buttons_[kDevices][kButtons] = {};
  uint16_t previousButtons_[kDevices][kButtons] = {};
  int32_t hats_[kDevices][kHats];
  float commVolumeApplied_[2] = {};  // the comm volumes at the radio channels' last change
};

extern SimInputsClass UserInputs;

// What the flight keys keep beside the devices, one per program. The key commands set the rates
// and steps; the control update integrates them over the frame time.
struct KeyboardControlState {
  float pitch = 0.0f, pitchRate = 0.0f;
  float roll = 0.0f, rollRate = 0.0f;
  float rudder = 0.0f, rudderRate = 0.0f;
  float throttle = 0.0f, throttleStep = 0.0f;  // 0..1.5; the step is added each frame
  bool throttleKeys = false;  // set by the throttle keys; a throttle axis that moves clears it
  float cursorXRate = 0.0f, cursorYRate = 0.0f;
  float cursorXAccel = 0.0f, cursorYAccel = 0.0f;
  float pitchTrimRate = 0.0f, rollTrimRate = 0.0f, yawTrimRate = 0.0f;
  float pitchTrimStep = 0.0f, rollTrimStep = 0.0f, yawTrimStep = 0.0f;  // one-shot, used once
  bool pickle = false, trigger = false;
};
extern KeyboardControlState gKeyboardControls;

// The mouse's speed factors (x, y) for the sensor cursor while the mouse drives it; 0 otherwise.
extern float gMouseCursorSpeedX, gMouseCursorSpeedY;

// The control update of UserInputs the sim driver runs once per stepping cycle while the player
// is in his vehicle: the axes blended with the key commands' rates.
void UserInputsControlUpdate();

// The path of joystick.cal under the data folder.
std::string CalibrationFilePath();
