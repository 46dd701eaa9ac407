// The camera maths against scipy's rotations, the roll folding of the angles, and the field of view
// on wide screens.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "sim/cockpit/CameraMath.h"

namespace {

// Multiplying by this turns degrees into radians; dividing by it turns radians back into degrees.
constexpr float kDeg = static_cast<float>(std::numbers::pi / 180.0);

// Radians, in the order the reference tool reads them. MakeCameraTransform takes pitch, roll, yaw
// instead, so its calls name each field.
struct Angles {
  float yaw, pitch, roll;
};

const std::vector<Angles> kAngles = {
    {0.0f, 0.0f, 0.0f},       {30 * kDeg, 0, 0},          {0, 20 * kDeg, 0},           {0, 0, 45 * kDeg},
    {-135 * kDeg, 10 * kDeg, -60 * kDeg}, {170 * kDeg, -80 * kDeg, 89 * kDeg}, {-179 * kDeg, 45 * kDeg, 120 * kDeg},
    {90 * kDeg, -30 * kDeg, -150 * kDeg}, {1.0f, 0.5f, 3.0f},        {-2.5f, -1.2f, -0.3f},
};

TEST(CameraMathTest, TheCameraRotationIsScipysYawPitchRoll) {
  TempFolder folder;
  std::ostringstream input;
  // Nine significant digits carry a float through text unchanged, so both sides rotate by the same
  // angles.
  input.precision(9);
  for (const Angles& a : kAngles) input << a.yaw << ' ' << a.pitch << ' ' << a.roll << '\n';
  WriteFile(folder / "input.txt", input.str());
  std::istringstream out(testsupport::RunTool("/usr/bin/python3 '" CAMERA_REFERENCE "' < '" + folder / "input.txt" + "'"));
  for (const Angles& a : kAngles) {
    SCOPED_TRACE(testing::Message() << a.yaw << " " << a.pitch << " " << a.roll);
    double expected[9], euler[3];
    for (double& v : expected) out >> v;
    for (double& v : euler) out >> v;
    // Each input row must yield nine matrix elements and three angles; short or unreadable output
    // stops here, before unset numbers are compared.
    ASSERT_TRUE(out);
    float position[3], rotation[3][3];
    MakeCameraTransform(1.5f, -2.0f, 3.25f, a.pitch, a.roll, a.yaw, position, rotation);
    EXPECT_EQ(position[0], 1.5f);
    EXPECT_EQ(position[1], -2.0f);
    EXPECT_EQ(position[2], 3.25f);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(rotation[i / 3][i % 3], expected[i], 1e-6) << i;
    double exact[3];
    float again[3][3];
    // The double-precision variant must give exactly the same rotation, hence EXPECT_EQ rather
    // than a tolerance.
    MakeCameraTransformD(1.0e6, 2.0e6, -3.0e4, a.pitch, a.roll, a.yaw, exact, again);
    EXPECT_EQ(exact[0], 1.0e6);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(again[i / 3][i % 3], rotation[i / 3][i % 3]);
    // The angles come back; a roll beyond 90 degrees folds (pi - roll), as scipy's does not.
    float pitch = 0, roll = 0, yaw = 0;
    MatrixToAngles(rotation, &pitch, &roll, &yaw);
    EXPECT_NEAR(pitch, euler[1], 2e-5);
    EXPECT_NEAR(pitch, a.pitch, 2e-5);
    // The fold keeps the sign of the half turn: 120 degrees gives 180 - 120 = 60, and -150 gives
    // -180 + 150 = -30.
    const float folded = std::fabs(a.roll) <= 90 * kDeg ? a.roll : (a.roll > 0 ? 1 : -1) * std::numbers::pi_v<float> - a.roll;
    EXPECT_NEAR(roll, folded, 2e-4);
    EXPECT_LE(std::fabs(roll), 90 * kDeg + 1e-5f);
    // Past 90 degrees scipy's roll is the unfolded one, so its roll and yaw are compared only
    // within that range.
    if (std::fabs(a.roll) <= 90 * kDeg) {
      EXPECT_NEAR(roll, euler[2], 2e-4);
      EXPECT_NEAR(yaw, euler[0], 2e-4);
    }
  }
}

TEST(CameraMathTest, ARotationRolled120DegreesGivesARollOf60) {
  float position[3], rotation[3][3];
  MakeCameraTransform(0, 0, 0, 0.0f, 120 * kDeg, 0.0f, position, rotation);
  // Pitch and yaw start at 1 so that the expected zeros must have been written by MatrixToAngles.
  float pitch = 1, roll = 0, yaw = 1;
  MatrixToAngles(rotation, &pitch, &roll, &yaw);
  EXPECT_NEAR(roll, 60 * kDeg, 1e-5);
  EXPECT_NEAR(pitch, 0.0f, 1e-6);
  EXPECT_NEAR(yaw, 0.0f, 1e-6);
}

TEST(CameraMathTest, WideScreensWidenTheHorizontalViewAndKeepTheVerticalOne) {
  struct Case {
    int width, height;
    float fovDegrees, expectedDegrees;
  };
  // At 900 lines a 4:3 picture is 1200 wide, so the half-angle's tangent grows by 1600 / 1200:
  // 0.577 becomes 0.770, or about 75.2 degrees in full.
  const float wide = 2.0f * std::atan(1600.0f * 0.75f * std::tan(30 * kDeg) / 900.0f) / kDeg;
  // 1280 x 1024 is narrower than 4:3 and still keeps its 60 degrees.
  for (const Case& c : {Case{1024, 768, 60, 60}, Case{1280, 1024, 60, 60}, Case{640, 480, 20, 20},
                        Case{1600, 900, 60, wide}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const float f = c.fovDegrees * kDeg;
    // The factor scales the angle itself, not its tangent: about 1.253 for the 1600 x 900 case.
    EXPECT_NEAR(f * FOVAspectFactor(f, c.width, c.height) / kDeg, c.expectedDegrees, 1e-3);
  }
  EXPECT_NEAR(wide, 75.2f, 0.05f);
  EXPECT_EQ(FOVAspectFactor(60 * kDeg, 1024, 768), 1.0f);
}

}  // namespace
