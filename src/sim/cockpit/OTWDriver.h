#pragma once
// The out-the-window driver as the input side reaches it: its exit menu and its chat entry box.

// True while the exit menu shows; it then takes every key pressed.
bool OTWExitMenuShowing();
void OTWExitMenu(int key);
// Clears the flag that shows the chat entry box.
void OTWClearChatEntryFlag();
