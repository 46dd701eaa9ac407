#include "sim/input/KeyDispatch.h"

#include <array>
#include <bitset>

#include "app/ConfigVars.h"
#include "app/KeyboardScanMap.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/KeyEntryLine.h"
#include "sim/input/KeyMap.h"
#include "sim/input/ScanCodes.h"

KeyCombo PendingKeyCombo;

namespace {

namespace KeyboardFix {
enum : int { keypadShift = 1, radioMenuCombos = 8, shiftEscapeCloses = 16 };
}

// The radio menu's own commands: they keep the menu's opening stroke for its next key.
bool RadioMenuKept(KeyCommandCallback callback) {
  return callback == &RadioMessageSend || callback == &OTWRadioMenuStep || callback == &OTWRadioMenuStepBack;
}

// The commands a pending stroke survives.
bool Kept(KeyCommandCallback callback) { return callback == &ScreenShot || RadioMenuKept(callback); }

// The keys whose press the exit menu took: their releases are the menu's too, so that a key that
// answered the menu never reaches the command it is bound to in flight.
std::bitset<256> gExitMenuKeys;

// Whether the exit menu takes this key event.
bool ExitMenuTakes(int key, bool down) {
  const bool known = key >= 0 && key < static_cast<int>(gExitMenuKeys.size());
  if (down && inputhooks::ExitMenuShowing()) {
    if (known) gExitMenuKeys.set(static_cast<size_t>(key));
    inputhooks::ExitMenu(key);
    return true;
  }
  if (!known) return false;
  // A press in flight means the release of the key's last menu press was lost (the window lost
  // the focus, say): the next release is flight's again.
  const bool taken = !down && gExitMenuKeys.test(static_cast<size_t>(key));
  gExitMenuKeys.reset(static_cast<size_t>(key));
  return taken;
}

// The binding each held key's press reached. Its release goes there too, whatever modifiers or
// pending stroke hold by then: an arrow pressed with Shift and let go after Shift must end the
// Shift binding's hold, not reach the plain arrow's command.
struct HeldKey {
  bool held = false;
  KeyBinding binding;
};
std::array<HeldKey, 256> gHeldKeys;

bool KnownKey(int key) { return key >= 0 && key < static_cast<int>(gHeldKeys.size()); }

void NotePress(int key, const KeyBinding& found) {
  if (KnownKey(key)) gHeldKeys[static_cast<size_t>(key)] = HeldKey{true, found};
}

// The key's press no longer stands for a binding (an entry mode took the key).
void ForgetPress(int key) {
  if (KnownKey(key)) gHeldKeys[static_cast<size_t>(key)] = HeldKey{};
}

// The binding the key's press reached, once; false when the press was not seen in flight.
bool TakeHeldBinding(int key, KeyBinding* binding) {
  if (!KnownKey(key) || !gHeldKeys[static_cast<size_t>(key)].held) return false;
  *binding = gHeldKeys[static_cast<size_t>(key)].binding;
  gHeldKeys[static_cast<size_t>(key)] = HeldKey{};
  return true;
}

int32_t ValueWithPending(int mods) { return KeyComboValue(mods, PendingKeyCombo.key, PendingKeyCombo.modifiers); }

void TextEntryEvent(int key, int state) {
  const int mods = state & KeyState::modifiers;
  if ((state & KeyState::down) == 0) return;
  const bool printable = (gKeyboardScanMap.Flags(key, mods) & KeyboardScanMap::kTypable) != 0;
  if ((mods & (KeyState::ctrl | KeyState::alt)) != 0 || !printable) {
    TheKeyEntryLine.TextEntryKey(key, state);
  } else {
    TheKeyEntryLine.EntryInsertChar(key, state);
  }
  // The key that opens the chat box closes it again.
  if (TheKeyMap.FindBinding(key, mods).callback == &SimOpenChatBox) TheKeyEntryLine.TextEntryKey(Scan::escape, 0);
}

// The look-up while the radio menu's keys are second strokes of its opening key.
KeyBinding LookUpWithRadioMenuCombos(int key, int mods, bool down) {
  KeyBinding found;
  if (PendingKeyCombo == kNoKeyCombo && down && inputhooks::RadioMenuOpen()) {
    PendingKeyCombo = inputhooks::RadioMenuKey();
    found = TheKeyMap.FindBinding(key, ValueWithPending(mods));
    if (RadioMenuKept(found.callback)) return found;
    PendingKeyCombo = kNoKeyCombo;
    found = TheKeyMap.FindBinding(key, mods);
  } else {
    found = TheKeyMap.FindBinding(key, ValueWithPending(mods));
    if (found.callback != nullptr || !down) return found;
    if (key == Scan::escape && mods == 0) return found;
    PendingKeyCombo = kNoKeyCombo;
    found = TheKeyMap.FindBinding(key, mods);
  }
  const bool shiftEscape = key == Scan::escape && mods == KeyState::shift;
  if ((g_nKeyboardFix & KeyboardFix::shiftEscapeCloses) != 0 && found.callback == nullptr &&
      inputhooks::RadioMenuOpen() && shiftEscape) {
    inputhooks::CloseRadioMenu();
  }
  return found;
}

void CallBinding(const KeyBinding& found, int key, int state) {
  if (found.callback == nullptr) return;
  if (found.cockpitButton < 0) {
    found.callback(key, state, nullptr);
    return;
  }
  found.callback(key, state, inputhooks::CockpitButton(found.cockpitButton));
  if (inputhooks::PlayerHasControl() && !inputhooks::PlayerEjecting()) {
    const bool down = (state & KeyState::down) != 0;
    inputhooks::ShowButtonPress(found.cockpitButton, found.mouseSide | (down ? 2 : 4));
  }
}

}  // namespace

void DispatchKeyEvent(int key, int state) {
  const int mods = state & KeyState::modifiers;
  const bool down = (state & KeyState::down) != 0;
  if (PendingKeyCombo == kNumericEntryMode || PendingKeyCombo == kTextEntryMode) {
    if (down) ForgetPress(key);
    if (PendingKeyCombo == kTextEntryMode) return TextEntryEvent(key, state);
    if (down) TheKeyEntryLine.NumericEntryKey(key);
    return;
  }
  if (ExitMenuTakes(key, down)) return;

  KeyBinding found;
  if (!down && TakeHeldBinding(key, &found)) return CallBinding(found, key, state);
  if ((g_nKeyboardFix & KeyboardFix::radioMenuCombos) != 0) {
    found = LookUpWithRadioMenuCombos(key, mods, down);
    if (PendingKeyCombo.key != 0 && down && !Kept(found.callback)) {
      PendingKeyCombo = kNoKeyCombo;
      if (key == Scan::escape && mods == 0) inputhooks::CloseRadioMenu();
    }
  } else {
    found = TheKeyMap.FindBinding(key, ValueWithPending(mods));
    if (PendingKeyCombo.key != 0 && down && !Kept(found.callback)) {
      PendingKeyCombo = kNoKeyCombo;
      inputhooks::CloseRadioMenu();
    }
  }
  if (down) NotePress(key, found);
  CallBinding(found, key, state);
}

void CommandsSetKeyCombo(int key, int state, CPButtonObject*) {
  if ((state & KeyState::down) != 0) PendingKeyCombo = KeyCombo{key, state & KeyState::modifiers};
}

void SimOpenChatBox(int key, int state, CPButtonObject*) { inputhooks::OpenChatBox(key, state); }
