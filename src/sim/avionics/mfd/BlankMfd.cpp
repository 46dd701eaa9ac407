/*
 * Draws a page without content of its own, and passes its buttons on. The realistic-avionics
 * option decides both halves: with it the page adds the shared cue and bottom row to its text,
 * without it "Off" is all that appears.
 */
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"

void BlankMfd::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr || !HasRadar("BlankMfd")) return;
  if (!IsRealisticAvionics()) {
    renderer->TextMiddleCentre(0.0f, 0.0f, "Off");
    return;
  }
  {
    // The inner braces end the font's scope before the cue and labels are drawn.
    const ScopedFont font(avionicshook::MfdOffFont());
    renderer->TextMiddleCentre(0.0f, 0.0f, "BLANK");
  }
  mfdpage::DrawBullseyeOrCue(renderer, MfdPlatform());
  mfdpage::BottomRowLabels(*this);
}

void BlankMfd::PushButton(int button, int mfd) {
  if (IsRealisticAvionics()) {
    mfdpage::CommonButton(button, mfd);
  } else {
    BasicPageButton(button, mfd);
  }
}
