// Two processes on one machine, each on its own loopback address and the game's ports: plain and
// compressed packets over real UDP, messages of every size over reliable UDP and TCP, and a
// reliable link whose peer is killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CommsTestSupport.h"
#include "PeerProcess.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComStats.h"
#include "comms/ComTCP.h"
#include "platform/net/Socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using commstest::ForceLocalAddress;
using commstest::ReadLine;
using commstest::TestAddress;
using commstest::WaitFor;

std::atomic<int> gConnectResult{1};

uint32_t ReceivedBytes() {
  ComAPILockGuard lock;
  return ComAPIStats().TotalReceived();
}

struct Exchange {
  const char* name;
  Bytes message;
  bool compressed;
};

TEST(TwoProcessTest, PeersExchangePlainAndCompressedPackets) {
  const uint32_t self = TestAddress(2);
  const uint32_t other = TestAddress(3);
  ForceLocalAddress(self);
  ComHandle* channel = ComUDPOpen("test", 488, "QRV1", 2934, other);
  ASSERT_NE(channel, nullptr);

  const std::string command = std::string(COMMS_TEST_PEER) + " " + platform::net::AddressText(other) + " " +
                              platform::net::AddressText(self);
  FILE* peer = popen(command.c_str(), "r");
  ASSERT_NE(peer, nullptr);
  ASSERT_EQ(ReadLine(peer), "ready");

  Bytes positions;
  for (int i = 0; i < 488; ++i) positions.push_back(static_cast<uint8_t>(i % 24 < 8 ? i % 24 : 0x40));
  Bytes noise(488);
  std::mt19937 random(1);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  const Exchange exchanges[] = {
      {"short plain", {'h', 'e', 'l', 'l', 'o'}, false},
      {"full compressible", positions, true},
      {"full incompressible", noise, false},
  };
  const std::string selfText = platform::net::AddressText(self);
  for (const Exchange& e : exchanges) {
    SCOPED_TRACE(e.name);
    std::memcpy(ComAPISendBuffer(channel), e.message.data(), e.message.size());
    // Out of band: what the allocator allows is not this test's question.
    ASSERT_EQ(ComAPISend(channel, static_cast<int>(e.message.size()), 0), static_cast<int>(e.message.size()));

    // The peer's report: what arrived and how many bytes it took on the wire.
    const std::string report = ReadLine(peer);
    unsigned length = 0;
    unsigned wire = 0;
    char sender[32] = {};
    ASSERT_EQ(std::sscanf(report.c_str(), "got %u wire %u from %31s", &length, &wire, sender), 3) << report;
    EXPECT_EQ(length, e.message.size());
    EXPECT_EQ(sender, selfText);
    if (e.compressed) {
      EXPECT_LT(wire, e.message.size() / 2);
    } else {
      EXPECT_EQ(wire, e.message.size() + 4);
    }

    // Its echo, the same way back.
    const uint32_t before = ReceivedBytes();
    int received = 0;
    ASSERT_TRUE(WaitFor([&] { return (received = ComAPIRecv(channel)) > 0; }));
    ASSERT_EQ(received, static_cast<int>(e.message.size()));
    EXPECT_EQ(Bytes(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + received), e.message);
    EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_PEER_ADDRESS), other);
    EXPECT_EQ(ReceivedBytes() - before, wire);
  }

  std::memcpy(ComAPISendBuffer(channel), "quit", 4);
  ASSERT_EQ(ComAPISend(channel, 4, 0), 4);
  EXPECT_EQ(ReadLine(peer).rfind("got 4 ", 0), 0u);
  EXPECT_EQ(pclose(peer), 0);
  ComAPIClose(channel);
}


using namespace std::chrono_literals;

// Messages of the reliable sizes: one byte, one fragment and one more, the largest, with bytes
// that follow from their index.
std::vector<Bytes> ReliableMessages() {
  std::vector<Bytes> messages;
  const size_t sizes[] = {1, 487, 488, 1000, 29440, 2, 5000, 29440, 300};
  for (size_t i = 0; i < std::size(sizes); ++i) {
    Bytes message(sizes[i]);
    for (size_t j = 0; j < message.size(); ++j) message[j] = static_cast<uint8_t>(i * 31 + j * 7);
    messages.push_back(message);
  }
  return messages;
}

PeerProcess StartPeer(const char* mode, uint32_t self, uint32_t other) {
  return PeerProcess(COMMS_TEST_PEER, {platform::net::AddressText(other), platform::net::AddressText(self), mode});
}

// This process at one loopback address and the peer program at another, the allocator out of
// the way (each side's echoes are what the tests look at).
struct Machines {
  Machines() {
    ForceLocalAddress(self);
    commstest::OpenTheAllocator();
  }
  ~Machines() { ForceLocalAddress(0); }
  const uint32_t self = TestAddress(2);
  const uint32_t other = TestAddress(3);
};

TEST(TwoProcessTest, ReliableMessagesOfEverySizeGoAndComeBackWholeAndInOrder) {
  const Machines machines;
  ComHandle* channel = ComRUDPOpen("test", 29440, "QRV1", 2935, machines.other, 500, nullptr);
  ASSERT_NE(channel, nullptr);
  PeerProcess peer = StartPeer("rudp", machines.self, machines.other);
  ASSERT_TRUE(peer.WaitForLine("ready", 5000ms).has_value());

  const std::vector<Bytes> messages = ReliableMessages();
  for (const Bytes& message : messages) {
    ASSERT_EQ(commstest::SendRetrying(channel, message), static_cast<int>(message.size()));
  }
  std::vector<Bytes> back;
  ASSERT_TRUE(WaitFor([&] {
    while (ComAPISend(channel, 0, 0) > 0) {
    }
    for (int length; (length = ComAPIRecv(channel)) > 0;) {
      back.emplace_back(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + length);
    }
    return back.size() == messages.size();
  }));
  EXPECT_EQ(back, messages);
  for (const Bytes& message : messages) {
    EXPECT_EQ(peer.WaitForLine("got ", 1000ms).value_or(""), "got " + std::to_string(message.size()));
  }

  // An idle link is kept alive from both ends; a killed peer shows in the link state.
  int32_t longest = 0;
  const auto idle = std::chrono::steady_clock::now() + 3500ms;
  while (std::chrono::steady_clock::now() < idle) {
    while (ComAPISend(channel, 0, 0) > 0) {
    }
    ComAPIRecv(channel);
    longest = std::max(longest, static_cast<int32_t>(ComAPIQuery(channel, CAPI_QUERY_LINK_STATE)));
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_LT(longest, 3000) << "keep-alives every 2.5 s";
  peer.Kill();
  EXPECT_TRUE(WaitFor([&] {
    ComAPIRecv(channel);
    return static_cast<int32_t>(ComAPIQuery(channel, CAPI_QUERY_LINK_STATE)) > 2000;
  })) << "the dead peer's silence grows in the link state";
  ComAPIClose(channel);
}

void RememberConnect(ComHandle*, int result) { gConnectResult = result; }

TEST(TwoProcessTest, TcpFramesOfEverySizeGoAndComeBackWhole) {
  const Machines machines;
  PeerProcess peer = StartPeer("tcp", machines.self, machines.other);
  ASSERT_TRUE(peer.WaitForLine("ready", 5000ms).has_value());
  ComHandle* channel = ComTCPOpenConnect("test", 29440, "", 2935, machines.other, RememberConnect, 15);
  ASSERT_NE(channel, nullptr);
  ASSERT_TRUE(WaitFor([] { return gConnectResult.load() == 0; }));
  EXPECT_EQ(peer.WaitForLine("accepted from ", 3000ms).value_or(""),
            "accepted from " + platform::net::AddressText(machines.self));

  // Sending while reading the echoes: a stream whose two ends only write fills up and stalls.
  const std::vector<Bytes> messages = ReliableMessages();
  std::vector<Bytes> back;
  size_t sent = 0;
  ASSERT_TRUE(WaitFor([&] {
    for (int result = 0; sent < messages.size() && result != kComRetryLater; sent += result > 0) {
      ComAPILockGuard lock;
      std::memcpy(ComAPISendBuffer(channel), messages[sent].data(), messages[sent].size());
      result = ComAPISendLimited(channel, static_cast<int>(messages[sent].size()), 0);
      EXPECT_TRUE(result == kComRetryLater || result == static_cast<int>(messages[sent].size())) << result;
    }
    for (int length; (length = ComAPIRecv(channel)) > 0;) {
      back.emplace_back(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + length);
    }
    return back.size() == messages.size();
  })) << sent << " sent, " << back.size() << " back";
  EXPECT_EQ(back, messages);
  ASSERT_EQ(commstest::SendRetrying(channel, {'q', 'u', 'i', 't'}), 4);
  EXPECT_EQ(peer.Wait(3000ms), 0);
  EXPECT_TRUE(WaitFor([&] { return ComAPIRecv(channel) == kComTCPPeerClosed; }));
  ComAPIClose(channel);
}

}  // namespace
