#pragma once
// The cockpit manager as the input side reaches it: the button objects that key commands are
// handed, and the pressed look of a button.
class CPButtonObject;

// The cockpit's button object of an id, or null.
CPButtonObject* CockpitGetButtonPointer(int id);
// Shows the button pressed (value bit 2) or released (bit 4), with the binding's mouse side.
void CockpitShowButtonPress(int id, int value);
