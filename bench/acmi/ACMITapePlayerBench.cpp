// One displayed frame of the tape player (its time and cursors, the interpolation and the scene's
// entity update, without drawing) for a ten-minute tape of 500 entities at rates 1 and 8, against
// a plain loop interpolating the same records held in a flat array, in the same run, and the
// tape side alone (time, cursors and interpolation without the scene). The goal: the player
// within 3 times the plain loop.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameClassTable.h"
#include "TapeBuilder.h"
#include "acmi/player/ACMITapePlayer.h"
#include "app/GlobalSettings.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"

namespace {

constexpr int kEntities = 500;
constexpr int kAircraft = 100;  // the rest are other objects
constexpr float kLength = 600.0f, kRecordStep = 1.0f;
constexpr uint32_t kFrameMs = 16;

uint32_t gClock = 0;
uint32_t Clock() { return gClock; }

acmitest::TapeBuilder TenMinutes() {
  acmitest::TapeBuilder tape;
  for (int e = 0; e < kEntities; ++e) {
    acmitest::TapeEntity entity;
    entity.uid = e + 1;
    entity.type = e < kAircraft ? 108 : 0;
    entity.flags = e < kAircraft ? kTapeAircraft : 0;
    for (float t = 0.0f; t <= kLength; t += kRecordStep) {
      acmitest::TapePosition p;
      p.time = t + 0.001f * static_cast<float>(e);
      p.x = 1000.0f * static_cast<float>(e) + 300.0f * t, p.y = 50.0f * t, p.z = -10000.0f;
      p.yaw = 0.01f * t, p.radarTarget = e < kAircraft ? (e + 1) % kEntities : -1;
      entity.positions.push_back(p);
    }
    tape.entities.push_back(entity);
  }
  return tape;
}

struct Fixture {
  Fixture() {
    gamelayer::BuildClassTable();
    RegisterEntityLibraryHooks();
    InitVU();
    folder = std::filesystem::temp_directory_path() / ("calix-tape-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    gFolders.acmibin = folder.string();
    tape = TenMinutes();
    tape.Write((folder / "bench.vhs").string());
    for (const acmitest::TapeEntity& e : tape.entities) {
      for (const acmitest::TapePosition& p : e.positions) flat.push_back(p);
    }
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  acmitest::TapeBuilder tape;
  std::vector<acmitest::TapePosition> flat;  // entity after entity, each in time order
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_TapePlayerFrame(benchmark::State& state) {
  Fixture& f = Shared();
  ACMITapePlayer player("bench.vhs", nullptr, nullptr, Clock);
  if (!player.IsLoaded()) {
    state.SkipWithError("the tape did not load");
    return;
  }
  if (state.range(0) == 8) {
    player.FastForward();  // at its maximum of 8 from the start
    player.SetRate(8.0f);
  } else {
    player.Play();
  }
  for (auto _ : state) {
    gClock += kFrameMs;
    player.Update();
    player.UpdateEntities();
    if (player.Now() >= kLength - 1.0f) player.SeekFraction(0.0f);
  }
  benchmark::DoNotOptimize(player.GetEntityData(0)->x);
  (void)f;
}

// The tape side of the frame alone: time, cursors and every entity's interpolation, no scene.
void BM_TapePlayerInterpolation(benchmark::State& state) {
  Shared();
  ACMITapePlayer player("bench.vhs", nullptr, nullptr, Clock);
  if (!player.IsLoaded()) {
    state.SkipWithError("the tape did not load");
    return;
  }
  if (state.range(0) == 8) {
    player.FastForward();
    player.SetRate(8.0f);
  } else {
    player.Play();
  }
  float sum = 0.0f;
  for (auto _ : state) {
    gClock += kFrameMs;
    player.Update();
    for (int e = 0; e < kEntities; ++e) {
      float v[9];
      player.Interpolate(e, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
      sum += v[0];
    }
    if (player.Now() >= kLength - 1.0f) player.SeekFraction(0.0f);
  }
  benchmark::DoNotOptimize(sum);
}

// The angle rule of the tape: the short way round.
float Angle(float a, float b, float f) {
  float diff = b - a;
  if (std::fabs(diff) > 3.1415923f) diff = (diff >= 0.0f ? b - 6.2831845f : b + 6.2831845f) - a;
  return a + f * diff;
}

// The same records, the same play times and the same results (place, attitude, speed, turn rate
// and radius), from a flat array with one index per entity.
void BM_FlatArrayFrame(benchmark::State& state) {
  Fixture& f = Shared();
  const size_t perEntity = f.flat.size() / kEntities;
  std::vector<size_t> cursor(kEntities, 0);
  std::vector<float> out(static_cast<size_t>(kEntities) * 9);
  const float rate = static_cast<float>(state.range(0));
  float now = 0.0f;
  for (auto _ : state) {
    now += rate * static_cast<float>(kFrameMs) * 0.001f;
    if (now >= kLength - 1.0f) now = 0.0f, std::fill(cursor.begin(), cursor.end(), 0);
    for (int e = 0; e < kEntities; ++e) {
      const acmitest::TapePosition* records = &f.flat[static_cast<size_t>(e) * perEntity];
      size_t& k = cursor[static_cast<size_t>(e)];
      while (k + 1 < perEntity && records[k + 1].time <= now) ++k;
      const acmitest::TapePosition& q = records[k];
      const acmitest::TapePosition& r = records[std::min(k + 1, perEntity - 1)];
      float* o = &out[static_cast<size_t>(e) * 9];
      const float span = r.time - q.time;
      if (span <= 0.0f || q.time > now) continue;
      const float a = (now - q.time) / span;
      o[0] = q.x + a * (r.x - q.x), o[1] = q.y + a * (r.y - q.y), o[2] = q.z + a * (r.z - q.z);
      o[3] = Angle(q.yaw, r.yaw, a), o[4] = Angle(q.pitch, r.pitch, a), o[5] = Angle(q.roll, r.roll, a);
      const double u[3] = {r.x - q.x, r.y - q.y, r.z - q.z};
      const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
      o[6] = static_cast<float>(std::sqrt(uu) / span);
      if (k > 0) {
        const acmitest::TapePosition& p = records[k - 1];
        const double w[3] = {q.x - p.x, q.y - p.y, q.z - p.z};
        const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
        const double c = uu * ww > 0.0 ? (u[0] * w[0] + u[1] * w[1] + u[2] * w[2]) / std::sqrt(uu * ww) : 1.0;
        o[7] = static_cast<float>(57.29578f / span * std::acos(std::clamp(c, -1.0, 1.0)));
        o[8] = o[7] != 0.0f ? (360.0f / o[7]) * o[6] / 6.2831855f : 0.0f;
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(BM_TapePlayerFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapePlayerInterpolation)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatArrayFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
