/*
 * Builds a noise table in three passes and looks depths up in it by position. Until
 * BuildCloudNoise runs, the table holds zeros.
 */
#include "graphics/weather/CloudNoise.h"

#include <cmath>
#include <cstdlib>

namespace {

CloudNoiseTable gNoise = {};

constexpr int kPeriod = 15;

// 0..1 from the C library's generator.
float Random01() { return static_cast<float>(std::rand() % 32768) / 32767.0f; }

// The table index of a coordinate: every 100 ft, wrapped into 0..14 on both sides of 0.
int NoiseIndex(float v) {
  // floor keeps cells even across 0: -50 ft gives -1, which the next line turns into 14, while
  // 1500 ft gives 15 and wraps to 0.
  const int i = static_cast<int>(std::floor(v / 100.0f)) % kPeriod;
  return i < 0 ? i + kPeriod : i;
}

}  // namespace

void BuildCloudNoise() {
  constexpr int n = kCloudNoiseSide;
  for (int i = 0; i < n; i += 2) {
    for (int j = 0; j < n; j += 2) gNoise[i][j] = (Random01() + 0.5f) * 600.0f;
  }
  // Needs the even rows filled first, as the next pass needs these. The weights keep the range: 60
  // + 0.8 x 300 is 300, 180 + 0.8 x 900 is 900.
  for (int i = 1; i < n; i += 2) {
    for (int j = 0; j < n; j += 2) {
      gNoise[i][j] = (Random01() + 0.5f) * 120.0f + 0.4f * gNoise[i - 1][j] + 0.4f * gNoise[(i + 1) % n][j];
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 1; j < n; j += 2) {
      gNoise[i][j] = (Random01() + 0.5f) * 120.0f + 0.4f * gNoise[i][j - 1] + 0.4f * gNoise[i][(j + 1) % n];
    }
  }
}

CloudNoiseTable& CloudNoiseValues() { return gNoise; }

float CloudNoise(const Tpoint& point) { return gNoise[NoiseIndex(point.x)][NoiseIndex(point.y)]; }
