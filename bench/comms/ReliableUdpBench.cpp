// Reliable UDP on loopback against plain UDP of the same payloads, in one run: two endpoints in
// this process (127.0.0.2 and 127.0.0.3, each its own machine for the layer), compression off as
// on a LAN, the allocator out of the way.
//
//   BM_PlainUdp/N        one N-byte datagram sent and received per iteration (487: the payload of
//                        one reliable fragment)
//   BM_PlainUdpAsFragments/N  one N-byte message per iteration as plain datagrams of the sizes on
//                        the wire that the reliable channel cuts it into (a full fragment of 487
//                        bytes goes out as 500), all of them sent, then all received
//   BM_PlainUdpAsReliableCalls/N  the calls to the kernel that the reliable channel makes for one
//                        N-byte message, and nothing else: its fragments' datagrams sent one by
//                        one, the receiver's drain (one batch receive, which comes back short), its
//                        acknowledgement (a datagram of 7 bytes) and the sender's drain of that;
//                        vs_plain_same_datagrams as below: the most the reliable channel can reach
//                        on loopback, whatever it does in this process
//   BM_ReliableUdp/N     one N-byte message delivered per iteration, with a few more in flight;
//                        vs_plain_udp is its throughput over BM_PlainUdp/N's (run first),
//                        vs_plain_fragments over BM_PlainUdp/487's (datagrams of a full fragment's
//                        payload, each carrying more of the message than a reliable one can), and
//                        vs_plain_same_datagrams over BM_PlainUdpAsFragments/N's: the same datagrams,
//                        the same bytes on the wire, without the acknowledgements, the numbering
//                        and the reassembly; vs_same_calls over BM_PlainUdpAsReliableCalls/N's
//   BM_Reliable300KB     one transfer of 300,000 bytes (messages of 29,440) from the first send to
//                        the last delivery
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <vector>

#include "app/CommandLine.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComLayer.h"
#include "comms/ComRUDP.h"
#include "platform/net/Socket.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kA = 0x7f000002;
constexpr uint32_t kB = 0x7f000003;
constexpr int kLargest = 29440;
constexpr int kFragmentPayload = 487;
constexpr size_t kInFlight = 4;
// A fragment's bytes on the wire beyond its payload (tag, flags, sequence, message number, index
// and count), and a plain datagram's (the tag).
constexpr int kFragmentHeader = 11;
constexpr int kPlainHeader = 4;
// Packets the sender transmits per step, as the game's pass sends a bounded amount: a burst
// larger than the receiver's socket buffer would only be lost and resent.
constexpr int kPacketsPerStep = 32;

// Plain UDP's bytes per second by payload size, for the ratio.
std::map<int64_t, double>& PlainRates() {
  static std::map<int64_t, double> rates;
  return rates;
}
// Plain UDP's message bytes per second in the reliable channel's datagrams, by message size.
std::map<int64_t, double>& PlainFragmentRates() {
  static std::map<int64_t, double> rates;
  return rates;
}
// The same, with the reliable channel's calls to the kernel, by message size.
std::map<int64_t, double>& SameCallRates() {
  static std::map<int64_t, double> rates;
  return rates;
}
// A reliable acknowledgement on the wire: the tag, the flags and the ordinary stream's mark.
constexpr size_t kAckDatagram = 7;
constexpr uint16_t kSameCallsPort = 2936;

// The plain payloads that make the same datagrams as the reliable channel's fragments of a
// message of `size` bytes (each fragment alone, as the benchmark's sender has no data to carry
// acknowledgements on).
std::vector<int> PlainPayloadsOfFragments(int size) {
  std::vector<int> payloads;
  for (int left = size; left > 0; left -= kFragmentPayload) {
    const int fragment = std::min(left, kFragmentPayload);
    const int header = size > kFragmentPayload ? kFragmentHeader : kFragmentHeader - 4;
    payloads.push_back(fragment + header - kPlainHeader);
  }
  return payloads;
}

void Prepare() {
  ComSetCompression(false);
  ComAPILockGuard lock;
  ComAPIBandwidth() = BandwidthControl();
  ComAPIBandwidth().SetCapacity(1 << 30);
}

// A channel of the kind opened as the machine at `self`.
ComHandle* Open(bool reliable, uint32_t self, uint32_t peer, int maximum) {
  force_ip_address = self;
  ComForgetLocalAddress();
  return reliable ? ComRUDPOpen("bench", kLargest, "QRV1", 2935, peer, 500, nullptr)
                  : ComUDPOpen("bench", maximum, "QRV1", 2934, peer);
}

struct Pair {
  Pair(bool reliable, int maximum) : a(Open(reliable, kA, kB, maximum)), b(Open(reliable, kB, kA, maximum)) {}
  ~Pair() {
    ComAPIClose(a);
    ComAPIClose(b);
  }
  bool Ready() const { return a != nullptr && b != nullptr; }
  ComHandle* a;
  ComHandle* b;
};

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One step of both reliable endpoints: A transmits what is due, B hands over one message (its
// length, or 0), A takes B's acknowledgements.
int Step(const Pair& pair) {
  for (int i = 0; i < kPacketsPerStep && ComAPISend(pair.a, 0, 0) > 0; ++i) {
  }
  const int length = ComAPIRecv(pair.b);
  ComAPIRecv(pair.a);
  return length;
}

// Connects the pair, then lets the half second pass in which a receiver holds its
// acknowledgements back after its own last packet (the handshake's), in case data of its own
// could carry them.
bool Connect(const Pair& pair) {
  const Clock::time_point start = Clock::now();
  bool connected = false;
  while (Seconds(start) < 1.0) {
    ComAPIRecv(pair.a);
    ComAPIRecv(pair.b);
    connected = static_cast<ComRUDP*>(pair.a)->state == kRUDPConnected &&
                static_cast<ComRUDP*>(pair.b)->state == kRUDPConnected;
  }
  return connected;
}

// The reliable pair of a run, connected once for all of its benchmarks.
const Pair* ReliablePair() {
  static Pair pair(true, kLargest);
  static const bool ready = pair.Ready() && Connect(pair);
  return ready ? &pair : nullptr;
}

int Queue(ComHandle* channel, const Bytes& message) {
  std::memcpy(ComAPISendBuffer(channel), message.data(), message.size());
  return ComAPISendLimited(channel, static_cast<int>(message.size()), 0);
}

void BM_PlainUdp(benchmark::State& state) {
  Prepare();
  const auto size = static_cast<int>(state.range(0));
  Pair pair(false, size);
  if (!pair.Ready()) {
    state.SkipWithError("cannot open the channels");
    return;
  }
  const Bytes message(static_cast<size_t>(size), 0x5a);
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    std::memcpy(ComAPISendBuffer(pair.a), message.data(), message.size());
    ComAPISend(pair.a, size, 0);
    while (ComAPIRecv(pair.b) <= 0) {
    }
  }
  const double seconds = Seconds(start);
  state.SetBytesProcessed(state.iterations() * size);
  PlainRates()[size] = static_cast<double>(state.iterations()) * size / seconds;
}

void BM_PlainUdpAsFragments(benchmark::State& state) {
  Prepare();
  const auto size = static_cast<int>(state.range(0));
  const std::vector<int> payloads = PlainPayloadsOfFragments(size);
  Pair pair(false, *std::max_element(payloads.begin(), payloads.end()));
  if (!pair.Ready()) {
    state.SkipWithError("cannot open the channels");
    return;
  }
  const Bytes message(static_cast<size_t>(kFragmentPayload + kFragmentHeader), 0x5a);
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    for (const int payload : payloads) {
      std::memcpy(ComAPISendBuffer(pair.a), message.data(), static_cast<size_t>(payload));
      ComAPISend(pair.a, payload, 0);
    }
    for (size_t received = 0; received < payloads.size();) {
      if (ComAPIRecv(pair.b) > 0) ++received;
    }
  }
  const double seconds = Seconds(start);
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["datagrams"] = static_cast<double>(payloads.size());
  PlainFragmentRates()[size] = static_cast<double>(state.iterations()) * size / seconds;
}

// A non-blocking UDP socket bound to the address, or an invalid one.
platform::net::Socket Bound(uint32_t address) {
  platform::net::Socket socket = platform::net::Socket::OpenUdp();
  if (!socket.Valid() || !socket.SetNonBlocking(true) || !socket.Bind({address, kSameCallsPort})) return {};
  return socket;
}

// Takes what waits on the socket a batch at a time until a batch comes back short, as the
// reliable channel's receive does: the datagrams taken.
size_t DrainSocket(platform::net::Socket& socket, std::vector<platform::net::Socket::Datagram>& batch) {
  size_t taken = 0;
  for (;;) {
    const int received = socket.ReceiveMany(batch.data(), batch.size());
    if (received <= 0) return taken;
    taken += static_cast<size_t>(received);
    if (static_cast<size_t>(received) < batch.size()) return taken;
  }
}

void BM_PlainUdpAsReliableCalls(benchmark::State& state) {
  const auto size = static_cast<int>(state.range(0));
  const std::vector<int> payloads = PlainPayloadsOfFragments(size);
  const platform::net::NetworkUse network;
  platform::net::Socket a = Bound(kA), b = Bound(kB);
  if (!network.Started() || !a.Valid() || !b.Valid()) {
    state.SkipWithError("cannot open the sockets");
    return;
  }
  const Bytes datagram(static_cast<size_t>(kFragmentPayload + kFragmentHeader), 0x5a);
  Bytes room(static_cast<size_t>(kComRUDPReceiveBatch) * datagram.size());
  std::vector<platform::net::Socket::Datagram> batch(static_cast<size_t>(kComRUDPReceiveBatch));
  for (size_t i = 0; i < batch.size(); ++i) {
    batch[i].data = room.data() + i * datagram.size();
    batch[i].capacity = datagram.size();
  }
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    for (const int payload : payloads) a.SendTo(datagram.data(), static_cast<size_t>(payload + kPlainHeader), {kB, kSameCallsPort});
    for (size_t received = 0; received < payloads.size();) received += DrainSocket(b, batch);
    b.SendTo(datagram.data(), kAckDatagram, {kA, kSameCallsPort});
    while (DrainSocket(a, batch) == 0) {
    }
  }
  const double seconds = Seconds(start);
  state.SetBytesProcessed(state.iterations() * size);
  const double rate = static_cast<double>(state.iterations()) * size / seconds;
  SameCallRates()[size] = rate;
  const auto same = PlainFragmentRates().find(size);
  if (same != PlainFragmentRates().end()) state.counters["vs_plain_same_datagrams"] = rate / same->second;
}

void BM_ReliableUdp(benchmark::State& state) {
  Prepare();
  const auto size = static_cast<int>(state.range(0));
  const Pair* reliable = ReliablePair();
  if (reliable == nullptr) {
    state.SkipWithError("no reliable link");
    return;
  }
  const Pair& pair = *reliable;
  const Bytes message(static_cast<size_t>(size), 0x5a);
  size_t inFlight = 0;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    // Messages delivered stay queued until acknowledged, so the queue may be full for a moment.
    for (;;) {
      while (inFlight < kInFlight && Queue(pair.a, message) == size) ++inFlight;
      if (Step(pair) > 0) break;
    }
    --inFlight;
  }
  // What is still in flight arrives before the next benchmark starts.
  while (inFlight > 0) {
    if (Step(pair) > 0) --inFlight;
  }
  const double seconds = Seconds(start);
  state.SetBytesProcessed(state.iterations() * size);
  const double rate = static_cast<double>(state.iterations()) * size / seconds;
  const auto plain = PlainRates().find(size);
  if (plain != PlainRates().end()) state.counters["vs_plain_udp"] = rate / plain->second;
  const auto fragments = PlainRates().find(kFragmentPayload);
  if (fragments != PlainRates().end()) state.counters["vs_plain_fragments"] = rate / fragments->second;
  const auto same = PlainFragmentRates().find(size);
  if (same != PlainFragmentRates().end()) state.counters["vs_plain_same_datagrams"] = rate / same->second;
  const auto calls = SameCallRates().find(size);
  if (calls != SameCallRates().end()) state.counters["vs_same_calls"] = rate / calls->second;
}

void BM_Reliable300KB(benchmark::State& state) {
  Prepare();
  const Pair* reliable = ReliablePair();
  if (reliable == nullptr) {
    state.SkipWithError("no reliable link");
    return;
  }
  const Pair& pair = *reliable;
  constexpr int kTotal = 300000;
  const Bytes whole(kLargest, 0x5a);
  for (auto _ : state) {
    int queued = 0;
    int delivered = 0;
    while (delivered < kTotal) {
      while (queued < kTotal) {
        const Bytes part(whole.begin(), whole.begin() + std::min(kLargest, kTotal - queued));
        if (Queue(pair.a, part) <= 0) break;
        queued += static_cast<int>(part.size());
      }
      const int length = Step(pair);
      if (length > 0) delivered += length;
    }
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}

BENCHMARK(BM_PlainUdp)->Arg(kFragmentPayload)->Arg(1000)->Arg(kLargest);
BENCHMARK(BM_PlainUdpAsFragments)->Arg(1000);
BENCHMARK(BM_PlainUdpAsReliableCalls)->Arg(1000);
BENCHMARK(BM_ReliableUdp)->Arg(1000)->Arg(kLargest);
BENCHMARK(BM_Reliable300KB)->Unit(benchmark::kMillisecond);

}  // namespace
