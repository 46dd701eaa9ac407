// The UDP channel's packet coder on game packets of 488 bytes, beside zlib's compress2 at level 1
// on the same packets: time per packet, throughput (bytes_per_second) and the compressed size as
// a fraction of the original (size_ratio). BM_CoderAgainstZlib runs both in turns and prints the
// wall microseconds per packet of each and their ratios. The coder's target, encode at most 2 us
// of CPU per packet, is BM_ComCompress's CPU time with the run pinned to a core (taskset -c N):
// in turns, every packet of the coder starts in caches that zlib has just used.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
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

// Turns of the 64 packets: encode, decode, then zlib level 1 (reused stream) encode and
// uncompress, so that all four meet the same state of a shared machine.
void BM_CoderAgainstZlib(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ComSetCompression(true);
  Bytes image(ComCompressBound(kPacket)), output(kPacket), zimage(compressBound(kPacket));
  z_stream stream{};
  deflateInit(&stream, 1);
  Clock::duration encode{}, decode{}, zencode{}, zdecode{};
  size_t ours = 0, theirs = 0;
  for (auto _ : state) {
    for (const Bytes& packet : Packets()) {
      const Clock::time_point t0 = Clock::now();
      const int size = ComCompress(packet.data(), image.data(), static_cast<int>(kPacket));
      const Clock::time_point t1 = Clock::now();
      const bool decoded = ComDecompress(image.data(), size, output.data(), static_cast<int>(kPacket));
      const Clock::time_point t2 = Clock::now();
      deflateReset(&stream);
      stream.next_in = const_cast<uint8_t*>(packet.data());
      stream.avail_in = static_cast<uInt>(kPacket);
      stream.next_out = zimage.data();
      stream.avail_out = static_cast<uInt>(zimage.size());
      deflate(&stream, Z_FINISH);
      const uLong zsize = zimage.size() - stream.avail_out;
      const Clock::time_point t3 = Clock::now();
      uLongf outSize = kPacket;
      const int inflated = uncompress(output.data(), &outSize, zimage.data(), zsize);
      const Clock::time_point t4 = Clock::now();
      if (!decoded || inflated != Z_OK) state.SkipWithError("a packet did not decode");
      encode += t1 - t0;
      decode += t2 - t1;
      zencode += t3 - t2;
      zdecode += t4 - t3;
      ours += static_cast<size_t>(size) + 2;
      theirs += zsize;
    }
  }
  deflateEnd(&stream);
  const double packets = static_cast<double>(state.iterations()) * kPackets;
  const auto us = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / packets; };
  state.counters["encode_us"] = us(encode);
  state.counters["decode_us"] = us(decode);
  state.counters["zlib1_encode_us"] = us(zencode);
  state.counters["zlib_decode_us"] = us(zdecode);
  state.counters["encode_x_faster"] = us(zencode) / us(encode);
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
