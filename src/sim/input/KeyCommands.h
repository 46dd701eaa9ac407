#pragma once
// The callbacks of the key command table, one function per row of KeyCommands.def (rows that
// share a callback name the function once).
#include "sim/input/KeyCommandTable.h"

#define KEY_COMMAND(name, family) void name(int key, int state, CPButtonObject* button);
#define KEY_COMMAND_SHARED(name, function)
#include "sim/input/KeyCommands.def"
#undef KEY_COMMAND
#undef KEY_COMMAND_SHARED

// The callback of the rows that do nothing.
void KeyCommandNothing(int key, int state, CPButtonObject* button);
