#pragma once
// Shared by the communications layer's tests: per-process loopback addresses, a log capture,
// bounded waits, a plain socket standing for another machine, the handles a test opened, and the
// allocator kept out of the way.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/log/LogFile.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "platform/net/Socket.h"

namespace commstest {

// A loopback address of this process's own: ctest runs every test in a process of its own, so
// tests running side by side never meet on an address, though all use the game's ports.
inline uint32_t TestAddress(uint32_t host) {
  return (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | host;
}

// Makes `address` this machine's address for the layer, as "-ip" would.
inline void ForceLocalAddress(uint32_t address) {
  force_ip_address = address;
  ComForgetLocalAddress();
}

// One line a peer program printed, without its line end; empty at the end of its output.
inline std::string ReadLine(FILE* stream) {
  char line[512];
  if (std::fgets(line, sizeof line, stream) == nullptr) return "";
  std::string text(line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Repeats `attempt` until it gives true or about two seconds pass.
inline bool WaitFor(const std::function<bool()>& attempt) {
  for (int tries = 0; tries < 2000; ++tries) {
    if (attempt()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A plain datagram socket at an address and port of the test's, standing for another machine:
// it sees packets as they are on the wire and sends hand-made ones.
class DatagramPeer {
 public:
  using Bytes = std::vector<uint8_t>;

  DatagramPeer(uint32_t address, uint16_t port) : address_(address), port_(port) {
    platform::net::Startup();
    socket_ = platform::net::Socket::OpenUdp();
    socket_.SetNonBlocking(true);
    bound_ = socket_.Bind({address, port});
  }
  ~DatagramPeer() {
    socket_.Close();
    platform::net::Cleanup();
  }
  DatagramPeer(const DatagramPeer&) = delete;
  DatagramPeer& operator=(const DatagramPeer&) = delete;

  bool Bound() const { return bound_; }
  uint32_t Address() const { return address_; }

  // To the port this peer is bound to, at the address.
  void Send(const Bytes& datagram, uint32_t to) { SendTo(datagram, {to, port_}); }
  void SendTo(const Bytes& datagram, platform::net::SocketAddress to) {
    socket_.SendTo(datagram.data(), datagram.size(), to);
  }
  // The next datagram, waiting up to two seconds (or not at all); empty when none came.
  Bytes Receive(platform::net::SocketAddress* from = nullptr, bool wait = true) {
    Bytes datagram(65536);
    int length = -1;
    const auto attempt = [&] { return (length = socket_.ReceiveFrom(datagram.data(), datagram.size(), from)) >= 0; };
    if (wait) {
      WaitFor(attempt);
    } else {
      attempt();
    }
    datagram.resize(static_cast<size_t>(std::max(length, 0)));
    return datagram;
  }
  // Every datagram waiting now.
  std::vector<Bytes> TakeAll() {
    std::vector<Bytes> all;
    for (Bytes d = Receive(nullptr, false); !d.empty(); d = Receive(nullptr, false)) all.push_back(d);
    return all;
  }
  // True when nothing comes for a moment (on loopback a datagram is there as soon as it is sent).
  bool Quiet() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Receive(nullptr, false).empty();
  }

 private:
  uint32_t address_;
  uint16_t port_;
  platform::net::Socket socket_;
  bool bound_ = false;
};

// The handles a test opened, closed when it ends (closing one the layer already closed does
// nothing: the layer knows its open handles).
class OpenHandles {
 public:
  OpenHandles() = default;
  ~OpenHandles() { CloseAll(); }
  OpenHandles(const OpenHandles&) = delete;
  OpenHandles& operator=(const OpenHandles&) = delete;

  ComHandle* Keep(ComHandle* handle) {
    if (handle != nullptr && std::find(handles_.begin(), handles_.end(), handle) == handles_.end()) {
      handles_.push_back(handle);
    }
    return handle;
  }
  void Close(ComHandle* handle) {
    std::erase(handles_, handle);
    ComAPIClose(handle);
  }
  void CloseAll() {
    for (ComHandle* handle : handles_) ComAPIClose(handle);
    handles_.clear();
  }

 private:
  std::vector<ComHandle*> handles_;
};

// A full allocator with room to spare: what it allows is not the question of these tests.
inline void OpenTheAllocator() {
  ComAPILockGuard lock;
  ComAPIBandwidth() = BandwidthControl();
  ComAPIBandwidth().SetCapacity(1 << 30);
}

// Sends a message as a caller does: again while the channel says "later" (up to two seconds).
inline int SendRetrying(ComHandle* handle, const std::vector<uint8_t>& message) {
  int result = kComRetryLater;
  for (int tries = 0; tries < 2000 && result == kComRetryLater; ++tries) {
    if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ComAPILockGuard lock;
    uint8_t* buffer = ComAPISendBuffer(handle);
    if (buffer != nullptr) std::memcpy(buffer, message.data(), message.size());
    result = ComAPISendLimited(handle, static_cast<int>(message.size()), 0);
  }
  return result;
}

// Collects the log's lines of the mp category while it lives.
class LogCapture {
 public:
  LogCapture() {
    Lines().clear();
    TheLogFile.SetFileName(std::string("/tmp/calix_comms_test_") + std::to_string(getpid()) + ".log");
    TheLogFile.Configure("mp all");
    TheLogFile.Configure("options screen");
    TheLogFile.SetScreenOutput(&Collect, 0);
  }
  ~LogCapture() {
    TheLogFile.SetScreenOutput(nullptr, 0);
    TheLogFile.Configure("mp none");
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The captured lines without their time and thread prefix.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  bool Contains(const std::string& text) const {
    for (const std::string& line : Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static void Collect(uint32_t, const char* text, int) {
    std::string line(text);
    const size_t prefix = line.find(">:");
    if (prefix != std::string::npos) line.erase(0, prefix + 2);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    Lines().push_back(line);
  }
};

}  // namespace commstest
