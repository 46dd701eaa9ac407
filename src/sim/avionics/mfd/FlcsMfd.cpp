/*
 * Draws a fixed FLCS page with two scroll arrows, and passes its buttons to the shared handler.
 */
#include "graphics/render/Display2D.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"

namespace {

// The filled triangle beside OSB 5 (pointing up) or OSB 7 (down).
void DrawArrow(Display2D& renderer, int button, float direction) {
  float x = 0.0f, y = 0.0f;
  DrawableClass::GetOsbPosition(button, &x, &y);
  // Moving the origin lets the triangle be given around its own centre; the reset afterwards keeps
  // the shift from carrying over to later drawing.
  renderer.AdjustOriginInViewport(x + 0.0433f, y + 0.01875f * direction);
  // direction flips the corners' heights: 1 puts the tip at +0.0375, -1 at -0.0375.
  renderer.Triangle(0.0f, 0.0375f * direction, 0.0433f, -0.0375f * direction, -0.0433f, -0.0375f * direction);
  renderer.ResetTransform();
}

}  // namespace

void FlcsMfd::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr || !HasRadar("FlcsMfd")) return;
  LabelButton(6, "LOC", "D234");
  LabelButton(8, "HEX");
  DrawArrow(*renderer, 5, 1.0f);
  DrawArrow(*renderer, 7, -1.0f);
  renderer->TextMiddleCentre(0.0f, 0.0f, "CONTENT");
  mfdpage::DrawBullseyeOrCue(renderer, MfdPlatform());
  mfdpage::BottomRowLabels(*this);
}

void FlcsMfd::PushButton(int button, int mfd) { mfdpage::CommonButton(button, mfd); }
