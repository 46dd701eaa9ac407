// Reads: ComRUDPProcessPacket, ComRUDPReceive
// The reliable-UDP channel's handling of arbitrary packets from its peer: whatever the flags,
// sequences, fragment indexes, counts and lengths say, nothing is read or written outside its
// buffer (the sanitizers watch), a message handed over is never longer than the largest, and
// the receive lists stay within the window.
//
// Input: a first byte that chooses the channel's state (connected or still asking, a peer known
// or not), then packets, each a 2-byte length (least significant byte first) and that many bytes
// from the flags byte on.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "app/CommandLine.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "comms/ComRUDP.h"

namespace {

constexpr int kMessage = 29440;

// One channel for the whole run, to a loopback address nobody listens on.
ComRUDP& Channel() {
  static ComRUDP* channel = [] {
    const uint32_t self = (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | 7u;
    force_ip_address = self;
    ComHandle* handle = ComRUDPOpen("fuzz", kMessage, "QRV1", 2935, self + 1, 500, nullptr);
    if (handle == nullptr) std::abort();
    return static_cast<ComRUDP*>(handle);
  }();
  return *channel;
}

void Reset(ComRUDP& channel, uint8_t choice) {
  ComRUDPResetStreams(channel);
  channel.state = (choice & 1) != 0 ? kRUDPConnected : kRUDPAsking;
  channel.peerLink = (choice & 2) != 0 ? 0x01020304u : 0;
  channel.ownLink = 0x05060708u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ComRUDP& channel = Channel();
  ComAPILockGuard lock;
  Reset(channel, data[0]);
  uint32_t now = 1000000;
  size_t at = 1;
  while (at + 2 <= size) {
    const size_t length = static_cast<size_t>(data[at] | data[at + 1] << 8);
    at += 2;
    const size_t take = length < size - at ? length : size - at;
    ComRUDPProcessPacket(channel, data + at, static_cast<int>(take), now);
    at += take;
    now += 40;
    const int delivered = ComRUDPReceive(&channel);
    if (delivered > kMessage) std::abort();
    for (const ComRUDPStream& stream : channel.streams) {
      if (stream.received.size() > static_cast<size_t>(kComRUDPReceiveWindow)) std::abort();
      if (stream.deliveredMark > stream.receivedMark) std::abort();
    }
  }
  return 0;
}
