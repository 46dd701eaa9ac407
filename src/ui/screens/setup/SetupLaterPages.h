#pragma once
// The steps the set-up frame takes on its graphics, controllers and key-mapping pages. Their
// pages come with the key mapping editor, the controller page and the graphics page; until then
// each logs once that it is not built yet and does nothing.
#include <cstdint>

class C_Window;

// Graphics page: the preview control and draw hook, its destruction, the lists, sliders and
// toggles, the display mode and the cockpit.
void HookupGraphicsControls(C_Window& window);
void DestroySetupPreview();
void FreeSetupPreviewObjects();
void FillGraphicsControls(C_Window& window);
void SaveGraphicsControls(C_Window& window);
// Controllers page: the timer control, the indicator geometry, the device lists and reverse
// toggles, the axis indicators.
void HookupControllerControls(C_Window& window);
void MakeControllerTimer(C_Window& window);
void StoreAxisIndicatorGeometry(C_Window& window);
void DrawControllerPage(C_Window& window);
void FillControllerControls(C_Window& window);
void UpdateAxisIndicators(C_Window& window);
// Whether the main stick has a hat switch (read on a page switch).
bool MainStickHasHat();
// Key-mapping page: the timer control, the key names, the key list, the capture, the key file.
void HookupKeyMappingControls(C_Window& window);
void MakeKeyMappingTimer(C_Window& window);
void BuildKeyNames();
// False when window 70002 was not there to take the list.
bool LoadKeyMappingList();
void LockSetupForCapture(bool on);
void ResetKeyCapture();
void ClearKeyRowHighlight();
void ShowKeyRowSeparators();
void SaveKeyFile(const char* name);
