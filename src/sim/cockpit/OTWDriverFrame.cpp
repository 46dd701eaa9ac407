// The display cycle of the SimLoop thread and the frame it draws.
#include "app/NotBuiltYet.h"
#include "sim/cockpit/OTWDriver.h"

void OTWDriverClass::StartFrame() { NotBuiltYet("OTWDriverClass::StartFrame"); }

void OTWDriverClass::Cycle() {
  RunDeferredRemovals();
  NotBuiltYet("OTWDriverClass::Cycle");
}

void OTWDriverClass::DisplayFrame() { NotBuiltYet("OTWDriverClass::DisplayFrame"); }
