// The import of a long recording into a tape, against a plain read and rewrite of the same bytes
// in the same run: a synthetic recording of 200 entities over 30 minutes of flight (aircraft
// every 16th frame and missiles every 4th at 60 frames a second, a switch and an effect each
// second; about 1.5 million records). The goal: the import within 5 times the copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "acmi/recorder/FlightRecords.h"
#include "acmi/tape/ACMITape.h"

namespace {

constexpr int kEntities = 200;
constexpr int kAircraft = 150;  // the rest are missiles
constexpr int kFrameRate = 60;
constexpr int kFrames = 30 * 60 * kFrameRate;

template <class Record>
void Append(std::vector<uint8_t>& out, const Record& record) {
  platform::AppendFields(record, out);
}

std::vector<uint8_t> SyntheticRecording() {
  std::vector<uint8_t> bytes;
  FlightRecordHeader mark;
  mark.type = kFlightTimeMark;
  Append(bytes, mark);
  for (int frame = 0; frame < kFrames; ++frame) {
    const float time = static_cast<float>(frame) / kFrameRate;
    for (int e = 1; e <= kEntities; ++e) {
      const bool aircraft = e <= kAircraft;
      if ((frame + e) % (aircraft ? 16 : 4) != 0) continue;
      if (!aircraft && (frame / 3600 + e) % 5 >= 2) continue;  // a missile flies two minutes in five
      FlightPositionRecord position;
      position.header.time = time;
      position.entityType = aircraft ? 100 + e % 5 : 200;
      position.uid = e;
      position.x = static_cast<float>(e) * 1000.0f + time, position.y = time, position.z = -10000.0f;
      if (aircraft) {
        FlightAircraftRecord record;
        record.position = position;
        record.position.header.type = kFlightAircraftPosition;
        record.radarTarget = (e % 7) + 1;
        Append(bytes, record);
      } else {
        position.header.type = kFlightMissilePosition;
        Append(bytes, position);
      }
    }
    if (frame % kFrameRate == 0) {
      FlightStateRecord state;
      state.header.type = kFlightSwitch, state.header.time = time;
      state.uid = frame / kFrameRate % kAircraft + 1, state.number = 3, state.value = 1;
      Append(bytes, state);
      FlightEffectRecord effect;
      effect.header.type = kFlightEffect, effect.header.time = time, effect.timeToLive = 5.0f + static_cast<float>(frame % 7);
      Append(bytes, effect);
    }
  }
  FlightCallsignListHead head;
  head.header.type = kFlightCallsigns;
  head.count = kEntities + 1;
  Append(bytes, head);
  bytes.resize(bytes.size() + static_cast<size_t>(head.count) * kFlightCallsignEntrySize);
  return bytes;
}

struct Files {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "calix-acmi-bench";
  std::filesystem::path source = folder / "source.flt";
  std::filesystem::path recording = folder / "acmi0000.flt";
  std::filesystem::path tape = folder / "tape.vhs";
  std::filesystem::path copy = folder / "copy.bin";

  Files() {
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> bytes = SyntheticRecording();
    FILE* out = std::fopen(source.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  ~Files() { std::filesystem::remove_all(folder); }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

// Reads the whole file and writes it again, the least any conversion does with the bytes.
void CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
  FILE* in = std::fopen(from.c_str(), "rb");
  FILE* out = std::fopen(to.c_str(), "wb");
  std::vector<uint8_t> chunk(1 << 20);
  size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) std::fwrite(chunk.data(), 1, got, out);
  std::fclose(in);
  std::fclose(out);
}

void BM_PlainReadAndRewrite(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) CopyBytes(files.source, files.copy);
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(files.source)) / 1e6;
}
BENCHMARK(BM_PlainReadAndRewrite)->Unit(benchmark::kMillisecond);

void BM_ImportRecording(benchmark::State& state) {
  const Files& files = TheFiles();
  SetTapeEventSource([] { return std::vector<EvaluationEvent>{}; });
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(files.source, files.recording, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ACMITape::Import(files.recording.string(), files.tape.string()));
  }
}
BENCHMARK(BM_ImportRecording)->Unit(benchmark::kMillisecond);

}  // namespace
