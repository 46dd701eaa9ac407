#pragma once
// Where a set-up slider's knob stands, as a fraction of its travel (maximum - minimum). A slider
// without travel (a range of 0) stands at 0, so no formula divides by nothing.
#include <cstdint>

class C_Base;
class C_Slider;

double SliderFraction(const C_Slider& slider);
int32_t SliderRange(const C_Slider& slider);
// The knob's offset from the minimum, in pixels.
int32_t SliderPosition(const C_Slider& slider);
// The knob placed `position` pixels from the minimum.
void PlaceSlider(C_Slider& slider, int32_t position);
C_Slider* AsSlider(C_Base* control);
