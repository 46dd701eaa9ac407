// Two processes on one machine, each on its own loopback address and the game's port, exchange
// plain and compressed packets over real UDP.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CommsTestSupport.h"
#include "comms/ComAPI.h"
#include "comms/ComStats.h"
#include "platform/Socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using commstest::ForceLocalAddress;
using commstest::ReadLine;
using commstest::TestAddress;
using commstest::WaitFor;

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

}  // namespace
