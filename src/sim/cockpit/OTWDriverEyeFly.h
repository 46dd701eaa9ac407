#pragma once
// The eye-fly camera's arithmetic: its orientation quaternion (q0 the scalar, then the yaw, pitch
// and roll parts q1, q2, q3), turned by three body rates a frame, the rotation matrix of the
// camera it gives (columns forward, right, down), the yaw, pitch and roll read back, and the
// joystick's rates and speed. OTWDriverEyeFly.cpp flies the camera entity with them.
namespace eyefly {

struct Quat {
  float q0 = 1.0f, q1 = 0.0f, q2 = 0.0f, q3 = 0.0f;
};

inline constexpr float kDeadBand = 0.05f;
inline constexpr float kRateScale = 1.0526316f;  // a full deflection past the dead band gives 1
inline constexpr float kSpeedScale = 20000.0f;   // ft/s at a speed of 1

// The orientation of yaw, pitch and roll (radians).
Quat FromYawPitchRoll(float yaw, float pitch, float roll);
// One step by the roll, pitch and yaw angles a, b, c (radians), normalised.
Quat Integrate(const Quat& q, float a, float b, float c);
void RotationOf(const Quat& q, float m[3][3]);
void YawPitchRollOf(const float m[3][3], float* yaw, float* pitch, float* roll);
// A stick axis (-1..1) as this frame's angle: the dead band of 0.05 cut out, scaled back to 1.
float AxisRate(float axis, float dt);
// The speed (times 20000 ft/s): the throttle axis (0..1.5) x 0.66666 squared, 0.25 without one,
// negated while button 1 is held.
float Speed(bool throttleAxis, float throttle, bool backwards);

}  // namespace eyefly
