/*
 * Keeps the modes and the emitter list of a vehicle's fire control; the operations left to the
 * avionics report themselves and then do little or nothing more.
 */
#include "sim/core/base/SimFireControl.h"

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

int SimFireControl::GetMasterModeGroup() const {
  NotBuiltYet("FireControlComputer::GetMasterModeGroup");
  return 1;
}

SimTargetEntry* SimFireControl::Exec(SimTargetEntry* target, SimTargetEntry*, SimInputsClass*) {
  NotBuiltYet("FireControlComputer::Exec");
  return target;
}

// The returned reference stays good while the record is listed, since std::list never moves its
// elements. Two calls for one object give two records.
HtsEmitter& SimFireControl::AddHtsEmitter(VuEntity* object, int symbol) {
  HtsEmitter& emitter = htsEmitters_.emplace_front();
  emitter.object.Reset(object);
  emitter.symbol = symbol;
  return emitter;
}

void SimFireControl::RefreshHtsEmitters() { NotBuiltYet("FireControlComputer::RefreshHtsEmitters"); }

void SimFireControl::RefreshHtsEmitter(HtsEmitter&) { NotBuiltYet("HtsEmitter::Refresh"); }
