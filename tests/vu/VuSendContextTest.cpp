// A target's send contexts: the packet layout, batching per sender and destination, the batch
// limit, send-now packets, position batches, reliable sends that must wait, and flushing.
#include <vector>

#include "VuNetTestLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageQueue.h"

namespace {

// A message from the local session to the target whose body is `body` bytes long.
VuBroadcastGlobalEvent* MessageOfBody(VuTargetEntity* target, int body) {
  auto* message = new VuBroadcastGlobalEvent(vuLocalSessionEntity, target);
  // The event's own fields take 18 bytes of the body and the data fills the rest: a body of 40
  // carries 22 data bytes. A body below 18 would turn negative here and wrap to a huge size.
  const std::vector<VU_BYTE> data(static_cast<size_t>(body - 18), 0x5A);
  message->SetData(data.data(), data.size());
  return message;
}

// Uses the library's own writer, so the expected bytes have the same layout as the start of a
// packet.
std::vector<uint8_t> IdBytes(VU_ID id) {
  std::vector<uint8_t> bytes(8);
  VuWriteDestinationId(bytes.data(), bytes.size(), id);
  return bytes;
}

// Neither session has a channel of its own, so their messages go out through the global group's
// channel, and flushing the group is enough to see them. The second session exists to force a
// change of destination.
class VuSendContextTest : public VuNetTest {
 protected:
  void SetUp() override {
    VuNetTest::SetUp();
    remote_ = new TestSession(kRemoteAddress, 0xFFFFFFFF, "remote");
    ASSERT_EQ(vuDatabase->SilentInsert(remote_), 1);
    other_ = new TestSession(kRemoteAddress + 1, 0xFFFFFFFF, "other");
    ASSERT_EQ(vuDatabase->SilentInsert(other_), 1);
  }
  int Flush() { return vuGlobalGroup->FlushOutboundMessageBuffer(); }
  TestSession* other_ = nullptr;
};

TEST_F(VuSendContextTest, LengthFieldTakesOneByteBelow128AndTwoFrom128) {
  struct Case {
    int body;
    std::vector<uint8_t> header;
  };
  // The first byte is the message type. From 128 on, the high bit marks a two-byte length and the
  // remaining bits hold its upper part: 300 is 0x012C, which gives 0x81 and 0x2C.
  const Case cases[] = {{127, {13, 0x7F}}, {128, {13, 0x80, 0x80}}, {300, {13, 0x81, 0x2C}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Cleared for each case so that the packet under test is the first one.
    channel_->sent.clear();
    EXPECT_GT(PostVuMessage(MessageOfBody(remote_, c.body)), 0);
    EXPECT_GT(Flush(), 0);
    ASSERT_EQ(channel_->sent.size(), 1u);
    const std::vector<uint8_t>& packet = channel_->sent[0].bytes;
    ASSERT_EQ(packet.size(), 8 + c.header.size() + static_cast<size_t>(c.body));
    EXPECT_EQ(std::vector<uint8_t>(packet.begin(), packet.begin() + 8), IdBytes(remote_->Id()));
    EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 8, packet.begin() + 8 + static_cast<long>(c.header.size())), c.header);
  }
}

TEST_F(VuSendContextTest, MessagesToOneDestinationShareAPacketAndAnotherDestinationSendsItFirst) {
  PostVuMessage(MessageOfBody(remote_, 40));
  PostVuMessage(MessageOfBody(remote_, 50));
  EXPECT_TRUE(channel_->sent.empty());
  // A packet names one destination for all its messages, so the batch for the first session has to
  // leave before this message can be stored. No flush is needed for that.
  PostVuMessage(MessageOfBody(other_, 60));
  ASSERT_EQ(channel_->sent.size(), 1u);
  const std::vector<SentPiece> first = SplitPacket(channel_->sent[0].bytes);
  ASSERT_EQ(first.size(), 2u);
  // One destination id serves both messages, and each adds a type byte and a length byte: 102
  // bytes in all.
  EXPECT_EQ(channel_->sent[0].bytes.size(), 8u + 2 + 40 + 2 + 50);
  EXPECT_EQ(first[0].destination, remote_->Id());
  Flush();
  ASSERT_EQ(channel_->sent.size(), 2u);
  const std::vector<SentPiece> second = SplitPacket(channel_->sent[1].bytes);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].destination, other_->Id());
}

TEST_F(VuSendContextTest, MessageThatWouldPassTheBatchLimitStartsANewPacket) {
  // The channel's 1024 bytes leave 1013 for a message; batches are sent at that limit.
  PostVuMessage(MessageOfBody(remote_, 600));
  EXPECT_TRUE(channel_->sent.empty());
  // The first message already takes 8 + 3 + 600 = 611 bytes. Another 3 + 500 would make 1114, more
  // than the channel's 1024, so the first batch is sent and this message opens a new one.
  PostVuMessage(MessageOfBody(remote_, 500));
  ASSERT_EQ(channel_->sent.size(), 1u);
  EXPECT_EQ(SplitPacket(channel_->sent[0].bytes).size(), 1u);
  Flush();
  ASSERT_EQ(channel_->sent.size(), 2u);
  EXPECT_EQ(SplitPacket(channel_->sent[1].bytes)[0].body.size(), 500u);
}

TEST_F(VuSendContextTest, MessageLargerThanTheContextIsRefusedAndNothingIsQueued) {
  auto* message = MessageOfBody(remote_, 1010);
  Held held(message);
  // The message goes straight to the target instead of through PostVuMessage, so that the target's
  // own error code is visible.
  EXPECT_EQ(remote_->SendMessage(message), VU_SEND_TOO_LONG);
  Flush();
  EXPECT_TRUE(channel_->sent.empty());
}

TEST_F(VuSendContextTest, ReliableMessageThatMeetsAFullChannelWaitsInsteadOfFailing) {
  auto* first = MessageOfBody(remote_, 40);
  first->RequestReliableTransmit();
  // The message only enters the batch, which already counts as success although nothing has left
  // yet.
  EXPECT_GT(PostVuMessage(first), 0);
  // The refusal hits the batch of the first message, which the second one pushes out by its other
  // destination. With the buffer still occupied, the second has no room and goes to the pending
  // queue.
  channel_->refusals = 1;
  auto* second = MessageOfBody(other_, 40);
  second->RequestReliableTransmit();
  EXPECT_EQ(PostVuMessage(second), 0);
  EXPECT_EQ(vuNormalPendingQueue->Count(), 1);
  EXPECT_TRUE(channel_->sent.empty());
  // The refused batch stayed: the next flush sends it.
  Flush();
  ASSERT_EQ(channel_->sent.size(), 1u);
  EXPECT_EQ(SplitPacket(channel_->sent[0].bytes)[0].destination, remote_->Id());
}

TEST_F(VuSendContextTest, SendNowMessageLeavesAtOnceInAPacketOfItsOwn) {
  PostVuMessage(MessageOfBody(remote_, 40));
  auto* urgent = MessageOfBody(remote_, 30);
  urgent->RequestOutOfBandTransmit();
  // The result is the size of the whole packet, 40 bytes, since this message does not wait in a
  // batch.
  EXPECT_EQ(PostVuMessage(urgent), 8 + 2 + 30);
  // The earlier message is still in its batch: the urgent one overtook it without pushing it out.
  ASSERT_EQ(channel_->sent.size(), 1u);
  EXPECT_EQ(channel_->sent[0].outOfBand, 1);
  EXPECT_EQ(SplitPacket(channel_->sent[0].bytes)[0].body.size(), 30u);
}

TEST_F(VuSendContextTest, PositionUpdatesGoInTheirOwnBatchAsPositionTraffic) {
  VuEntity* mover = new VuEntity(kMoverType);
  ASSERT_EQ(vuDatabase->SilentInsert(mover), 1);
  PostVuMessage(new VuPositionUpdateEvent(mover, remote_));
  PostVuMessage(MessageOfBody(remote_, 40));
  Flush();
  // Both messages have the same destination and would fit into one packet; they are split because
  // position updates are batched apart. The flush sends the position batch first.
  ASSERT_EQ(channel_->sent.size(), 2u);
  EXPECT_EQ(channel_->sent[0].messageClass, 1);
  EXPECT_EQ(SplitPacket(channel_->sent[0].bytes)[0].type, VU_POSITION_UPDATE_EVENT);
  EXPECT_EQ(channel_->sent[1].messageClass, 0);
}

TEST_F(VuSendContextTest, LowPriorityBatchWaitsUntilAMessageGoesElsewhere) {
  auto* low = MessageOfBody(remote_, 40);
  low->RequestLowPriorityTransmit();
  PostVuMessage(low);
  // An ordinary flush leaves the low-priority batch where it is, so such a message can stay unsent
  // while no other low-priority one follows.
  Flush();
  EXPECT_TRUE(channel_->sent.empty());
  auto* elsewhere = MessageOfBody(other_, 40);
  elsewhere->RequestLowPriorityTransmit();
  PostVuMessage(elsewhere);
  ASSERT_EQ(channel_->sent.size(), 1u);
  EXPECT_EQ(SplitPacket(channel_->sent[0].bytes)[0].destination, remote_->Id());
}

TEST_F(VuSendContextTest, TargetWithAChannelOfItsOwnSendsThroughIt) {
  TestChannel* own = TestChannel::Open(512, CAPI_UDP, kLocalAddress);
  remote_->SetCommsHandle(own);
  remote_->SetCommsStatus(VU_CONTEXT_ACTIVE);
  // The same 11 bytes are taken off as for the shared channel, where 1024 leaves 1013: 8 for the
  // destination id and up to 3 for a message header. Here 501 remain.
  EXPECT_EQ(remote_->BestEffortContext().maxMessageSize, 512 - 11);
  PostVuMessage(MessageOfBody(remote_, 40));
  EXPECT_GT(remote_->FlushOutboundMessageBuffer(), 0);
  EXPECT_EQ(own->sent.size(), 1u);
  EXPECT_TRUE(channel_->sent.empty());
  // Detaching the channel also frees the context's buffers, so whatever was still batched would be
  // lost; the flush above comes first.
  remote_->SetCommsHandle(nullptr);
  EXPECT_TRUE(remote_->BestEffortContext().normal.buffer.empty());
  ComAPIClose(own);
}

TEST_F(VuSendContextTest, EveryTargetIsFlushedAtTheLastFlush) {
  TestChannel* own = TestChannel::Open(512, CAPI_UDP, kLocalAddress);
  other_->SetCommsHandle(own);
  other_->SetCommsStatus(VU_CONTEXT_ACTIVE);
  PostVuMessage(MessageOfBody(remote_, 40));
  PostVuMessage(MessageOfBody(other_, 40));
  // Two packets of 50 bytes, one on the shared channel and one on the session's own. Flushing the
  // global group alone would not reach the second.
  EXPECT_EQ(main_->FlushAll(), 2 * (8 + 2 + 40));
  EXPECT_EQ(channel_->sent.size(), 1u);
  EXPECT_EQ(own->sent.size(), 1u);
  other_->SetCommsHandle(nullptr);
  ComAPIClose(own);
}

}  // namespace
