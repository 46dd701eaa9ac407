/*
 * Turns key strokes and joystick input on the set-up screen's key page into bindings. Clicking a
 * row starts a capture, the keyboard and joystick entry points then record the input in one shared
 * KeyCaptureState, and only assigning writes it to TheKeyMap and the row's button. Clearing is
 * staged in the same state and cancelling drops it. With no capture on, the same inputs select and
 * scroll to the row of their command instead. Rows are identified by their button id, and the
 * button's user numbers and pointer carry the key, modifiers, cockpit and command.
 */
#include "ui/screens/setup/KeyCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/desktop/InputState.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/KeyMap.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/setup/KeyMappingRows.h"
#include "ui/screens/setup/KeyNames.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kCommandText = 70085, kKeyText = 70101, kJoystickText = 70241;
constexpr int32_t kConflictText = 70225, kConflictLabel = 70224, kJoystickConflictText = 70240,
                  kJoystickConflictLabel = 70239;
constexpr int32_t kCaptureHiddenButtons[] = {70033, 502, 16027, 70125, 70057};
constexpr int32_t kNoDescriptionText = 17, kButtonText = 14, kHatText = 413, kDirectionTexts = 405;
constexpr int32_t kRefusalTitle = 242;

constexpr uint32_t kEscapeScan = 1, kScan128 = 128;
constexpr uint32_t kNumLockScan = 69, kPauseScan = 197;
constexpr uint32_t kModifierScans[] = {29, 42, 54, 56, 69, 157, 184};
constexpr uint32_t kKeypadScans[] = {71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83};

C_Window* SetupWindow() { return screens::Find(kSetupWindowID); }

void SetText(C_Window& window, int32_t id, const std::string& text) {
  if (auto* control = dynamic_cast<C_Text*>(window.FindControl(id))) {
    control->SetText(text.c_str());
    control->Refresh();
  }
}

void ShowControl(C_Window& window, int32_t id, bool shown) { screens::Show(window.FindControl(id), shown); }

void HideConflicts(C_Window& window) {
  for (const int32_t id : {kConflictText, kConflictLabel, kJoystickConflictText, kJoystickConflictLabel}) {
    ShowControl(window, id, false);
  }
}

std::string RowDescription(C_Window& window, int row) {
  const C_Text* text = KeyRowDescription(window, row);
  return text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
}

KeyCommandCallback RowCommand(const C_Button& button) {
  return reinterpret_cast<KeyCommandCallback>(button.GetUserPtr(5));
}

// The first row whose command is the callback; -1 when none.
int FirstRowOf(C_Window& window, KeyCommandCallback callback) {
  // An input without a binding passes null here; without this test it could match a row that has
  // no command.
  if (callback == nullptr) return -1;
  for (int row = 0;; ++row) {
    const C_Button* button = KeyRowButton(window, row);
    if (button == nullptr) return -1;
    if (RowCommand(*button) == callback) return row;
  }
}

std::string DeviceName(int device) {
  const JoystickSlot* slot = gInputDevices.Joystick(device);
  return slot != nullptr ? slot->productName : std::string();
}

std::string ButtonBindingText(int device, int button) {
  return DeviceName(device) + " - " + SetupString(kButtonText) + " " + std::to_string(button + 1);
}

// Hats are shown counting from one, while the direction is added to the first direction text's id:
// hat 0, direction 2 reads as hat 1 with text 407.
std::string HatBindingText(int device, int hat, int direction) {
  return DeviceName(device) + " - " + SetupString(kHatText) + " " + std::to_string(hat + 1) + " : " +
         SetupString(kDirectionTexts + direction);
}

// The smaller of the device's count and the map's limit, so the search doesn't ask TheKeyMap for a
// button beyond that limit; a missing device gives 0 and its loop does nothing.
int JoystickButtons(int device) {
  const JoystickSlot* slot = gInputDevices.Joystick(device);
  return slot != nullptr ? std::min(slot->caps.buttons, KeyMap::kButtons) : 0;
}

int JoystickHats(int device) {
  const JoystickSlot* slot = gInputDevices.Joystick(device);
  return slot != nullptr ? std::min(slot->caps.hats, KeyMap::kHats) : 0;
}

// With no joysticks this is one below the first slot, so the loops over devices don't run.
int LastJoystick() { return InputDeviceTable::kFirstJoystick + gInputDevices.joystickCount - 1; }

// Whether a binding's command is this row's: its first row's description begins with this one's.
bool BindingIsRows(C_Window& window, KeyCommandCallback callback, const std::string& description) {
  // A command without a row gives -1 and is rejected. The prefix test lets a row described as
  // "Fire" accept a first row described as "Fire gun".
  const int first = FirstRowOf(window, callback);
  return first >= 0 && RowDescription(window, first).compare(0, description.size(), description) == 0;
}

// Finds the command's joystick button or hat and shows it in 70241.
void FindCurrentJoystickBinding(C_Window& window, int row) {
  // Buttons are searched on all devices before hats, and the first match ends the search, so at
  // most one of the two is recorded. AssignKeyCB uses the record to unbind the old input.
  KeyCaptureState& capture = KeyCapture();
  const std::string description = RowDescription(window, row);
  for (int device = InputDeviceTable::kFirstJoystick; device <= LastJoystick(); ++device) {
    for (int button = 0; button < JoystickButtons(device); ++button) {
      const KeyBinding binding = TheKeyMap.GetButtonBinding(button, device);
      if (binding.callback == nullptr || !BindingIsRows(window, binding.callback, description)) continue;
      capture.currentButton = button;
      capture.currentButtonDevice = device;
      SetText(window, kJoystickText, ButtonBindingText(device, button));
      return;
    }
  }
  for (int device = InputDeviceTable::kFirstJoystick; device <= LastJoystick(); ++device) {
    for (int hat = 0; hat < JoystickHats(device); ++hat) {
      for (int direction = 0; direction < KeyMap::kDirections; ++direction) {
        const KeyBinding binding = TheKeyMap.GetPOVBinding(hat, direction, device);
        if (binding.callback == nullptr || !BindingIsRows(window, binding.callback, description)) continue;
        capture.currentHat = hat;
        capture.currentHatDirection = direction;
        capture.currentHatDevice = device;
        SetText(window, kJoystickText, HatBindingText(device, hat, direction));
        return;
      }
    }
  }
}

void Deselect(C_Window& window) {
  KeyCaptureState& capture = KeyCapture();
  // The colour is reset before selected becomes 0, since the row is worked out from it.
  if (capture.selected != 0) ColourKeyRow(window, KeyRowOf(capture.selected), false);
  capture.selected = 0;
}

void SelectAndShow(C_Window& window, int row) {
  Deselect(window);
  // selected holds the button's id, not the row number; KeyRowOf turns it back.
  KeyCapture().selected = kKeyRowButton + row;
  ColourKeyRow(window, row, true);
  ScrollToKeyRow(window, row);
}

// Shared ending of assigning, cancelling and switching pages. ResetKeyCapture leaves the selection
// and the on flag alone, so they are cleared here.
void EndCapture(C_Window& window) {
  Deselect(window);
  LockSetupForCapture(&window, false);
  KeyCapture().on = false;
  ResetKeyCapture();
}

void RefusalOkCB(int32_t id, int16_t event, C_Base* control) {
  CloseParentWindowCB(id, event, control);
  if (!screens::Released(event)) return;
  if (C_Window* window = SetupWindow(); window != nullptr && window->GetHandler() != nullptr) {
    window->GetHandler()->WindowToFront(window);
  }
}

bool KeyPageShown() {
  const SetupScreenState& state = SetupState();
  return state.currentPage != 0 && state.currentPage == state.pages[4];
}

// The text of a captured key: with a pending first stroke "first : key", else the key alone;
// empty when the key has no name.
std::string CapturedKeyText(int32_t key, int32_t modifiers, int32_t comboKey, int32_t comboModifiers) {
  const char* name = KeyName(key);
  std::string text;
  if (comboKey < 1) {
    AppendModifierText(text, modifiers);
    // Without a first stroke, a key that has no name still gives its modifier text.
    return name != nullptr ? text + name : text;
  }
  if (name == nullptr) return "";
  AppendModifierText(text, comboModifiers);
  const char* first = KeyName(comboKey);
  text += first != nullptr ? first : kUnknownKeyText;
  text += " : ";
  AppendModifierText(text, modifiers);
  return text + name;
}

// Records the stroke for the selected row, then looks up who owns it. An unowned key, or one the
// row already has, is shown; one owned by another changeable row is also noted as a conflict for
// AssignKeyCB to resolve.
void CaptureKey(C_Window& window, uint32_t scan, uint32_t modifiers) {
  KeyCaptureState& capture = KeyCapture();
  C_Button* selected = KeyRowButton(window, KeyRowOf(capture.selected));
  if (selected == nullptr) return;
  capture.newKey = static_cast<uint16_t>(scan);
  capture.newModifiers = static_cast<uint8_t>(modifiers);
  // User number 1 packs the modifiers in the low byte, the first stroke's key above it and that
  // stroke's modifiers above that: 0x022A01 gives modifiers 1, first key 0x2A and its modifiers 2.
  const int32_t packed = selected->GetUserNumber(1);
  capture.pendingComboKey = static_cast<uint8_t>((packed >> 8) & 0xff);
  capture.pendingComboModifiers = static_cast<uint8_t>((packed >> 16) & 0xff);
  capture.keyFileChanged = true;
  capture.captureChanged = true;
  ShowControl(window, kConflictText, false);
  ShowControl(window, kConflictLabel, false);
  const int32_t value = KeyComboValue(static_cast<int>(modifiers), capture.pendingComboKey, capture.pendingComboModifiers);
  const KeyBinding bound = TheKeyMap.FindBinding(static_cast<int>(scan), value);
  const int32_t mark = TheKeyMap.GetEditMark(static_cast<int>(scan), value);
  // The edit mark is the button id that AssignKeyCB stores for a key, so a key bound to the
  // selected row itself is no conflict.
  if (bound.callback != nullptr && mark != capture.selected) {
    if (mark == 0) return;
    const C_Button* other = KeyRowButton(window, KeyRowOf(mark));
    if (other == nullptr) return;
    // User number 4 below 1 marks a fixed row, whose key can't be taken.
    if (other->GetUserNumber(4) < 1) {
      UIMessageWindow(kRefusalTitle, kKeyRefusalText, RefusalOkCB, nullptr);
      return;
    }
    capture.conflicting = mark;
    ShowControl(window, kConflictLabel, true);
    SetText(window, kConflictText, RowDescription(window, KeyRowOf(mark)));
    ShowControl(window, kConflictText, true);
  }
  SetText(window, kKeyText, CapturedKeyText(static_cast<int32_t>(scan), static_cast<int32_t>(modifiers),
                                            capture.pendingComboKey == 0xff ? 0 : capture.pendingComboKey,
                                            capture.pendingComboModifiers));
}

void FindKeyRow(C_Window& window, uint32_t scan, uint32_t modifiers) {
  KeyCaptureState& capture = KeyCapture();
  const int32_t value = KeyComboValue(static_cast<int>(modifiers), capture.pendingComboKey, capture.pendingComboModifiers);
  const int row = KeyRowOf(TheKeyMap.GetEditMark(static_cast<int>(scan), value));
  const C_Button* button = KeyRowButton(window, row);
  if (button == nullptr) return;
  SelectAndShow(window, row);
  // A row with -1 in user number 4 stands for a first stroke: its key is kept, and the next press
  // is looked up as the second stroke after it. Any other row found clears the pending stroke.
  const bool section = button->GetUserNumber(4) == -1;
  capture.pendingComboKey = section ? static_cast<uint8_t>(scan) : 0;
  capture.pendingComboModifiers = section ? static_cast<uint8_t>(modifiers) : 0;
}

// With capture off a joystick input selects its command's first row.
void SelectRowOfCommand(C_Window& window, KeyCommandCallback callback) {
  const int row = FirstRowOf(window, callback);
  if (row >= 0) SelectAndShow(window, row);
}

void NoteJoystickCapture(C_Window& window, const std::string& text, KeyCommandCallback other) {
  KeyCaptureState& capture = KeyCapture();
  // New joystick input withdraws an earlier clear; otherwise AssignKeyCB would also remove the
  // row's key.
  capture.clearRequested = 0;
  capture.keyFileChanged = true;
  capture.captureChanged = true;
  SetText(window, kJoystickText, text);
  const int otherRow = FirstRowOf(window, other);
  // Joystick conflicts are shown as a notice and don't set conflicting, which AssignKeyCB uses for
  // keys. Input already on the selected row is no conflict.
  const bool conflict = otherRow >= 0 && kKeyRowButton + otherRow != capture.selected;
  if (conflict) SetText(window, kJoystickConflictText, RowDescription(window, otherRow));
  ShowControl(window, kJoystickConflictText, conflict);
  ShowControl(window, kJoystickConflictLabel, conflict);
}

}  // namespace

// The one state shared by the callbacks here; being a function static, it is built on first use
// and lives to the end of the program.
KeyCaptureState& KeyCapture() {
  static KeyCaptureState state;
  return state;
}

// Buttons, hats and devices use -1 for none because 0 is a valid button and hat number, while keys
// use 0. The on flag, the selection, clearRequested and keyFileChanged are left as they are.
void ResetKeyCapture() {
  KeyCaptureState& capture = KeyCapture();
  capture.pendingComboKey = capture.pendingComboModifiers = 0;
  capture.newKey = 0;
  capture.newModifiers = 0;
  capture.conflicting = 0;
  capture.captureChanged = false;
  capture.newButton = capture.newButtonDevice = -1;
  capture.newHat = capture.newHatDirection = capture.newHatDevice = -1;
  capture.currentButton = capture.currentButtonDevice = -1;
  capture.currentHat = capture.currentHatDirection = capture.currentHatDevice = -1;
}

void LockSetupForCapture(C_Window* window, bool on) {
  if (window == nullptr) return;
  // Ending a capture shows a button again only where its page is the one shown.
  const int32_t page = SetupState().currentPage;
  for (const int32_t id : kCaptureHiddenButtons) {
    C_Base* button = window->FindControl(id);
    if (button == nullptr) continue;
    // Cluster 0 counts as being on any page. With page 5 shown, a button of cluster 3 stays hidden
    // when the capture ends, while one of cluster 0 comes back.
    const bool onPage = button->GetCluster() == 0 || button->GetCluster() == page;
    screens::SetShown(button, !on && onPage);
  }
  if (on) {
    window->ShowCluster(kCapturePanelCluster);
  } else {
    window->HideCluster(kCapturePanelCluster);
  }
  window->RefreshWindow();
}

void EndKeyCaptureForPageSwitch() {
  C_Window* window = SetupWindow();
  if (window == nullptr) return;
  C_WindowLock lock(window);
  EndCapture(*window);
}

// Returns 0 for keys it leaves alone and 1 for keys it has taken, including bare modifiers, which
// change nothing.
int KeyMapKeyboardCB(uint32_t key, uint32_t, uint32_t shiftState, uint32_t) {
  uint32_t scan = key & 0xff;
  if (scan == kEscapeScan || scan == kScan128 || !KeyPageShown()) return 0;
  C_Window* window = SetupWindow();
  if (window == nullptr) return 0;
  // Done before the modifier test, so kPauseScan becomes 69, which is in kModifierScans, and is
  // taken without being captured.
  if (scan == kPauseScan) scan = kNumLockScan;
  for (const uint32_t modifier : kModifierScans) {
    if (scan == modifier) return 1;
  }
  uint32_t modifiers = shiftState & 7;
  if (platform::IsNumLockOn()) {
    for (const uint32_t keypad : kKeypadScans) {
      // For keypad keys with Num Lock on, bit 0 of the state passed in is replaced by the
      // platform's own shift state: 3 first becomes 2, then shift is added back if the platform
      // reports it.
      if (scan == keypad) modifiers = (modifiers & ~1u) | (platform::GetModifierState() & platform::kModifierShift);
    }
  }
  C_WindowLock lock(window);
  if (KeyCapture().on) {
    CaptureKey(*window, scan, modifiers);
  } else {
    FindKeyRow(*window, scan, modifiers);
  }
  return 1;
}

void SelectKeyRowCB(int32_t id, int16_t event, C_Base* control) {
  C_Window* window = SetupWindow();
  const int row = KeyRowOf(id);
  if (!screens::Released(event) || window == nullptr || control == nullptr || row < 0) return;
  C_WindowLock lock(window);
  KeyCaptureState& capture = KeyCapture();
  if (capture.on) return;
  capture.on = true;
  capture.clearRequested = 0;
  Deselect(*window);
  const std::string description = RowDescription(*window, row);
  SetText(*window, kCommandText, description.empty() ? SetupString(kNoDescriptionText) : description);
  const C_Button* button = KeyRowButton(*window, row);
  const char* label = button != nullptr ? button->GetLabel(0) : nullptr;
  SetText(*window, kKeyText, label != nullptr ? label : "");
  SetText(*window, kJoystickText, "");
  FindCurrentJoystickBinding(*window, row);
  LockSetupForCapture(window, true);
  HideConflicts(*window);
  capture.selected = id;
  // Leaves the panel and the selection in place; EndCapture clears them later.
  if (button == nullptr || button->GetUserNumber(4) < 1) {
    // A fixed row shows its binding and takes no new one.
    capture.on = false;
    ResetKeyCapture();
    return;
  }
  ColourKeyRow(*window, row, true);
}

// Without a captured change the click is ignored and the panel stays open. The order of the steps
// below matters: old bindings are removed before new ones are added.
void AssignKeyCB(int32_t, int16_t event, C_Base*) {
  C_Window* window = SetupWindow();
  if (!screens::Released(event) || window == nullptr) return;
  C_WindowLock lock(window);
  KeyCaptureState& capture = KeyCapture();
  const int row = KeyRowOf(capture.selected);
  C_Button* button = KeyRowButton(*window, row);
  if (button == nullptr || !capture.captureChanged) return;
  const KeyCommandCallback command = RowCommand(*button);
  const int32_t cockpit = button->GetUserNumber(2);
  const bool joystickCaptured = capture.newButton >= 0 || capture.newHat >= 0;
  // A capture of a key alone leaves the joystick binding as it is. The old input is unbound first,
  // because the new one may be the same button, and the reverse order would erase it.
  if (capture.clearRequested != 0 || joystickCaptured) {
    if (capture.currentButton >= 0) TheKeyMap.SetButtonBinding(capture.currentButton, nullptr, -1, capture.currentButtonDevice);
    if (capture.currentHat >= 0) {
      TheKeyMap.SetPOVBinding(capture.currentHat, capture.currentHatDirection, nullptr, -1, capture.currentHatDevice);
    }
  }
  if (capture.newButton >= 0) {
    TheKeyMap.SetButtonBinding(capture.newButton, command, cockpit, capture.newButtonDevice);
  } else if (capture.newHat >= 0) {
    TheKeyMap.SetPOVBinding(capture.newHat, capture.newHatDirection, command, cockpit, capture.newHatDevice);
  }
  if (C_Button* other = KeyRowButton(*window, KeyRowOf(capture.conflicting))) {
    const int32_t value = KeyComboValue(capture.newModifiers, capture.pendingComboKey, capture.pendingComboModifiers);
    TheKeyMap.RemoveBinding(capture.newKey, value);
    other->SetUserNumber(0, -1);
    // Clears the modifiers and keeps the first stroke in the upper bytes: 0x022A01 becomes
    // 0x022A00.
    other->SetUserNumber(1, other->GetUserNumber(1) & ~0xff);
    other->SetAllLabel(SetupString(kNoKeyTextID).c_str());
    other->Refresh();
  }
  // newKey is 0 when joystick input alone was captured; the keyboard binding then stays.
  if (capture.newKey != 0 || capture.clearRequested != 0) {
    const int32_t oldKey = button->GetUserNumber(0);
    if (oldKey >= 0) TheKeyMap.RemoveBinding(oldKey, button->GetUserNumber(1));
    if (capture.clearRequested != 0) {
      button->SetUserNumber(0, 0);
      button->SetUserNumber(1, 0);
      button->SetAllLabel(kNoKeystrokeText);
    } else {
      TheKeyMap.AddBinding(capture.newKey, capture.newModifiers, cockpit, button->GetUserNumber(3), command);
      // The mark ties the key to this row's button id, which CaptureKey and FindKeyRow read back
      // to find the row.
      TheKeyMap.SetEditMark(capture.newKey, capture.newModifiers, capture.selected);
      button->SetUserNumber(0, capture.newKey);
      button->SetUserNumber(1, capture.newModifiers);
      const auto* shown = dynamic_cast<C_Text*>(window->FindControl(kKeyText));
      button->SetAllLabel(shown != nullptr && shown->GetText() != nullptr ? shown->GetText() : "");
    }
    button->Refresh();
  }
  EndCapture(*window);
}

// Stages the clearing; TheKeyMap changes only when AssignKeyCB runs. The current button or hat is
// kept in the state because that is what gets unbound then.
void ClearKeyCB(int32_t, int16_t event, C_Base*) {
  C_Window* window = SetupWindow();
  if (!screens::Released(event) || window == nullptr) return;
  C_WindowLock lock(window);
  KeyCaptureState& capture = KeyCapture();
  if (capture.selected == 0) return;
  SetText(*window, kKeyText, kNoKeystrokeText);
  capture.newKey = 0;
  capture.newModifiers = 0;
  SetText(*window, kJoystickText, "");
  capture.newButton = capture.newButtonDevice = -1;
  capture.newHat = capture.newHatDirection = capture.newHatDevice = -1;
  capture.clearRequested = 1;
  capture.keyFileChanged = true;
  capture.captureChanged = true;
  HideConflicts(*window);
}

// The capture hasn't touched TheKeyMap yet, so dropping its state is enough.
void CancelKeyCB(int32_t, int16_t event, C_Base*) {
  C_Window* window = SetupWindow();
  if (!screens::Released(event) || window == nullptr) return;
  C_WindowLock lock(window);
  EndCapture(*window);
  KeyCapture().keyFileChanged = false;
}

void CaptureJoystickButton(int device, int button) {
  C_Window* window = SetupWindow();
  if (window == nullptr) return;
  C_WindowLock lock(window);
  KeyCaptureState& capture = KeyCapture();
  const KeyCommandCallback other = TheKeyMap.GetButtonBinding(button, device).callback;
  if (!capture.on) {
    SelectRowOfCommand(*window, other);
    return;
  }
  capture.newButton = button;
  capture.newButtonDevice = device;
  // A button replaces a hat captured earlier, so AssignKeyCB finds one new input.
  capture.newHat = capture.newHatDirection = capture.newHatDevice = -1;
  NoteJoystickCapture(*window, ButtonBindingText(device, button), other);
}

void CaptureJoystickHat(int device, int hat, int direction) {
  C_Window* window = SetupWindow();
  if (window == nullptr) return;
  C_WindowLock lock(window);
  KeyCaptureState& capture = KeyCapture();
  const KeyCommandCallback other = TheKeyMap.GetPOVBinding(hat, direction, device).callback;
  if (!capture.on) {
    SelectRowOfCommand(*window, other);
    return;
  }
  capture.newHat = hat;
  capture.newHatDirection = direction;
  capture.newHatDevice = device;
  // The reverse of the button case: AssignKeyCB tests the button first, so an old one left here
  // would win over the hat.
  capture.newButton = capture.newButtonDevice = -1;
  NoteJoystickCapture(*window, HatBindingText(device, hat, direction), other);
  if (other != nullptr) {
    // Assigning takes the hat direction from the command that has it now.
    capture.currentHat = hat;
    capture.currentHatDirection = direction;
    capture.currentHatDevice = device;
  }
}
