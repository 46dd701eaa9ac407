// FireControlComputer: the steps that come with their own parts — the emitter list, the
// horizontal situation display with its control page and range steps and the steerpoint update.
// Each reports itself as not built yet and changes nothing.
#include "app/log/NotBuiltYet.h"
#include "sim/avionics/FireControlComputer.h"

void FireControlComputer::UpdateNavigation() { NotBuiltYet("FireControlComputer::UpdateNavigation"); }
void FireControlComputer::BuildEmitterList() { NotBuiltYet("FireControlComputer::BuildEmitterList"); }
void FireControlComputer::FreeEmitterList() { emitterList = nullptr; }
void FireControlComputer::DisplayHSD(Display2D*) { NotBuiltYet("FireControlComputer::DisplayHSD"); }
void FireControlComputer::ToggleHSDExpand() { NotBuiltYet("FireControlComputer::ToggleHSDExpand"); }
void FireControlComputer::StepHsdRange(int) { NotBuiltYet("FireControlComputer HSD range step"); }

uint32_t FireControlComputer::HsdControlMask(int) const {
  NotBuiltYet("FireControlComputer HSD control table");
  return 0;
}

void FireControlComputer::FOVStep() { NotBuiltYet("FireControlComputer::FOVStep"); }
