/*
 * Drives the message queue and the windows without showing any: each test creates hidden windows
 * whose procedures record what reaches them in global vectors. Messages are posted, which queues
 * them, or sent, which runs the procedure on the main thread and returns its answer even to
 * another thread. The tests then pump the queue by hand and compare the records. Since the queue
 * outlives a test, the fixture empties it before and after each one. The last tests cover the
 * packing of message parameters and the mapping of mouse points to a scaled content area.
 */
#include "platform/desktop/GameWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Time.h"
#include "platform/desktop/InputState.h"

namespace {

// Global because the window procedure is a plain function with no state of its own. Tests clear it
// when the messages of their set-up should not count.
std::vector<uint32_t> gSeen;

// Answers twice wParam, so that a test can tell that a send returned the procedure's own result:
// 21 gives 42.
intptr_t Recorder(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
  gSeen.push_back(message);
  return static_cast<intptr_t>(wParam) * 2;
}

class GameWindowTest : public ::testing::Test {
 protected:
  // The thread running the test becomes the main thread before any window exists. The queue and
  // the record are emptied before Create, so that what is recorded afterwards comes from the new
  // window.
  void SetUp() override {
    platform::SetMainThread();
    platform::FlushMessages();
    gSeen.clear();
    platform::WindowOptions options;
    options.visible = false;
    window_ = platform::Window::Create(options, Recorder);
  }
  void TearDown() override { platform::FlushMessages(); }
  std::unique_ptr<platform::Window> window_;
};

}  // namespace

TEST_F(GameWindowTest, CreationCallsTheProcedureWithCreate) {
  ASSERT_NE(window_, nullptr);
  // Nothing has been pumped yet, so the procedure was called from within Create.
  EXPECT_EQ(gSeen, std::vector<uint32_t>{platform::WM_CREATE});
}

TEST_F(GameWindowTest, PostedMessagesArriveInOrderFromAnyThreadUntilQuit) {
  gSeen.clear();
  std::thread poster([&] {
    for (uint32_t message = 1025; message < 1030; ++message) platform::PostMessage(window_.get(), message);
    // Posted after the five messages, so GetMessage hands those out first and only then returns
    // false, which ends the loop.
    platform::PostQuitMessage(7);
  });
  poster.join();
  platform::WindowMessage message;
  while (platform::GetMessage(message)) platform::DispatchMessage(message);
  EXPECT_EQ(gSeen, (std::vector<uint32_t>{1025, 1026, 1027, 1028, 1029}));
  EXPECT_EQ(platform::QuitCode(), 7);
}

TEST_F(GameWindowTest, SendFromAnotherThreadWaitsForTheMainThread) {
  intptr_t answer = 0;
  std::thread sender([&] {
    // Blocks until the main thread pumps the message. The loop below must therefore run before the
    // join, or the two threads would wait for each other. The quit is posted only once the answer
    // is there.
    answer = platform::SendMessage(window_.get(), 1077, 21);
    platform::PostQuitMessage(0);
  });
  platform::WindowMessage message;
  while (platform::GetMessage(message)) platform::DispatchMessage(message);
  sender.join();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(gSeen.back(), 1077u);
}

TEST_F(GameWindowTest, SendOnTheMainThreadCallsAtOnceAndPeekTakesWithoutWaiting) {
  EXPECT_EQ(platform::SendMessage(window_.get(), 1052, 5), 10);
  platform::WindowMessage message;
  // The direct call left nothing in the queue.
  EXPECT_FALSE(platform::PeekMessage(message));
  platform::PostMessage(window_.get(), 1040, 1);
  ASSERT_TRUE(platform::PeekMessage(message));
  EXPECT_EQ(message.message, 1040u);
  EXPECT_EQ(message.wParam, 1u);
}

TEST_F(GameWindowTest, SentMessagesAreAnsweredAfterTheLoopWhilePostedOnesStayQueued) {
  platform::PostMessage(window_.get(), 1027);
  gSeen.clear();
  std::atomic<intptr_t> answer{0};
  std::thread sender([&] { answer = platform::SendMessage(window_.get(), 1078, 4); });
  // The expected answer is 8, so 0 can serve as not answered yet. The value is atomic because it
  // is polled while the other thread writes it.
  while (answer.load() == 0) {
    platform::DispatchSentMessages();
    std::this_thread::yield();
  }
  sender.join();
  EXPECT_EQ(answer.load(), 8);
  // Message 1027 was queued first, yet it has not reached the procedure: only the sent one was
  // dispatched.
  EXPECT_EQ(gSeen, std::vector<uint32_t>{1078});
  platform::WindowMessage message;
  ASSERT_TRUE(platform::PeekMessage(message));
  EXPECT_EQ(message.message, 1027u);
}

TEST_F(GameWindowTest, MessagesForADestroyedWindowAreDropped) {
  platform::PostMessage(window_.get(), 1025);
  window_.reset();
  gSeen.clear();
  platform::WindowMessage message;
  // The message stays in the queue after its window has gone and is dropped only on dispatch. With
  // wParam 0 the recorder would answer 0 too, so it is the empty record that shows it was not
  // called.
  ASSERT_TRUE(platform::PeekMessage(message));
  EXPECT_EQ(platform::DispatchMessage(message), 0);
  EXPECT_TRUE(gSeen.empty());
}

TEST_F(GameWindowTest, CursorIsVisibleWhileTheCountIsNotNegative) {
  // ShowCursor returns the count after its change, so one is taken off to get the count before.
  // The four calls go up, down, down and up, leaving the count as it was found.
  const int start = platform::ShowCursor(true) - 1;
  EXPECT_EQ(platform::ShowCursor(false), start);
  EXPECT_EQ(platform::ShowCursor(false), start - 1);
  platform::ShowCursor(true);
}

namespace {
std::vector<uint32_t> gTimes;
// Asks for the time during the dispatch, when it is that of the message being handled.
intptr_t TimeRecorder(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) {
  gTimes.push_back(platform::GetMessageTime());
  return 0;
}
}  // namespace

TEST_F(GameWindowTest, EachMessageIsDispatchedWithTheTimeOfItsEvent) {
  platform::WindowOptions options;
  options.visible = false;
  auto window = platform::Window::Create(options, TimeRecorder);
  // Removes the time recorded for the window's creation, so that index 0 is the first posted
  // message.
  gTimes.clear();
  platform::PostMessageAt(window.get(), 1025, 0, 0, 4000);
  platform::PostMessageAt(window.get(), 1026, 0, 0, 3990);  // an earlier event queued later keeps its time
  const uint32_t before = platform::GetTickCount();
  platform::PostMessage(window.get(), 1027);
  platform::WindowMessage message;
  while (platform::PeekMessage(message)) platform::DispatchMessage(message);
  ASSERT_EQ(gTimes.size(), 3u);
  EXPECT_EQ(gTimes[0], 4000u);
  EXPECT_EQ(gTimes[1], 3990u);
  // The difference is unsigned, so it stays right even if the tick count wraps between the two
  // readings.
  EXPECT_LE(gTimes[2] - before, 1000u) << "a plain post is stamped now";
}

namespace {
std::vector<uint32_t> gModifiersSeen;
intptr_t ModifierRecorder(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) {
  gModifiersSeen.push_back(platform::GetModifierState());
  return 0;
}
}  // namespace

TEST_F(GameWindowTest, AMessagesInputStateHoldsWhileItIsDispatched) {
  platform::WindowOptions options;
  options.visible = false;
  auto window = platform::Window::Create(options, ModifierRecorder);
  gModifiersSeen.clear();
  // Starts with no modifier held, so the Shift recorded first can only come from the message.
  platform::SetModifierState(0);
  // Shift was held with the first key and let go by the second; a message without a state
  // leaves the state of the one before.
  platform::DispatchMessage({window.get(), platform::WM_KEYDOWN, 'B', 0, 100, platform::kModifierShift});
  platform::DispatchMessage({window.get(), 1025, 0, 0, 110});
  platform::DispatchMessage({window.get(), platform::WM_KEYDOWN, 'B', 0, 120, 0});
  EXPECT_EQ(gModifiersSeen, (std::vector<uint32_t>{platform::kModifierShift, platform::kModifierShift, 0}));
}

TEST(WindowMessageParameters, KeyAndPointParametersPackTheirFields) {
  // Right Ctrl (set-1 0x1D, extended), repeat 1, key up.
  const auto key = static_cast<uint32_t>(platform::KeyLParam(157, 1, true, true));
  EXPECT_EQ(key & 0xffff, 1u);
  // 157 is 0x9D, that is 0x1D with 0x80 added. The scan code field holds only 0x1D, and bit 24
  // carries the extended mark.
  EXPECT_EQ((key >> 16) & 0xff, 0x1du);
  EXPECT_EQ((key >> 24) & 1, 1u);
  EXPECT_EQ(key >> 30, 3u);
  const auto point = static_cast<uint32_t>(platform::PointLParam(-3, 700));
  // The low half holds x as a signed 16-bit number, so -3 is stored as 0xFFFD and needs the cast.
  // Its sign bits must not spill into y in the high half.
  EXPECT_EQ(static_cast<int16_t>(point & 0xffff), -3);
  EXPECT_EQ(point >> 16, 700u);
}

TEST_F(GameWindowTest, MousePointsMapThroughTheContentAreaBothWays) {
  ASSERT_NE(window_, nullptr);
  int x = 300, y = 400;
  window_->ToContent(x, y);
  EXPECT_EQ(x, 300) << "without a content area the window's own pixels";
  EXPECT_EQ(y, 400);
  // 1024 x 768 drawn 1280 x 960 from y 32 on a 1280 x 1024 screen.
  window_->SetContentArea(platform::Rect{0, 32, 1280, 992}, 1024, 768);
  // The scale is 1.25 both ways and y starts at 32, so (240, 893) gives 192 and 861 / 1.25 =
  // 688.8, cut to 688. Points outside the area are not clamped, and they round down: y 10 gives
  // -22 / 1.25 = -17.6, which becomes -18.
  const struct {
    int windowX, windowY, contentX, contentY;
  } points[] = {{0, 32, 0, 0},       {1279, 991, 1023, 767}, {640, 512, 512, 384}, {240, 893, 192, 688},
                {5, 10, 4, -18},     {100, 1000, 80, 774}};
  for (const auto& p : points) {
    x = p.windowX;
    y = p.windowY;
    window_->ToContent(x, y);
    EXPECT_EQ(x, p.contentX) << p.windowX << "," << p.windowY;
    EXPECT_EQ(y, p.contentY) << p.windowX << "," << p.windowY;
    // Back: a pixel of the window that shows the content's pixel, which maps to it again.
    window_->FromContent(x, y);
    // A content pixel covers one or two window pixels, so the way back may land on the neighbour
    // of the starting point. What must hold exactly is that it maps to the same content pixel
    // again.
    EXPECT_LE(std::abs(x - p.windowX), 1) << p.windowX << "," << p.windowY;
    EXPECT_LE(std::abs(y - p.windowY), 1) << p.windowX << "," << p.windowY;
    window_->ToContent(x, y);
    EXPECT_EQ(x, p.contentX);
    EXPECT_EQ(y, p.contentY);
  }
  // An empty area turns the mapping off, and points pass through unchanged.
  window_->SetContentArea(platform::Rect{}, 0, 0);
  x = 10;
  y = 20;
  window_->FromContent(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}
