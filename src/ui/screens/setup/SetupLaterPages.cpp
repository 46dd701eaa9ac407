#include "ui/screens/setup/SetupLaterPages.h"

#include "app/log/NotBuiltYet.h"

void HookupGraphicsControls(C_Window&) { NotBuiltYet("HookupGraphicsControls"); }
void DestroySetupPreview() {}
void FreeSetupPreviewObjects() {}
void FillGraphicsControls(C_Window&) { NotBuiltYet("FillGraphicsControls"); }
void SaveGraphicsControls(C_Window&) { NotBuiltYet("SaveGraphicsControls"); }

void HookupControllerControls(C_Window&) { NotBuiltYet("HookupControllerControls"); }
void MakeControllerTimer(C_Window&) { NotBuiltYet("MakeControllerTimer"); }
void StoreAxisIndicatorGeometry(C_Window&) {}
void DrawControllerPage(C_Window&) {}
void FillControllerControls(C_Window&) { NotBuiltYet("FillControllerControls"); }
void UpdateAxisIndicators(C_Window&) {}
bool MainStickHasHat() { return false; }

void HookupKeyMappingControls(C_Window&) { NotBuiltYet("HookupKeyMappingControls"); }
void MakeKeyMappingTimer(C_Window&) { NotBuiltYet("MakeKeyMappingTimer"); }
void BuildKeyNames() { NotBuiltYet("BuildKeyNames"); }
bool LoadKeyMappingList() {
  NotBuiltYet("LoadKeyMappingList");
  return true;
}
void LockSetupForCapture(bool) {}
void ResetKeyCapture() {}
void ClearKeyRowHighlight() {}
void ShowKeyRowSeparators() {}
void SaveKeyFile(const char*) { NotBuiltYet("SaveKeyFile"); }
