/*
 * Reports three graphics page steps by name through NotBuiltYet, while the two clean-up steps do
 * nothing.
 */
#include "ui/screens/setup/SetupLaterPages.h"

#include "app/log/NotBuiltYet.h"

void HookupGraphicsControls(C_Window&) { NotBuiltYet("HookupGraphicsControls"); }
void DestroySetupPreview() {}
void FreeSetupPreviewObjects() {}
void FillGraphicsControls(C_Window&) { NotBuiltYet("FillGraphicsControls"); }
void SaveGraphicsControls(C_Window&) { NotBuiltYet("SaveGraphicsControls"); }
