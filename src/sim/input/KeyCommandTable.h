#pragma once
// The key commands: every action that a key, a joystick button, a hat direction or a cockpit
// button can trigger in flight is a row of one fixed table that pairs a name with a callback
// (the rows are listed in KeyCommands.def). Key files bind the names; the key map holds what
// they bind. The table never changes while the program runs.
//
// Cost: the look-ups by name and by callback scan the table (821 rows); they serve key-file
// loading and the few commands the mouse issues, never the per-key dispatch.

class CPButtonObject;  // a button of the cockpit

// State bits of a key command call.
namespace KeyState {
enum : int { shift = 1, ctrl = 2, alt = 4, modifiers = 7, down = 8 };
}

// key: the scan code 0-255 for keyboard events, 1 for joystick buttons and hats, 0 for what the
// mouse issues; state: KeyState bits; button: the cockpit button of the binding, or null.
using KeyCommandCallback = void (*)(int key, int state, CPButtonObject* button);

struct KeyCommandRow {
  KeyCommandCallback callback;
  const char* name;
};

inline constexpr int kKeyCommandCount = 821;
// The rows in their fixed order, followed by {null, null}.
extern const KeyCommandRow KeyCommandTable[kKeyCommandCount + 1];

// The callback of the first row with exactly this name (case-sensitive); null when none.
KeyCommandCallback FindKeyCommand(const char* name);
// The name of the first row with this callback; null when none.
const char* FindKeyCommandName(KeyCommandCallback callback);
