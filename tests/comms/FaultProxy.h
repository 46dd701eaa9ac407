#pragma once
// A proxy that stands between two reliable-UDP endpoints on loopback addresses of its own and
// loses, reorders, duplicates and delays their datagrams, its faults following from its seed.
// Driven by Pump with a millisecond clock (a test's own, or the real one).
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/net/Socket.h"

namespace commstest {

struct Faults {
  double loss = 0.20;
  double reordering = 0.25;
  double duplication = 0.02;
  uint32_t maxDelay = 50;  // ms
};

// Stands between A and B on two addresses of its own: A sends to `towardB` (where A believes B
// is) and B to `towardA`. What arrives on one side leaves from the other, so each endpoint sees
// its peer's address as the source. Each datagram is lost, or delayed by 0 .. maxDelay ms, and
// may be sent twice; an ordinary one never leaves before one that arrived ahead of it, a
// reordered one may.
class FaultProxy {
 public:
  static constexpr uint16_t kPort = 2935;  // the reliable port

  struct Counts {
    uint32_t received = 0;
    uint32_t lost = 0;
    uint32_t duplicated = 0;
    uint32_t reordered = 0;  // released ahead of a datagram that arrived before it
    uint32_t delivered = 0;
  };

  FaultProxy(uint32_t seed, Faults faults, uint32_t a, uint32_t towardA, uint32_t b, uint32_t towardB)
      : random_(seed), faults_(faults) {
    platform::net::Startup();
    sides_[0].destination = b;  // what A sends, to B
    sides_[1].destination = a;
    Bind(sides_[0].socket, towardB);  // A's packets arrive here and its answers leave from here
    Bind(sides_[1].socket, towardA);
  }
  ~FaultProxy() {
    for (Side& side : sides_) side.socket.Close();
    platform::net::Cleanup();
  }

  bool Ready() const { return ready_; }
  void Blackhole(bool on) { blackhole_ = on; }
  const Counts& Tally() const { return counts_; }

  // Takes in what arrived, then lets out what is due (at most a bounded batch per side, so that
  // the endpoints' receive buffers never overflow).
  void Pump(uint32_t now) {
    for (int direction = 0; direction < 2; ++direction) Take(direction, now);
    for (int direction = 0; direction < 2; ++direction) Release(direction, now);
  }

 private:
  struct Held {
    uint32_t due;
    uint64_t arrival;  // arrival order within the direction
    std::vector<uint8_t> bytes;
  };
  struct Side {
    platform::net::Socket socket;
    uint32_t destination = 0;
    uint32_t lastInOrder = 0;
    uint64_t arrivals = 0;
    uint64_t lastReleased = 0;
    std::vector<Held> held;
  };

  void Bind(platform::net::Socket& socket, uint32_t address) {
    socket = platform::net::Socket::OpenUdp();
    ready_ = ready_ && socket.Valid() && socket.SetNonBlocking(true) && socket.SetReceiveBufferSize(1 << 20) &&
             socket.Bind({address, kPort});
  }

  bool Chance(double p) { return static_cast<double>(random_() % 1000000u) < p * 1000000.0; }
  uint32_t Delay() { return random_() % (faults_.maxDelay + 1); }

  void Take(int direction, uint32_t now) {
    Side& in = sides_[direction];
    for (;;) {
      std::vector<uint8_t> datagram(2048);
      const int length = in.socket.ReceiveFrom(datagram.data(), datagram.size(), nullptr);
      if (length < 0) return;
      datagram.resize(static_cast<size_t>(length));
      ++counts_.received;
      if (blackhole_ || Chance(faults_.loss)) {
        ++counts_.lost;
        continue;
      }
      const int copies = Chance(faults_.duplication) ? 2 : 1;
      counts_.duplicated += static_cast<uint32_t>(copies - 1);
      for (int copy = 0; copy < copies; ++copy) {
        uint32_t due = now + Delay();
        if (!Chance(faults_.reordering)) {
          if (static_cast<int32_t>(in.lastInOrder - due) > 0) due = in.lastInOrder;
          in.lastInOrder = due;
        }
        in.held.push_back({due, in.arrivals++, datagram});
      }
    }
  }

  void Release(int direction, uint32_t now) {
    Side& in = sides_[direction];
    Side& out = sides_[1 - direction];
    std::stable_sort(in.held.begin(), in.held.end(),
                     [](const Held& x, const Held& y) { return static_cast<int32_t>(x.due - y.due) < 0; });
    size_t released = 0;
    while (released < in.held.size() && released < 48 && static_cast<int32_t>(in.held[released].due - now) <= 0) {
      const Held& packet = in.held[released++];
      if (packet.arrival < in.lastReleased) ++counts_.reordered;
      in.lastReleased = std::max(in.lastReleased, packet.arrival);
      out.socket.SendTo(packet.bytes.data(), packet.bytes.size(), {in.destination, kPort});
      ++counts_.delivered;
    }
    in.held.erase(in.held.begin(), in.held.begin() + static_cast<ptrdiff_t>(released));
  }

  std::mt19937 random_;
  Faults faults_;
  Side sides_[2];
  bool ready_ = true;
  bool blackhole_ = false;
  Counts counts_;
};

}  // namespace commstest
