/*
 * Tests a named recursive lock that records its owner and depth, and that can raise the priority
 * of the campaign thread while another thread waits for it. The contention helper arranges the
 * blocked state with two events and two threads and returns what it saw, for the tests to judge
 * with the fix switched on or off. The flag, the campaign thread's record and the debug sink are
 * global, so they are put back after use.
 */
#include "app/NamedCriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "platform/DebugOutput.h"
#include "platform/Event.h"
#include "platform/Thread.h"
#include "platform/Time.h"

TEST(NamedCriticalSection, RecordsOwnerAndDepth) {
  NamedCriticalSection* lock = CreateNamedCriticalSection("campCritical");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->name, "campCritical");
  // A lock that was never held and one that was released have different owner values; the second
  // is checked after the last leave.
  EXPECT_EQ(lock->owner.load(), NamedCriticalSection::kOwnerNone);
  EnterNamedCriticalSection(lock);
  EnterNamedCriticalSection(lock);
  EXPECT_EQ(lock->count.load(), 2);
  EXPECT_EQ(lock->owner.load(), platform::CurrentThreadId());
  LeaveNamedCriticalSection(lock);
  // Two enters need two leaves before the depth is 0 again and the owner is cleared.
  LeaveNamedCriticalSection(lock);
  EXPECT_EQ(lock->count.load(), 0);
  EXPECT_EQ(lock->owner.load(), NamedCriticalSection::kOwnerReleased);
  DestroyNamedCriticalSection(lock);
  // None is accepted everywhere.
  EnterNamedCriticalSection(nullptr);
  LeaveNamedCriticalSection(nullptr);
  DestroyNamedCriticalSection(nullptr);
}

namespace {

// Runs `waiter` on a second thread while a "campaign thread" at idle priority holds the lock;
// returns the campaign thread's priority seen while the waiter was blocked, and the debug texts.
struct Contention {
  int priorityWhileWaiting = 0;
  int priorityAfter = 0;
  std::vector<std::string> debugTexts;
};

Contention ContendWithTheCampaignThread(NamedCriticalSection* lock) {
  Contention result;
  std::mutex textsMutex;
  platform::SetDebugOutputSink([&](std::string_view text) {
    // Debug text may come from a thread other than this one, so the vector is guarded.
    std::lock_guard guard(textsMutex);
    result.debugTexts.emplace_back(text);
  });
  platform::Event held, release;
  platform::Thread campaign("Campaign Thread", [&] {
    EnterNamedCriticalSection(lock);
    held.Set();
    release.Wait();
    LeaveNamedCriticalSection(lock);
  });
  // The lock recognises the campaign thread by this id, so it is set before the waiter can block.
  gCampaignThreadRecord.id = campaign.Id();
  platform::SetThreadPriority(campaign.Id(), platform::kThreadPriorityIdle);
  // Without this wait the waiter might take the lock first, and there would be no contention to
  // observe.
  held.Wait();

  std::atomic<bool> entered{false};
  platform::Thread waiter("Waiter", [&] {
    EnterNamedCriticalSection(lock);
    entered = true;
    LeaveNamedCriticalSection(lock);
  });
  // Give the waiter time to block on the lock, then look at the campaign thread.
  platform::Sleep(50);
  result.priorityWhileWaiting = platform::GetThreadPriority(campaign.Id());
  release.Set();
  // Joining here ensures that the waiter has had the lock before the campaign thread's priority is
  // read again.
  waiter.Join();
  EXPECT_TRUE(entered);
  result.priorityAfter = platform::GetThreadPriority(campaign.Id());
  campaign.Join();
  gCampaignThreadRecord.id = 0;
  // The sink refers to locals of this function and must be removed before they go.
  platform::SetDebugOutputSink(nullptr);
  return result;
}

}  // namespace

TEST(NamedCriticalSection, AWaiterLiftsTheCampaignThreadUntilItHasTheLock) {
  g_bCampaignThreadFix = true;
  NamedCriticalSection* lock = CreateNamedCriticalSection("campCritical");
  const Contention seen = ContendWithTheCampaignThread(lock);
  EXPECT_EQ(seen.priorityWhileWaiting, platform::kThreadPriorityNormal);
  EXPECT_EQ(seen.priorityAfter, platform::kThreadPriorityIdle);
  ASSERT_EQ(seen.debugTexts.size(), 1u);
  // The idle priority appears in the text as its number, -15.
  EXPECT_NE(seen.debugTexts[0].find("Temporarely raising the campaign thread priority from -15 to priority "
                                    "THREAD_PRIORITY_NORMAL so thread"),
            std::string::npos);
  EXPECT_NE(seen.debugTexts[0].find("can gain the critical section campCritical faster"), std::string::npos);
  DestroyNamedCriticalSection(lock);
}

TEST(NamedCriticalSection, WithoutTheFixNoPriorityChanges) {
  g_bCampaignThreadFix = false;
  NamedCriticalSection* lock = CreateNamedCriticalSection("FLOTCritical");
  const Contention seen = ContendWithTheCampaignThread(lock);
  EXPECT_EQ(seen.priorityWhileWaiting, platform::kThreadPriorityIdle);
  EXPECT_TRUE(seen.debugTexts.empty());
  DestroyNamedCriticalSection(lock);
  g_bCampaignThreadFix = true;
}

TEST(NamedCriticalSection, ReenteringALockItHoldsLeavesTheCampaignThreadAlone) {
  g_bCampaignThreadFix = true;
  NamedCriticalSection* lock = CreateNamedCriticalSection("Vu");
  platform::Thread campaign("Campaign Thread", [&] {
    // The thread records its own id before the first enter, so the lock can know it as the
    // campaign thread. The second enter finds the lock held by the caller itself, which is no wait
    // and must not raise the priority.
    gCampaignThreadRecord.id = platform::CurrentThreadId();
    platform::SetThreadPriority(platform::CurrentThreadId(), platform::kThreadPriorityIdle);
    EnterNamedCriticalSection(lock);
    EnterNamedCriticalSection(lock);
    EXPECT_EQ(platform::GetThreadPriority(platform::CurrentThreadId()), platform::kThreadPriorityIdle);
    LeaveNamedCriticalSection(lock);
    LeaveNamedCriticalSection(lock);
  });
  campaign.Join();
  gCampaignThreadRecord.id = 0;
  DestroyNamedCriticalSection(lock);
}
