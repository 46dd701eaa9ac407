// The UDP channel's packet coder on game packets of 488 bytes, beside zlib's compress2 at level 1
// on the same packets: time per packet, throughput (bytes_per_second) and the compressed size as
// a fraction of the original (size_ratio). BM_CoderAgainstZlib runs both in turns and prints the
// CPU and wall microseconds per packet of each (the coder's target: encode at most 2 us of CPU,
// pinned) and their ratios.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <ctime>
#include <cstring>
#include <random>
#include <vector>

#include "comms/ComCompress.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kPacket = 488;
constexpr size_t kPackets = 64;

void Append(Bytes& bytes, const void* data, size_t size) {
  const auto* begin = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), begin, begin + size);
}

// Packets as the entity library fills them: the tag, then position-update records (type, length,
// the entity's id, position and velocity as floats that change a little between entities, flags).
std::vector<Bytes> GamePackets() {
  std::mt19937 random(2934);
  std::uniform_real_distribution<float> step(-50.0f, 50.0f);
  std::vector<Bytes> packets;
  float x = 412000.0f, y = 903000.0f, z = -12000.0f;
  uint32_t entity = 65007;
  const uint32_t session = 0x0a000002;
  for (size_t p = 0; p < kPackets; ++p) {
    Bytes packet = {'Q', 'R', 'V', '1'};
    while (packet.size() < kPacket) {
      const uint8_t head[2] = {0x05, 38};
      Append(packet, head, sizeof head);
      Append(packet, &session, 4);
      Append(packet, &entity, 4);
      ++entity;
      x += step(random);
      y += step(random);
      z += step(random) / 10.0f;
      const float values[6] = {x, y, z, step(random) * 10.0f, step(random) * 10.0f, 0.0f};
      Append(packet, values, sizeof values);
      const uint8_t flags[4] = {0, static_cast<uint8_t>(random() & 3), 0, 1};
      Append(packet, flags, sizeof flags);
    }
    packet.resize(kPacket);
    packets.push_back(std::move(packet));
  }
  return packets;
}

const std::vector<Bytes>& Packets() {
  static const std::vector<Bytes> packets = GamePackets();
  return packets;
}

void Finish(benchmark::State& state, size_t compressedBytes, size_t packetsDone) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacket));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["size_ratio"] =
      static_cast<double>(compressedBytes) / static_cast<double>(packetsDone * kPacket);
}

void BM_ComCompress(benchmark::State& state) {
  ComSetCompression(true);
  Bytes image(ComCompressBound(kPacket));
  size_t i = 0, total = 0, done = 0;
  for (auto _ : state) {
    const Bytes& packet = Packets()[i++ % kPackets];
    const int size = ComCompress(packet.data(), image.data(), static_cast<int>(kPacket));
    benchmark::DoNotOptimize(image.data());
    total += static_cast<size_t>(size) + 2;  // with the length prefix
    ++done;
  }
  Finish(state, total, done);
}

void BM_ComDecompress(benchmark::State& state) {
  ComSetCompression(true);
  std::vector<Bytes> images;
  size_t total = 0;
  for (const Bytes& packet : Packets()) {
    Bytes image(ComCompressBound(kPacket));
    image.resize(static_cast<size_t>(ComCompress(packet.data(), image.data(), static_cast<int>(kPacket))));
    total += image.size() + 2;
    images.push_back(std::move(image));
  }
  Bytes output(kPacket);
  size_t i = 0;
  for (auto _ : state) {
    const Bytes& image = images[i++ % kPackets];
    if (!ComDecompress(image.data(), static_cast<int>(image.size()), output.data(), static_cast<int>(kPacket))) {
      state.SkipWithError("decode failed");
    }
    benchmark::DoNotOptimize(output.data());
  }
  Finish(state, total * static_cast<size_t>(state.iterations()) / kPackets, static_cast<size_t>(state.iterations()));
}

void BM_ZlibCompress2Level1(benchmark::State& state) {
  Bytes image(compressBound(kPacket));
  size_t i = 0, total = 0, done = 0;
  for (auto _ : state) {
    const Bytes& packet = Packets()[i++ % kPackets];
    uLongf size = image.size();
    compress2(image.data(), &size, packet.data(), kPacket, 1);
    benchmark::DoNotOptimize(image.data());
    total += size;
    ++done;
  }
  Finish(state, total, done);
}

// The same level with one stream reused across packets (deflateReset), without compress2's
// per-call set-up of its state.
void BM_ZlibDeflateReusedLevel1(benchmark::State& state) {
  z_stream stream{};
  deflateInit(&stream, 1);
  Bytes image(compressBound(kPacket));
  size_t i = 0, total = 0, done = 0;
  for (auto _ : state) {
    Bytes& packet = const_cast<Bytes&>(Packets()[i++ % kPackets]);
    deflateReset(&stream);
    stream.next_in = packet.data();
    stream.avail_in = static_cast<uInt>(kPacket);
    stream.next_out = image.data();
    stream.avail_out = static_cast<uInt>(image.size());
    deflate(&stream, Z_FINISH);
    benchmark::DoNotOptimize(image.data());
    total += image.size() - stream.avail_out;
    ++done;
  }
  deflateEnd(&stream);
  Finish(state, total, done);
}

void BM_ZlibUncompress(benchmark::State& state) {
  std::vector<Bytes> images;
  size_t total = 0;
  for (const Bytes& packet : Packets()) {
    Bytes image(compressBound(kPacket));
    uLongf size = image.size();
    compress2(image.data(), &size, packet.data(), kPacket, 1);
    image.resize(size);
    total += size;
    images.push_back(std::move(image));
  }
  Bytes output(kPacket);
  size_t i = 0;
  for (auto _ : state) {
    const Bytes& image = images[i++ % kPackets];
    uLongf size = output.size();
    if (uncompress(output.data(), &size, image.data(), image.size()) != Z_OK) state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(output.data());
  }
  Finish(state, total * static_cast<size_t>(state.iterations()) / kPackets, static_cast<size_t>(state.iterations()));
}

// Turns of the 64 packets: encode all, decode all, then zlib level 1 (reused stream) encode all
// and uncompress all, so that all four meet the same state of a shared machine. Each turn is timed
// as a whole on the thread's CPU clock (what the coder costs, whatever else the machine runs; pin
// the run to a core) and on the wall clock: encode_us, decode_us, zlib1_encode_us and
// zlib_decode_us are CPU microseconds per packet, the *_wall_us the same on the wall clock.
class ThreadClock {
 public:
  ThreadClock() : cpu_(Cpu()), wall_(std::chrono::steady_clock::now()) {}
  // Adds the time since the last call (or the start) to the sums.
  void Lap(double& cpu, double& wall) {
    const double cpuNow = Cpu();
    const auto wallNow = std::chrono::steady_clock::now();
    cpu += cpuNow - cpu_;
    wall += std::chrono::duration<double, std::micro>(wallNow - wall_).count();
    cpu_ = cpuNow;
    wall_ = wallNow;
  }

 private:
  static double Cpu() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
  }
  double cpu_;
  std::chrono::steady_clock::time_point wall_;
};

void BM_CoderAgainstZlib(benchmark::State& state) {
  ComSetCompression(true);
  std::vector<Bytes> images(kPackets, Bytes(ComCompressBound(kPacket)));
  std::vector<Bytes> zimages(kPackets, Bytes(compressBound(kPacket)));
  std::vector<int> sizes(kPackets);
  std::vector<uLong> zsizes(kPackets);
  Bytes output(kPacket);
  z_stream stream{};
  deflateInit(&stream, 1);
  double encode = 0, decode = 0, zencode = 0, zdecode = 0;
  double encodeWall = 0, decodeWall = 0, zencodeWall = 0, zdecodeWall = 0;
  size_t ours = 0, theirs = 0;
  bool failed = false;
  for (auto _ : state) {
    ThreadClock clock;
    for (size_t i = 0; i < kPackets; ++i) {
      sizes[i] = ComCompress(Packets()[i].data(), images[i].data(), static_cast<int>(kPacket));
    }
    clock.Lap(encode, encodeWall);
    for (size_t i = 0; i < kPackets; ++i) {
      failed |= !ComDecompress(images[i].data(), sizes[i], output.data(), static_cast<int>(kPacket));
    }
    clock.Lap(decode, decodeWall);
    for (size_t i = 0; i < kPackets; ++i) {
      deflateReset(&stream);
      stream.next_in = const_cast<uint8_t*>(Packets()[i].data());
      stream.avail_in = static_cast<uInt>(kPacket);
      stream.next_out = zimages[i].data();
      stream.avail_out = static_cast<uInt>(zimages[i].size());
      deflate(&stream, Z_FINISH);
      zsizes[i] = zimages[i].size() - stream.avail_out;
    }
    clock.Lap(zencode, zencodeWall);
    for (size_t i = 0; i < kPackets; ++i) {
      uLongf outSize = kPacket;
      failed |= uncompress(output.data(), &outSize, zimages[i].data(), zsizes[i]) != Z_OK;
    }
    clock.Lap(zdecode, zdecodeWall);
    for (size_t i = 0; i < kPackets; ++i) {
      ours += static_cast<size_t>(sizes[i]) + 2;
      theirs += zsizes[i];
    }
  }
  deflateEnd(&stream);
  if (failed) state.SkipWithError("a packet did not decode");
  const double packets = static_cast<double>(state.iterations()) * kPackets;
  state.counters["encode_us"] = encode / packets;
  state.counters["decode_us"] = decode / packets;
  state.counters["zlib1_encode_us"] = zencode / packets;
  state.counters["zlib_decode_us"] = zdecode / packets;
  state.counters["encode_wall_us"] = encodeWall / packets;
  state.counters["decode_wall_us"] = decodeWall / packets;
  state.counters["zlib1_encode_wall_us"] = zencodeWall / packets;
  state.counters["zlib_decode_wall_us"] = zdecodeWall / packets;
  state.counters["encode_x_faster"] = zencode / encode;
  state.counters["size_ratio"] = static_cast<double>(ours) / (packets * kPacket);
  state.counters["zlib1_size_ratio"] = static_cast<double>(theirs) / (packets * kPacket);
}

BENCHMARK(BM_CoderAgainstZlib);
BENCHMARK(BM_ComCompress);
BENCHMARK(BM_ComDecompress);
BENCHMARK(BM_ZlibCompress2Level1);
BENCHMARK(BM_ZlibDeflateReusedLevel1);
BENCHMARK(BM_ZlibUncompress);

}  // namespace
