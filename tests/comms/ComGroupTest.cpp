/*
 * Checks how a group passes one message on to its members and what result it gives back. The
 * fixture forces the local address and turns compression off, so a datagram can be compared byte
 * for byte with the tag and the text. A message is written into the group's send buffer under the
 * lock, sent through the group, then looked for at a datagram peer, at the far end of a TCP
 * connection or in a reliable channel's queue. Opened handles go into one shared holder, and
 * teardown closes them before it looks for leftovers in the global lists.
 */
#include "comms/ComGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "CommsTestSupport.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComHandleList.h"
#include "comms/ComRUDP.h"
#include "comms/ComTCP.h"
#include "platform/net/Socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using commstest::ForceLocalAddress;
using commstest::TestAddress;
using commstest::WaitFor;

constexpr uint16_t kGamePort = 2934;
constexpr uint16_t kReliablePort = 2935;

using Peer = commstest::DatagramPeer;

Bytes Tagged(const std::string& text) {
  Bytes bytes(4 + text.size());
  const char tag[] = {'Q', 'R', 'V', '1'};
  std::copy(std::begin(tag), std::end(tag), bytes.begin());
  std::copy(text.begin(), text.end(), bytes.begin() + 4);
  return bytes;
}

class ComGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::net::Startup();
    ForceLocalAddress(TestAddress(2));
    ComSetCompression(false);
    commstest::OpenTheAllocator();
  }
  void TearDown() override {
    // Closing must come before the checks below, because a handle still open would remain in the
    // global lists.
    handles_.CloseAll();
    ComSetCompression(true);
    EXPECT_TRUE(GlobalListHead().Empty());
    EXPECT_TRUE(GroupListHead().Empty());
    EXPECT_EQ(ComAPISocketLibraryUsers(), 0);
    ForceLocalAddress(0);
    platform::net::Cleanup();
  }
  ComHandle* Keep(ComHandle* handle) {
    EXPECT_NE(handle, nullptr);
    return handles_.Keep(handle);
  }
  ComHandle* Udp(uint32_t address, int maximum = 488) {
    return Keep(ComUDPOpen("udp", maximum, "QRV1", kGamePort, address));
  }
  ComHandle* Group(const char* name, int maximum = 29440) { return Keep(ComAPICreateGroup(name, maximum)); }
  // Copies the text into the group's own buffer and sends it while holding the lock, so nothing
  // that takes the lock can touch the buffer in between. The text must fit the size the group was
  // created with, even where the send is expected to refuse it. Zero for outOfBand takes the
  // bandwidth-limited call instead.
  static int Send(ComHandle* group, const std::string& text, int outOfBand = 1) {
    ComAPILockGuard lock;
    std::memcpy(ComAPISendBuffer(group), text.data(), text.size());
    const int length = static_cast<int>(text.size());
    return outOfBand != 0 ? ComAPISend(group, length, 0) : ComAPISendLimited(group, length, 0);
  }

  commstest::OpenHandles handles_;
};

TEST_F(ComGroupTest, OneMessageWrittenOnceLeavesThroughEveryKindWithItsOwnHeader) {
  Peer udpPeer(TestAddress(3), kGamePort);
  ASSERT_TRUE(udpPeer.Bound());
  ComHandle* udp = Udp(TestAddress(3));
  ComHandle* reliable = Keep(ComRUDPOpen("rudp", 29440, "QRV1", kReliablePort, TestAddress(4), 500, nullptr));
  // The listener can use the same port number as the reliable channel, since TCP and UDP ports are
  // separate.
  ComHandle* listener = Keep(ComTCPOpenListen("listen", 29440, "", kReliablePort, nullptr));
  ComHandle* tcp = Keep(ComTCPOpenConnect("tcp", 29440, "", kReliablePort, TestAddress(2), nullptr, 5));
  ASSERT_NE(listener, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ComAPIQuery(tcp, CAPI_QUERY_STATUS) == 1; }));

  ComHandle* group = Group("all");
  uint8_t* const udpOwn = ComAPISendBuffer(udp);
  uint8_t* const reliableOwn = ComAPISendBuffer(reliable);
  for (ComHandle* member : {udp, reliable, tcp}) ASSERT_EQ(ComAPIAddToGroup(group, member), 0);
  // The text starts 6 bytes into the group's storage, which leaves room in front of it without
  // moving the message.
  EXPECT_EQ(ComAPISendBuffer(group), static_cast<ComGroup*>(group)->data + 6);

  // The result is the sum over the three members, counted in bytes of text without their headers.
  ASSERT_EQ(Send(group, "hello"), 5 + 5 + 5);
  EXPECT_EQ(udpPeer.Receive(), Tagged("hello"));
  const ComRUDPFragment& queued = static_cast<ComRUDP*>(reliable)->streams[1].sendQueue.back();
  EXPECT_EQ(queued.data, Bytes({'h', 'e', 'l', 'l', 'o'})) << "queued on the urgent stream: the send was out of band";
  // The TCP member's frame reached the listener's side.
  ComHandle* server = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    ComAPILockGuard lock;
    GlobalListHead().ForEach([&](ComHandle& handle) {
      // The accepted connection is found by elimination: it is the TCP handle that is neither the
      // connecting one nor the listener.
      if (&handle != tcp && &handle != listener && handle.protocol == CAPI_TCP) server = &handle;
    });
    return server != nullptr;
  }));
  int length = 0;
  ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(server)) != 0; }));
  ASSERT_EQ(length, 5);
  EXPECT_EQ(std::memcmp(ComAPIRecvBuffer(server), "hello", 5), 0);
  // The accepted handle was not opened through the fixture, so it has to be handed over here for
  // teardown to close it.
  Keep(server);

  // Each member has its own buffer back.
  EXPECT_EQ(ComAPISendBuffer(udp), udpOwn);
  EXPECT_EQ(ComAPISendBuffer(reliable), reliableOwn);
}

TEST_F(ComGroupTest, AMemberNarrowsTheGroupsLargestMessage) {
  ComHandle* group = Group("narrow");
  EXPECT_EQ(ComAPIQuery(group, CAPI_QUERY_MAX_MESSAGE), 29440u);
  EXPECT_EQ(ComAPIQuery(group, CAPI_QUERY_PROTOCOL), 11u);
  ComAPIAddToGroup(group, Udp(TestAddress(3)));
  EXPECT_EQ(ComAPIQuery(group, CAPI_QUERY_MAX_MESSAGE), 488u);
  // The UDP member takes 488 bytes, so the group's limit falls from 29440 to 488: 489 is refused
  // and 488 still goes.
  EXPECT_EQ(Send(group, std::string(489, 'x')), kComTooLong);
  EXPECT_EQ(Send(group, std::string(488, 'x')), 488);

  // Channels named at creation only narrow it and lend their address; they are no members.
  ComHandle* small = Keep(ComUDPOpen("small", 100, "QRV1", 2936, TestAddress(4)));
  ComHandle* listed = Keep(ComAPICreateGroup("listed", 29440, {small}));
  EXPECT_EQ(ComAPIQuery(listed, CAPI_QUERY_MAX_MESSAGE), 100u);
  EXPECT_EQ(Send(listed, "x"), kComEmptyGroup);
  uint8_t address[4] = {};
  EXPECT_EQ(ComAPIGetAddress(listed, address), 0);
  // The lent address is the channel's local one, not the address 4 it sends to.
  EXPECT_EQ(ComReadNetworkAddress(address), TestAddress(2));
  EXPECT_EQ(ComAPICreateGroup("none", 0), nullptr);
}

TEST_F(ComGroupTest, ADatagramMemberThatCannotSendNowDoesNotFailTheGroup) {
  Peer peer(TestAddress(3), kGamePort);
  ComHandle* group = Group("limited");
  ComAPIAddToGroup(group, Udp(TestAddress(3)));
  {
    ComAPILockGuard lock;
    // Spends the whole credit and a million more, so a little credit regained before the send
    // cannot let the datagram out.
    ComAPIBandwidth().Consume(ComAPIBandwidth().Credit() + 1000000, BandwidthControl::kUnreliable);
  }
  // The result is 1, not the 6 bytes of text: nothing left, yet the caller sees no error.
  EXPECT_EQ(Send(group, "update", 0), 1);
  EXPECT_TRUE(peer.Quiet());
}

TEST_F(ComGroupTest, MembershipIsKeptOnceAndLeavesWithTheChannel) {
  Peer peer(TestAddress(3), kGamePort);
  ComHandle* group = Group("members");
  ComHandle* udp = Udp(TestAddress(3));
  ComHandle* other = Udp(TestAddress(4));
  EXPECT_EQ(ComAPIDeleteFromGroup(group, udp), 0) << "not a member: nothing changes";
  EXPECT_EQ(ComAPIAddToGroup(group, udp), 0);
  EXPECT_EQ(ComAPIAddToGroup(group, udp), 0);
  // A membership held twice would give 8 here and a second datagram at the peer.
  EXPECT_EQ(Send(group, "once"), 4);
  EXPECT_EQ(peer.Receive(), Tagged("once"));
  EXPECT_TRUE(peer.Quiet()) << "one membership, one datagram";

  // Send except skips the one named.
  ComAPIAddToGroup(group, other);
  {
    ComAPILockGuard lock;
    std::memcpy(ComAPISendBuffer(group), "skip", 4);
    EXPECT_EQ(group->sendExcept(group, 4, other), 4);
  }
  EXPECT_EQ(peer.Receive(), Tagged("skip"));

  // A closed channel is no member any more.
  handles_.Close(udp);
  handles_.Close(other);
  // Nobody removed the two channels from the group, so this result shows that closing them did.
  EXPECT_EQ(Send(group, "gone"), kComEmptyGroup);
}

TEST_F(ComGroupTest, GroupsNestAndAClosedGroupLeavesItsParents) {
  Peer peer(TestAddress(3), kGamePort);
  ComHandle* outer = Group("outer");
  ComHandle* inner = Group("inner");
  ComAPIAddToGroup(inner, Udp(TestAddress(3)));
  ASSERT_EQ(ComAPIAddToGroup(outer, inner), 0);
  EXPECT_EQ(ComAPIQuery(outer, CAPI_QUERY_MAX_MESSAGE), 488u) << "no more than the inner group takes";
  EXPECT_EQ(Send(outer, "nested"), 6);
  EXPECT_EQ(peer.Receive(), Tagged("nested"));
  // The outer group already holds the inner one, so this would close a loop that a send could
  // follow for ever.
  EXPECT_EQ(ComAPIAddToGroup(inner, outer), kComNotAGroup) << "a group cannot contain itself";

  handles_.Close(inner);
  // The UDP channel is still open, but it was reachable only through the inner group, so nothing
  // is left to send to.
  EXPECT_EQ(Send(outer, "empty"), kComEmptyGroup);
}

struct ErrorCase {
  const char* name;
  int result;
  int expected;
};

TEST_F(ComGroupTest, CallsOnWhatIsNoGroup) {
  ComHandle* udp = Udp(TestAddress(3));
  ComHandle* group = Group("empty");
  uint8_t address[4] = {};
  // The calls run while the table is being built, in the order written; the loop afterwards only
  // compares their results.
  const ErrorCase cases[] = {
      {"add to no group", ComAPIAddToGroup(nullptr, udp), kComEmptyGroup},
      {"add to a channel", ComAPIAddToGroup(udp, group), kComNotAGroup},
      {"remove from no group", ComAPIDeleteFromGroup(nullptr, udp), 0},
      {"remove from a channel", ComAPIDeleteFromGroup(udp, group), kComNotAGroup},
      {"send to an empty group", Send(group, "x"), kComEmptyGroup},
      {"address of an empty group", ComAPIGetAddress(group, address), kComNoAddress},
      {"receive", ComAPIRecv(group), 0},
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  EXPECT_EQ(ComAPIRecvBuffer(group), nullptr);
  {
    ComAPILockGuard lock;
    // The handle's own send entry gives the empty-group result even for a null buffer.
    EXPECT_EQ(group->send(nullptr, 1, 0, 0), kComEmptyGroup);
  }
}

}  // namespace
