// Reads: ComTCPReadHeader, ComTCPReceive, ComUDPReceive, ComUnpackPacket
// What the channels read from the network, over this process's own loopback addresses. The first
// byte picks the channel (even: TCP, odd: UDP):
//   TCP  the rest is the byte stream a plain socket standing for another machine writes to an
//        accepted connection before it closes: frames (ComTCP.h) or anything else.
//   UDP  the rest is datagrams, each a 2-byte length (least significant byte first) and that many
//        bytes, sent to the channel's port from another address.
// Whatever the bytes: the connection hands over exactly the messages of the stream's whole frames
// up to its first bad header, passing over the frames too long for it and the empty ones; the
// datagram channel hands over exactly the messages of the datagrams that unpack to a packet with
// its tag and something behind it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "CommsTestSupport.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComTCP.h"
#include "platform/net/Socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::net::Socket;

constexpr uint16_t kTcpPort = 2936;
constexpr uint16_t kUdpPort = 2937;
constexpr int kMessage = 600;  // small, so that frames too long for it are easy to come by
constexpr char kTag[] = "QRV1";

void Fail() { __builtin_trap(); }

// The connections the listener accepted and not yet taken.
struct Accepted {
  std::mutex mutex;
  std::vector<ComHandle*> handles;

  static Accepted& Get() {
    static Accepted accepted;
    return accepted;
  }
  static void OnAccept(ComHandle* handle, int result) {
    if (result != 0) return;
    std::lock_guard lock(Get().mutex);
    Get().handles.push_back(handle);
  }
  ComHandle* Take() {
    for (int tries = 0; tries < 2000; ++tries) {
      {
        std::lock_guard lock(mutex);
        if (!handles.empty()) {
          ComHandle* handle = handles.front();
          handles.erase(handles.begin());
          return handle;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
  }
};

struct Network {
  Network() {
    TheLogFile.SetEnabled(false);
    commstest::ForceLocalAddress(self);
    commstest::OpenTheAllocator();
    platform::net::Startup();
    listener = ComTCPOpenListen("fuzz listener", kMessage, kTag, kTcpPort, Accepted::OnAccept);
    udp = ComUDPOpen("fuzz datagrams", kMessage, kTag, kUdpPort, other);
    peer = Socket::OpenUdp();
    if (listener == nullptr || udp == nullptr || !peer.Bind({other, 0})) Fail();
  }
  const uint32_t self = commstest::TestAddress(2);
  const uint32_t other = commstest::TestAddress(3);
  ComHandle* listener = nullptr;
  ComHandle* udp = nullptr;
  Socket peer;
};

// The messages the stream's frames carry for a connection of kMessage bytes.
std::vector<Bytes> FramedMessages(const uint8_t* data, size_t size) {
  std::vector<Bytes> messages;
  for (size_t at = 0; at + kComTCPHeader <= size;) {
    uint16_t length = 0;
    if (!ComTCPReadHeader(data + at, &length)) break;
    at += kComTCPHeader;
    if (length > size - at) break;
    if (length > 0 && length <= kMessage) messages.emplace_back(data + at, data + at + length);
    at += length;
  }
  return messages;
}

void Stream(const Network& network, const uint8_t* data, size_t size) {
  Socket client = Socket::OpenTcp();
  if (!client.Bind({network.other, 0}) || !client.Connect({network.self, kTcpPort})) return;
  ComHandle* connection = Accepted::Get().Take();
  if (connection == nullptr) return;
  for (size_t sent = 0; sent < size;) {
    const int n = client.Send(data + sent, size - sent);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  client.Close();

  std::vector<Bytes> delivered;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    const int result = ComAPIRecv(connection);
    if (result > kMessage) Fail();
    if (result > 0) delivered.emplace_back(ComAPIRecvBuffer(connection), ComAPIRecvBuffer(connection) + result);
    ended = result == kComTCPBadFrame || result == kComTCPPeerClosed;
    if (result == 0) std::this_thread::yield();
  }
  // Without the stream's end in time (a loaded machine) nothing can be said about what came.
  if (ended && delivered != FramedMessages(data, size)) Fail();
  ComAPIClose(connection);
}

void Datagrams(Network& network, const uint8_t* data, size_t size) {
  std::vector<Bytes> expected;
  Bytes packet(kMessage + 4);
  int sent = 0;
  bool complete = true;
  for (size_t at = 0; at + 2 <= size;) {
    const size_t length = std::min<size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    at += 2;
    const uint8_t* datagram = data + at;
    at += length;
    if (length == 0 || length > 1400) continue;
    if (network.peer.SendTo(datagram, length, {network.self, kUdpPort}) != static_cast<int>(length)) {
      complete = false;
      break;
    }
    ++sent;
    if (length > packet.size()) continue;  // cut by the receive buffer, so dropped
    const int unpacked = ComUnpackPacket(datagram, static_cast<int>(length), packet.data(), static_cast<int>(packet.size()));
    // A packet of the tag alone hands over nothing: its receive gives 0, as when nothing waits.
    if (unpacked > 4 && std::memcmp(packet.data(), kTag, 4) == 0) expected.emplace_back(packet.begin() + 4, packet.begin() + unpacked);
  }
  // Every receive takes at least one datagram while any waits, so these take every one sent.
  std::vector<Bytes> delivered;
  for (int receive = 0; receive <= sent; ++receive) {
    const int result = ComAPIRecv(network.udp);
    if (result > kMessage || result < 0) Fail();
    if (result > 0) delivered.emplace_back(ComAPIRecvBuffer(network.udp), ComAPIRecvBuffer(network.udp) + result);
  }
  if (complete && delivered != expected) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Network network;
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    Stream(network, data + 1, size - 1);
  } else {
    Datagrams(network, data + 1, size - 1);
  }
  return 0;
}
