/*
 * Converts pixel rectangles with y down into viewport coordinates from -1 to 1 with y up.
 */
#include "sim/cockpit/instruments/CPTextViewport.h"

#include "graphics/device/ImageBuffer.h"

// On a 1024 x 768 screen, left 256 becomes (256 - 512) / 512 = -0.5 and top 192 becomes 0.5.
CPViewport NormalisedViewport(const CPScreenRect& r, int screenWidth, int screenHeight) {
  const float hw = static_cast<float>(screenWidth) / 2.0f, hh = static_cast<float>(screenHeight) / 2.0f;
  const auto f = [](int v) { return static_cast<float>(v); };
  return {(f(r.left) - hw) / hw, -(f(r.top) - hh) / hh, (f(r.right) - hw) / hw, -(f(r.bottom) - hh) / hh};
}

void ScreenSizeOf(const CPObject& object, int* width, int* height) {
  *width = 1024, *height = 768;
  // Both sizes must be positive because NormalisedViewport divides by their halves.
  if (object.panelImage != nullptr && object.panelImage->Width() > 0 && object.panelImage->Height() > 0) {
    *width = object.panelImage->Width(), *height = object.panelImage->Height();
  }
}
