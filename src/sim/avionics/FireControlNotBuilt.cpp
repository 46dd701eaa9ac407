// FireControlComputer: the step that comes with its own part — the field of view step of the
// computer's own sensor page. It reports itself as not built yet and changes nothing.
#include "app/log/NotBuiltYet.h"
#include "sim/avionics/FireControlComputer.h"

void FireControlComputer::FOVStep() { NotBuiltYet("FireControlComputer::FOVStep"); }
