#pragma once
// Table sine and cosine of 14-bit angles: the low 14 bits of an angle count 16,384 steps per turn,
// higher bits are ignored. One quarter-wave cosine table serves all four quadrants; a call is one
// look-up and at most one negation, with no interpolation, so the result is exact only at the
// table's steps (the table holds each cosine rounded to 9 decimal places).
#include <cstdint>

// The cosine of i x 2 x 3.141592654 / 16384 for i = 0..4096, rounded to 9 decimal places; one
// quarter turn. Part of the program's data: nothing is computed at start-up.
inline constexpr int kCosineTableSize = 4097;
extern const double kCosineTable[kCosineTableSize];

void GetSinCos(float* sine, float* cosine, uint32_t angle);
double GetSin(uint32_t angle);
double GetCos(uint32_t angle);
