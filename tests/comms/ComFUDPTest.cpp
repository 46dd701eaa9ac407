#include "comms/ComFUDP.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "CommsTestSupport.h"
#include "ExternalTool.h"
#include "PeerProcess.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComHandleList.h"
#include "comms/ComRUDP.h"
#include "platform/ByteOrder.h"
#include "platform/net/Socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using commstest::ForceLocalAddress;
using commstest::TestAddress;
using commstest::WaitFor;
using platform::net::SocketAddress;

using Endpoint = commstest::DatagramPeer;

Bytes Wrapped(uint8_t flags, uint32_t destination, const std::string& packet) {
  Bytes out(5 + packet.size());
  ComFUDPWrap(flags, destination, reinterpret_cast<const uint8_t*>(packet.data()), static_cast<int>(packet.size()),
              out.data(), static_cast<int>(out.size()));
  return out;
}

class ComFUDPTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::net::Startup();
    ComSetCompression(false);
  }
  void TearDown() override {
    ComFUDPWithdrawAll();
    ComSetCompression(true);
    EXPECT_TRUE(GlobalListHead().Empty());
    ForceLocalAddress(0);
    platform::net::Cleanup();
  }
  const uint32_t kSender = TestAddress(2);
  const uint32_t kRelay = TestAddress(3);
  const uint32_t kDestination = TestAddress(4);
};

TEST_F(ComFUDPTest, AWrappedPacketNamesItsDestinationLowOctetFirst) {
  uint32_t destination = 0;
  ASSERT_TRUE(platform::net::ParseAddress("10.1.2.3", &destination));
  EXPECT_EQ(Wrapped(0x80, destination, "QRV1"), Bytes({0x80, 0x03, 0x02, 0x01, 0x0A, 'Q', 'R', 'V', '1'}));
  ComRelayWrapped parts;
  const Bytes bytes = Wrapped(0x40, destination, "QRV1x");
  ASSERT_TRUE(ComFUDPUnwrap(bytes.data(), static_cast<int>(bytes.size()), &parts));
  EXPECT_EQ(parts.flags, 0x40);
  EXPECT_EQ(parts.destination, destination);
  EXPECT_EQ(parts.length, 5);
  EXPECT_FALSE(ComFUDPUnwrap(bytes.data(), 4, &parts));
}

TEST_F(ComFUDPTest, TheRebuiltDatagramCarriesTheFirstSenderAndBothChecksums) {
  uint32_t source = 0;
  uint32_t destination = 0;
  platform::net::ParseAddress("10.0.0.1", &source);
  platform::net::ParseAddress("10.0.0.2", &destination);
  const Bytes payload = {'Q', 'R', 'V', '1', 'a', 'b', 'c'};
  Bytes datagram(64);
  ASSERT_EQ(ComFUDPBuildDatagram(payload.data(), 7, source, destination, 4932, 2934, datagram.data(), 64), 35);
  datagram.resize(35);
  const Bytes expected = {0x45, 0x00, 0x00, 0x23, 0xD4, 0x31, 0x00, 0x00, 0xFF, 0x11, 0xD3, 0x95,  // IP
                          0x0A, 0x00, 0x00, 0x01, 0x0A, 0x00, 0x00, 0x02,                          // addresses
                          0x13, 0x44, 0x0B, 0x76, 0x00, 0x0F, 0x61, 0x2D,                          // UDP
                          'Q',  'R',  'V',  '1',  'a',  'b',  'c'};
  EXPECT_EQ(datagram, expected);
  EXPECT_EQ(ComFUDPBuildDatagram(payload.data(), 7, source, destination, 4932, 2934, datagram.data(), 34), -1);
}

TEST_F(ComFUDPTest, ForwardingChannelsWrapTheirPacketsForTheRelay) {
  Endpoint relay(kRelay, kComRelayPort);
  ASSERT_TRUE(relay.Bound());
  ForceLocalAddress(kSender);
  ComHandle* udp = ComUDPOpen("udp", 488, "QRV1", kComGamePort, kRelay);
  ComHandle* reliable = ComRUDPOpen("rudp", 29440, "QRV1", kComReliablePort, kRelay, 500, udp);
  ASSERT_NE(udp, nullptr);
  ASSERT_NE(reliable, nullptr);
  ASSERT_TRUE(ComAPISetForwarding(udp, kDestination));
  ASSERT_TRUE(ComAPISetForwarding(reliable, kDestination));

  std::memcpy(ComAPISendBuffer(udp), "hello", 5);
  ASSERT_EQ(ComAPISend(udp, 5, 0), 5);
  SocketAddress from;
  EXPECT_EQ(relay.Receive(&from), Wrapped(0x40, kDestination, "QRV1hello"));
  EXPECT_EQ(from.address, kSender);

  ASSERT_EQ(ComAPIRecv(reliable), kComRUDPConnecting);
  const Bytes request = {'Q', 'R', 'V', '1', 0x80};
  EXPECT_EQ(relay.Receive(), Wrapped(0x80, kDestination, std::string(request.begin(), request.end())));

  // Cleared, the channel sends directly again.
  Endpoint relayGame(kRelay, kComGamePort);
  ASSERT_TRUE(ComAPISetForwarding(udp, 0));
  ASSERT_EQ(ComAPISend(udp, 5, 0), 5);
  EXPECT_EQ(relayGame.Receive(), Bytes({'Q', 'R', 'V', '1', 'h', 'e', 'l', 'l', 'o'}));
  EXPECT_FALSE(ComAPISetForwarding(nullptr, kDestination));
  ComAPIClose(reliable);
  ComAPIClose(udp);
}

TEST_F(ComFUDPTest, TheRelayForwardsForAdmittedMachinesOnlyWithTheFirstSenderAsSource) {
  ForceLocalAddress(kRelay);
  ComHandle* handle = ComFUDPOpen("WAN FUDP", 1024, "QRV1", kComRelayPort, 0);
  ASSERT_NE(handle, nullptr);
  const ComFUDP& relay = *static_cast<ComFUDP*>(handle);
  if (!relay.rawToGame.Valid()) {
    ComAPIClose(handle);
    GTEST_SKIP() << "raw sockets need the raw-network privilege, which this run lacks";
  }
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PROTOCOL), 0u) << "the relay answers no queries";
  EXPECT_EQ(ComAPISendBuffer(handle), nullptr);
  Endpoint sender(kSender, 0);
  Endpoint game(kDestination, kComGamePort);
  Endpoint reliable(kDestination, kComReliablePort);
  const SocketAddress relayAddress{kRelay, kComRelayPort};
  const auto forward = [&](const Bytes& wrapped) {
    sender.SendTo(wrapped, relayAddress);
    const uint32_t before = relay.forwarded + relay.refused;
    ASSERT_TRUE(WaitFor([&] {
      ComAPIRecv(handle);
      return relay.forwarded + relay.refused > before;
    }));
  };

  // Nobody admitted: dropped and counted.
  forward(Wrapped(0x40, kDestination, "QRV1first"));
  EXPECT_EQ(relay.refused, 1u);
  ComFUDPAdmit(kSender);
  forward(Wrapped(0x40, kDestination, "QRV1second"));
  EXPECT_EQ(relay.refused, 2u) << "the destination is no admitted machine";
  EXPECT_TRUE(game.Receive(nullptr, false).empty());

  ComFUDPAdmit(kDestination);
  forward(Wrapped(0x40, kDestination, "QRV1third"));
  SocketAddress from;
  EXPECT_EQ(game.Receive(&from), Bytes({'Q', 'R', 'V', '1', 't', 'h', 'i', 'r', 'd'}));
  EXPECT_EQ(from.address, kSender);
  EXPECT_EQ(from.port, kComRelaySourceToGame);

  forward(Wrapped(0xC0, kDestination, "QRV1both"));  // bit 7 wins
  EXPECT_EQ(reliable.Receive(&from), Bytes({'Q', 'R', 'V', '1', 'b', 'o', 't', 'h'}));
  EXPECT_EQ(from.address, kSender);
  EXPECT_EQ(from.port, kComRelaySourceToReliable);

  forward(Wrapped(0x00, kDestination, "QRV1none"));
  forward({0x40, 1, 2});
  EXPECT_EQ(relay.forwarded, 2u);
  EXPECT_EQ(relay.refused, 4u);
  ComAPIClose(handle);
}

TEST_F(ComFUDPTest, WithoutTheRawNetworkPrivilegeTheRelayReportsOnceAndTheRestWorks) {
  if (getuid() != 0) GTEST_SKIP() << "running the relay as an unprivileged user needs root to switch users";
  const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + std::string(COMMS_RELAY_PEER) +
                              " noraw " + platform::net::AddressText(TestAddress(5));
  const std::string output = testsupport::RunTool(command);
  EXPECT_NE(output.find("relay 1 reports forwarded 0 refused 1"), std::string::npos) << output;
  EXPECT_NE(output.find("udp ok"), std::string::npos) << output;
}

}  // namespace
