#include "sim/core/SimDriver.h"

#include "app/NotBuiltYet.h"

bool SimDriverPlayerHasControl() {
  NotBuiltYet("SimDriverClass::PlayerVehicle");
  return false;
}

bool SimDriverPlayerEjecting() {
  NotBuiltYet("SimDriverClass::PlayerVehicle");
  return false;
}

void SimDriverHandlePOV(int) { NotBuiltYet("SimDriverClass::HandlePOV"); }

// The frame time the sim assumes before its first frame.
float SimFrameTimeSeconds() {
  NotBuiltYet("FrameTime");
  return 0.06f;
}
