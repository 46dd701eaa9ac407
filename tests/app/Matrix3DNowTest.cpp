/*
 * Compares the 3DNow matrix routines with plain scalar versions kept here, on random 3 x 3
 * row-major matrices and vectors of three floats. Results are compared exactly, without tolerance,
 * so the reference code has to round in the same way as the routines. Further tests cover output
 * that overlaps an input and access past the operands' ends.
 */
#include "app/math/Matrix3DNow.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using Matrix = std::array<float, 9>;
using Vector = std::array<float, 3>;

// The ordinary routines' arithmetic, term by term.
Matrix Product(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The sum is built as (first + second) + third. Float addition is not associative, so
      // another grouping could change the last bit and fail the exact comparison.
      float sum = a[i * 3] * b[j];
      sum = sum + a[i * 3 + 1] * b[3 + j];
      out[i * 3 + j] = sum + a[i * 3 + 2] * b[6 + j];
    }
  }
  return out;
}

// The vector stands on the left: result c uses column c of the matrix, at indices c, 3 + c and 6 +
// c.
Vector RowTimes(const Vector& v, const Matrix& m) {
  Vector out{};
  for (int c = 0; c < 3; ++c) {
    float sum = v[0] * m[c];
    sum = sum + v[1] * m[3 + c];
    out[c] = sum + v[2] * m[6 + c];
  }
  return out;
}

class Matrix3DNowTest : public testing::Test {
 protected:
  float Any() { return std::uniform_real_distribution<float>(-1000.f, 1000.f)(random_); }
  Matrix AnyMatrix() {
    Matrix m;
    for (float& x : m) x = Any();
    return m;
  }
  // The fixed seed makes each run use the same sequence of values, so a failure can be repeated.
  std::mt19937 random_{7};
};

TEST_F(Matrix3DNowTest, ProductMatchesTheOrdinaryRoutineBitForBit) {
  for (int round = 0; round < 200; ++round) {
    const Matrix a = AnyMatrix(), b = AnyMatrix();
    Matrix out{};
    MatrixMult3DNow(out.data(), a.data(), b.data());
    EXPECT_EQ(out, Product(a, b));
  }
}

TEST_F(Matrix3DNowTest, ScaleMultipliesEveryElement) {
  const Matrix m = AnyMatrix();
  const float s = Any();
  Matrix out{};
  MatrixScale3DNow(out.data(), m.data(), s);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], m[i] * s);
}

TEST_F(Matrix3DNowTest, TransformIsTheRowVectorTimesTheMatrix) {
  for (int round = 0; round < 200; ++round) {
    const Matrix m = AnyMatrix();
    const Vector v{Any(), Any(), Any()};
    Vector out{};
    MatrixMultTransposeVector3DNow(out.data(), m.data(), v.data());
    EXPECT_EQ(out, RowTimes(v, m));
  }
  const Matrix m{1, 2, 3, 4, 5, 6, 7, 8, 9};
  // This vector picks out the first row, 1 2 3. A matrix times a column vector would give 1 4 7
  // instead.
  const Vector v{1, 0, 0};
  Vector out{};
  MatrixMultTransposeVector3DNow(out.data(), m.data(), v.data());
  EXPECT_EQ(out, (Vector{1, 2, 3}));
}

TEST_F(Matrix3DNowTest, OutputMayBeAnInput) {
  Matrix a = AnyMatrix();
  const Matrix b = AnyMatrix();
  // The expected product has to be computed first, because the call overwrites a.
  const Matrix expected = Product(a, b);
  MatrixMult3DNow(a.data(), a.data(), b.data());
  EXPECT_EQ(a, expected);

  Matrix m = AnyMatrix();
  const Matrix scaled = [&] {
    Matrix out{};
    for (int i = 0; i < 9; ++i) out[i] = m[i] * 2.5f;
    return out;
  }();
  MatrixScale3DNow(m.data(), m.data(), 2.5f);
  EXPECT_EQ(m, scaled);

  const Matrix t = AnyMatrix();
  Vector v{Any(), Any(), Any()};
  const Vector transformed = RowTimes(v, t);
  MatrixMultTransposeVector3DNow(v.data(), t.data(), v.data());
  EXPECT_EQ(v, transformed);
}

// Routines that read or write one float too many would trip the address sanitizer here.
TEST_F(Matrix3DNowTest, TouchesNoFloatBeyondItsOperands) {
  // Heap blocks of exactly 9 and 3 floats leave no slack behind the operands. The first result is
  // 1 + 4 + 7 = 12.
  auto* a = new float[9]{1, 2, 3, 4, 5, 6, 7, 8, 9};
  auto* out = new float[9];
  auto* v = new float[3]{1, 1, 1};
  auto* vout = new float[3];
  MatrixMult3DNow(out, a, a);
  MatrixScale3DNow(out, a, 2);
  MatrixMultTransposeVector3DNow(vout, a, v);
  EXPECT_EQ(vout[0], 12.f);
  delete[] a;
  delete[] out;
  delete[] v;
  delete[] vout;
}

}  // namespace
