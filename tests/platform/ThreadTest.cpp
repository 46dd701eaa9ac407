/*
 * Compares the thread wrapper with what the kernel reports, then tries the awkward lifetimes: a
 * thread that destroys its own object, and a static one destroyed at exit.
 */
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Event.h"

TEST(Thread, CarriesItsKernelIdAndName) {
  std::atomic<platform::ThreadId> inside{0};
  std::string name;
  platform::Thread thread("Campaign Thread", [&] {
    inside = platform::CurrentThreadId();
    // Read from inside the thread, since its entry under /proc disappears when it ends. Linux
    // keeps at most 15 characters of a name, exactly the length of this one.
    std::ifstream comm("/proc/self/task/" + std::to_string(platform::CurrentThreadId()) + "/comm");
    std::getline(comm, name);
  });
  // Joining also makes the plain string written by the thread ready to read here.
  thread.Join();
  EXPECT_EQ(thread.Id(), inside.load());
  EXPECT_NE(thread.Id(), platform::CurrentThreadId());
  EXPECT_EQ(name, "Campaign Thread");
}

TEST(Thread, PriorityIsRecordedEvenWhenTheKernelRefusesARaise) {
  platform::Event done;
  // Waiting keeps the thread alive while its priority is changed from outside.
  platform::Thread thread("Idle", [&] { done.Wait(); });
  EXPECT_EQ(platform::GetThreadPriority(thread.Id()), platform::kThreadPriorityNormal);
  EXPECT_TRUE(platform::SetThreadPriority(thread.Id(), platform::kThreadPriorityIdle));
  EXPECT_EQ(platform::GetThreadPriority(thread.Id()), platform::kThreadPriorityIdle);
  // Raising back may be refused to an ordinary user; it never fails the caller.
  EXPECT_TRUE(platform::SetThreadPriority(thread.Id(), platform::kThreadPriorityNormal));
  EXPECT_EQ(platform::GetThreadPriority(thread.Id()), platform::kThreadPriorityNormal);
  done.Set();
}

TEST(Thread, AThreadEndingItsOwnObjectLetsItselfGo) {
  platform::Event ended;
  auto owner = std::make_unique<platform::Thread>();
  platform::Event made;
  *owner = platform::Thread("Owner", [&] {
    // Holds the body back until the assignment to *owner is complete; otherwise it could destroy
    // the object while it is being filled.
    made.Wait();
    owner.reset();
    ended.Set();
  });
  made.Set();
  EXPECT_TRUE(ended.Wait(10000));
}

TEST(Thread, AStaticThreadEndingAtExitAfterThePriorityTableEndsCleanly) {
  // This style runs the test binary afresh for the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Made before the first priority is recorded, so destroyed after that table at exit.
        static platform::Thread thread("Campaign Thread", [] {});
        platform::SetThreadPriority(platform::CurrentThreadId(), platform::kThreadPriorityNormal);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
