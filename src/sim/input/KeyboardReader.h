#pragma once
// The keyboard in flight: the buffered key events of the keyboard device, the modifier keys
// counted (either key of a pair holds its modifier), every other key handed with its state to
// the key dispatcher.

// How many keys of each modifier pair are down.
struct KeyModifierCounts {
  int shift = 0;
  int ctrl = 0;
  int alt = 0;
};
extern KeyModifierCounts gKeyModifiers;

// Reads what the keyboard device has buffered (up to 256 events), then corrects the counts
// from the keys down now, so that a release missed while the game was in the background
// leaves no modifier stuck.
void KeyboardReader();
