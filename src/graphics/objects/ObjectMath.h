#pragma once
// The small geometry the object library draws with: single-precision points and 3 x 3 matrices
// (row-major) for model vertices and rotations, double-precision points for positions where world
// coordinates meet.
#include <cmath>

struct Ppoint {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Dpoint {
  double x = 0.0, y = 0.0, z = 0.0;
};

// Row-major: m[3 * row + column].
struct Pmatrix {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

  static Pmatrix Identity() { return Pmatrix{}; }
  static Pmatrix FromRows(const float* nine) {
    Pmatrix out;
    for (int i = 0; i < 9; ++i) out.m[i] = nine[i];
    return out;
  }
  float operator()(int row, int column) const { return m[3 * row + column]; }
};

// a x b.
inline Pmatrix MatrixMult(const Pmatrix& a, const Pmatrix& b) {
  Pmatrix out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      out.m[3 * r + c] = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c);
    }
  }
  return out;
}

// m x the rotation about x by `angle`: its first column kept, the other two turned.
inline Pmatrix MatrixMultRotationAboutX(const Pmatrix& m, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Pmatrix out = m;
  for (int r = 0; r < 3; ++r) {
    out.m[3 * r + 1] = c * m(r, 1) + s * m(r, 2);
    out.m[3 * r + 2] = c * m(r, 2) - s * m(r, 1);
  }
  return out;
}

// The rotation about x by `angle`: rows (1, 0, 0), (0, cos, -sin), (0, sin, cos).
inline Pmatrix RotationAboutX(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Pmatrix out;
  out.m[4] = c;
  out.m[5] = -s;
  out.m[7] = s;
  out.m[8] = c;
  return out;
}
