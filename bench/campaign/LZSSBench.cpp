// The campaign's LZSS coder on a 1 MB buffer like a saved campaign's blocks (unit and objective
// records: a fixed layout whose ids count up, whose positions drift and whose names repeat),
// beside zlib at levels 1 and 6 on the same buffer: throughput (bytes_per_second, of the
// uncompressed data) and the compressed size as a fraction of the original (size_ratio).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

#include "datafile/LZSS.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kSize = 1 << 20;

// Appends the value's bytes in the machine's own order, without padding. The type sets the width,
// hence the explicit ones below: a plain 100 would be an int and take four bytes.
template <class T>
void Put(Bytes& bytes, T value) {
  uint8_t raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// Each record has 40 fixed bytes, a name with its terminating zero (10 to 17) and 8 spare, so 58
// to 65 bytes, or some 17,000 records in the buffer.
Bytes CampaignLikeBuffer() {
  // A fixed seed with plain remainders gives the same records on each run, so size ratios can be
  // compared between builds.
  std::mt19937 random(2210);
  static const char* const kNames[] = {"1st Fighter Sqn", "Kunsan AB", "52nd Mech Bn", "Han River Bridge", "SAM Site 4"};
  Bytes bytes;
  uint32_t id = 65007;
  int16_t x = 120, y = 300;
  while (bytes.size() < kSize) {
    Put<uint16_t>(bytes, static_cast<uint16_t>(100 + random() % 40));  // class type
    Put<uint32_t>(bytes, 0x0a000002);                                  // creator session
    Put<uint32_t>(bytes, id++);
    // A step of -2 to 2: from 120 the next x is 118 to 122. The remainder is unsigned, so it is
    // made an int before the 2 is taken off.
    x = static_cast<int16_t>(x + static_cast<int>(random() % 5) - 2);
    y = static_cast<int16_t>(y + static_cast<int>(random() % 5) - 2);
    Put(bytes, x);
    Put(bytes, y);
    Put<float>(bytes, -1000.0f * static_cast<float>(random() % 4));
    Put<uint32_t>(bytes, 0x20);                                        // unit flags
    Put<uint8_t>(bytes, static_cast<uint8_t>(random() % 8));           // owner
    Put<uint8_t>(bytes, 100);                                          // strength
    for (int slot = 0; slot < 16; ++slot) Put<uint8_t>(bytes, slot < 4 ? 3 : 0);  // the roster
    const char* name = kNames[random() % 5];
    bytes.insert(bytes.end(), name, name + std::strlen(name) + 1);
    bytes.resize(bytes.size() + 8, 0);                                 // spare
  }
  // The last record may overshoot by up to 64 bytes; the cut leaves exactly kSize, perhaps in the
  // middle of a record.
  bytes.resize(kSize);
  return bytes;
}

const Bytes& Buffer() {
  static const Bytes buffer = CampaignLikeBuffer();
  return buffer;
}

// Expansion too is measured in uncompressed bytes, so both directions share one scale. A stream of
// 262,144 bytes would give a size_ratio of 0.25.
void Finish(benchmark::State& state, size_t compressed) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
  state.counters["size_ratio"] = static_cast<double>(compressed) / static_cast<double>(kSize);
}

// The stream is allocated at the coder's bound, then cut to the length it returns, which
// BM_LZSSExpand passes on as the input size.
Bytes LZSSStream() {
  Bytes stream(LZSSCompressBound(kSize));
  stream.resize(LZSSCompress(Buffer().data(), stream.data(), kSize));
  return stream;
}

void BM_LZSSCompress(benchmark::State& state) {
  Bytes stream(LZSSCompressBound(kSize));
  size_t size = 0;
  for (auto _ : state) {
    size = LZSSCompress(Buffer().data(), stream.data(), kSize);
    benchmark::DoNotOptimize(stream.data());
  }
  Finish(state, size);
}

void BM_LZSSExpand(benchmark::State& state) {
  const Bytes stream = LZSSStream();
  Bytes out(kSize);
  for (auto _ : state) {
    if (LZSSExpand(stream.data(), stream.size(), out.data(), kSize) < 0) state.SkipWithError("expansion failed");
    benchmark::DoNotOptimize(out.data());
  }
  Finish(state, stream.size());
}

void BM_ZlibCompress(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Bytes image(compressBound(kSize));
  uLongf size = 0;
  for (auto _ : state) {
    // compress2 reads size as the room available and overwrites it with the compressed length, so
    // it is set again on each pass; otherwise the second would be offered only the first one's
    // length.
    size = image.size();
    compress2(image.data(), &size, Buffer().data(), kSize, level);
    benchmark::DoNotOptimize(image.data());
  }
  Finish(state, size);
}

void BM_ZlibUncompress(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Bytes image(compressBound(kSize));
  uLongf size = image.size();
  // Compressed once outside the timed loop, so the level affects only the stream being inflated.
  compress2(image.data(), &size, Buffer().data(), kSize, level);
  Bytes out(kSize);
  for (auto _ : state) {
    // Also room on the way in and length on the way out, hence fresh in each pass.
    uLongf outSize = kSize;
    if (uncompress(out.data(), &outSize, image.data(), size) != Z_OK) state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  Finish(state, size);
}

}  // namespace

BENCHMARK(BM_LZSSCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LZSSExpand)->Unit(benchmark::kMillisecond);
// Level 1 is zlib's fastest compression and 6 its usual default.
BENCHMARK(BM_ZlibCompress)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
