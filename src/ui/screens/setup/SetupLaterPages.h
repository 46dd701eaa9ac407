#pragma once
// The steps the set-up frame takes on its graphics page. The page comes with the graphics
// set-up; until then each logs once that it is not built yet and does nothing.
#include <cstdint>

class C_Window;

// Graphics page: the preview control and draw hook, its destruction, the lists, sliders and
// toggles, the display mode and the cockpit.
void HookupGraphicsControls(C_Window& window);
void DestroySetupPreview();
void FreeSetupPreviewObjects();
void FillGraphicsControls(C_Window& window);
void SaveGraphicsControls(C_Window& window);
