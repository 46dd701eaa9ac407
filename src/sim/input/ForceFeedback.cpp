#include "sim/input/ForceFeedback.h"

#include "app/NotBuiltYet.h"

bool JoystickCreateEffects() {
  NotBuiltYet("JoystickCreateEffects");
  return false;
}

void JoystickStopAllEffects() { NotBuiltYet("JoystickStopAllEffects"); }
void JoystickReleaseEffects() { NotBuiltYet("JoystickReleaseEffects"); }

bool JoystickSetAutoCenter(bool) {
  NotBuiltYet("JoystickSetAutoCenter");
  return false;
}
