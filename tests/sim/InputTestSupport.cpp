/*
 * Supplies the surroundings the input tests run in. The hooks handed to the input code answer from
 * one shared state object or append text to its log, while the recording commands fill a separate
 * list of calls. A test sets the answers, drives the input code, then compares the log and the
 * list. The fixture resets both, along with the input globals, before each test and takes its
 * hooks out again afterwards.
 */
#include "InputTestSupport.h"

#include <ostream>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/KeyboardScanMap.h"
#include "app/log/NotBuiltYet.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/Input.h"
#include "sim/input/JoystickDevices.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/KeyEntryLine.h"
#include "sim/input/KeyMap.h"
#include "sim/input/KeyboardReader.h"

// GoogleTest picks this up to print a readable call when a comparison fails.
std::ostream& operator<<(std::ostream& out, const CommandCall& call) {
  return out << "{command " << call.command << ", key " << call.key << ", state " << call.state << ", button "
             << call.button << "}";
}

// The list is created on first use, so static initialization order doesn't matter, and callers
// share the one instance.
std::vector<CommandCall>& Calls() {
  static std::vector<CommandCall> calls;
  return calls;
}

HookState& Hooks() {
  static HookState state;
  return state;
}

// The pointer is only a number to compare: id 5 gives 0x10005, with no object behind it. It must
// not be dereferenced.
CPButtonObject* TestButton(int id) { return reinterpret_cast<CPButtonObject*>(static_cast<intptr_t>(0x10000 + id)); }

namespace {

void Note(const std::string& text) { Hooks().log.push_back(text); }

// The answering lambdas read the state when called, not when installed, so a test can change an
// answer midway.
InputHooks TestHooks() {
  InputHooks hooks;
  hooks.exitMenuShowing = [] { return Hooks().exitMenuShowing; };
  hooks.exitMenu = [](int key) { Note("exitMenu " + std::to_string(key)); };
  hooks.clearChatEntryFlag = [] { Note("chat flag cleared"); };
  hooks.radioMenuOpen = [] { return Hooks().radioMenuOpen; };
  hooks.radioMenuKey = [] { return Hooks().radioMenuKey; };
  hooks.closeRadioMenu = [] { Note("close"); };
  hooks.cockpitButton = [](int id) { return TestButton(id); };
  hooks.showButtonPress = [](int id, int value) { Note("press " + std::to_string(id) + " " + std::to_string(value)); };
  hooks.playerHasControl = [] { return Hooks().playerHasControl; };
  hooks.playerEjecting = [] { return Hooks().playerEjecting; };
  hooks.handlePOV = [](int hat) { Note("pov " + std::to_string(hat)); };
  hooks.frameTime = [] { return Hooks().frameTime; };
  hooks.avionicsSetting = [] { return Hooks().avionicsSetting; };
  // The setup is overwritten even when the answer is false.
  hooks.savedControllerSetup = [](ControllerSetup& setup) {
    setup = Hooks().savedSetup;
    return Hooks().hasSavedSetup;
  };
  hooks.openChatBox = [](int key, int state) { Note("chat " + std::to_string(key) + " " + std::to_string(state)); };
  hooks.axisDetected = [](int role, int axis) {
    Note("detected " + std::to_string(role) + " " + std::to_string(axis));
  };
  hooks.playerUnderAutopilot = [] { return Hooks().underAutopilot; };
  hooks.setRadioVolumeOffset = [](int channel, int32_t offset) {
    Note("radio " + std::to_string(channel) + " " + std::to_string(offset));
  };
  return hooks;
}

}  // namespace

InputTest::InputTest() {
  Calls().clear();
  Hooks() = HookState{};
  SetInputHooks(TestHooks());
  gKeyboardScanMap.Build();
  g_nKeyboardFix = 63;
  TheKeyMap.Clear();
  PendingKeyCombo = kNoKeyCombo;
  TheKeyEntryLine = KeyEntryLine{};
  gKeyModifiers = KeyModifierCounts{};
  gJoystickCalibration = JoystickCalibration{};
  gKeyboardControls = KeyboardControlState{};
  // Members are constructed before this body runs, so the temporary folder's path is already
  // available here.
  gFolders.data = folder_.Path();
  SetNotBuiltYetTrace(true);
}

InputTest::~InputTest() {
  SimInputRelease();
  ExitDirectInput();
  SetNotBuiltYetTrace(false);
  // Emptied last, so the release calls above still run with the test's hooks in place.
  SetInputHooks(InputHooks{});
}
