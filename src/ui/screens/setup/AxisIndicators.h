#pragma once
// The controllers page's roles and indicators. Each role has a device list, a reverse toggle, a
// centre and a detect button, a label and an indicator: a bar (C_Line) whose width follows the
// axis, or for the stick a marker in the stick box (client area 1). The bars' and the marker's
// geometry is stored once when the screen is loaded.
#include <cstdint>

#include "sim/input/SimInputs.h"

class C_Window;

struct AxisRole {
  InputAxis input;
  int32_t list, reverse, centre, detect, indicator, label;
  uint8_t target;  // the detection target, 0 for the stick
};
inline constexpr int kAxisRoles = 7;
// Stick, throttle, rudder, cursor X, cursor Y, radar zoom, antenna elevation.
extern const AxisRole kAxisRoleTable[kAxisRoles];
inline constexpr int kStickRole = 0, kThrottleRole = 1;
inline constexpr int32_t kStickMarker = 70088, kThrottleDetentMarker = 70149, kThrottleDetentButton = 70148;
inline constexpr uint32_t kLiveBarColour = 11370561, kDeadBarColour = 8553090;

// The role of a control of the page (its list, toggle or button); null for another.
const AxisRole* AxisRoleOf(int32_t control);
int AxisRoleIndex(const AxisRole& role);

struct BarGeometry {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t half = 0;  // half the width; the throttle's whole width
};
struct AxisIndicatorGeometry {
  BarGeometry bars[kAxisRoles];
  int32_t stickHalfTravel = 0;
};
const AxisIndicatorGeometry& IndicatorGeometry();

void StoreAxisIndicatorGeometry(C_Window& window);
// Shows a role's centre, detect and reverse controls and its label when it has a joystick.
void ShowAxisControls(C_Window& window, const AxisRole& role);
void UpdateAxisIndicators(C_Window& window);
