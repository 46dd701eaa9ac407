// The thread queues: order, growth, the cap, timer events, invalidation and dispatching.
#include <gtest/gtest.h>

#include <numeric>

#include "VuTestLibrary.h"
#include "app/ConfigVars.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuMessageStats.h"

namespace {

using Log = std::vector<ProbeMessage::Processed>;

// A posted message goes to every queue alive at the time, so the base fixture's own queue is
// dropped and each test makes its queues on the stack. The cap and the real-time clock are
// process-wide; TearDown puts them back for the next test.
class VuMessageQueueTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    queue_.reset();  // each test builds the queues it needs
    savedCap_ = g_nVuMessageQueueCap;
  }
  void TearDown() override {
    g_nVuMessageQueueCap = savedCap_;
    vuxRealTime = 0;
    VuPostingTest::TearDown();
  }

  // A loopback message delivered here.
  static ProbeMessage* Local(int tag, bool reliable = false) {
    auto* message = new ProbeMessage(tag, vuLocalSessionEntity, false);
    if (reliable) message->RequestReliableTransmit();
    return message;
  }
  static std::vector<int> Tags() {
    std::vector<int> tags;
    for (const auto& processed : ProbeMessage::Log()) tags.push_back(processed.tag);
    return tags;
  }

  int32_t savedCap_ = 0;
};

// The first batch moves the read position to 1500 of 2000, so the second one wraps: 500 messages
// sit at the end of the ring and 1500 at its start. Growing has to unwrap them to keep the order.
TEST_F(VuMessageQueueTest, AFullRingDoublesAndKeepsTheOldestFirst) {
  VuMessageQueue queue(2000);
  for (int i = 0; i < 1500; ++i) PostVuMessage(Local(i));
  queue.DispatchMessages(false);  // the read position is now in the middle of the ring
  ProbeMessage::Log().clear();
  for (int i = 0; i < 2000; ++i) PostVuMessage(Local(i));
  EXPECT_EQ(queue.Capacity(), 4000);
  EXPECT_EQ(queue.Count(), 2000);
  EXPECT_EQ(queue.DispatchMessages(false), 2000);
  EXPECT_EQ(VuDispatchCount(), 2000u);
  std::vector<int> expected(2000);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(Tags(), expected);
}

// Capacity doubles from 4 to the cap of 8; after that, a ring that fills drops one message.
// Posting 7 fills it and drops 1; posting 8, 9, 10 and 11 drops 2, 3, 4 and 5. Tag 0 is older but
// reliable, so it is passed over.
TEST_F(VuMessageQueueTest, PastTheCapTheOldestUnreliableMessageIsDropped) {
  g_nVuMessageQueueCap = 8;
  VuMessageQueue queue(4);
  PostVuMessage(Local(0, true));
  for (int i = 1; i < 8; ++i) PostVuMessage(Local(i));
  EXPECT_EQ(queue.Capacity(), 8);
  EXPECT_EQ(queue.Count(), 7);  // a full ring makes room at once
  for (int i = 8; i < 12; ++i) PostVuMessage(Local(i));
  EXPECT_EQ(queue.Capacity(), 8);
  queue.DispatchMessages(false);
  // The reliable one stays; the oldest unreliable ones went unprocessed.
  EXPECT_EQ(Tags(), (std::vector<int>{0, 6, 7, 8, 9, 10, 11}));
}

// Nothing here may be dropped, so a full ring processes its oldest message during the post itself:
// tag 3 fills the four places and pushes out 0, tag 4 pushes out 1, tag 5 pushes out 2.
TEST_F(VuMessageQueueTest, PastTheCapWithOnlyReliableMessagesTheOldestIsHandledEarly) {
  g_nVuMessageQueueCap = 4;
  VuMessageQueue queue(4);
  for (int i = 0; i < 6; ++i) PostVuMessage(Local(i, true));
  EXPECT_EQ(ProbeMessage::Log(), (Log{{0, true}, {1, true}, {2, true}}));
  queue.DispatchMessages(false);
  EXPECT_EQ(Tags(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(VuMessageQueueTest, TimersFireInTimeOrderThenPostingOrderAndOnlyOnceDue) {
  VuTimedMessageQueue timed(8);
  vuxRealTime = 1000;
  struct Timer {
    VU_TIME fire;
    int tag;
  } const timers[] = {{1300, 3}, {1100, 1}, {1200, 2}, {1100, 11}, {1000, 0}};
  for (const Timer& t : timers) PostVuMessage(new VuTimerEvent(nullptr, t.fire, 0, Local(t.tag)));
  EXPECT_EQ(timed.TimerCount(), 5);
  EXPECT_EQ(timed.Count(), 0);  // timers are not queued messages

  timed.DispatchMessages(false);  // 1000 is not before 1000: nothing is due
  EXPECT_TRUE(ProbeMessage::Log().empty());
  vuxRealTime = 1101;
  timed.DispatchMessages(false);  // fires 1000, 1100 (first posted first), 1100; their messages are queued
  timed.DispatchMessages(false);
  EXPECT_EQ(Tags(), (std::vector<int>{0, 1, 11}));
  vuxRealTime = 2000;
  timed.DispatchMessages(false);
  timed.DispatchMessages(false);
  EXPECT_EQ(Tags(), (std::vector<int>{0, 1, 11, 2, 3}));
  EXPECT_EQ(timed.TimerCount(), 0);
}

// Seen from 0xFFFFFF00, the first timer is 512 ms ahead and the second 240 ms, though 0x100 is the
// smaller number. Times must be compared by their wrapped difference; a plain less-than would fire
// 0x100 at once.
TEST_F(VuMessageQueueTest, TimersDueAcrossTheClockWrapFireInOrder) {
  VuTimedMessageQueue timed(8);
  vuxRealTime = 0xFFFFFF00u;
  PostVuMessage(new VuTimerEvent(nullptr, 0x00000100u, 0, Local(2)));  // after the wrap
  PostVuMessage(new VuTimerEvent(nullptr, 0xFFFFFFF0u, 0, Local(1)));
  timed.DispatchMessages(false);
  EXPECT_TRUE(ProbeMessage::Log().empty());  // neither is due yet
  vuxRealTime = 0xFFFFFFF8u;
  timed.DispatchMessages(false);
  timed.DispatchMessages(false);
  EXPECT_EQ(Tags(), (std::vector<int>{1}));
  vuxRealTime = 0x00000200u;
  timed.DispatchMessages(false);
  timed.DispatchMessages(false);
  EXPECT_EQ(Tags(), (std::vector<int>{1, 2}));
}

// Zero means not taken, for a timer and for null alike. The test holds its own reference, so the
// refused timer stays valid.
TEST_F(VuMessageQueueTest, APlainQueueNeverTakesTimers) {
  VuMessageQueue plain(4);
  auto* timer = new VuTimerEvent(nullptr, 0, 0, Local(5));
  Held held(timer);
  EXPECT_EQ(plain.AddMessage(timer), 0);
  EXPECT_EQ(plain.AddMessage(nullptr), 0);
}

// Nothing dispatches the queue here, so its destruction has to let the timer go, and the timer its
// carried message. The empty log shows that the message was released unprocessed.
TEST_F(VuMessageQueueTest, AnUnfiredTimerReleasesItsMessage) {
  bool destroyed = false;
  struct Watched : ProbeMessage {
    Watched(bool* flag) : ProbeMessage(9, vuLocalSessionEntity, false), flag_(flag) {}
    ~Watched() override { *flag_ = true; }
    bool* flag_;
  };
  {
    VuTimedMessageQueue timed(4);
    PostVuMessage(new VuTimerEvent(nullptr, 5000, 0, new Watched(&destroyed)));
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(ProbeMessage::Log().empty());
}

TEST_F(VuMessageQueueTest, InvalidatedMessagesBecomePlaceholders) {
  VuMessageQueue queue(8);
  for (int i = 0; i < 5; ++i) PostVuMessage(Local(i));
  // A match is replaced in place rather than removed, so Count stays 5. Dispatching then runs the
  // placeholders, which the statistics count as VU_UNKNOWN_MESSAGE.
  const int replaced = queue.InvalidateMessages(
      [](VuMessage* message, void*) { return message->Type() == VU_LAST_EVENT && message->RefCount() > 0; }, nullptr);
  EXPECT_EQ(replaced, 5);
  EXPECT_EQ(queue.Count(), 5);
  queue.DispatchMessages(false);
  EXPECT_TRUE(ProbeMessage::Log().empty());
  EXPECT_GT(VuMessageCount(VU_UNKNOWN_MESSAGE), 0u);
}

// Both queues take the same message and each processes it, hence two equal entries in the log. A
// new queue goes to the head of the list, so NextQueue leads to an older one.
TEST_F(VuMessageQueueTest, DispatchAllQueuesFlushesEveryQueue) {
  VuMessageQueue first(4);
  VuMessageQueue second(4);
  PostVuMessage(Local(1));
  EXPECT_EQ(first.Count(), 1);
  EXPECT_EQ(second.Count(), 1);
  DispatchAllQueues();
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(second.Count(), 0);
  EXPECT_EQ(ProbeMessage::Log(), (Log{{1, true}, {1, true}}));
  EXPECT_EQ(VuFirstMessageQueue(), &second);  // newest first
  EXPECT_EQ(second.NextQueue(), &first);
}

TEST_F(VuMessageQueueTest, AQueueDeletedWithMessagesReleasesThem) {
  bool destroyed = false;
  struct Watched : ProbeMessage {
    Watched(bool* flag) : ProbeMessage(9, vuLocalSessionEntity, false), flag_(flag) {}
    ~Watched() override { *flag_ = true; }
    bool* flag_;
  };
  {
    VuMessageQueue queue(4);
    PostVuMessage(new Watched(&destroyed));
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(VuFirstMessageQueue(), nullptr);
}

// The message is addressed to the game, not the local session, so it is handled here on request
// alone: Dispatch gives 0 until RequestLoopback, then 1 with the processed flag set.
TEST_F(VuMessageQueueTest, DispatchingALocalMessageWithoutLoopbackDoesNothing) {
  auto* message = new ProbeMessage(1, game_, false);
  Held held(message);
  EXPECT_EQ(message->Dispatch(false), 0);
  EXPECT_TRUE(ProbeMessage::Log().empty());
  message->RequestLoopback();
  EXPECT_EQ(message->Dispatch(false), 1);
  EXPECT_NE(message->Flags() & VU_PROCESSED_MSG_FLAG, 0);
}

// The sender table has eight places, filled in order of first appearance: entry 1 is sender 2 with
// its two messages, entry 7 is sender 8. Sender 9 gets no place, yet its message still counts by
// type, giving 9 + 1 = 10.
TEST_F(VuMessageQueueTest, SendersOfDispatchedMessagesAreCounted) {
  VuResetMessageStatistics();
  VuMessageQueue queue(4);
  ProbeEntity* entity = RemoteEntity(kPlainType);
  for (uint32_t sender = 1; sender <= 9; ++sender) {
    Arrive(new VuTransferEvent(entity, nullptr), VuSessionId(0x0B000000 + sender));
    if (sender == 2) Arrive(new VuTransferEvent(entity, nullptr), VuSessionId(0x0B000002));
  }
  queue.DispatchMessages(false);
  EXPECT_EQ(VuMessageSender(0).sender, 0x0B000001u);
  EXPECT_EQ(VuMessageSender(1).count, 2u);
  EXPECT_EQ(VuMessageSender(7).sender, 0x0B000008u);  // the ninth sender finds no entry
  EXPECT_EQ(VuMessageCount(VU_TRANSFER_EVENT), 10u);
}

}  // namespace
