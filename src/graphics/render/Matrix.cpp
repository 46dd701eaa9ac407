/*
 * Sends the product, the scale and the transposed products through one pointer to a table of four
 * functions, which SelectMatrixRoutines switches as a whole. MatrixTranspose and MatrixMultVector
 * stay outside the table and compute the same way in both modes. The plain routines finish their
 * reads, or copy what they still need, before they overwrite an input.
 */
#include "graphics/render/Matrix.h"

#include <atomic>

#include "app/math/Matrix3DNow.h"

namespace {

void PlainMult(const Matrix3 a, const Matrix3 b, Matrix3 out) {
  // The product is built aside because out may be a or b: writing out[0][0] directly would change
  // an element that later sums still read.
  float product[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i][j] = product[i][j];
  }
}

// Needs no temporary even when out is m, since an element depends on nothing but itself.
void PlainScale(const Matrix3 m, float s, Matrix3 out) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i][j] = s * m[i][j];
  }
}

void PlainTransposeVector(const Matrix3 m, const float v[3], float out[3]) {
  // The vector is copied first so that out may be v.
  const float x = v[0], y = v[1], z = v[2];
  for (int j = 0; j < 3; ++j) out[j] = m[0][j] * x + m[1][j] * y + m[2][j] * z;
}

void PlainTransposeVectorDouble(const Matrix3 m, const double v[3], double out[3]) {
  const double x = v[0], y = v[1], z = v[2];
  for (int j = 0; j < 3; ++j) out[j] = m[0][j] * x + m[1][j] * y + m[2][j] * z;
}

void AltMult(const Matrix3 a, const Matrix3 b, Matrix3 out) { MatrixMult3DNow(&out[0][0], &a[0][0], &b[0][0]); }
void AltScale(const Matrix3 m, float s, Matrix3 out) { MatrixScale3DNow(&out[0][0], &m[0][0], s); }
void AltTransposeVector(const Matrix3 m, const float v[3], float out[3]) {
  MatrixMultTransposeVector3DNow(out, &m[0][0], v);
}
// The input is narrowed to float, so large values lose their low digits in this mode: 16777217
// goes in as 16777216.
void AltTransposeVectorDouble(const Matrix3 m, const double v[3], double out[3]) {
  const float in[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
  float result[3];
  MatrixMultTransposeVector3DNow(result, &m[0][0], in);
  for (int i = 0; i < 3; ++i) out[i] = result[i];
}

// These signatures put the output last; the Alt wrappers reorder the arguments for functions that
// take it first.
struct Routines {
  void (*mult)(const Matrix3, const Matrix3, Matrix3);
  void (*scale)(const Matrix3, float, Matrix3);
  void (*transposeVector)(const Matrix3, const float*, float*);
  void (*transposeVectorDouble)(const Matrix3, const double*, double*);
};

constexpr Routines kPlain{&PlainMult, &PlainScale, &PlainTransposeVector, &PlainTransposeVectorDouble};
constexpr Routines kAlternative{&AltMult, &AltScale, &AltTransposeVector, &AltTransposeVectorDouble};

// Filled once at start-up; read by every thread.
std::atomic<const Routines*> gRoutines{&kPlain};

}  // namespace

void MatrixTranspose(const Matrix3 m, Matrix3 out) {
  float t[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i][j] = t[i][j];
  }
}

// A relaxed load is enough because the pointer leads to constant tables that are complete before
// any code runs.
void MatrixMult(const Matrix3 a, const Matrix3 b, Matrix3 out) { gRoutines.load(std::memory_order_relaxed)->mult(a, b, out); }

void MatrixScale(const Matrix3 m, float s, Matrix3 out) { gRoutines.load(std::memory_order_relaxed)->scale(m, s, out); }

void MatrixMultVector(const Matrix3 m, const float v[3], float out[3]) {
  const float x = v[0], y = v[1], z = v[2];
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * x + m[i][1] * y + m[i][2] * z;
}

void MatrixMultTransposeVector(const Matrix3 m, const float v[3], float out[3]) {
  gRoutines.load(std::memory_order_relaxed)->transposeVector(m, v, out);
}

void MatrixMultTransposeVectorDouble(const Matrix3 m, const double v[3], double out[3]) {
  gRoutines.load(std::memory_order_relaxed)->transposeVectorDouble(m, v, out);
}

// Mode 0 returns -1 and mode 1 returns 0; mode 2 returns 1 and leaves the table alone.
int SelectMatrixRoutines(int mode) {
  if (mode == 0) gRoutines = &kPlain;
  if (mode == 1) gRoutines = &kAlternative;
  return mode - 1;
}

int MatrixRoutinesMode() { return gRoutines.load() == &kAlternative ? 1 : 0; }
