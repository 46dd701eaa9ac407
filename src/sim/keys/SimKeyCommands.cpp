#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/WingmanKeyCommands.h"

void RegisterSimKeyCommands() {
  RegisterWeaponKeyCommands();
  RegisterStoresKeyCommands();
  RegisterSensorKeyCommands();
  RegisterTmsKeyCommands();
  RegisterRadioKeyCommands();
  RegisterWingmanKeyCommands();
  RegisterReticleKeyCommands();
}
