#pragma once
// The small camera functions every view and the effects share: rotations from and to angles and
// the field-of-view correction of wide screens. All pure and cheap (a few sines and arctangents).
//
// Rotations are 3 x 3 floats, row-major; their columns are the body's forward, right and down
// axes in world coordinates (x north, y east, z down).

// The factor that widens a horizontal field of view (radians) on a screen wider than 4:3 so that
// the vertical view stays that of a 4:3 screen; 1 on a 4:3 or narrower screen. The first form
// takes the sim's display mode.
float FOVAspectFactor(float horizontalFov);
float FOVAspectFactor(float horizontalFov, int width, int height);

// Rz(yaw) Ry(pitch) Rx(roll), each sine and cosine rounded to a float first, and the position.
void MakeCameraTransform(float x, float y, float z, float pitch, float roll, float yaw, float position[3],
                         float rotation[3][3]);
void MakeCameraTransformD(double x, double y, double z, float pitch, float roll, float yaw, double position[3],
                          float rotation[3][3]);
// The rotation alone.
void RotationFromAngles(float pitch, float roll, float yaw, float rotation[3][3]);

// The angles of a rotation. The roll comes out between -90 and +90 degrees: a rotation rolled
// past that gives the folded roll (120 degrees gives 60).
void MatrixToAngles(const float rotation[3][3], float* pitch, float* roll, float* yaw);
