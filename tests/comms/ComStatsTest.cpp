#include "comms/ComStats.h"

#include <gtest/gtest.h>

namespace {

TEST(ComStatsTest, FirstUpdateOnlyStartsTheClock) {
  ComStats stats;
  stats.CountSent(ComStats::kUdp, 500);
  stats.Update(1000);
  EXPECT_EQ(stats.Sent(ComStats::kUdp).count, 500u);
  EXPECT_FLOAT_EQ(stats.Sent(ComStats::kUdp).rate, 0.0f);
  stats.Update(1500);
  EXPECT_EQ(stats.Sent(ComStats::kUdp).count, 0u);
  EXPECT_FLOAT_EQ(stats.Sent(ComStats::kUdp).rate, 1000.0f);
}

TEST(ComStatsTest, RatesAreSmoothedAndPeaksKept) {
  ComStats stats;
  stats.Update(0);
  stats.CountSent(ComStats::kTcp, 2000);
  stats.CountSent(ComStats::kUdp, 1000);
  stats.CountReceived(ComStats::kUdp, 300, 10);
  stats.Update(1000);
  EXPECT_FLOAT_EQ(stats.Sent(ComStats::kTcp).rate, 2000.0f);
  EXPECT_FLOAT_EQ(stats.Sent(ComStats::kTcp).smoothed, 100.0f);
  EXPECT_FLOAT_EQ(stats.Sent(ComStats::kTcp).peak, 2000.0f);
  EXPECT_FLOAT_EQ(stats.SmoothedSendRate(), 150.0f);  // 0.05 x 3000
  EXPECT_FLOAT_EQ(stats.SmoothedReceiveRate(), 15.0f);

  stats.CountSent(ComStats::kTcp, 100);
  stats.Update(2000);
  EXPECT_FLOAT_EQ(stats.Sent(ComStats::kTcp).rate, 100.0f);
  EXPECT_FLOAT_EQ(stats.Sent(ComStats::kTcp).smoothed, 0.95f * 100.0f + 0.05f * 100.0f);
  EXPECT_FLOAT_EQ(stats.Sent(ComStats::kTcp).peak, 2000.0f);
  EXPECT_EQ(stats.TotalSent(), 3100u);
  EXPECT_EQ(stats.TotalReceived(), 300u);
}

TEST(ComStatsTest, NoElapsedTimeChangesNothing) {
  ComStats stats;
  stats.Update(500);
  stats.CountReceived(ComStats::kReliable, 40, 500);
  stats.Update(500);
  EXPECT_EQ(stats.Received(ComStats::kReliable).count, 40u);
}

TEST(ComStatsTest, PerSecondReceiveWindowRestarts) {
  ComStats stats;
  stats.CountReceived(ComStats::kUdp, 100, 5000);  // more than a second after the window's start at 0
  stats.CountReceived(ComStats::kUdp, 50, 5900);
  EXPECT_EQ(stats.ReceivedThisSecond(), 150u);
  stats.CountReceived(ComStats::kUdp, 20, 6001);
  EXPECT_EQ(stats.ReceivedThisSecond(), 20u);
}

TEST(ComStatsTest, UnknownSlotsAreIgnored) {
  ComStats stats;
  stats.CountSent(6, 100);
  stats.CountSent(-1, 100);
  stats.CountReceived(9, 100, 0);
  EXPECT_EQ(stats.TotalSent(), 0u);
  EXPECT_EQ(stats.TotalReceived(), 0u);
}

}  // namespace
