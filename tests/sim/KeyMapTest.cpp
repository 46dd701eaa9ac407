/*
 * Checks how a key with its modifiers, a joystick button or a hat direction is turned into a
 * command callback. The tests put bindings into the shared TheKeyMap and read them back through
 * its lookups, so each expectation depends on the adds, removals and clears before it. The Command
 * instances serve as distinct callback addresses to compare, and none of them is called here. The
 * last test adds a second input to the lookup, the avionics setting, which can swap the command
 * that comes back.
 */
#include "sim/input/KeyMap.h"

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "sim/input/KeyCommands.h"

namespace {

using KeyMapTest = InputTest;

TEST_F(KeyMapTest, TheBindingAddedLastShadowsAndRemovalUncoversTheOlderOne) {
  const int32_t shiftCtrl = KeyComboValue(3, 0, 0);
  TheKeyMap.AddBinding(30, shiftCtrl, -1, 0, &Command<1>);
  TheKeyMap.AddBinding(30, shiftCtrl, 1015, 2, &Command<2>);
  // The same key without modifiers is a separate binding, so it has to survive both removals
  // below.
  TheKeyMap.AddBinding(30, 0, -1, 0, &Command<3>);
  KeyBinding found = TheKeyMap.FindBinding(30, shiftCtrl);
  EXPECT_EQ(found.callback, &Command<2>);
  EXPECT_EQ(found.cockpitButton, 1015);
  EXPECT_EQ(found.mouseSide, 2);
  EXPECT_EQ(TheKeyMap.FindBinding(30, 0).callback, &Command<3>);
  // One call removes one binding, the newest for this key and modifiers, which is why Command 1
  // comes back first and a null callback only after the second call.
  TheKeyMap.RemoveBinding(30, shiftCtrl);
  EXPECT_EQ(TheKeyMap.FindBinding(30, shiftCtrl).callback, &Command<1>);
  TheKeyMap.RemoveBinding(30, shiftCtrl);
  EXPECT_EQ(TheKeyMap.FindBinding(30, shiftCtrl).callback, nullptr);
  EXPECT_EQ(TheKeyMap.FindBinding(30, 0).callback, &Command<3>);
}

TEST_F(KeyMapTest, EditMarksBelongToTheHeadMostBinding) {
  TheKeyMap.AddBinding(31, 1, -1, 0, &Command<1>);
  EXPECT_EQ(TheKeyMap.GetEditMark(31, 1), 0);
  TheKeyMap.SetEditMark(31, 1, 77);
  EXPECT_EQ(TheKeyMap.GetEditMark(31, 1), 77);
  TheKeyMap.SetEditMark(31, 2, 5);  // no such binding: nothing written
  // A missing binding reads 0, just like a binding that was never marked, so the mark alone can't
  // tell the two apart.
  EXPECT_EQ(TheKeyMap.GetEditMark(31, 2), 0);
}

TEST_F(KeyMapTest, NumbersOutOfRangeAreIgnored) {
  for (int key : {-1, -2, 256, 100000}) {
    TheKeyMap.AddBinding(key, 0, -1, 0, &Command<1>);
    TheKeyMap.RemoveBinding(key, 0);
    TheKeyMap.SetEditMark(key, 0, 1);
    EXPECT_EQ(TheKeyMap.FindBinding(key, 0).callback, nullptr) << key;
    EXPECT_EQ(TheKeyMap.GetEditMark(key, 0), 0) << key;
  }
  struct Case {
    int button, hat, direction, device;
  };
  // The first row is one past the limit in every column; the next test accepts 31, 3, 7 and 15.
  // The third row is wrong only in its device and the last only in its direction.
  const Case bad[] = {{32, 4, 8, 16}, {-1, -1, -1, -1}, {0, 0, 0, 16}, {0, 0, 255, 2}};
  for (const Case& c : bad) {
    // Only the last row gives true, with button 0 on device 2, because a button binding takes no
    // account of the hat or direction.
    const bool button = c.button >= 0 && c.button < 32 && c.device >= 0 && c.device < 16;
    EXPECT_EQ(TheKeyMap.SetButtonBinding(c.button, &Command<1>, 5, c.device), button);
    EXPECT_FALSE(TheKeyMap.SetPOVBinding(c.hat, c.direction, &Command<1>, 5, c.device));
    const KeyBinding pov = TheKeyMap.GetPOVBinding(c.hat, c.direction, c.device);
    EXPECT_EQ(pov.callback, nullptr);
    EXPECT_EQ(pov.cockpitButton, -1);
  }
  EXPECT_EQ(TheKeyMap.GetButtonBinding(32, 2).cockpitButton, -1);
}

TEST_F(KeyMapTest, ButtonAndHatTablesHoldOneBindingEachAndClearEmptiesEverything) {
  EXPECT_TRUE(TheKeyMap.SetButtonBinding(31, &Command<1>, 7, 15));
  EXPECT_TRUE(TheKeyMap.SetPOVBinding(3, 7, &Command<2>, 8, 15));
  // A second set on the same slot replaces the first, unlike AddBinding, which stacks them.
  EXPECT_TRUE(TheKeyMap.SetPOVBinding(3, 7, &Command<3>, -1, 15));
  EXPECT_EQ(TheKeyMap.GetButtonBinding(31, 15).callback, &Command<1>);
  EXPECT_EQ(TheKeyMap.GetButtonBinding(31, 15).cockpitButton, 7);
  EXPECT_EQ(TheKeyMap.GetPOVBinding(3, 7, 15).callback, &Command<3>);
  EXPECT_EQ(TheKeyMap.GetPOVBinding(3, 7, 14).callback, nullptr);
  TheKeyMap.AddBinding(200, 0, -1, 0, &Command<4>);
  TheKeyMap.Clear();
  EXPECT_EQ(TheKeyMap.GetButtonBinding(31, 15).callback, nullptr);
  EXPECT_EQ(TheKeyMap.GetPOVBinding(3, 7, 15).cockpitButton, -1);
  EXPECT_EQ(TheKeyMap.FindBinding(200, 0).callback, nullptr);
}

TEST_F(KeyMapTest, WithAvionicsSettingZeroRadioMenusActAsTargetStepping) {
  struct Case {
    const char* bound;
    const char* actsAs;
  };
  // Substitution is a single step: the wing command becomes the flight command and isn't swapped
  // again for the closest enemy. The last row maps to itself, for a command that is left alone.
  const Case cases[] = {{"RadioWingCommand", "RadioFlightCommand"},
                        {"RadioElementCommand", "SimRadarNextEnemy"},
                        {"RadioFlightCommand", "SimRadarClosestEnemy"},
                        {"RadioTowerCommand", "SimRadarNextFriendly"},
                        {"RadioTankerCommand", "SimRadarClosestFriendly"},
                        {"RadioAWACSCommand", "RadioAWACSCommand"}};
  for (const Case& c : cases) {
    TheKeyMap.Clear();
    TheKeyMap.AddBinding(17, 0, 1015, 3, FindKeyCommand(c.bound));
    Hooks().avionicsSetting = 0;
    const KeyBinding substituted = TheKeyMap.FindBinding(17, 0);
    EXPECT_STREQ(FindKeyCommandName(substituted.callback), c.actsAs) << c.bound;
    const bool replaced = std::string(c.bound) != c.actsAs;
    EXPECT_EQ(substituted.cockpitButton, replaced ? -1 : 1015) << c.bound;
    EXPECT_EQ(substituted.mouseSide, replaced ? 0 : 3) << c.bound;
    // The binding isn't added again, so getting the original command back shows that the swap
    // happens at lookup and leaves the stored binding as it was.
    Hooks().avionicsSetting = 1;
    EXPECT_STREQ(FindKeyCommandName(TheKeyMap.FindBinding(17, 0).callback), c.bound);
  }
}

}  // namespace
