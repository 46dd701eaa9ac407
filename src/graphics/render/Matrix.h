#pragma once
// The 3 x 3 matrix routines of the renderers, the sim and the cameras. A matrix is nine floats in
// row order (m[row][column]); a vector is three floats, or three doubles for the double form of
// the transposed product. Every routine may write over one of its inputs.
//
// The product, the scale and both transposed products go through a table of routines filled by
// SelectMatrixRoutines: mode 0 (what start-up installs) the plain routines below, mode 1 the
// alternative set of app/Matrix3DNow.h, whose transposed product then serves the double form too
// (through floats). Each call costs a handful of multiplications.

using Matrix3 = float[3][3];

// out[i][j] = m[j][i]
void MatrixTranspose(const Matrix3 m, Matrix3 out);
// out = a b
void MatrixMult(const Matrix3 a, const Matrix3 b, Matrix3 out);
// out = s m
void MatrixScale(const Matrix3 m, float s, Matrix3 out);
// out = m v (the rows times v)
void MatrixMultVector(const Matrix3 m, const float v[3], float out[3]);
// out = transpose(m) v (the columns times v)
void MatrixMultTransposeVector(const Matrix3 m, const float v[3], float out[3]);
void MatrixMultTransposeVectorDouble(const Matrix3 m, const double v[3], double out[3]);

// Installs the routines of a mode (0 plain, 1 the alternative set; any other mode leaves the table
// as it is) and returns mode - 1.
int SelectMatrixRoutines(int mode);
// The mode installed last (0 before any call).
int MatrixRoutinesMode();
