// Set-up errors: logged always, shown in a box only on the main thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "app/ErrorBox.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/MessageBox.h"

namespace {

// Holds its own strings, since the observer is handed just views.
struct Shown {
  std::string caption, text;
};

class ErrorBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes the thread that runs the test bodies the main one, so a ShowErrorBox call there opens
    // a box.
    platform::SetMainThread();
    platform::SetMessageBoxObserver([this](std::string_view caption, std::string_view text) {
      shown_.push_back({std::string(caption), std::string(text)});
    });
  }
  // The observer captures the fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { platform::SetMessageBoxObserver(nullptr); }

  std::vector<Shown> shown_;
};

TEST_F(ErrorBoxTest, MainThreadShowsAndLogsTheText) {
  LogCapture log;
  ShowErrorBox("%s digi.w: Invalid digi mode %d\n", "F-16", 7);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].caption, "ERROR");
  // The box keeps the trailing line end of the text; the log line is looked for without it.
  EXPECT_EQ(shown_[0].text, "F-16 digi.w: Invalid digi mode 7\n");
  EXPECT_EQ(log.Count("ERROR: F-16 digi.w: Invalid digi mode 7"), 1);
}

TEST_F(ErrorBoxTest, OtherThreadsOnlyLog) {
  LogCapture log;
  std::thread sim([] { ShowErrorBox("No Function Table File\n"); });
  // Joining first means that shown_ and the log are read when the other thread has finished with
  // them.
  sim.join();
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(log.Count("ERROR: No Function Table File"), 1);
}

TEST_F(ErrorBoxTest, LongTextIsCutAt1023Characters) {
  const std::string longText(3000, 'x');
  ShowErrorBox("%s", longText.c_str());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, std::string(1023, 'x'));
}

}  // namespace
