// A second machine for the two-process tests, on its own loopback address. It echoes every
// message it receives back to the test and reports each on standard output; "quit" (or ten
// seconds of silence) ends it.
//
//   comms_test_peer LOCAL_ADDRESS PEER_ADDRESS [udp|rudp|tcp]
//
// udp   the game's UDP channel; reports "got <message length> wire <datagram bytes> from <sender>"
// rudp  a reliable-UDP channel to the test; reports "got <message length>"
// tcp   a TCP listener on the reliable port; reports "accepted from <address>", then "got <length>"
// Every mode first reports "ready".
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "comms/ComAPI.h"
#include "comms/ComStats.h"
#include "platform/net/Socket.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSilence = std::chrono::seconds(10);

uint32_t ReceivedBytes() {
  ComAPILockGuard lock;
  return ComAPIStats().TotalReceived();
}

void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

bool IsQuit(const std::vector<uint8_t>& message) { return message == std::vector<uint8_t>{'q', 'u', 'i', 't'}; }

std::vector<uint8_t> Received(ComHandle* channel, int length) {
  const uint8_t* data = ComAPIRecvBuffer(channel);
  return std::vector<uint8_t>(data, data + length);
}

// Sends again while the channel says "later".
void Echo(ComHandle* channel, const std::vector<uint8_t>& message) {
  for (int tries = 0; tries < 5000; ++tries) {
    std::memcpy(ComAPISendBuffer(channel), message.data(), message.size());
    if (ComAPISendLimited(channel, static_cast<int>(message.size()), 0) != kComRetryLater) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int EchoUdp(uint32_t peer) {
  ComHandle* channel = ComUDPOpen("test peer", 488, "QRV1", 2934, peer);
  if (channel == nullptr) return 1;
  Report("ready");
  const auto deadline = Clock::now() + kSilence;
  uint32_t before = ReceivedBytes();
  while (Clock::now() < deadline) {
    const int length = ComAPIRecv(channel);
    if (length <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    const uint32_t wire = ReceivedBytes() - before;
    before += wire;
    const std::vector<uint8_t> message = Received(channel, length);
    const char* sender = ComAPIAddressText(ComAPIQuery(channel, CAPI_QUERY_PEER_ADDRESS));
    Report("got " + std::to_string(length) + " wire " + std::to_string(wire) + " from " + (sender != nullptr ? sender : "?"));
    if (IsQuit(message)) break;
    std::memcpy(ComAPISendBuffer(channel), message.data(), message.size());
    ComAPISend(channel, length, 0);
  }
  ComAPIClose(channel);
  return 0;
}

int EchoReliable(uint32_t peer) {
  ComHandle* channel = ComRUDPOpen("test peer", 29440, "QRV1", 2935, peer, 500, nullptr);
  if (channel == nullptr) return 1;
  Report("ready");
  auto deadline = Clock::now() + kSilence;
  bool quit = false;
  while (!quit && Clock::now() < deadline) {
    while (ComAPISend(channel, 0, 0) > 0) {
    }
    const int length = ComAPIRecv(channel);
    if (length <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    deadline = Clock::now() + kSilence;
    const std::vector<uint8_t> message = Received(channel, length);
    Report("got " + std::to_string(length));
    quit = IsQuit(message);
    if (!quit) Echo(channel, message);
  }
  ComAPIClose(channel);
  return 0;
}

std::atomic<ComHandle*> gAccepted{nullptr};
void OnAccept(ComHandle* handle, int result) {
  if (result == 0) gAccepted.store(handle);
}

int EchoTcp() {
  ComHandle* listener = ComTCPOpenListen("test peer", 29440, "", 2935, OnAccept);
  if (listener == nullptr) return 1;
  Report("ready");
  const auto deadline = Clock::now() + kSilence;
  ComHandle* connection = nullptr;
  while (Clock::now() < deadline) {
    if (connection == nullptr && (connection = gAccepted.load()) != nullptr) {
      Report(std::string("accepted from ") + ComAPIAddressText(ComAPIQuery(connection, CAPI_QUERY_PEER_ADDRESS)));
    }
    const int length = connection != nullptr ? ComAPIRecv(connection) : 0;
    if (length < 0) break;
    if (length == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    const std::vector<uint8_t> message = Received(connection, length);
    Report("got " + std::to_string(length));
    if (IsQuit(message)) break;
    Echo(connection, message);
  }
  ComAPIClose(connection);
  ComAPIClose(listener);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t local = 0;
  uint32_t peer = 0;
  const std::string mode = argc > 3 ? argv[3] : "udp";
  if (argc < 3 || argc > 4 || !platform::net::ParseAddress(argv[1], &local) ||
      !platform::net::ParseAddress(argv[2], &peer)) {
    std::fprintf(stderr, "usage: comms_test_peer LOCAL_ADDRESS PEER_ADDRESS [udp|rudp|tcp]\n");
    return 2;
  }
  force_ip_address = local;
  ComAPISetBandwidth(1 << 30);  // the echoes are not this test's question
  if (mode == "udp") return EchoUdp(peer);
  if (mode == "rudp") return EchoReliable(peer);
  if (mode == "tcp") return EchoTcp();
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}
