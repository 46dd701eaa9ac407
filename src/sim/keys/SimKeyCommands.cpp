/*
 * Start-up calls one function that runs a registration function per key group, and those functions
 * fill the shared key command table. A new group needs its call added here for its keys to be
 * registered with the rest.
 */
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/CockpitSwitchKeyCommands.h"
#include "sim/keys/IcpKeyCommands.h"
#include "sim/keys/WingmanKeyCommands.h"

void RegisterSimKeyCommands() {
  RegisterWeaponKeyCommands();
  RegisterStoresKeyCommands();
  RegisterSensorKeyCommands();
  RegisterTmsKeyCommands();
  RegisterRadioKeyCommands();
  RegisterWingmanKeyCommands();
  RegisterReticleKeyCommands();
  RegisterIcpKeyCommands();
  RegisterHudKeyCommands();
  RegisterMfdKeyCommands();
  RegisterNavKeyCommands();
  RegisterPowerKeyCommands();
  RegisterLightKeyCommands();
  RegisterEwsKeyCommands();
  RegisterAutopilotKeyCommands();
  RegisterAvtrKeyCommands();
  RegisterSwitchKeyCommands();
}
