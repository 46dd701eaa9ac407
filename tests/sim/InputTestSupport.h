#pragma once
// The input tests' common ground: recording key commands, hooks that answer what a test sets and
// note what they are asked, and a fixture that puts every program-wide input object back to its
// start state around each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "sim/input/InputHooks.h"
#include "sim/input/KeyCommandTable.h"

struct CommandCall {
  int command;  // the number of the recording command
  int key;
  int state;
  CPButtonObject* button;
  bool operator==(const CommandCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const CommandCall& call);

std::vector<CommandCall>& Calls();

// Recording commands: Command<N> notes each call under the number N.
template <int N>
void Command(int key, int state, CPButtonObject* button) {
  Calls().push_back(CommandCall{N, key, state, button});
}

// What the hooks answer, and what they were asked to do, as text ("exitMenu 30", "close",
// "press 1015 3", "pov 9000", "chat 41 8", "detected 1 2", "radio 0 -1000").
struct HookState {
  bool exitMenuShowing = false;
  bool radioMenuOpen = false;
  KeyCombo radioMenuKey;
  bool playerHasControl = true;
  bool playerEjecting = false;
  float frameTime = 0.1f;
  int avionicsSetting = 3;
  bool hasSavedSetup = false;
  ControllerSetup savedSetup;
  bool underAutopilot = false;
  std::vector<std::string> log;
};
HookState& Hooks();

// A cockpit button object as the test's cockpit hands it out for an id.
CPButtonObject* TestButton(int id);

class InputTest : public testing::Test {
 protected:
  InputTest();
  ~InputTest() override;
  TempFolder folder_;
};
