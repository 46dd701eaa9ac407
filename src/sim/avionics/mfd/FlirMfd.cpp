// FlirMfd: the FLIR's settings page (its picture is drawn in the HUD area).
#include <cstdio>

#include "graphics/render/Display2D.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/NavPodPages.h"
#include "sim/avionics/navpod/NavPod.h"

namespace {

constexpr float kDegrees = 57.29578f;

}  // namespace

void FlirMfd::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr || !HasRadar("FlirMfd")) return;
  // The pointer is tested before the flags are read, so an absent pod and an unpowered one both
  // show "Off".
  if (gNavPod != nullptr && (gNavPod->flags & NavPodClass::kFlirPowered) != 0) {
    char text[24];
    LabelButton(5, "Exp", "Fov");
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(gNavPod->GetFOV() * kDegrees));
    renderer->TextMiddleCentre(0.0f, 0.25f, text);
    LabelButton(19, "Dec", "Fov");
    // The page keeps no settings of its own: it shows what PushButton changes in the pod,
    // converted from radians to degrees.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(gNavPod->pitchOffset * kDegrees));
    renderer->TextMiddleCentre(0.0f, 0.0f, text);
    LabelButton(6, "Inc", "Pitch");
    LabelButton(18, "Dec", "Pitch");
  } else {
    renderer->TextMiddleCentre(0.0f, 0.25f, "FLIR");
    // Created after "FLIR" is drawn, so this font applies to "Off" and ends with the block, before
    // the shared cue and labels.
    const ScopedFont font(avionicshook::MfdOffFont());
    renderer->TextMiddleCentre(0.0f, 0.0f, "Off");
  }
  mfdpage::DrawBullseyeOrCue(renderer, MfdPlatform());
  mfdpage::BottomRowLabels(*this);
}

void FlirMfd::PushButton(int button, int mfd) {
  // Without a pod there is nothing to adjust, so even the setting buttons go to the shared
  // handler.
  if (gNavPod == nullptr) {
    mfdpage::CommonButton(button, mfd);
    return;
  }
  switch (button) {
    case 5:
      // The product is tested before it is stored, so a step that would reach or pass
      // kMaxFovFactor is refused and the factor stays as it was.
      if (gNavPod->fovFactor * kFovStep < kMaxFovFactor) gNavPod->fovFactor *= kFovStep;
      return;
    case 19: gNavPod->fovFactor /= kFovStep; return;
    case 6: gNavPod->pitchOffset += kPitchStep; return;
    case 18: gNavPod->pitchOffset -= kPitchStep; return;
    default: mfdpage::CommonButton(button, mfd); return;
  }
}
