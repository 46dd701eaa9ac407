#include "comms/BandwidthControl.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kStart = 100000;

TEST(BandwidthControlTest, StartsWithItsInitialFigures) {
  const BandwidthControl control(kStart);
  EXPECT_EQ(control.Capacity(), 3300);
  EXPECT_EQ(control.Credit(), 3300);
  EXPECT_EQ(control.ReceiveFigure(), 3300);
  const int credits[] = {660, 990, 1650};
  const float shares[] = {0.2f, 0.3f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(control.ClassCredit(i), credits[i]);
    EXPECT_FLOAT_EQ(control.Share(i), shares[i]);
  }
}

TEST(BandwidthControlTest, CreditNeverExceedsTheCapacity) {
  BandwidthControl control(kStart);
  for (uint32_t t = kStart; t <= kStart + 20000; t += 250) {
    control.Update(t);
    EXPECT_LE(control.Credit(), 3300);
    for (int i = 0; i < 3; ++i) EXPECT_LE(control.ClassCredit(i), static_cast<int>(3300 * control.Share(i)) + 1);
  }
  EXPECT_EQ(control.Credit(), 3300);
}

struct Refill {
  const char* name;
  int capacity;
  int consumed;  // bytes charged before the update, in class 0
  uint32_t elapsed;
  int credit;    // expected credit after the update
};

TEST(BandwidthControlTest, RefillsAtTheCapacityPerSecond) {
  const Refill cases[] = {
      {"half a second", 3300, 3272, 500, 1650},          // 3300 - 3300 + 1650
      {"a tenth of a second", 3300, 3272, 100, 330},
      {"more than a second counts as one", 3300, 3272, 5000, 3300},
      {"deep debt", 3300, 9972, 1000, -3400},            // 3300 - 10000 + 3300
      {"LAN capacity", 0xffff, 65507, 250, 16383},       // 65535 - 65535 + 65535 / 4
      {"upload setting", 25600, 25572, 40, 1024},
  };
  for (const Refill& c : cases) {
    SCOPED_TRACE(c.name);
    BandwidthControl control(kStart);
    control.SetCapacity(c.capacity);
    control.Update(kStart + 1000);  // fill to the new capacity
    const int before = control.Credit();
    control.Consume(c.consumed, BandwidthControl::kUnreliable);
    EXPECT_EQ(control.Credit(), before - c.consumed - 28);
    control.Update(kStart + 1000 + c.elapsed);
    EXPECT_EQ(control.Credit(), c.credit);
  }
}

TEST(BandwidthControlTest, SpentClassIsRefusedUntilRefilledPositionsNeverAre) {
  BandwidthControl control(kStart);
  uint32_t now = kStart;
  ASSERT_TRUE(control.Request(100, BandwidthControl::kUnreliable, now));
  control.Consume(700, BandwidthControl::kUnreliable);  // 660 - 728 < 1
  EXPECT_LT(control.ClassCredit(BandwidthControl::kUnreliable), 1);
  EXPECT_FALSE(control.Request(100, BandwidthControl::kUnreliable, now));
  EXPECT_TRUE(control.Request(100, BandwidthControl::kReliable, now));

  control.Consume(5000, BandwidthControl::kPosition);  // the whole credit below 1
  EXPECT_LT(control.Credit(), 1);
  EXPECT_FALSE(control.Request(100, BandwidthControl::kReliable, now));
  EXPECT_TRUE(control.Request(100, BandwidthControl::kPosition, now));

  for (int step = 0; step < 10 && !control.Request(1, BandwidthControl::kUnreliable, now); ++step) now += 1000;
  EXPECT_TRUE(control.Request(1, BandwidthControl::kUnreliable, now));
  EXPECT_GT(now, kStart);
}

TEST(BandwidthControlTest, ClassCreditsGrowByTheirShareOfTheCredit) {
  BandwidthControl control(kStart);
  control.Consume(1000 - 28, BandwidthControl::kReliable);  // credit 2300, reliable -10
  control.Update(kStart + 100);                             // credit 2300 + 330 = 2630
  EXPECT_EQ(control.Credit(), 2630);
  EXPECT_EQ(control.ClassCredit(BandwidthControl::kUnreliable), 660);  // at its ceiling
  EXPECT_EQ(control.ClassCredit(BandwidthControl::kReliable), -10 + static_cast<int>(2630 * 0.3f * 0.1f));
  EXPECT_EQ(control.ClassCredit(BandwidthControl::kPosition), 1650);
}

TEST(BandwidthControlTest, EarlierTimeOnlyMovesTheClock) {
  BandwidthControl control(kStart);
  control.Consume(972, BandwidthControl::kUnreliable);
  control.Update(kStart - 5000);
  EXPECT_EQ(control.Credit(), 2300);
  EXPECT_EQ(control.ClassCredit(BandwidthControl::kUnreliable), 660 - 1000);
  // The refill now counts from the earlier time: a full second has passed since it.
  control.Update(kStart - 4000);
  EXPECT_EQ(control.Credit(), 3300);
}

TEST(BandwidthControlTest, NothingAskedKeepsTheShares) {
  BandwidthControl control(kStart);
  for (uint32_t t = kStart; t <= kStart + 10000; t += 1500) control.Update(t);
  EXPECT_FLOAT_EQ(control.Share(0), 0.2f);
  EXPECT_FLOAT_EQ(control.Share(1), 0.3f);
  EXPECT_FLOAT_EQ(control.Share(2), 0.5f);
}

struct Convergence {
  int greedy;  // the class that asks for everything
  float shares[3];
};

TEST(BandwidthControlTest, GreedyClassTendsToItsMaximumTheOthersToTheirMinimum) {
  // The clamped shares are renormalised, so only limits that sum to 1 are reached exactly; class
  // 0's maximum and the others' minimums sum to 0.8, and the shares settle in between.
  const Convergence cases[] = {
      {0, {0.3158f, 0.2566f, 0.4276f}},
      {1, {0.1f, 0.6f, 0.3f}},
      {2, {0.1f, 0.2f, 0.7f}},
  };
  for (const Convergence& c : cases) {
    SCOPED_TRACE(c.greedy);
    BandwidthControl control(kStart);
    float previous = control.Share(c.greedy);
    for (int pass = 1; pass <= 200; ++pass) {
      const uint32_t now = kStart + static_cast<uint32_t>(pass) * 1001;
      control.Request(1000, c.greedy, now);
      if (pass <= 3) {
        EXPECT_GE(control.Share(c.greedy), previous - 1e-6f);
        previous = control.Share(c.greedy);
      }
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(control.Share(i), c.shares[i], 2e-3f) << i;
    EXPECT_GT(control.Share(c.greedy), BandwidthControl(kStart).Share(c.greedy));
  }
}

TEST(BandwidthControlTest, RequestCountsWhatWasAsked) {
  BandwidthControl control(kStart);
  control.Request(120, BandwidthControl::kReliable, kStart);
  control.Request(80, BandwidthControl::kReliable, kStart);
  EXPECT_EQ(control.Asked(BandwidthControl::kReliable), 200u);
  EXPECT_FALSE(control.Request(10, 3, kStart));
  EXPECT_FALSE(control.Request(10, -1, kStart));
  control.Consume(10, 7);  // ignored
  EXPECT_EQ(control.Credit(), 3300);
  // The reshare after a second uses and clears the counts.
  control.Update(kStart + 1001);
  EXPECT_EQ(control.Asked(BandwidthControl::kReliable), 0u);
  EXPECT_GT(control.Share(BandwidthControl::kReliable), 0.3f);
}

}  // namespace

// A group send is granted member after member: it may go only when the last of them still would.
TEST(BandwidthControlTest, AllowsAnswersForEverySendOfAGroupAndCountsNothing) {
  BandwidthControl control(kStart);
  const int classCredit = control.ClassCredit(BandwidthControl::kUnreliable);
  const int eachSend = 100 + BandwidthControl::kHeaderBytes;
  const int fit = (classCredit - 1) / eachSend + 1;  // the most sends the class credit grants in a row
  EXPECT_TRUE(control.Allows(100, 1, BandwidthControl::kUnreliable, kStart));
  EXPECT_TRUE(control.Allows(100, fit, BandwidthControl::kUnreliable, kStart));
  EXPECT_FALSE(control.Allows(100, fit + 1, BandwidthControl::kUnreliable, kStart));
  EXPECT_TRUE(control.Allows(100, 1000, BandwidthControl::kPosition, kStart));
  EXPECT_FALSE(control.Allows(100, 1, 7, kStart));
  EXPECT_EQ(control.Asked(BandwidthControl::kUnreliable), 0u);
}
