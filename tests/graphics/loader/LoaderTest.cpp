// The background loader: requests served in order on its own thread, the pause handshake,
// cancelling, waiting for idle, and clean-up with requests left in the queue. Requests that are
// dropped must be freed: the leak checker of the sanitizer build fails the run otherwise.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "graphics/loader/Loader.h"
#include "platform/Thread.h"
#include "platform/Time.h"

namespace {

// What the requests saw: their numbers in the order they ran, and the threads they ran on.
struct Served {
  std::mutex lock;
  std::vector<int> order;
  std::vector<platform::ThreadId> threads;
};

void Record(LoaderRequest* request) {
  auto* served = static_cast<Served*>(request->parameter);
  {
    std::lock_guard guard(served->lock);
    served->order.push_back(request->offset);
    served->threads.push_back(platform::CurrentThreadId());
  }
  delete request;
}

// Holds the loader thread until released.
std::atomic<bool> gHold{false};
std::atomic<bool> gHeld{false};
void Hold(LoaderRequest* request) {
  gHeld = true;
  while (gHold.load()) platform::Sleep(1);
  delete request;
}

LoaderRequest* Make(LoaderCallback callback, void* parameter, int offset, int file = -1) {
  auto* request = new LoaderRequest();
  request->callback = callback;
  request->parameter = parameter;
  request->offset = offset;
  request->file = file;
  return request;
}

// Waits (bounded) until the condition holds.
template <class Condition>
bool Eventually(Condition condition, int milliseconds = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::Sleep(1);
  }
  return true;
}

class LoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    gHold = false;
    gHeld = false;
    loader_.Setup();
  }
  void TearDown() override {
    gHold = false;
    loader_.Cleanup();
  }
  // Queues a request that keeps the thread busy until gHold is cleared, and waits until it runs.
  void Occupy() {
    gHold = true;
    gHeld = false;
    loader_.Enqueue(Make(&Hold, nullptr, 0));
    ASSERT_TRUE(Eventually([] { return gHeld.load(); }));
  }

  Loader loader_;
  Served served_;
};

TEST_F(LoaderTest, WaitForIdleRightAfterSetupReturnsAtOnce) {
  EXPECT_TRUE(loader_.Idle());
  const uint32_t start = platform::GetTickCount();
  loader_.WaitForIdle();
  EXPECT_LT(platform::GetTickCount() - start, 50u);
}

TEST_F(LoaderTest, RequestsRunInOrderOnTheLoaderThread) {
  for (int i = 0; i < 50; ++i) loader_.Enqueue(Make(&Record, &served_, i));
  loader_.WaitForIdle();
  ASSERT_EQ(served_.order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(served_.order[static_cast<size_t>(i)], i);
  for (const platform::ThreadId id : served_.threads) EXPECT_NE(id, platform::CurrentThreadId());
  EXPECT_TRUE(loader_.Idle());
  EXPECT_EQ(loader_.QueuedCount(), 0);
}

TEST_F(LoaderTest, IdleIsClearedUntilTheLastRequestHasRun) {
  Occupy();
  loader_.Enqueue(Make(&Record, &served_, 7));
  EXPECT_FALSE(loader_.Idle());
  gHold = false;
  loader_.WaitForIdle();
  EXPECT_EQ(served_.order, (std::vector<int>{7}));
}

TEST_F(LoaderTest, APausedLoaderKeepsItsRequestsUntilResumed) {
  loader_.SetPaused(true);
  // The waiting thread may acknowledge before this thread looks again.
  EXPECT_NE(loader_.PausedState(), Loader::kRunning);
  ASSERT_TRUE(Eventually([&] { return loader_.PausedState() == Loader::kPaused; })) << "the thread acknowledges";
  loader_.Enqueue(Make(&Record, &served_, 1));
  loader_.Enqueue(Make(&Record, &served_, 2));
  platform::Sleep(100);
  EXPECT_TRUE(served_.order.empty());
  EXPECT_EQ(loader_.QueuedCount(), 2);
  loader_.SetPaused(true);
  EXPECT_EQ(loader_.PausedState(), Loader::kPaused) << "a second pause changes nothing";
  loader_.SetPaused(false);
  EXPECT_EQ(loader_.PausedState(), Loader::kRunning);
  loader_.Enqueue(Make(&Record, &served_, 3));  // the next wake-up
  loader_.WaitForIdle();
  EXPECT_EQ(served_.order, (std::vector<int>{1, 2, 3}));
}

TEST_F(LoaderTest, CancelRemovesAndFreesTheFirstMatchOnly) {
  Occupy();
  int a = 0, b = 0;
  loader_.Enqueue(Make(&Record, &served_, 1, 10));
  loader_.Enqueue(Make(&Record, &served_, 2, 10));
  loader_.Enqueue(Make(&Record, &served_, 2, 10));
  struct Case {
    LoaderCallback callback;
    void* parameter;
    int file, offset;
    bool found;
  };
  const Case cases[] = {
      {&Record, &served_, 10, 2, true},   // the first of the two matches
      {&Record, &served_, 11, 1, false},  // another file
      {&Record, &a, 10, 1, false},        // another parameter
      {&Hold, &served_, 10, 1, false},    // another callback
      {&Record, &b, 10, 9, false},
  };
  for (const Case& c : cases) EXPECT_EQ(loader_.Cancel(c.callback, c.parameter, c.file, c.offset), c.found);
  EXPECT_EQ(loader_.QueuedCount(), 2);
  gHold = false;
  loader_.WaitForIdle();
  EXPECT_EQ(served_.order, (std::vector<int>{1, 2}));
  EXPECT_FALSE(loader_.Cancel(&Record, &served_, 10, 1)) << "it has run";
}

TEST_F(LoaderTest, CleanupFreesQueuedRequestsWithoutRunningThem) {
  Occupy();
  for (int i = 0; i < 5; ++i) loader_.Enqueue(Make(&Record, &served_, i));
  std::thread release([] {
    platform::Sleep(50);
    gHold = false;
  });
  loader_.Cleanup();
  release.join();
  EXPECT_TRUE(loader_.Stopped());
  EXPECT_TRUE(served_.order.empty());
  EXPECT_EQ(loader_.QueuedCount(), 0);
  loader_.Enqueue(Make(&Record, &served_, 9));  // while stopping: freed, not run
  EXPECT_TRUE(served_.order.empty());
  EXPECT_EQ(loader_.QueuedCount(), 0);
}

TEST_F(LoaderTest, RequestsFromManyThreadsAreEachServedOnce) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) loader_.Enqueue(Make(&Record, &served_, t * 1000 + i));
    });
  }
  for (auto& thread : threads) thread.join();
  loader_.WaitForIdle();
  ASSERT_EQ(served_.order.size(), 400u);
  // Each thread's requests keep their order.
  int last[4] = {-1, -1, -1, -1};
  for (const int n : served_.order) {
    EXPECT_GT(n % 1000, last[n / 1000]);
    last[n / 1000] = n % 1000;
  }
}

TEST(LoaderWithoutThread, ARequestRunsAtOnceOnTheCallersThread) {
  Loader loader;
  Served served;
  loader.Enqueue(Make(&Record, &served, 4));
  EXPECT_EQ(served.order, (std::vector<int>{4}));
  EXPECT_EQ(served.threads, (std::vector<platform::ThreadId>{platform::CurrentThreadId()}));
  EXPECT_FALSE(loader.Cancel(&Record, &served, -1, 4));
  loader.WaitForIdle();
  loader.Enqueue(new LoaderRequest());  // no callback: freed
}

}  // namespace
