// The start window's three start-mode buttons as the take-off countdown switches and enables
// them; a missing window or button is left alone.
#include "ui/screens/StartWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kButtons[] = {6019, 6016, 6017};

class StartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gMainHandler = &handler_;
    window_ = std::make_unique<C_Window>();
    window_->Setup(kStartWindowID, 0, 300, 200);
    for (const int32_t id : kButtons) {
      auto* button = new C_Button();
      button->Setup(id, C_TYPE_TOGGLE, 10, 10);
      ASSERT_TRUE(window_->AddControl(button));
    }
    ASSERT_EQ(handler_.AddWindow(window_.get(), 0), 1);
  }
  void TearDown() override {
    handler_.RemoveWindow(window_.get());
    gMainHandler = nullptr;
  }
  C_Base* Button(int32_t id) { return window_->FindControl(id); }

  C_Handler handler_;
  std::unique_ptr<C_Window> window_;
};

TEST_F(StartWindowTest, TheButtonsFollowTheCountdownWhileTheWindowIsListed) {
  EXPECT_FALSE(StartWindowShown());
  handler_.ShowWindow(window_.get());
  EXPECT_TRUE(StartWindowShown());
  // One mode on, the others off, as a waiting player's mode is shown.
  for (const int32_t chosen : kButtons) {
    for (const int32_t id : kButtons) SetStartButtonOn(id, id == chosen);
    for (const int32_t id : kButtons) EXPECT_EQ(Button(id)->GetState(), id == chosen ? 1 : 0) << chosen << " " << id;
  }
  EnableStartButton(6019, false);
  EXPECT_EQ(Button(6019)->GetFlags() & C_BIT_ENABLED, 0u);
  EnableStartButton(6019, true);
  EXPECT_NE(Button(6019)->GetFlags() & C_BIT_ENABLED, 0u);
  // A button the window lacks, or no handler at all, changes nothing.
  SetStartButtonOn(4242, true);
  gMainHandler = nullptr;
  EXPECT_FALSE(StartWindowShown());
  SetStartButtonOn(6017, true);
  EXPECT_EQ(Button(6017)->GetState(), 1);
  SetStartButtonOn(6017, false);
  EXPECT_EQ(Button(6017)->GetState(), 1);
}

}  // namespace
