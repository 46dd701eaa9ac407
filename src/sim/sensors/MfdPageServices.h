#pragma once
// What every MFD page asks of the four MFDs above it: the common option-select buttons (the page
// slots OSB 11-13 and the swap OSB 14), the bottom row's labels, the steering cue in the lower
// left, a page request on an MFD and the swap of the front pair. The MFDs register the answers at start-up (SetMfdPageHooks); until then a call
// reports the MFDs as not built yet and does nothing.
class Display2D;
class DrawableClass;
class SimVehicleClass;

struct MfdPageHooks {
  void (*commonButton)(int button, int mfd) = nullptr;
  void (*commonLabel)(DrawableClass& page, int button) = nullptr;
  void (*bottomRowLabels)(DrawableClass& page) = nullptr;
  void (*steeringCue)(Display2D* renderer, SimVehicleClass* vehicle) = nullptr;
  void (*requestPage)(int mfd, int page) = nullptr;
  void (*swapDisplays)() = nullptr;
};

void SetMfdPageHooks(const MfdPageHooks& hooks);
MfdPageHooks CurrentMfdPageHooks();

// OSB 11-14 of MFD `mfd` as every page shares them; other buttons do nothing.
void MfdCommonButton(int button, int mfd);
// The label of bottom-row button 10-14 of the MFD the page is on.
void MfdCommonLabel(DrawableClass& page, int button);
// OSB 10-14's labels.
void MfdBottomRowLabels(DrawableClass& page);
// The steering scale and pointer in the lower left of a page, for the vehicle's master mode.
void MfdDrawSteeringCue(Display2D* renderer, SimVehicleClass* vehicle);
// Asks MFD `mfd` for page `page` at its next frame.
void MfdRequestPage(int mfd, int page);
// The front MFDs exchange their pages.
void MfdRequestSwap();
