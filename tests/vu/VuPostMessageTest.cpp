// Posting: local delivery by filter, the remote leg and its conditions, the pending-send queues.
#include <gtest/gtest.h>

#include <memory>

#include "VuTestLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageQueue.h"

namespace {

// The pending-send queues are opt-in here: a test that needs them calls CreatePendingQueues, and
// TearDown removes them after every test. Tests therefore differ in what a refused reliable
// message can do.
class VuPostMessageTest : public VuPostingTest {
 protected:
  // The queues go first, before the base class takes down the rest, because messages still waiting
  // in them name sessions and the game. The clock is a global, so a time such as 4321 set by one
  // test would otherwise carry over into the next one in the same process.
  void TearDown() override {
    DeletePendingQueues();
    vuxRealTime = 0;
    VuPostingTest::TearDown();
  }

  // Call it at most once per test: the three globals are assigned without deleting what they held.
  // DeletePendingQueues is the other half.
  void CreatePendingQueues() {
    vuNormalPendingQueue = new VuPendingSendQueue(4);
    vuLowPendingQueue = new VuPendingSendQueue(4);
    vuTimingPendingQueue = new VuPendingSendQueue(4);
  }
  void DeletePendingQueues() {
    // The loop runs over the addresses of the globals so that each one can be set to null after
    // its queue is deleted. Deleting null does nothing, so tests that never created the queues go
    // through here too.
    for (VuPendingSendQueue** queue : {&vuTimingPendingQueue, &vuNormalPendingQueue, &vuLowPendingQueue}) {
      delete *queue;
      *queue = nullptr;
    }
  }

  // A reliable message to the remote session.
  VuMessage* Reliable(int tag, uint8_t type = VU_LAST_EVENT) {
    // The target is the remote session and loopback is off, so the message is not delivered
    // locally. The type can be chosen because a time sync message takes another path than an
    // ordinary one.
    auto* message = new ProbeMessage(tag, remote_, false, type);
    message->RequestReliableTransmit();
    return message;
  }
};

TEST_F(VuPostMessageTest, EveryLocalQueueWhoseFilterAcceptsGetsTheMessage) {
  // The filter takes a mask with one bit per message type, so these two shifts accept exactly
  // deletes and transfers.
  VuMessageTypeFilter deletesAndTransfers((1u << VU_DELETE_EVENT) | (1u << VU_TRANSFER_EVENT));
  VuReliableMessageFilter reliableOnly;
  RecordingQueue byType(&deletesAndTransfers);
  RecordingQueue reliable(&reliableOnly);
  ProbeEntity* remoteEntity = RemoteEntity(kPlainType);
  VuEntity* localEntity = Insert(kPlainType);
  TakeSent();

  // The three flags say which queue should record the message: the fixture's own queue, the one
  // filtered by type and the one for reliable messages.
  struct Case {
    const char* name;
    std::function<void()> post;
    bool all, byType, reliable;
  } const cases[] = {
      {"a remote transfer about a held entity",
       [&] { Arrive(new VuTransferEvent(remoteEntity, nullptr), remote_->Id()); }, true, true, false},
      {"a remote transfer about an unknown entity",
       [&] {
         // This entity is never inserted, so the transfer names an id that cannot be found here.
         // That is what separates this case from the first, where the type filter accepts the same
         // kind of message.
         ProbeEntity stray(kPlainType);
         stray.SetOwnerIdQuietly(remote_->Id());
         // An entity is destroyed when its last reference goes. This extra one keeps the count
         // above zero when the message is done with it.
         VuReferenceEntity(&stray);  // the stack owns it
         Arrive(new VuTransferEvent(&stray, nullptr), remote_->Id());
       },
       true, false, false},
      {"a remote delete, entity or not", [&] { Arrive(new VuDeleteEvent(remoteEntity, false), remote_->Id()); }, true,
       true, false},
      {"a local reliable loopback message",
       [&] {
         // Loopback is passed as false, yet the message still arrives: one aimed at the local
         // session is loopback from construction.
         auto* message = new ProbeMessage(1, local_, false);
         message->RequestReliableTransmit();
         PostVuMessage(message);
       },
       true, false, true},
      {"a local transfer with loopback: local messages are not for the type filter",
       [&] { PostVuMessage(new VuTransferEvent(localEntity, game_, true)); }, true, false, false},
      {"a local delete with loopback", [&] { PostVuMessage(new VuDeleteEvent(localEntity, true)); }, true, true, false},
      {"a local message without loopback", [&] { PostVuMessage(new ProbeMessage(2, game_, false)); }, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must leave the records empty, because the counts below are meant for one post.
    // Both the delivered and the sent records are therefore taken in every round, including where
    // nothing is expected.
    c.post();
    EXPECT_EQ(TakeDelivered().size(), c.all ? 1u : 0u);
    EXPECT_EQ(byType.TakeDelivered().size(), c.byType ? 1u : 0u);
    EXPECT_EQ(reliable.TakeDelivered().size(), c.reliable ? 1u : 0u);
    TakeSent();
  }
  // TakeDelivered clears the record but leaves the messages queued. They are processed here, while
  // the entities they name and the filters still exist.
  byType.DispatchMessages(true);
  reliable.DispatchMessages(true);
}

TEST_F(VuPostMessageTest, MessagesToTheLocalSessionStayHere) {
  auto* message = new ProbeMessage(1, local_, false);
  EXPECT_TRUE(message->IsLoopback());  // from construction
  // With no remote leg there is no byte count to return, and the result is 1.
  EXPECT_EQ(PostVuMessage(message), 1);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(TakeDelivered().size(), 1u);
  // Delivery only queued the message; processing happens now. The log entry holds the tag 1 and
  // the flush flag given to DispatchMessages, here false.
  queue_->DispatchMessages(false);
  EXPECT_EQ(ProbeMessage::Log(), (std::vector<ProbeMessage::Processed>{{1, false}}));
}

TEST_F(VuPostMessageTest, AMessageNoQueueTakesIsProcessedAtOnceWithTheFlushFlag) {
  // Without the fixture's queue nothing accepts the message, so posting has to process it itself
  // before it returns.
  queue_.reset();
  EXPECT_GT(PostVuMessage(new ProbeMessage(7, game_, true)), 1);  // sent (the bytes) and looped back
  EXPECT_EQ(ProbeMessage::Log(), (std::vector<ProbeMessage::Processed>{{7, true}}));
  EXPECT_EQ(TakeSent().size(), 1u);
  // Without loopback a local message is neither queued nor processed here.
  EXPECT_GT(PostVuMessage(new ProbeMessage(8, game_, false)), 1);
  EXPECT_EQ(ProbeMessage::Log().size(), 1u);
}

// Each case breaks one condition for sending and expects the remote leg to be skipped, except the
// ordinary one, which shows that the setup sends at all.
TEST_F(VuPostMessageTest, TheRemoteLegNeedsConnectionTargetAddressAndASendableMessage) {
  struct Case {
    const char* name;
    std::function<VuMessage*()> build;
    std::function<void()> before;
    std::function<void()> after;
    bool sent;
  } const cases[] = {
      {"ordinary", [&] { return new ProbeMessage(1, game_, false); }, [] {}, [] {}, true},
      {"not connected", [&] { return new ProbeMessage(1, game_, false); }, [&] { global_->SetConnected(false); },
       [&] { global_->SetConnected(true); }, false},
      {"to the local session", [&] { return new ProbeMessage(1, local_, false); }, [] {}, [] {}, false},
      {"a type that exists only here", [&] { return new VuShutdownEvent(false); }, [] {}, [] {}, false},
      {"about a private entity",
       [&] { return new VuTransferEvent(Insert(kPrivateType), game_); }, [] {}, [] {}, false},
      {"before the session has its address", [&] { return new ProbeMessage(1, game_, false); },
       [] { vuLocalSession.creator = 0; }, [] { vuLocalSession.creator = kLocalAddress; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The message is built before the condition is broken, and the condition is restored right
    // after the post. Only the post itself sees, for example, a creator of 0 in the local
    // session's id; neither the constructor nor the next case does.
    VuMessage* message = c.build();
    c.before();
    const int result = PostVuMessage(message);
    c.after();
    const auto sent = TakeSent();
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
    // A skipped remote leg gives 1, which differs from the 0 of a send that was tried and refused.
    if (!c.sent) {
      EXPECT_EQ(result, 1);
    }
    // Anything the case left in the local queue is processed now, so that it does not reach into
    // the next case.
    queue_->DispatchMessages(true);
  }
}

TEST_F(VuPostMessageTest, SendResultIsTheResultAndFailureMarksTheMessage) {
  auto* message = new ProbeMessage(1, game_, false);
  // Posting can release the message, so the test holds it to read its size and flags afterwards.
  Held held(message);
  const int result = PostVuMessage(message);
  EXPECT_EQ(result, 2 + message->Size());  // header and body
  EXPECT_EQ(message->Flags() & VU_SEND_FAILED_MSG_FLAG, 0);
  // A target refuses as many sends as this counter says, then accepts again.
  game_->refusals = 1;
  auto* refused = new ProbeMessage(2, game_, false);
  Held heldRefused(refused);
  EXPECT_EQ(PostVuMessage(refused), 0);  // unreliable: dropped
  EXPECT_NE(refused->Flags() & VU_SEND_FAILED_MSG_FLAG, 0);
  EXPECT_EQ(TakeSent().size(), 1u);
}

TEST_F(VuPostMessageTest, AReliableMessageTheChannelRefusesWaitsAndIsRetried) {
  CreatePendingQueues();
  // Two refusals are used up by the first post and the first dispatch. The second post makes no
  // attempt, so the second dispatch is the first send to be accepted.
  remote_->refusals = 2;
  EXPECT_EQ(PostVuMessage(Reliable(1)), 0);
  EXPECT_EQ(vuNormalPendingQueue->Count(), 1);
  EXPECT_GT(vuNormalPendingQueue->Bytes(), 0);
  EXPECT_EQ(remote_->attempts, 1);

  // Later reliable messages queue behind it without a send attempt of their own.
  EXPECT_EQ(PostVuMessage(Reliable(2)), 0);
  EXPECT_EQ(remote_->attempts, 1);
  EXPECT_EQ(vuNormalPendingQueue->Count(), 2);

  // Two messages wait for this target but only one attempt is made. The refused head holds back
  // the one behind it, which keeps reliable messages in order.
  EXPECT_EQ(vuNormalPendingQueue->DispatchMessages(false), 0);  // refused again: waits
  EXPECT_EQ(remote_->attempts, 2);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(vuNormalPendingQueue->DispatchMessages(false), 2);  // accepted now, in order
  EXPECT_EQ(vuNormalPendingQueue->Count(), 0);
  EXPECT_EQ(vuNormalPendingQueue->Bytes(), 0);
  EXPECT_EQ(TakeSent().size(), 2u);
}

TEST_F(VuPostMessageTest, PendingQueuesKeepPriorityAndTimingApart) {
  CreatePendingQueues();
  // Three refusals are allowed but just two are used: the normal and the low message each try
  // once, while the timing message is queued without trying.
  remote_->refusals = 3;
  PostVuMessage(Reliable(1));  // normal priority
  auto* low = Reliable(2);
  low->RequestLowPriorityTransmit();
  PostVuMessage(low);
  PostVuMessage(Reliable(3, VU_GAME_TIME_SYNC_MESSAGE));  // straight to the timing queue
  EXPECT_EQ(vuNormalPendingQueue->Count(), 1);
  EXPECT_EQ(vuLowPendingQueue->Count(), 1);
  EXPECT_EQ(vuTimingPendingQueue->Count(), 1);
  EXPECT_EQ(remote_->attempts, 2);

  // While timing messages wait, unreliable traffic (position updates too) is not sent at all.
  VuEntity* entity = Insert(kPlainType);
  TakeSent();
  // Results of 0 alone would not tell a refusal from a send that was never tried, so the attempts
  // are compared as well.
  const int attempts = remote_->attempts;
  EXPECT_EQ(PostVuMessage(new ProbeMessage(4, remote_, false)), 0);
  EXPECT_EQ(PostVuMessage(new VuPositionUpdateEvent(entity, remote_)), 0);
  EXPECT_EQ(remote_->attempts, attempts);
  // And a low-priority reliable message joins the low queue.
  auto* laterLow = Reliable(5);
  laterLow->RequestLowPriorityTransmit();
  PostVuMessage(laterLow);
  EXPECT_EQ(vuLowPendingQueue->Count(), 2);
}

TEST_F(VuPostMessageTest, AMessageStuckFor90SecondsLetsTheOthersPassAndAFlushDropsIt) {
  CreatePendingQueues();
  vuxRealTime = 1000;
  // More refusals than the test makes attempts, so the remote session never accepts while the game
  // does.
  remote_->refusals = 100;
  PostVuMessage(Reliable(1));
  PostVuMessage(Reliable(2));
  auto* toGame = new ProbeMessage(3, game_, false);
  toGame->RequestReliableTransmit();
  PostVuMessage(toGame);
  EXPECT_EQ(vuNormalPendingQueue->Count(), 3);

  // The limit is exclusive: at exactly kVuPendingRepostAge the head still blocks the queue, and
  // one tick later it may be moved.
  vuxRealTime = 1000 + kVuPendingRepostAge;  // not more than 90 s yet
  EXPECT_EQ(vuNormalPendingQueue->DispatchMessages(false), 0);
  vuxRealTime = 1000 + kVuPendingRepostAge + 1;
  // The order goes from 1, 2, 3 to 2, 3, 1 and then 3, 1, 2. Each of these passes gives up after
  // moving one message, so the message for the game reaches the head for the third pass.
  EXPECT_EQ(vuNormalPendingQueue->DispatchMessages(false), 0);  // the head moved to the end
  EXPECT_EQ(vuNormalPendingQueue->DispatchMessages(false), 0);  // and the next one too
  EXPECT_EQ(vuNormalPendingQueue->DispatchMessages(false), 1);  // the game's message goes
  ASSERT_EQ(SentMessages().size(), 1u);
  EXPECT_EQ(SentMessages()[0].to, game_);
  TakeSent();
  EXPECT_EQ(vuNormalPendingQueue->Count(), 2);

  // A flush drops what cannot go.
  vuNormalPendingQueue->DispatchMessages(true);
  // Two messages are left and two flushes are made; the test asks only that nothing remains after
  // both.
  vuNormalPendingQueue->DispatchMessages(true);
  EXPECT_EQ(vuNormalPendingQueue->Count(), 0);
  EXPECT_EQ(vuNormalPendingQueue->Bytes(), 0);
}

TEST_F(VuPostMessageTest, MessagesToADeletedTargetAreInvalidatedAndNeverSent) {
  CreatePendingQueues();
  // One refusal is enough to make both wait, since the second queues behind the first. The session
  // would accept again afterwards, so a send that does not happen below is due to the invalidation
  // and not to a refusal.
  remote_->refusals = 1;
  PostVuMessage(Reliable(1));
  PostVuMessage(Reliable(2));
  ASSERT_EQ(vuNormalPendingQueue->Count(), 2);
  EXPECT_EQ(vuNormalPendingQueue->InvalidateMessagesTo(remote_), 2);
  EXPECT_EQ(vuNormalPendingQueue->Bytes(), 0);  // the placeholders count nothing
  const int attempts = remote_->attempts;
  // The placeholders still count as dispatched, hence 2, but the target sees no attempt.
  EXPECT_EQ(vuNormalPendingQueue->DispatchMessages(false), 2);
  EXPECT_EQ(remote_->attempts, attempts);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(VuPostMessageTest, ATargetThatGoesTakesItsWaitingMessagesWithIt) {
  CreatePendingQueues();
  auto* leaving = new Recording<TestSession>(0x0A000005, 0xFFFFFFFF);
  VuReferenceEntity(leaving);
  leaving->refusals = 1;
  auto* message = new ProbeMessage(1, leaving, false);
  message->RequestReliableTransmit();
  PostVuMessage(message);
  ASSERT_EQ(vuNormalPendingQueue->Count(), 1);
  // The waiting message does not keep its target alive: giving up the reference taken above
  // destroys the session. The queue must therefore drop its link to the target at that moment, or
  // the dispatch below would use a dead object.
  VuDeReferenceEntity(leaving);  // destroyed
  EXPECT_EQ(vuNormalPendingQueue->Bytes(), 0);
  EXPECT_EQ(vuNormalPendingQueue->DispatchMessages(false), 1);  // the placeholder, never sent
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(VuPostMessageTest, AReceivedMessageNotesItsTimeInTheEntityAndIsNotSentOn) {
  ProbeEntity* entity = RemoteEntity(kPlainType);
  // A value other than zero, so that the stamp read back from the entity must come from this
  // arrival.
  vuxRealTime = 4321;
  Arrive(new VuTransferEvent(entity, game_), remote_->Id(), game_->Id());
  EXPECT_EQ(entity->LastFullUpdateTime(), 4321u);
  EXPECT_TRUE(TakeSent().empty());  // received messages carry no target
  EXPECT_EQ(TakeDelivered().size(), 1u);
}

}  // namespace
