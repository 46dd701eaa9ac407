// The message windows as the screens open them: which buttons show, what they call, the message
// wrapped into the window's client area, and the windows' absence handled.
#include "ui/screens/shared/MessageWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../TestFont.h"
#include "../../ToolkitFixture.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_Hash.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"

namespace {

// Each test opens a message window through the screens' functions and then inspects the real
// controls: their flags, callbacks, text and position. The two windows are built once per test,
// listed hidden in a handler that the functions reach through gMainHandler. Opening one shows it
// and sets up its buttons, and for the message window it also replaces the tagged text of the
// previous message. The fixture owns the windows and the handler only lists them, so they have to
// leave the handler before they are destroyed.
int gOkPresses = 0;
void OkCB(int32_t, int16_t, C_Base*) { ++gOkPresses; }
// The tests compare its address with what a button's GetCallback returns, so it needs no body.
void CancelCB(int32_t, int16_t, C_Base*) {}

// Window 19500 or 19550 as the scripts lay them out: a title, the buttons and client area 1 of
// 200 pixels for the message, listed hidden with a handler that runs no threads.
class MessageWindows : public testing::Test {
 protected:
  void SetUp() override {
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    gMainHandler = &handler;
    for (const int32_t id : {kMessageWindowID, kTwoButtonWindowID}) {
      auto* window = new C_Window();
      window->Setup(id, 0, 300, 200);
      window->SetFlagBitOff(C_BIT_REMOVE);
      window->SetClientArea(20, 40, 200, 120, 1);
      auto* title = new C_Text;
      title->Setup(5062, C_TYPE_NORMAL);
      window->AddControl(title);
      // 80001 is the close button, 19501 is OK and 19502 is Cancel. They start out enabled, so a
      // disabled or hidden button in a test is the work of the function that opened the window.
      for (const int32_t button : {80001, 19501, 19502}) {
        window->AddControl(new BoxControl(button, 10, 170, 40, 20, 0x00ff00, C_BIT_ENABLED | C_BIT_REMOVE));
      }
      handler.AddWindow(window, 0);
      // The fixture keeps ownership here; the handler was given the plain pointer.
      windows.emplace_back(window);
    }
  }
  void TearDown() override {
    // The windows are members declared after the handler and so are destroyed before it. Taking
    // them out first keeps the handler from holding pointers to windows that are gone.
    for (auto& window : windows) handler.RemoveWindow(window.get());
    gMainHandler = nullptr;
    gFontList = nullptr;
    // One test points this at a table on its own stack, and a failed ASSERT there would leave
    // before that test's own reset.
    gStringTable = nullptr;
  }
  C_Window* Window(int32_t id) { return handler.FindWindow(id); }
  static bool Visible(C_Base* control) { return (control->GetFlags() & C_BIT_INVISIBLE) == 0; }
  static bool Enabled(C_Base* control) { return (control->GetFlags() & C_BIT_ENABLED) != 0; }
  // Whether a window is shown is read from the flags the handler keeps for it, as opposed to the
  // control flags used by Visible and Enabled.
  bool Shown(int32_t id) { return (handler.GetWindowFlags(id) & C_BIT_ENABLED) != 0; }
  // The texts the message window's code added.
  std::vector<C_Text*> Messages(C_Window* window) {
    std::vector<C_Text*> texts;
    for (auto* entry = window->GetControlList(); entry != nullptr; entry = entry->next) {
      if (entry->control->GetUserNumber(kDynamicTagIndex) == DynamicControlTag) {
        // A tagged control that is not a text is kept as a null entry, so it still counts in the
        // size and the caller's null check finds it.
        texts.push_back(dynamic_cast<C_Text*>(entry->control));
      }
    }
    return texts;
  }

  C_FontList fonts;
  C_Handler handler;
  std::vector<std::unique_ptr<C_Window>> windows;
};

TEST_F(MessageWindows, ButtonsFollowTheCallbacksGivenAndTitle661HidesTheCloseButton) {
  struct Case {
    const char* what;
    int32_t title;
    C_CallbackFunction ok, cancel;
    bool closeShown, okShown, cancelShown;
  };
  // The cases share one window, so each has to undo the one before: the second hides Cancel, and
  // the third must show it again while hiding OK and the close button.
  const Case cases[] = {
      {"question", 243, OkCB, CancelCB, true, true, true},
      {"notice with OK only", 233, OkCB, nullptr, true, true, false},
      {"title 661: no close button", 661, nullptr, CancelCB, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    C_Window* window = UIMessageWindow(c.title, "Leave the game?", c.ok, c.cancel);
    ASSERT_EQ(window, Window(kMessageWindowID));
    EXPECT_TRUE(Shown(kMessageWindowID));
    EXPECT_EQ(handler.Windows().back(), window) << "brought to the front";
    EXPECT_EQ(Visible(window->FindControl(80001)), c.closeShown);
    C_Base* ok = window->FindControl(19501);
    C_Base* cancel = window->FindControl(19502);
    EXPECT_EQ(Visible(ok), c.okShown);
    EXPECT_EQ(Enabled(ok), c.okShown);
    // A button without a callback is hidden and disabled, so what callback it still holds is not
    // checked.
    if (c.ok != nullptr) {
      EXPECT_EQ(ok->GetCallback(), c.ok);
    }
    EXPECT_EQ(Visible(cancel), c.cancelShown);
    EXPECT_EQ(Enabled(cancel), c.cancelShown);
    if (c.cancel != nullptr) {
      EXPECT_EQ(cancel->GetCallback(), c.cancel);
    }
    // Hidden again so that the check for a shown window proves something in the next case.
    handler.HideWindow(window);
  }
}

TEST_F(MessageWindows, TheMessageWrapsInsideClientAreaOneAndReplacesTheLastOne) {
  UIMessageWindow(233, "First message", OkCB, nullptr);
  // 40 characters of 10 pixels do not fit the 200 pixels of the client area.
  const std::string longText = "AAAA BBBB CCCC DDDD EEEE FFFF GGGG HHHH IIII JJJJ";
  C_Window* window = UIMessageWindow(233, longText.c_str(), OkCB, nullptr);
  const std::vector<C_Text*> texts = Messages(window);
  // Both messages went to the same window, so a second tagged text would mean that the first had
  // stayed.
  ASSERT_EQ(texts.size(), 1u) << "the earlier message was removed";
  ASSERT_NE(texts[0], nullptr);
  EXPECT_STREQ(texts[0]->GetText(), longText.c_str());
  EXPECT_EQ(texts[0]->GetClient(), 1);
  EXPECT_EQ(texts[0]->GetW(), 200);
  // Four words with their spaces are 19 characters, or about 190 pixels, and a fifth would pass
  // 200. Ten words therefore need lines of four, four and two.
  EXPECT_GE(texts[0]->GetH(), 3 * kTestFontHeight) << "several lines";
  EXPECT_NE(texts[0]->GetFlags() & C_BIT_WORDWRAP, 0u);
}

TEST_F(MessageWindows, WrappedTextAdvancesThePosition) {
  C_Window* window = Window(kMessageWindowID);
  // The position is passed by pointer: the text is placed there, and on return it holds the place
  // where following text can go on.
  int16_t x = 10, y = 5;
  ASSERT_EQ(AddWrappedText(window, &x, &y, 0, 200, 0xffffff, "ABCD", 1, nullptr), 1);
  // Four characters of 10 pixels give a width of 41, one more than their sum, and a single line
  // leaves y alone.
  EXPECT_EQ(x, 10 + 41) << "one line: past its width";
  EXPECT_EQ(y, 5);
  x = 0;
  y = 0;
  ASSERT_EQ(AddWrappedText(window, &x, &y, 0, 60, 0xffffff, "ABCD EFGH IJKL", 1, nullptr), 1);
  // Two words with a space need about 90 pixels and only 60 are given, so each word takes its own
  // line. The position moves down two lines to the last one, and x goes to the full width of 60
  // rather than to the end of "IJKL".
  EXPECT_EQ(y, 2 * kTestFontHeight) << "at the last of three lines";
  EXPECT_EQ(x, 60);
  x = 190;
  y = 0;
  AddWrappedText(window, &x, &y, 0, 200, 0xffffff, "AB", 1, nullptr);
  // Starting at 190 with a limit of 200 leaves only 10 pixels, so the minimum of 50 applies.
  EXPECT_EQ(Messages(window).back()->GetW(), 50) << "never narrower than 50";
  // Without a window or without a text, nothing can be placed and the answer is 0.
  EXPECT_EQ(AddWrappedText(nullptr, &x, &y, 0, 200, 0, "AB", 1, nullptr), 0);
  EXPECT_EQ(AddWrappedText(window, &x, &y, 0, 200, 0, nullptr, 1, nullptr), 0);
}

TEST_F(MessageWindows, TextsByIdComeFromTheStringTable) {
  EXPECT_EQ(UIMessageWindowById(233, 244, OkCB, nullptr), nullptr) << "no string table";
  C_StringTable strings;
  strings.Setup(2000);
  strings.SetString(244, "Do you want to leave?");
  strings.SetString(248, "Are you sure?");
  gStringTable = &strings;
  C_Window* window = UIMessageWindowById(233, 244, OkCB, nullptr);
  ASSERT_NE(window, nullptr);
  // The at() call throws when the window holds no message, so a missing text fails the test
  // instead of reading past the vector.
  EXPECT_STREQ(Messages(window).at(0)->GetText(), "Do you want to leave?");
  UIConfirmMessage(233, OkCB, CancelCB);
  // The confirmation takes string 248 and opens in the same message window, so the pointer from
  // the earlier call still serves.
  EXPECT_STREQ(Messages(window).at(0)->GetText(), "Are you sure?");
  // The table is local to this test, so the global must let go of it before it is destroyed.
  gStringTable = nullptr;
}

TEST_F(MessageWindows, TheTwoButtonWindowKeepsAButtonWithoutCallbackVisibleButDisabled) {
  C_Window* window = UITwoButtonWindow(244, OkCB, nullptr);
  ASSERT_EQ(window, Window(kTwoButtonWindowID));
  EXPECT_TRUE(Shown(kTwoButtonWindowID));
  C_Base* ok = window->FindControl(19501);
  C_Base* cancel = window->FindControl(19502);
  EXPECT_TRUE(Enabled(ok));
  EXPECT_EQ(ok->GetCallback(), OkCB);
  EXPECT_TRUE(Visible(cancel));
  // This differs from the message window, where a button without a callback is hidden as well as
  // disabled.
  EXPECT_FALSE(Enabled(cancel));
  EXPECT_TRUE(Messages(window).empty());
}

TEST_F(MessageWindows, CloseParentWindowHidesThePressedButtonsWindowOnRelease) {
  C_Window* window = UITwoButtonWindow(244, OkCB, CloseParentWindowCB);
  C_Base* cancel = window->FindControl(19502);
  // The callback is called directly with a control of the window. It finds the window to hide from
  // that control, so the button need not really be clicked.
  CloseParentWindowCB(19502, C_TYPE_SELECT, cancel);
  EXPECT_TRUE(Shown(kTwoButtonWindowID)) << "only a release closes";
  CloseParentWindowCB(19502, C_TYPE_LMOUSEUP, cancel);
  EXPECT_FALSE(Shown(kTwoButtonWindowID));
  // A release without a control has no window to hide and must simply return.
  CloseParentWindowCB(19502, C_TYPE_LMOUSEUP, nullptr);
}

TEST_F(MessageWindows, MissingWindowsOpenNothing) {
  // Both windows are still listed here, so the null message alone keeps the window from opening.
  EXPECT_EQ(UIMessageWindow(233, nullptr, OkCB, nullptr), nullptr);
  // TearDown removes the same windows a second time, so RemoveWindow has to accept one that is no
  // longer listed.
  for (auto& window : windows) handler.RemoveWindow(window.get());
  EXPECT_EQ(UIMessageWindow(233, "text", OkCB, nullptr), nullptr);
  EXPECT_EQ(UITwoButtonWindow(244, OkCB, CancelCB), nullptr);
  // Without a handler there is nowhere to look for a window. TearDown is not affected, as it uses
  // the fixture's handler directly.
  gMainHandler = nullptr;
  EXPECT_EQ(UIMessageWindow(233, "text", OkCB, nullptr), nullptr);
}

}  // namespace
