#pragma once
// The key dispatcher: one keyboard event (scan code and state) becomes one key command call,
// through the key map, with two-stroke combinations, the radio menu's number keys, the text and
// numeric entry modes of the entry line, the exit menu and the cockpit button feedback.
//
// PendingKeyCombo is the first stroke of a two-stroke combination (key code and modifiers), or
// one of the modes below. CommandsSetKeyCombo's key-down records its own stroke there; the next
// key-down is looked up with that stroke in bits 8-23 of the value and clears it again, unless
// the command found is ScreenShot, RadioMessageSend, OTWRadioMenuStep or OTWRadioMenuStepBack,
// which keep a radio menu's stroke for the keys after them.
//
// g_nKeyboardFix: bit 1 the keypad Shift correction of the keyboard reader; bit 8 radio menu
// keys looked up as second strokes of the menu's opening key; bit 16 Shift+Esc closes an open
// radio menu when it is not bound.
//
// Runs on the sim thread inside the input poll.
#include "sim/input/InputHooks.h"
#include "sim/input/KeyCommandTable.h"

inline constexpr KeyCombo kNoKeyCombo{0, 0};
inline constexpr KeyCombo kNumericEntryMode{-1, -1};
inline constexpr KeyCombo kTextEntryMode{-2, -2};

extern KeyCombo PendingKeyCombo;

void DispatchKeyEvent(int key, int state);
