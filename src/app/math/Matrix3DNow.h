#pragma once
// The alternative set of the renderer's 3x3 matrix routines, once written for the 3DNow!
// instructions and here for SSE, the vector instruction set every x86-64 processor has. They
// compute in single precision exactly the products of the ordinary routines (each sum taken in
// the order of its terms), so either set can be installed. The output may be one of the inputs.
//
// A matrix is nine floats, row by row (m[row * 3 + column]); a vector is three floats.

// out = a x b
void MatrixMult3DNow(float* out, const float* a, const float* b);
// out = s x m, every element
void MatrixScale3DNow(float* out, const float* m, float s);
// out = v x m, v as a row vector: out[c] = v[0] m[0][c] + v[1] m[1][c] + v[2] m[2][c]
void MatrixMultTransposeVector3DNow(float* out, const float* m, const float* v);
