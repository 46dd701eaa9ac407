#pragma once
// Shared by the reliable-UDP tests: a clock the test drives, two endpoints in one process (each
// channel the parent of its own loopback address), and the passes that let them talk.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "CommsTestSupport.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComLayer.h"
#include "comms/ComRUDP.h"

namespace commstest {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kReliablePort = 2935;
constexpr int kReliableMessage = 29440;
constexpr int kFragmentUnit = 500;

// The layer's clock, moved by the test: timers run in simulated milliseconds.
class TestClock {
 public:
  TestClock() {
    Now() = 1000000;
    SetComTickSource(&Read);
  }
  ~TestClock() { SetComTickSource(nullptr); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;

  void Advance(uint32_t milliseconds) { Now() += milliseconds; }
  uint32_t Value() const { return Now(); }

 private:
  static uint32_t& Now() {
    static uint32_t now = 0;
    return now;
  }
  static uint32_t Read() { return Now(); }
};

// A reliable channel opened as the machine at `self`, to `peer`.
inline ComHandle* OpenReliable(const char* name, uint32_t self, uint32_t peer, int maximum = kReliableMessage) {
  ForceLocalAddress(self);
  return ComRUDPOpen(name, maximum, "QRV1", kReliablePort, peer, kFragmentUnit, nullptr);
}

inline ComRUDP& Record(ComHandle* handle) { return *static_cast<ComRUDP*>(handle); }

inline int32_t LinkState(ComHandle* handle) {
  return static_cast<int32_t>(ComAPIQuery(handle, CAPI_QUERY_LINK_STATE));
}

// Queues a message: urgent through the out-of-band send, ordinary through the limited one.
inline int Queue(ComHandle* handle, const Bytes& message, bool urgent = false) {
  ComAPILockGuard lock;
  std::memcpy(ComAPISendBuffer(handle), message.data(), message.size());
  const int length = static_cast<int>(message.size());
  return urgent ? ComAPISend(handle, length, 0) : ComAPISendLimited(handle, length, 0);
}

// Transmits up to `packets` due packets.
inline void Transmit(ComHandle* handle, int packets) {
  for (int i = 0; i < packets; ++i) {
    if (ComAPISend(handle, 0, 0) <= 0) return;
  }
}

// The messages a receive call hands over.
inline void Collect(ComHandle* handle, std::vector<Bytes>* messages) {
  int length;
  while ((length = ComAPIRecv(handle)) > 0) {
    const uint8_t* data = ComAPIRecvBuffer(handle);
    messages->emplace_back(data, data + length);
  }
}

// Repeats the attempt for a moment: on loopback a datagram is there as soon as its send returns,
// so this is long enough to see that nothing comes.
inline bool WaitBriefly(const std::function<bool()>& attempt) {
  for (int tries = 0; tries < 50; ++tries) {
    if (attempt()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A message of the size whose bytes follow from the seed.
inline Bytes Pattern(size_t size, uint32_t seed) {
  Bytes bytes(size);
  uint32_t state = seed * 2654435761u + 1;
  for (uint8_t& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<uint8_t>(state >> 16);
  }
  return bytes;
}

}  // namespace commstest
