/*
 * Measures a slider's knob along the slider's own axis, vertical or horizontal, as pixels from the
 * minimum or as a fraction of the travel, and places it.
 */
#include "ui/screens/setup/SetupSlider.h"

#include "ui/controls/C_Slider.h"
#include "ui/resources/ToolkitSymbols.h"

namespace {

int32_t KnobOffset(const C_Slider& slider) {
  return slider.GetType() == C_TYPE_VERTICAL ? slider.GetSliderY() : slider.GetSliderX();
}

}  // namespace

int32_t SliderRange(const C_Slider& slider) { return slider.GetSliderMax() - slider.GetSliderMin(); }

int32_t SliderPosition(const C_Slider& slider) { return KnobOffset(slider) - slider.GetSliderMin(); }

// With a minimum of 10, a maximum of 110 and the knob at 60, this gives 50 / 100 = 0.5.
double SliderFraction(const C_Slider& slider) {
  const int32_t range = SliderRange(slider);
  if (range <= 0) return 0.0;
  return static_cast<double>(KnobOffset(slider) - slider.GetSliderMin()) / range;
}

void PlaceSlider(C_Slider& slider, int32_t position) {
  slider.SetSliderPos(slider.GetSliderMin() + position);
  slider.Refresh();
}

C_Slider* AsSlider(C_Base* control) { return dynamic_cast<C_Slider*>(control); }
