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

// The commands' functions, numbered in table order by their names (KeyCommandId::SimCATI); rows
// that share a function share its number.
namespace KeyCommandId {
enum : int {
#define KEY_COMMAND(name, family) name,
#define KEY_COMMAND_SHARED(name, function)
#include "sim/input/KeyCommands.def"
#undef KEY_COMMAND
#undef KEY_COMMAND_SHARED
  count,
};
}  // namespace KeyCommandId

// The commands a subsystem above the input answers: it registers its callback for the command at
// start-up, and the command's function hands every call to it. A command of a family not built
// yet that has no callback registered reports itself as not built yet. Registering null takes a
// callback back; a number outside the table is ignored.
void RegisterKeyCommand(int id, KeyCommandCallback callback);
// Runs the callback registered for the row; false when none is.
bool RunRegisteredKeyCommand(int id, int key, int state, CPButtonObject* button);
// Whether a callback is registered for the row.
bool KeyCommandRegistered(int id);
// The callback registered for the row, or null.
KeyCommandCallback RegisteredKeyCommand(int id);
