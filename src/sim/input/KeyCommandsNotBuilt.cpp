// The key commands of the families not built yet: each hands the call to the callback a
// subsystem above registered for it, and without one does nothing but report itself. A family's
// stub line below goes empty when its commands are written (see KeyCommands.def).
#include "app/log/NotBuiltYet.h"
#include "sim/input/KeyCommands.h"

#include <array>

namespace {

std::array<KeyCommandCallback, KeyCommandId::count> gRegistered{};

}  // namespace

void RegisterKeyCommand(int id, KeyCommandCallback callback) {
  if (id >= 0 && id < KeyCommandId::count) gRegistered[static_cast<size_t>(id)] = callback;
}

bool RunRegisteredKeyCommand(int id, int key, int state, CPButtonObject* button) {
  if (id < 0 || id >= KeyCommandId::count || gRegistered[static_cast<size_t>(id)] == nullptr) return false;
  gRegistered[static_cast<size_t>(id)](key, state, button);
  return true;
}

KeyCommandCallback RegisteredKeyCommand(int id) {
  return id >= 0 && id < KeyCommandId::count ? gRegistered[static_cast<size_t>(id)] : nullptr;
}

bool KeyCommandRegistered(int id) {
  return id >= 0 && id < KeyCommandId::count && gRegistered[static_cast<size_t>(id)] != nullptr;
}

#define KEY_COMMAND_STUB(name)                                                          \
  void name(int key, int state, CPButtonObject* button) {                               \
    if (!RunRegisteredKeyCommand(KeyCommandId::name, key, state, button)) NotBuiltYet(#name); \
  }
#define KEY_COMMAND_FAMILY_View(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Misc(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_FlightControl(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Built(name)
#define KEY_COMMAND_FAMILY_Registered(name)                                         \
  void name(int key, int state, CPButtonObject* button) {                           \
    RunRegisteredKeyCommand(KeyCommandId::name, key, state, button);                \
  }

#define KEY_COMMAND(name, family) KEY_COMMAND_FAMILY_##family(name)
#define KEY_COMMAND_SHARED(name, function)
#include "sim/input/KeyCommands.def"
