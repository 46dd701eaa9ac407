#include "platform/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

TEST(Event, AutoResetReleasesOneWaitThenClears) {
  platform::Event event;
  event.Set();
  EXPECT_TRUE(event.Wait(0));
  EXPECT_FALSE(event.Wait(0));
}

TEST(Event, ManualResetStaysSetUntilReset) {
  platform::Event event(true);
  event.Set();
  EXPECT_TRUE(event.Wait(0));
  EXPECT_TRUE(event.Wait(0));
  event.Reset();
  EXPECT_FALSE(event.Wait(0));
}

TEST(Event, TimedWaitEndsWithoutASetAndWakesOnASetFromAnotherThread) {
  platform::Event event;
  EXPECT_FALSE(event.Wait(20));
  std::thread setter([&] { event.Set(); });
  EXPECT_TRUE(event.Wait(platform::kInfinite));
  setter.join();
}

TEST(Event, WaitForAnyAnswersTheFirstSetEventAndTimesOut) {
  platform::Event first, second, manual(true);
  platform::Event* events[] = {&first, &second, &manual};
  EXPECT_EQ(platform::WaitForAnyEvent(events, 3, 10), -1);
  second.Set();
  manual.Set();
  EXPECT_EQ(platform::WaitForAnyEvent(events, 3, 0), 1);  // the auto-reset one is taken
  EXPECT_EQ(platform::WaitForAnyEvent(events, 3, 0), 2);
  EXPECT_EQ(platform::WaitForAnyEvent(events, 3, 0), 2);  // the manual one stays set
  manual.Reset();
  std::thread setter([&] { first.Set(); });
  EXPECT_EQ(platform::WaitForAnyEvent(events, 3, platform::kInfinite), 0);
  setter.join();
}

// A waiter that the set releases owns the event again at once: it may destroy it while the
// setting thread is still returning from the set.
TEST(Event, AReleasedWaiterMayDestroyTheEventAtOnce) {
  for (const bool manual : {false, true}) {
    for (int round = 0; round < 200; ++round) {
      auto event = std::make_unique<platform::Event>(manual);
      std::thread setter([raw = event.get()] { raw->Set(); });
      EXPECT_TRUE(event->Wait(10000));
      event.reset();
      setter.join();
    }
  }
}
