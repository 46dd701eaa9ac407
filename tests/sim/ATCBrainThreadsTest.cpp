// The campaign books take-off places on its own thread while the sim loop runs the tower's
// passes: every reservation is kept, the queues stay whole and sorted. Run under scripts/tsan it
// also shows the two threads never touch a brain at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ATCTestWorld.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace atctest {
namespace {

using ATCThreadsTest = ATCWorldTest;

TEST_F(ATCThreadsTest, ReservationsFromTheCampaignsThreadDuringUpdatesAreAllKept) {
  ATCBrain* brain = CrossingRunways();
  constexpr uint32_t kReservations = 1500;
  // The flights booked for (a reservation of a flight that is gone would be dropped).
  std::vector<VU_ID> flights;
  for (uint32_t n = 1; n <= kReservations; ++n) flights.push_back(Add(kFlightUnit, 20, 20, 1)->Id());
  const VU_TIME ahead = gSimElapsedMs.load() + 600000;
  std::atomic<bool> done{false};
  std::thread campaign([&] {
    for (uint32_t n = 1; n <= kReservations; ++n) {
      const int end = brain->FindTakeoffRunway(true, 0.3f + static_cast<float>(n % 7));
      const VU_ID id = flights[n - 1];
      if (brain->FindQueueEntry(id) == nullptr) brain->AddToQueue(id, AtcStatus::noATC, end, ahead + (n * 7919u) % 100000u);
      ATCQueueEntry copy;
      EXPECT_TRUE(brain->CopyQueueEntry(id, &copy)) << n;
    }
    done = true;
  });
  int passes = 0;
  while (!done.load()) {
    brain->Update();
    ++passes;
  }
  campaign.join();
  EXPECT_GT(passes, 0);
  size_t total = 0;
  for (int r = 0; r < brain->GetRunwayCount(); ++r) {
    const std::vector<ATCQueueEntry> queue = brain->GetQueue(r);
    EXPECT_EQ(static_cast<int>(queue.size()), brain->GetRunway(r).EntryCount());
    for (size_t i = 1; i < queue.size(); ++i) EXPECT_LE(queue[i - 1].runwayTime, queue[i].runwayTime);
    total += queue.size();
  }
  EXPECT_EQ(total, kReservations);
  for (uint32_t n = 1; n <= kReservations; ++n) {
    ATCQueueEntry copy;
    EXPECT_TRUE(brain->CopyQueueEntry(flights[n - 1], &copy)) << n;
  }
  TakeNotBuiltYetTrace();
}

}  // namespace
}  // namespace atctest
