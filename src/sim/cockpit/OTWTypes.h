#pragma once
// Small records of the out-the-window driver.

// A rectangle on the screen in pixels, edges included.
struct MfdRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const MfdRect&) const = default;
};

// Bits of the player's options the driver's keys flip: the graphics flags' alpha effects, and the
// weather-display word's bit that turns the weather layer off.
inline constexpr int kGraphicsSmoothShading = 1, kGraphicsHazing = 2, kGraphicsAlpha = 8, kGraphicsBilinear = 16;
inline constexpr int kWeatherLayerOff = 1;
