#pragma once
// The button callback table: 212 slots (0..211), each a state function, which reads the
// simulation and sets the button's current state so its views show the right picture, and a push
// function, which changes the simulation when the button is clicked (nearly always by sending the
// key command the bound key sends: key code 0, key state 8, the button; where a slot has two
// commands the first mouse button sends the first). Slots 145, 147 and 211 are empty; a slot
// outside the table has no functions. The cockpit data file only chooses a slot per button.
//
// Split by family: CockpitButtonCallbacks.cpp (the table, the momentary and ICP families, the
// plain key commands), CockpitButtonCallbacksSwitches.cpp (the knobs, selectors and switches with
// rules of their own).
class CPButtonObject;

using CockpitButtonFunction = void (*)(CPButtonObject* button, int flags);
struct CockpitButtonCallback {
  CockpitButtonFunction state = nullptr, push = nullptr;
};
inline constexpr int kCockpitButtonSlots = 212;

// The events a button gets, the bits of the panel's mouse events.
namespace CockpitButtonEvent {
enum : int { hover = 1, press = 2, release = 4, first = 8, second = 16 };
}

CockpitButtonCallback CockpitButtonCallbacks(int slot);
