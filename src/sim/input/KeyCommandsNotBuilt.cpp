// The key commands of the families not built yet: each does nothing but report itself. A
// family's stub line below goes empty when its commands are written (see KeyCommands.def).
#include "app/NotBuiltYet.h"
#include "sim/input/KeyCommands.h"

#define KEY_COMMAND_STUB(name) \
  void name(int, int, CPButtonObject*) { NotBuiltYet(#name); }
#define KEY_COMMAND_FAMILY_View(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Sensor(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Misc(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Weapon(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Icp(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Mfd(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_FlightControl(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_CockpitSwitch(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Radio(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Wingman(name) KEY_COMMAND_STUB(name)
#define KEY_COMMAND_FAMILY_Built(name)

#define KEY_COMMAND(name, family) KEY_COMMAND_FAMILY_##family(name)
#define KEY_COMMAND_SHARED(name, function)
#include "sim/input/KeyCommands.def"
