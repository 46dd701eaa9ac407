#include "sim/keys/SimKeyCommands.h"

void RegisterSimKeyCommands() {
  RegisterWeaponKeyCommands();
  RegisterStoresKeyCommands();
  RegisterSensorKeyCommands();
  RegisterTmsKeyCommands();
}
