#include "platform/desktop/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The tests run headless: a box answers at once.
TEST(MessageBox, HeadlessBoxesAnswerAtOnceWithTheirDefault) {
  ::unsetenv("CALIX_MESSAGEBOX_ANSWER");
  std::string seen;
  platform::SetMessageBoxObserver([&](std::string_view caption, std::string_view text) {
    seen = std::string(caption) + "|" + std::string(text);
  });
  using platform::MessageBoxAnswer;
  using platform::MessageBoxButtons;
  using platform::MessageBoxIcon;
  EXPECT_EQ(platform::ShowMessageBox("Caption", "Text", MessageBoxIcon::kError), MessageBoxAnswer::kOk);
  EXPECT_EQ(seen, "Caption|Text");
  EXPECT_EQ(platform::ShowMessageBox("Q", "?", MessageBoxIcon::kWarning, MessageBoxButtons::kYesNo, MessageBoxAnswer::kNo),
            MessageBoxAnswer::kNo);
  ::setenv("CALIX_MESSAGEBOX_ANSWER", "yes", 1);
  EXPECT_EQ(platform::ShowMessageBox("Q", "?", MessageBoxIcon::kWarning, MessageBoxButtons::kYesNo, MessageBoxAnswer::kNo),
            MessageBoxAnswer::kYes);
  ::unsetenv("CALIX_MESSAGEBOX_ANSWER");
  platform::SetMessageBoxObserver(nullptr);
}
