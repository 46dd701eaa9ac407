#pragma once
// The controller set-up as the player options keep it: which device plays each control role,
// by instance id, and for the six roles after the stick the axis and its reverse flag.
#include <cstdint>

#include "platform/desktop/InputDevices.h"

// The seven control roles.
enum class ControlRole { stick, throttle, rudder, cursorX, cursorY, knob5, knob6 };
inline constexpr int kControlRoles = 7;

// The id that stands for "no device" (device 1) in a saved set-up.
inline constexpr platform::DeviceGuid kNoDeviceGuid{1, 0, 0, {}};

struct ControllerSetup {
  // The six roles after the stick, in the order their ids, axes and flags are kept.
  static constexpr ControlRole kRoles[6] = {ControlRole::throttle, ControlRole::cursorX, ControlRole::cursorY,
                                            ControlRole::rudder,   ControlRole::knob5,   ControlRole::knob6};
  platform::DeviceGuid stick;
  platform::DeviceGuid roles[6];
  int32_t axes[6] = {2, 3, 4, 5, -1, -1};
  uint8_t reverse[6] = {};
};

// A device id as the player options store it: 16 bytes, the first three parts little-endian.
platform::DeviceGuid DeviceGuidFromBytes(const uint8_t* bytes);
void DeviceGuidToBytes(const platform::DeviceGuid& guid, uint8_t* bytes);
