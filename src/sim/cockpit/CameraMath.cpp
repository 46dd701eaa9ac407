/*
 * Converts between angles and rotation matrices and corrects the field of view for wide screens.
 * Both camera transforms copy the position and leave the matrix to RotationFromAngles; they differ
 * only in the position's precision. MatrixToAngles relies on that matrix's element layout.
 */
#include "sim/cockpit/CameraMath.h"

#include <algorithm>
#include <cmath>

#include "app/DisplayConfig.h"
#include "sim/core/environment/SkyClock.h"

float FOVAspectFactor(float horizontalFov, int width, int height) {
  // 4:3 compared in whole numbers, so 1600 x 1200 gives exactly 1 with no rounding.
  if (height * 4 >= width * 3) return 1.0f;
  const float half = horizontalFov / 2.0f;
  // The half height of the 4:3 view, then widened by the real aspect. For 60 degrees at 1920 x
  // 1080 the half angle grows from 30 to about 37.6 degrees, a factor of 1.25.
  const float vertical = std::atan2(3.0f * std::tan(half), 4.0f);
  return std::atan2(static_cast<float>(width) * std::tan(vertical), static_cast<float>(height)) / half;
}

float FOVAspectFactor(float horizontalFov) {
  return FOVAspectFactor(horizontalFov, gDisplayConfig.widths[DisplayConfig::kSimMode],
                         gDisplayConfig.heights[DisplayConfig::kSimMode]);
}

void RotationFromAngles(float pitch, float roll, float yaw, float rotation[3][3]) {
  const float sp = std::sin(pitch), cp = std::cos(pitch);
  const float sr = std::sin(roll), cr = std::cos(roll);
  const float sy = std::sin(yaw), cy = std::cos(yaw);
  rotation[0][0] = cp * cy;
  rotation[0][1] = sp * sr * cy - cr * sy;
  rotation[0][2] = sr * sy + sp * cr * cy;
  rotation[1][0] = cp * sy;
  rotation[1][1] = sp * sr * sy + cr * cy;
  rotation[1][2] = sp * cr * sy - sr * cy;
  rotation[2][0] = -sp;
  rotation[2][1] = cp * sr;
  rotation[2][2] = cp * cr;
}

void MakeCameraTransform(float x, float y, float z, float pitch, float roll, float yaw, float position[3],
                         float rotation[3][3]) {
  position[0] = x;
  position[1] = y;
  position[2] = z;
  RotationFromAngles(pitch, roll, yaw, rotation);
}

void MakeCameraTransformD(double x, double y, double z, float pitch, float roll, float yaw, double position[3],
                          float rotation[3][3]) {
  position[0] = x;
  position[1] = y;
  position[2] = z;
  RotationFromAngles(pitch, roll, yaw, rotation);
}

void MatrixToAngles(const float rotation[3][3], float* pitch, float* roll, float* yaw) {
  // Rounding can push an element just past 1, where asin and the square root below would give NaN.
  const auto limit = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
  *pitch = -std::asin(limit(rotation[2][0]));
  // The elements used for yaw and roll all carry the cosine of the pitch as a factor, which these
  // divisions take out.
  const float c = std::cos(*pitch);
  *yaw = static_cast<float>(ArcTan2(limit(rotation[1][0] / c), limit(rotation[0][0] / c)));
  const float s = limit(rotation[2][1] / c);
  *roll = static_cast<float>(ArcTan2(s, std::sqrt(1.0f - s * s)));
}
