// The 3 x 3 matrix routines and their two installable sets.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/render/Matrix.h"

namespace {

// A rotation built yaw, pitch, roll; its columns are the body's forward, right and down axes.
void Rotation(float yaw, float pitch, float roll, Matrix3 out) {
  // The six values are worked out once, as each is used in several elements of the product.
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch), cr = std::cos(roll),
              sr = std::sin(roll);
  const float m[3][3] = {{cy * cp, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr},
                         {sy * cp, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr},
                         {-sp, cp * sr, cp * cr}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i][j] = m[i][j];
  }
}

// Each test here runs once for each routine set, with the parameter as the mode. TearDown goes
// back to mode 0 because the choice outlives a test.
class MatrixTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { SelectMatrixRoutines(GetParam()); }
  void TearDown() override { SelectMatrixRoutines(0); }
};

TEST_P(MatrixTest, TheTransposedProductUndoesTheProduct) {
  Matrix3 r;
  Rotation(0.7f, -0.3f, 1.9f, r);
  const float v[3] = {120.5f, -33.25f, 7.0f};
  float turned[3], back[3];
  MatrixMultVector(r, v, turned);
  MatrixMultTransposeVector(r, turned, back);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], v[i], 1e-4f);
  const double vd[3] = {1.0e6, -2.5e5, 3.0};
  double turnedD[3], backD[3];
  // The forward product is written out in double, so the difference left comes from the float
  // matrix and the routine under test. At 1e6 that is roughly 0.1, hence the wide tolerance.
  for (int i = 0; i < 3; ++i) turnedD[i] = r[i][0] * vd[0] + r[i][1] * vd[1] + r[i][2] * vd[2];
  MatrixMultTransposeVectorDouble(r, turnedD, backD);
  // A float rotation is orthonormal to about 1e-7 of the vector's size.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(backD[i], vd[i], 0.5);
}

TEST_P(MatrixTest, ProductWithTheIdentityAndScaleAndTranspose) {
  Matrix3 r, out;
  Rotation(2.1f, 0.4f, -0.6f, r);
  const Matrix3 identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  MatrixMult(r, identity, out);
  for (int i = 0; i < 3; ++i) {
    // Exact equality holds because multiplying by 1 and adding zeros changes no float.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(out[i][j], r[i][j]);
  }
  Matrix3 t, product;
  MatrixTranspose(r, t);
  // A rotation's transpose is its inverse, so the product must be the identity.
  MatrixMult(r, t, product);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(product[i][j], i == j ? 1.0f : 0.0f, 1e-6f);
  }
  MatrixScale(r, 2.0f, out);
  EXPECT_EQ(out[1][2], 2.0f * r[1][2]);
  // Written over its own input.
  MatrixMult(r, t, r);
  // Writing r[0][0] early would spoil the input for r[0][1], so the routine must finish reading
  // before it stores. The last row is checked as well.
  EXPECT_NEAR(r[0][0], 1.0f, 1e-6f);
  EXPECT_NEAR(r[2][1], 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(BothSets, MatrixTest, testing::Values(0, 1));

TEST(MatrixRoutines, SelectReturnsTheModeLessOneAndKeepsUnknownModesOut) {
  EXPECT_EQ(SelectMatrixRoutines(1), 0);
  EXPECT_EQ(MatrixRoutinesMode(), 1);
  // An unknown mode still returns its number less one, 6, but mode 1 stays selected. The return
  // value alone therefore does not show success.
  EXPECT_EQ(SelectMatrixRoutines(7), 6);
  EXPECT_EQ(MatrixRoutinesMode(), 1);
  EXPECT_EQ(SelectMatrixRoutines(0), -1);
  EXPECT_EQ(MatrixRoutinesMode(), 0);
}

}  // namespace
