/*
 * Holds the state of the sim's input devices: analog axis records, button states and hat values,
 * each indexed by device. An InputAxis reaches its record through an AxisBinding naming a device
 * and axis, so rebinding changes which record the getters and setters touch without moving any
 * data. MapJoystickAxis turns a record's raw reading and centre into the mapped value that
 * GetAxisValue answers, so it has to run after the raw value or centre changes. The calibration
 * file stores the whole axis table, but reading it back restores only the centres.
 */
#include "sim/input/SimInputs.h"

#include <cstdlib>
#include <vector>

#include "app/GlobalSettings.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"
#include "sim/input/DeviceSlots.h"

SimInputsClass UserInputs;

// Reads four fields at fixed little-endian offsets, so the result does not depend on the struct's
// layout in memory. The record's other bytes are ignored.
AnalogAxis AnalogAxis::Decode(const uint8_t* bytes) {
  AnalogAxis record;
  record.centre = platform::LoadI32LE(bytes + 8);
  record.raw = platform::LoadI32LE(bytes + 12);
  record.present = platform::LoadI32LE(bytes + 24);
  record.mapped = platform::LoadF32LE(bytes + 44);
  return record;
}

void AnalogAxis::Encode(uint8_t* bytes) const {
  // Zeroing first gives the bytes between the four fields a fixed value in the file.
  std::fill(bytes, bytes + kSize, uint8_t{0});
  platform::StoreI32LE(bytes + 8, centre);
  platform::StoreI32LE(bytes + 12, raw);
  platform::StoreI32LE(bytes + 24, present);
  platform::StoreF32LE(bytes + 44, mapped);
}

SimInputsClass::SimInputsClass() {
  Binding(InputAxis::pitch) = AxisBinding{kStickDevice, 1, 0};
  Binding(InputAxis::roll) = AxisBinding{kStickDevice, 0, 0};
  Binding(InputAxis::rudder) = AxisBinding{kStickDevice, 5, 0};
  Binding(InputAxis::throttle) = AxisBinding{kStickDevice, 2, 0};
  // Device 1 is not above 1, so IsJoystickAxis answers false for the cursor axes until they are
  // bound to another device.
  Binding(InputAxis::cursorX) = AxisBinding{1, 3, 0};
  Binding(InputAxis::cursorY) = AxisBinding{1, 4, 0};
  // Every hat starts at -1, the same answer GetHatValue gives for a hat or device out of range.
  for (auto& device : hats_) std::fill(std::begin(device), std::end(device), -1);
}

AnalogAxis* SimInputsClass::Record(int device, int axis) {
  return const_cast<AnalogAxis*>(static_cast<const SimInputsClass*>(this)->Record(device, axis));
}

const AnalogAxis* SimInputsClass::Record(int device, int axis) const {
  // The axis accessors rely on this check. SetAxisDevice stores any device number, so a binding
  // can be out of range; reads through it then answer 0 and writes do nothing.
  if (device < 0 || device >= kDevices || axis < 0 || axis >= kAxes) return nullptr;
  return &analog_[device][axis];
}

const AnalogAxis* SimInputsClass::RecordOf(InputAxis input) const {
  const AxisBinding& binding = Binding(input);
  return Record(binding.device, binding.axis);
}

AnalogAxis* SimInputsClass::RecordOf(InputAxis input) {
  const AxisBinding& binding = Binding(input);
  return Record(binding.device, binding.axis);
}

void SimInputsClass::SetAxisDevice(InputAxis input, int device) {
  // Pitch and roll always move together, so setting either one puts both on the same device. Their
  // axis numbers and reverse flags stay as they were.
  if (input == InputAxis::pitch || input == InputAxis::roll) {
    Binding(InputAxis::pitch).device = device;
    Binding(InputAxis::roll).device = device;
  } else {
    Binding(input).device = device;
  }
  // This only switches force feedback on; moving an axis to another device does not switch it off.
  if (device == gInputDevices.forceFeedbackDevice && device > 1) gInputDevices.forceFeedbackActive = true;
}

bool SimInputsClass::IsJoystickAxis(InputAxis input) const {
  const AnalogAxis* record = RecordOf(input);
  return Binding(input).device > 1 && record != nullptr && record->present != 0;
}

float SimInputsClass::GetAxisValue(InputAxis input) const {
  const AnalogAxis* record = RecordOf(input);
  return record != nullptr ? record->mapped : 0.0f;
}

float SimInputsClass::GetAxisValue(const AxisBinding& binding) const {
  const AnalogAxis* record = Record(binding.device, binding.axis);
  return record != nullptr ? record->mapped : 0.0f;
}

void SimInputsClass::SetAxisValue(InputAxis input, float value) {
  if (AnalogAxis* record = RecordOf(input)) record->mapped = value;
}

int32_t SimInputsClass::GetAxisRaw(InputAxis input) const {
  const AnalogAxis* record = RecordOf(input);
  return record != nullptr ? record->raw : 0;
}

void SimInputsClass::SetAxisRaw(InputAxis input, int32_t raw) {
  if (AnalogAxis* record = RecordOf(input)) record->raw = raw;
}

int32_t SimInputsClass::GetAxisCentre(InputAxis input) const {
  const AnalogAxis* record = RecordOf(input);
  return record != nullptr ? record->centre : 0;
}

void SimInputsClass::SetAxisCentre(InputAxis input, int32_t centre) {
  if (AnalogAxis* record = RecordOf(input)) record->centre = centre;
}

void SimInputsClass::MapJoystickAxis(InputAxis input) {
  AnalogAxis* record = RecordOf(input);
  if (record == nullptr) return;
  const double centre = record->centre;
  // The centre is added, so it is the negative of the raw value at rest: with centre 2000, raw
  // -2000 reads 0. Raw 10000 gives 12000 over a travel of 12000, or 1.0, and raw -10000 gives
  // -8000 over 8000, or -1.0. Working in double also keeps the sum from overflowing 32 bits.
  const double offset = centre + record->raw;
  // A centre at or beyond an end (only a damaged calibration file gives one) leaves no travel
  // on that side: the axis reads 0 there rather than dividing by nothing.
  const double travel = centre * offset > 0 ? 10000.0 + std::abs(centre) : 10000.0 - std::abs(centre);
  double value = travel > 0 ? offset / travel : 0.0;
  if (Binding(input).reverse != 0) value = -value;
  record->mapped = static_cast<float>(value);
}

bool SimInputsClass::IsThrottleTypeAxis(int device, int axis) const {
  // Compares against the current bindings, so the answer for a given device and axis changes when
  // one of these three inputs is rebound.
  for (InputAxis input : {InputAxis::throttle, InputAxis::knob5, InputAxis::knob6}) {
    if (Binding(input).device == device && Binding(input).axis == axis) return true;
  }
  return false;
}

namespace {
bool InRange(int value, int count) { return value >= 0 && value < count; }
}  // namespace

uint16_t SimInputsClass::GetButtonState(int button, int device) const {
  return InRange(button, kButtons) && InRange(device, kDevices) ? buttons_[device][button] : 0;
}

uint16_t SimInputsClass::GetPreviousButtonState(int button, int device) const {
  return InRange(button, kButtons) && InRange(device, kDevices) ? previousButtons_[device][button] : 0;
}

void SimInputsClass::SetButtonState(int button, int device, uint16_t state) {
  if (!InRange(button, kButtons) || !InRange(device, kDevices)) return;
  // The old state must be saved before it is overwritten. The pair covers the last two calls, not
  // the last two changes: setting the same state twice makes both equal.
  previousButtons_[device][button] = buttons_[device][button];
  buttons_[device][button] = state;
}

int32_t SimInputsClass::GetHatValue(int hat, int device) const {
  return InRange(hat, kHats) && InRange(device, kDevices) ? hats_[device][hat] : -1;
}

void SimInputsClass::SetHatValue(int hat, int device, int32_t value) {
  if (InRange(hat, kHats) && InRange(device, kDevices)) hats_[device][hat] = value;
}

bool SimInputsClass::ReadCalibration(const std::string& path) {
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(path, "rb");
  if (file == nullptr) return false;
  // The extra byte exposes a file that is too long: fread then returns kCalibrationSize + 1. Only
  // a file of exactly the right size passes, and a rejected one leaves every centre untouched.
  std::vector<uint8_t> bytes(kCalibrationSize + 1);
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != kCalibrationSize) return false;
  for (int device = 0; device < kDevices; ++device) {
    for (int axis = 0; axis < kAxes; ++axis) {
      const size_t at = (static_cast<size_t>(device) * kAxes + static_cast<size_t>(axis)) * AnalogAxis::kSize;
      // Only the centre is taken over; the raw, present and mapped values in the file are old
      // readings and must not replace the live ones.
      analog_[device][axis].centre = AnalogAxis::Decode(bytes.data() + at).centre;
    }
  }
  return true;
}

bool SimInputsClass::WriteCalibration(const std::string& path) const {
  std::vector<uint8_t> bytes(kCalibrationSize);
  for (int device = 0; device < kDevices; ++device) {
    for (int axis = 0; axis < kAxes; ++axis) {
      // Records lie device by device, then axis by axis. ReadCalibration computes the same offset,
      // so the two must change together.
      const size_t at = (static_cast<size_t>(device) * kAxes + static_cast<size_t>(axis)) * AnalogAxis::kSize;
      analog_[device][axis].Encode(bytes.data() + at);
    }
  }
  return platform::fs::ReplaceFile(path, bytes.data(), bytes.size());
}

std::string CalibrationFilePath() { return gFolders.data + "\\config\\joystick.cal"; }
