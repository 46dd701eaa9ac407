/*
 * Checks the way from raw key events to command calls. Keys delivers presses and releases to the
 * platform layer, and SimInputPoll then reads them, updates gKeyModifiers and calls what TheKeyMap
 * has bound, which the tests read from Calls(). Nothing reaches a command before a poll. The input
 * system has to be started before SimInputSetup, and focus, NumLock and held keys are platform
 * state shared by the tests.
 */
#include "sim/input/KeyboardReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "app/log/NotBuiltYet.h"
#include "platform/desktop/InputDevices.h"
#include "sim/input/Input.h"
#include "sim/input/KeyMap.h"
#include "sim/input/ScanCodes.h"

namespace {

constexpr int kDown = KeyState::down, kShift = KeyState::shift;

class KeyboardReaderTest : public InputTest {
 protected:
  KeyboardReaderTest() {
    platform::SetInputFocus(true);
    platform::SetNumLock(false);
    EXPECT_EQ(InitDirectInput(nullptr), 1);
    EXPECT_EQ(SimInputSetup(nullptr), 1);
  }
  ~KeyboardReaderTest() override {
    // Some tests end with a key still down, such as Scan::b after the focus test, so every code is
    // released before the next test starts.
    for (int key = 0; key < 256; ++key) platform::DeliverKeyboardEvent(static_cast<uint8_t>(key), false);
    platform::SetInputFocus(true);
    platform::SetNumLock(false);
  }
  static void Keys(const std::vector<std::pair<int, bool>>& keys) {
    for (const auto& [key, down] : keys) platform::DeliverKeyboardEvent(static_cast<uint8_t>(key), down);
  }
};

TEST_F(KeyboardReaderTest, EitherShiftKeyHoldsShiftUntilBothAreUp) {
  TheKeyMap.AddBinding(Scan::a, kShift, -1, 0, &Command<1>);
  TheKeyMap.AddBinding(Scan::a, 0, -1, 0, &Command<2>);
  // Right shift goes up while left shift is still held, so both the press and the release of the
  // key must still find the shifted binding.
  Keys({{Scan::leftShift, true}, {Scan::rightShift, true}, {Scan::rightShift, false}, {Scan::a, true}, {Scan::a, false}});
  SimInputPoll(1000);
  EXPECT_EQ(gKeyModifiers.shift, 1);
  Keys({{Scan::leftShift, false}, {Scan::a, true}});
  SimInputPoll(1010);
  // A release calls the command too, only without the kDown bit; the last press has no release yet
  // and gives a single call.
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{1, Scan::a, kShift | kDown, nullptr},
                                               {1, Scan::a, kShift, nullptr},
                                               {2, Scan::a, kDown, nullptr}}));
  EXPECT_EQ(gKeyModifiers.shift, 0);
}

TEST_F(KeyboardReaderTest, AKeypadKeyWrappedInShiftByNumLockKeepsTheShiftThePlayerHolds) {
  TheKeyMap.AddBinding(Scan::pad8, kShift, -1, 0, &Command<3>);
  platform::SetNumLock(true);
  // With NumLock on, the keyboard itself sends a shift release before the keypad key and a shift
  // press after it, though the player never let go.
  const std::vector<std::pair<int, bool>> wrapped = {
      {Scan::leftShift, false}, {Scan::pad8, true}, {Scan::pad8, false}, {Scan::leftShift, true}};
  Keys({{Scan::leftShift, true}});
  SimInputPoll(1000);
  Keys(wrapped);
  SimInputPoll(1010);
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{3, Scan::pad8, kShift | kDown, nullptr}, {3, Scan::pad8, kShift, nullptr}}));
  EXPECT_EQ(gKeyModifiers.shift, 1);

  Calls().clear();
  // 63 & ~1 is 62: only the lowest bit is cleared, and that bit turns this handling on. The key
  // then looks up a binding without shift, and there is none.
  g_nKeyboardFix = 63 & ~1;
  Keys(wrapped);
  SimInputPoll(1020);
  EXPECT_TRUE(Calls().empty()) << "without the fix the key arrives unshifted";
}

TEST_F(KeyboardReaderTest, LosingTheFocusDropsTheKeyboardUntilThePollTakesItBack) {
  TheKeyMap.AddBinding(Scan::b, 0, -1, 0, &Command<4>);
  Keys({{Scan::leftCtrl, true}});
  SimInputPoll(1000);
  EXPECT_EQ(gKeyModifiers.ctrl, 1);
  platform::SetInputFocus(false);
  // The Ctrl release is lost along with the focus, so the reader still counts Ctrl as held when
  // the keyboard comes back.
  Keys({{Scan::leftCtrl, false}, {Scan::b, true}});  // while another program has the focus
  SimInputPoll(1010);
  EXPECT_TRUE(Calls().empty());
  platform::SetInputFocus(true);
  SimInputPoll(1020);
  Keys({{Scan::b, false}, {Scan::b, true}});
  SimInputPoll(1030);
  EXPECT_EQ(gKeyModifiers.ctrl, 0) << "the stuck Ctrl is corrected from the keys down";
  // The key is pressed a second time because the first press may still meet the stale Ctrl; only
  // the last call is checked.
  Keys({{Scan::b, false}, {Scan::b, true}});
  SimInputPoll(1040);
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls().back(), (CommandCall{4, Scan::b, kDown, nullptr}));
}

TEST_F(KeyboardReaderTest, ThePollReadsTheMouseWhenItHasDataAndStepsItIdleOtherwise) {
  // Reading the mouse marks its activity time; the idle step leaves it.
  Program().simCursorTime = 0;
  SimInputPoll(1000);
  EXPECT_EQ(Program().simCursorTime.load(), 0u);
  platform::DeliverMouseMotion(5, -3);
  SimInputPoll(1010);
  EXPECT_NE(Program().simCursorTime.load(), 0u);
}

TEST_F(KeyboardReaderTest, TheSimInputIsActiveFromSetUpToRelease) {
  EXPECT_TRUE(SimInputActive());
  EXPECT_EQ(SimInputRelease(), 1);
  EXPECT_FALSE(SimInputActive());
  EXPECT_EQ(SimInputRelease(), 0) << "nothing left to release";
  Keys({{Scan::b, true}});
  SimInputPoll(1000);
  EXPECT_TRUE(Calls().empty());
}

TEST(SimInputSetup, NeedsTheInputSystem) {
  // This test has no fixture, and an earlier one may have left the input system running, so it is
  // shut down first.
  ExitDirectInput();
  EXPECT_EQ(SimInputSetup(nullptr), 0);
  EXPECT_FALSE(SimInputActive());
}

}  // namespace
