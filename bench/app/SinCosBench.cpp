// The table sine and cosine against the library's, and the SSE matrix routines against plain
// loops: the table is meant to be one look-up and at most one negation.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/math/Matrix3DNow.h"
#include "app/math/SinCos.h"

namespace {

void TableSinCos(benchmark::State& state) {
  uint32_t angle = 0;
  float sine, cosine;
  for (auto _ : state) {
    // The step of 97 is the same as in LibrarySinCos, so both loops run through the same sequence
    // of angle counts.
    GetSinCos(&sine, &cosine, angle += 97);
    benchmark::DoNotOptimize(sine);
    benchmark::DoNotOptimize(cosine);
  }
}
BENCHMARK(TableSinCos);

void LibrarySinCos(benchmark::State& state) {
  uint32_t angle = 0;
  for (auto _ : state) {
    // The mask keeps the count within one turn of 16384 steps, so 4096 gives a quarter turn, about
    // 1.5708. As 97 is odd, all 16384 angles come up before one repeats.
    const float radians = static_cast<float>((angle += 97) & 0x3FFF) * (6.283185307f / 16384);
    benchmark::DoNotOptimize(std::sin(radians));
    benchmark::DoNotOptimize(std::cos(radians));
  }
}
BENCHMARK(LibrarySinCos);

void SseMatrixProduct(benchmark::State& state) {
  float a[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, b[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1}, out[9];
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    MatrixMult3DNow(out, a, b);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SseMatrixProduct);

void PlainMatrixProduct(benchmark::State& state) {
  float a[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, b[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1}, out[9];
  for (auto _ : state) {
    // The compiler must take the inputs as changed here, or it could work out the constant product
    // once, outside the loop.
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    for (int i = 0; i < 3; ++i) {
      // Row i of a times column j of b, stored by rows: out[0] = 1*9 + 2*6 + 3*3 = 30.
      for (int j = 0; j < 3; ++j) out[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
    }
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainMatrixProduct);

}  // namespace
