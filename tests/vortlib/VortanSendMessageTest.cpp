// The send path: chatter that is refused or cannot be heard is dropped, the reliable request,
// the statistics, and the hand-over to posting.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "VuTestLibrary.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace {

// Drives VortanSendMessage and watches its effects: TakeSent gives what went out, TakeDelivered
// what came back to this machine, and the statistics and log show what was counted or reported.
// Chatter can be dropped before it is counted, while damage messages go through to posting. The
// statistics outlive a single test, so they are reset in SetUp. Messages are allocated with new
// and handed over, whether they are sent or dropped.
class VortanSendMessageTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    ResetGameSendStatistics();
  }

  // The default speaker is in no database, so such chatter skips the audibility test; pass the id
  // of an inserted entity to have it applied.
  RadioChatterMsg* Chatter(uint16_t number, VU_ID speaker = VU_ID{77, 88}) {
    auto* chatter = new RadioChatterMsg(VU_ID{1, 2}, game_, false);
    chatter->messageNumber = number;
    chatter->speakerId = speaker;
    return chatter;
  }
};

TEST_F(VortanSendMessageTest, ChatterWithANumberOutsideTheTableIsDroppedWithBothLines) {
  TheLogFile.Configure("voice warn");
  const LogCapture log;
  // 368 is the first number refused and 367 the last one accepted.
  VortanSendMessage(Chatter(368), false);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(GameSendStatisticsNow().messages, 0u);
  EXPECT_EQ(log.Count("Bad radio message"), 1) << log.Text();
  EXPECT_EQ(log.Count("Dropping Chatter Message ID: 368"), 1) << log.Text();

  // 367 passes the first test; its speaker is unknown here, so it is sent.
  VortanSendMessage(Chatter(367), false);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  // rfind with position 0 is a starts-with test; the target id after the prefix is left open.
  EXPECT_EQ(sent[0].rfind("type 68, flags 01, to ", 0), 0u) << sent[0];
  EXPECT_EQ(GameSendStatisticsNow().messages, 1u);
  // Still the one line from 368, because the capture covers the whole test.
  EXPECT_EQ(log.Count("Dropping Chatter"), 1);
  TheLogFile.Configure("voice none");
}

TEST_F(VortanSendMessageTest, ChatterOfAKnownSpeakerThatNoPlayerHearsIsDroppedSilently) {
  VuEntity* speaker = Insert(kPlainType);
  TakeSent();  // the speaker's create event
  const LogCapture log;
  // 12 is a valid number and the speaker is known, so only the missing listeners can stop this
  // message.
  VortanSendMessage(Chatter(12, speaker->Id()), false);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(GameSendStatisticsNow().messages, 0u);
  EXPECT_EQ(log.Count("Chatter"), 0);
}

TEST_F(VortanSendMessageTest, AudibilityNeedsAFriendAndAListenerInRangeNotNecessarilyTheSame) {
  // Stands in for the game's team relations: 1 for the same team, 4 for any other.
  const auto relations = [](int team, int otherTeam) { return team == otherTeam ? 1 : 4; };
  const double range = kChatterRadioRange;
  const struct {
    const char* name;
    // Each listener is x, y and team, with the speaker at the origin on team 1. Friendship and
    // range are judged separately, so a far friend and a near enemy together suffice. The range
    // itself is outside. At 0.7 of it on both axes the distance is about 0.99 of the range, which
    // is inside, though the two offsets add up to 1.4.
    std::vector<ChatterListener> listeners;
    bool heard;
  } cases[] = {
      {"nobody", {}, false},
      {"a friend in range", {{1000.0, 0.0, 1}}, true},
      {"a friend far away", {{range + 1.0, 0.0, 1}}, false},
      {"an enemy in range", {{0.0, 1000.0, 2}}, false},
      {"a far friend and a near enemy", {{0.0, range * 2, 1}, {10.0, 10.0, 2}}, true},
      {"a friend just at the range", {{range, 0.0, 1}}, false},
      {"a friend just inside", {{range * 0.7, range * 0.7, 1}}, true},
      {"a friend 1,900,000 ft away", {{0.0, 1900000.0, 1}}, false},
      {"a friend 1,800,000 ft away", {{0.0, 1800000.0, 1}}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChatterCanBeHeard(0.0, 0.0, 1, c.listeners, relations), c.heard) << c.name;
  }
}

TEST_F(VortanSendMessageTest, ReliableMessagesAskForItAndEverythingIsPosted) {
  VortanSendMessage(new DamageMsg(VU_ID{1, 2}, game_, false), true);
  VortanSendMessage(new DamageMsg(VU_ID{1, 2}, game_, true), false);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  // Against the plain 01 of the chatter above, the reliable request adds 08 and the loopback asked
  // for in the second message adds 10.
  EXPECT_EQ(sent[0].rfind("type 22, flags 09, to ", 0), 0u) << sent[0];
  EXPECT_EQ(sent[1].rfind("type 22, flags 11, to ", 0), 0u) << sent[1];
  const std::vector<std::string> delivered = TakeDelivered();
  // Only the message with loopback comes back here.
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].rfind("type 22, flags 11, to ", 0), 0u) << delivered[0];
  const GameSendStatistics stats = GameSendStatisticsNow();
  EXPECT_EQ(stats.messages, 2u);
  // Each damage message is 63 bytes: one was reliable, both count in the total of 126, and neither
  // asked to be sent at once.
  EXPECT_EQ(stats.reliableTotal, 63u);
  EXPECT_EQ(stats.allTotal, 126u);
  EXPECT_EQ(stats.sendNowTotal, 0u);
  // A null message is ignored and not counted.
  VortanSendMessage(nullptr, true);
  EXPECT_EQ(GameSendStatisticsNow().messages, 2u);
}

TEST_F(VortanSendMessageTest, TheSecondSummaryCoversReliableSendNowMessagesOnly) {
  TheLogFile.Configure("vu trace");
  const LogCapture log;
  for (VU_TIME second = 1; second <= 8; ++second) {
    // Steps of 1001 ms put each message past the end of the previous one's second, so every send
    // opens a new one.
    vuxGameTime = second * 1001;
    auto* damage = new DamageMsg(VU_ID{1, 2}, game_, false);
    // This request is what makes a message count as send-now.
    damage->RequestOutOfBandTransmit();
    VortanSendMessage(damage, true);
  }
  vuxGameTime = 9 * 1001;
  // Opens the ninth second but adds no summary line, so the count below stays at 3 instead of 4.
  VortanSendMessage(new DamageMsg(VU_ID{1, 2}, game_, false), true);  // reliable but not send-now
  vuxGameTime = 0;
  EXPECT_EQ(GameSendStatisticsNow().seconds, 9u);
  // Seconds 6, 7 and 8 are past the first five.
  EXPECT_EQ(log.Count("Avgreliable "), 3) << log.Text();
  // The line of the sixth second: six messages of 63 bytes are 378, or 63 a second, the same in
  // all three columns because every message so far was both reliable and send-now.
  EXPECT_EQ(log.Count("Avgreliable 63, Avgoob 63, Avgtotal 63 mescount 6"), 1) << log.Text();
  TheLogFile.Configure("vu none");
}

}  // namespace
