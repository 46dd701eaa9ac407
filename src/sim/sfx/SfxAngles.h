#pragma once
// Angle and matrix helpers of the tumbling objects (radians; matrices row-major, row vectors).

// Into -2 pi .. pi: whole turns taken off, then one more turn off above pi; 0 for a value that is
// not finite.
float SfxWrapAngle(float angle);
// Moves *angle (wrapped first) by rate x the difference toward target; 1 when it was already
// within tolerance (angle left as wrapped), else 0.
int SfxTurnAngleToward(float* angle, float target, float rate, float tolerance);
void SfxPitchRollMatrix(float pitch, float roll, float out[3][3]);
// The attitude that lies on a ground of normal n, heading yaw.
void SfxGroundAlignMatrix(const float normal[3], float yaw, float out[3][3]);
// out = b x a.
void SfxMatrixMultiply(float out[3][3], const float a[3][3], const float b[3][3]);
// out = v x m.
void SfxRotateVector(float out[3], const float v[3], const float m[3][3]);
void SfxMatrixToEuler(const float m[3][3], float* yaw, float* pitch, float* roll);
