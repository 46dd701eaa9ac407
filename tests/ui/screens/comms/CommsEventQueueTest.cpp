// The comms event queue: events added from other threads reach the menus' thread in order, with
// one drain message outstanding at a time.
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "app/GameFlowMessages.h"
#include "platform/desktop/GameWindow.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"

namespace {

// The tests take their messages straight from the queue with PeekMessage, so the window procedure
// has nothing to do.
intptr_t Ignore(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

class CommsEventQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::WindowOptions options;
    options.visible = false;
    window_ = platform::Window::Create(options, Ignore);
    ASSERT_NE(window_, nullptr);
    // Messages left by earlier tests would be counted as this test's own, so the queue is emptied
    // first.
    Drain();
  }
  void TearDown() override {
    // This also covers a test that stopped at a failed ASSERT before it deleted the global queue
    // itself.
    DeleteCommsEventQueue();
    Drain();
  }

  // The drain messages posted since the last call.
  int DrainMessages() {
    int count = 0;
    platform::WindowMessage message;
    // The loop empties the whole message queue and throws away other messages too; only the drain
    // messages are counted. A second call straight after therefore gives 0.
    while (platform::PeekMessage(message)) {
      if (message.message == GameFlow::kCommsEvents) ++count;
    }
    return count;
  }
  void Drain() { DrainMessages(); }

  static void AddFromAnotherThread(CommsEventQueue& queue, int first, int count) {
    std::thread adder([&queue, first, count] {
      for (int i = first; i < first + count; ++i) {
        // The number goes into the first id so that the order can be checked later, and the kind
        // runs from 1 to 5 and starts over: event 7 gets kind 1 + 7 % 5 = 3.
        queue.AddEvent(static_cast<int16_t>(1 + i % 5), VU_ID{static_cast<uint32_t>(i), 7}, VU_ID{9, 9});
      }
    });
    // Joining before the return means that all events are in the queue when the caller counts
    // messages, and that the captured reference outlives its use.
    adder.join();
  }

  std::unique_ptr<platform::Window> window_;
};

TEST_F(CommsEventQueueTest, TenEventsFromAnotherThreadPostOneMessageAndArriveInOrderAndAnEleventhPostsAgain) {
  CommsEventQueue queue(window_.get());
  AddFromAnotherThread(queue, 0, 10);
  EXPECT_EQ(DrainMessages(), 1);
  std::vector<std::pair<int16_t, uint32_t>> seen;
  // Walking until NextEvent gives null is what answers the drain message. Only after that does a
  // new event post again, which is why event 10 below brings one message and event 11, added
  // without another walk, brings none.
  for (CommsEvent* event = queue.Head(); event != nullptr; event = queue.NextEvent()) {
    seen.emplace_back(event->kind, event->first.num);
    EXPECT_EQ(event->second, (VU_ID{9, 9}));
  }
  ASSERT_EQ(seen.size(), 10u);
  for (uint32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(seen[i].second, i);
    EXPECT_EQ(seen[i].first, 1 + static_cast<int>(i) % 5);
  }
  EXPECT_EQ(DrainMessages(), 0);
  AddFromAnotherThread(queue, 10, 1);
  EXPECT_EQ(DrainMessages(), 1);
  AddFromAnotherThread(queue, 11, 1);
  EXPECT_EQ(DrainMessages(), 0);  // the first is still unanswered
}

TEST_F(CommsEventQueueTest, ProcessingHandlesEveryEventAndDropsThoseWhoseEntitiesAreGone) {
  ProcessCommsEvents();  // no queue yet: nothing
  UIComms comms;
  comms.Setup(window_.get(), "pilot");
  gCommsMgr = &comms;
  CreateCommsEventQueue();
  ASSERT_NE(gCommsQueue, nullptr);
  CommsEventQueue* made = gCommsQueue;
  CreateCommsEventQueue();
  EXPECT_EQ(gCommsQueue, made);  // one at most
  // The ids made by the helper, such as {3, 7}, name no entity in this test, so every event has to
  // be dropped without its entity being used.
  AddFromAnotherThread(*gCommsQueue, 0, 10);
  EXPECT_EQ(DrainMessages(), 1);
  ProcessCommsEvents();
  EXPECT_EQ(gCommsQueue->Head(), nullptr);
  AddFromAnotherThread(*gCommsQueue, 10, 1);
  EXPECT_EQ(DrainMessages(), 1);
  // Event 10 is still waiting here, so the queue is deleted while it is not empty.
  DeleteCommsEventQueue();
  EXPECT_EQ(gCommsQueue, nullptr);
  gCommsMgr = nullptr;
}

TEST_F(CommsEventQueueTest, TheGameScreensAreNotAskedToRedrawOutsideAGame) {
  RegisterCommsEventHooks();
  PostGameScreenRefresh();
  platform::WindowMessage message;
  bool posted = false;
  while (platform::PeekMessage(message)) {
    // The result is carried along with "posted ||" so that a later, unrelated message cannot wipe
    // out a match, and the loop still empties the queue.
    posted = posted || message.message == GameFlow::kDogfightRefresh || message.message == GameFlow::kRefreshFlightList30305 ||
             message.message == GameFlow::kRefreshFlightList6100;
  }
  EXPECT_FALSE(posted);
}

// The game screens' online-only buttons (the online commit 2000001, the games tab 20323, ...) are
// ready only while connected; the others are only redrawn.
TEST_F(CommsEventQueueTest, OnlineOnlyButtonsAreReadyOnlyWhileConnected) {
  C_Handler handler;
  handler.Setup(window_.get(), nullptr);
  C_Handler* const saved = gMainHandler;
  gMainHandler = &handler;
  auto* commit = new C_Window();
  commit->Setup(21883, 0, 400, 60);
  commit->SetFlagBitOff(C_BIT_REMOVE);
  for (const int32_t id : {2000000, 2000001, 20323}) {
    auto* button = new C_Button();
    button->Setup(id, C_TYPE_NORMAL, 0, 0);
    commit->AddControl(button);
  }
  handler.AddWindow(commit, 0);
  UIComms comms;
  UIComms* const savedComms = gCommsMgr;
  gCommsMgr = &comms;
  const auto ready = [&](int32_t id) { return commit->FindControl(id)->GetReady(); };
  // The offline commit is made ready before the first update, so the check at the end can tell
  // "left alone" from "switched off with the others".
  commit->FindControl(2000000)->SetReady(1);
  UpdateOnlineControls();
  EXPECT_EQ(ready(2000001), 0);
  EXPECT_EQ(ready(20323), 0);
  comms.CommsUp(1);
  UpdateOnlineControls();
  EXPECT_EQ(ready(2000001), 1);
  EXPECT_EQ(ready(20323), 1);
  comms.CommsUp(0);
  UpdateOnlineControls();
  EXPECT_EQ(ready(2000000), 1) << "the offline commit is not touched";
  gCommsMgr = savedComms;
  // The window leaves the handler before it is deleted, and the saved globals are put back because
  // the handler and the comms object here are local to the test.
  handler.RemoveWindow(commit);
  delete commit;
  gMainHandler = saved;
}

}  // namespace
