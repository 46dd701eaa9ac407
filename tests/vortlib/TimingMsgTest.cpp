// The game-time synchronisation: the game's compression from the players' requests, and a joining
// machine's target time from the host's timing messages, against the arithmetic of the smoothing.
#include <gtest/gtest.h>

#include <vector>

#include "GameLayerFixture.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/joindata/TimingMessages.h"

namespace {

constexpr VU_TIME kTarget = 1000000;
constexpr uint32_t kNow = 5000;

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTimeSync();
    vuxTargetGameTime = kTarget;
    gLastTimingMessageTime = 0;
    gTargetTimeValidUntil = 0;
    targetGameCompressionRatio = 0;
    // A first message level with the target starts the receipt.
    ReceiveTargetTime(kTarget, 1, kNow);
  }
};

TEST(GameCompressionTest, TheGameRunsAtTheSmallestCompressionAnyoneAsksFor) {
  const struct {
    const char* name;
    int first;
    std::vector<int> requests;
    int compression;
    uint32_t holdBack;
  } cases[] = {
      {"4, 2 and 8", 4, {4, 2, 8}, 2, 1u << 1},
      {"one asking 1", 4, {4, 1, 8}, 1, 0},
      {"one not flying", 8, {8, 0}, 1, 0},
      {"all the same", 4, {4, 4}, 4, 0},
      {"a smaller one after a larger one", 16, {16, 8, 4}, 4, (1u << 7) | (1u << 3)},
      {"beyond the mask", 1024, {1024, 64}, 64, 0},
  };
  for (const auto& c : cases) {
    uint32_t holdBack = 0xDEAD;
    EXPECT_EQ(GameCompression(c.first, c.requests.data(), static_cast<int>(c.requests.size()), &holdBack),
              c.compression)
        << c.name;
    EXPECT_EQ(holdBack, c.holdBack) << c.name;
  }
}

TEST_F(TimingTest, AMessageMoreThanFiveSecondsAheadReplacesTheTargetAtOnce) {
  ReceiveTargetTime(kTarget + 6000, 4, kNow + 10);
  EXPECT_EQ(vuxTargetGameTime.load(), kTarget + 6000);
  EXPECT_EQ(targetGameCompressionRatio.load(), 4);
  EXPECT_EQ(gTargetTimeValidUntil.load(), kNow + 10 + 60000);
  EXPECT_EQ(gLastTimingMessageTime.load(), kNow + 10);
  EXPECT_TRUE(TimeSync().resetRing);
}

TEST_F(TimingTest, AMessageThreeSecondsAheadOnlyEntersTheRing) {
  ReceiveTargetTime(kTarget + 3000, 2, kNow + 10);
  EXPECT_EQ(vuxTargetGameTime.load(), kTarget);
  EXPECT_EQ(TimeSync().count, 2);  // the first message's 0 and this -3000
  EXPECT_EQ(TimeSync().ring[0], -3000);
  EXPECT_EQ(TimeSync().lastTarget, kTarget + 3000);
}

TEST_F(TimingTest, TheThirtyFirstDifferenceMovesTheTargetByTheMeanOfThoseHeld) {
  // The first message put a 0 in the ring; thirty more with differences -100, -103, ... follow
  // (times rising): on the thirty-first held the target moves forward by their mean.
  int64_t sum = 0;
  for (int i = 0; i < 30; ++i) {
    const int32_t difference = -100 - 3 * i;
    sum += difference;
    ReceiveTargetTime(kTarget - difference, 1, kNow);
    if (i < 29) {
      EXPECT_EQ(vuxTargetGameTime.load(), kTarget) << i;
    }
  }
  const auto mean = static_cast<int32_t>(sum / 31);
  EXPECT_EQ(vuxTargetGameTime.load(), kTarget - mean);
  EXPECT_EQ(TimeSync().count, 0);
  // The next message starts a new ring.
  ReceiveTargetTime(vuxTargetGameTime.load() + 200, 1, kNow);
  EXPECT_EQ(TimeSync().count, 1);
}

TEST_F(TimingTest, AnOlderMessageChangesNoTarget) {
  ReceiveTargetTime(kTarget + 6000, 4, kNow);
  ReceiveTargetTime(kTarget + 100, 8, kNow + 500);
  EXPECT_EQ(vuxTargetGameTime.load(), kTarget + 6000);
  EXPECT_EQ(targetGameCompressionRatio.load(), 4);
  EXPECT_EQ(TimeSync().lastTarget, kTarget + 6000);
  // It still counts as a timing message for the clock's deadline.
  EXPECT_EQ(gTargetTimeValidUntil.load(), kNow + 500 + 60000);
}

TEST_F(TimingTest, ATargetThatWouldStepBackwardsSlewsInstead) {
  ReceiveTargetTime(kTarget + 1, 1, kNow);  // later than the last, but 6 s behind after the step below
  vuxTargetGameTime = kTarget + 6001;
  ReceiveTargetTime(kTarget + 2, 1, kNow);
  EXPECT_EQ(vuxTargetGameTime.load(), kTarget + 6001);  // not moved back
  EXPECT_EQ(EffectiveTargetGameTime(), kTarget + 2);
  EXPECT_EQ(TimeSync().slew, 5999u);
  // The target goes on at half its rate until the slew is paid, never backwards.
  VU_TIME before = vuxTargetGameTime.load();
  for (int pass = 0; pass < 20; ++pass) {
    AdvanceTargetGameTime(1000, kNow + 1);
    EXPECT_GE(vuxTargetGameTime.load(), before);
    before = vuxTargetGameTime.load();
  }
  EXPECT_EQ(TimeSync().slew, 0u);
  EXPECT_EQ(vuxTargetGameTime.load(), kTarget + 6001 + 20 * 1000 - 5999);
  // A forward correction pays a held slew first.
  ResetTimeSync();
  gLastTimingMessageTime = 0;
  vuxTargetGameTime = kTarget;
  ReceiveTargetTime(kTarget, 1, kNow);
  ReceiveTargetTime(kTarget + 1, 1, kNow);
  vuxTargetGameTime = kTarget + 8000;
  ReceiveTargetTime(kTarget + 2, 1, kNow);  // slew 7998
  ReceiveTargetTime(kTarget + 9000, 1, kNow);
  EXPECT_EQ(TimeSync().slew, 0u);
  EXPECT_EQ(vuxTargetGameTime.load(), kTarget + 9000);
}

TEST_F(TimingTest, TheTargetAdvancesAtTheHostsCompressionUpToFourWhileTheMessageCounts) {
  ReceiveTargetTime(kTarget + 6000, 8, kNow);
  const VU_TIME start = vuxTargetGameTime.load();
  AdvanceTargetGameTime(100, kNow + 10);
  EXPECT_EQ(vuxTargetGameTime.load(), start + 400);
  AdvanceTargetGameTime(100, kNow + 60000);  // the message no longer counts
  EXPECT_EQ(vuxTargetGameTime.load(), start + 400);
}

class TimingMessageTest : public gamelayer::GameLayerTest {};

TEST_F(TimingMessageTest, TheBodyIsTimeAndCompressionAndTheHostIgnoresItsOwn) {
  TimingMsg message(vuLocalSession, nullptr, false);
  message.gameTime = 0x0A0B0C0D;
  message.compression = 4;
  std::vector<uint8_t> body(static_cast<size_t>(message.Size()));
  platform::ByteWriter out(body.data(), body.size());
  ASSERT_EQ(message.Encode(out), 12 + 5);
  EXPECT_EQ(std::vector<uint8_t>(body.begin() + 12, body.end()), (std::vector<uint8_t>{0x0D, 0x0C, 0x0B, 0x0A, 4}));

  // A machine in no game takes nothing from it.
  ResetTimeSync();
  gLastTimingMessageTime = 0;
  VuMessage* received = CreateGameMessage(TimingMsg::kType, VuSessionId(0x0A000002), vuLocalSession);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->Read(body.data(), static_cast<int>(body.size())), static_cast<int>(body.size()));
  EXPECT_EQ(gLastTimingMessageTime.load(), 0u);
  delete received;
}

}  // namespace
