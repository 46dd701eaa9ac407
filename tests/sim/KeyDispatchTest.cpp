/*
 * Sends key events through DispatchKeyEvent and checks which commands run, with which key, state
 * and cockpit button. The bindings stand in TheKeyMap; the numbered commands record themselves in
 * Calls(), while effects such as a closed menu or a pressed button appear in Hooks().log.
 * PendingKeyCombo links one event to the next: it holds the first stroke of a two-stroke
 * combination, or a special value while text or a number is being entered. What a key does
 * therefore depends on the events before it.
 */
#include "sim/input/KeyDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/KeyEntryLine.h"
#include "sim/input/KeyMap.h"
#include "sim/input/ScanCodes.h"

namespace {

constexpr int kDown = KeyState::down;
// A state is a mask of these modifier bits and the down bit; without the down bit the event is a
// release.
constexpr int kShift = KeyState::shift, kCtrl = KeyState::ctrl, kAlt = KeyState::alt;

struct Event {
  int key;
  int state;
};

class KeyDispatchTest : public InputTest {
 protected:
  KeyDispatchTest() {
    // A is bound three times with different modifiers and command numbers, so a wrong match shows
    // up as a wrong number.
    TheKeyMap.AddBinding(Scan::a, 0, -1, 0, &Command<1>);
    TheKeyMap.AddBinding(Scan::a, kShift, -1, 0, &Command<2>);
    TheKeyMap.AddBinding(Scan::a, kCtrl | kAlt, -1, 0, &Command<3>);
    TheKeyMap.AddBinding(Scan::b, 0, -1, 0, &Command<4>);
    // Binding Alt-C to CommandsSetKeyCombo makes it a first stroke: the command stores the key and
    // its modifiers in PendingKeyCombo.
    TheKeyMap.AddBinding(Scan::c, kAlt, -1, 0, &CommandsSetKeyCombo);
    // KeyComboValue packs the modifiers of the second stroke with the key and modifiers of the
    // first, here plain F after Alt-C. F alone is bound as well, to command 6, so a test can tell
    // which binding a release ends.
    TheKeyMap.AddBinding(Scan::f, KeyComboValue(0, Scan::c, kAlt), -1, 0, &Command<5>);
    TheKeyMap.AddBinding(Scan::f, 0, -1, 0, &Command<6>);
  }
  static void Send(const std::vector<Event>& events) {
    for (const Event& e : events) DispatchKeyEvent(e.key, e.state);
  }
};

TEST_F(KeyDispatchTest, KeysAndModifiersReachTheirCommands) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<CommandCall> calls;
    KeyCombo pendingAfter = kNoKeyCombo;
  };
  // In the two-stroke case the release of Alt-C leaves the stroke pending and F down runs command
  // 5. The release of F must go to 5 again, although looking up plain F at that moment would give
  // 6.
  const Case cases[] = {
      {"single key down and up", {{Scan::a, kDown}, {Scan::a, 0}}, {{1, Scan::a, kDown, nullptr}, {1, Scan::a, 0, nullptr}}},
      {"shift", {{Scan::a, kShift | kDown}}, {{2, Scan::a, kShift | kDown, nullptr}}},
      {"ctrl and alt", {{Scan::a, kCtrl | kAlt | kDown}}, {{3, Scan::a, kCtrl | kAlt | kDown, nullptr}}},
      {"unbound modifiers", {{Scan::a, kCtrl | kDown}}, {}},
      {"unbound key", {{Scan::z, kDown}}, {}},
      {"first stroke only", {{Scan::c, kAlt | kDown}}, {}, KeyCombo{Scan::c, kAlt}},
      {"two strokes; the second's release ends the combination's command, not its single binding",
       {{Scan::c, kAlt | kDown}, {Scan::c, kAlt}, {Scan::f, kDown}, {Scan::f, 0}},
       {{5, Scan::f, kDown, nullptr}, {5, Scan::f, 0, nullptr}}},
      {"Shift let go before the key: the release still ends the Shift binding",
       {{Scan::a, kShift | kDown}, {Scan::a, 0}},
       {{2, Scan::a, kShift | kDown, nullptr}, {2, Scan::a, 0, nullptr}}},
      {"Shift pressed while the key is held: the release ends the plain binding",
       {{Scan::a, kDown}, {Scan::a, kShift}},
       {{1, Scan::a, kDown, nullptr}, {1, Scan::a, kShift, nullptr}}},
      {"a release whose press was not seen finds the binding of its modifiers",
       {{Scan::b, 0}},
       {{4, Scan::b, 0, nullptr}}},
      {"a second stroke without a combination acts alone",
       {{Scan::c, kAlt | kDown}, {Scan::b, kDown}},
       {{4, Scan::b, kDown, nullptr}}},
      {"the combination needs the first stroke's modifiers",
       {{Scan::c, kAlt | kDown}, {Scan::f, kAlt | kDown}},
       {}},
  };
  for (const Case& c : cases) {
    Calls().clear();
    // The case with only a first stroke leaves Alt-C pending; without this reset the next case
    // would start in the middle of a combination.
    PendingKeyCombo = kNoKeyCombo;
    Send(c.events);
    EXPECT_EQ(Calls(), c.calls) << c.name;
    EXPECT_EQ(PendingKeyCombo, c.pendingAfter) << c.name;
  }
}

TEST_F(KeyDispatchTest, EscapeWithAPendingStrokeClearsItAndClosesTheRadioMenu) {
  Send({{Scan::c, kAlt | kDown}, {Scan::escape, kDown}});
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
  EXPECT_EQ(Hooks().log, std::vector<std::string>{"close"});
  Hooks().log.clear();
  // 63 & ~8 is 55, so just this one bit is off. The case table above sends the same two strokes
  // and gets command 4; here B only ends the combination and no command runs.
  g_nKeyboardFix = 63 & ~8;
  Send({{Scan::c, kAlt | kDown}, {Scan::b, kDown}});
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
  EXPECT_EQ(Hooks().log, std::vector<std::string>{"close"}) << "without bit 8 any other key closes the menu";
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{}));
}

TEST_F(KeyDispatchTest, AnOpenRadioMenuTakesItsKeysAsSecondStrokes) {
  // Stands for a key pressed without modifiers after plain W. W itself is not sent in this test:
  // the open menu supplies it as the first stroke.
  const int32_t afterW = KeyComboValue(0, Scan::w, 0);
  TheKeyMap.AddBinding(Scan::key1, afterW, -1, 0, &Command<7>);
  TheKeyMap.AddBinding(Scan::tab, afterW, -1, 0, &OTWRadioMenuStep);
  Hooks().radioMenuOpen = true;
  Hooks().radioMenuKey = KeyCombo{Scan::w, 0};
  // The key map binds Tab to OTWRadioMenuStep itself, yet the call is recorded as number 8,
  // because the callback registered for the command's id takes it.
  RegisterKeyCommand(KeyCommandId::OTWRadioMenuStep, &Command<8>);

  Send({{Scan::tab, kDown}});
  RegisterKeyCommand(KeyCommandId::OTWRadioMenuStep, nullptr);
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{8, Scan::tab, kDown, nullptr}}));
  EXPECT_EQ(PendingKeyCombo, (KeyCombo{Scan::w, 0})) << "a kept command keeps the menu's stroke";
  Calls().clear();

  Send({{Scan::key1, kDown}});
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{7, Scan::key1, kDown, nullptr}}));
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);

  Calls().clear();
  // A has no binding after W, so its single binding runs, and the stroke of the menu must not stay
  // behind although the menu is still open.
  Send({{Scan::a, kDown}});
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{1, Scan::a, kDown, nullptr}})) << "other keys act alone";
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
}

TEST_F(KeyDispatchTest, AScreenShotUnderTheRadioMenuLeavesNoStrokePending) {
  const int32_t afterW = KeyComboValue(0, Scan::w, 0);
  TheKeyMap.AddBinding(Scan::printScreen, afterW, -1, 0, &ScreenShot);
  // Print Screen is bound after W and alone. Command 7 shows that the stroke of the menu was
  // passed over for this key.
  TheKeyMap.AddBinding(Scan::printScreen, 0, -1, 0, &Command<7>);
  // A also has two bindings, command 8 after W and command 1 alone from the fixture. A stroke left
  // pending would show up as 8 once the menu is closed.
  TheKeyMap.AddBinding(Scan::a, afterW, -1, 0, &Command<8>);
  Hooks().radioMenuOpen = true;
  Hooks().radioMenuKey = KeyCombo{Scan::w, 0};

  Send({{Scan::printScreen, kDown}});
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{7, Scan::printScreen, kDown, nullptr}})) << "the key's own binding acts";
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);

  Calls().clear();
  Hooks().radioMenuOpen = false;
  Send({{Scan::a, kDown}});
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{1, Scan::a, kDown, nullptr}})) << "after the menu closes";
}

TEST_F(KeyDispatchTest, ShiftEscapeClosesAnOpenRadioMenuOnlyWhenUnboundAndAllowed) {
  Hooks().radioMenuOpen = true;
  Hooks().radioMenuKey = KeyCombo{Scan::w, 0};
  Send({{Scan::escape, kShift | kDown}});
  EXPECT_EQ(Hooks().log, std::vector<std::string>{"close"});
  Hooks().log.clear();
  // 63 & ~16 is 47: with this bit off Shift-Escape leaves the menu open.
  g_nKeyboardFix = 63 & ~16;
  Send({{Scan::escape, kShift | kDown}});
  EXPECT_TRUE(Hooks().log.empty());
  g_nKeyboardFix = 63;
  // With the bit on again, a binding of Shift-Escape itself goes first: its command runs and the
  // menu stays open.
  TheKeyMap.AddBinding(Scan::escape, kShift, -1, 0, &Command<8>);
  Send({{Scan::escape, kShift | kDown}});
  EXPECT_TRUE(Hooks().log.empty());
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{8, Scan::escape, kShift | kDown, nullptr}}));
}

TEST_F(KeyDispatchTest, ACockpitButtonIsHandedOverAndShownPressedWhileThePlayerFlies) {
  // The third argument is the cockpit button, 1015, which the command receives on press and
  // release alike; -1 in the other bindings means none, and their commands get null.
  TheKeyMap.AddBinding(Scan::g, 0, 1015, 1, &Command<9>);
  Send({{Scan::g, kDown}, {Scan::g, 0}});
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{9, Scan::g, kDown, TestButton(1015)}, {9, Scan::g, 0, TestButton(1015)}}));
  EXPECT_EQ(Hooks().log, (std::vector<std::string>{"press 1015 3", "press 1015 5"}));
  // One flag sets both hooks, so each reason is tried alone: first no control and no ejection,
  // then control during an ejection.
  for (const bool ejecting : {false, true}) {
    Hooks().log.clear();
    Hooks().playerHasControl = ejecting;
    Hooks().playerEjecting = ejecting;
    Send({{Scan::g, kDown}});
    EXPECT_TRUE(Hooks().log.empty()) << "no press shown without control or while ejecting";
  }
}

TEST_F(KeyDispatchTest, ASubstitutedRadioMenuCommandShowsNoButton) {
  TheKeyMap.AddBinding(Scan::w, 0, 1015, 1, &RadioWingCommand);
  // With this setting the binding of RadioWingCommand ends in the callback registered for
  // RadioFlightCommand. Button 1015 belongs to the replaced command, so the call carries null and
  // no press is logged.
  Hooks().avionicsSetting = 0;
  RegisterKeyCommand(KeyCommandId::RadioFlightCommand, &Command<9>);
  Send({{Scan::w, kDown}});
  RegisterKeyCommand(KeyCommandId::RadioFlightCommand, nullptr);
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{9, Scan::w, kDown, nullptr}}));
  EXPECT_TRUE(Hooks().log.empty());
}

// While the exit menu is up its keys are its alone: the key that answers it (E ends the flight)
// reaches its flight binding neither pressed nor released, even when the answer closed the menu.
// A key held before the menu came up still releases to its binding (a held rate stops).
TEST_F(KeyDispatchTest, TheExitMenuTakesItsKeysPressAndRelease) {
  // B goes down before the menu and A while it is up, and both come up after it has closed. Only
  // the release of B may reach a command.
  Send({{Scan::b, kDown}});
  Hooks().exitMenuShowing = true;
  Send({{Scan::a, kDown}});
  Hooks().exitMenuShowing = false;
  Send({{Scan::a, 0}, {Scan::b, 0}});
  // 30 is the scan code of A, 0x1E. It is logged once, so the release is swallowed without being
  // handed to the menu.
  EXPECT_EQ(Hooks().log, std::vector<std::string>{"exitMenu 30"});
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{4, Scan::b, kDown, nullptr}, {4, Scan::b, 0, nullptr}}));
  // Afterwards the key flies again.
  Send({{Scan::a, kDown}});
  EXPECT_EQ(Calls().back(), (CommandCall{1, Scan::a, kDown, nullptr}));
}

TEST_F(KeyDispatchTest, NumericEntryTakesEveryKeyDownUntilEnter) {
  TheKeyEntryLine.BeginNumericEntry();
  // A types nothing in a number, yet it must not reach command 1 either, and the release of the
  // digit must not type it again.
  Send({{Scan::key1, kDown}, {Scan::key1, 0}, {Scan::minus, kDown}, {Scan::a, kDown}, {Scan::period, kDown}});
  EXPECT_STREQ(TheKeyEntryLine.Text(), "1-.");
  EXPECT_EQ(PendingKeyCombo, kNumericEntryMode);
  Send({{Scan::padEnter, kDown}});
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
  EXPECT_STREQ(TheKeyEntryLine.Text(), "1-.") << "the opener reads the line after Enter";
  EXPECT_TRUE(Calls().empty());
}

// The lambdas given to BeginTextEntry capture nothing, so they count in these variables. The
// values outlive a test, which therefore sets them to 0 first.
int gEntered = 0, gCancelled = 0;

TEST_F(KeyDispatchTest, TextEntryTypesEditsAndIsCancelledByTheChatKey) {
  gEntered = gCancelled = 0;
  // This binding makes grave the chat key: during text entry it cancels the line instead of typing
  // a character or opening the chat again.
  TheKeyMap.AddBinding(Scan::grave, 0, -1, 0, &SimOpenChatBox);
  TheKeyEntryLine.BeginTextEntry([] { ++gEntered; }, [] { ++gCancelled; }, KeyEntryLine::kTextLimit,
                                 KeyEntryLine::anyCharacter);
  // Shift-H types a capital and its release types nothing. After the plain i the cursor is at 2,
  // and Left takes it to 1.
  Send({{Scan::h, kShift | kDown}, {Scan::h, kShift}, {Scan::i, kDown}, {Scan::a, kCtrl | kDown}, {Scan::left, kDown}});
  EXPECT_STREQ(TheKeyEntryLine.Text(), "Hi") << "Ctrl keys edit, they do not type";
  EXPECT_EQ(TheKeyEntryLine.Cursor(), 1);
  EXPECT_TRUE(Calls().empty());
  Send({{Scan::grave, kDown}});
  EXPECT_EQ(gCancelled, 1);
  EXPECT_EQ(gEntered, 0);
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
  EXPECT_STREQ(TheKeyEntryLine.Text(), "");
  EXPECT_EQ(Hooks().log, std::vector<std::string>{"chat flag cleared"});
}

TEST_F(KeyDispatchTest, TheChatCommandAndTheCombinationCommandActOnKeyDown) {
  SimOpenChatBox(Scan::grave, kDown, nullptr);
  EXPECT_EQ(Hooks().log, std::vector<std::string>{"chat 41 8"});
  // Without the down bit this is a release, which must not start a combination.
  CommandsSetKeyCombo(Scan::c, kAlt, nullptr);
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
  CommandsSetKeyCombo(Scan::c, kAlt | kShift | kDown, nullptr);
  // The down bit is dropped from the stored stroke; only the modifiers stay, since they are what
  // the second stroke is matched with.
  EXPECT_EQ(PendingKeyCombo, (KeyCombo{Scan::c, kAlt | kShift}));
}

}  // namespace
