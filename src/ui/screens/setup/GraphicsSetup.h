#pragma once
// The graphics page of the set-up screen: display driver, device and mode, the cockpit, the detail
// options of the out-the-window view (sliders and toggles over the player's options) and the live
// 3D preview (SetupPreview.h).
//
// The sliders' conversions are pure functions of the knob's position (pixels from the minimum),
// the slider's travel (maximum - minimum) and the detail multiplier gm (the "-g<n>" switch, 1 when
// not given); filling turns an option back into a position. Every integer conversion truncates.
// A slider without travel reads as standing at 0; the view-distance segment is at least 1 pixel.
#include <cstdint>

class C_Base;
class C_Window;
class PlayerOptionsClass;

namespace graphics_setup {

// The command line's detail multiplier (at least 1).
int DetailMultiplier();

// Slider to option.
float ObjectDetailOf(int32_t pos, int32_t range, int gm);  // also the player bubble
float EffectsLevelOf(int32_t pos, int32_t range);
int32_t FeatureDetailOf(int32_t pos, int32_t range);
int32_t FeaturePercentOf(int32_t pos, int32_t range);
int32_t ObjectSizeOf(int32_t pos, int32_t range);
int32_t TextureLevelOf(int32_t pos, int32_t range);
struct ViewDistance {
  float km = 40.0f;
  int32_t bias = 0;
};
// The view-distance slider's segment: range / (gm x 6), at least 1.
int32_t DistanceSegment(int32_t range, int gm);
ViewDistance ViewDistanceOf(int32_t pos, int32_t range, int gm);

// Option to slider position (and the edit box's number).
int32_t ObjectDetailPosition(float detail, int32_t range, int gm);
int32_t EffectsLevelPosition(float level, int32_t range);
int32_t FeaturePosition(int32_t percent, int32_t range);
int32_t ObjectSizePosition(float factor, int32_t range);
int32_t TextureLevelPosition(int32_t level, int32_t range);
int32_t ViewDistancePosition(float km, int32_t bias, int32_t range, int gm);
// Edit boxes 70107, 70142 and 70106 while sliding and for the distance.
int32_t DetailStepText(int32_t pos, int32_t range, int gm);

}  // namespace graphics_setup

// Reduces a width and height to their aspect ratio (8:5 shown as 16:10).
void ReduceAspectRatio(int* width, int* height);

// The page's lists (DisplayLists.cpp).
void FillDisplayDriverList(C_Window& window);
void FillDisplayDeviceList(C_Window& window);
void FillDisplayModeList(C_Window& window);
void UpdateDisplayCapsControls(C_Window& window);
// The item chosen for the options' cockpit name.
int32_t FillCockpitList(C_Window& window);
void DisplayDriverCB(int32_t id, int16_t event, C_Base* control);
void DisplayDeviceCB(int32_t id, int16_t event, C_Base* control);

// Defaults (GraphicsDefaults.cpp).
void GraphicsDefaultsCB(int32_t id, int16_t event, C_Base* control);
void SetupGraphicsControls(C_Window& window);
void ShowAdvancedGraphicsCB(int32_t id, int16_t event, C_Base* control);

// The window of the advanced display switches (the page's button 300301 shows it).
inline constexpr int32_t kAdvancedGraphicsWindow = 300302, kAdvancedGraphicsClose = 300303;
void CloseAdvancedGraphicsCB(int32_t id, int16_t event, C_Base* control);
// A control of the graphics page: in window 70002 or, for the display switches, the advanced
// window.
C_Base* GraphicsControl(C_Window& window, int32_t id);
