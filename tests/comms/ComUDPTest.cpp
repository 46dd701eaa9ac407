/*
 * Runs the UDP channel over real loopback sockets, with a raw datagram peer at the far end to see
 * and forge the exact bytes on the wire. A message is copied into the channel's send buffer, goes
 * out behind a four-byte tag, compressed when that pays, and comes back through the polled receive
 * call. The fixture resets the layer's process-wide settings before a test, and after it requires
 * that no handle and no socket library user is left. A test therefore closes each handle it opens,
 * and the handles open on one port at the same time share their sockets.
 */
#include "comms/ComUDP.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CommsTestSupport.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComHandleList.h"
#include "comms/ComStats.h"
#include "platform/net/Socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using commstest::ForceLocalAddress;
using commstest::LogCapture;
using commstest::TestAddress;
using commstest::WaitFor;
using platform::net::Socket;
using platform::net::SocketAddress;

// Both ends can bind this same port on one machine because each has its own loopback address.
constexpr uint16_t kGamePort = 2934;

// No terminating zero is added, so "hello" gives 5 bytes and message lengths can be compared
// directly.
Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Global because the time stamp function takes no argument through which a test could pass its own
// value.
uint32_t gClock = 0;
uint32_t TestClock() { return gClock; }

// Another machine on the game port of a loopback address of its own.
struct Peer : commstest::DatagramPeer {
  explicit Peer(uint32_t address) : DatagramPeer(address, kGamePort) {}
};

// Gives each test a bound peer and a known starting state for the settings that outlive a test:
// forced address, compression and bandwidth credit.
class ComUDPTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before a channel is opened, since the tests expect its socket on this address and
    // not on the peer's.
    ForceLocalAddress(TestAddress(2));
    // One test switches compression off and leaves it off, so it is switched on again here.
    ComSetCompression(true);
    {
      ComAPILockGuard lock;
      ComAPIBandwidth() = BandwidthControl();  // a full credit, whatever ran before
    }
    ASSERT_TRUE(peer_.Bound());
  }
  void TearDown() override {
    // Removes the clock a test may have installed, so that the next test does not get stamps from
    // it.
    ComAPISetTimeStampFunction(nullptr);
    // Fails for a handle left open. A test that stops early at a failed ASSERT skips its close and
    // so reports here too.
    EXPECT_TRUE(GlobalListHead().Empty());
    EXPECT_EQ(ComAPISocketLibraryUsers(), 0);
    ForceLocalAddress(0);
  }

  // The message limit is 488 bytes; with the tag in front, the largest plain datagram is 492.
  ComHandle* Open(const char* name, uint32_t address, const char* tag = "QRV1") {
    return ComUDPOpen(name, 488, tag, kGamePort, address);
  }
  // Uses the metered send, so a class 0 message can be refused for lack of credit. The copy is
  // unchecked: the message must fit the channel's send buffer.
  static int Send(ComHandle* handle, const Bytes& message, int messageClass = 0) {
    std::memcpy(ComAPISendBuffer(handle), message.data(), message.size());
    return ComAPISendLimited(handle, static_cast<int>(message.size()), messageClass);
  }
  // Polls until the receive call returns something other than 0. A negative error code also ends
  // the wait and is returned; running out of time returns 0.
  static int WaitForMessage(ComHandle* handle) {
    int length = 0;
    WaitFor([&] { return (length = ComAPIRecv(handle)) != 0; });
    return length;
  }
  // Copies the message out, because the buffer is reused by later receives and shared with clones.
  // The length must be one a receive has just returned, not an error code.
  static Bytes Received(ComHandle* handle, int length) {
    const uint8_t* buffer = ComAPIRecvBuffer(handle);
    return Bytes(buffer, buffer + length);
  }

  // Built anew for each test before SetUp runs, which is why SetUp can check that it got its port.
  Peer peer_{TestAddress(3)};
};

TEST_F(ComUDPTest, OpensWithTheGamesSizesAndTag) {
  ComHandle* handle = Open("sizes", peer_.Address(), "AB");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PROTOCOL), 1u);
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_STATUS), 1u);
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_MAX_MESSAGE), 488u);
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_DEST_ADDRESS), peer_.Address());
  EXPECT_EQ(handle->bufferSize, 492);
  const uint8_t* message = ComAPISendBuffer(handle);
  // The tag sits directly in front of the message area, so both leave as one block. A short tag is
  // filled up with zeros to four bytes.
  EXPECT_EQ(std::memcmp(message - 4, "AB\0\0", 4), 0);
  EXPECT_EQ(ComAPIRecvBuffer(handle), static_cast<ComUDP*>(handle)->receiveData.data() + 4);

  // The game port on our address is taken while the channel is open.
  Socket other = Socket::OpenUdp();
  EXPECT_FALSE(other.Bind({TestAddress(2), kGamePort}));
  ComAPIClose(handle);
  EXPECT_TRUE(other.Bind({TestAddress(2), kGamePort}));
}

// An address of 0xffffffff opens a channel to the machine's own address. Broadcast is asked for
// with address 0 instead.
TEST_F(ComUDPTest, OwnAddressStandsForMinusOne) {
  ComHandle* handle = Open("self", 0xffffffffu);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_DEST_ADDRESS), TestAddress(2));
  ComAPIClose(handle);
}

// One message, the tag it is sent under and the bytes expected on the wire.
struct WireCase {
  const char* name;
  const char* tag;
  Bytes message;
  Bytes wire;  // the datagram the peer must see
};

// The sizes include the tag: 27 + 4 = 31 bytes stay plain, while 28 + 4 = 32 bytes may be
// compressed. The expected compressed bytes start with the plain length, 32, low byte first. Then
// come 3 literal bytes, and pairs of a length with the high bit set and a distance back: 0x83, 3
// copies 3 bytes from 3 back. The copies of 3, 6, 12 and 8 bring the total to 3 + 3 + 6 + 12 + 8 =
// 32.
TEST_F(ComUDPTest, PacketsLeaveInTheirWireForm) {
  Bytes plain31 = FromText("QRV1");
  plain31.resize(31, 'x');
  // The fixed seed gives the same noise in each run, so whether it shrinks does not vary.
  std::mt19937 random(3);
  Bytes noise(96);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  Bytes plainNoise = FromText("QRV1");
  plainNoise.insert(plainNoise.end(), noise.begin(), noise.end());
  const WireCase cases[] = {
      {"a 31-byte packet stays plain", "QRV1", Bytes(27, 'x'), plain31},
      {"a 32-byte packet of one byte goes compressed", "aaaa", Bytes(28, 'a'),
       {32, 0, 3, 'a', 'a', 'a', 0x83, 3, 0x86, 6, 0x8c, 12, 0x88, 24}},
      {"a packet that does not shrink stays plain", "QRV1", noise, plainNoise},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.name);
    ComHandle* handle = Open("wire", peer_.Address(), c.tag);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(Send(handle, c.message), static_cast<int>(c.message.size()));
    SocketAddress from;
    EXPECT_EQ(peer_.Receive(&from), c.wire);
    EXPECT_EQ(from.address, TestAddress(2));
    EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PACKETS_SENT), 1u);
    // Closed inside the loop, so that the next case opens a fresh channel with its own tag and a
    // sent count starting at zero.
    ComAPIClose(handle);
  }
}

TEST_F(ComUDPTest, CompressionSwitchedOffSendsPlain) {
  ComSetCompression(false);
  ComHandle* handle = Open("lan", peer_.Address());
  ASSERT_NE(handle, nullptr);
  // 200 equal bytes would shrink well, so 204 bytes at the peer show that the switch was obeyed.
  ASSERT_EQ(Send(handle, Bytes(200, 0)), 200);
  EXPECT_EQ(peer_.Receive().size(), 204u);
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, ReceivesPlainAndCompressedPackets) {
  ComHandle* handle = Open("receive", peer_.Address());
  ASSERT_NE(handle, nullptr);
  gClock = 4242;
  ComAPISetTimeStampFunction(TestClock);

  peer_.Send(FromText("QRV1hello"), TestAddress(2));
  ASSERT_EQ(WaitForMessage(handle), 5);
  EXPECT_EQ(Received(handle, 5), FromText("hello"));
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PEER_ADDRESS), peer_.Address());
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PACKETS_RECEIVED), 1u);
  EXPECT_EQ(ComAPIGetTimeStamp(handle), 4242u);

  Bytes packet = FromText("QRV1");
  for (int i = 0; i < 60; ++i) packet.push_back(static_cast<uint8_t>("position"[i % 8]));
  // The two extra bytes hold the plain length in front of the compressed data. The size returned
  // below leaves them out, hence the size + 2.
  Bytes work(2 + ComCompressBound(static_cast<int>(packet.size())));
  const int size = ComCompressPacket(packet.data(), static_cast<int>(packet.size()), work.data());
  // Makes sure the packet really is in its shorter form; otherwise the test would not show that
  // the receiver expands it.
  ASSERT_LT(size + 2, static_cast<int>(packet.size()));
  work.resize(static_cast<size_t>(size + 2));
  peer_.Send(work, TestAddress(2));
  ASSERT_EQ(WaitForMessage(handle), 60);
  EXPECT_EQ(Received(handle, 60), Bytes(packet.begin() + 4, packet.end()));
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, DropsForeignMalformedAndOversizedPacketsAndKeepsReading) {
  LogCapture log;
  ComHandle* handle = Open("drops", peer_.Address());
  ASSERT_NE(handle, nullptr);
  Bytes oversized = FromText("QRV1");
  oversized.resize(600, 'o');
  // A wrong tag: dropped without being counted, which is why the first report below says 1 for the
  // packet after it.
  peer_.Send(FromText("XXXXforeign"), TestAddress(2));
  // Announces 8 bytes and supplies 4 literals, then asks for a copy from 9 back when only 4 bytes
  // exist.
  peer_.Send({8, 0, 4, 'Q', 'R', 'V', '1', 0x84, 9}, TestAddress(2));
  // Announces 0x02bc = 700 bytes, more than the 492 a channel's packet can hold.
  peer_.Send({0xbc, 0x02, 1, 'Q'}, TestAddress(2));
  peer_.Send(oversized, TestAddress(2));
  // Shorter than the four-byte tag.
  peer_.Send(FromText("QRV"), TestAddress(2));
  peer_.Send(FromText("QRV1ok"), TestAddress(2));

  ASSERT_EQ(WaitForMessage(handle), 2);
  EXPECT_EQ(Received(handle, 2), FromText("ok"));
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PACKETS_RECEIVED), 1u);
  // Five bad packets were sent, and all but the one with the foreign tag are counted.
  EXPECT_EQ(static_cast<ComUDP*>(handle)->droppedPackets, 4u);
  // One report for the burst: junk cannot flood the log.
  EXPECT_TRUE(log.Contains("ComUDPRecv: dropped malformed packet of 9 bytes from " +
                           platform::net::AddressText(peer_.Address()) + " (1 dropped in all)"));
  int reports = 0;
  for (const std::string& line : LogCapture::Lines()) reports += line.find("ComUDPRecv: dropped") != std::string::npos;
  EXPECT_EQ(reports, 1);
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, DroppedPacketsNeverBecomeTheSender) {
  ComHandle* handle = Open("sender", peer_.Address());
  ASSERT_NE(handle, nullptr);
  peer_.Send(FromText("QRV1first"), TestAddress(2));
  ASSERT_EQ(WaitForMessage(handle), 5);

  Peer stranger(TestAddress(4));
  ASSERT_TRUE(stranger.Bound());
  stranger.Send(FromText("XXXXspoof"), TestAddress(2));
  // Carries the right tag inside, but its copy reaches back too far. The sender's address must be
  // recorded only after a packet has been accepted.
  stranger.Send({8, 0, 4, 'Q', 'R', 'V', '1', 0x84, 9}, TestAddress(2));
  EXPECT_FALSE(WaitFor([&] { return ComAPIRecv(handle) != 0; }));
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PEER_ADDRESS), peer_.Address());
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, PacketFromTheLocalAddressIsNeverDelivered) {
  ComHandle* handle = Open("loop", 0xffffffffu);  // to ourselves
  ASSERT_NE(handle, nullptr);
  ASSERT_EQ(Send(handle, FromText("echo")), 4);
  EXPECT_FALSE(WaitFor([&] { return ComAPIRecv(handle) != 0; }));
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PACKETS_RECEIVED), 0u);
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, NothingQueuedReturnsZeroAndCountsAnError) {
  ComHandle* handle = Open("empty", peer_.Address());
  ASSERT_NE(handle, nullptr);
  // A single call and not the polling helper, since each empty read adds to the error count
  // checked next.
  EXPECT_EQ(ComAPIRecv(handle), 0);
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_RECV_ERRORS), 1u);
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, OversizedMessageIsRefused) {
  ComHandle* handle = Open("size", peer_.Address());
  ASSERT_NE(handle, nullptr);
  std::mt19937 random(5);
  Bytes noise(488);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  std::memcpy(ComAPISendBuffer(handle), noise.data(), noise.size());
  EXPECT_EQ(ComAPISendLimited(handle, 489, 0), kComTooLong);
  // The refused call left the message in the send buffer, so it goes out without being copied
  // again. Noise does not shrink, so the peer sees 488 + 4 = 492 bytes.
  EXPECT_EQ(ComAPISendLimited(handle, 488, 0), 488);
  EXPECT_EQ(peer_.Receive().size(), 492u);
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, AllocatorRefusesLimitedSendsButNotOutOfBandOrPositions) {
  ComHandle* handle = Open("metered", peer_.Address());
  ASSERT_NE(handle, nullptr);
  const Bytes message = FromText("unreliable update");
  {
    ComAPILockGuard lock;
    // Takes 100000 more than the credit in hand, so that the limited class 0 send below finds
    // none.
    ComAPIBandwidth().Consume(ComAPIBandwidth().Credit() + 100000, BandwidthControl::kUnreliable);
  }
  EXPECT_EQ(Send(handle, message), kComRetryLater);
  EXPECT_EQ(Send(handle, message, 1), static_cast<int>(message.size()));  // position class
  std::memcpy(ComAPISendBuffer(handle), message.data(), message.size());
  EXPECT_EQ(ComAPISend(handle, static_cast<int>(message.size()), 0), static_cast<int>(message.size()));
  EXPECT_EQ(peer_.Receive().size(), message.size() + 4);
  EXPECT_EQ(peer_.Receive().size(), message.size() + 4);
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, SentBytesAreCountedAndCharged) {
  ComHandle* handle = Open("charged", peer_.Address());
  ASSERT_NE(handle, nullptr);
  const Bytes message = FromText("twelve bytes");
  // Held to the end of the test, so that no other thread's traffic gets between reading a counter
  // and checking it. Each 12-byte message counts as 16 with its tag.
  ComAPILockGuard lock;
  const uint32_t sent = ComAPIStats().Sent(ComStats::kUdp).count;
  const uint32_t outOfBand = ComAPIStats().Sent(ComStats::kUdpOutOfBand).count;
  const uint32_t total = ComAPIStats().TotalSent();
  ASSERT_EQ(Send(handle, message), 12);
  EXPECT_EQ(ComAPIStats().Sent(ComStats::kUdp).count, sent + 16);
  std::memcpy(ComAPISendBuffer(handle), message.data(), message.size());
  ASSERT_EQ(ComAPISend(handle, 12, 0), 12);
  EXPECT_EQ(ComAPIStats().Sent(ComStats::kUdpOutOfBand).count, outOfBand + 16);
  EXPECT_EQ(ComAPIStats().TotalSent(), total + 32);
  ComAPIClose(handle);
}

// A clone shares the first handle's sockets and receive buffer but has its own send buffer, so
// messages to two destinations can be prepared side by side. The sockets must live until the last
// handle is closed, in whichever order that happens.
TEST_F(ComUDPTest, SecondOpenOnThePortIsACloneOfTheFirst) {
  Peer other(TestAddress(5));
  ComHandle* first = Open("first", peer_.Address());
  ComHandle* second = Open("second", other.Address());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(static_cast<ComUDP*>(second)->parent, static_cast<ComUDP*>(first));
  EXPECT_EQ(ComAPIQuery(second, CAPI_QUERY_RECV_SOCKET), ComAPIQuery(first, CAPI_QUERY_RECV_SOCKET));
  EXPECT_EQ(ComAPIQuery(second, CAPI_QUERY_SEND_SOCKET), ComAPIQuery(first, CAPI_QUERY_SEND_SOCKET));
  EXPECT_EQ(ComAPIRecvBuffer(second), ComAPIRecvBuffer(first));
  EXPECT_NE(ComAPISendBuffer(second), ComAPISendBuffer(first));
  EXPECT_EQ(ComAPISocketLibraryUsers(), 2);

  // Closing the first closes nothing while the clone is open.
  ComAPIClose(first);
  Socket squatter = Socket::OpenUdp();
  EXPECT_FALSE(squatter.Bind({TestAddress(2), kGamePort}));
  ASSERT_EQ(Send(second, FromText("still here")), 10);
  EXPECT_EQ(other.Receive(), FromText("QRV1still here"));
  other.Send(FromText("QRV1back"), TestAddress(2));
  EXPECT_EQ(WaitForMessage(second), 4);

  ComAPIClose(second);
  EXPECT_TRUE(squatter.Bind({TestAddress(2), kGamePort}));
}

// The handles share one send socket, so its broadcast option has to be set to suit the destination
// at each send. Setting it only on opening would leave it wrong for the other handle.
TEST_F(ComUDPTest, BroadcastOptionFollowsTheSendingHandle) {
  ComHandle* broadcast = Open("broadcast", 0);
  ASSERT_NE(broadcast, nullptr);
  ComUDP& owner = *static_cast<ComUDP*>(broadcast);
  EXPECT_EQ(ComAPIQuery(broadcast, CAPI_QUERY_DEST_ADDRESS), 0xffffffffu);
  EXPECT_TRUE(owner.sendSocket.Broadcast());

  ComHandle* unicast = Open("unicast", peer_.Address());
  ASSERT_NE(unicast, nullptr);
  EXPECT_TRUE(owner.sendSocket.Broadcast());  // opening a clone leaves the socket alone
  ASSERT_EQ(Send(unicast, FromText("one")), 3);
  EXPECT_FALSE(owner.sendSocket.Broadcast());
  Send(broadcast, FromText("all"));  // whether a broadcast leaves a loopback address is the system's call
  EXPECT_TRUE(owner.sendSocket.Broadcast());
  ComAPIClose(unicast);
  ComAPIClose(broadcast);
}

TEST_F(ComUDPTest, SendExceptSkipsTheExceptedHandle) {
  ComHandle* handle = Open("except", peer_.Address());
  ASSERT_NE(handle, nullptr);
  std::memcpy(ComAPISendBuffer(handle), "abc", 3);
  {
    // sendExcept is called straight through the handle, so the test takes the layer's lock itself.
    ComAPILockGuard lock;
    EXPECT_EQ(handle->sendExcept(handle, 3, handle), 0);
    EXPECT_EQ(handle->sendExcept(handle, 3, nullptr), 3);
  }
  EXPECT_EQ(peer_.Receive(), FromText("QRV1abc"));
  ComAPIClose(handle);
}

TEST_F(ComUDPTest, ThreadsShareChannelsThroughTheLayersLock) {
  ComHandle* receiver = Open("receiver", peer_.Address());
  ComHandle* sender = Open("sender", TestAddress(2));  // a clone, sending to ourselves
  ASSERT_NE(receiver, nullptr);
  ASSERT_NE(sender, nullptr);
  // With the port already open, each of these opens makes a clone, so the handle list keeps
  // changing while the other threads send and receive. No ASSERT may stand between here and the
  // joins: returning early would destroy a running std::thread and end the process.
  std::thread opener([] {
    for (int i = 0; i < 50; ++i) ComAPIClose(ComUDPOpen("churn", 488, "QRV1", kGamePort, TestAddress(6)));
  });
  std::thread talker([&] {
    for (int i = 0; i < 50; ++i) {
      uint8_t* buffer = ComAPISendBuffer(sender);
      ComAPILockGuard lock;  // the buffer and the send that reads it belong together
      std::memcpy(buffer, "tick", 4);
      ComAPISend(sender, 4, 0);
    }
  });
  int calls = 0;
  for (; calls < 2000; ++calls) ComAPIRecv(receiver);  // our own packets are dropped, never delivered
  // Both threads must have finished before the counts are read and the handles they use are
  // closed.
  opener.join();
  talker.join();
  EXPECT_EQ(ComAPIQuery(sender, CAPI_QUERY_PACKETS_SENT), 50u);
  EXPECT_EQ(ComAPIQuery(receiver, CAPI_QUERY_PACKETS_RECEIVED), 0u);
  ComAPIClose(sender);
  ComAPIClose(receiver);
}

}  // namespace
