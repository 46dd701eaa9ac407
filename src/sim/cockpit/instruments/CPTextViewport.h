#pragma once
// The normalised viewport (y up) of an object's screen rectangle on its panel's screen.
#include "sim/cockpit/instruments/CPObject.h"

struct CPViewport {
  float left = -1.0f, top = 1.0f, right = 1.0f, bottom = -1.0f;
};
CPViewport NormalisedViewport(const CPScreenRect& rect, int screenWidth, int screenHeight);
// The panel image's size, or 1024 x 768 without one.
void ScreenSizeOf(const CPObject& object, int* width, int* height);
