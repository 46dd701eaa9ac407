/*
 * Stores the modes it is given and reports each call through NotBuiltYet.
 */
#include "sim/core/SimFireControl.h"

#include "app/log/NotBuiltYet.h"

SavedAutopilotModes gSavedAutopilotModes;
int gMissileVolume = 0;

void SimFireControl::SetMasterMode(int mode) {
  NotBuiltYet("FireControlComputer::SetMasterMode");
  masterMode_ = mode;
}

void SimFireControl::SetSubMode(int mode) {
  NotBuiltYet("FireControlComputer::SetSubMode");
  subMode_ = mode;
}

// The answer does not depend on masterMode_.
int SimFireControl::GetMasterModeGroup() const {
  NotBuiltYet("FireControlComputer::GetMasterModeGroup");
  return 1;
}

// The first target comes back unchanged, null included; the second one and the inputs are not
// read.
SimTargetEntry* SimFireControl::Exec(SimTargetEntry* target, SimTargetEntry*, SimInputsClass*) {
  NotBuiltYet("FireControlComputer::Exec");
  return target;
}
