/*
 * Turns the keyboard's buffered events into calls of the key dispatcher. Events are taken in
 * order: a modifier key only changes its counter in gKeyModifiers, and any other key is dispatched
 * with a state built from the counters as they stand at that event. Once the batch is done, the
 * counters are overwritten from the keys physically down, which carries the right modifiers into
 * the next call.
 */
#include "sim/input/KeyboardReader.h"

#include <algorithm>
#include <vector>

#include "app/ConfigVars.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/ScanCodes.h"

KeyModifierCounts gKeyModifiers;

namespace {

constexpr size_t kMaxEvents = 256;
constexpr int kKeypadShiftFix = 1;  // bit of g_nKeyboardFix

// The counter of a modifier key, or null for any other key.
int* ModifierCount(int scanCode) {
  switch (scanCode) {
    case Scan::leftShift:
    case Scan::rightShift: return &gKeyModifiers.shift;
    case Scan::leftCtrl:
    case Scan::rightCtrl: return &gKeyModifiers.ctrl;
    case Scan::leftAlt:
    case Scan::rightAlt: return &gKeyModifiers.alt;
    default: return nullptr;
  }
}

bool IsKeypadKey(int scanCode) {
  // Three ranges, because the minus (74) and plus (78) keys lie between the digit rows and are
  // left out.
  return (scanCode >= Scan::pad7 && scanCode <= Scan::pad9) || (scanCode >= Scan::pad4 && scanCode <= Scan::pad6) ||
         (scanCode >= Scan::pad1 && scanCode <= Scan::padPeriod);
}

bool IsShift(const platform::KeyboardEvent& event) {
  return event.scanCode == Scan::leftShift || event.scanCode == Scan::rightShift;
}

// With Num Lock on the system wraps a keypad key typed under Shift in a Shift release before
// and a Shift press after; the key keeps the Shift the player holds.
bool ShiftWrapped(const std::vector<platform::KeyboardEvent>& events, size_t i) {
  const platform::KeyboardEvent& event = events[i];
  // Example: Shift up, pad8 down, pad8 up, Shift down. The press finds the release before it and
  // the key's release finds the press after it, so both count as shifted although the Shift
  // counter is 0 between them.
  if (event.down) return i > 0 && IsShift(events[i - 1]) && !events[i - 1].down;
  return i + 1 < events.size() && IsShift(events[i + 1]) && events[i + 1].down;
}

int StateOf(const platform::KeyboardEvent& event) {
  int state = 0;
  if (gKeyModifiers.shift > 0) state |= KeyState::shift;
  if (gKeyModifiers.ctrl > 0) state |= KeyState::ctrl;
  if (gKeyModifiers.alt > 0) state |= KeyState::alt;
  if (event.down) state |= KeyState::down;
  return state;
}

void CorrectModifierCounts(const platform::KeyboardDevice& keyboard) {
  uint8_t keys[256];
  // On a failed read the array holds nothing usable, so the counts stay as the events left them.
  if (keyboard.GetState(keys) != platform::InputResult::ok) return;
  const auto down = [&keys](int scanCode) { return (keys[scanCode] & 0x80) != 0 ? 1 : 0; };
  gKeyModifiers.shift = down(Scan::leftShift) + down(Scan::rightShift);
  gKeyModifiers.ctrl = down(Scan::leftCtrl) + down(Scan::rightCtrl);
  gKeyModifiers.alt = down(Scan::leftAlt) + down(Scan::rightAlt);
}

}  // namespace

void KeyboardReader() {
  platform::KeyboardDevice* keyboard = gInputDevices.keyboard.get();
  if (keyboard == nullptr) return;
  std::vector<platform::KeyboardEvent> events;
  const platform::InputResult result = keyboard->Read(events, kMaxEvents);
  if (result == platform::InputResult::inputLost) gInputDevices.keyboardAcquired = false;
  if (result != platform::InputResult::ok) return;
  const bool keypadFix = (g_nKeyboardFix & kKeypadShiftFix) != 0 && keyboard->NumLockOn();
  for (size_t i = 0; i < events.size(); ++i) {
    const platform::KeyboardEvent& event = events[i];
    // The count stops at 0, so a release whose press was never seen does not cancel the next
    // press: 0, release, press gives 1.
    if (int* count = ModifierCount(event.scanCode)) {
      *count = event.down ? *count + 1 : std::max(*count - 1, 0);
      continue;
    }
    int state = StateOf(event);
    if (keypadFix && IsKeypadKey(event.scanCode) && ShiftWrapped(events, i)) state |= KeyState::shift;
    DispatchKeyEvent(event.scanCode, state);
  }
  // This has to follow the loop: correcting first would give older events the modifiers held now.
  CorrectModifierCounts(*keyboard);
}
