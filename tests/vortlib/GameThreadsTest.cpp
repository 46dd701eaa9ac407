// The game's two worker threads: started with their run flag set, stopped only once their
// procedure has returned, woken early from their sleep, and the campaign thread's priority.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/NamedCriticalSection.h"
#include "platform/Thread.h"
#include "vortlib/entities/GameThreads.h"

namespace {

std::atomic<int> gPasses{0};
std::atomic<bool> gReturned{false};

// A loop as the campaign's and the sim's: passes until the run flag goes, then a last piece of
// work after the loop that Stop must wait for.
template <bool (*ShouldRun)(), bool (*Sleep)(uint32_t)>
int Loop() {
  while (ShouldRun()) {
    ++gPasses;
    Sleep(1000);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gReturned = true;
  return 0;
}

class GameThreadsTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateThreadEvents();
    gPasses = 0;
    gReturned = false;
  }
  void TearDown() override { CloseThreadEvents(); }

  static void WaitForPasses(int passes) {
    for (int i = 0; i < 5000 && gPasses.load() < passes; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

}  // namespace

TEST_F(GameThreadsTest, StopReturnsOnlyAfterTheCampaignThreadHasEnded) {
  StartCampaignThread(&Loop<CampaignThreadShouldRun, CampaignThreadSleep>);
  EXPECT_TRUE(CampaignThreadShouldRun());
  EXPECT_NE(gCampaignThreadRecord.id.load(), 0u);
  EXPECT_EQ(platform::GetThreadPriority(gCampaignThreadRecord.id), platform::kThreadPriorityNormal);
  WaitForPasses(1);
  // A second start while it runs changes nothing.
  StartCampaignThread(&Loop<CampaignThreadShouldRun, CampaignThreadSleep>);
  LowerCampaignThreadPriority();
  EXPECT_EQ(platform::GetThreadPriority(gCampaignThreadRecord.id), platform::kThreadPriorityIdle);
  RestoreCampaignThreadPriority();
  EXPECT_EQ(platform::GetThreadPriority(gCampaignThreadRecord.id), platform::kThreadPriorityNormal);
  StopCampaignThread();
  EXPECT_TRUE(gReturned.load());
  EXPECT_FALSE(CampaignThreadShouldRun());
  EXPECT_EQ(gCampaignThreadRecord.id.load(), 0u);
  StopCampaignThread();  // stopping a stopped thread is harmless
}

TEST_F(GameThreadsTest, TheSimThreadStartsAndStopsTheSameWay) {
  StartSimThread(&Loop<SimThreadShouldRun, SimThreadSleep>);
  EXPECT_TRUE(SimThreadShouldRun());
  WaitForPasses(1);
  EXPECT_NE(gSimThreadRecord.id.load(), 0u);
  StopSimThread();
  EXPECT_TRUE(gReturned.load());
  EXPECT_EQ(gSimThreadRecord.id.load(), 0u);
}

TEST_F(GameThreadsTest, AWakeEndsASleepEarly) {
  StartCampaignThread(&Loop<CampaignThreadShouldRun, CampaignThreadSleep>);
  WaitForPasses(1);
  // Each pass sleeps a second; three wakes give three more passes long before that.
  for (int woken = 1; woken <= 3; ++woken) {
    const int before = gPasses.load();
    for (int i = 0; i < 5000 && gPasses.load() == before; ++i) {
      WakeCampaignThread();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(gPasses.load(), before) << woken;
  }
  StopCampaignThread();
}

// A wake sent while the thread works, before it sleeps, is kept: it ends the next sleep at once
// (a stop or a pause asked for during a long pass is not left waiting out the whole sleep); the
// sleep after that waits its time.
TEST_F(GameThreadsTest, AWakeSentBeforeTheSleepEndsIt) {
  const struct {
    const char* thread;
    void (*wake)();
    bool (*sleep)(uint32_t);
  } threads[] = {{"campaign", WakeCampaignThread, CampaignThreadSleep}, {"sim", WakeSimThread, SimThreadSleep}};
  for (const auto& t : threads) {
    t.wake();
    EXPECT_TRUE(t.sleep(10000)) << t.thread;
    EXPECT_FALSE(t.sleep(1)) << t.thread << ": one wake ends one sleep";
  }
}

TEST(GameThreadEvents, WithoutEventsASleepIsAPlainSleepAndAWakeDoesNothing) {
  CloseThreadEvents();
  WakeSimThread();
  EXPECT_FALSE(SimThreadSleep(1));
  EXPECT_FALSE(gSimThreadRecord.event);
  CreateThreadEvents();
  EXPECT_TRUE(gSimThreadRecord.event && gCampaignThreadRecord.event);
  CloseThreadEvents();
}
