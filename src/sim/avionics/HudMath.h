#pragma once
// Small helpers the HUD's files share: angle constants, wrapping, and the conversion of a float to
// an integer that drops the fraction (as the rest of the program does) without overflowing for
// values no display could show.
#include <cmath>

namespace hudmath {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegToRad = 0.01745329f;
inline constexpr float kRadToDeg = 57.29578f;
// Feet to nautical miles, and back.
inline constexpr float kFeetToNm = 0.0001646f;
inline constexpr float kNmToFeet = 6076.2109375f;

inline float WrapPi(float a) {
  if (!std::isfinite(a)) return 0.0f;
  a = std::fmod(a, 2.0f * kPi);
  if (a > kPi) a -= 2.0f * kPi;
  if (a < -kPi) a += 2.0f * kPi;
  return a;
}

inline float Wrap180(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180.0f) degrees -= 360.0f;
  if (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

// The integer part of v, held within +-limit (NaN gives 0).
inline int Truncate(float v, int limit = 1000000000) {
  if (!(v == v)) return 0;
  if (v >= static_cast<float>(limit)) return limit;
  if (v <= -static_cast<float>(limit)) return -limit;
  return static_cast<int>(v);
}

}  // namespace hudmath
