#include "sim/input/ForceFeedback.h"

#include "app/NotBuiltYet.h"

bool JoystickCreateEffects() {
  NotBuiltYet("JoystickCreateEffects");
  return false;
}

void JoystickReleaseEffects() { NotBuiltYet("JoystickReleaseEffects"); }

bool JoystickSetAutoCenter(bool) {
  NotBuiltYet("JoystickSetAutoCenter");
  return false;
}
