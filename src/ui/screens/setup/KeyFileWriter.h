#pragma once
// The key-mapping page's key file: writing the rows, the hidden lines and the joystick bindings
// back as config\<name>.key, and the save and load dialogs (the menus' file window 500).
//
// Written lines, in this order:
//   each row:          name cockpitButton mouseSide %#X(key) %X(modifiers) %#X(comboKey) %X(comboModifiers) editor "text"
//   each hidden line:  name cockpitButton mouseSide %#X(key) %d %#X(comboKey) %d editor text-as-read
//   joystick buttons:  name button cockpitButton -2 0 0x0 0 {device}
//   hat directions:    name hat cockpitButton -3 direction 0x0 0 {device}
// "%#X" writes 0 as "0" and -1 as "0XFFFFFFFF". A combination key of 255 is written as -1 (the
// radio menu form) with modifiers 0. Joystick lines are written only for devices 2-15 whose id is
// not all zero.
#include <cstdint>
#include <string>

#include "ui/toolkit/C_Base.h"

// Writes config\<name>.key when a binding changed since the last write. 0 when window 70002 is
// missing or the file cannot be written, else 1.
int SaveKeyFile(const char* name);
// The file's text as SaveKeyFile writes it (window 70002's rows).
std::string KeyFileText();

// A typed key file name fit to become config\<name>.key: not empty, no folder separator, no
// "..", and short enough for the options' 31 characters.
bool AcceptableKeyFileName(const std::string& name);

void SaveKeyFileCB(int32_t id, int16_t event, C_Base* control);
void SaveKeyFileOkCB(int32_t id, int16_t event, C_Base* control);
void SaveKeyFileAsCB(int32_t id, int16_t event, C_Base* control);
void LoadKeyFileCB(int32_t id, int16_t event, C_Base* control);
void LoadKeyFileOkCB(int32_t id, int16_t event, C_Base* control);
