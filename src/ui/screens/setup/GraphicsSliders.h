#pragma once
// The graphics page's detail sliders with their edit boxes, and the small helpers the page's files
// share to read a slider and show a number.
#include <cstdint>

class C_Slider;
class C_Window;

inline constexpr int32_t kObjectDetailSlider = 70097, kObjectDetailBox = 70107;
inline constexpr int32_t kEffectsSlider = 70145, kEffectsBox = 70146;
inline constexpr int32_t kBubbleSlider = 70143, kBubbleBox = 70142;
inline constexpr int32_t kFeatureSlider = 70096, kFeatureBox = 70108;
inline constexpr int32_t kObjectSizeSlider = 70078, kObjectSizeBox = 70109;
inline constexpr int32_t kTextureSlider = 70079, kTextureBox = 70105;
inline constexpr int32_t kDistanceSlider = 70098, kDistanceBox = 70106;
// The preview's toggles.
inline constexpr int32_t kShadingToggle = 70136, kHazeToggle = 70080, kFourthTerrainToggle = 70081,
                         kBilinearToggle = 70082, kObjectTextureToggle = 70095;

// A slider's knob position (pixels from its minimum) and travel; false when the slider is absent.
struct SliderReading {
  int32_t pos = 0, range = 0;
  bool present = false;
  explicit operator bool() const { return present; }
};
SliderReading ReadSlider(C_Window& window, int32_t id);
C_Slider* SliderOf(C_Window& window, int32_t id);
void ShowNumber(C_Window& window, int32_t box, int32_t number);

// Filling the toggles and the sliders (gm: the detail multiplier, 1 for the defaults).
void FillGraphicsToggles(C_Window& window);
void FillGraphicsSliders(C_Window& window, int gm);
// The sliders' and the preview toggles' callbacks (SetupPreview.cpp).
void HookupGraphicsSliders(C_Window& window);
