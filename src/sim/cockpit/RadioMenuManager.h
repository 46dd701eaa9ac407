#pragma once
// The pop-up radio menu as the key dispatch reaches it.

// True while a radio menu is open.
bool RadioMenuIsOpen();
// The key code and modifiers of the stroke that opened the open menu.
void RadioMenuOpeningKey(int& key, int& modifiers);
void RadioMenuClose();
