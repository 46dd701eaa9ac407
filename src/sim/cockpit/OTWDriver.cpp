#include "sim/cockpit/OTWDriver.h"

#include "app/NotBuiltYet.h"

bool OTWExitMenuShowing() {
  NotBuiltYet("OTWDriverClass::ExitMenuShowing");
  return false;
}

void OTWExitMenu(int) { NotBuiltYet("OTWDriverClass::ExitMenu"); }
void OTWClearChatEntryFlag() { NotBuiltYet("OTWDriverClass::ClearChatEntryFlag"); }
