/*
 * Tests the reliable UDP channel in two ways: against a peer that sends hand-made packets and
 * compares the answers byte for byte, and between two real channels that are stepped in turn.
 * Protocol time moves only when a test advances its clock, while the wait helpers merely give
 * packets time to cross the sockets. A channel has to be opened and taken through its handshake
 * before fragments are exchanged, which the fixture does with HandshakeWith for a hand-made peer
 * and with OpenPair and Connect for two channels. Record gives access to a channel's internal
 * state, which tests read and in one case set. Teardown expects every channel closed and the
 * socket library released.
 */
#include "comms/ComRUDP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CommsTestSupport.h"
#include "RUDPTestSupport.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComHandleList.h"
#include "comms/ComRUDPPacket.h"
#include "platform/ByteOrder.h"
#include "platform/net/Socket.h"

namespace {

using namespace commstest;

// The peer on the reliable port: sees the channel's packets as they are on the wire and answers
// with hand-made ones.
struct WirePeer : DatagramPeer {
  explicit WirePeer(uint32_t address) : DatagramPeer(address, kReliablePort) {}
  // An empty result means that no packet was there, so tests call this repeatedly until something
  // comes.
  Bytes Take() { return Receive(nullptr, false); }
};

Bytes Tagged(std::initializer_list<uint8_t> rest) {
  Bytes packet(4 + rest.size());
  const uint8_t tag[] = {'Q', 'R', 'V', '1'};
  std::copy(std::begin(tag), std::end(tag), packet.begin());
  std::copy(rest.begin(), rest.end(), packet.begin() + 4);
  return packet;
}

void AppendU32(Bytes& bytes, uint32_t value) { platform::AppendU32LE(bytes, value); }

// A control packet as the peer would send it.
Bytes Control(uint8_t type, uint32_t link, uint32_t heard) {
  // The top bit marks a control packet and the low bits give its type: 0 asks, 1 accepts, 2
  // confirms, 6 closes a used link and 7 one that was never used. Both link numbers follow in
  // little-endian order, the sender's first, so Control(1, 0x5eed, own) is the tag, 0x81, ED 5E 00
  // 00 and then own. The plain form stops after the flags byte.
  Bytes packet = Tagged({static_cast<uint8_t>(0x80 | type)});
  AppendU32(packet, link);
  AppendU32(packet, heard);
  return packet;
}

// A data packet with a fragment of the ordinary stream.
Bytes Fragment(uint16_t sequence, const Bytes& payload, uint16_t message = 0, uint8_t index = 0, uint8_t count = 1) {
  // Bit 0x20 marks data and 0x04 says that the message fields follow the sequence number.
  // Fragment(2, p, 1, 0, 2) gives the tag, 24, 02 00, 01 00, 00, 02 and then p; a message of one
  // fragment goes from the sequence number straight to its payload.
  Bytes packet = Tagged({static_cast<uint8_t>(count > 1 ? 0x24 : 0x20)});
  platform::AppendU16LE(packet, sequence);
  if (count > 1) {
    platform::AppendU16LE(packet, message);
    packet.push_back(index);
    packet.push_back(count);
  }
  packet.insert(packet.end(), payload.begin(), payload.end());
  return packet;
}

class ComRUDPTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComSetCompression(false);
    OpenTheAllocator();
  }
  void TearDown() override {
    handles_.CloseAll();
    ComSetCompression(true);
    EXPECT_TRUE(GlobalListHead().Empty());
    EXPECT_EQ(ComAPISocketLibraryUsers(), 0);
    ForceLocalAddress(0);
  }

  ComHandle* Keep(ComHandle* handle) {
    EXPECT_NE(handle, nullptr);
    return handles_.Keep(handle);
  }
  // A test that closes a_ or b_ must also set it to null, because Step would go on using the
  // closed handle.
  void Close(ComHandle* handle) { handles_.Close(handle); }

  // Two endpoints that talk directly.
  void OpenPair() {
    // Opening only aims the two channels at each other; the handshake runs later, in Step.
    a_ = Keep(OpenReliable("a", kA, kB));
    b_ = Keep(OpenReliable("b", kB, kA));
  }
  // One step of both machines: time passes, each sends what is due and reads.
  void Step(uint32_t milliseconds = 10, int packets = 64) {
    clock_.Advance(milliseconds);
    for (ComHandle* handle : {a_, b_}) {
      // A null handle stands for a machine that is gone or silent: it neither sends nor reads,
      // while time goes on for the other.
      if (handle == nullptr) continue;
      Transmit(handle, packets);
      Collect(handle, handle == a_ ? &atA_ : &atB_);
    }
  }
  // Tests the condition before each step and once more after the last one. The default limit of
  // 2000 steps is 20 seconds on the test's clock.
  bool StepUntil(const std::function<bool()>& done, int steps = 2000) {
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool Connect() {
    return StepUntil([&] { return Record(a_).state == kRUDPConnected && Record(b_).state == kRUDPConnected; });
  }

  // The peer's handshake with a channel aimed at it: its request answered, the link up.
  void HandshakeWith(WirePeer& peer, ComHandle* channel, uint32_t peerLink) {
    // Two seconds are longer than the 1.5 s between requests, so the next receive is sure to send
    // one.
    clock_.Advance(2000);
    ComAPIRecv(channel);  // the request goes out
    ASSERT_TRUE(commstest::WaitFor([&] { return !peer.Take().empty(); }));
    // The accept repeats the channel's own number as the one heard and tells the peer's number,
    // which the channel keeps for later checks. If an ASSERT fails here, only this helper returns
    // and the calling test runs on.
    peer.Send(Control(1, peerLink, Record(channel).ownLink), kA);
    ASSERT_TRUE(commstest::WaitFor([&] {
      ComAPIRecv(channel);
      return Record(channel).state == kRUDPConnected;
    }));
    // Removes the channel's confirm, so that later reads find only what the test itself brings
    // about.
    peer.TakeAll();
  }

  const uint32_t kA = TestAddress(2);
  const uint32_t kB = TestAddress(3);
  TestClock clock_;
  OpenHandles handles_;
  ComHandle* a_ = nullptr;
  ComHandle* b_ = nullptr;
  std::vector<Bytes> atA_;
  std::vector<Bytes> atB_;
};

TEST_F(ComRUDPTest, OpensWithTheCallersSizes) {
  WirePeer peer(kB);
  ComHandle* channel = Keep(OpenReliable("sizes", kA, kB));
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_PROTOCOL), 10u);
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_MAX_MESSAGE), 29440u);
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_RUDP_HEADER), 13u);
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_STATUS), 1u);
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_PEER_ADDRESS), kB);
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_DEST_ADDRESS), kB);
  EXPECT_EQ(ComAPISendBuffer(channel), Record(channel).sendData);
  // Silence is counted from the opening, before any packet has been heard, so 700 ms later the
  // state reads 700.
  EXPECT_EQ(LinkState(channel), 0);
  clock_.Advance(700);
  EXPECT_EQ(LinkState(channel), 700);
}

TEST_F(ComRUDPTest, HandshakeAndFragmentsOnTheWire) {
  WirePeer peer(kB);
  ASSERT_TRUE(peer.Bound());
  ComHandle* channel = Keep(OpenReliable("wire", kA, kB));
  const uint32_t own = Record(channel).ownLink;
  // Zero has to stay free, because an accept carries it to say that no peer number has been heard.
  ASSERT_NE(own, 0u);

  // Asking: a request in the plain form (the flags byte alone), again every 1.5 s while nobody
  // answers.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The first 1501 ms pass the 1500 ms wait and a request goes out. Another 1000 ms fall short
    // of it, and the next round's 1501 make 2501 ms since that request, so one is due again.
    clock_.Advance(1501);
    EXPECT_EQ(ComAPIRecv(channel), kComRUDPConnecting);
    Bytes request;
    ASSERT_TRUE(WaitFor([&] { return !(request = peer.Take()).empty(); }));
    EXPECT_EQ(request, Tagged({0x80}));
    clock_.Advance(1000);
    EXPECT_EQ(ComAPIRecv(channel), 0) << "not yet time to ask again";
  }

  // Accepted: the channel confirms with both numbers and is connected.
  peer.Send(Control(1, 0x5eed, own), kA);
  ASSERT_TRUE(WaitFor([&] { return ComAPIRecv(channel) == kComRUDPSignalled; }));
  EXPECT_EQ(Record(channel).state, kRUDPConnected);
  Bytes confirm;
  ASSERT_TRUE(WaitFor([&] { return !(confirm = peer.Take()).empty(); }));
  EXPECT_EQ(confirm, Control(2, own, 0x5eed));

  // 487 bytes are one fragment without the message fields; 488 bytes two fragments with them.
  const Bytes one = Pattern(487, 1);
  ASSERT_EQ(Queue(channel, one), 487);
  EXPECT_TRUE(peer.TakeAll().empty()) << "queued messages wait for the resend pass";
  // A send of length zero is a pass over the queue that puts out one waiting packet, so a message
  // of two fragments needs two passes and a third returns 0.
  EXPECT_GT(ComAPISend(channel, 0, 0), 0);
  Bytes wire;
  ASSERT_TRUE(WaitFor([&] { return !(wire = peer.Take()).empty(); }));
  EXPECT_EQ(wire, Fragment(1, one));

  const Bytes two = Pattern(488, 2);
  ASSERT_EQ(Queue(channel, two), 488);
  EXPECT_GT(ComAPISend(channel, 0, 0), 0);
  EXPECT_GT(ComAPISend(channel, 0, 0), 0);
  EXPECT_EQ(ComAPISend(channel, 0, 0), 0) << "nothing more is due";
  std::vector<Bytes> fragments;
  ASSERT_TRUE(WaitFor([&] {
    for (Bytes& d : peer.TakeAll()) fragments.push_back(d);
    return fragments.size() == 2;
  }));
  // Sequence numbers count fragments across messages: the first message used 1, so these take 2
  // and 3. The first carries 487 bytes and the second the single byte left over.
  EXPECT_EQ(fragments[0], Fragment(2, Bytes(two.begin(), two.begin() + 487), 1, 0, 2));
  EXPECT_EQ(fragments[1], Fragment(3, Bytes(two.begin() + 487, two.end()), 1, 1, 2));
}

// A peer that speaks only the plain control packets (the flags byte alone) connects, whichever side
// asks, exchanges messages and closes: the channel answers its request with an accept that tells
// the channel's link number, which such a peer does not read, and otherwise speaks the plain form.
TEST_F(ComRUDPTest, APeerOfThePlainFormConnectsExchangesAndCloses) {
  for (const bool peerAsks : {true, false}) {
    SCOPED_TRACE(peerAsks ? "the peer asks" : "the channel asks");
    WirePeer peer(kB);
    ComHandle* channel = Keep(OpenReliable("plain", kA, kB));
    const uint32_t own = Record(channel).ownLink;
    // The channel sends its own request in both cases, so when the peer asks too, the two requests
    // cross.
    clock_.Advance(2000);
    ComAPIRecv(channel);
    Bytes request;
    ASSERT_TRUE(WaitFor([&] { return !(request = peer.Take()).empty(); }));
    EXPECT_EQ(request, Tagged({0x80}));
    if (peerAsks) {
      peer.Send(Tagged({0x80}), kA);
      Bytes accept;
      ASSERT_TRUE(WaitFor([&] {
        ComAPIRecv(channel);
        return !(accept = peer.Take()).empty();
      }));
      // The second number is 0 because the plain request told the channel none.
      EXPECT_EQ(accept, Control(1, own, 0));
      peer.Send(Tagged({0x82}), kA);
    } else {
      peer.Send(Tagged({0x81}), kA);
      Bytes confirm;
      ASSERT_TRUE(WaitFor([&] {
        ComAPIRecv(channel);
        return !(confirm = peer.Take()).empty();
      }));
      EXPECT_EQ(confirm, Tagged({0x82})) << "the peer told no number: the plain form";
    }
    ASSERT_TRUE(WaitFor([&] {
      ComAPIRecv(channel);
      return Record(channel).state == kRUDPConnected;
    }));

    ASSERT_EQ(Queue(channel, Pattern(30, 1)), 30);
    ASSERT_GT(ComAPISend(channel, 0, 0), 0);
    Bytes wire;
    ASSERT_TRUE(WaitFor([&] { return !(wire = peer.Take()).empty(); }));
    EXPECT_EQ(wire, Fragment(1, Pattern(30, 1)));
    // The peer numbers its fragments from 1 as well; the two directions count independently.
    peer.Send(Fragment(1, Pattern(40, 2)), kA);
    int length = 0;
    ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(channel)) > 0; }));
    EXPECT_EQ(Bytes(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + length), Pattern(40, 2));

    if (peerAsks) {
      peer.Send(Tagged({0x86}), kA);
      ASSERT_TRUE(WaitFor([&] {
        ComAPIRecv(channel);
        return LinkState(channel) == kComLinkClosed;
      }));
      Close(channel);
    } else {
      // Clears what the exchange left behind, such as an acknowledgement, so that only the close
      // notices are counted.
      peer.TakeAll();
      Close(channel);
      std::vector<Bytes> notices;
      ASSERT_TRUE(WaitFor([&] {
        for (Bytes& d : peer.TakeAll()) notices.push_back(d);
        return notices.size() == 3;
      }));
      EXPECT_EQ(notices, std::vector<Bytes>(3, Tagged({0x86})));
    }
  }
}

TEST_F(ComRUDPTest, MessagesOfEverySizeArriveWholeAndInOrder) {
  OpenPair();
  ASSERT_TRUE(Connect());
  // The sizes sit on the edges of the 487-byte payload: 487 is one fragment, 488 two, 974 exactly
  // two and 975 three. The largest, 29440, makes 60 full fragments and one of 220 bytes, 61 in
  // all.
  const std::vector<size_t> sizes = {1, 486, 487, 488, 974, 975, 4000, 29440};
  std::vector<Bytes> sent;
  for (size_t i = 0; i < sizes.size(); ++i) {
    sent.push_back(Pattern(sizes[i], static_cast<uint32_t>(i)));
    ASSERT_EQ(Queue(a_, sent.back()), static_cast<int>(sizes[i]));
  }
  ASSERT_TRUE(StepUntil([&] { return atB_.size() == sent.size(); }));
  EXPECT_EQ(atB_, sent);
  EXPECT_TRUE(StepUntil([&] { return Record(a_).streams[0].sendQueue.empty(); })) << "everything acknowledged";
}

TEST_F(ComRUDPTest, FragmentsOutOfOrderWaitForTheWholeMessageAndDuplicatesAreAcknowledged) {
  WirePeer peer(kB);
  ComHandle* channel = Keep(OpenReliable("order", kA, kB));
  HandshakeWith(peer, channel, 0x77);
  const Bytes message = Pattern(1000, 9);
  const auto at = [&message](size_t offset) { return message.begin() + static_cast<ptrdiff_t>(offset); };
  // The pieces hold 487, 487 and 26 bytes and go out in the order 3, 2, 1, so nothing can be
  // handed over before the last one arrives.
  const Bytes piece[3] = {Bytes(at(0), at(487)), Bytes(at(487), at(974)), Bytes(at(974), message.end())};
  peer.Send(Fragment(3, piece[2], 4, 2, 3), kA);
  peer.Send(Fragment(2, piece[1], 4, 1, 3), kA);
  EXPECT_FALSE(WaitBriefly([&] { return ComAPIRecv(channel) > 0; })) << "two of three fragments make no message";

  peer.Send(Fragment(1, piece[0], 4, 0, 3), kA);
  int length = 0;
  ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(channel)) > 0; }));
  ASSERT_EQ(length, 1000);
  EXPECT_EQ(Bytes(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + 1000), message);
  // The acknowledgement waits until 500 ms have passed since the channel's last ordinary send
  // (its confirm), in case a fragment of its own could carry it.
  EXPECT_TRUE(peer.TakeAll().empty());
  clock_.Advance(501);
  Bytes ack;
  ASSERT_TRUE(WaitFor([&] {
    ComAPIRecv(channel);
    return !(ack = peer.Take()).empty();
  }));
  // Flag 0x10 is followed by the highest sequence number received without a gap, in little-endian
  // order; one packet covers the three fragments.
  EXPECT_EQ(ack, Tagged({0x10, 3, 0})) << "everything up to 3 acknowledged";

  // The middle fragment again: nothing new to hand over, and the acknowledgement goes out again.
  peer.Send(Fragment(2, piece[1], 4, 1, 3), kA);
  EXPECT_FALSE(WaitBriefly([&] { return ComAPIRecv(channel) > 0; }));
  // The clock has not moved since the last acknowledgement, so a duplicate is answered at once
  // rather than after the 500 ms wait.
  EXPECT_EQ(peer.Take(), Tagged({0x10, 3, 0}));
  // Only the three new fragments count; the repeated one and the accept do not.
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_PACKETS_RECEIVED), 3u);
}

TEST_F(ComRUDPTest, SequenceNumbersWrapAndStayInOrder) {
  OpenPair();
  ASSERT_TRUE(Connect());
  // Puts both ends of the idle stream just below the 16-bit limit. nextSequence holds the last
  // number used, so the next fragment is 65534. The marks on the receiving side must move with it,
  // or b_ would not take that fragment as the next in order.
  Record(a_).streams[0].nextSequence = 65533;
  Record(a_).streams[0].peerAck = 65533;
  Record(b_).streams[0].receivedMark = 65533;
  Record(b_).streams[0].deliveredMark = 65533;
  Record(b_).streams[0].ackSent = 65533;
  std::vector<Bytes> sent;
  for (uint32_t i = 0; i < 4; ++i) {
    sent.push_back(Pattern(600, i));  // two fragments each: 65534 .. 1
    ASSERT_EQ(Queue(a_, sent.back()), 600);
  }
  ASSERT_TRUE(StepUntil([&] { return atB_.size() == sent.size(); }));
  EXPECT_EQ(atB_, sent);
  // Four messages of two fragments use eight numbers: 65534, 65535, 0 and on to 5.
  EXPECT_EQ(Record(a_).streams[0].nextSequence, 5);
  EXPECT_TRUE(StepUntil([&] { return Record(a_).streams[0].sendQueue.empty(); }));
}

struct ResendCase {
  const char* name;
  bool urgent;
  uint32_t step;  // the wait before the first resend; each later one waits a step more
};

TEST_F(ComRUDPTest, UnacknowledgedFragmentsAreResentAfterGrowingWaits) {
  const ResendCase cases[] = {{"ordinary", false, 1500}, {"urgent", true, 750}};
  for (const ResendCase& c : cases) {
    SCOPED_TRACE(c.name);
    WirePeer peer(kB);
    ComHandle* channel = Keep(OpenReliable("resend", kA, kB));
    HandshakeWith(peer, channel, 0x99);
    ASSERT_EQ(Queue(channel, Pattern(100, 1), c.urgent), 100);
    ASSERT_GT(ComAPISend(channel, 0, 0), 0);
    for (uint32_t resend = 1; resend <= 3; ++resend) {
      // Each wait starts at the previous send. An ordinary fragment is resent after more than
      // 1500, 3000 and 4500 ms, an urgent one after more than 750, 1500 and 2250; the exact wait
      // is not yet enough.
      clock_.Advance(c.step * resend);
      EXPECT_EQ(ComAPISend(channel, 0, 0), 0) << "not due yet at resend " << resend;
      clock_.Advance(1);
      EXPECT_GT(ComAPISend(channel, 0, 0), 0) << "resend " << resend;
    }
    EXPECT_EQ(Record(channel).streams[c.urgent ? 1 : 0].sendQueue.front().retries, 3);
    std::vector<Bytes> wire;
    ASSERT_TRUE(WaitFor([&] {
      for (Bytes& d : peer.TakeAll()) wire.push_back(d);
      // The first send and three resends make four packets, which must be identical, sequence
      // number included.
      return wire.size() == 4;
    }));
    for (const Bytes& d : wire) EXPECT_EQ(d, wire.front());
    // The next case opens the same address and port again, so this channel has to be gone first.
    Close(channel);
  }
}

TEST_F(ComRUDPTest, UrgentMessagesOvertakeOrdinaryOnes) {
  OpenPair();
  ASSERT_TRUE(Connect());
  const Bytes big = Pattern(29440, 1);
  const Bytes small = Pattern(100, 2);
  ASSERT_EQ(Queue(a_, big), 29440);
  ASSERT_EQ(Queue(a_, small, true), 100);
  ASSERT_TRUE(StepUntil([&] {
    // The condition itself makes a step of at most 8 packets. The big message needs 61 fragments,
    // so it cannot be complete in the first step, and the small one comes first only if the urgent
    // stream is served before the ordinary one.
    Step(10, 8);
    return atB_.size() == 2;
  }));
  EXPECT_EQ(atB_[0], small);
  EXPECT_EQ(atB_[1], big);
}

// One way of closing: whether a message was queued, the notice type on the wire and the link state
// the other side then reports. A handshake alone does not make a link used.
struct CloseCase {
  const char* name;
  bool queued;
  uint8_t type;
  int32_t peerSees;
};

// A close sends what was queued and never sent, then its notice three times; the peer still hands
// over what arrived whole before the notice.
TEST_F(ComRUDPTest, ClosingSendsWhatWaitsThenTellsThePeerThreeTimes) {
  const CloseCase cases[] = {{"never used", false, 7, kComLinkNeverUsed}, {"used", true, 6, kComLinkClosed}};
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    WirePeer peer(kB);
    ComHandle* channel = Keep(OpenReliable("closing", kA, kB));
    HandshakeWith(peer, channel, 0x1234);
    const uint32_t own = Record(channel).ownLink;
    std::vector<Bytes> expected;
    // The fragment is queued but never sent by the test, so it can reach the wire only through the
    // close, and it must come before the notices.
    if (c.queued) {
      ASSERT_EQ(Queue(channel, Pattern(10, 1)), 10);
      expected.push_back(Fragment(1, Pattern(10, 1)));
    }
    for (int i = 0; i < 3; ++i) expected.push_back(Control(c.type, own, 0x1234));
    Close(channel);
    std::vector<Bytes> wire;
    ASSERT_TRUE(WaitFor([&] {
      for (Bytes& d : peer.TakeAll()) wire.push_back(d);
      return wire.size() == expected.size();
    }));
    EXPECT_EQ(wire, expected);
  }
  // The same cases between two real channels, to see what the remaining side reports.
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPair();
    ASSERT_TRUE(Connect());
    if (c.queued) {
      ASSERT_EQ(Queue(a_, Pattern(10, 1)), 10);
    }
    Close(a_);
    a_ = nullptr;
    // Silence in milliseconds is never negative, so a value below zero is one of the codes for a
    // closed link.
    ASSERT_TRUE(StepUntil([&] { return LinkState(b_) < 0; }));
    EXPECT_EQ(LinkState(b_), c.peerSees);
    if (c.queued) {
      // The link already reads as closed here, yet the message that came before the notice is
      // still handed over.
      ASSERT_TRUE(StepUntil([&] { return !atB_.empty(); }));
      EXPECT_EQ(atB_, std::vector<Bytes>{Pattern(10, 1)});
      atB_.clear();
    }
    Close(b_);
    b_ = nullptr;
  }
}

TEST_F(ComRUDPTest, UnacknowledgedBytesCountOnlyOldFragmentsWhileThePeerIsHeard) {
  WirePeer peer(kB);
  ComHandle* channel = Keep(OpenReliable("unacked", kA, kB));
  HandshakeWith(peer, channel, 0x42);
  ASSERT_EQ(Queue(channel, Pattern(1000, 1)), 1000);
  for (int i = 0; i < 3; ++i) ASSERT_GT(ComAPISend(channel, 0, 0), 0);
  clock_.Advance(1400);
  ASSERT_EQ(Queue(channel, Pattern(100, 2)), 100);
  // At 1400 ms the first three fragments are not yet due again, so this pass sends the new one.
  // From here the two messages have different ages: 1000 bytes sent at 0 and 100 bytes at 1400.
  ASSERT_GT(ComAPISend(channel, 0, 0), 0);
  clock_.Advance(1600);
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_UNACKED_BYTES), 0u) << "3000 ms are not more than 3000";
  clock_.Advance(1);
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_UNACKED_BYTES), 1000u);
  clock_.Advance(1400);
  // Now at 4401 ms the second message is 3001 ms old and counts too.
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_UNACKED_BYTES), 1100u);
  clock_.Advance(5599);
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_UNACKED_BYTES), 1100u) << "the peer was heard 10,000 ms ago";
  clock_.Advance(1);
  // At 10,001 ms without a word from the peer the answer falls to 0, although nothing has been
  // acknowledged. A caller cannot take 0 to mean that everything arrived.
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_UNACKED_BYTES), 0u);
}

TEST_F(ComRUDPTest, OnlyTheLinksOwnNumbersCanRestartOrCloseIt) {
  WirePeer peer(kB);
  ComHandle* channel = Keep(OpenReliable("guarded", kA, kB));
  HandshakeWith(peer, channel, 0xabc);
  const uint32_t own = Record(channel).ownLink;
  ASSERT_EQ(Queue(channel, Pattern(10, 1)), 10);
  ASSERT_GT(ComAPISend(channel, 0, 0), 0);
  // The five seconds give the link a silence that would visibly drop if a stray packet were taken
  // as a sign of life.
  clock_.Advance(5000);
  const int32_t silent = LinkState(channel);

  // Wrong numbers, the plain form (which a link set up with numbers no longer takes) and a tail
  // cut short.
  const Bytes strays[] = {Control(0, 0xdef, 0), Control(0, 0xdef, own), Control(1, 0xdef, own), Control(1, 0xabc, 7),
                          Control(2, 0xdef, own), Control(6, 0xdef, own), Control(6, 0xabc, 7), Control(7, 0xabc, 0),
                          Tagged({0x80}),         Tagged({0x81}),         Tagged({0x82}),         Tagged({0x86}),
                          Tagged({0x87}),         Tagged({0x86, 0xbc, 0x0a, 0, 0})};
  // Some strays have the right peer number 0xabc but the wrong number heard, which shows that both
  // must match. The last one holds 0xabc correctly and ends before the second number.
  for (const Bytes& stray : strays) peer.Send(stray, kA);
  // Waits until the channel has counted every stray, since the checks below would prove nothing
  // about packets still on their way.
  ASSERT_TRUE(WaitFor([&] {
    ComAPIRecv(channel);
    return Record(channel).ignoredPackets == std::size(strays);
  }));
  EXPECT_EQ(Record(channel).state, kRUDPConnected);
  EXPECT_EQ(LinkState(channel), silent) << "a stray packet is not the peer being heard";
  EXPECT_EQ(Record(channel).streams[0].sendQueue.size(), 1u);

  // The peer's own request goes back through the handshake and keeps what is queued.
  peer.Send(Control(0, 0xabc, own), kA);
  ASSERT_TRUE(WaitFor([&] {
    ComAPIRecv(channel);
    return Record(channel).state == kRUDPAsked;
  }));
  // Unlike the strays, a request with the right numbers counts as hearing the peer, so the silence
  // starts again from zero.
  EXPECT_EQ(LinkState(channel), 0);
  peer.Send(Control(1, 0xabc, own), kA);
  ASSERT_TRUE(WaitFor([&] {
    ComAPIRecv(channel);
    return Record(channel).state == kRUDPConnected;
  }));
  EXPECT_EQ(Record(channel).streams[0].sendQueue.size(), 1u);
  // The fragment sent before keeps number 1 and the count goes on from there; a restart by the
  // same peer does not reset the stream.
  EXPECT_EQ(Record(channel).streams[0].nextSequence, 1);
}

// A peer's machine that went away without its close arriving comes back from the same address
// with a new channel: its request is a stranger's while the old link may still be alive, and
// opens a new link once the old one has been silent longer than a live peer ever is.
TEST_F(ComRUDPTest, ALinkSilentPastTheDeadPeerTimeTakesANewLinkFromItsAddress) {
  WirePeer peer(kB);
  ComHandle* channel = Keep(OpenReliable("reopened", kA, kB));
  HandshakeWith(peer, channel, 0xabc);
  const uint32_t own = Record(channel).ownLink;
  ASSERT_EQ(Queue(channel, Pattern(10, 1)), 10);
  ASSERT_GT(ComAPISend(channel, 0, 0), 0);

  // Exactly the limit is not yet past it, so the old link still holds and the request is ignored.
  clock_.Advance(kComRUDPDeadPeer);
  peer.Send(Tagged({0x80}), kA);
  ASSERT_TRUE(WaitFor([&] {
    ComAPIRecv(channel);
    return Record(channel).ignoredPackets == 1;
  }));
  EXPECT_EQ(Record(channel).state, kRUDPConnected);
  EXPECT_EQ(Record(channel).streams[0].sendQueue.size(), 1u);

  // One millisecond is enough only because the ignored request did not count as hearing the peer;
  // otherwise the silence would have started over.
  clock_.Advance(1);
  peer.TakeAll();
  peer.Send(Tagged({0x80}), kA);
  ASSERT_TRUE(WaitFor([&] {
    ComAPIRecv(channel);
    return Record(channel).state == kRUDPAsked;
  }));
  EXPECT_TRUE(Record(channel).streams[0].sendQueue.empty()) << "the new link starts from the beginning";
  EXPECT_EQ(Record(channel).streams[0].nextSequence, 0);
  EXPECT_EQ(LinkState(channel), 0);
  std::vector<Bytes> answers;
  ASSERT_TRUE(WaitFor([&] {
    for (Bytes& d : peer.TakeAll()) answers.push_back(d);
    return !answers.empty();
  }));
  // Only the last answer is compared, as other packets may have come before it. The channel keeps
  // its own link number for the new link and has not heard the peer's yet.
  EXPECT_EQ(answers.back(), Control(1, own, 0));
  peer.Send(Control(2, 0x777, own), kA);
  ASSERT_TRUE(WaitFor([&] {
    ComAPIRecv(channel);
    return Record(channel).state == kRUDPConnected;
  }));
  // The plain request told no number, so the new peer's number is learned from its confirm.
  EXPECT_EQ(Record(channel).peerLink, 0x777u);
  peer.Send(Fragment(1, Pattern(20, 2)), kA);
  int length = 0;
  ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(channel)) > 0; }));
  EXPECT_EQ(length, 20);
}

TEST_F(ComRUDPTest, AReopenedPeerStartsANewLinkWithAClosedChannel) {
  OpenPair();
  ASSERT_TRUE(Connect());
  // Each message takes two fragments, so the old link has used sequence numbers 1 to 6 by the time
  // it closes.
  for (uint32_t i = 0; i < 3; ++i) ASSERT_EQ(Queue(a_, Pattern(700, i)), 700);
  ASSERT_TRUE(StepUntil([&] { return atB_.size() == 3; }));

  Close(a_);
  a_ = nullptr;
  ASSERT_TRUE(StepUntil([&] { return LinkState(b_) == kComLinkClosed; }));

  // The machine comes back with a new channel; the closed one takes its new link and both count
  // from the beginning.
  a_ = Keep(OpenReliable("a again", kA, kB));
  ASSERT_TRUE(Connect());
  EXPECT_GE(LinkState(b_), 0);
  atB_.clear();
  const Bytes again = Pattern(2000, 7);
  // These 2000 bytes go out as fragments 1 to 5. If b_ had kept its old count of 6, it would take
  // them for duplicates and hand over nothing.
  ASSERT_EQ(Queue(a_, again), 2000);
  ASSERT_EQ(Queue(b_, Pattern(5, 8)), 5);
  ASSERT_TRUE(StepUntil([&] { return atB_.size() == 1 && atA_.size() == 1; }));
  EXPECT_EQ(atB_[0], again);
  EXPECT_EQ(atA_[0], Pattern(5, 8));
}

struct BadFragmentCase {
  const char* name;
  Bytes packet;
};

TEST_F(ComRUDPTest, FragmentsThatDoNotFitTheirMessageAreIgnored) {
  WirePeer peer(kB);
  ComHandle* channel = Keep(OpenReliable("checked", kA, kB));
  HandshakeWith(peer, channel, 0x5);
  // The cases all use sequence 1, the next one expected, so only the check named can reject them.
  // Index 60 with a full payload would cover bytes 29220 to 29707, past the largest message of
  // 29440, although 61 is a valid count.
  const BadFragmentCase cases[] = {
      {"index beyond the count", Fragment(1, Pattern(487, 1), 1, 2, 2)},
      {"more than a fragment's payload", Fragment(1, Pattern(488, 1))},
      {"a short fragment before the last", Fragment(1, Pattern(100, 1), 1, 0, 2)},
      {"past the end of the largest message", Fragment(1, Pattern(487, 1), 1, 60, 61)},
      {"no payload", Fragment(1, {})},
      {"shorter than its flags", Tagged({0x24, 1, 0, 1})},
  };
  uint32_t ignored = 0;
  for (const BadFragmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    peer.Send(c.packet, kA);
    ASSERT_TRUE(WaitFor([&] {
      EXPECT_LE(ComAPIRecv(channel), 0);
      // The count must rise by exactly one for each case, which also shows that the packet has
      // arrived before the queue is looked at.
      return Record(channel).ignoredPackets == ignored + 1;
    }));
    ++ignored;
    EXPECT_TRUE(Record(channel).streams[0].received.empty());
  }
  // The stream is untouched: sequence 1 is still the next.
  peer.Send(Fragment(1, Pattern(30, 3)), kA);
  int length = 0;
  ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(channel)) > 0; }));
  EXPECT_EQ(length, 30);
}

TEST_F(ComRUDPTest, AFragmentThatStartsNoMessageIsDroppedAndTheStreamGoesOn) {
  WirePeer peer(kB);
  ComHandle* channel = Keep(OpenReliable("broken", kA, kB));
  HandshakeWith(peer, channel, 0x6);
  // This fragment is well formed, so it is received and uses up sequence 1; it fails only when the
  // message is put together. The stream then moves on to sequence 2 instead of waiting for a
  // beginning that cannot come.
  peer.Send(Fragment(1, Pattern(40, 1), 3, 1, 2), kA);  // a last fragment whose first never came
  peer.Send(Fragment(2, Pattern(50, 2)), kA);
  int length = 0;
  ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(channel)) > 0; }));
  EXPECT_EQ(length, 50);
  EXPECT_EQ(Bytes(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + 50), Pattern(50, 2));
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_RECV_ERRORS) > 0, true);
}

TEST_F(ComRUDPTest, RefusesTooLongMessagesAndAFullQueue) {
  OpenPair();
  // The vector holds 29441 bytes of value 1, one byte more than the largest message.
  EXPECT_EQ(Queue(a_, Bytes(29441, 1)), kComTooLong);
  int queued = 0;
  int result = 0;
  while ((result = Queue(a_, Bytes(29440, 2))) == 29440) ++queued;
  EXPECT_EQ(result, kComRetryLater);
  // The limit is checked before a message is added, not after. 134 messages make 8174 fragments,
  // still within 8192, so one more is taken and brings the queue to 8235; the next is refused. The
  // pair is never connected, so nothing drains meanwhile.
  EXPECT_EQ(queued, 8192 / 61 + 1) << "refused once more than 8192 fragments wait";
  EXPECT_EQ(ComAPIQuery(a_, CAPI_QUERY_MAX_QUEUE), static_cast<uint32_t>(queued * 61));
}

TEST_F(ComRUDPTest, AnIdleLinkIsKeptAliveAndASilentPeerShowsInTheLinkState) {
  OpenPair();
  ASSERT_TRUE(Connect());
  int32_t longest = 0;
  for (int i = 0; i < 1000; ++i) {  // ten seconds without a message
    Step();
    longest = std::max({longest, LinkState(a_), LinkState(b_)});
  }
  // The extra 100 ms allow for the 10 ms steps in which packets are sent and read.
  EXPECT_LE(longest, 2600) << "keep-alives every 2.5 s";

  // The peer falls silent: its silence grows in the link state, past the entity library's 15 s.
  ComHandle* silent = b_;
  // Leaves the channel open but unstepped, so no close notice is sent and a_ sees nothing but
  // silence.
  b_ = nullptr;
  for (int i = 0; i < 1600; ++i) Step();
  EXPECT_GE(LinkState(a_), 15000);
  // Silence alone does not end the link: 16 seconds show in the link state, while the channel
  // stays connected.
  EXPECT_EQ(Record(a_).state, kRUDPConnected);
  b_ = silent;
}

TEST_F(ComRUDPTest, ChannelsOnOnePortShareTheSocketAndEachGetsItsPeersPackets) {
  WirePeer first(kB);
  WirePeer second(TestAddress(4));
  ComHandle* one = Keep(OpenReliable("one", kA, kB));
  ComHandle* two = Keep(OpenReliable("two", kA, TestAddress(4)));
  // The second channel on the same local port becomes a clone of the first and uses its socket,
  // but has its own link number.
  EXPECT_EQ(Record(two).parent, &Record(one));
  EXPECT_EQ(ComAPIQuery(two, CAPI_QUERY_RECV_SOCKET), ComAPIQuery(one, CAPI_QUERY_RECV_SOCKET));
  EXPECT_NE(Record(two).ownLink, Record(one).ownLink);
  HandshakeWith(first, one, 0x10);
  clock_.Advance(2000);
  ComAPIRecv(two);
  ASSERT_TRUE(WaitFor([&] { return !second.Take().empty(); }));
  second.Send(Control(1, 0x20, Record(two).ownLink), kA);
  // The first channel's receive drains the socket and hands the accept to the second.
  ASSERT_TRUE(WaitFor([&] {
    ComAPIRecv(one);
    return Record(two).state == kRUDPConnected;
  }));
  second.TakeAll();
  second.Send(Fragment(1, Pattern(20, 1)), kA);
  first.Send(Fragment(1, Pattern(10, 2)), kA);
  int length = 0;
  // Receiving on the clone may also read the first channel's packet from the shared socket; it
  // must be kept for that channel, which asks for it next.
  ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(two)) > 0; }));
  EXPECT_EQ(length, 20);
  ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(one)) > 0; }));
  EXPECT_EQ(length, 10);

  // Closing the parent leaves the clone working on the shared socket.
  Close(one);
  second.Send(Fragment(2, Pattern(30, 3)), kA);
  // The socket has to outlive the channel that opened it, and the clone's stream goes on at
  // sequence 2.
  ASSERT_TRUE(WaitFor([&] { return (length = ComAPIRecv(two)) > 0; }));
  EXPECT_EQ(length, 30);
}

}  // namespace
