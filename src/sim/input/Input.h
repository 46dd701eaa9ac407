#pragma once
// The input subsystem as the rest of the program starts, stops and runs it.
//
// Start-up (main thread): InitDirectInput finds the joysticks, gives the control roles their
// devices from the saved controller set-up (InputHooks.h) and reads joystick.cal; LoadKeyFile
// fills the key map. The out-the-window driver makes the mouse and the keyboard when the sim
// display starts (SimInputSetup) and releases them when it stops (SimInputRelease). Each sim
// frame the sim loop calls SimInputPoll, which reads the mouse, the keyboard (every key event
// goes to the key dispatcher) and the joysticks (axes, buttons and hats into UserInputs, buttons
// and hats to their key commands). Shut-down: ExitDirectInput, FreeKeyMaps.
//
// Nothing here blocks: every read takes what the devices have buffered.
#include <cstdint>

#include "platform/desktop/GameWindow.h"
#include "platform/desktop/MessageBox.h"
#include "sim/input/HeadTracker.h"

// 1 when the input system is up; 0 when the window system offers no input devices.
int InitDirectInput(platform::WindowHandle window);
// Releases the joysticks, then the input system.
void ExitDirectInput();
// Makes and acquires the mouse and the keyboard for the sim display; 1, or the answer of the
// error box when the sim cursors cannot be loaded (the sim input is then active only on Yes).
int SimInputSetup(platform::WindowHandle window);
// Releases the mouse and the keyboard and the sim cursors; 1 when both devices were released.
int SimInputRelease();
bool SimInputActive();
// One frame of input, at the tick count `now` (milliseconds).
void SimInputPoll();
void SimInputPoll(uint32_t now);

// Loads "<data>\config\<name>.key", else "<data>\config\keystrokes.key" (key files, KeyFile.h).
void LoadKeyFile(const char* name);
void FreeKeyMaps();

// A box with the text titled "Vortan Sim Input Error" on the game window; 1 when the answer is Yes.
int InputErrorBox(int code, platform::MessageBoxButtons type, const char* text);
