#include "sim/input/ForceFeedback.h"

#include "app/log/NotBuiltYet.h"

bool JoystickCreateEffects() {
  NotBuiltYet("JoystickCreateEffects");
  return false;
}

void JoystickStopAllEffects() { NotBuiltYet("JoystickStopAllEffects"); }
void JoystickPlayEffect(int, int) { NotBuiltYet("JoystickPlayEffect"); }
void JoystickStopEffect(int) { NotBuiltYet("JoystickStopEffect"); }
void JoystickReleaseEffects() { NotBuiltYet("JoystickReleaseEffects"); }

bool JoystickSetAutoCenter(bool) {
  NotBuiltYet("JoystickSetAutoCenter");
  return false;
}
