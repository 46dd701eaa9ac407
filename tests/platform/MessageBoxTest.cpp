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

TEST(MessageBox, LongTextsAreWrappedToTheLinesTheScreenHolds) {
  struct Case {
    const char* text;
    size_t columns;
    const char* wrapped;
  };
  const Case cases[] = {
      {"short text", 20, "short text"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"exactly nine", 12, "exactly nine"},
      {"a  b", 2, "a\nb"},
      // A path longer than a line breaks after a separator that fits, else where the line ends.
      {"in C:\\games\\calix\\data\\global.cfg now", 12, "in\nC:\\games\\\ncalix\\data\\\nglobal.cfg\nnow"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      // The text's own line breaks stay.
      {"first line\nsecond", 6, "first\nline\nsecond"},
      {"", 10, ""},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(platform::WrapMessageText(test.text, test.columns), test.wrapped) << test.text;
  }
}
