// Two reliable-UDP endpoints talk through a fault proxy that loses, reorders, duplicates and
// delays their packets: every message still arrives exactly once, whole and in order on its
// stream, and urgent messages overtake ordinary ones. Time is the test's clock, so the timers of
// seconds take a few steps; the proxy's faults follow from its seed, so every run is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <vector>

#include "CommsTestSupport.h"
#include "FaultProxy.h"
#include "RUDPTestSupport.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComHandleList.h"
#include "comms/ComRUDP.h"
#include "platform/net/Socket.h"

namespace {

using namespace commstest;
using platform::net::Socket;
using platform::net::SocketAddress;

// The messages of the test: sizes from 1 to 29,440 bytes spread evenly over their logarithm
// (with the edges of one and two fragments and the largest), each on one of the streams.
struct Planned {
  size_t size;
  bool urgent;
  uint32_t index;  // within its stream
};

std::vector<Planned> Plan(uint32_t seed, int count) {
  std::mt19937 random(seed);
  const size_t edges[] = {1, 487, 488, 974, 975, 29440};
  std::vector<Planned> plan;
  uint32_t indexes[2] = {0, 0};
  for (int i = 0; i < count; ++i) {
    size_t size;
    if (i < static_cast<int>(std::size(edges)) * 2) {
      size = edges[static_cast<size_t>(i) % std::size(edges)];
    } else {
      const double fraction = static_cast<double>(random() % 100000u) / 100000.0;
      size = static_cast<size_t>(std::exp(fraction * std::log(29440.0)));
      size = std::clamp<size_t>(size, 1, 29440);
    }
    const bool urgent = random() % 3 == 0;
    plan.push_back({size, urgent, indexes[urgent ? 1 : 0]++});
  }
  return plan;
}

// A message's bytes: the first tells the stream and the low bits of its index, the rest follow
// from both, so a message out of place or put together wrongly cannot pass for the right one.
Bytes Content(const Planned& message) {
  Bytes bytes = Pattern(message.size, message.index * 2 + (message.urgent ? 1 : 0));
  bytes[0] = static_cast<uint8_t>((message.urgent ? 0x80 : 0) | (message.index & 0x7f));
  return bytes;
}

class ComRUDPFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComSetCompression(false);
    OpenTheAllocator();
  }
  void TearDown() override {
    for (ComHandle* handle : {a_, b_}) {
      if (handle != nullptr) ComAPIClose(handle);
    }
    ComSetCompression(true);
    EXPECT_TRUE(GlobalListHead().Empty());
    ForceLocalAddress(0);
  }

  void Step(FaultProxy& proxy) {
    clock_.Advance(kStep);
    Transmit(a_, kPacketsPerStep);
    Transmit(b_, kPacketsPerStep);
    proxy.Pump(clock_.Value());
    Collect(b_, &atB_);
    Collect(a_, &atA_);
  }

  static constexpr uint32_t kStep = 5;
  static constexpr int kPacketsPerStep = 24;
  const uint32_t kA = TestAddress(2);
  const uint32_t kB = TestAddress(3);
  const uint32_t kTowardA = TestAddress(4);
  const uint32_t kTowardB = TestAddress(5);
  TestClock clock_;
  ComHandle* a_ = nullptr;
  ComHandle* b_ = nullptr;
  std::vector<Bytes> atA_;
  std::vector<Bytes> atB_;
};

TEST_F(ComRUDPFaultTest, EveryMessageArrivesOnceWholeAndInOrderThroughLossReorderingAndDuplication) {
  FaultProxy proxy(2103, Faults{}, kA, kTowardA, kB, kTowardB);
  ASSERT_TRUE(proxy.Ready());
  a_ = OpenReliable("A", kA, kTowardB);
  b_ = OpenReliable("B", kB, kTowardA);
  ASSERT_NE(a_, nullptr);
  ASSERT_NE(b_, nullptr);

  const std::vector<Planned> plan = Plan(77, 2000);
  size_t queued = 0;
  uint32_t next[2] = {0, 0};
  std::vector<size_t> sendOrder[2];  // position in the plan of each stream's messages
  for (size_t i = 0; i < plan.size(); ++i) sendOrder[plan[i].urgent ? 1 : 0].push_back(i);
  size_t latestDelivered = 0;
  int overtakes = 0;
  size_t checked = 0;
  int steps = 0;
  for (; steps < 40000 && checked < plan.size(); ++steps) {
    while (queued < plan.size() && Queue(a_, Content(plan[queued]), plan[queued].urgent) > 0) ++queued;
    Step(proxy);
    for (; checked < atB_.size(); ++checked) {
      const Bytes& got = atB_[checked];
      ASSERT_FALSE(got.empty());
      const int stream = got[0] >> 7;
      ASSERT_LT(next[stream], sendOrder[stream].size()) << "more messages than were sent on stream " << stream;
      const size_t position = sendOrder[stream][next[stream]];
      ASSERT_EQ(got, Content(plan[position])) << "message " << checked << " is not stream " << stream << "'s next";
      ++next[stream];
      if (position < latestDelivered) ++overtakes;
      latestDelivered = std::max(latestDelivered, position);
    }
  }
  EXPECT_EQ(checked, plan.size()) << "after " << steps << " steps of " << kStep << " ms";
  std::printf("2000 messages in %d steps (%.1f s of link time)\n", steps, steps * kStep / 1000.0);
  EXPECT_EQ(next[0], sendOrder[0].size());
  EXPECT_EQ(next[1], sendOrder[1].size());
  EXPECT_GT(overtakes, 0) << "urgent messages overtake ordinary ones queued before them";
  EXPECT_TRUE(atA_.empty());

  // The proxy did what it was asked.
  const FaultProxy::Counts& counts = proxy.Tally();
  EXPECT_NEAR(static_cast<double>(counts.lost) / counts.received, 0.20, 0.02);
  EXPECT_NEAR(static_cast<double>(counts.duplicated) / counts.received, 0.02 * 0.8, 0.01);
  EXPECT_GT(static_cast<double>(counts.reordered) / counts.delivered, 0.05);

  // Everything is acknowledged in the end.
  for (int i = 0; i < 4000 && Record(a_).QueuedFragments() > 0; ++i) Step(proxy);
  EXPECT_EQ(Record(a_).QueuedFragments(), 0u);

  // The peer goes dark (what the proxy still holds leaves within its longest delay): each side's
  // link state tells the silence, which passes the entity library's 15 s in the end.
  proxy.Blackhole(true);
  const uint32_t dark = clock_.Value() + Faults{}.maxDelay;
  while (static_cast<int32_t>(clock_.Value() - dark) <= 15000) Step(proxy);
  for (ComHandle* side : {a_, b_}) {
    EXPECT_GT(LinkState(side), 15000);
    EXPECT_LE(LinkState(side), static_cast<int32_t>(clock_.Value() - dark + Faults{}.maxDelay));
  }
}

// A machine goes away and its close never arrives; it comes back from the same address with a new
// channel. The other side takes the new link once the old one has been silent longer than a live
// peer ever is, well before the entity library's 15 s would have dropped the session.
TEST_F(ComRUDPFaultTest, AMachineThatVanishedIsTakenBackOnceItsOldLinkIsSilentPastTheDeadPeerTime) {
  FaultProxy proxy(7, Faults{0.0, 0.0, 0.0, 0}, kA, kTowardA, kB, kTowardB);
  ASSERT_TRUE(proxy.Ready());
  a_ = OpenReliable("A", kA, kTowardB);
  b_ = OpenReliable("B", kB, kTowardA);
  ASSERT_NE(a_, nullptr);
  ASSERT_NE(b_, nullptr);
  ASSERT_GT(Queue(a_, Pattern(100, 1)), 0);
  for (int i = 0; i < 2000 && atB_.empty(); ++i) Step(proxy);
  ASSERT_EQ(atB_, std::vector<Bytes>{Pattern(100, 1)});

  proxy.Blackhole(true);
  ComAPIClose(a_);
  a_ = nullptr;
  Step(proxy);
  proxy.Blackhole(false);
  const uint32_t gone = clock_.Value();
  a_ = OpenReliable("A again", kA, kTowardB);
  ASSERT_NE(a_, nullptr);
  ASSERT_GT(Queue(a_, Pattern(200, 2)), 0);
  while (atB_.size() < 2 && clock_.Value() - gone < 20000) Step(proxy);
  ASSERT_EQ(atB_.size(), 2u);
  EXPECT_EQ(atB_[1], Pattern(200, 2));
  const uint32_t back = clock_.Value() - gone;
  EXPECT_GT(back, kComRUDPDeadPeer) << "not while the old link may still be alive";
  EXPECT_LT(back, 15000u);
  EXPECT_EQ(Record(b_).state, kRUDPConnected);
  EXPECT_GE(LinkState(b_), 0);
}

}  // namespace
