/*
 * Expands the row list twice, once into bare names that only serve to count the rows and once into
 * the callback and name pairs, which both look-ups scan from the top until the null row.
 */
#include "sim/input/KeyCommandTable.h"

#include <cstring>
#include <iterator>

#include "sim/input/KeyCommands.h"

namespace {
constexpr const char* kRowNames[] = {
#define KEY_COMMAND(name, family) #name,
#define KEY_COMMAND_SHARED(name, function) #name,
#include "sim/input/KeyCommands.def"
#undef KEY_COMMAND
#undef KEY_COMMAND_SHARED
};
// The table below has an explicit size, so missing rows would silently become null entries and end
// the scans early; this count stops the build instead.
static_assert(std::size(kRowNames) == kKeyCommandCount, "the key command table has a fixed number of rows");
}  // namespace

const KeyCommandRow KeyCommandTable[kKeyCommandCount + 1] = {
#define KEY_COMMAND(name, family) {&name, #name},
#define KEY_COMMAND_SHARED(name, function) {&function, #name},
#include "sim/input/KeyCommands.def"
#undef KEY_COMMAND
#undef KEY_COMMAND_SHARED
    {nullptr, nullptr},
};

KeyCommandCallback FindKeyCommand(const char* name) {
  if (name == nullptr) return nullptr;
  for (const KeyCommandRow* row = KeyCommandTable; row->name != nullptr; ++row) {
    if (std::strcmp(row->name, name) == 0) return row->callback;
  }
  return nullptr;
}

const char* FindKeyCommandName(KeyCommandCallback callback) {
  if (callback == nullptr) return nullptr;
  for (const KeyCommandRow* row = KeyCommandTable; row->name != nullptr; ++row) {
    // Rows that share a function all yield the first one's name.
    if (row->callback == callback) return row->name;
  }
  return nullptr;
}

void KeyCommandNothing(int, int, CPButtonObject*) {}
