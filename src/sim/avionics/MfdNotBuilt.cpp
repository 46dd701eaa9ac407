/*
 * Both key commands only report themselves; the display index is ignored.
 */
#include "app/log/NotBuiltYet.h"
#include "sim/avionics/Mfd.h"

void MFDStepPage(int) { NotBuiltYet("MFDClass::StepPage"); }
void MFDSwapDisplays() { NotBuiltYet("MFDSwapDisplays"); }
