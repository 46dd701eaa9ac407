// What the time manager and the loader do before the renderers come: time-of-day callbacks kept
// in their slots, and loader requests run at once.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "graphics/render/Loader.h"
#include "graphics/render/TimeManager.h"

namespace {

// Checks the time manager's table of callbacks and the loader before either has anything to drive
// it. A registration is the pair of function and argument, and Callback adds one to the integer it
// is given, so a count left at zero shows that it was never run. TimeManager needs Setup before it
// accepts registrations, while the loader is used here without being set up and serves a request
// inside Enqueue.
void Callback(void* argument) { ++*static_cast<int*>(argument); }
void Other(void*) {}

class TimeManagerTest : public testing::Test {
 protected:
  void SetUp() override { clock_.Setup(2004, 135); }
  TimeManager clock_;
};

TEST_F(TimeManagerTest, RegistrationsTakeTheFirstFreeSlotAndAreKeptNotRun) {
  int a = 0, b = 0;
  clock_.RegisterTimeUpdateCB(&Callback, &a);
  clock_.RegisterTimeUpdateCB(&Callback, &b);
  EXPECT_EQ(clock_.RegisteredCount(), 2);
  // Both registrations use the same function, so the argument alone decides which one goes.
  clock_.ReleaseTimeUpdateCB(&Callback, &a);
  clock_.RegisterTimeUpdateCB(&Other, nullptr);
  EXPECT_TRUE(clock_.IsRegistered(&Other, nullptr));
  EXPECT_FALSE(clock_.IsRegistered(&Callback, &a));
  clock_.SetTime(3600000);
  clock_.CallAll();
  EXPECT_EQ(a + b, 0) << "the clock comes with the renderers";
  EXPECT_EQ(clock_.year, 2004);
  EXPECT_EQ(clock_.startDay, 135);
}

TEST_F(TimeManagerTest, ReleasingWithCompactKeepsTheOrder) {
  int a = 0, b = 0, c = 0;
  clock_.RegisterTimeUpdateCB(&Callback, &a);
  clock_.RegisterTimeUpdateCB(&Callback, &b);
  clock_.RegisterTimeUpdateCB(&Callback, &c);
  // Compacting moves the later entries down, so a, b, c becomes b, c.
  clock_.ReleaseTimeUpdateCB(&Callback, &a, true);
  EXPECT_EQ(clock_.SlotOf(&Callback, &b), 0);
  EXPECT_EQ(clock_.SlotOf(&Callback, &c), 1);
  clock_.ReleaseTimeUpdateCB(&Callback, &b, false);
  EXPECT_EQ(clock_.SlotOf(&Callback, &c), 1) << "without compact the slot stays empty";
  // The release without compacting left slot 0 empty, and a new registration fills it before any
  // slot after c.
  clock_.RegisterTimeUpdateCB(&Callback, &a);
  EXPECT_EQ(clock_.SlotOf(&Callback, &a), 0);
}

TEST_F(TimeManagerTest, The257thRegistrationIsLoggedAndChangesNothing) {
  // One integer for each slot and one more, so that all the pairs differ.
  int values[TimeManager::kSlots + 1] = {};
  for (int i = 0; i < TimeManager::kSlots; ++i) clock_.RegisterTimeUpdateCB(&Callback, &values[i]);
  // The capture starts once the table is full, so it sees only the refused registration.
  LogCapture log("graphics");
  clock_.RegisterTimeUpdateCB(&Callback, &values[TimeManager::kSlots]);
  EXPECT_EQ(log.Count("TimeManager::RegisterTimeUpdateCB - No more TOD callbacks available (max of 256 reached 1 times)!"),
            1);
  EXPECT_FALSE(clock_.IsRegistered(&Callback, &values[TimeManager::kSlots]));
  EXPECT_EQ(clock_.RegisteredCount(), TimeManager::kSlots);
}

TEST(TimeManagerNotSetUp, RegistersNothing) {
  TimeManager clock;
  int a = 0;
  clock.RegisterTimeUpdateCB(&Callback, &a);
  EXPECT_EQ(clock.RegisteredCount(), 0);
}

// The callback owns the request and frees it, so the caller must not touch it after Enqueue.
void Served(LoaderRequest* request) {
  ++*static_cast<int*>(request->parameter);
  delete request;
}

TEST(LoaderNotBuilt, ARequestRunsAtOnceOnTheCallersThread) {
  int served = 0;
  auto* request = new LoaderRequest();
  request->callback = &Served;
  request->parameter = &served;
  TheLoader.Enqueue(request);
  EXPECT_EQ(served, 1);
  EXPECT_FALSE(TheLoader.Cancel(&Served, &served, -1, 0)) << "it has run";
  TheLoader.WaitForIdle();
  TheLoader.Enqueue(new LoaderRequest());  // no callback: freed
}

}  // namespace
