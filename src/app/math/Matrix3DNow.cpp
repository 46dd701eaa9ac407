#include "app/math/Matrix3DNow.h"

#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// SSE registers are separate from the x87 stack, so unlike the 3DNow! code there is no
// multimedia state to clear before or after.
namespace {

#if defined(__SSE__)

// Three floats into the low lanes of a register (the fourth lane 0), reading no byte past them.
__m128 Load3(const float* p) {
  const __m128 xy = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p));
  return _mm_movelh_ps(xy, _mm_load_ss(p + 2));
}

void Store3(float* p, __m128 value) {
  _mm_storel_pi(reinterpret_cast<__m64*>(p), value);
  _mm_store_ss(p + 2, _mm_movehl_ps(value, value));
}

// v[0] r0 + v[1] r1 + v[2] r2, summed in that order.
__m128 Combine(const float* v, __m128 r0, __m128 r1, __m128 r2) {
  const __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(v[0]), r0), _mm_mul_ps(_mm_set1_ps(v[1]), r1));
  return _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(v[2]), r2));
}

#endif

}  // namespace

#if defined(__SSE__)

void MatrixMult3DNow(float* out, const float* a, const float* b) {
  const __m128 r0 = Load3(b), r1 = Load3(b + 3), r2 = Load3(b + 6);
  const __m128 o0 = Combine(a, r0, r1, r2);
  const __m128 o1 = Combine(a + 3, r0, r1, r2);
  const __m128 o2 = Combine(a + 6, r0, r1, r2);
  Store3(out, o0);
  Store3(out + 3, o1);
  Store3(out + 6, o2);
}

void MatrixScale3DNow(float* out, const float* m, float s) {
  const __m128 factor = _mm_set1_ps(s);
  const __m128 first = _mm_mul_ps(_mm_loadu_ps(m), factor);
  const __m128 second = _mm_mul_ps(_mm_loadu_ps(m + 4), factor);
  const float last = m[8] * s;
  _mm_storeu_ps(out, first);
  _mm_storeu_ps(out + 4, second);
  out[8] = last;
}

void MatrixMultTransposeVector3DNow(float* out, const float* m, const float* v) {
  Store3(out, Combine(v, Load3(m), Load3(m + 3), Load3(m + 6)));
}

#else

// Processors without SSE get the same products in plain code.
void MatrixMult3DNow(float* out, const float* a, const float* b) {
  float result[9];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      result[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
    }
  }
  std::memcpy(out, result, sizeof result);
}

void MatrixScale3DNow(float* out, const float* m, float s) {
  for (int i = 0; i < 9; ++i) out[i] = m[i] * s;
}

void MatrixMultTransposeVector3DNow(float* out, const float* m, const float* v) {
  float result[3];
  for (int c = 0; c < 3; ++c) result[c] = v[0] * m[c] + v[1] * m[3 + c] + v[2] * m[6 + c];
  std::memcpy(out, result, sizeof result);
}

#endif
