#include "platform/Event.h"

#include <gtest/gtest.h>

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
