#pragma once
// The steps the set-up frame takes on its graphics page (GraphicsSetup.cpp, SetupPreview.cpp).
#include <cstdint>

class C_Window;

// Graphics page: the lists', sliders' and toggles' callbacks, the preview control and its window
// hook; the preview's destruction (the caller holds "SetupCrit") and the freeing of its scene and
// spare viewpoint; filling the page from the options and reading it back.
void HookupGraphicsControls(C_Window& window);
void DestroySetupPreview();
void FreeSetupPreviewObjects();
void FillGraphicsControls(C_Window& window);
void SaveGraphicsControls(C_Window& window);
