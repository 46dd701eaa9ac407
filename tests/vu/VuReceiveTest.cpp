// Reading the channels: packets split into messages and posted, malformed packets dropped whole,
// messages for other destinations skipped, the reliable link's health, and a reset channel.
#include <string>
#include <vector>

#include "VuNetTestLibrary.h"
#include "platform/DebugOutput.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageQueue.h"

namespace {

// Tests queue raw packets on the channel, read them through the targets' GetMessages and then look
// at three places: the recording queue for what was posted, the session for its link state, and
// the captured debug output.
class VuReceiveTest : public VuNetTest {
 protected:
  void SetUp() override {
    VuNetTest::SetUp();
    remote_ = new TestSession(kRemoteAddress, 0xFFFFFFFF, "remote");
    ASSERT_EQ(vuDatabase->SilentInsert(remote_), 1);
    mover_ = new VuEntity(kMoverType);
    ASSERT_EQ(vuDatabase->SilentInsert(mover_), 1);
    queue_ = std::make_unique<RecordingQueue>();
    platform::SetDebugOutputSink([this](std::string_view text) { debug_.emplace_back(text); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is removed before the fixture goes; later debug output
    // would otherwise write into a destroyed vector.
    platform::SetDebugOutputSink({});
    queue_.reset();
    VuNetTest::TearDown();
  }
  // A message body as the remote session sends it.
  VuMessage* Update() { return new VuPositionUpdateEvent(mover_, vuGlobalGroup); }

  VuEntity* mover_ = nullptr;
  std::unique_ptr<RecordingQueue> queue_;
  std::vector<std::string> debug_;
};

TEST_F(VuReceiveTest, PacketIsSplitIntoItsMessagesWhichArePostedFromTheSender) {
  // Set to zero so that the last check can only pass if reading the packet wrote the time.
  remote_->SetLastHeardTime(0);
  vuxRealTime = 123456;
  channel_->stamp = 777;
  channel_->Queue(kRemoteAddress, BuildPacket(vuLocalSession, {Update(), Update()}));
  // The result counts messages, not packets: one packet with two updates gives 2.
  EXPECT_EQ(vuGlobalGroup->GetMessages(), 2);
  const std::vector<std::string> delivered = queue_->TakeDelivered();
  ASSERT_EQ(delivered.size(), 2u);
  // A search from position 0 that yields 0 means the text starts with this prefix.
  EXPECT_EQ(delivered[0].rfind("type 14", 0), 0u);
  // The heard time comes from vuxRealTime and not from the channel's stamp of 777.
  EXPECT_EQ(remote_->LastHeardTime(), 123456u);
}

TEST_F(VuReceiveTest, MalformedPacketIsDroppedWholeAndTheNextOneIsStillRead) {
  std::vector<uint8_t> good = BuildPacket(vuLocalSession, {Update()});
  // A packet opens with the 8 bytes of its destination id; the cases below build on that prefix.
  std::vector<uint8_t> destination(good.begin(), good.begin() + 8);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> cut = destination;
  // The high bit of the length byte announces a second length byte, and the packet ends before it.
  cut.insert(cut.end(), {VU_POSITION_UPDATE_EVENT, 0x80});
  std::vector<uint8_t> overlong = destination;
  // The header promises 10 bytes of body, but only 3 follow.
  overlong.insert(overlong.end(), {VU_POSITION_UPDATE_EVENT, 10, 1, 2, 3});
  std::vector<uint8_t> trailing = good;
  // The first message is intact, yet it must not be posted either. If messages were posted while
  // the packet was still being checked, this case would count 2.
  trailing.push_back(VU_POSITION_UPDATE_EVENT);
  const Case cases[] = {
      {"shorter than the destination id", {1, 2, 3, 4, 5}},
      {"no message", destination},
      {"header cut short", cut},
      {"body longer than the packet", overlong},
      {"good message then a lone type byte", trailing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    channel_->Queue(kRemoteAddress, c.bytes);
    // A good packet follows each bad one. A count of 1 shows both that the bad packet gave nothing
    // and that reading did not stop at it.
    channel_->Queue(kRemoteAddress, good);
    EXPECT_EQ(vuGlobalGroup->GetMessages(), 1);
    EXPECT_EQ(queue_->TakeDelivered().size(), 1u);
  }
}

TEST_F(VuReceiveTest, MessageForAnotherDestinationIsSkippedAndTheNextIsRead) {
  // The destination is neither this session nor the group, so its message is passed over and not
  // counted, and the same call goes on to the next packet.
  std::vector<uint8_t> packet = BuildPacket(VuSessionId(0x0A0000FE), {Update()});
  channel_->Queue(kRemoteAddress, packet);
  channel_->Queue(kRemoteAddress, BuildPacket(vuLocalSession, {Update()}));
  EXPECT_EQ(vuGlobalGroup->GetMessages(), 1);
}

TEST_F(VuReceiveTest, UnknownTypeGoesToTheGameFactoryAndIsDroppedWhenItYieldsNothing) {
  std::vector<uint8_t> packet = BuildPacket(vuLocalSession, {});
  packet.insert(packet.end(), {VU_RESERVED_UPDATE_EVENT, 4, 1, 2, 3, 4});
  const std::vector<uint8_t> update = BuildPacket(vuLocalSession, {Update()});
  // The update's own 8-byte destination id is left out, so its message follows the unknown one
  // inside a single packet. The length of 4 is what lets the reader step over a body it cannot
  // interpret.
  packet.insert(packet.end(), update.begin() + 8, update.end());
  channel_->Queue(kRemoteAddress, packet);
  EXPECT_EQ(vuGlobalGroup->GetMessages(), 1);
}

TEST_F(VuReceiveTest, ReliableLinkStateDecidesWhetherTheTargetIsDead) {
  struct Case {
    int32_t linkState;
    int result;
    bool dead;
    const char* debug;
  };
  // A state up to and including 15000 keeps the link, and 15001 drops it with result -1. The
  // errors -1, -2 and -5 are returned as they are and end the link, while -3 is only reported.
  const Case cases[] = {
      {100, 0, false, ""},
      {15000, 0, false, ""},
      {15001, -1, true, "Ping Dropping connection 15001\n"},
      {-1, -1, true, "Ping returned -1"},
      {-2, -2, true, "Ping returned -2"},
      {-5, -5, true, "Ping returned -5"},
      {-3, 0, false, "Ping returned -3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linkState);
    // Every case gets a new channel and sets both contexts active again, because a dead link marks
    // the best-effort context dead too and that would leak into the next case.
    TestChannel* reliable = TestChannel::Open(512, CAPI_RUDP, kLocalAddress);
    remote_->SetReliableCommsHandle(reliable);
    remote_->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
    remote_->SetCommsStatus(VU_CONTEXT_ACTIVE);
    remote_->ReliableContext().bestPing = 0;
    reliable->linkState = c.linkState;
    debug_.clear();
    EXPECT_EQ(remote_->GetMessages(), c.result);
    EXPECT_EQ(remote_->ReliableContext().status == VU_CONTEXT_DEAD, c.dead);
    EXPECT_EQ(remote_->BestEffortContext().status == VU_CONTEXT_DEAD, c.dead);
    if (c.debug[0] != '\0') {
      ASSERT_FALSE(debug_.empty());
      EXPECT_EQ(debug_.back(), c.debug);
    }
    // The session lets go of the handle before the channel is closed, so it never holds a closed
    // one.
    remote_->SetReliableCommsHandle(nullptr);
    ComAPIClose(reliable);
  }
}

TEST_F(VuReceiveTest, ResetChannelMakesTheLocalSessionAnnounceItselfAtMostEvery2Seconds) {
  channel_->finalReceive = -2;
  vuGlobalGroup->GetMessages();
  // The clock does not move between the two calls, so the second reset falls within the 2 seconds
  // and must not add another update.
  vuGlobalGroup->GetMessages();
  // The announcement may still sit in a batch; the flush puts it on the channel, where it can be
  // counted.
  main_->FlushAll();
  int updates = 0;
  for (const SentPiece& piece : SentPieces()) {
    if (piece.type == VU_FULL_UPDATE_EVENT && piece.destination == remote_->Id()) ++updates;
  }
  EXPECT_EQ(updates, 1);
}

TEST_F(VuReceiveTest, SessionWhoseReliableLinkDiedIsClosedByTheHeartbeat) {
  TestChannel* reliable = TestChannel::Open(512, CAPI_RUDP, kLocalAddress);
  remote_->SetReliableCommsHandle(reliable);
  remote_->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
  vuGlobalGroup->AddSession(remote_);
  reliable->linkState = 20000;
  // The heartbeat takes the session out of the database. This reference keeps the object alive so
  // that its state can be read and its handle detached afterwards.
  VuScopedReference keep(remote_);
  // Reading only marks the link dead, as 20000 is above the limit of 15000. Closing the session is
  // left to the heartbeat, so the two calls must come in this order.
  main_->GetMessages();
  EXPECT_EQ(remote_->ReliableContext().status, VU_CONTEXT_DEAD);
  main_->Heartbeat();
  EXPECT_NE(remote_->VuState(), VU_MEM_ACTIVE);
  EXPECT_EQ(vuDatabase->Find(remote_->Id()), nullptr);
  remote_->SetReliableCommsHandle(nullptr);
  ComAPIClose(reliable);
}

TEST_F(VuReceiveTest, PlainDatagramChannelAsReliableIsNotPumpedWithEmptySends) {
  TestChannel* udp = TestChannel::Open(512, CAPI_UDP, kLocalAddress);
  remote_->SetReliableCommsHandle(udp);
  remote_->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
  EXPECT_EQ(remote_->CheckReliableChannel(), 0);
  EXPECT_EQ(udp->emptySends, 0);
  TestChannel* rudp = TestChannel::Open(512, CAPI_RUDP, kLocalAddress);
  remote_->SetReliableCommsHandle(rudp);
  rudp->emptySendResult = 42;
  // The channel's answer to the empty send is passed through as the result; the plain datagram
  // channel above gets no such send and gives 0.
  EXPECT_EQ(remote_->CheckReliableChannel(), 42);
  EXPECT_EQ(rudp->emptySends, 1);
  remote_->SetReliableCommsHandle(nullptr);
  ComAPIClose(udp);
  ComAPIClose(rudp);
}

}  // namespace
