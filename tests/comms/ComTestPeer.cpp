// A second machine for the two-process test: opens the game's UDP channel on its own loopback
// address and sends every message it receives back to the test, reporting each on standard output
// as "got <message length> wire <datagram bytes> from <sender>". "quit" (or ten seconds of
// silence) ends it.
//
//   comms_test_peer LOCAL_ADDRESS PEER_ADDRESS
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "comms/ComAPI.h"
#include "comms/ComStats.h"
#include "platform/Socket.h"

namespace {

uint32_t ReceivedBytes() {
  ComAPILockGuard lock;
  return ComAPIStats().TotalReceived();
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t local = 0;
  uint32_t peer = 0;
  if (argc != 3 || !platform::net::ParseAddress(argv[1], &local) || !platform::net::ParseAddress(argv[2], &peer)) {
    std::fprintf(stderr, "usage: comms_test_peer LOCAL_ADDRESS PEER_ADDRESS\n");
    return 2;
  }
  force_ip_address = local;
  ComHandle* channel = ComUDPOpen("test peer", 488, "QRV1", 2934, peer);
  if (channel == nullptr) {
    std::printf("cannot open\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  uint32_t before = ReceivedBytes();
  while (std::chrono::steady_clock::now() < deadline) {
    const int length = ComAPIRecv(channel);
    if (length <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    const uint32_t wire = ReceivedBytes() - before;
    before += wire;
    const std::vector<uint8_t> message(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + length);
    const char* sender = ComAPIAddressText(ComAPIQuery(channel, CAPI_QUERY_PEER_ADDRESS));
    std::printf("got %d wire %u from %s\n", length, wire, sender != nullptr ? sender : "?");
    std::fflush(stdout);
    if (message == std::vector<uint8_t>{'q', 'u', 'i', 't'}) break;
    std::memcpy(ComAPISendBuffer(channel), message.data(), message.size());
    ComAPISend(channel, length, 0);
  }
  ComAPIClose(channel);
  return 0;
}
